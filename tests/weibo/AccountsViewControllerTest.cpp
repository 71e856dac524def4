/*
 * Drives the account list with simulated taps and direct calls, and checks it from two sides: the
 * rows it shows and the accounts the store keeps. Each test fills `accounts` first, then calls
 * open(), which presents the list over `screen`. shown() and stored() turn the two sides into
 * plain string lists, so one comparison covers order, text and selection. User queries are
 * answered by the service fixture, so a test has to wait for a reply before it checks what the
 * reply changed.
 */
#include "weibo/AccountsViewController.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ToolBar.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/RenderPath.h"
#include "support/TestWait.h"
#include "support/WeiboServiceFixture.h"
#include "weibo/WeiboAccounts.h"
#include "weibo/WeiboQuery.h"
#include "weibo/WeiboRequest.h"
#include "weibo/WeiboScreenTest.h"
#include "weibo/WeiboSignIn.h"
#include "weibo/WeiboSignInViewController.h"

#include <gtest/gtest.h>

using platform::IndexPath;
using platform::TableViewCell;

namespace {

class AccountsViewControllerTest : public WeiboScreenTest {
protected:
    // The list is presented over the fixture's `screen`, so it goes before the base teardown. A
    // test may have closed it already; the QPointer is then null and the delete does nothing.
    void TearDown() override {
        delete list;
        WeiboScreenTest::TearDown();
    }

    // The sign-in gets an opener that only notes the URL in `opened` and reports success, so
    // tapping the add button can start a sign-in without handing the URL on. The opener captures
    // the fixture, which outlives the list because TearDown deletes the list.
    AccountsViewController* open() {
        list = AccountsViewController::present(&screen);
        list->weiboSignIn()->setOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
        return list;
    }
    int rows() const { return list->tableView()->numberOfRowsInSection(0); }
    // Gives null when the cell is of another class. shown() uses the result unchecked, so it stays
    // below rows().
    TableViewCell* row(int r) const {
        return qobject_cast<TableViewCell*>(list->tableView()->cellForRowAtIndexPath({0, r}));
    }
    // Each row's text, "✓" after the one with the checkmark.
    QStringList shown() const {
        QStringList texts;
        for (int r = 0; r < rows(); ++r) {
            TableViewCell* cell = row(r);
            texts << cell->textLabel()->text() +
                         (cell->accessoryType() == TableViewCell::Accessory::Checkmark ? "✓" : "");
        }
        return texts;
    }
    // User ids in store order, "*" after the selected one. Adding 1, 2 and 3 gives "3", "2", "1*":
    // a new account goes to the front, and the selection stays with the first one added.
    QStringList stored() const {
        QStringList ids;
        for (const WeiboAccount& account : accounts.accounts())
            ids << account.userId + (account.selected ? "*" : "");
        return ids;
    }
    // A dismissed list can still exist until its deletion has run, so the pointer alone doesn't
    // tell whether it is open.
    bool listOpen() const { return list && list->navigation() && !list->navigation()->isDismissed(); }

    QPointer<AccountsViewController> list;
    QList<QUrl> opened;
};

} // namespace

TEST_P(AccountsViewControllerTest, ShowsTheBarsAndEveryAccountWithTheCurrentOneChecked) {
    accounts.addAccount(namedAccount("1"));
    accounts.addAccount(namedAccount("2"));
    open();
    EXPECT_EQ(list->navigation()->title(), "Accounts");
    EXPECT_EQ(list->closeButton()->title(), "Close");
    EXPECT_TRUE(list->addButton()->isVisible());
    EXPECT_EQ(list->editButton()->title(), "Edit");
    EXPECT_TRUE(list->toolBar()->isVisible());
    // Account 2 was added last and so comes first; account 1 keeps the checkmark.
    EXPECT_EQ(shown(), QStringList({"name-2", "name-1✓"}));
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath({0, 1}).height(), 52);
    EXPECT_TRUE(AccountsViewController::shouldAutorotateToInterfaceOrientation(1));
    EXPECT_FALSE(AccountsViewController::shouldAutorotateToInterfaceOrientation(3));

    InputDriver input(&screen, GetParam());
    input.tap(list->closeButton());
    flushDeletes();
    EXPECT_FALSE(list);
}

