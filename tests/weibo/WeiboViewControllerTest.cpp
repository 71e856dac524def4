/*
 * Opens the sharing screen against a local service and checks what it shows, which requests it
 * sends and when it asks to be closed. The fixture stores a restaurant and a dish, open() builds
 * the screen from them, and the tests act through taps, keys or direct calls. Two kinds of time
 * are involved: delayed steps wait for Scheduler::advance because the clock is manual, while
 * network replies come in real time and need waitUntil. Account, dish and service failures must
 * therefore be set up before the step that reads or requests them.
 */
#include "weibo/WeiboViewController.h"
#include "overlay/LockView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/Scheduler.h"
#include "platform/TableView.h"
#include "platform/TextView.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/ImageHelper.h"
#include "support/RenderPath.h"
#include "support/TestWait.h"
#include "weibo/ComposeViewController.h"
#include "weibo/WeiboCell.h"
#include "weibo/WeiboScreenTest.h"
#include "weibo/WeiboSignIn.h"
#include "weibo/WeiboSignInViewController.h"
#include "weibo/WeiboSource.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

using platform::Scheduler;
using platform::View;

namespace {

// Takes the place of the screen's owner. It counts the requests to close and deletes nothing, so a
// test can still look at the screen afterwards and has to delete it itself.
class RecordingWeiboSource : public WeiboSource {
public:
    void closeWeibo() override { ++closed; }
    // Lives as long as the test, so a loop that opens several screens sets it back to 0 before it
    // counts again.
    int closed = 0;
};

class WeiboViewControllerTest : public WeiboScreenTest {
protected:
    // The base goes first because it starts the service and installs the shared accounts. The
    // tables must exist before the setting and the dish are written, and select() comes last so
    // that a plain open() finds dish 1001 with a picture.
    void SetUp() override {
        WeiboScreenTest::SetUp();
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        DBHelper::createTable();
        DBSetting::create();
        DBSetting::updateWithItem("酒店名称", "北京饭店");
        EFees dish;
        dish.code = "1001";
        dish.name = "宫保鸡丁";
        DBFees::insert(dish);
        select("1001", true);
    }
    void TearDown() override {
        // Tests that loop have already deleted their screen. The QPointer is null then, and
        // deleting null does nothing. The screen goes before the scheduler is reset and the base
        // takes the shared accounts away, so it is destroyed while both are still in place.
        delete sharing;
        Scheduler::reset();
        WeiboScreenTest::TearDown();
    }
    // Makes a dish the current one and puts its picture file in the wanted state; call it before
    // open(). The code is not checked against the menu, so a test can select a dish that does not
    // exist.
    void select(const QString& code, bool withPicture) {
        DBSetting::updateWithItem("当前选择菜品编号", code);
        const QString file = BaseHelper::pictureFolder() + "/fa" + code + ".jpg";
        if (!withPicture) {
            // SetUp has already made a picture for 1001, so leaving out the save would not be
            // enough: the file has to go.
            QFile::remove(file);
            return;
        }
        // QImage::save creates no folders, so the path has to exist first. Code 1001 ends up as
        // fa1001.jpg in it.
        QDir().mkpath(BaseHelper::pictureFolder());
        QImage picture(60, 60, QImage::Format_RGB32);
        picture.fill(QColor(200, 120, 40));
        ASSERT_TRUE(picture.save(file));
    }
    // Builds a screen as a child of the test window and remembers it in sharing. The pointer is
    // overwritten without deleting the earlier screen, so a loop deletes that one before it calls
    // this again. Orientation 1 is the upright layout, 3 the wide one.
    WeiboViewController* open(int orientation = 1) {
        sharing = new WeiboViewController(&screen);
        sharing->setWeiboSource(&source);
        sharing->initalizeViewsWithInterfaceOrientation(orientation);
        sharing->show();
        return sharing;
    }
    // Called before open(), it gives a screen that starts signed in. User 7 is the source of the
    // "name-7" expected in the title.
    void signIn() { accounts.addAccount(namedAccount("7")); }
    // Finds the label by its tag inside the login button. The result of the cast is used
    // unchecked, so a screen must be open and the label must carry that tag.
    QString loginTitle() const {
        return qobject_cast<platform::Label*>(
                   View::viewWithTag(sharing->loginButton(), WeiboViewController::loginLabelTag))
            ->text();
    }
    // Says that no timeline query is running, which is also true before one starts and after one
    // has failed. It tells something only after a signed-in open() or a tap on a page button.
    bool pageArrived() const { return !sharing->isQuerying(); }
    QString text() const { return sharing->messageTextField()->text(); }
    QString counter() const { return sharing->testCountLabel()->text(); }

