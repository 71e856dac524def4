/*
 * Exercises the scheduler's static interface under a clock that moves only by advance, one that
 * needs the event loop to turn, and the one in force before useClock is called. The clock and
 * pending calls are shared static state, so tests that need a given clock select it first and the
 * fixture resets it afterwards. Callbacks write to a list or a counter, which the tests compare
 * with the expected order.
 */
#include "platform/Scheduler.h"
#include "support/TestWait.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

using platform::Scheduler;

class SchedulerTest : public ::testing::Test {
protected:
    void TearDown() override { Scheduler::reset(); }
    QObject receiver;
    QStringList calls;
};

TEST_F(SchedulerTest, ManualClockRunsCallsInTimeOrderOnlyWhenAdvanced) {
    Scheduler::useClock(Scheduler::ClockKind::Manual);
    Scheduler::callAfter(&receiver, 0.5, [&] { calls << "b@0.5"; });
    Scheduler::callAfter(&receiver, 0.2, [&] { calls << "a@0.2"; });
    const Scheduler::Id tick = Scheduler::repeatEvery(&receiver, 0.3, [&] { calls << "tick"; });
    EXPECT_TRUE(calls.isEmpty());

    // Due times are 0.2, 0.3, 0.5 and 0.6, so order follows the deadline and not the booking, and
    // a call due exactly at the end still runs.
    Scheduler::advance(0.6);
    EXPECT_EQ(calls, QStringList({"a@0.2", "tick", "b@0.5", "tick"}));
    // Ten small steps reach a deadline as one big step would.
    calls.clear();
    for (int i = 0; i < 3; ++i)
        Scheduler::advance(0.1);
    EXPECT_EQ(calls, QStringList({"tick"}));
    Scheduler::cancel(tick);
    Scheduler::advance(10);
    EXPECT_EQ(calls, QStringList({"tick"}));
    EXPECT_EQ(Scheduler::pendingCount(), 0);
}

TEST_F(SchedulerTest, CallsMadeWhileAdvancingRunWhenTheyFallDue) {
    Scheduler::useClock(Scheduler::ClockKind::Manual);
    Scheduler::callAfter(&receiver, 1, [&] {
        calls << "first";
        Scheduler::callAfter(&receiver, 1, [&] { calls << "second"; });
    });
    // The inner call counts from 1, when its caller fell due, and not from 1.5; it is therefore
    // due at 2, which the next half second reaches.
    Scheduler::advance(1.5);
    EXPECT_EQ(calls, QStringList({"first"}));
    Scheduler::advance(0.5);
    EXPECT_EQ(calls, QStringList({"first", "second"}));
}

TEST_F(SchedulerTest, ARepeatCanCancelItselfAndAGoneReceiverHearsNothing) {
    Scheduler::useClock(Scheduler::ClockKind::Manual);
    int ticks = 0;
    // Declared before the repeat so that the callback can capture it by reference and read the
    // value assigned once repeatEvery has returned.
    Scheduler::Id id = 0;
    id = Scheduler::repeatEvery(&receiver, 1, [&] {
        if (++ticks == 3)
            Scheduler::cancel(id);
    });
    auto shortLived = std::make_unique<QObject>();
    Scheduler::callAfter(shortLived.get(), 1, [&] { calls << "never"; });
    shortLived.reset();
    EXPECT_EQ(Scheduler::pendingCount(), 1);
    Scheduler::advance(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(Scheduler::isPending(id));
}

TEST_F(SchedulerTest, InstantClockRunsDelaysOnALaterTurnNeverInsideTheCaller) {
    Scheduler::useClock(Scheduler::ClockKind::Instant);
    int ticks = 0;
    Scheduler::Id id = 0;
    id = Scheduler::repeatEvery(&receiver, 3600, [&] {
        if (++ticks == 21)
            Scheduler::cancel(id);
    });
    Scheduler::callAfter(&receiver, 3600, [&] { calls << "later"; });
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(waitUntil([&] { return ticks == 21 && calls.size() == 1; }));
    EXPECT_EQ(Scheduler::pendingCount(), 0);
}

TEST_F(SchedulerTest, SwitchingClocksDropsPendingCalls) {
    Scheduler::callAfter(&receiver, 0, [&] { calls << "real"; });
    Scheduler::useClock(Scheduler::ClockKind::Manual);
    EXPECT_EQ(Scheduler::pendingCount(), 0);
    // Turning the event loop gives a leftover timer from the previous clock its chance to fire.
    settleEvents(5);
    EXPECT_TRUE(calls.isEmpty());
}
