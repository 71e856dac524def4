#pragma once

#include "menubook/FlipperSlideSource.h"
#include "platform/Animator.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/Scheduler.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "support/TestEnvironment.h"

#include <QStringList>

// The root controller as the cover sees it: it records what it is asked.
class RecordingCoverSource : public FlipperSlideSource {
public:
    void setPassWordFlipperSlide(const QString& password) override { calls.append("password:" + password); }
    void nextPageFromFlipperSlide() override { calls.append("nextPage"); }
    void logginginFormFlipperType() override { calls.append("login"); }
    void connectionFormFlipperType() override { calls.append("connection"); }
    void waiterLonginFlipperSlideDelegate() override { calls.append("tables"); }
    bool peerConnectedFlipperSlide() override { return peerConnected; }

    QStringList calls;
    bool peerConnected = false;
};

// A configured terminal in normal mode with its settings rows; animations end
// at once and delayed calls wait for the manual clock.
class CoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Animator::setInstant(true);
        platform::Scheduler::useClock(platform::Scheduler::ClockKind::Manual);
        env.setSettingsApp("showmode", "NO");
        env.setSettingsApp("serverip", "10.0.0.5");
        env.setSettingsApp("deviceindex", "7");
        DBHelper::createTable();
        DBSetting::create();
    }
    void TearDown() override {
        platform::Scheduler::reset();
        platform::Animator::setInstant(false);
    }

    TestEnvironment env;
    platform::RecordingAlertPresenter alerts;
    RecordingCoverSource source;
};