    RecordingWeiboSource source;
    platform::RecordingAlertPresenter alerts;
    QPointer<WeiboViewController> sharing;
};

} // namespace

TEST_P(WeiboViewControllerTest, SignedOutTheLoginIsHiddenAndSendOpensTheSignIn) {
    open();
    EXPECT_EQ(sharing->titleLabel()->text(), "未登录");
    EXPECT_EQ(loginTitle(), "登录");
    EXPECT_FALSE(sharing->loginButton()->isVisible());
    // Without an account there is no timeline to ask for.
    EXPECT_FALSE(sharing->isQuerying());
    InputDriver input(&screen, GetParam());
    input.tap(sharing->sendButton());
    ASSERT_TRUE(sharing->weiboSignIn());
    EXPECT_TRUE(sharing->weiboSignIn()->viewController());
    // The lock belongs to a post under way; asking for a sign-in must not lock the screen.
    EXPECT_FALSE(sharing->lockView());
    // A failed sign-in leaves it signed out.
    WeiboSignInError refused{WeiboSignInError::AccessDenied, "refused"};
    sharing->finishedWithAuth(WeiboAuthentication(), refused);
    EXPECT_EQ(sharing->titleLabel()->text(), "未登录");
    // A post starts one second after the tap. Five seconds on the manual clock would bring out one
    // that had been scheduled by mistake.
    Scheduler::advance(5);
    EXPECT_TRUE(service.server.requests.isEmpty());
}

TEST_P(WeiboViewControllerTest, SignedInItShowsTheNameAndThePageOfOwnStatusesWithTheirAvatars) {
    signIn();
    open();
    EXPECT_EQ(sharing->titleLabel()->text(), "name-7");
    EXPECT_EQ(loginTitle(), "注销");
    EXPECT_TRUE(sharing->loginButton()->isVisible());
    EXPECT_EQ(View::tag(View::viewWithTag(sharing->sendButton(), WeiboViewController::sendLabelTag)),
              WeiboViewController::sendLabelTag);
    ASSERT_TRUE(waitUntil([&] { return pageArrived(); }));
    const QList<HttpsFixture::Request> asked = requestsTo("statuses/user_timeline.json");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().query.queryItemValue("page"), "1");
    EXPECT_EQ(asked.first().query.queryItemValue("count"), "10");

    platform::TableView* table = sharing->pingjiaTableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), WeiboServiceFixture::statusesPerTimeline);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), 100);
    auto* cell = qobject_cast<WeiboCell*>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->userText()->text(), QStringLiteral("宫保鸡丁 %1").arg(WeiboServiceFixture::bigStatusId));
    EXPECT_EQ(View::frame(cell->userImage()), QRectF(15, 15, 70, 70));
    // One download for the one author; it fills the rows when it comes.
    ASSERT_TRUE(waitUntil([&] { return sharing->pendingAvatars().isEmpty(); }));
    // Two requests in all, less the one for the timeline, leaves 1. Subtracting from the total
    // also shows that nothing else was asked for, such as the profile of an account whose name is
    // already known.
    EXPECT_EQ(service.server.requests.count() - asked.size(), 1);
    // This is the cell taken before the wait, so the picture has to reach a row that already
    // exists, not just rows made later.
    EXPECT_FALSE(cell->userImage()->image().isNull());
    // Rows are not chosen.
    InputDriver input(&screen, GetParam());
    input.tap(cell);
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_P(WeiboViewControllerTest, AnAvatarThatFailsOrIsNoPictureLeavesTheRowsEmptyAndIsNotAskedAgain) {
    signIn();
    // Counts by path because the service records the timeline requests in the same list. The
    // comparison adds 1 for a match and 0 otherwise.
    const auto avatarDownloads = [&] {
        qsizetype count = 0;
        for (const HttpsFixture::Request& request : service.server.requests)
            count += request.path == WeiboServiceFixture::avatarPath();
        return count;
    };
    // One round answers with an error, the other with a body that is no picture. Both must end the
    // same way.
    for (const auto failure :
         {WeiboServiceFixture::Failure::ErrorCode, WeiboServiceFixture::Failure::NotJson}) {
        service.server.requests.clear();
        service.fail(WeiboServiceFixture::avatarPath(), failure);
        open();
        // Both conditions are needed: before the page arrives no author is known, so an empty list
        // of pending avatars proves nothing by itself.
        ASSERT_TRUE(waitUntil([&] { return pageArrived() && sharing->pendingAvatars().isEmpty(); }));
        // In the second round this also shows that a failure is remembered per screen: the
        // requests were cleared, and a new screen asks once again.
        ASSERT_EQ(avatarDownloads(), 1);
        platform::TableView* table = sharing->pingjiaTableView();
        // Rows made again, on this page and the next, keep the empty avatar.
        table->reloadData();
        InputDriver(&screen, GetParam()).tap(sharing->downPageButton());
        ASSERT_TRUE(waitUntil([&] { return pageArrived(); }));
        // Gives a repeated download, if there were one, the chance to reach the service before the
        // count below.
        settleEvents();
        ASSERT_EQ(table->numberOfRowsInSection(0), WeiboServiceFixture::statusesPerTimeline);
        for (int row = 0; row < WeiboServiceFixture::statusesPerTimeline; ++row) {
            auto* cell = qobject_cast<WeiboCell*>(table->cellForRowAtIndexPath({0, row}));
            ASSERT_TRUE(cell);
            EXPECT_TRUE(cell->userImage()->image().isNull()) << row;
        }
        EXPECT_EQ(avatarDownloads(), 1);
        EXPECT_TRUE(sharing->pendingAvatars().isEmpty());
        delete sharing;
    }
}

