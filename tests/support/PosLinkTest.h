#pragma once

#include "comm/SocketWork.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "store/DBSetting.h"
#include "support/RecordingSocketWorkDelegate.h"
#include "support/TestEnvironment.h"
#include "support/TestWait.h"
#include "support/fakepos/FakePosRestaurant.h"
#include "support/fakepos/FakePosServer.h"

#include <gtest/gtest.h>
#include <memory>

// A SocketWork against the fake POS server and its restaurant on 127.0.0.1,
// device number 7, with the manual clock: the watchdog only ticks when a test
// advances it. The wall clock reads 2024-05-01 21:30:00 plus one millisecond
// per reading, so time ids never repeat.
class PosLinkTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        DBSetting::create();
        platform::Scheduler::useClock(platform::Scheduler::ClockKind::Manual);
        platform::Clock::setNowFunction([this] { return m_now.addMSecs(++m_ms); });
        ASSERT_TRUE(server.listen());
        env.setSettingsApp("serverip", "127.0.0.1");
        env.setSettingsApp("serverippost", QString::number(server.port()));
        env.setSettingsApp("deviceindex", "7");
        makeWork();
    }
    void TearDown() override {
        work.reset();
        platform::Scheduler::reset();
        platform::Clock::reset();
    }
    void makeWork() {
        work = std::make_unique<SocketWork>();
        work->setSocketWorkDelegate(&delegate);
    }
    void setNow(const QDateTime& now) {
        m_now = now;
        m_ms = 0;
    }

    bool waitForEnd(int count = 1) {
        return waitUntil([&] { return delegate.ends().size() >= count; });
    }
    bool waitForRequests(const QString& code, int count = 1) {
        return waitUntil([&] { return server.requestsWithCode(code).size() >= count; });
    }
    // The operation's end, once the events due have run; it must be the only one.
    RecordingSocketWorkDelegate::Event onlyEnd() {
        settleEvents();
        EXPECT_EQ(delegate.ends().size(), 1);
        return delegate.ends().value(0);
    }
    // Waits for the operation's end and returns it.
    RecordingSocketWorkDelegate::Event theEnd() {
        EXPECT_TRUE(waitForEnd());
        return onlyEnd();
    }
    // The requests with this code, the fields of each.
    QList<QStringList> fieldsOf(const QString& code) const {
        QList<QStringList> all;
        for (const FakePosRequest& r : server.requestsWithCode(code))
            all.append(r.fields);
        return all;
    }

    FakePosServer server;
    FakePosRestaurant restaurant{server};
    RecordingSocketWorkDelegate delegate;
    std::unique_ptr<SocketWork> work;

private:
    QDateTime m_now{QDate(2024, 5, 1), QTime(21, 30)};
    qint64 m_ms = 0;
};
