/*
 * Takes the application delegate through launch, leaving, returning and sharing, and looks at the
 * window, the root controller and the stored data after each. Hiding and showing the delegate's
 * window stands for going to the background and coming back. Settings written before the launch
 * shape the first controller, while those written between hiding and showing decide whether the
 * return keeps that controller or replaces it.
 */
#include "app/AppDelegate.h"
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "menubook/FlipperSlide.h"
#include "platform/OverlayAlertPresenter.h"
#include "platform/View.h"
#include "store/DBChooseFees.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "store/ImageHelper.h"
#include "support/RenderPath.h"

using platform::Device;
using platform::View;

namespace {

void addBillLine(const QString& bill, const QString& paketFlag) {
    EChooseFees line;
    line.feesCode = "01001";
    line.feesName = "宫保鸡丁";
    line.amount = "1";
    line.billName = bill;
    line.paketFlag = paketFlag;
    DBChooseFees::insert(line);
}

} // namespace

class AppDelegateTest : public AppTest {
protected:
    void goAway() { delegate.window()->hide(); }
    void comeBack() { delegate.window()->show(); }

    // Constructed before SetUp() runs and destroyed after TearDown(), so the settings a test
    // writes are in place only by the time it calls didFinishLaunching().
    AppDelegate delegate;
};

TEST_F(AppDelegateTest, LaunchShowsTheCoverInAWindowOfTheStartingOrientation) {
    useNormalMode();
    ASSERT_TRUE(delegate.didFinishLaunching(3));
    EXPECT_EQ(delegate.window()->size(), QSize(1024, 748));
    EXPECT_TRUE(delegate.window()->isVisible());
    RootViewController* root = delegate.rootViewController();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->rootViewControllerSource(), &delegate);
    EXPECT_FALSE(delegate.nowShowMode());
    ASSERT_NE(root->flipperSlide(), nullptr);
    EXPECT_EQ(View::frame(root->flipperSlide()), QRectF(0, 0, 1024, 748));
    EXPECT_EQ(root->size(), QSize(1024, 748));

    // Turning the window re-frames the cover with it.
    ASSERT_TRUE(Device::instance().toggleOrientation());
    EXPECT_EQ(delegate.window()->size(), QSize(768, 1004));
    EXPECT_EQ(View::frame(root->flipperSlide()), QRectF(0, 0, 768, 1004));
    EXPECT_EQ(root->flipperSlide()->interfaceOrientation(), 1);
}

TEST_F(AppDelegateTest, TheOrientationLockTurnsTheWindowAtLaunchAndRefusesRotation) {
    useNormalMode();
    createData();
    // The default rows must exist before this update, hence createData() first. The launch below
    // passes orientation 1, yet the window comes out landscape, so the stored "2" wins over the
    // device's position.
    DBSetting::updateWithItem("方向调整", "2");
    delegate.didFinishLaunching(1);
    EXPECT_EQ(delegate.window()->size(), QSize(1024, 748));
    EXPECT_EQ(View::frame(delegate.rootViewController()->flipperSlide()), QRectF(0, 0, 1024, 748));
    EXPECT_FALSE(Device::instance().requestOrientation(1));
    EXPECT_EQ(delegate.window()->size(), QSize(1024, 748));
}

TEST_F(AppDelegateTest, BackgroundSetsTheBadgeAndDropsUnfinishedPages) {
    useNormalMode();
    delegate.didFinishLaunching(1);
    addBillLine("临时账单", "0");
    addBillLine("临时账单", "1"); // a set meal
    addBillLine("临时账单", "2"); // one of its parts
    addBillLine("午餐", "0");     // a saved bill
    ESettingsPage page;
    page.code = page.sortno = "1";
    page.mode = "4";
    DBSettingsPage::insert(page);

    goAway();
    // Four lines are stored but the badge is 3, so it is not a plain row count.
    EXPECT_EQ(Device::instance().applicationBadge(), 3);
    EXPECT_EQ(DBSettingsPage::count(), 0);
}

TEST_F(AppDelegateTest, ReturnWithNothingChangedKeepsTheController) {
    useNormalMode();
    delegate.didFinishLaunching(1);
    // QPointer turns null once its object is deleted. flushDeletes() below carries out deferred
    // deletions, so a controller merely scheduled for deletion would be noticed too.
    QPointer<RootViewController> root = delegate.rootViewController();
    goAway();
    comeBack();
    flushDeletes();
    EXPECT_EQ(delegate.rootViewController(), root.data());
    EXPECT_TRUE(root);
}