TEST_P(WeiboViewControllerTest,
       TheTextIsTheTemplateOfRestaurantApplicationAndDishWithThePictureWhenItExists) {
    // The picture file alone decides, also for a dish gone from the menu (the
    // post sends what is shown).
    const struct {
        // Used both as the current dish number and in the name of the picture file.
        const char* code;
        bool file;
        bool shown;
        // The name expected in the text, empty where the menu has no dish with that code.
        const char* dish;
    } cases[] = {{"1001", true, true, "宫保鸡丁"},
                 {"1001", false, false, "宫保鸡丁"},
                 {"../1001", false, false, ""},
                 {"404", false, false, ""},
                 {"404", true, true, ""}};
    for (const auto& c : cases) {
        select(c.code, c.file);
        open();
        EXPECT_EQ(text(),
                  WeiboViewController::templateText("北京饭店", QGuiApplication::applicationDisplayName(),
                                                    QString::fromUtf8(c.dish)))
            << c.code;
        // The check above uses the screen's own template function and would follow any change to
        // it. Spelling the sentence out here pins the wording itself.
        EXPECT_EQ(text(), QStringLiteral("今天在#北京饭店#，用#%1#点了#%2#，感觉👍。有机会大家来尝尝!")
                              .arg(QGuiApplication::applicationDisplayName(), QString::fromUtf8(c.dish)));
        EXPECT_EQ(sharing->feesNameLabel()->text(), QString::fromUtf8(c.dish));
        EXPECT_EQ(sharing->attachmentImage()->image().isNull(), !c.shown) << c.code << " " << c.file;
        // Length is counted in UTF-16 units, as QString::size() does, so the 👍 of the template
        // takes two of the 140.
        EXPECT_EQ(counter(), QStringLiteral("还可以输入%1字").arg(140 - text().size()));
        delete sharing;
    }
}

