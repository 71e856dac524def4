/*
 * Drives the actions of an expanded bill row through the bill screen and checks the outcome in the
 * store, on the screen and in the alerts. A test typically writes its lines to the database,
 * builds a screen over them with open(), expands a row, taps a button or calls the row's click
 * method, and reads the line back with stored(). Rows are looked up again after an action, because
 * the table may have put another cell in their place. Several tests let a table refuse a write,
 * delete the line or lock the bill first; the stored lines must then stay as they were.
 */
#include "BillScreenFixture.h"

#include "order/DigitalKeyPad.h"
#include "order/DigitalKeyboard.h"
#include "order/QuantityView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "store/DBManufacture.h"
#include "support/RenderPath.h"

#include <functional>

using Pointer = InputDriver::Pointer;

namespace {
QString setting(const QString& item) {
    return DBSetting::find(item).value_or("<none>");
}
} // namespace

// Adds nothing to the fixture; the name of its own just groups these tests.
class BillLineActionsTest : public BillScreenTest {};

// Money in thousandths, exactly, as every other change of a line writes it.
TEST_F(BillLineActionsTest, OnePortionMoreOrLess) {
    // Amounts and money are compared as texts, so "35" and "35.000" would count as different
    // results.
    struct Case {
        QString amount, price;
        int step;
        QString amountAfter, moneyAfter;
    };
    // One portion is taken off only while more than one is left: 1.5 goes down to 0.5, but 1 and
    // 0.5 stay. Money is amount times price, so 2.5 - 1 = 1.5 portions at 12.35 make 18.525, which
    // two decimals could not hold.
    const Case cases[] = {
        {"1", "10", -1, "1", "10"},    // one portion is the least
        {"0.5", "10", -1, "0.5", "5"}, // below one too
        {"1.5", "10", -1, "0.5", "5"}, {"2.5", "10", +1, "3.5", "35"},        {"1", "12.5", +1, "2", "25"},
        {"3", "0.1", -1, "2", "0.2"},  {"2.5", "12.35", -1, "1.5", "18.525"},
    };
    // Counts the cases so that they alternate between pointers: even ones use the mouse, odd ones
    // touch.
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.amount + (c.step > 0 ? " +1" : " -1")).toStdString());
        // The database outlives a pass of the loop. Without this the previous case's line would
        // still be in the bill, and row 0 might not be the new one.
        DBChooseFees::clear();
        const QString code = add("1", c.amount, c.price);
        // The screen is built after the line is written, so the line is in the list from the
        // start.
        open();
        const Pointer pointer = k++ % 2 ? Pointer::Touch : Pointer::Mouse;
        ExpandedBillRowCell* expanded = expand(0, 0, pointer);
        ASSERT_NE(expanded, nullptr);
        InputDriver(screen.get(), pointer)
            .tap(c.step > 0 ? expanded->buttons().addOneButton() : expanded->buttons().subOneButton());
        EXPECT_EQ(stored(code).amount, c.amountAfter);
        // Here the screen's own list is read, not the database: a step that was stored but not
        // reloaded would pass the two checks above and fail this one.
        EXPECT_EQ(stored(code).money, c.moneyAfter);
        // The list shows it at once, total included.
        EXPECT_EQ(screen->sections()[0][0].amount, c.amountAfter);
        // Staying at the least amount is silent: the cases that cannot go lower raise no alert
        // either.
        EXPECT_TRUE(alerts.shown().isEmpty());
    }
}

