#pragma once

#include "comm/SocketWork.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "store/DBSetting.h"
#include "support/RecordingSocketWorkDelegate.h"
#include "support/TestEnvironment.h"
#include "support/TestWait.h"
#include "support/fakepos/FakePosServer.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>

// A SocketWork against the fake POS server on 127.0.0.1, with the manual
// clock: the watchdog and every delay run only when a test advances it.
class PosLinkTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        DBSetting::create();
        platform::Scheduler::useClock(platform::Scheduler::ClockKind::Manual);
        // Every reading of the clock is a millisecond later, so time ids never repeat.
        platform::Clock::setNowFunction(
            [this] { return QDateTime(QDate(2024, 5, 1), QTime(9, 30)).addMSecs(++m_ms); });
        ASSERT_TRUE(server.listen());
        env.setSettingsApp("serverip", "127.0.0.1");
        env.setSettingsApp("serverippost", QString::number(server.port()));
        env.setSettingsApp("deviceindex", "7");
        makeWork();
    }
    void TearDown() override {
        work.reset();
        platform::Scheduler::reset();
    }
    // A new link, as the application controller may make.
    void makeWork() {
        work = std::make_unique<SocketWork>();
        work->setSocketWorkDelegate(&delegate);
    }
    // The one end event, once the events already due have run.
    RecordingSocketWorkDelegate::Event onlyEnd() {
        settleEvents();
        EXPECT_EQ(delegate.ends().size(), 1);
        return delegate.ends().value(0);
    }

    FakePosServer server;
    RecordingSocketWorkDelegate delegate;
    std::unique_ptr<SocketWork> work;
    qint64 m_ms = 0;
};
