/*
 * Runs the controller's server operations from tap to result against a fake POS server, reading
 * the outcome from panels, overlay, alerts, settings and log. The controller finds the server
 * through settings written before it is built. Network answers arrive while events are processed,
 * so the tests wait for a condition before they check, whereas timed steps are moved by hand with
 * Scheduler::advance. A derived fixture runs in show mode, where operations finish without the
 * network and the server's request list is used to prove that nothing was sent.
 */
#include "AppFixture.h"
#include "app/LoginView.h"
#include "app/RootViewController.h"
#include "comm/SocketWork.h"
#include "overlay/LockView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Random.h"
#include "platform/Spinner.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "store/DBCallValue.h"
#include "store/DBDesk.h"
#include "store/DBDeskStatic.h"
#include "store/DBFees.h"
#include "store/DBUser.h"
#include "store/DBWhys.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/TestPorts.h"
#include "support/TestWait.h"
#include "support/fakepos/FakePosRestaurant.h"
#include "support/fakepos/FakePosServer.h"
#include "tables/CallWaiterView.h"
#include "tables/DeskStatusItemView.h"
#include "tables/DeskStatusView.h"
#include "tables/InquireChooseFeesCell.h"

#include <QSqlQuery>
#include <QTcpServer>

using platform::Scheduler;

namespace {
// A setting with no row gives "(missing)", which lets a test tell an emptied setting, "", from one
// that was not stored at all.
QString setting(const char* item) {
    return DBSetting::find(QString::fromUtf8(item)).value_or("(missing)");
}
QString logged() {
    return LogCapture::lines().join('\n');
}
} // namespace

// Server operations of the controller against the fake POS server on 127.0.0.1.
class ServerOperationsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        // The server must listen first, because its port is needed for the settings, and the
        // settings must be in place before the controller is built.
        ASSERT_TRUE(server.listen());
        env.setSettingsApp("serverip", "127.0.0.1");
        env.setSettingsApp("serverippost", QString::number(server.port()));
        root = std::make_unique<RootViewController>();
        alerts.clear();
    }
    void TearDown() override {
        // The controller goes before the base fixture takes down the environment it works on.
        root.reset();
        AppTest::TearDown();
    }
    void standIn(Screen screen) { root->screens().set(screen, new QWidget(root.get()), {}); }
    // Fills the login panel and taps its login button.
    void logIn(const QString& user, const QString& password) {
        // Returns right after the last tap. In normal mode the answer is still to come and the
        // panel is locked; in show mode the login is already finished, so callers there need no
        // wait.
        root->loggingin();
        LoginView* login = root->loginview();
        ASSERT_NE(login, nullptr);
        InputDriver mouse(root.get());
        mouse.tap(login->userTextField());
        mouse.type(user);
        mouse.tap(login->passwordTextField());
        mouse.type(password);
        mouse.tap(login->oKButton());
    }

    FakePosServer server;
    // Bound to server, so it must stay declared after it: members are built in declaration order
    // and destroyed in reverse.
    FakePosRestaurant restaurant{server};
    std::unique_ptr<RootViewController> root;
};

TEST_F(ServerOperationsTest, AWaiterAcceptedByTheServerIsLoggedIn) {
    server.addUser("017", "pw7351x", "李四"); // codes and passwords may hold letters
    // Both channels are captured from before the login to its end, because the final check looks
    // for the password in the communication log as well as the controller's.
    LogCapture log("terminal.pos,terminal.app");
    logIn("017", "pw7351x");
    // Locked while the server is asked.
    ASSERT_NE(root->loginview(), nullptr);
    // These checks have to stand before waitUntil, which lets the server's answer in and ends the
    // locked state.
    EXPECT_FALSE(root->loginview()->userTextField()->isEnabled());
    EXPECT_FALSE(root->loginview()->canceledButton()->isEnabled());
    EXPECT_TRUE(root->loginview()->avt()->isAnimating());
    EXPECT_EQ(root->lockView(), nullptr); // the panel shows its own busy state

    // The panel closing is the sign of success; a refused login leaves it open.
    ASSERT_TRUE(waitUntil([&] { return root->loginview() == nullptr; }));
    EXPECT_EQ(setting("系统用户编号"), "017");
    EXPECT_EQ(setting("系统用户密码"), "pw7351x");
    EXPECT_EQ(setting("系统用户名"), "李四");
    EXPECT_EQ(DBUser::getUserName(), "017");
    EXPECT_EQ(DBUser::getPassWord(), "pw7351x");
    EXPECT_TRUE(alerts.shown().isEmpty());
    log.stop();
    EXPECT_FALSE(logged().contains("pw7351x"));
}