// A method charged per portion follows the portions, a fixed one stays; the
// row and the total show what the customisation screen would show for the
// line. A second line of another dish keeps its own fee.
TEST_F(BillLineActionsTest, AMakeFeeFollowsThePortions) {
    // M1: 3 a portion; M2: 2 once; M3: 1.5 a portion with the flag 2.
    DBManufacture::insert({"M1", "爆炒", "bc", "0", "MT1", "1", "3", "1"});
    // The methods are inserted once, ahead of the loop; clearing the bill lines between cases
    // leaves them in place.
    DBManufacture::insert({"M2", "清炒", "qc", "0", "MT1", "0", "2", "2"});
    DBManufacture::insert({"M3", "清蒸", "qz", "0", "MT1", "2", "1.5", "3"});
    struct Case {
        QString methods, amount, fee; // as the customisation screen stored them
        int step;
        QString amountAfter, feeAfter, row, total;
    };
    // Take "M1,M2" on 2 portions: the fee is 2 × 3 + 2 = 8. One portion less gives 3 + 2 = 5, the
    // row shows 10 + 5 = 15 and the total 15 + 12 = 27. With "M2,M3" on 1.5 portions it falls from
    // 2 + 2.25 to 2 + 0.75 = 2.75.
    const Case cases[] = {
        // The dish costs 10 a portion; the other line adds 12 to the total.
        {"M1", "10", "30", -1, "9", "27", "¥117", "129"},
        {"M1", "3", "9", -1, "2", "6", "¥26", "38"},
        {"M1", "2", "6", +1, "3", "9", "¥39", "51"},
        {"M2", "2", "2", +1, "3", "2", "¥32", "44"},
        {"M2", "3", "2", -1, "2", "2", "¥22", "34"},
        {"M1,M2", "2", "8", -1, "1", "5", "¥15", "27"},
        {"M3", "2.5", "3.75", +1, "3.5", "5.25", "¥40.25", "52.25"},
        {"M2,M3", "1.5", "4.25", -1, "0.5", "2.75", "¥7.75", "19.75"},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.methods + " " + c.amount + (c.step > 0 ? " +1" : " -1")).toStdString());
        DBChooseFees::clear();
        EChooseFees line = billLine("1", "临时账单", c.amount);
        // The line's money is the dish alone; the fee is kept apart in addMakeFee, and the two are
        // added where the row and the total are shown.
        line.money = BaseHelper::multiplyMoney(c.amount, "10", 3);
        line.manufacture = c.methods;
        line.addMakeFee = c.fee;
        const QString code = insertLine(line);
        // This line carries a fixed fee of 2 and is not touched. If the step recalculated fees by
        // bill instead of by line, or the total left fees out, it would show here.
        EChooseFees other = billLine("2", "临时账单", "1");
        other.manufacture = "M2";
        other.addMakeFee = "2";
        const QString otherCode = insertLine(other);
        open();
        const Pointer pointer = k++ % 2 ? Pointer::Touch : Pointer::Mouse;
        ExpandedBillRowCell* expanded = expand(0, 0, pointer);
        ASSERT_NE(expanded, nullptr);
        InputDriver(screen.get(), pointer)
            .tap(c.step > 0 ? expanded->buttons().addOneButton() : expanded->buttons().subOneButton());
        EXPECT_EQ(stored(code).amount, c.amountAfter);
        EXPECT_EQ(stored(code).addMakeFee, c.feeAfter);
        EXPECT_EQ(stored(otherCode).addMakeFee, "2");
        // The cast checks two things: the row is looked up afresh after the tap, and it must still
        // be in its expanded form.
        auto* shown = qobject_cast<ExpandedBillRowCell*>(row(0, 0));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->line().moneyLabel()->text(), c.row);
        // The last section holds the bill's total as its single interesting entry, so its money is
        // read from entry 0.
        EXPECT_EQ(screen->sections().last()[0].money, c.total);
        EXPECT_TRUE(alerts.shown().isEmpty());
    }
}