TEST_F(AppDelegateTest, SwitchingShowModeMeanwhileRebuildsAndLeavesNothingOfTheOldController) {
    useNormalMode();
    // The music file has to be there before the launch for the first controller to start a player.
    // With the overlay and the timer, that gives the old controller three things to leave behind.
    touch(env.documents(), "ipad.mp3");
    delegate.didFinishLaunching(1);
    QPointer<RootViewController> old = delegate.rootViewController();
    QPointer<FlipperSlide> oldCover = old->flipperSlide();
    old->openLockView("刷新数据", true);
    ASSERT_TRUE(old->hasTypeChangeTimer());
    ASSERT_EQ(platform::RecordingMusicPlayer::alive().size(), 1);
    // Kept only to compare addresses after the rebuild; the player may be gone by then, so it must
    // not be dereferenced.
    platform::RecordingMusicPlayer* oldPlayer = platform::RecordingMusicPlayer::alive().first();

    goAway();
    env.setSettingsApp("showmode", "YES");
    comeBack();
    flushDeletes();

    EXPECT_FALSE(old);
    EXPECT_FALSE(oldCover);
    RootViewController* fresh = delegate.rootViewController();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(delegate.nowShowMode());
    EXPECT_EQ(fresh->rootViewControllerSource(), &delegate);
    // The empty show folder is seeded first; the cover follows.
    EXPECT_TRUE(fresh->isSeeding());
    // The clock is manual, so seeding moves on only when advanced here. The limit is 5000 steps of
    // 0.01 s, or 50 s of scheduled time, which keeps a cover that never comes from hanging the
    // test.
    for (int i = 0; i < 5000 && !fresh->flipperSlide(); ++i)
        platform::Scheduler::advance(0.01);
    EXPECT_NE(fresh->flipperSlide(), nullptr);
    // Only the new controller's own timer is left, and no old player.
    EXPECT_TRUE(fresh->hasTypeChangeTimer());
    EXPECT_EQ(platform::Scheduler::pendingCount(), 1);
    EXPECT_FALSE(platform::RecordingMusicPlayer::alive().contains(oldPlayer));
    EXPECT_FALSE(Device::instance().isIdleTimerDisabled()); // the old overlay let go
    EXPECT_EQ(delegate.window()->findChildren<RootViewController*>().size(), 1);
}

TEST_F(AppDelegateTest, ResetSwitchTurnedOnMeanwhileRebuildsFromScratch) {
    useNormalMode();
    delegate.didFinishLaunching(1);
    addBillLine("临时账单", "0");
    QPointer<RootViewController> old = delegate.rootViewController();
    goAway();
    env.setSettingsApp("systeminitialization", "YES");
    comeBack();
    // Checked without flushDeletes(), unlike the show mode switch above: the old controller must
    // already be gone when show() returns.
    EXPECT_FALSE(old);
    EXPECT_EQ(DBChooseFees::countNotPaket(), 0);
    // The switch must read as off again, so that turning it on once gives one reset.
    EXPECT_FALSE(BaseHelper::getSystemInitialization());
}

TEST_F(AppDelegateTest, SharingTellsThatTheMessagingAppIsMissing) {
    useNormalMode();
    delegate.didFinishLaunching(1);
    alerts.clear();
    delegate.sendWeiXinWithMessage("宫保鸡丁", 0);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().title, "");
    EXPECT_TRUE(alerts.shown().first().message.startsWith("你的iPhone上还没有安装微信"));
    EXPECT_EQ(alerts.shown().first().buttons, QStringList({"取消", "免费下载微信"}));
    EXPECT_FALSE(delegate.handleOpenURL(QUrl("wx123://oauth")));
}

// Without a test presenter: the start-up's configuration alert lands in the
// window, on top of the cover, although the window was not shown yet.
TEST(AppDelegateLaunch, StartUpAlertOfAnUnconfiguredTerminalShowsInTheWindow) {
    // The AppTest fixture would install its recording presenter and catch the alert, so this test
    // sets up the environment, device and animator itself. No server address is stored, which is
    // what makes the terminal unconfigured.
    TestEnvironment env;
    env.setSettingsApp("showmode", "NO");
    platform::Device::instance().reset();
    platform::Animator::setInstant(true);
    {
        AppDelegate delegate;
        delegate.didFinishLaunching(1);
        QWidget* window = delegate.window();
        auto* overlay = window->findChild<QWidget*>(platform::OverlayAlertPresenter::overlayName);
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->isVisible());
        const QObjectList& stack = window->children();
        // Qt keeps sibling widgets in stacking order, so a higher index means the overlay is
        // painted above the controller.
        EXPECT_GT(stack.indexOf(overlay), stack.indexOf(delegate.rootViewController()));
        ImageHelper::imageFromView(window).save(renderDir() + "/terminal-launch-unconfigured.png");
    }
    // The delegate was destroyed at the end of the block, and the current presenter must still be
    // an overlay one after that.
    EXPECT_NE(dynamic_cast<platform::OverlayAlertPresenter*>(&platform::AlertPresenter::current()), nullptr);
    platform::Animator::setInstant(false);
    platform::Device::instance().reset();
}