TEST_P(WeiboViewControllerTest, AFullTextRefusesInsertionsAllowsDeletionsAndAPasteIsCutToFit) {
    open();
    sharing->messageTextField()->takeFocus();
    InputDriver input(&screen, GetParam());
    sharing->messageTextField()->selectAll();
    // Goes through the key handling like a user's deletion, so the counter and the send button
    // have to follow the edit.
    input.key(Qt::Key_Backspace);
    EXPECT_TRUE(text().isEmpty());
    EXPECT_FALSE(sharing->sendButton()->isEnabled());
    EXPECT_EQ(counter(), "还可以输入140字");

    // 140 typed and pasted; a pair never split at the end.
    QGuiApplication::clipboard()->setText(QString(139, 'a') + QStringLiteral("👍👍"));
    input.key(Qt::Key_V, Qt::ControlModifier);
    // The paste has 139 + 2 + 2 = 143 units. After the letters one unit is free, and half a 👍
    // would be an invalid character, so the text stops at 139 instead of 140.
    EXPECT_EQ(text(), QString(139, 'a'));
    EXPECT_TRUE(sharing->sendButton()->isEnabled());
    QGuiApplication::clipboard()->setText(QString(150, 'b'));
    input.key(Qt::Key_V, Qt::ControlModifier);
    // One unit was free, so one of the 150 letters goes in and the other 149 are dropped.
    EXPECT_EQ(text(), QString(139, 'a') + "b");
    EXPECT_EQ(counter(), "还可以输入0字");
    input.type("c");
    EXPECT_EQ(text(), QString(139, 'a') + "b");
    // A full text must still accept deletions, or the user could never get below the limit again.
    input.key(Qt::Key_Backspace);
    EXPECT_EQ(text().size(), 139);
    EXPECT_EQ(counter(), "还可以输入1字");
    // 👍 counts two: it does not fit into the one left.
    QGuiApplication::clipboard()->setText(QStringLiteral("👍"));
    input.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text().size(), 139);
}

TEST_P(WeiboViewControllerTest, ATemplateLongerThanAStatusCannotBeSentUntilItFits) {
    EFees dish;
    dish.code = "2002";
    // The name alone is over 140, so the text is too long whatever the application is called. With
    // the rest of the template it comes to 182 units plus the application's name.
    dish.name = QString(150, QChar(0x83dc));
    DBFees::insert(dish);
    select("2002", false);
    open();
    ASSERT_GT(text().size(), 140);
    // The counter goes below zero instead of stopping there: a text of 190 units would show -50.
    EXPECT_EQ(counter(), QStringLiteral("还可以输入%1字").arg(140 - text().size()));
    EXPECT_FALSE(sharing->sendButton()->isEnabled());
    InputDriver input(&screen, GetParam());
    input.tap(sharing->sendButton());
    EXPECT_FALSE(sharing->lockView());

    // Deleting down to the limit turns sending on.
    sharing->messageTextField()->takeFocus();
    QTextCursor cursor = sharing->messageTextField()->textCursor();
    cursor.movePosition(QTextCursor::End);
    // textCursor() hands out a copy, so moving it changes nothing in the field until it is set
    // back.
    sharing->messageTextField()->setTextCursor(cursor);
    // At least 42 units have to go. The bound of 200 ends the loop if a key press removes nothing,
    // and the assertion after it then fails instead of the test hanging.
    for (int i = 0; i < 200 && text().size() > 140; ++i) {
        EXPECT_FALSE(sharing->sendButton()->isEnabled());
        input.key(Qt::Key_Backspace);
    }
    ASSERT_LE(text().size(), 140);
    EXPECT_EQ(counter(), QStringLiteral("还可以输入%1字").arg(140 - text().size()));
    EXPECT_TRUE(sharing->sendButton()->isEnabled());
}

TEST_P(WeiboViewControllerTest, SendingLocksTheScreenPostsASecondLaterAndASuccessClosesIt) {
    signIn();
    // The picture decides which request is used: upload.json with one, update.json without.
    for (const bool picture : {true, false}) {
        select("1001", picture);
        service.server.requests.clear();
        source.closed = 0;
        open();
        ASSERT_TRUE(waitUntil([&] { return pageArrived(); }));
        InputDriver input(&screen, GetParam());
        input.tap(sharing->sendButton());
        ASSERT_TRUE(sharing->lockView());
        EXPECT_TRUE(sharing->lockView()->isLock());
        EXPECT_EQ(sharing->lockView()->showNowStateLable()->text(), "发送中...");
        EXPECT_FALSE(sharing->lockView()->showServerIP()->isVisible());
        ASSERT_TRUE(sharing->composeViewController());
        // The compose screen does the posting but stays hidden; the user sees the lock with its
        // message.
        EXPECT_FALSE(sharing->composeViewController()->isVisible());

        // The two steps, 0.9 and then 0.1, close in on the delay from both sides: nothing is
        // posted just before the full second, and posting has begun once it is reached.
        Scheduler::advance(0.9);
        EXPECT_FALSE(sharing->composeViewController()->isPosting());
        Scheduler::advance(0.1);
        EXPECT_TRUE(sharing->composeViewController()->isPosting());
        ASSERT_TRUE(waitUntil([&] { return source.closed > 0; }));
        // The wait ends at the first close; this makes sure there was not a second one.
        EXPECT_EQ(source.closed, 1);
        EXPECT_FALSE(sharing->lockView());
        // Kept hidden, the compose screen only reported: still there, never shown.
        flushDeletes();
        // flushDeletes() has just carried out any deletion that was put off, so a compose screen
        // still here was not on its way out.
        ASSERT_TRUE(sharing->composeViewController());
        EXPECT_FALSE(sharing->composeViewController()->navigation());
        EXPECT_FALSE(sharing->composeViewController()->isVisible());
        const QString used = picture ? "statuses/upload.json" : "statuses/update.json";
        ASSERT_EQ(requestsTo(used).size(), 1) << used.toStdString();
        EXPECT_TRUE(alerts.shown().isEmpty());
        delete sharing;
    }
}