// The chosen members of a set meal are rows of their own, and their packetAmount has to equal the
// portions of the meal. Going from 2 to 3 portions turns all three members to 3, and going back
// turns them to 2.
TEST_F(BillLineActionsTest, ASetMealsMembersFollowItsPortions) {
    const QString meal = addSetMeal("P1", 3, "2");
    // Uses the same meal code under another bill name. A member update that filtered by the code
    // alone would overwrite its 7.
    EPackageSelected elsewhere = selection("午餐", meal, "P1", "1", "1", "MX"); // another bill's
    elsewhere.packetAmount = "7";
    DBPackageSelected::insert(elsewhere);
    open();
    ExpandedBillRowCell* expanded = expand(0, 0);
    ASSERT_NE(expanded, nullptr);
    InputDriver(screen.get(), Pointer::Touch).tap(expanded->buttons().addOneButton());
    EXPECT_EQ(stored(meal).amount, "3");
    EXPECT_EQ(
        valuesOf(DBPackageSelected::findWithBillName("临时账单", meal), &EPackageSelected::packetAmount),
        QStringList({"3", "3", "3"}));
    // Still 7: the members are found by bill name and meal code together.
    EXPECT_EQ(valuesOf(DBPackageSelected::findWithBillName("午餐", meal), &EPackageSelected::packetAmount),
              QStringList({"7"}));
    // The row stays expanded after +1, so the next step needs no new tap on the row, just a fresh
    // pointer to its cell.
    expanded = qobject_cast<ExpandedBillRowCell*>(row(0, 0));
    ASSERT_NE(expanded, nullptr);
    InputDriver(screen.get()).tap(expanded->buttons().subOneButton());
    EXPECT_EQ(stored(meal).amount, "2");
    EXPECT_EQ(
        valuesOf(DBPackageSelected::findWithBillName("临时账单", meal), &EPackageSelected::packetAmount),
        QStringList({"2", "2", "2"}));

    // The members cannot follow: the portions stay as they were, and the waiter is told.
    failWhen("UPDATE", "TabPackageSelected", "1");
    expanded = qobject_cast<ExpandedBillRowCell*>(row(0, 0));
    InputDriver(screen.get()).tap(expanded->buttons().addOneButton());
    // The refused update is on the members' table, not on the one holding the meal's line. An
    // amount still at 2 therefore shows that both writes stand or fall together.
    EXPECT_EQ(stored(meal).amount, "2");
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].title, "提示");
    EXPECT_EQ(alerts.shown()[0].message, "保存失败");
    EXPECT_EQ(alerts.shown()[0].buttons, QStringList{"好"});
}

// Deleting runs in two halves: the button puts up a question, and the answer to it decides. The
// test goes through 取消 first and 删除! second, on the same line.
TEST_F(BillLineActionsTest, DeleteAsksFirst) {
    const QString meal = addSetMeal("P1", 2);
    // A member can also be a bill line itself, marked by paketFlag "2" and tied to the meal
    // through linkPaketCode. It has to go when the meal goes.
    EChooseFees member = billLine("M0", "临时账单");
    member.paketFlag = "2";
    member.linkPaketCode = meal;
    insertLine(member);
    const QString dish = add("1");
    add("7", "1", "10", "午餐");
    open();
    // The badge counts the saved bills. 午餐 is the one there is, and the working bill 临时账单 is not
    // included.
    EXPECT_EQ(badge(), "1");
    ExpandedBillRowCell* expanded = expand(0, 1, Pointer::Touch); // the set meal, after dish 1
    ASSERT_NE(expanded, nullptr);
    InputDriver(screen.get(), Pointer::Touch).tap(expanded->buttons().deleteButton());
    ASSERT_NE(alerts.open(), nullptr);
    EXPECT_EQ(alerts.open()->style, platform::Alert::Style::ActionSheet);
    EXPECT_EQ(alerts.open()->title, "确定要删除菜品吗?");
    EXPECT_EQ(alerts.open()->buttons, QStringList({"删除!", "取消"}));
    // Index 0 is 删除!, the first of the two buttons, so that is the one drawn as destructive.
    EXPECT_EQ(alerts.open()->destructiveIndex, 0);
    // The tag tells the screen which question an answer belongs to, so it must match the constant
    // the view checks.
    EXPECT_EQ(alerts.open()->tag, ChooseFeesView::deleteLineQuestion);
    // A saved bill made meanwhile shows on the badge whatever the answer.
    add("8", "1", "10", "晚餐");
    ASSERT_TRUE(alerts.answer("取消"));
    // Three lines were written to this bill, the meal, its member and the dish, but a line with
    // paketFlag "2" is not counted, which leaves 2.
    EXPECT_EQ(DBChooseFees::countBillName("临时账单"), 2);
    EXPECT_TRUE(screen->isAlert());
    EXPECT_EQ(badge(), "2");

    // Cancelling leaves the row expanded, so the delete button can be tapped again without
    // expanding it.
    expanded = qobject_cast<ExpandedBillRowCell*>(row(0, 1));
    ASSERT_NE(expanded, nullptr);
    InputDriver(screen.get()).tap(expanded->buttons().deleteButton());
    ASSERT_TRUE(alerts.answer("删除!"));
    // One answer clears three places: the meal's line, the member lines linked to it and the
    // selections stored under its code.
    EXPECT_FALSE(DBChooseFees::findCode(meal));
    EXPECT_EQ(DBChooseFees::findPaketWithLinkPaketCode(meal).size(), 0);
    EXPECT_EQ(DBPackageSelected::countBillName("临时账单", meal), 0);
    EXPECT_TRUE(DBChooseFees::findCode(dish));
    // This setting holds the code of the line being worked on. "0" stands for no line, so that
    // nothing goes on pointing at the deleted one.
    EXPECT_EQ(setting("当前选择已点菜品编号"), "0");
    EXPECT_FALSE(screen->isAlert());
    // The dish is left in the bill, so the current bill does not change; the next test covers a
    // bill that becomes empty.
    EXPECT_EQ(setting("已点菜品账单名称"), "临时账单");
    EXPECT_EQ(screen->sections()[0].size(), 1);
}