TEST_P(AccountsViewControllerTest, ANewAccountShowsItsIdUntilItsNameArrivesAndStaysUnchecked) {
    accounts.addAccount(namedAccount("1"));
    open();
    InputDriver input(&screen, GetParam());
    input.tap(list->addButton());
    ASSERT_TRUE(list->weiboSignIn()->viewController());
    // The sign-in screen is only opened and cancelled here. Its result is handed in directly
    // below, so the test needs no real sign-in.
    list->weiboSignIn()->viewController()->cancel();

    // What the sign-in hands over when it has its token.
    LogCapture log("terminal.weibo");
    list->finishedWithAuth(authenticationFor(known), std::nullopt);
    EXPECT_EQ(LogCapture::lines().filter("Success to auth: "), QStringList({"Success to auth: " + known}));
    // Without a name the row falls back to the user id. No event has been processed since the
    // call, so the reply to the name query can't have arrived yet.
    EXPECT_EQ(shown(), QStringList({known, "name-1✓"}));
    EXPECT_TRUE(list->pendingUserQueries().contains(known));
    ASSERT_TRUE(waitUntil(
        [&] { return shown().first() == QString::fromUtf8(WeiboServiceFixture::knownScreenName); }));
    EXPECT_EQ(shown(), QStringList({"食客", "name-1✓"}));
    // The reply that brings the name also fills in the picture's address in the store.
    EXPECT_EQ(accounts.accounts().first().profileImageUrl,
              service.server.url(WeiboServiceFixture::avatarPath()).toString());
    EXPECT_TRUE(list->pendingUserQueries().isEmpty());
}

TEST_P(AccountsViewControllerTest, AFailedSignInAddsNothing) {
    accounts.addAccount(namedAccount("1"));
    open();
    LogCapture log("terminal.weibo");
    WeiboSignInError error;
    error.code = WeiboSignInError::AccessDenied;
    // The token sits inside the error's own description, so logging that description unchanged
    // would fail the last check.
    error.description = "refused access_token=2.00LeakedToken";
    list->finishedWithAuth(WeiboAuthentication(), error);
    EXPECT_EQ(shown(), QStringList({"name-1✓"}));
    EXPECT_TRUE(LogCapture::lines().filter("failed to auth: ").size() == 1)
        << LogCapture::lines().join('\n').toStdString();
    EXPECT_FALSE(LogCapture::lines().join('\n').contains("2.00LeakedToken"));
}

TEST_P(AccountsViewControllerTest, AUserQueryThatFailsLeavesTheIdAndIsLogged) {
    WeiboAccount unnamed;
    unnamed.userId = "777";
    unnamed.accessToken = "2.00SecretToken777";
    accounts.addAccount(unnamed); // its own sync fails at the service too
    // The capture starts before open(), because the list starts its own user query there.
    LogCapture log("terminal.weibo");
    open();
    // The test doesn't select this account; as the only one it is checked anyway.
    EXPECT_EQ(shown(), QStringList({"777✓"}));
    ASSERT_TRUE(waitUntil([&] { return list->pendingUserQueries().isEmpty(); }));
    EXPECT_EQ(shown(), QStringList({"777✓"}));
    const QStringList errors = LogCapture::lines().filter("UserQuery error: ");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("20003"));
    EXPECT_FALSE(LogCapture::lines().join('\n').contains("2.00SecretToken777"));
}