TEST_F(ServerOperationsTest, ARefusedLoginEmptiesTheWaiterAndUnlocksThePanel) {
    LogCapture log("terminal.pos,terminal.app");
    logIn("001", "wrong99");
    ASSERT_TRUE(waitUntil([&] { return alerts.open() != nullptr; }));
    EXPECT_EQ(alerts.open()->title, "警告");
    EXPECT_EQ(alerts.open()->message, "用户名或密码错误");
    EXPECT_FALSE(alerts.open()->message.contains("wrong99"));
    // The waiter is emptied as a whole: number, password and name. The rows remain with an empty
    // value, not "(missing)".
    for (const char* item : {"系统用户编号", "系统用户密码", "系统用户名"})
        EXPECT_EQ(setting(item), "") << item;
    // The password is looked up in the secret store too, under "setting/" and its name; emptying
    // the setting must reach that place as well.
    EXPECT_TRUE(env.secrets.read("setting/系统用户密码").isEmpty());

    LoginView* login = root->loginview();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->userTextField()->isEnabled());
    EXPECT_TRUE(login->oKButton()->isEnabled());
    EXPECT_FALSE(login->avt()->isAnimating());
    // The typed number stays in the field although the stored one was emptied, so the waiter can
    // correct the password alone.
    EXPECT_EQ(login->userTextField()->text(), "001");
    log.stop();
    EXPECT_FALSE(logged().contains("wrong99"));
}

TEST_F(ServerOperationsTest, TableStatesAreFetchedAndTheBoardOpens) {
    LogCapture log("terminal.app");
    root->refreshWithDeskStatus();
    LockView* lock = root->lockView();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->showNowStateLable()->text(), "同步包房状态");
    EXPECT_NE(lock->avt(), nullptr);
    EXPECT_EQ(lock->lockDelegate(), nullptr); // no retry for it
    ASSERT_TRUE(waitUntil([&] { return logged().contains("deskStaticView opens"); }));
    EXPECT_EQ(root->lockView(), nullptr);
    // One refresh must cost one request, not one for each table.
    EXPECT_EQ(restaurant.count("BFZT"), 1);

    // With the board open it only reloads.
    standIn(Screen::deskStaticView);
    // A new capture starts empty. Searching the first one would still find its "deskStaticView
    // opens" line and fail the last check.
    LogCapture again("terminal.app");
    root->refreshWithDeskStatus();
    ASSERT_TRUE(waitUntil([&] { return root->lockView() == nullptr; }));
    EXPECT_TRUE(logged().contains("refreshDeskViewForNet"));
    EXPECT_FALSE(logged().contains("deskStaticView opens"));
}