// An emptied saved bill cannot stay current, as there would be nothing to list. The setting has to
// fall back to 临时账单, and the list has to be reloaded from it.
TEST_F(BillLineActionsTest, DeletingTheLastLineOfASavedBillMakesTheWorkingBillCurrent) {
    const QString saved = add("7", "1", "10", "午餐");
    add("1");
    // Set before open(), so that the screen starts on 午餐 and row 0 is the saved bill's line.
    DBSetting::updateWithItem("已点菜品账单名称", "午餐");
    open();
    ExpandedBillRowCell* expanded = expand(0, 0);
    ASSERT_NE(expanded, nullptr);
    InputDriver(screen.get()).tap(expanded->buttons().deleteButton());
    ASSERT_TRUE(alerts.answer("删除!"));
    EXPECT_FALSE(DBChooseFees::findCode(saved));
    EXPECT_EQ(setting("已点菜品账单名称"), "临时账单");
    // The bill now current is the one listed.
    ASSERT_FALSE(screen->sections().isEmpty());
    // One row with dish 1 means the list was changed over as well as the setting.
    EXPECT_EQ(screen->sections()[0].size(), 1);
    EXPECT_EQ(screen->sections()[0][0].feesCode, "1");
    // 午餐 was the one saved bill. With its last line gone the badge is hidden, which badge()
    // reports as an empty text.
    EXPECT_EQ(badge(), "");
}

TEST_F(BillLineActionsTest, AFailedDeleteLeavesTheLineAndItsMembers) {
    const QString meal = addSetMeal("P1", 2);
    open();
    ExpandedBillRowCell* expanded = expand(0, 0);
    ASSERT_NE(expanded, nullptr);
    // Armed after the row is expanded, so that the refusal meets the delete itself.
    failWhen("DELETE", "TabChooseFees", "1");
    InputDriver(screen.get()).tap(expanded->buttons().deleteButton());
    ASSERT_TRUE(alerts.answer("删除!"));
    EXPECT_TRUE(DBChooseFees::findCode(meal));
    // The two selections lie in a table that would accept the delete. That they are still there
    // shows that no half of the work is kept when the line cannot be removed.
    EXPECT_EQ(DBPackageSelected::countBillName("临时账单", meal), 2);
    EXPECT_EQ(alerts.shown().last().message, "保存失败");
    // The meal also stays the selected line, so the waiter can try again from the same row.
    EXPECT_EQ(setting("当前选择已点菜品编号"), meal);
}

// The serving-mode button is never shown; the row's own report reaches the screen.
TEST_F(BillLineActionsTest, TheServingModeStepsThroughEveryModeAndNone) {
    // The meal, its member line and dish 2 share the bill. A step on the meal must reach the
    // member, and the dish serves for a mode the table does not know.
    const QString meal = addSetMeal("P1", 1);
    EChooseFees member = billLine("M0", "临时账单");
    member.paketFlag = "2";
    member.linkPaketCode = meal;
    const QString memberCode = insertLine(member);
    const QString odd = add("2");
    DBChooseFees::changeServingModeWithCode(odd, "SX"); // a mode the menu no longer has
    open();
    ExpandedBillRowCell* expanded = expand(0, 1); // the set meal, after dish 2
    ASSERT_NE(expanded, nullptr);
    QStringList seen;
    for (int k = 0; k < 5; ++k) {
        // Called on the cell itself, since a hidden button cannot be tapped. The cell is fetched
        // on each pass because the step before may have replaced it.
        qobject_cast<ExpandedBillRowCell*>(row(0, 1))->servingModeClick();
        seen << stored(meal).servingMode;
        EXPECT_EQ(stored(memberCode).servingMode, seen.last());
    }
    // From none the steps go S1, S2, S3 and back to none; the fifth click shows the circle
    // starting over.
    EXPECT_EQ(seen, QStringList({"S1", "S2", "S3", "", "S1"}));
    EXPECT_EQ(screen->sections()[0][1].servingMode, "S1");

    expanded = expand(0, 0);
    ASSERT_NE(expanded, nullptr);
    expanded->servingModeClick();
    // SX has no place in the list of modes to step on from, so the next one is the first, S1.
    EXPECT_EQ(stored(odd).servingMode, "S1");
}

