/*
 * Tests the timeline screen: what it shows while loading, after a reply and after a failure, and
 * when it opens the account list. Each test sets up the store and the service's behaviour first,
 * because presenting the screen with an account starts loading at once. rows() reads the table as
 * text, and requestsTo() tells how often the timeline was really asked for. The screen is removed
 * through its navigation, which close() does for the tests and for TearDown.
 */
#include "weibo/HomeViewController.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextView.h"
#include "platform/ToolBar.h"
#include "store/ImageHelper.h"
#include "support/RenderPath.h"
#include "support/TestWait.h"
#include "weibo/AccountsViewController.h"
#include "weibo/ComposeViewController.h"
#include "weibo/WeiboScreenTest.h"

namespace {

class HomeViewControllerTest : public WeiboScreenTest {
protected:
    void TearDown() override {
        close();
        WeiboScreenTest::TearDown();
    }
    // The timeline goes with its navigation bar and whatever it presented.
    void close() {
        // A test may have closed the screen already; the QPointer is then null and the second call
        // from TearDown does nothing.
        if (home)
            delete home->navigation();
    }
    // Placeholders such as "Loading..." are ordinary cells too, so a test reads them the same way
    // as the statuses.
    QStringList rows() const {
        QStringList texts;
        platform::TableView* table = home->tableView();
        for (int r = 0; r < table->numberOfRowsInSection(0); ++r)
            texts << qobject_cast<platform::TableViewCell*>(table->cellForRowAtIndexPath({0, r}))
                         ->textLabel()
                         ->text();
        return texts;
    }
    // A list that was closed but not yet deleted still has a pointer, so its navigation is asked
    // as well.
    bool accountsOpen() const {
        return home->accountsViewController() && !home->accountsViewController()->navigation()->isDismissed();
    }

    QPointer<HomeViewController> home;
};

} // namespace

TEST_P(HomeViewControllerTest, WithoutAnAccountTheListOpensOnAppearance) {
    home = HomeViewController::present(&screen);
    EXPECT_TRUE(accountsOpen());
    // With no account there is nobody to load a timeline for, so no request may go out.
    EXPECT_TRUE(requestsTo("statuses/friends_timeline.json").isEmpty());
    EXPECT_FALSE(HomeViewController::shouldAutorotateToInterfaceOrientation(3));
    EXPECT_TRUE(HomeViewController::shouldAutorotateToInterfaceOrientation(1));
}

TEST_P(HomeViewControllerTest, ShowsLoadingThenTheTwentyLatestAndTheBarsRefreshComposeAndOpenTheList) {
    accounts.addAccount(namedAccount("7"));
    home = HomeViewController::present(&screen);
    EXPECT_EQ(home->navigation()->title(), "name-7");
    // Read before any event is processed, so the reply can't have replaced the placeholder yet.
    EXPECT_EQ(rows(), QStringList({"Loading..."}));
    ASSERT_TRUE(waitUntil([&] { return !home->isLoading(); }));
    EXPECT_EQ(rows().size(), WeiboServiceFixture::statusesPerTimeline);
    EXPECT_EQ(rows().first(), QStringLiteral("宫保鸡丁 %1").arg(WeiboServiceFixture::bigStatusId));
    const QList<HttpsFixture::Request> asked = requestsTo("statuses/friends_timeline.json");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().query.queryItemValue("count"), "20");

    InputDriver input(&screen, GetParam());
    EXPECT_EQ(home->navigation()->leftButton(), home->refreshButton());
    input.tap(home->refreshButton());
    EXPECT_EQ(rows(), QStringList({"Loading..."}));
    ASSERT_TRUE(waitUntil([&] { return !home->isLoading(); }));
    // The count runs over the whole test: 1 from the first appearance, 2 after the refresh, 3 once
    // the account list has closed.
    EXPECT_EQ(requestsTo("statuses/friends_timeline.json").size(), 2);

    input.tap(home->composeButton());
    ASSERT_TRUE(home->composeViewController());
    EXPECT_EQ(home->composeViewController()->messageTextField()->text(), QStringLiteral("ssssssssss👍"));
    input.tap(home->composeViewController()->btnCancel());
    flushDeletes();
    EXPECT_FALSE(home->composeViewController());

    EXPECT_EQ(home->accountsButton()->title(), "Accounts");
    input.tap(home->accountsButton());
    EXPECT_TRUE(accountsOpen());
    // Closing the list shows the timeline again, and it reloads.
    input.tap(home->accountsViewController()->closeButton());
    // The wait is for the request, not for its rows; that is enough to show that the reload
    // started.
    EXPECT_TRUE(waitUntil([&] { return requestsTo("statuses/friends_timeline.json").size() == 3; }));
}

TEST_P(HomeViewControllerTest, ARefusedTokenOpensTheListAnyOtherFailureShowsFailedToLoad) {
    const struct {
        int code;
        bool opensList;
    } cases[] = {{21332, true}, {20019, false}};
    for (const auto& c : cases) {
        // Each case gets a fresh store holding one account. `own` ends with the loop pass, so the
        // screen is closed and the shared store put back before that.
        WeiboAccounts own;
        WeiboAccounts::setShared(&own);
        own.addAccount(namedAccount("7"));
        // Set before the screen is presented, as its first load is the one that has to fail.
        service.fail("statuses/friends_timeline.json", WeiboServiceFixture::Failure::ErrorCode, c.code);
        home = HomeViewController::present(&screen);
        ASSERT_TRUE(waitUntil([&] { return !home->isLoading(); })) << c.code;
        EXPECT_TRUE(home->failedToLoad());
        EXPECT_EQ(rows(), QStringList({"Failed to load..."})) << c.code;
        // Both codes leave the failure row; only 21332 also opens the list.
        EXPECT_EQ(accountsOpen(), c.opensList) << c.code;
        close();
        WeiboAccounts::setShared(&accounts);
    }
}

TEST_P(HomeViewControllerTest, GoingAwayWithTheTimelineLoadingLetsNothingArrive) {
    accounts.addAccount(namedAccount("7"));
    service.fail("statuses/friends_timeline.json", WeiboServiceFixture::Failure::Slow);
    home = HomeViewController::present(&screen);
    ASSERT_TRUE(home->isLoading());
    // The timeline's query is already in this number, so closing the screen must lower it by
    // exactly one, whatever else is running.
    const qsizetype running = WeiboQuery::queries().size();
    close();
    EXPECT_FALSE(home);
    EXPECT_EQ(WeiboQuery::queries().size(), running - 1);
    // Lets pending events run after the screen is gone, so a reply still bound to it would show up
    // here.
    settleEvents();
}

TEST_P(HomeViewControllerTest, RendersInPortrait) {
    if (GetParam() == InputDriver::Pointer::Touch)
        GTEST_SKIP() << "one picture is enough";
    accounts.addAccount(namedAccount("7"));
    home = HomeViewController::present(&screen);
    // Without this wait the picture would show the loading row instead of the statuses.
    ASSERT_TRUE(waitUntil([&] { return !home->isLoading(); }));
    QImage portrait = ImageHelper::imageFromView(&screen);
    EXPECT_EQ(portrait.size(), QSize(768, 1004));
    portrait.save(renderDir() + "/terminal-weibo-home-portrait.png");
}

// Runs each TEST_P above once per pointer kind, which GetParam() hands to the InputDriver.
WEIBO_SCREEN_TEST_WITH_MOUSE_AND_TOUCH(HomeViewControllerTest);