TEST_F(ServerOperationsTest, SoldOutRefreshRedrawsTheOpenBook) {
    standIn(Screen::flipperPage);
    LogCapture log("terminal.app");
    root->guqingxianling();
    ASSERT_NE(root->lockView(), nullptr);
    EXPECT_EQ(root->lockView()->showNowStateLable()->text(), "刷新数据");
    // The overlay is opened inside the call, as checked above, so its absence later means that the
    // answer has been handled.
    ASSERT_TRUE(waitUntil([&] { return root->lockView() == nullptr; }));
    EXPECT_TRUE(logged().contains("refreshlViewWithFlipperPage"));
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(ServerOperationsTest, AWaiterCallGoesOutForTheRememberedTable) {
    // The call takes its table from this setting, not from an argument; the request fields below
    // must contain it.
    DBSetting::updateWithItem("记忆餐台号", "A01");
    LogCapture log("terminal.app");
    root->hujiaoFWY();
    EXPECT_TRUE(logged().contains("callWaiterView opens at QRectF(0,0 768x1004) orientation 1"));
    // Puts a view in the list's field so that selectCallWaiter has something to close.
    standIn(Screen::callWaiterView);

    root->selectCallWaiter("加水");
    // Checked without waiting: closing the list and opening the overlay with the call's text both
    // happen before selectCallWaiter returns.
    EXPECT_FALSE(root->screens().isOpen(Screen::callWaiterView));
    ASSERT_NE(root->lockView(), nullptr);
    EXPECT_EQ(root->lockView()->showNowStateLable()->text(), "呼叫:加水");
    ASSERT_TRUE(waitUntil([&] { return alerts.open() != nullptr; }));
    EXPECT_EQ(alerts.open()->title, "通知");
    EXPECT_EQ(alerts.open()->message, "已呼叫服务员");
    EXPECT_EQ(root->lockView(), nullptr);
    const QList<FakePosRequest> calls = server.requestsWithCode("KHFW");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().fields.contains("A01"));
    EXPECT_TRUE(calls.first().fields.contains("加水"));
}

TEST_F(ServerOperationsTest, TheCallListOpensOverEverythingAndItsRowCallsTheWaiter) {
    DBCallValue::insert("加水");
    DBCallValue::insert("结账");
    DBSetting::updateWithItem("记忆餐台号", "A01");
    // The taps below go to real rows and buttons, so the controller needs a size and must be
    // shown; 768x1004 is also the frame expected of the list.
    root->resize(768, 1004);
    root->show();
    root->hujiaoFWY();
    auto* list = root->screens().get<CallWaiterView>(Screen::callWaiterView);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->callWaiterDelegate(), root.get());
    EXPECT_EQ(platform::View::frame(list), QRectF(0, 0, 768, 1004));
    EXPECT_EQ(list->callArray(), (QStringList{"加水", "结账"}));
    EXPECT_TRUE(list->isVisible());

    InputDriver touch(root.get(), InputDriver::Pointer::Touch);
    // Section 0, row 1 is the second call text, "结账", because the rows follow the order of
    // callArray.
    touch.tap(list->callTableView()->cellForRowAtIndexPath({0, 1}));
    EXPECT_FALSE(root->screens().isOpen(Screen::callWaiterView));
    ASSERT_NE(root->lockView(), nullptr);
    EXPECT_EQ(root->lockView()->showNowStateLable()->text(), "呼叫:结账");
    ASSERT_TRUE(waitUntil([&] { return alerts.open() != nullptr; }));
    const QList<FakePosRequest> calls = server.requestsWithCode("KHFW");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().fields.contains("结账"));

    // "取消" closes the list and calls no one.
    root->hujiaoFWY();
    // Fetched again, because the first list was closed by its tap and the old pointer must not be
    // used.
    list = root->screens().get<CallWaiterView>(Screen::callWaiterView);
    ASSERT_NE(list, nullptr);
    touch.tap(list->cancelButton());
    settleEvents();
    EXPECT_FALSE(root->screens().isOpen(Screen::callWaiterView));
    // The count is still the one call made earlier in this test; a call sent by the cancel button
    // would make it two.
    EXPECT_EQ(server.requestsWithCode("KHFW").size(), 1);
}