// Both pointers go through the same two rounds: first the keypad is closed without a value, then a
// zero is refused and a new price is accepted.
TEST_F(BillLineActionsTest, ANewPriceOnTheKeypad) {
    EChooseFees line = billLine("1", "临时账单", "2");
    line.price = "10";
    line.money = "20";
    line.changeFlag = "1";
    // changeFlag has to be set before the insert: it is what gives the expanded row its price
    // button.
    const QString code = insertLine(line);
    open();
    for (const Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        SCOPED_TRACE(pointer == Pointer::Mouse ? "mouse" : "touch");
        // Puts the price back after the previous pass. It is written as "10.000" on purpose: the
        // keypad must show "10", and closing it must leave the stored text as it was.
        DBChooseFees::changePriceWithCode(code, "10.000", "20");
        // The line was changed in the database directly, so the screen has to be told to read it
        // again.
        screen->refreshlView();
        InputDriver input(screen.get(), pointer);
        // On the second pass the row may still be expanded from the first, so it is tapped just
        // when it is not.
        ExpandedBillRowCell* expanded = qobject_cast<ExpandedBillRowCell*>(row(0, 0));
        if (!expanded)
            expanded = expand(0, 0, pointer);
        ASSERT_NE(expanded, nullptr);

        // Closed without a value: nothing changes.
        input.tap(expanded->buttons().changeButton());
        DigitalKeyboard* keypad = screen->digitalKeyboard();
        ASSERT_NE(keypad, nullptr);
        EXPECT_EQ(keypad->mode(), 1);
        EXPECT_FALSE(keypad->isZero());
        EXPECT_EQ(keypad->inputDigital()->text(), "10");
        // The keypad covers the whole landscape screen, the size open() gives it for orientation
        // 3.
        EXPECT_EQ(platform::View::frame(keypad), QRectF(0, 0, 1024, 748));
        // The keypad says what it is for, on the panel's top edge.
        ASSERT_NE(keypad->titleLabel(), nullptr);
        EXPECT_EQ(keypad->titleLabel()->text(), "改价");
        EXPECT_TRUE(keypad->titleLabel()->isVisible());
        EXPECT_EQ(platform::View::frame(keypad->titleLabel()).bottom(),
                  platform::View::frame(keypad->beijingView()).top());
        if (pointer == Pointer::Mouse) {
            screen->grab().save(renderDir() + "/terminal-bill-changeprice-landscape.png");
            // Turned to portrait for the second picture and the check of the title, then back to 3
            // so that the taps below meet the landscape layout again.
            keypad->reSetFrameWithInterfaceOrientation(1);
            keypad->grab().save(renderDir() + "/terminal-bill-changeprice-portrait.png");
            EXPECT_EQ(platform::View::frame(keypad->titleLabel()).bottom(),
                      platform::View::frame(keypad->beijingView()).top());
            keypad->reSetFrameWithInterfaceOrientation(3);
        }
        input.tap(keypad->returnDigital());
        // Closing leaves the keypad to a deferred delete; this runs it before the pointer and the
        // stored line are checked.
        flushDeletes();
        EXPECT_EQ(screen->digitalKeyboard(), nullptr);
        EXPECT_EQ(stored(code).price, "10.000");
        EXPECT_EQ(stored(code).money, "20");

        // Zero is refused; 12.5 on two portions makes 25.
        expanded = qobject_cast<ExpandedBillRowCell*>(row(0, 0));
        ASSERT_NE(expanded, nullptr);
        input.tap(expanded->buttons().changeButton());
        keypad = screen->digitalKeyboard();
        ASSERT_NE(keypad, nullptr);
        // The first digit has to replace the 10 on display. Added behind it, the 0 would make 100,
        // which is no zero and would be accepted.
        input.tap(keypad->digital(0));
        input.tap(keypad->okDigital());
        // The same keypad is still up: refusing a zero neither closes nor replaces it.
        EXPECT_EQ(screen->digitalKeyboard(), keypad);
        // Takes the refused 0 away again, so that the keys that follow spell 12.5.
        input.tap(keypad->backDigital());
        for (int d : {1, 2})
            input.tap(keypad->digital(d));
        input.tap(keypad->digitald());
        input.tap(keypad->digital(5));
        input.tap(keypad->okDigital());
        EXPECT_EQ(screen->digitalKeyboard(), nullptr);
        EXPECT_EQ(stored(code).price, "12.5");
        // The new price also rewrites the money: 12.5 × 2 portions = 25. The amount itself is not
        // touched.
        EXPECT_EQ(stored(code).money, "25");
        EXPECT_EQ(stored(code).amount, "2");
        flushDeletes();
    }
}