TEST_P(AccountsViewControllerTest, DeletingTheCurrentAccountMovesTheCheckmarkToTheFirstLeft) {
    for (const char* id : {"1", "2", "3"})
        accounts.addAccount(namedAccount(id));
    open();
    ASSERT_EQ(shown(), QStringList({"name-3", "name-2", "name-1✓"}));
    // Delete buttons exist only in editing mode: null here, present after Edit, null again after
    // Done.
    EXPECT_EQ(list->tableView()->deleteButtonForRowAtIndexPath({0, 2}), nullptr);

    InputDriver input(&screen, GetParam());
    input.tap(list->editButton());
    EXPECT_EQ(list->editButton()->title(), "Done");
    ASSERT_TRUE(list->tableView()->deleteButtonForRowAtIndexPath({0, 2}));
    // A row tapped while editing is not chosen.
    input.tap(row(1), QPointF(60, 20));
    EXPECT_TRUE(listOpen());
    EXPECT_EQ(stored(), QStringList({"3", "2", "1*"}));

    // Row 2 is account 1, the selected one, so its removal has to pass the selection on to "3",
    // the first left.
    input.tap(list->tableView()->deleteButtonForRowAtIndexPath({0, 2}));
    EXPECT_EQ(stored(), QStringList({"3*", "2"}));
    EXPECT_EQ(shown(), QStringList({"name-3✓", "name-2"}));

    // Row 1 is now the unselected "2"; removing it leaves the checkmark where it is.
    input.tap(list->tableView()->deleteButtonForRowAtIndexPath({0, 1}));
    EXPECT_EQ(shown(), QStringList({"name-3✓"}));
    input.tap(list->editButton());
    EXPECT_EQ(list->editButton()->title(), "Edit");
    EXPECT_EQ(list->tableView()->deleteButtonForRowAtIndexPath({0, 0}), nullptr);
}

TEST_P(AccountsViewControllerTest, ChoosingARowMakesItCurrentAndClosesTheList) {
    for (const char* id : {"1", "2", "3"})
        accounts.addAccount(namedAccount(id));
    open();
    InputDriver input(&screen, GetParam());
    // The rows run 3, 2, 1, so index 1 is account 2. Choosing it moves the selection but not the
    // order.
    input.tap(row(1), QPointF(60, 20));
    EXPECT_EQ(stored(), QStringList({"3", "2*", "1"}));
    EXPECT_FALSE(listOpen());
}

TEST_P(AccountsViewControllerTest, ClosingWithAUserQueryRunningLetsNothingArrive) {
    // A slow reply keeps the query running while the list closes. It is set up before addAccount()
    // and open(), since both start a query.
    service.fail("users/show.json", WeiboServiceFixture::Failure::Slow);
    WeiboAccount unnamed;
    unnamed.userId = known;
    unnamed.accessToken = "2.00token";
    unnamed.selected = true;
    accounts.addAccount(unnamed);
    open();
    ASSERT_EQ(list->pendingUserQueries(), QList<QString>({known}));
    // Taken as a baseline, because the store's sync may be counted too and an expected zero would
    // be wrong.
    const qsizetype running = WeiboQuery::queries().size();
    InputDriver input(&screen, GetParam());
    input.tap(list->closeButton());
    flushDeletes();
    ASSERT_FALSE(list);
    // The list's own query is gone; the store's own sync may still run.
    EXPECT_EQ(WeiboQuery::queries().size(), running - 1);
    // Lets pending events run with the list gone; a reply still bound to it would reach a deleted
    // object here.
    settleEvents();
}

TEST_P(AccountsViewControllerTest, RendersInPortrait) {
    // Both pointer kinds would draw the same picture and write the same files.
    if (GetParam() == InputDriver::Pointer::Touch)
        GTEST_SKIP() << "one picture is enough";
    accounts.addAccount(namedAccount("1"));
    accounts.addAccount(namedAccount("2"));
    WeiboAccount unnamed;
    unnamed.userId = "3";
    unnamed.accessToken = "t";
    // With the reply held back, account 3 stays nameless and the picture includes a row that shows
    // an id.
    service.fail("users/show.json", WeiboServiceFixture::Failure::Slow);
    accounts.addAccount(unnamed);
    open();
    QImage portrait = ImageHelper::imageFromView(&screen);
    EXPECT_EQ(portrait.size(), QSize(768, 1004));
    portrait.save(renderDir() + "/terminal-weibo-accounts-portrait.png");
    InputDriver(&screen).tap(list->editButton());
    ImageHelper::imageFromView(&screen).save(renderDir() + "/terminal-weibo-accounts-editing.png");
}

WEIBO_SCREEN_TEST_WITH_MOUSE_AND_TOUCH(AccountsViewControllerTest);
