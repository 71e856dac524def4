/*
 * Runs the table-operations panel inside the root controller, with a fake POS server listening on
 * the local machine. A test taps a menu button to pick a form, fills the numbered fields and taps
 * OK. In normal mode the controller shows a lock view while the request is out and removes it when
 * the answer comes, and the answer then appears in the panel's alert, in its answer list or in the
 * controller's own warning. Show mode gives its answers without that wait. The server's port must
 * be in the settings before a controller sends anything.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "overlay/LockView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "store/DBFees.h"
#include "store/DBInquireChooseFees.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/TestWait.h"
#include "support/fakepos/FakePosRestaurant.h"
#include "support/fakepos/FakePosServer.h"
#include "tables/OperationView.h"

using platform::View;

namespace {
// Collects the first section's texts in row order. A row whose cell is of another type gives an
// empty string instead of being left out, so a comparison still notices it.
QStringList answerRows(OperationView* panel) {
    QStringList rows;
    platform::TableView* list = panel->showBillTableView();
    for (int r = 0; r < list->numberOfRowsInSection(0); ++r) {
        auto* cell = qobject_cast<platform::TableViewCell*>(list->cellForRowAtIndexPath({0, r}));
        rows << (cell ? cell->textLabel()->text() : QString());
    }
    return rows;
}
} // namespace

// The older table-operations panel in the controller, against the fake POS
// server with no table board open.
class OperationPanelTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        ASSERT_TRUE(server.listen());
        env.setSettingsApp("serverip", "127.0.0.1");
        // The port can be asked for only once the server is listening, and it is stored before the
        // controller is made.
        env.setSettingsApp("serverippost", QString::number(server.port()));
        root = std::make_unique<RootViewController>();
        platform::Device::instance().setWindow(root.get());
        root->show();
        // Drops alerts raised while the controller started, so a test's alert count begins at
        // zero.
        alerts.clear();
    }
    void TearDown() override {
        // The input driver was made on the controller's widget, so it goes first, then the
        // controller, then the base fixture.
        input.reset();
        root.reset();
        AppTest::TearDown();
    }
    // Opens the panel at the portrait size and replaces any earlier driver. The driver stays in
    // the fixture because typeInto() and the tests' own taps use it.
    OperationView* openPanel(InputDriver::Pointer pointer = InputDriver::Pointer::Mouse) {
        root->openOperationView(QRectF(0, 0, 768, 1004), 1);
        input = std::make_unique<InputDriver>(root.get(), pointer);
        return root->operationView();
    }
    void typeInto(OperationView* panel, int n, const QString& text) {
        input->tap(panel->textField(n));
        input->type(text);
    }

    FakePosServer server;
    // Declared after the server it is built on, so it is constructed later and destroyed earlier.
    FakePosRestaurant restaurant{server};
    std::unique_ptr<RootViewController> root;
    std::unique_ptr<InputDriver> input;
};

TEST_F(OperationPanelTest, AnOpenedTableReachesThePanelWhoseAlertLeadsBackToTheMenu) {
    OperationView* panel = openPanel(InputDriver::Pointer::Touch);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->operationSource(), static_cast<OperationSource*>(root.get()));
    EXPECT_EQ(root->screens().view(Screen::operationView), panel);
    input->tap(panel->menuButton(1000));
    typeInto(panel, 1, "A05");
    typeInto(panel, 2, "3");
    typeInto(panel, 3, "007");
    input->tap(panel->okButton());
    // The lock view is already up when the tap returns, while the answer still has to come in
    // through the event loop that waitUntil() runs.
    ASSERT_NE(root->lockView(), nullptr);

    ASSERT_TRUE(waitUntil([&] { return alerts.open() != nullptr; }));
    EXPECT_EQ(root->lockView(), nullptr);
    ASSERT_EQ(restaurant.operations.size(), 1);
    // mid(2) skips the first two header fields; what remains is the operation's code followed by
    // the form's values in field order.
    EXPECT_EQ(restaurant.operations[0].header().mid(2), (QStringList{"KT", "A05", "3", "007"}));
    EXPECT_EQ(alerts.open()->title, "提示");
    EXPECT_EQ(alerts.open()->message, "开台成功");
    EXPECT_EQ(alerts.open()->tag, OperationView::answerAlertTag);
    // The form stays in its mode behind the open alert. Answering the alert is what leads back to
    // the menu, and it raises no second one.
    EXPECT_EQ(panel->mode(), 1000);
    alerts.answer(0);
    EXPECT_EQ(panel->mode(), OperationView::menuMode);
    EXPECT_EQ(alerts.shown().size(), 1);
}

TEST_F(OperationPanelTest, ARefusedPasswordChangeShowsTheServersMessageInThePanelsAlert) {
    restaurant.fault("XGMM", 1, FakePosRestaurant::Fault::Refuse, "原密码错误");
    OperationView* panel = openPanel();
    // Starts before the password is typed and stops before the lines are read, so it covers
    // typing, sending and the refusal.
    LogCapture log("terminal.pos,terminal.app");
    input->tap(panel->menuButton(1012));
    // The "|" splits the text on purpose: the search below looks for "n3w" alone and would find
    // the password in a log line even if the rest had been changed.
    typeInto(panel, 1, "n3w|pw");
    typeInto(panel, 2, "n3w|pw");
    input->tap(panel->okButton());
    ASSERT_TRUE(waitUntil([&] { return alerts.open() != nullptr; }));
    log.stop();
    EXPECT_EQ(root->lockView(), nullptr);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.open()->title, "提示");
    EXPECT_EQ(alerts.open()->message, "原密码错误");
    EXPECT_EQ(alerts.open()->tag, OperationView::answerAlertTag);
    // "|" never reaches the wire and the password no log line.
    ASSERT_EQ(restaurant.count("XGMM"), 1);
    EXPECT_FALSE(LogCapture::lines().join('\n').contains("n3w"));
    alerts.answer(0);
    EXPECT_EQ(panel->mode(), OperationView::menuMode);
}

TEST_F(OperationPanelTest, ABillQueryFillsTheAnswerListAndAFailureKeepsTheForm) {
    restaurant.textLines = {"A07账单:", "总计2道菜 88元", "红烧肉 1份", "米饭 2碗"};
    OperationView* panel = openPanel();
    input->tap(panel->menuButton(1005));
    typeInto(panel, 1, "A07");
    input->tap(panel->okButton());
    // A successful query raises no alert, so the test waits for the lock view to go instead.
    ASSERT_TRUE(waitUntil([&] { return root->lockView() == nullptr; }));
    EXPECT_TRUE(alerts.shown().isEmpty());
    EXPECT_EQ(answerRows(panel), restaurant.textLines);

    // A refused rush is the controller's warning; the form keeps its values.
    restaurant.fault("CPCC", 1, FakePosRestaurant::Fault::Refuse, "菜品不存在");
    // The answer list is left through the back button first, as the next form is picked from the
    // menu.
    input->tap(panel->backButton());
    input->tap(panel->menuButton(1008));
    typeInto(panel, 1, "A07");
    // A dish code picked by the program stands in for the pick list here.
    EFees fees;
    fees.code = "9001";
    fees.name = "红烧肉";
    fees.pageCode = "1";
    DBFees::insert(fees);
    input->tap(panel->pickButton(OperationView::pickItemTag));
    platform::TableView* list = panel->selectFeesTableView();
    ASSERT_EQ(list->numberOfRowsInSection(0), 1);
    input->tap(list->cellForRowAtIndexPath({0, 0}));
    // Moves the scheduler on by 1 before OK is tapped, so that work left to it by the row tap can
    // run.
    platform::Scheduler::advance(1);
    input->tap(panel->okButton());
    ASSERT_TRUE(waitUntil([&] { return alerts.open() != nullptr; }));
    EXPECT_EQ(root->lockView(), nullptr);
    // The title tells the two paths apart: this warning comes from the controller, while the
    // panel's own alert in the tests above is titled "提示".
    EXPECT_EQ(alerts.open()->title, "警告");
    EXPECT_EQ(alerts.open()->message, "菜品不存在");
    alerts.answer(0);
    // Unlike the panel's alert, answering this one leaves the form open. Field 2 keeps showing the
    // dish's name, although the dish was stored with the code "9001".
    EXPECT_EQ(panel->mode(), 1008);
    EXPECT_EQ(panel->textField(1)->text(), "A07");
    EXPECT_EQ(panel->textField(2)->text(), "红烧肉");
}

TEST_F(OperationPanelTest, InShowModeEveryOperationIsAnsweredAtOnce) {
    // SetUp() has already made a controller in normal mode, so the mode is changed and a second
    // controller is made under it.
    useShowMode();
    // A dish already there: no seeding, and so no overlay of its own.
    createData();
    EFees dish;
    dish.code = "01001";
    dish.name = "样菜";
    DBFees::insert(dish);
    // The new controller is built before the assignment destroys the old one, so both exist for a
    // moment. The device is then pointed at the new one.
    root = std::make_unique<RootViewController>();
    platform::Device::instance().setWindow(root.get());
    root->show();
    alerts.clear();
    OperationView* panel = openPanel();
    ASSERT_EQ(root->lockView(), nullptr);
    input->tap(panel->menuButton(1005));
    typeInto(panel, 1, "A01");
    input->tap(panel->okButton());
    // No wait here: by the time the tap returns the answer is in the list and no lock view is up.
    EXPECT_EQ(root->lockView(), nullptr);
    EXPECT_TRUE(alerts.shown().isEmpty());
    // value(0) gives an empty string for an empty list, so a missing answer fails the check
    // instead of indexing past the end.
    EXPECT_EQ(answerRows(panel).value(0), "0001账单:");
    input->tap(panel->backButton());
    input->tap(panel->menuButton(1006));
    typeInto(panel, 1, "A01");
    input->tap(panel->okButton());
    // The query before it raised no alert, so this operation's alert is the first and only one.
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].message, "操作已完成");
    EXPECT_EQ(alerts.shown()[0].tag, OperationView::answerAlertTag);
    alerts.answer(0);
    EXPECT_EQ(panel->mode(), OperationView::menuMode);
}

TEST_F(OperationPanelTest, ThePanelTurnsWithTheScreenAndItsCloseButtonRemovesIt) {
    OperationView* panel = openPanel();
    input->tap(panel->menuButton(1001));
    typeInto(panel, 1, "A01");
    // Turns the screen while a form is open and partly filled, to see what survives: the mode
    // does, the typed text does not.
    ASSERT_TRUE(platform::Device::instance().requestOrientation(3));
    EXPECT_EQ(View::frame(panel), QRectF(0, 0, 1024, 748));
    EXPECT_EQ(panel->interfaceOrientation(), 3);
    // A turn lays the form out afresh, empty.
    EXPECT_EQ(panel->mode(), 1001);
    EXPECT_TRUE(panel->textField(1)->text().isEmpty());
    EXPECT_EQ(View::frame(panel->textField(1)), QRectF(180, 100, 200, 50));

    input->tap(panel->backButton());
    // A QPointer turns null when its object is destroyed. It therefore tells a deleted panel from
    // one that the controller has merely let go of, once flushDeletes() has run the pending
    // deletions.
    QPointer<OperationView> guard(panel);
    input->tap(panel->closeFullButton());
    EXPECT_EQ(root->operationView(), nullptr);
    flushDeletes();
    EXPECT_TRUE(guard.isNull());
}