// An open keypad lies over the screen and must be laid out again with it. In portrait the 300 wide
// panel is centred across: (768 - 300) / 2 = 234.
TEST_F(BillLineActionsTest, TheKeypadFollowsTheScreensRotation) {
    EChooseFees line = billLine("1", "临时账单");
    line.changeFlag = "1";
    insertLine(line);
    open(3);
    ExpandedBillRowCell* expanded = expand(0, 0);
    ASSERT_NE(expanded, nullptr);
    InputDriver(screen.get()).tap(expanded->buttons().changeButton());
    ASSERT_NE(screen->digitalKeyboard(), nullptr);
    screen->reSetFrameWithInterfaceOrientation(1);
    EXPECT_EQ(platform::View::frame(screen->digitalKeyboard()), QRectF(0, 0, 768, 1004));
    EXPECT_EQ(platform::View::frame(screen->digitalKeyboard()->beijingView()), QRectF(234, 312, 300, 405));
}

// One button has two ways on: an ordinary dish is handed to the source, while a line with
// tempFeesFlag "1" opens a dialog of the screen itself. Each half also checks that the other way
// was not taken.
TEST_F(BillLineActionsTest, AlterGoesToTheControllerOrToTheTemporaryDishDialog) {
    add("1");
    EChooseFees temporary = billLine("9001", "临时账单");
    temporary.tempFeesFlag = "1";
    temporary.typeCode = "";
    insertLine(temporary);
    open();
    ExpandedBillRowCell* expanded = expand(0, 0);
    ASSERT_NE(expanded, nullptr);
    InputDriver(screen.get()).tap(expanded->buttons().alertButton());
    EXPECT_EQ(source.calls, QStringList{"alter"});
    EXPECT_TRUE(screen->openedDialog().isEmpty());

    source.calls.clear();
    // Temporary dishes have the section just before the total, which is the last. Counting from
    // the end keeps the index right whatever number of categories is listed above.
    const int temporarySection = int(screen->typeNames().size()) - 2;
    expanded = expand(temporarySection, 0, Pointer::Touch);
    ASSERT_NE(expanded, nullptr);
    InputDriver(screen.get(), Pointer::Touch).tap(expanded->buttons().alertButton());
    EXPECT_TRUE(source.calls.isEmpty());
    EXPECT_EQ(screen->openedDialog(), "tempFeesAlter");
    EXPECT_EQ(screen->openedDialogX(), 425);
}