TEST_F(ServerOperationsTest, AnEmptyCallTextClosesTheListAndSendsNothing) {
    standIn(Screen::callWaiterView);
    root->selectCallWaiter("");
    // Lets pending events run first, so that a request sent by mistake would have reached the
    // server before its list is checked.
    settleEvents();
    EXPECT_FALSE(root->screens().isOpen(Screen::callWaiterView));
    EXPECT_EQ(root->lockView(), nullptr);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ServerOperationsTest, RetryAndSkipFollowTheFailedLink) {
    // Of these four cases, retry after "Sockect" alone must produce a new handshake. The two "Ftp"
    // cases and the unknown value must leave the handshake count as it was.
    const struct {
        const char* socketOrFtp;
        int button; // 0 retry, 1 skip
        bool resumes;
    } cases[] = {{"Sockect", 0, true}, {"Ftp", 0, false}, {"Ftp", 1, false}, {"其他", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.socketOrFtp) + " " + std::to_string(c.button));
        DBSetting::updateWithItem("SocketOrFtp", c.socketOrFtp);
        // The server keeps its requests across the rounds, so each case compares with the count at
        // its own start.
        const int handshakes = server.requestsWithCode("HI").size();
        root->openLockView(QString(), true, true);
        root->againConnWorkWithMessage();
        platform::Button* button =
            c.button == 0 ? root->lockView()->reDownLoadButton() : root->lockView()->notDownLoadButton();
        // isVisibleTo is used because this test does not show the controller: isVisible would be
        // false for any child of a hidden window.
        ASSERT_TRUE(button->isVisibleTo(root->lockView()));
        InputDriver(root.get()).tap(button);
        EXPECT_FALSE(root->lockView()->reDownLoadButton()->isVisibleTo(root->lockView()));
        if (c.resumes) {
            ASSERT_TRUE(waitUntil([&] { return server.requestsWithCode("HI").size() == handshakes + 1; }));
        }
        // Time for a handshake that should not happen to arrive, so that the unchanged count below
        // means something.
        settleEvents();
        if (!c.resumes) {
            EXPECT_EQ(server.requestsWithCode("HI").size(), handshakes);
        }
        // Leaves no overlay behind, so the next case opens its own with the buttons in their
        // starting state.
        root->closeLockView();
    }
}

TEST_F(ServerOperationsTest, AnUploadKeepsItsOverlayIntoTheDownloadFiveSecondsLater) {
    LogCapture log("terminal.app");
    root->openLockView(QString(), true, true);
    root->endWorkWithSender("UP", true, "上传完成");
    ASSERT_NE(root->lockView(), nullptr);
    // The overlay stays up with a text of its own in place of the message passed in, and not in
    // red.
    EXPECT_EQ(root->lockView()->showNowStateLable()->text(), "验证上传信息, 请稍后 . . . ");
    EXPECT_NE(root->lockView()->showNowStateLable()->textColor(), QColor(Qt::red));
    EXPECT_TRUE(alerts.shown().isEmpty());
    // 4.99 and 0.01 seconds add up to the five of the delay: the download must not start before it
    // has passed and must start when it has.
    Scheduler::advance(4.99);
    EXPECT_FALSE(logged().contains("autoDownLoad"));
    Scheduler::advance(0.01);
    // Counts whole lines equal to "autoDownLoad", unlike the substring search in logged(), so a
    // second start would show.
    EXPECT_EQ(LogCapture::lines().count("autoDownLoad"), 1);

    // A controller rebuilt meanwhile never hears the old one's download.
    root->endWorkWithSender("UP", true, "上传完成");
    // Destroys the controller while its second download is still pending. Ten seconds pass the
    // five-second delay, yet the count stays at the one from the first upload.
    root = std::make_unique<RootViewController>();
    Scheduler::advance(10);
    EXPECT_EQ(LogCapture::lines().count("autoDownLoad"), 1);
}