TEST_P(WeiboViewControllerTest, AFailedPostShowsTheMessageOfItsCodeUnderWarning) {
    signIn();
    const struct {
        int code;
        const char* message;
    } cases[] = {{20019, "发布了相同的信息"}, {20012, "系统错误"}, {20111, "不能发布相同的微博"}};
    for (const auto& c : cases) {
        // The presenter outlives the screens of this loop. Without clearing, the wait below would
        // end at once on the alert of the previous code.
        alerts.clear();
        // The failure is set on the upload because dish 1001 still has its picture from SetUp.
        // Without the picture the post would go to update.json and succeed.
        service.fail("statuses/upload.json", WeiboServiceFixture::Failure::ErrorCode, c.code);
        open();
        InputDriver input(&screen, GetParam());
        input.tap(sharing->sendButton());
        Scheduler::advance(1);
        ASSERT_TRUE(waitUntil([&] { return !alerts.shown().isEmpty(); })) << c.code;
        const platform::Alert& alert = alerts.shown().first();
        EXPECT_EQ(alert.title, "警告");
        EXPECT_EQ(alert.message, QString::fromUtf8(c.message)) << c.code;
        EXPECT_EQ(alert.buttons, QStringList({"好"}));
        // After a failure the lock goes but the screen stays open, so the text is still there to
        // change or send again.
        EXPECT_FALSE(sharing->lockView());
        EXPECT_EQ(source.closed, 0);
        delete sharing;
    }
    // What the HTTP client reports for a post that got no answer in time.
    EXPECT_EQ(WeiboViewController::messageForErrorCode(platform::HttpClient::RequestTimedOut),
              "网络连接超时");
    // The mapping can be asked without a screen, which covers codes that are awkward to produce
    // through the service.
    EXPECT_EQ(WeiboViewController::messageForErrorCode(10002), "微博暂停服务");
}

TEST_P(WeiboViewControllerTest, PagingDownShowsPreviousAndPagingBackToTheFirstHidesIt) {
    signIn();
    open();
    ASSERT_TRUE(waitUntil([&] { return pageArrived(); }));
    EXPECT_FALSE(sharing->upPageButton()->isVisible());
    InputDriver input(&screen, GetParam());
    input.tap(sharing->downPageButton());
    // The page number and the buttons change with the tap itself, before the reply; that is why
    // they are checked ahead of the wait.
    EXPECT_EQ(sharing->nowPage(), 2);
    EXPECT_TRUE(sharing->upPageButton()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return pageArrived(); }));
    EXPECT_EQ(requestsTo("statuses/user_timeline.json").last().query.queryItemValue("page"), "2");

    input.tap(sharing->upPageButton());
    EXPECT_EQ(sharing->nowPage(), 1);
    EXPECT_FALSE(sharing->upPageButton()->isVisible());
    EXPECT_TRUE(sharing->downPageButton()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return pageArrived(); }));
    const qsizetype asked = requestsTo("statuses/user_timeline.json").size();
    // Called directly because the button is hidden on page 1 and cannot be tapped. The page must
    // not fall to 0, and no query may start.
    sharing->upPageClick();
    EXPECT_EQ(sharing->nowPage(), 1);
    EXPECT_FALSE(sharing->isQuerying());
    EXPECT_EQ(requestsTo("statuses/user_timeline.json").size(), asked);
}