// The gift flag switches between "1" and "0"; the piece count goes through an editor and is stored
// on its OK button.
TEST_F(BillLineActionsTest, GiftFlagAndPieceCount) {
    const QString code = add("1");
    open();
    ExpandedBillRowCell* expanded = expand(0, 0);
    ASSERT_NE(expanded, nullptr);
    // Neither has a button on the row: the row's own reports reach the screen.
    QStringList flags;
    for (int k = 0; k < 2; ++k) {
        qobject_cast<ExpandedBillRowCell*>(row(0, 0))->handselClick();
        flags << stored(code).handselFlag;
    }
    EXPECT_EQ(flags, QStringList({"1", "0"}));
    // A flag of "2" is neither side of the switch, so a click has to leave it alone.
    DBChooseFees::changeHandselWithCode(code, "2");
    qobject_cast<ExpandedBillRowCell*>(row(0, 0))->handselClick();
    EXPECT_EQ(stored(code).handselFlag, "2");

    // Written past the screen with no refresh asked for; the editor still has to open on the
    // stored 3.
    DBChooseFees::changeQuantityWithCode(code, "3");
    qobject_cast<ExpandedBillRowCell*>(row(0, 0))->quantityClick();
    QuantityView* editor = screen->quantityview();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(platform::View::frame(editor), QRectF(0, 0, 1024, 748));
    EXPECT_EQ(editor->inputShuLiang()->text(), "3");
    InputDriver input(screen.get(), Pointer::Touch);
    // The step changes the number in the editor, 3 to 4, and the OK button writes it and closes
    // the editor.
    input.tap(editor->addOneButton());
    input.tap(editor->shuliangokButton());
    EXPECT_EQ(stored(code).quantity, "4");
    EXPECT_EQ(screen->quantityview(), nullptr);
    flushDeletes();
}

// The line vanishes from the store while its row is still expanded. The actions must find that out
// for themselves and do nothing, without even an alert, and must not fall on the neighbouring
// line.
TEST_F(BillLineActionsTest, AGoneLineIsLeftAlone) {
    const QString code = add("1");
    const QString other = add("2", "2");
    // Gives the other line a mode to lose: a step that hit it by mistake would turn S1 into S2.
    DBChooseFees::changeServingModeWithCode(other, "S1");
    open();
    ASSERT_NE(expand(0, 0), nullptr);
    DBChooseFees::deleteCode(code);
    const EChooseFees before = stored(other);
    // The screen's handlers are called directly, as there may be no row left to tap.
    screen->amountAddChooseFeesHight();
    screen->amountSubChooseFeesHight();
    screen->servingModeChooseFeesHight();
    screen->handselChooseFeesHight();
    screen->changeChooseFeesHight();
    screen->deleteChooseFeesHight();
    screen->alertChooseFeesHight();
    EXPECT_EQ(screen->digitalKeyboard(), nullptr);
    EXPECT_TRUE(alerts.shown().isEmpty());
    EXPECT_TRUE(source.calls.isEmpty());
    EXPECT_TRUE(screen->openedDialog().isEmpty());
    EXPECT_EQ(DBChooseFees::findAll().size(), 1);
    EXPECT_EQ(stored(other).amount, before.amount);
    EXPECT_EQ(stored(other).servingMode, before.servingMode);
    EXPECT_EQ(stored(other).handselFlag, before.handselFlag);
}

