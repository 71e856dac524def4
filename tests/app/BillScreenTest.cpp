/*
 * Runs the bill screen through a RootViewController, with the store as the starting point and as
 * one of the places where results are read. The tests first write bill lines, dishes and settings,
 * then call the controller or tap buttons, and finally compare the settings, the stored line and
 * the labels on screen. The controller owns the current screen and replaces it on reopening, so
 * the tests ask for chooseFeesView again after a step that may have changed it. Replaced widgets
 * are deleted late, which is why flushDeletes precedes the checks that they are gone.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "order/ChooseFeesView.h"
#include "order/CustomFeesView.h"
#include "order/DigitalKeyboard.h"
#include "order/ExpandedBillRowCell.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Popover.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "store/BillRows.h"
#include "store/DBFees.h"
#include "store/DBManufacture.h"
#include "store/DBManufactureType.h"
#include "store/DBType.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"

#include <memory>

// The bill screen as the controller opens, serves and closes it.
class BillScreenTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        createData();
        DBType::insert({"T1", "热菜", "", "1"});
        root = std::make_unique<RootViewController>();
        // The upright size has to be set before a screen opens, because the first test expects the
        // bill to fill exactly 768 by 1004.
        root->resize(768, 1004);
    }
    void TearDown() override {
        // The controller goes first, while the environment that AppTest set up for it still
        // stands.
        root.reset();
        AppTest::TearDown();
    }
    std::unique_ptr<RootViewController> root;
};

TEST_F(BillScreenTest, OpensAfreshFromTheBookAndClosesBackToIt) {
    insertLine(billLine("1", "临时账单"));
    // Starts from a stale selection of 7, so that the 0 read after opening proves that the opening
    // itself reset it.
    DBSetting::updateWithItem("当前选择已点菜品编号", "7");
    DBSetting::updateWithItem("音乐原来状态", "1");
    root->inquireChooseFeesFromPage();
    ChooseFeesView* first = root->chooseFeesView();
    ASSERT_NE(first, nullptr);
    // The cast turns the controller into the interface pointer the screen holds, so both sides of
    // the comparison have the same type.
    EXPECT_EQ(first->chooseFeesSource(), static_cast<ChooseFeesSource*>(root.get()));
    EXPECT_EQ(first->parentWidget(), root.get());
    EXPECT_EQ(platform::View::frame(first), QRectF(0, 0, 768, 1004));
    EXPECT_EQ(DBSetting::find("当前选择已点菜品编号"), "0");
    EXPECT_EQ(DBSetting::find("旋转状态"), "1");
    EXPECT_EQ(first->sections().size(), 4); // 热菜, 其他, 临时菜, 合计

    // Opened again, the screen is a new one, and the send dialog the old one
    // had open goes with it.
    DBSetting::updateWithItem("系统用户名", "张三");
    InputDriver(root.get()).tap(first->sendFeesButton());
    // A QPointer turns null when its object is destroyed, so the later checks can ask about the
    // dialog and the old screen without touching freed memory.
    QPointer<platform::Popover> dialog(first->popoverController());
    ASSERT_FALSE(dialog.isNull());
    QPointer<ChooseFeesView> old(first);
    root->inquireChooseFees();
    flushDeletes();
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(dialog.isNull());
    ASSERT_NE(root->chooseFeesView(), nullptr);

    InputDriver input(root.get());
    input.tap(root->chooseFeesView()->returnButton());
    EXPECT_EQ(root->chooseFeesView(), nullptr);
    EXPECT_EQ(DBSetting::find("当前选择已点菜品编号"), "0");
}

TEST_F(BillScreenTest, AlterAndCallGoToTheController) {
    DBSetting::updateWithItem("记忆餐台号", "A01");
    root->inquireChooseFees();
    ASSERT_NE(root->chooseFeesView(), nullptr);
    ASSERT_NE(root->chooseFeesView()->hujiaoFWYButton(), nullptr);
    InputDriver(root.get()).tap(root->chooseFeesView()->hujiaoFWYButton());
    EXPECT_TRUE(root->screens().isOpen(Screen::callWaiterView));

    // This request comes from the bill, and the controller records it as packet mode 2.
    root->clickfeesAddOrAlertFromChooseFees();
    EXPECT_EQ(root->packetMode(), 2);
}

TEST_F(BillScreenTest, ALockedBillOpensTheBillScreenFromTheBook) {
    EChooseFees sent = billLine("1", "临时账单");
    // With this flag on the stored line, the book's add-or-alter request leads to the bill. With
    // no line stored, the same request opens the customisation screen, as CustomFeesScreenTest
    // shows.
    sent.operationFlag = "11111";
    insertLine(sent);
    DBSetting::updateWithItem("当前选择菜品编号", "1");
    root->clickfeesAddOrAlertFromFlipperPage();
    EXPECT_NE(root->chooseFeesView(), nullptr);
}

// A line's make fees follow its portions wherever they change: the bill's
// +1 and -1 and the portions typed on the customisation screen. A method
// charged per portion (M1, 3 a portion) follows, a fixed one (M2, 2) stays;
// the row, the total and the customisation screen agree after each step.
TEST_F(BillScreenTest, AMakeFeeFollowsThePortionsOnEveryScreen) {
    EFees dish;
    dish.code = "D1";
    dish.name = "菜D1";
    dish.unit = "份";
    dish.price = "10";
    dish.typeCode = "T1";
    dish.change = "0";
    dish.pluralFlag = "2";
    dish.paketFlag = "0";
    dish.rankings = "-1";
    DBFees::insert(dish);
    DBManufactureType::insert({"MT1", "炒法", "cf", "1"});
    DBManufacture::insert({"M1", "爆炒", "bc", "0", "MT1", "1", "3", "1"});
    DBManufacture::insert({"M2", "清炒", "qc", "0", "MT1", "0", "2", "2"});
    EChooseFees line = billLine("D1", "临时账单", "2");
    // Holds the dish price alone, 2 portions at 10. The make fee is kept apart in addMakeFee, 2 x
    // 3 + 2 = 8, and the row shows the sum, 28.
    line.money = "20";
    line.manufacture = "M1,M2";
    line.addMakeFee = "8"; // as the customisation screen stored it
    insertLine(line);
    DBSetting::updateWithItem("当前选择菜品编号", "D1");
    root->show();
    root->inquireChooseFees();
    ASSERT_NE(root->chooseFeesView(), nullptr);

    // Asks the table for the cell each time, since a tap can put another cell object in the row's
    // place and leave an older pointer stale.
    const auto rowCell = [&] {
        return qobject_cast<BillRowCell*>(
            root->chooseFeesView()->chooseTableView()->cellForRowAtIndexPath({0, 0}));
    };
    // Taps only when the row is not yet expanded, then fetches the cell again because the expanded
    // row is of another class. The result is null if the row did not expand, and the caller
    // asserts on that.
    const auto expanded = [&](InputDriver& input) -> ExpandedBillRowCell* {
        if (auto* open = qobject_cast<ExpandedBillRowCell*>(rowCell()))
            return open;
        input.tap(rowCell());
        return qobject_cast<ExpandedBillRowCell*>(rowCell());
    };
    // Each entry builds on the one before, so the order matters. For 2.5 portions the fee is 2.5 x
    // 3 + 2 = 9.5 and the money 2.5 x 10 + 9.5 = 34.5; one more portion gives 12.5 and 47.5.
    const struct {
        QString step; // "+1", "-1" or portions typed on the customisation screen
        QString amount, fee, money;
    } steps[] = {
        {"+1", "3", "11", "41"},       {"-1", "2", "8", "28"},        {"-1", "1", "5", "15"},
        {"2.5", "2.5", "9.5", "34.5"}, {"+1", "3.5", "12.5", "47.5"},
    };
    int k = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step.toStdString());
        // Alternates the pointer, mouse for the first step and touch for the second, so both kinds
        // of input pass through the same running bill.
        InputDriver input(root.get(), k++ % 2 ? InputDriver::Pointer::Touch : InputDriver::Pointer::Mouse);
        ExpandedBillRowCell* cell = expanded(input);
        ASSERT_NE(cell, nullptr);
        if (s.step == "+1" || s.step == "-1") {
            input.tap(s.step == "+1" ? cell->buttons().addOneButton() : cell->buttons().subOneButton());
        } else {
            // Typed portions go through the customisation screen. The fixed amount checked there
            // is that of the step before, 1 portion at 10 plus a fee of 5, so this branch relies
            // on its place in the table.
            input.tap(cell->buttons().alertButton());
            auto* custom = root->screens().get<CustomFeesView>(Screen::customFeesView);
            ASSERT_NE(custom, nullptr);
            // It opens on what the bill shows.
            EXPECT_EQ(custom->feesJineLabel()->text(), "¥15");
            input.tap(custom->yidianfenshushuziLabel());
            ASSERT_NE(custom->digitalKeyboard(), nullptr);
            for (const QChar c : s.step)
                input.tap(c == '.' ? custom->digitalKeyboard()->digitald()
                                   : custom->digitalKeyboard()->digital(c.digitValue()));
            input.tap(custom->digitalKeyboard()->okDigital());
            // The new sum must already show here, before closing hands the portions back to the
            // bill.
            EXPECT_EQ(custom->feesJineLabel()->text(), "¥" + s.money);
            input.tap(custom->closeButton());
            flushDeletes();
            EXPECT_EQ(root->screens().get<CustomFeesView>(Screen::customFeesView), nullptr);
        }
        // The customisation screen writes the dish's lines anew, under new codes.
        const EChooseFees stored = DBChooseFees::findWithFeesCode("D1", "临时账单").value(0);
        // If no line was found, value(0) yields an empty record, so the comparison fails instead
        // of reading past the list.
        EXPECT_EQ(stored.amount, s.amount);
        EXPECT_EQ(stored.addMakeFee, s.fee);
        ASSERT_NE(rowCell(), nullptr);
        EXPECT_EQ(rowCell()->line().moneyLabel()->text(), "¥" + s.money);
        // The last section is the total; with a single line on the bill it must equal that line's
        // money.
        EXPECT_EQ(root->chooseFeesView()->sections().last()[0].money, s.money);
    }
}