TEST_P(WeiboViewControllerTest, ATimelineFailureLeavesAnEmptyList) {
    signIn();
    // An unreadable reply still ends the query, so the wait below finishes although no page came.
    // The user gets an empty table and no alert.
    service.fail("statuses/user_timeline.json", WeiboServiceFixture::Failure::NotJson);
    open();
    ASSERT_TRUE(waitUntil([&] { return pageArrived(); }));
    EXPECT_EQ(sharing->pingjiaTableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_P(WeiboViewControllerTest, SigningOutAndInShowsTheNewAccountOnceItsNameArrives) {
    signIn();
    open();
    InputDriver input(&screen, GetParam());
    // Signed in, the same button signs out: the account leaves the store and a new sign-in opens
    // straight away.
    input.tap(sharing->loginButton());
    EXPECT_TRUE(accounts.accounts().isEmpty());
    EXPECT_EQ(sharing->titleLabel()->text(), "未登录");
    ASSERT_TRUE(sharing->weiboSignIn() && sharing->weiboSignIn()->viewController());
    sharing->weiboSignIn()->viewController()->cancel();

    // Hands over the result directly, in place of going through the sign-in page that was just
    // cancelled.
    sharing->finishedWithAuth(authenticationFor(known), std::nullopt);
    ASSERT_TRUE(waitUntil([&] {
        return sharing->titleLabel()->text() == QString::fromUtf8(WeiboServiceFixture::knownScreenName);
    }));
    EXPECT_EQ(loginTitle(), "注销");
    EXPECT_TRUE(sharing->loginButton()->isVisible());
    // The sign-in result carried just an id and a token, so this address must have come from the
    // profile reply.
    EXPECT_EQ(accounts.currentAccount()->profileImageUrl,
              service.server.url(WeiboServiceFixture::avatarPath()).toString());
    EXPECT_TRUE(sharing->isQuerying());
}

// One state after a sign-in whose profile cannot be read: signed out on
// screen and in the store, and 发送 posts for nobody.
TEST_P(WeiboViewControllerTest, AFailedProfileQueryLeavesTheScreenAndTheAccountsSignedOut) {
    open();
    service.fail("users/show.json", WeiboServiceFixture::Failure::NotJson);
    sharing->finishedWithAuth(authenticationFor(known), std::nullopt);
    // The account is stored as soon as the token is there, before its profile is known. Checking
    // that first gives the next wait a meaning: it sees the account being removed, not one that
    // was never added.
    ASSERT_TRUE(accounts.currentAccount());
    ASSERT_TRUE(waitUntil([&] { return !accounts.currentAccount(); }));
    EXPECT_EQ(sharing->titleLabel()->text(), "未登录");
    EXPECT_FALSE(sharing->loginButton()->isVisible());
    InputDriver input(&screen, GetParam());
    input.tap(sharing->sendButton());
    EXPECT_FALSE(sharing->lockView());
    ASSERT_TRUE(sharing->weiboSignIn());
    // Runs past the one-second delay, so a post scheduled in spite of the missing account would
    // show in either of the two lists below.
    Scheduler::advance(5);
    EXPECT_TRUE(requestsTo("statuses/upload.json").isEmpty());
    EXPECT_TRUE(requestsTo("statuses/update.json").isEmpty());
}

TEST_P(WeiboViewControllerTest, ClosingWithASendPendingOrAQueryRunningLetsNothingArrive) {
    signIn();
    // A slow avatar keeps its download open for the rest of the test. The timeline is slowed down
    // later, because the first page has to arrive before any avatar is asked for.
    service.fail(WeiboServiceFixture::avatarPath(), WeiboServiceFixture::Failure::Slow);
    open();
    ASSERT_TRUE(waitUntil([&] { return pageArrived(); }));
    ASSERT_EQ(sharing->pendingAvatars().size(), 1);
    // A timeline query and the user query of a new sign-in still running.
    service.fail("statuses/user_timeline.json", WeiboServiceFixture::Failure::Slow);
    service.fail("users/show.json", WeiboServiceFixture::Failure::Slow);
    InputDriver input(&screen, GetParam());
    input.tap(sharing->downPageButton());
    ASSERT_TRUE(sharing->isQuerying());
    accounts.signOut();
    sharing->finishedWithAuth(authenticationFor(known), std::nullopt);
    // The source just counts the close, so the screen is still there and a send can be started on
    // it before it is deleted.
    input.tap(sharing->returnButton());
    EXPECT_EQ(source.closed, 1);
    input.tap(sharing->sendButton());
    ASSERT_TRUE(sharing->lockView());
    // Both numbers are taken right before the deletion and compared as differences, because other
    // queries may be running at the same time.
    const qsizetype running = WeiboQuery::queries().size();
    const int requests = WeiboRequest::http().pending();
    // What the owner does on closeWeibo.
    delete sharing;
    // The timeline and the user query; the store's own sync of the account goes on.
    EXPECT_EQ(WeiboQuery::queries().size(), running - 2);
    settleEvents();
    // Those two and the avatar download.
    EXPECT_EQ(WeiboRequest::http().pending(), requests - 3);
    // The send was waiting for its second when the screen was deleted. Moving the clock past it
    // shows that the scheduled step went with the screen.
    Scheduler::advance(2);
    settleEvents();
    EXPECT_TRUE(requestsTo("statuses/upload.json").isEmpty());
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_P(WeiboViewControllerTest, RotationFollowsTheOwnersLockAndLaysTheScreenOutAgain) {
    if (GetParam() == InputDriver::Pointer::Touch)
        GTEST_SKIP() << "no input here";
    open(1);
    // One bit per orientation, at the position of its number: bits 1 to 4 are set, the same four
    // numbers the loop goes through.
    EXPECT_EQ(WeiboViewController::supportedInterfaceOrientations(), 0b11110);
    for (int o = 1; o <= 4; ++o)
        EXPECT_TRUE(sharing->shouldAutorotateToInterfaceOrientation(o)) << o;
    EXPECT_TRUE(sharing->shouldAutorotate());
    // Locked to landscape.
    sharing->setRotationRule([](int o) { return o == 3 || o == 4; });
    EXPECT_FALSE(sharing->shouldAutorotateToInterfaceOrientation(1));
    EXPECT_TRUE(sharing->shouldAutorotateToInterfaceOrientation(4));
    // The expected value depends on how the device is held, so the answer is compared with that of
    // the rule for the device's current orientation.
    EXPECT_EQ(sharing->shouldAutorotate(), sharing->shouldAutorotateToInterfaceOrientation(
                                               platform::Device::instance().interfaceOrientation()));

    sharing->willRotateToInterfaceOrientation(3);
    EXPECT_EQ(sharing->interfaceOrientation(), 3);
    // The layout follows the orientation number, not the size of the window, which this test
    // leaves at 768 by 1004. The right edge at 943 + 70 = 1013 fits the wide screen of 1024.
    EXPECT_EQ(View::frame(sharing->downPageButton()), QRectF(943, 623, 70, 38));
    sharing->willRotateToInterfaceOrientation(2);
    // Orientation 2 is upright too: 680 + 70 = 750 stays within the 768 of that layout.
    EXPECT_EQ(View::frame(sharing->downPageButton()), QRectF(680, 869, 70, 38));
}

TEST_P(WeiboViewControllerTest, RendersInBothOrientations) {
    if (GetParam() == InputDriver::Pointer::Touch)
        GTEST_SKIP() << "one picture of each is enough";
    signIn();
    open(1);
    // Waits for the avatars as well, so that the pictures show filled rows.
    ASSERT_TRUE(waitUntil([&] { return pageArrived() && sharing->pendingAvatars().isEmpty(); }));
    QImage portrait = ImageHelper::imageFromView(&screen);
    EXPECT_EQ(portrait.size(), QSize(768, 1004));
    // The test checks the size alone; the saved files are there to be looked at.
    portrait.save(renderDir() + "/terminal-weibo-sharing-portrait.png");

    // The window gets its new size first, then the screen is laid out for it, so the second
    // picture has the full landscape area.
    screen.resize(1024, 748);
    sharing->reSetFrameWithInterfaceOrientation(3);
    QImage landscape = ImageHelper::imageFromView(&screen);
    EXPECT_EQ(landscape.size(), QSize(1024, 748));
    landscape.save(renderDir() + "/terminal-weibo-sharing-landscape.png");

    InputDriver(&screen).tap(sharing->sendButton());
    // The clock is not moved after the tap, so the post does not begin and the locked screen holds
    // still for the picture.
    ImageHelper::imageFromView(&screen).save(renderDir() + "/terminal-weibo-sharing-sending.png");
}

// A parameterised suite has no tests to run until it is given its values. This runs the suite once
// per pointer, with Mouse or Touch at the end of the test names.
WEIBO_SCREEN_TEST_WITH_MOUSE_AND_TOUCH(WeiboViewControllerTest);
