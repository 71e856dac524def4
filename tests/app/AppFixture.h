#pragma once

#include "platform/Animator.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "support/InputDriver.h"
#include "support/TestWait.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/RecordingMusicPlayer.h"
#include "platform/Scheduler.h"
#include "platform/SettingsApp.h"
#include "store/BaseHelper.h"
#include "store/DBHelper.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

// A fresh terminal: empty folders, instant animations, a manual clock for the
// delayed calls, recording music players and alerts, the device upright with
// no window, and a fixed date.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Device::instance().reset();
        platform::Animator::setInstant(true);
        platform::Scheduler::useClock(platform::Scheduler::ClockKind::Manual);
        platform::RecordingMusicPlayer::install();
        platform::Clock::setNowFunction([] { return QDateTime(QDate(2024, 5, 15), QTime(9, 30)); });
    }
    void TearDown() override {
        flushDeletes();
        platform::Scheduler::reset();
        platform::RecordingMusicPlayer::uninstall();
        platform::Animator::setInstant(false);
        platform::Device::instance().reset();
    }

    // Normal mode on a configured terminal (no alert at start-up).
    void useNormalMode() {
        env.setSettingsApp("showmode", "NO");
        env.setSettingsApp("serverip", "10.0.0.5");
        env.setSettingsApp("deviceindex", "7");
        DBHelper::close();
    }
    void useShowMode() {
        env.setSettingsApp("showmode", "YES");
        DBHelper::close();
    }
    // The database of the current mode with its tables and default rows.
    static void createData() {
        DBHelper::createTable();
        DBSetting::create();
    }
    // A page of the menu book: its code, its place in the book, its style and its category.
    static void insertPage(const QString& code, const QString& sortno, const QString& mode,
                           const QString& typeCode) {
        DBPage::insert({code, mode, sortno, typeCode, QString()});
    }
    static void touch(const QString& folder, const QString& name) {
        QDir().mkpath(folder);
        QFile file(folder + '/' + name);
        file.open(QIODevice::WriteOnly);
        file.write(name.toUtf8());
    }
    static bool exists(const QString& folder, const QString& name) {
        return QFile::exists(folder + '/' + name);
    }

    TestEnvironment env;
    platform::RecordingAlertPresenter alerts;
};
