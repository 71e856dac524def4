/*
 * Sends a bill of three lines from the root controller and checks what is left of it: lines, lock,
 * package parts, settings, alerts and the bill screen. createBill() fills the database, start()
 * builds the controller over it and send() sets the order going, in that order. With the fake POS
 * server the result arrives through the event loop and has to be waited for; in show mode it is
 * there when the call returns. An accepted order takes the bill away, a refused one leaves it
 * editable, and one that fails after its header went out leaves it whole and locked.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "order/ChooseFeesView.h"
#include "order/ExpandedBillRowCell.h"
#include "order/SendBillPOPOViewController.h"
#include "overlay/LockView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Popover.h"
#include "platform/TableView.h"
#include "store/BillRows.h"
#include "store/DBChooseFees.h"
#include "store/DBDesk.h"
#include "store/DBFees.h"
#include "store/DBPackageSelected.h"
#include "store/DBTemFees.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/TestWait.h"
#include "support/fakepos/FakePosRestaurant.h"
#include "support/fakepos/FakePosServer.h"
#include "tables/DeskStatusView.h"
#include "tables/DeskValueForm.h"
#include "tables/OpenDeskView.h"

#include <functional>

using platform::View;

namespace {
QString setting(const QString& item) {
    return DBSetting::find(item).value_or("<none>");
}
} // namespace

// The controller's side of a send, of temporary dishes and of the table
// operations. A stand-in widget takes the bill screen's place, so that its
// removal shows.
class SendOrderTest : public AppTest {
protected:
    // The controller goes first, while what the base fixture set up is still in place.
    void TearDown() override {
        root.reset();
        AppTest::TearDown();
    }
    // Can be called again within a test to start over with another bill, provided the controller
    // built on the old data is gone.
    void createBill(const QString& billName) {
        createData();
        EFees dish;
        dish.code = "C01";
        dish.name = "宫保鸡丁";
        DBFees::insert(dish);
        for (const auto& [code, name] : {std::pair{"A01", "一号桌"}, {"A02", "二号桌"}, {"A03", "三号桌"}}) {
            EDesk desk;
            desk.code = code;
            desk.name = name;
            desk.deskStatic = "01";
            desk.sortno = code;
            DBDesk::insert(desk);
        }
        DBSetting::updateWithItem("已点菜品账单名称", billName);
        // A value other than "0", so that both outcomes show: a send that succeeds resets it to
        // "0", a failed one leaves "3".
        DBSetting::updateWithItem("当前选择已点菜品编号", "3");
        // These three lines are the 3 that later checks expect of an untouched bill; one amount is
        // a fraction.
        for (const char* amount : {"1", "2", "1.5"}) {
            EChooseFees line = RootViewController::newBillLine(dish, amount);
            line.billName = billName;
            DBChooseFees::insert(line);
        }
        // Tied to the bill by its name. The count of parts, 1 before and 0 after a successful
        // send, shows whether the bill went as a whole.
        EPackageSelected part;
        part.billId = billName;
        part.packetId = "1";
        part.packetCode = "P01";
        DBPackageSelected::insert(part);
        // What the send dialog stores before it hands the values over.
        DBSetting::updateWithItem("nowDeskCode", "A01");
        DBSetting::updateWithItem("nowUserCode", "001");
        DBSetting::updateWithItem("nowUserPWD", "1234");
        DBSetting::updateWithItem("nowGiftFlag", "0");
        DBSetting::updateWithItem("nowAttorneyCode", "77");
        DBSetting::updateWithItem("是否重写发送信息", "0");
    }
    // The alerts are cleared last, so that counts in a test begin with its own actions.
    void start() {
        root = std::make_unique<RootViewController>();
        billScreen = new QWidget(root.get());
        root->screens().set(Screen::chooseFeesView, billScreen, {});
        alerts.clear();
    }
    void send(const QString& desk = "A01") {
        root->sendChooseFeesWithDeskCode(desk, "001", "1234", "", "", "0", "77");
    }
    int lines(const QString& billName) const { return DBChooseFees::countBillName(billName); }

    std::unique_ptr<RootViewController> root;
    QPointer<QWidget> billScreen;
};

// Against the fake POS server.
class SendOrderServerTest : public SendOrderTest {
protected:
    void SetUp() override {
        SendOrderTest::SetUp();
        useNormalMode();
        ASSERT_TRUE(server.listen());
        env.setSettingsApp("serverip", "127.0.0.1");
        // Read after listen(), once the server has its port.
        env.setSettingsApp("serverippost", QString::number(server.port()));
        restaurant.tables = {{"A01", "一号桌", "3"}, {"A02", "二号桌", "1"}, {"A03", "三号桌", "1"}};
        // A01 alone is open, so an order for it goes straight through, while A02 leads to the
        // open-table form first.
        restaurant.openTables = {"A01"};
        // The "^" reaches the user as a line break: the alert reads "下单成功\n请稍候".
        restaurant.orderMessage = "下单成功^请稍候";
    }
    // The end of the send: its alert, the overlay gone.
    const platform::Alert* theEnd() {
        // Waits for both conditions, since an alert alone does not mean that the overlay has gone.
        // On a timeout the result may be null, which callers check before they use it.
        EXPECT_TRUE(waitUntil([&] { return alerts.open() != nullptr && root->lockView() == nullptr; }));
        return alerts.open();
    }

    FakePosServer server;
    // Declared after `server`, because members are initialised in that order and this one is built
    // from it.
    FakePosRestaurant restaurant{server};
};

TEST_F(SendOrderServerTest, AnOpenTableTakesTheOrderAndTheWorkingBillBecomesCurrent) {
    // The working bill and a saved one.
    for (const QString bill : {"临时账单", "晚宴"}) {
        SCOPED_TRACE(bill.toStdString());
        // The controller of the previous round goes before the data under it is written anew.
        root.reset();
        createBill(bill);
        start();
        send();
        ASSERT_NE(root->lockView(), nullptr);
        EXPECT_EQ(root->lockView()->showNowStateLable()->text(), "请等候...");
        // "1" while the send is under way and "0" after its end, whether that end is good or bad.
        EXPECT_EQ(setting("弹出开台界面"), "1");
        const platform::Alert* end = theEnd();
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->title, "通知");
        EXPECT_EQ(end->message, "下单成功\n请稍候");
        EXPECT_EQ(end->buttons, QStringList({"好"}));
        EXPECT_EQ(alerts.shown().size(), 1);
        EXPECT_FALSE(restaurant.orders.last().lines.isEmpty());
        EXPECT_TRUE(restaurant.orders.last().finished);
        // The table was open already, so no request to open it may go out.
        EXPECT_TRUE(server.requestsWithCode("KT").isEmpty());
        EXPECT_EQ(root->openDeskView(), nullptr);
        EXPECT_EQ(lines(bill), 0);
        EXPECT_EQ(DBPackageSelected::count(), 0);
        // After the saved bill too, the working bill becomes the current one.
        EXPECT_EQ(setting("已点菜品账单名称"), "临时账单");
        EXPECT_EQ(setting("当前选择已点菜品编号"), "0");
        EXPECT_EQ(setting("弹出开台界面"), "0");
        EXPECT_FALSE(root->screens().isOpen(Screen::chooseFeesView));
        // Otherwise `last()` in the next round could find this round's order and pass on it.
        restaurant.orders.clear();
    }
}

// The server has the order but the bill cannot be deleted here: the waiter
// learns both, and the bill stays whole, locked and on screen, so it cannot
// go a second time unnoticed.
TEST_F(SendOrderServerTest, AnAcceptedOrderWhoseBillCannotBeDeletedStaysWholeAndLocked) {
    createBill("临时账单");
    start();
    // Set up after the bill has been written, so that the failure meets the deletion that follows
    // the server's acceptance.
    failWhen("DELETE", "TabChooseFees", "1");
    send();
    // Waits for two alerts itself, because theEnd() is content with the first: the server's answer
    // comes before the local failure.
    ASSERT_TRUE(waitUntil([&] { return alerts.shown().size() == 2 && root->lockView() == nullptr; }));
    EXPECT_EQ(alerts.shown()[0].title, "通知");
    EXPECT_EQ(alerts.shown()[0].message, "下单成功\n请稍候");
    EXPECT_EQ(alerts.shown()[1].title, "提示");
    EXPECT_EQ(alerts.shown()[1].message, "保存失败");
    EXPECT_EQ(lines("临时账单"), 3);
    // The parts stay with their lines, so the failed deletion has not removed half of the bill.
    EXPECT_EQ(DBPackageSelected::count(), 1);
    EXPECT_TRUE(DBChooseFees::lockingWithBillName("临时账单"));
    EXPECT_TRUE(root->screens().isOpen(Screen::chooseFeesView));
}

TEST_F(SendOrderServerTest, ATableNotOpenGoesThroughTheRealFormAndTheOrderTakesTheFormAway) {
    createBill("临时账单");
    DBSetting::updateWithItem("nowDeskCode", "A02");
    start();
    send("A02");
    // The send pauses here: the overlay is gone and no alert is shown, but the flag stays "1"
    // because the order is still to come.
    ASSERT_TRUE(waitUntil([&] { return root->openDeskView() != nullptr; }));
    EXPECT_EQ(root->lockView(), nullptr);
    EXPECT_TRUE(alerts.shown().isEmpty());
    EXPECT_EQ(setting("弹出开台界面"), "1");
    OpenDeskView* form = root->openDeskView();
    EXPECT_EQ(View::frame(form), QRectF(0, 0, 768, 1004));
    InputDriver input(form, InputDriver::Pointer::Touch);
    input.tap(View::viewWithTag(form->dimLayer(), DeskValueForm::guestsTag));
    input.type("4");
    // Confirming opens the table and then sends the waiting order without a further call from the
    // test.
    input.tap(View::viewWithTag(form->dimLayer(), DeskValueForm::confirmTag));
    const platform::Alert* end = theEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->title, "通知");
    EXPECT_EQ(end->message, "下单成功\n请稍候");
    ASSERT_EQ(server.requestsWithCode("KT").size(), 1);
    EXPECT_EQ(server.requestsWithCode("KT")[0].field(3), "A02");
    EXPECT_EQ(restaurant.orders.size(), 1);
    EXPECT_EQ(root->openDeskView(), nullptr);
    EXPECT_EQ(setting("弹出开台界面"), "0");
    EXPECT_EQ(lines("临时账单"), 0);
    EXPECT_FALSE(root->screens().isOpen(Screen::chooseFeesView));
}

TEST_F(SendOrderServerTest, ARefusedOrderIsUnlockedAndAFailedOneStaysLockedAndWhole) {
    struct Case {
        const char* name;
        FakePosRestaurant::Fault fault;
        // Counted within the case. With two lines to a page, the three lines take a header and two
        // pages, so 1 is the header, 2 the first page and 3 the second.
        int nth; // the "DC" request that meets it
        QString title, message;
        bool locked;
    };
    const Case cases[] = {
        {"refused at the header", FakePosRestaurant::Fault::Refuse, 1, "警告", "菜品已停售", false},
        {"refused in the middle", FakePosRestaurant::Fault::Refuse, 3, "警告", "菜品已停售", false},
        {"silence", FakePosRestaurant::Fault::Silence, 2, "通知", "与服务器通讯失败", true},
        {"connection closed", FakePosRestaurant::Fault::Close, 2, "通知", "与服务器通讯失败", true},
    };
    createBill("临时账单");
    restaurant.pageSize = 2;
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        // The server's count runs on through the cases, so the fault is placed relative to it:
        // with one request counted so far, the third of this case is number 4.
        const int before = restaurant.count("DC");
        restaurant.fault("DC", before + c.nth, c.fault, "菜品已停售");
        send();
        // A refusal is an answer and ends the send by itself. The other faults end by timeout, so
        // the test first makes sure that the request has arrived and then moves the scheduler on
        // by 60 seconds.
        if (c.fault != FakePosRestaurant::Fault::Refuse) {
            // Silence and a closed connection alike end when the link stops waiting.
            ASSERT_TRUE(waitUntil([&] { return restaurant.count("DC") >= before + c.nth; }));
            settleEvents();
            platform::Scheduler::advance(60);
        }
        const platform::Alert* end = theEnd();
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->title, c.title);
        EXPECT_EQ(end->message, c.message);
        EXPECT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(lines("临时账单"), 3);
        EXPECT_EQ(DBChooseFees::lockingWithBillName("临时账单"), c.locked);
        EXPECT_EQ(setting("弹出开台界面"), "0");
        EXPECT_EQ(setting("当前选择已点菜品编号"), "3");
        EXPECT_TRUE(root->screens().isOpen(Screen::chooseFeesView));
        // The failures leave the bill locked; unlocking it keeps the cases independent of their
        // order.
        DBChooseFees::lockFeesWithBillName("临时账单", false);
    }
}

// A row expanded before a send that fails: the bill is locked and whole, no
// row action changes it, and the next attempt sends the same lines under the
// first attempt's time spot.
TEST_F(SendOrderServerTest, AFailedSendLeavesNoRowActionThatChangesTheLockedBill) {
    createBill("临时账单");
    // Taken before anything is touched, as the measure for the bill after the failure and for the
    // lines of the second attempt.
    const QString sent = DBChooseFees::sendStringWithBillName("临时账单", 1, 100, 2);
    restaurant.pageSize = 2;
    restaurant.fault("DC", 3, FakePosRestaurant::Fault::Silence); // the second page
    root = std::make_unique<RootViewController>();
    root->resize(768, 1004);
    // A waiter logged in since the start, and the table the send dialog offers.
    DBSetting::updateWithItem("系统用户名", "张三");
    DBSetting::updateWithItem("系统用户编号", "001");
    DBSetting::updateWithItem("系统用户密码", "1234");
    DBSetting::updateWithItem("记忆餐台号", "A01");
    root->inquireChooseFees();
    ChooseFeesView* bill = root->chooseFeesView();
    ASSERT_NE(bill, nullptr);
    InputDriver input(root.get(), InputDriver::Pointer::Touch);
    // Fetched anew at each use, because expanding or folding a row can put another cell in its
    // place.
    const auto row = [&] {
        return bill->chooseTableView()->cellForRowAtIndexPath({0, 0});
    };
    const auto sendThroughTheDialog = [&] {
        input.tap(bill->sendFeesButton());
        ASSERT_NE(bill->popoverController(), nullptr);
        auto* dialog = qobject_cast<SendBillPOPOViewController*>(bill->popoverController()->content());
        ASSERT_NE(dialog, nullptr);
        input.tap(dialog->okclick()->cellForRowAtIndexPath({0, 0}));
    };

    input.tap(row());
    auto* expanded = qobject_cast<ExpandedBillRowCell*>(row());
    ASSERT_NE(expanded, nullptr);
    // Kept as QPointers so that the buttons can be asked about after the row has folded: a deleted
    // one reads as null, and the check accepts that as well as a hidden one.
    const QList<QPointer<platform::Button>> actions = {
        expanded->buttons().addOneButton(), expanded->buttons().subOneButton(),
        expanded->buttons().deleteButton(), expanded->buttons().alertButton()};
    sendThroughTheDialog();
    ASSERT_TRUE(waitUntil([&] { return restaurant.count("DC") >= 3; }));
    settleEvents();
    platform::Scheduler::advance(60);
    const platform::Alert* end = theEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->message, "与服务器通讯失败");
    ASSERT_TRUE(DBChooseFees::lockingWithBillName("临时账单"));
    ASSERT_EQ(restaurant.orders.size(), 1);
    // Field 10 of the header, kept so that the second attempt can be compared with it.
    const QString timeSpot = restaurant.orders[0].header.value(10);

    // The row folded up with the send; tapped again it stays folded and says why.
    flushDeletes();
    for (const QPointer<platform::Button>& action : actions)
        EXPECT_TRUE(action.isNull() || !action->isVisible());
    EXPECT_EQ(qobject_cast<ExpandedBillRowCell*>(row()), nullptr);
    alerts.clear();
    input.tap(row());
    EXPECT_EQ(qobject_cast<ExpandedBillRowCell*>(row()), nullptr);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].message, "发送数据已锁定! 只能做以下操作:\n发送或者保存或者清空数据.");
    // The refused tap has left the bill's content exactly as it was before the first send.
    EXPECT_EQ(DBChooseFees::sendStringWithBillName("临时账单", 1, 100, 2), sent);

    // The next attempt, a minute later (so under requests of their own): the
    // same lines, the same time spot.
    platform::Clock::setNowFunction([] { return QDateTime(QDate(2024, 5, 15), QTime(9, 31)); });
    // Cleared before the second send; an alert still open would satisfy theEnd() before the new
    // result is in.
    alerts.clear();
    sendThroughTheDialog();
    end = theEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->message, "下单成功\n请稍候");
    ASSERT_EQ(restaurant.orders.size(), 2);
    EXPECT_TRUE(restaurant.orders[1].finished);
    EXPECT_EQ(restaurant.orders[1].header.value(10), timeSpot);
    QList<QStringList> rows;
    // "^" separates the lines and "|" the fields of a line, which gives the shape in which the
    // fake server keeps a received order, with the lines of both pages in one list.
    for (const QString& line : sent.split('^'))
        rows.append(line.split('|'));
    EXPECT_EQ(restaurant.orders[1].lines, rows);
}

// Nothing of a bill whose order header never went out can stand on the
// server: a road that ends before the header leaves the bill editable.
TEST_F(SendOrderServerTest, ABillWhoseOrderNeverReachedTheServerIsNotLocked) {
    // The assertion in here ends the lambda alone; the checks after each road then show what went
    // wrong.
    const auto fillTheOpenTableForm = [&] {
        ASSERT_TRUE(waitUntil([&] { return root->openDeskView() != nullptr; }));
        OpenDeskView* form = root->openDeskView();
        InputDriver input(form, InputDriver::Pointer::Touch);
        input.tap(View::viewWithTag(form->dimLayer(), DeskValueForm::guestsTag));
        input.type("4");
        input.tap(View::viewWithTag(form->dimLayer(), DeskValueForm::confirmTag));
    };
    const struct {
        const char* name;
        QString desk;
        QString earlierTimeSpot; // stamped by an earlier attempt whose header went out
        std::function<void()> road;
        QString message; // of the end's alert; none when the waiter ended it
        bool locked;
    } cases[] = {
        {"table check refused", "Z9", "", [&] { send("Z9"); }, "餐台号错误", false},
        {"table check unanswered", "A01", "",
         [&] {
             // The number is one more than the requests so far, so the fault meets the next table
             // check.
             restaurant.fault("THKX", restaurant.count("THKX") + 1, FakePosRestaurant::Fault::Silence);
             send("A01");
             ASSERT_TRUE(waitUntil([&] { return restaurant.count("THKX") > 0; }));
             settleEvents();
             platform::Scheduler::advance(60);
         },
         "与服务器通讯失败", false},
        {"open-table step refused", "A02", "",
         [&] {
             restaurant.fault("KT", restaurant.count("KT") + 1, FakePosRestaurant::Fault::Refuse, "开台失败");
             send("A02");
             fillTheOpenTableForm();
         },
         "开台失败", false},
        {"open-table form closed", "A02", "",
         [&] {
             send("A02");
             ASSERT_TRUE(waitUntil([&] { return root->openDeskView() != nullptr; }));
             OpenDeskView* form = root->openDeskView();
             InputDriver(form, InputDriver::Pointer::Touch)
                 .tap(View::viewWithTag(form->dimLayer(), DeskValueForm::cancelTag));
         },
         "", false},
        {"table check refused after an earlier header", "Z9", "09:00:00", [&] { send("Z9"); }, "餐台号错误",
         true},
    };
    createBill("临时账单");
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        // Each case starts unlocked and with its own time spot, so a lock found afterwards was set
        // by this attempt.
        DBChooseFees::lockFeesWithBillName("临时账单", false);
        DBChooseFees::changeTimeSpotWithBillName("临时账单", c.earlierTimeSpot);
        DBSetting::updateWithItem("nowDeskCode", c.desk);
        c.road();
        // A waiter who closes the form gets no alert, and theEnd() would wait for one in vain.
        if (!c.message.isEmpty()) {
            const platform::Alert* end = theEnd();
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(end->message, c.message);
        }
        settleEvents();
        EXPECT_EQ(root->lockView(), nullptr);
        EXPECT_EQ(root->openDeskView(), nullptr);
        EXPECT_EQ(setting("弹出开台界面"), "0");
        EXPECT_EQ(lines("临时账单"), 3);
        // The last case is refused at the table check just like the first, but its bill carries
        // "09:00:00" from an earlier header. The server may hold that order, so the bill is
        // locked.
        EXPECT_EQ(DBChooseFees::lockingWithBillName("临时账单"), c.locked);
        EXPECT_EQ(DBChooseFees::findTimeSpotWithBillName("临时账单"), c.earlierTimeSpot);
    }
    // Checked across all five cases: not one of them got as far as an order header.
    EXPECT_TRUE(restaurant.orders.isEmpty());
}

TEST_F(SendOrderServerTest, TableOperationsAndTemporaryDishesGoToTheServer) {
    createBill("临时账单");
    start();
    root->returnOperationWithOper("HT", "A01", "A03", "", "", "");
    ASSERT_NE(root->lockView(), nullptr);
    // The overlay marks an operation as running, and the test waits for its end before it starts
    // the next.
    ASSERT_TRUE(waitUntil([&] { return root->lockView() == nullptr; }));
    ASSERT_EQ(server.requestsWithCode("HT").size(), 1);
    EXPECT_EQ(server.requestsWithCode("HT")[0].field(3), "A01");
    EXPECT_EQ(server.requestsWithCode("HT")[0].field(4), "A03");

    root->returnOpenDeskWithOper("KT", "A02", "4", "001", "", "");
    ASSERT_TRUE(waitUntil([&] { return root->lockView() == nullptr; }));
    EXPECT_TRUE(restaurant.openTables.contains("A02"));

    root->newTempFeesWithName("清蒸鱼", "58", "01", "条");
    EXPECT_EQ(root->lockView()->showNowStateLable()->text(), "新建临时菜");
    ASSERT_TRUE(waitUntil([&] { return root->lockView() == nullptr; }));
    EXPECT_TRUE(DBTemFees::findName("清蒸鱼").has_value());
    // The new dish was added on the server as well as stored here.
    EXPECT_EQ(restaurant.tempItems.size(), 2);

    // Put on the server behind the app's back, so that it can get into the local table through the
    // refresh alone.
    restaurant.tempItems.append({"3", "T903", "时蔬", "份", "18", "02", ""});
    root->refreshTempFeesList();
    EXPECT_EQ(root->lockView()->showNowStateLable()->text(), "刷新临时菜列表");
    ASSERT_TRUE(waitUntil([&] { return root->lockView() == nullptr; }));
    EXPECT_TRUE(DBTemFees::findName("时蔬").has_value());
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(SendOrderTest, ShowModeSendsWithoutAServerAndKeepsTheBillName) {
    useShowMode();
    createBill("晚宴");
    start();
    send();
    // Checked without waiting: in show mode the send is complete when the call returns.
    EXPECT_EQ(root->lockView(), nullptr);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].title, "通知");
    EXPECT_EQ(alerts.shown()[0].message, "发送成功!");
    EXPECT_EQ(alerts.shown()[0].buttons, QStringList({"好"}));
    EXPECT_EQ(lines("晚宴"), 0);
    EXPECT_EQ(DBPackageSelected::count(), 0);
    // Unlike a send to the server, this one leaves the saved bill as the current one although its
    // lines are gone.
    EXPECT_EQ(setting("已点菜品账单名称"), "晚宴");
    EXPECT_EQ(setting("当前选择已点菜品编号"), "0");
    EXPECT_FALSE(root->screens().isOpen(Screen::chooseFeesView));
}

TEST_F(SendOrderTest, ShowModeKeepsABillItCannotDeleteAndSaysSo) {
    useShowMode();
    createBill("临时账单");
    start();
    failWhen("DELETE", "TabChooseFees", "1");
    send();
    // A single alert: the success message is withheld when the bill could not be deleted, whereas
    // with a server both are shown.
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].title, "提示");
    EXPECT_EQ(alerts.shown()[0].message, "保存失败");
    EXPECT_EQ(lines("临时账单"), 3);
    EXPECT_EQ(DBPackageSelected::count(), 1);
    EXPECT_TRUE(root->screens().isOpen(Screen::chooseFeesView));
}

TEST_F(SendOrderTest, ShowModeAnswersTableOperationsAndTemporaryDishesOnTheSpot) {
    useShowMode();
    createBill("临时账单");
    start();
    // The log shows which views were told of a result, which their state alone would not reveal
    // here.
    LogCapture log("terminal.*");
    root->returnOpenDeskWithOper("KT", "A02", "4", "001", "", "");
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].title, "提示");
    EXPECT_EQ(alerts.shown()[0].message, "开台成功");

    root->refreshWithDeskStatus();
    ASSERT_NE(root->deskStaticView(), nullptr);
    root->returnOperationWithOper("BT", "A01", "", "", "", "");
    EXPECT_EQ(root->lockView(), nullptr);
    EXPECT_TRUE(log.lines().join('\n').contains("fullDataWithSender \"BT\" true"));
    // No older panel is open yet, so the result goes to the board alone.
    EXPECT_FALSE(log.lines().join('\n').contains("operationViewFullData"));
    // The older panel, when it is there, hears of it too.
    QPointer<QWidget> panel = new QWidget(root.get());
    root->screens().set(Screen::operationView, panel, {});
    // Another code than before, so that the line logged for "BT" cannot satisfy the checks below.
    root->returnOperationWithOper("CT", "A01", "", "", "", "");
    EXPECT_EQ(root->lockView(), nullptr);
    EXPECT_TRUE(log.lines().join('\n').contains("fullDataWithSender \"CT\" true"));
    EXPECT_TRUE(log.lines().join('\n').contains("operationViewFullData \"CT\" true"));

    root->newTempFeesWithName("清蒸鱼", "58", "01", "条");
    EXPECT_EQ(root->lockView(), nullptr);
    // Show mode refreshes the list of temporary dishes but does not store the new one.
    EXPECT_FALSE(DBTemFees::findName("清蒸鱼").has_value());
    EXPECT_TRUE(log.lines().contains("chooseFeesShowTempView"));

    // "加单": the table is kept, the board goes and the book opens.
    root->theDeskAddFees("A03");
    EXPECT_EQ(setting("加单桌台号"), "A03");
    EXPECT_EQ(root->deskStaticView(), nullptr);

    QPointer<QWidget> older = new QWidget(root.get());
    root->screens().set(Screen::operationView, older, {});
    root->closeOperation();
    EXPECT_FALSE(root->screens().isOpen(Screen::operationView));
    // The panel leaves the screens at once, but its widget is deleted later, so the deletes are
    // flushed before the pointer is checked.
    flushDeletes();
    EXPECT_TRUE(older.isNull());
}