TEST_F(ServerOperationsTest, AFailedPictureRefreshLeavesNothingBehind) {
    // No FTP server answers.
    RefusingPort closed;
    // Points the FTP side at a port that refuses connections, so the refresh fails by itself
    // without a long wait.
    root->socketWork()->setFtpPort(closed.port());

    LogCapture log("terminal.app");
    root->downImageWithFeesName("01001", 1);
    ASSERT_NE(root->lockView(), nullptr);
    EXPECT_EQ(root->lockView()->avt(), nullptr); // no spinner for one dish
    EXPECT_EQ(root->lockView()->lockDelegate(), root.get());
    // Either sign ends the wait, since the alert and the closing of the overlay may not come
    // together; settleEvents lets the other follow before both are checked.
    ASSERT_TRUE(waitUntil([&] { return alerts.open() != nullptr || root->lockView() == nullptr; }));
    settleEvents();
    EXPECT_EQ(root->lockView(), nullptr);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().title, "警告");
    // The picture mode must be back at "0". If "01001" stayed, the next success of whatever sender
    // would be taken for the picture refresh, which the order below would show.
    EXPECT_EQ(setting("FTP下载内容模式"), "0");

    // The next success is the order's own.
    root->openLockView("请等候...", true);
    root->endWorkWithSender("DC", true, "落单成功");
    EXPECT_TRUE(logged().contains(R"(endOrderWithSender "DC" true)"));
    EXPECT_FALSE(logged().contains("pageSettingsRefreshPage"));
}

// Show mode: the operations answer on the spot, without a server.
class ShowModeOperationsTest : public ServerOperationsTest {
protected:
    void SetUp() override {
        // Calls the base fixture's SetUp and skips the parent's, which would choose normal mode
        // and build the controller before the data exists. The server listens all the same, so
        // that a request sent by mistake would be seen.
        AppTest::SetUp();
        useShowMode();
        ASSERT_TRUE(server.listen());
        env.setSettingsApp("serverip", "127.0.0.1");
        env.setSettingsApp("serverippost", QString::number(server.port()));
        createData();
        EFees dish;
        dish.code = "01001";
        dish.name = "样菜";
        dish.rankings = "3";
        DBFees::insert(dish);
        for (int i = 1; i <= 12; ++i) {
            EDesk desk;
            // Pads the number to two digits: 7 gives "T07", the code that the refused write below
            // picks out.
            desk.code = QString("T%1").arg(i, 2, 10, QChar('0'));
            desk.name = desk.code;
            // "00" lies outside the states "01" to "05" that a refresh hands out, so an untouched
            // table can be told from a changed one.
            desk.deskStatic = "00";
            desk.sortno = QString::number(i);
            DBDesk::insert(desk);
        }
        root = std::make_unique<RootViewController>();
        alerts.clear();
    }
    void TearDown() override {
        // The replaced random function is shared state, not the controller's, so it is restored
        // here even when a test stops early.
        platform::Random::reset();
        ServerOperationsTest::TearDown();
    }
    static QStringList states() {
        QStringList list;
        for (const EDesk& desk : DBDesk::findAll())
            list.append(desk.deskStatic);
        return list;
    }
};

