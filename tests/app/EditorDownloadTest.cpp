/*
 * Runs the menu editor's network work end to end: the full download, the upload on leaving the
 * editor and the picture fetch for a single dish. The controller talks over loopback to a fake POS
 * server and an FTP server, while its timers run on a clock that the tests move by hand. Tests
 * that need content first download a menu, then open the editor with refreshData and tap or call
 * into it. An overlay covers the work, and an alert marks the end of a download, so the tests
 * clear old alerts before waiting for the next.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "comm/SocketWork.h"
#include "editor/OtherSetView.h"
#include "editor/PageSettingsView.h"
#include "overlay/LockView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Spinner.h"
#include "store/DBFees.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "support/FtpTestServer.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/fakepos/FakePosRestaurant.h"
#include "support/fakepos/FakePosServer.h"

using platform::Scheduler;
using Pointer = InputDriver::Pointer;

namespace {
// Reads the lines through the class, so a check needs no reference to the LogCapture that is
// running in the test.
QString logged() {
    return LogCapture::lines().join('\n');
}
// The text "(missing)" keeps an absent setting apart from one that is stored empty.
QString setting(const char* item) {
    return DBSetting::find(QString::fromUtf8(item)).value_or("(missing)");
}
} // namespace

// The editor's downloads, the one-dish picture fetch and the upload on
// leaving it, against the fake POS server and the test FTP server, with the
// manual clock.
class EditorDownloadTest : public AppTest {
protected:
    // Both servers start first because their ports are known only then. The POS address and port
    // go through the app settings before the controller is built, while the FTP port is handed to
    // its socket work directly.
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(ftp.start()) << ftp.error().toStdString();
        for (const QString name : {"1001.jpg", "9001.jpg", "h9001.jpg", "1003.jpg", "h1003.jpg", "1003.mp4"})
            ftp.put(name, "not a picture");
        env.setSettingsApp("serverip", "127.0.0.1");
        env.setSettingsApp("serverippost", QString::number(server.port()));
        root = std::make_unique<RootViewController>();
        root->resize(768, 1024);
        root->socketWork()->setFtpPort(ftp.port());
        alerts.clear();
    }
    void TearDown() override {
        root.reset();
        AppTest::TearDown();
    }
    // Lets the loopback traffic flow until done; whenever the link waits for
    // a timer rather than for the server, the clock moves on to it.
    // A whole download with its pictures takes a while on a slow (sanitizer)
    // build; the bound only keeps a broken run from hanging.
    bool driveUntil(const std::function<bool()>& done) {
        return waitUntil([&] {
            if (done())
                return true;
            // While the helper watches the connection the clock stands still, so a slow reply
            // cannot run into a timeout. Otherwise each pass moves on by 0.2 seconds, and done is
            // asked again on the next pass.
            if (!root->socketWork()->sockethelper().isWatching() && Scheduler::pendingCount() > 0)
                Scheduler::advance(0.2);
            return false;
        }, 120000);
    }
    // A menu already downloaded once, so the editor opens with its content.
    bool downloadOnce() {
        // The alert at the end is answered and cleared, because a later wait for an open alert
        // would otherwise be met by this one at once.
        root->downloadWithMode(1);
        if (!driveUntil([&] { return alerts.open() != nullptr; }))
            return false;
        alerts.answer(0);
        alerts.clear();
        return true;
    }

    // The restaurant refers to the server and is therefore declared after it. The controller comes
    // last and is destroyed before the servers it talks to.
    FakePosServer server;
    FakePosRestaurant restaurant{server};
    FtpTestServer ftp;
    std::unique_ptr<RootViewController> root;
};

TEST_F(EditorDownloadTest, TheEditorsDownloadButtonDownloadsByTheChosenMode) {
    // The rows depend on their order: the data-only row expects 1001.jpg to be absent, which would
    // not hold after the row that fetches the pictures.
    const struct {
        Pointer pointer;
        const char* button;
        bool picturesKept;
    } cases[] = {
        {Pointer::Mouse, "只下载数据", true},
        {Pointer::Touch, "下载数据和图片", false},
    };
    ASSERT_TRUE(downloadOnce());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // An old picture serves as a marker. It must survive the data-only choice and be gone
        // right after the answer when pictures are downloaded too.
        touch(BaseHelper::pictureFolder(), "old.jpg");
        root->refreshData();
        PageSettingsView* editor = root->pageSettingsView();
        ASSERT_NE(editor, nullptr);
        InputDriver input(root.get(), c.pointer);
        input.tap(editor->downLoadButton());
        ASSERT_NE(alerts.open(), nullptr);
        ASSERT_TRUE(alerts.answer(QString::fromUtf8(c.button)));
        EXPECT_EQ(exists(BaseHelper::pictureFolder(), "old.jpg"), c.picturesKept);
        LockView* lock = root->lockView();
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->lockDelegate(), root.get());
        EXPECT_NE(lock->avt(), nullptr);
        // Ends in the question about the automatic layout or the notice.
        ASSERT_TRUE(driveUntil([&] { return alerts.open() != nullptr; }));
        EXPECT_EQ(root->lockView(), nullptr);
        EXPECT_EQ(exists(BaseHelper::pictureFolder(), "1001.jpg"), !c.picturesKept);
        alerts.answer(0);
        alerts.clear();
    }
}

TEST_F(EditorDownloadTest, LeavingWithTheUploadDownloadsFiveSecondsAfterItSucceeded) {
    ASSERT_TRUE(downloadOnce());
    const struct {
        Pointer pointer;
    } cases[] = {{Pointer::Mouse}, {Pointer::Touch}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer == Pointer::Mouse ? "mouse" : "touch");
        DBSetting::updateWithItem("页设置状态", "1"); // the layout was edited
        root->refreshData();
        // The count goes on over both rows, so the upload is proved by growth rather than by a
        // fixed number.
        const int uploadsBefore = restaurant.count("UPPG");
        InputDriver input(root.get(), c.pointer);
        input.tap(root->pageSettingsView()->returnButton());
        ASSERT_NE(alerts.open(), nullptr);
        LogCapture log("terminal.app");
        ASSERT_TRUE(alerts.answer(QStringLiteral("开始上传")));
        // The editor opened anew and hidden under the upload's overlay.
        ASSERT_NE(root->pageSettingsView(), nullptr);
        EXPECT_TRUE(root->pageSettingsView()->rootView()->isHidden());
        LockView* lock = root->lockView();
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->lockDelegate(), root.get());
        // The overlay is 768 by 1004, which is the controller's 1024 less 20 in height.
        EXPECT_EQ(lock->geometry(), QRect(0, 0, 768, 1004));
        // Waits without driveUntil, which would move the clock: the five seconds are measured from
        // the moment this text appears, so no time may pass before the steps below.
        ASSERT_TRUE(waitUntil([&] {
            return root->lockView() &&
                   root->lockView()->showNowStateLable()->text() == "验证上传信息, 请稍后 . . . ";
        }, 120000));
        EXPECT_GT(restaurant.count("UPPG"), uploadsBefore);
        // 4.9 seconds must bring nothing and the next 0.1 completes the five, at which point the
        // download is logged.
        Scheduler::advance(4.9);
        EXPECT_FALSE(logged().contains("autoDownLoad"));
        Scheduler::advance(0.1);
        EXPECT_TRUE(logged().contains("downloadWithMode 2"));
        ASSERT_TRUE(driveUntil([&] { return alerts.open() != nullptr; }));
        EXPECT_EQ(root->lockView(), nullptr);
        alerts.answer(0);
        alerts.clear();
    }
}

TEST_F(EditorDownloadTest, AFailedUploadClosesTheOverlayWithTheNotice) {
    root->refreshData();
    // The server refuses the page upload, and leaving the editor is called directly instead of
    // through its button and question.
    restaurant.fault("UPPG", 1, FakePosRestaurant::Fault::Refuse, "上传被拒绝");
    LogCapture log("terminal.app");
    root->closeWithPageSettings(2);
    ASSERT_TRUE(driveUntil([&] { return alerts.open() != nullptr; }));
    EXPECT_EQ(root->lockView(), nullptr);
    EXPECT_EQ(alerts.open()->title, "通知");
    // Six seconds are more than the five after which a successful upload starts its download, so a
    // timer left running would show here.
    Scheduler::advance(6.0);
    EXPECT_FALSE(logged().contains("autoDownLoad"));
}

TEST_F(EditorDownloadTest, OneDishsPicturesComeAgainAndTheEditorRefreshes) {
    ASSERT_TRUE(downloadOnce());
    root->refreshData();
    const struct {
        const char* code;
        bool fetched;
    } cases[] = {{"1003", true}, {"../1003", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Both pictures are removed before each row, so finding them afterwards proves this fetch
        // and not an earlier one. The code with a path in it must bring neither.
        QFile::remove(BaseHelper::pictureFolder() + "/1003.jpg");
        QFile::remove(BaseHelper::pictureFolder() + "/h1003.jpg");
        LogCapture log("terminal.app");
        root->downImageWithFeesName(c.code, 3);
        LockView* lock = root->lockView();
        ASSERT_NE(lock, nullptr);
        // This overlay has no avt, unlike the one over a whole download.
        EXPECT_EQ(lock->avt(), nullptr);
        EXPECT_EQ(lock->lockDelegate(), root.get());
        ASSERT_TRUE(driveUntil([&] { return root->lockView() == nullptr; }));
        // The mode set for the single fetch must be back at "0" when the overlay closes, also for
        // the code that fetched nothing.
        EXPECT_EQ(setting("FTP下载内容模式"), "0");
        EXPECT_EQ(exists(BaseHelper::pictureFolder(), "1003.jpg"), c.fetched);
        EXPECT_EQ(exists(BaseHelper::pictureFolder(), "h1003.jpg"), c.fetched);
        if (c.fetched)
            EXPECT_TRUE(logged().contains("pageSettingsRefreshPage"));
        alerts.clear();
    }
}

TEST_F(EditorDownloadTest, TheSettingsButtonOpensTheOtherSettingsPage) {
    ASSERT_TRUE(downloadOnce());
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        root->refreshData();
        InputDriver input(root.get(), pointer);
        input.tap(root->pageSettingsView()->setButton());
        EXPECT_NE(root->otherSetView(), nullptr);
        // Closing here and flushing the deferred delete lets the second pointer kind start without
        // the page of the first.
        root->closeOtherSetView();
        flushDeletes();
        EXPECT_EQ(root->otherSetView(), nullptr);
    }
}