// The bill may already stand on the server once it is locked: an expanded
// row's actions, and dialogs opened before the lock, change nothing of it.
TEST_F(BillLineActionsTest, EveryLineActionRefusesOnALockedBill) {
    const QString lockMessage = "发送数据已锁定! 只能做以下操作:\n发送或者保存或者清空数据.";
    EChooseFees changeable = billLine("1", "临时账单", "2");
    changeable.price = "10";
    changeable.money = "20";
    changeable.changeFlag = "1";
    const QString code = insertLine(changeable);
    const QString meal = addSetMeal("P1", 2);
    // Starts from a real mode, so that a step which slips through would show as a different one.
    DBChooseFees::changeServingModeWithCode(code, "S1");
    // Renders the bill as the text that would be sent. Comparing the whole text notices a change
    // in any line that goes into it.
    const auto bill = [] {
        return DBChooseFees::sendStringWithBillName("临时账单", 1, 100, 2);
    };
    const QString before = bill();
    const EChooseFees line = stored(code);
    using Action = std::function<void(ExpandedBillRowCell*, InputDriver&)>;
    // Wraps a button getter as an Action. The button is asked for when the action runs, so it
    // belongs to the row that is expanded at that moment.
    const auto tapping = [](platform::Button* (BillLineButtons::*button)() const) {
        return Action([button](ExpandedBillRowCell* row, InputDriver& input) {
            input.tap((row->buttons().*button)());
        });
    };
    const struct {
        const char* name;
        int row; // 0 the dish, 1 the set meal
        Action act;
    } cases[] = {
        {"+1", 0, tapping(&BillLineButtons::addOneButton)},
        {"-1", 0, tapping(&BillLineButtons::subOneButton)},
        {"delete", 1, tapping(&BillLineButtons::deleteButton)},
        {"alter", 1, tapping(&BillLineButtons::alertButton)},
        {"price", 0, tapping(&BillLineButtons::changeButton)},
        {"serving mode", 0,
         [](ExpandedBillRowCell* row, InputDriver&) {
             row->servingModeClick();
         }},
        {"piece count", 0,
         [](ExpandedBillRowCell* row, InputDriver&) {
             row->quantityClick();
         }},
        {"gift", 0,
         [](ExpandedBillRowCell* row, InputDriver&) {
             row->handselClick();
         }},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        // A refusal closes the row, so the bill is unlocked while the next one is expanded. The
        // lock then goes on behind the screen's back, and the action has to read it from the store
        // when it runs.
        DBChooseFees::lockFeesWithBillName("临时账单", false);
        ExpandedBillRowCell* expanded = qobject_cast<ExpandedBillRowCell*>(row(0, c.row));
        if (!expanded)
            expanded = expand(0, c.row, Pointer::Touch);
        ASSERT_NE(expanded, nullptr);
        DBChooseFees::lockFeesWithBillName("临时账单", true);
        InputDriver input(screen.get(), Pointer::Touch);
        c.act(expanded, input);
        // Exactly one alert: the delete button, for one, must not put up its question besides the
        // refusal.
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown()[0].message, lockMessage);
        EXPECT_FALSE(screen->isAlert());
        // The refusal folds the row back to its compact form, so a second tap on the same button
        // is not possible.
        EXPECT_EQ(qobject_cast<ExpandedBillRowCell*>(row(0, c.row)), nullptr);
        EXPECT_EQ(screen->digitalKeyboard(), nullptr);
        EXPECT_EQ(screen->quantityview(), nullptr);
        EXPECT_TRUE(source.calls.isEmpty());
        EXPECT_EQ(bill(), before);
        // The gift flag and the serving mode are compared on the line itself as well, not just
        // through the text of the bill.
        EXPECT_EQ(stored(code).handselFlag, line.handselFlag);
        EXPECT_EQ(stored(code).servingMode, line.servingMode);
        flushDeletes();
    }

    // Opened before the lock, answered after it.
    const struct {
        const char* name;
        // The two steps are kept apart so that the lock can be set between them: open while the
        // bill is free, answer once it is locked.
        Action open;
        std::function<void(InputDriver&)> answer;
    } late[] = {
        {"delete question", tapping(&BillLineButtons::deleteButton),
         [&](InputDriver&) {
             alerts.answer("删除!");
         }},
        {"price keypad", tapping(&BillLineButtons::changeButton),
         [&](InputDriver& input) {
             input.tap(screen->digitalKeyboard()->digital(9));
             input.tap(screen->digitalKeyboard()->okDigital());
         }},
        {"piece count", [](ExpandedBillRowCell* row, InputDriver&) { row->quantityClick(); },
         [&](InputDriver& input) {
             input.tap(screen->quantityview()->addOneButton());
             input.tap(screen->quantityview()->shuliangokButton());
         }},
    };
    for (const auto& c : late) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        DBChooseFees::lockFeesWithBillName("临时账单", false);
        ExpandedBillRowCell* expanded = qobject_cast<ExpandedBillRowCell*>(row(0, 0));
        if (!expanded)
            expanded = expand(0, 0, Pointer::Touch);
        ASSERT_NE(expanded, nullptr);
        InputDriver input(screen.get(), Pointer::Touch);
        c.open(expanded, input);
        DBChooseFees::lockFeesWithBillName("临时账单", true);
        // The check made on opening has already passed here, so the answer has to look at the lock
        // a second time.
        c.answer(input);
        // The last alert is taken because the delete question is itself an alert and stands before
        // the refusal.
        EXPECT_EQ(alerts.shown().last().message, lockMessage);
        EXPECT_EQ(bill(), before);
        EXPECT_EQ(stored(code).quantity, line.quantity);
        EXPECT_EQ(stored(code).price, line.price);
        flushDeletes();
    }
}