TEST_F(ShowModeOperationsTest, AnyLoginIsTheDemonstrationUserAndOpensTheBoard) {
    LogCapture log("terminal.app");
    logIn("abc", "x1");
    // No wait is needed: the login is over when the tap returns, with a fixed user name whatever
    // was typed.
    EXPECT_EQ(root->loginview(), nullptr);
    EXPECT_EQ(setting("系统用户编号"), "abc");
    EXPECT_EQ(setting("系统用户密码"), "x1");
    EXPECT_EQ(setting("系统用户名"), "演示用户");
    EXPECT_TRUE(logged().contains("deskStaticView opens"));
    EXPECT_EQ(root->lockView(), nullptr);

    // Not over an open bill screen.
    standIn(Screen::chooseFeesView);
    LogCapture again("terminal.app");
    logIn("abc", "x1");
    EXPECT_FALSE(logged().contains("deskStaticView opens"));
    settleEvents();
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ShowModeOperationsTest, EveryTableGetsAStateFromOneToFive) {
    for (int draw : {1, 5}) {
        // Checks the range asked for and returns its lower and then its upper end, so the states
        // must be "01" and then "05" for all twelve tables.
        platform::Random::setUniformFunction([draw](int low, int high) {
            EXPECT_EQ(low, 1);
            EXPECT_EQ(high, 5);
            return draw;
        });
        root->refreshWithDeskStatus();
        EXPECT_EQ(states(), QStringList(12, QString("0%1").arg(draw)));
    }
    platform::Random::reset();
    // Twenty rounds over twelve tables make 240 real draws. They check that states stay in range,
    // not how evenly they fall.
    for (int round = 0; round < 20; ++round) {
        root->refreshWithDeskStatus();
        for (const QString& state : states())
            EXPECT_TRUE(QStringList({"01", "02", "03", "04", "05"}).contains(state)) << state.toStdString();
    }
    EXPECT_EQ(root->lockView(), nullptr);
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(ShowModeOperationsTest, AFailedWriteKeepsEveryState) {
    platform::Random::setUniformFunction([](int, int) { return 3; });
    // The trigger refuses one table out of twelve. All must still read "00" afterwards, so the
    // states have to be written as one unit: tables written before the refusal may not keep "03".
    QSqlQuery(DBHelper::setup())
        .exec("CREATE TRIGGER refuse BEFORE UPDATE ON TabDesk WHEN NEW.Code='T07' "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    LogCapture log("terminal.app");
    root->refreshWithDeskStatus();
    EXPECT_EQ(states(), QStringList(12, "00"));
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().title, "提示");
    EXPECT_EQ(alerts.shown().first().message, "保存失败");
    EXPECT_EQ(alerts.shown().first().buttons, QStringList{"好"});
    EXPECT_FALSE(logged().contains("deskStaticView opens"));
}

TEST_F(ShowModeOperationsTest, SoldOutRefreshOnlyShowsItsOverlayForTwoSeconds) {
    root->guqingxianling();
    LockView* first = root->lockView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->showNowStateLable()->text(), "刷新数据");
    // Just short of two seconds the same overlay is still there; the next hundredth reaches the
    // limit and closes it.
    Scheduler::advance(1.99);
    EXPECT_EQ(root->lockView(), first);
    Scheduler::advance(0.01);
    EXPECT_EQ(root->lockView(), nullptr);
    // In this mode the refresh leaves the dish data alone: the value from SetUp is still "3".
    EXPECT_EQ(DBFees::findCode("01001")->rankings, "3");

    // The close is the overlay's own: a newer overlay stays.
    root->guqingxianling();
    // The first overlay's close is due one second after the newer one opens. Advancing five
    // seconds passes that moment, and the newer overlay must still be the current one.
    Scheduler::advance(1.0);
    root->openLockView("同步包房状态", true);
    LockView* newer = root->lockView();
    Scheduler::advance(5.0);
    EXPECT_EQ(root->lockView(), newer);
    settleEvents();
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ShowModeOperationsTest, AWaiterCallSucceedsAtOnce) {
    // No list is open here, so closing it has to cope with its absence. The alert is raised within
    // the call.
    root->selectCallWaiter("加水");
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().title, "通知");
    EXPECT_EQ(alerts.shown().first().message, "呼叫成功");
    EXPECT_EQ(root->lockView(), nullptr);
    settleEvents();
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ShowModeOperationsTest, TheAdministratorPasswordOpensTheEditorAtOnce) {
    LogCapture log("terminal.app");
    root->setPassWordFlipperSlide("任意");
    // Checked before events are processed: the editor's refresh must happen inside the call, not
    // after an answer.
    EXPECT_TRUE(logged().contains("refreshData"));
    EXPECT_EQ(root->lockView(), nullptr);
    settleEvents();
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ServerOperationsTest, AReturnPickedOnTheBillViewReachesTheServerLineByLine) {
    DBWhys::insert({"R1", "上错菜", "1", "1"});
    EDesk desk;
    desk.code = "A01";
    desk.name = "一号桌";
    DBDesk::insert(desk);
    DBDeskStatic::insert({"03", "点菜", "1"});
    root->refreshWithDeskStatus();
    // Waits for the overlay to go as well as for the board to appear, so that the tap on a tile is
    // not made while the screen is locked.
    ASSERT_TRUE(waitUntil([&] { return root->deskStaticView() != nullptr && root->lockView() == nullptr; }));
    DeskStatusView* board = root->deskStaticView();
    InputDriver input(board, InputDriver::Pointer::Touch);
    const auto& tiles = board->model().tiles();
    // The tile is found by its table code, not assumed to be at a fixed place. If A01 is not on
    // the board, the index stays -1 and the check below stops the test.
    int a01 = -1;
    for (int k = 0; k < tiles.size(); ++k)
        a01 = tiles.at(k).desk.code == "A01" ? k : a01;
    ASSERT_GE(a01, 0);
    input.tap(board->tile(a01));
    ASSERT_NE(board->opeAlertView(), nullptr);
    input.tap(platform::View::viewWithTag(board->opeAlertView(), DeskStatusView::returnMode));
    // The bill comes from the server, so its view appears some time after the tap.
    ASSERT_TRUE(waitUntil([&] { return board->billDeskView() != nullptr; }));
    EXPECT_EQ(root->lockView(), nullptr);

    // Both lines of the server's bill, a reason and the code.
    LogCapture log("terminal.*");
    QWidget* bill = board->billDeskView();
    platform::TableView* table = board->showBillTableView();
    ASSERT_EQ(table->numberOfSections(), 1);
    // Each line is picked through its own button; the reason and the code that follow are entered
    // once for both.
    for (int row : {0, 1})
        input.tap(qobject_cast<InquireChooseFeesCell*>(table->cellForRowAtIndexPath({0, row}))->pickButton());
    input.tap(platform::View::viewWithTag(bill, DeskStatusView::reasonButtonTag));
    input.tap(board->backFeesWhyTableView()->cellForRowAtIndexPath({0, 0}));
    input.tap(platform::View::viewWithTag(bill, DeskStatusView::authorisationFieldTag));
    input.type("8642");
    input.tap(board->showToolbar()->items().last());

    // isEmpty is tested first because index 0 is not valid before the first lines arrive; finished
    // then shows that the whole send is in.
    ASSERT_TRUE(
        waitUntil([&] { return !restaurant.pickedLines.isEmpty() && restaurant.pickedLines[0].finished; }));
    const FakePosRestaurant::PagedSend& sent = restaurant.pickedLines[0];
    EXPECT_EQ(sent.code, "TC");
    // mid(5, 3) takes the header fields at positions 5 to 7, counted from zero; the table code
    // comes first and the typed code second.
    EXPECT_EQ(sent.header.mid(5, 3), QStringList({"A01", "8642", "0515:09:30:00"}));
    // Both lines carry R1 although the reason was tapped once.
    EXPECT_EQ(sent.lines, QList<QStringList>({{"C01", "1", "0", "R1"}, {"C02", "2", "0", "R1"}}));
    // The server's answer closes the bill view over its message.
    ASSERT_TRUE(waitUntil([&] { return board->billDeskView() == nullptr; }));
    ASSERT_FALSE(alerts.shown().isEmpty());
    EXPECT_EQ(alerts.shown().last().message, "退菜成功");
    const QString lines = log.lines().join('\n');
    // Shows that the capture did record the send; without it, the missing code in the next check
    // would prove nothing.
    EXPECT_TRUE(lines.contains("TC"));
    EXPECT_FALSE(lines.contains("8642"));
}
