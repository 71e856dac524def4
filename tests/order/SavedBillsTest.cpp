/*
 * Taps through the bill screen's dialogs for saving, loading and deleting bills and for setting
 * one serving mode, then checks the stored lines, the current bill's name and the badge. The
 * working bill and the saved ones share the same tables and differ by bill name, 临时账单 being the
 * working one, so saving is a change of name. Tests fill the store first, open the screen, act
 * through saveAs() or openLoad() and pickAndAct(), and answer an alert where one appears.
 */
#include "BillScreenFixture.h"
#include "support/RenderPath.h"

#include "order/SavePickBillPOPOViewController.h"
#include "order/ServingModePOPOViewController.h"
#include "platform/Button.h"
#include "platform/TextField.h"

using platform::View;
using Pointer = InputDriver::Pointer;

namespace {
QString current() {
    return DBSetting::find("已点菜品账单名称").value_or("<none>");
}
} // namespace

class SavedBillsTest : public BillScreenTest {
protected:
    // A tap beside an open dialog only closes it, as on the device: the
    // button is tapped once more then.
    void tapTopButton(QWidget* button, Pointer pointer = Pointer::Mouse) {
        InputDriver input(screen.get(), pointer);
        if (screen->popoverController() && screen->popoverController()->isPresented())
            input.tap(button);
        input.tap(button);
    }
    // Null when no popover is up or when it holds another kind of dialog, so a null result tells a
    // test that the dialog has closed.
    template <typename Dialog> Dialog* dialog() const {
        platform::Popover* popover = screen->popoverController();
        return popover && popover->isPresented() ? qobject_cast<Dialog*>(popover->content()) : nullptr;
    }
    SavePickBillPOPOViewController* billsDialog() const { return dialog<SavePickBillPOPOViewController>(); }
    // An ASSERT in here ends this helper and not the calling test, so the caller has to check the
    // outcome itself.
    void saveAs(const QString& name, Pointer pointer = Pointer::Mouse) {
        tapTopButton(screen->saveBillButton(), pointer);
        InputDriver input(screen.get(), pointer);
        SavePickBillPOPOViewController* form = billsDialog();
        ASSERT_NE(form, nullptr);
        input.tap(form->inputNameText());
        input.type(name);
        input.tap(form->okButton());
        flushDeletes();
    }
    void openLoad(Pointer pointer = Pointer::Mouse) { tapTopButton(screen->pickBillButton(), pointer); }
    // Picks the saved bill and taps 加载 (0) or 删除 (1).
    void pickAndAct(const QString& name, int action, Pointer pointer = Pointer::Mouse) {
        SavePickBillPOPOViewController* list = billsDialog();
        ASSERT_NE(list, nullptr);
        // The place of the name in the array is also its row in the table. A name that is not
        // listed gives -1 and stops here.
        const int at = int(list->fileNameArray().indexOf(name));
        ASSERT_GE(at, 0);
        InputDriver input(screen.get(), pointer);
        input.tap(list->spgSelectTable()->cellForRowAtIndexPath({0, at}));
        EXPECT_EQ(list->nowFileNameString(), name);
        input.tap(list->spgOKTable()->cellForRowAtIndexPath({0, action}));
    }
    // Gives the dish codes of the bill's lines, not the dishes' names.
    static QStringList names(const QString& bill) {
        return valuesOf(DBChooseFees::findBillName(bill), &EChooseFees::feesCode);
    }
};

TEST_F(SavedBillsTest, SaveUnderANameAndAgainToMerge) {
    // The returned line code is the key of the meal's two selections. These are counted apart from
    // the lines, so the bill below has 2 lines, not 4.
    const QString meal = addSetMeal("P1", 2);
    add("1");
    open();
    EXPECT_EQ(badge(), "");
    InputDriver(screen.get()).tap(screen->saveBillButton());
    SavePickBillPOPOViewController* form = billsDialog();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(screen->popoverController()->title(), "保存");
    EXPECT_EQ(screen->popoverController()->contentSize(), QSizeF(300, 130));
    EXPECT_TRUE(form->inputNameView()->isVisible());
    EXPECT_FALSE(form->spgSelectTable()->isVisible());
    EXPECT_EQ(form->okButton()->title(), "  确     定  ");
    // An empty name does nothing.
    InputDriver(screen.get()).tap(form->okButton());
    EXPECT_EQ(billsDialog(), form);
    EXPECT_EQ(DBChooseFees::countBillName("临时账单"), 2);

    saveAs("A", Pointer::Touch);
    EXPECT_EQ(billsDialog(), nullptr);
    EXPECT_EQ(names("A"), QStringList({"1", "P1"}));
    EXPECT_EQ(DBPackageSelected::countBillName("A", meal), 2);
    // Saving moves the lines and selections and keeps no copy: the working bill is now empty and
    // remains the current one.
    EXPECT_EQ(DBChooseFees::countBillName("临时账单"), 0);
    EXPECT_EQ(current(), "临时账单");
    EXPECT_EQ(badge(), "1");
    EXPECT_EQ(screen->sections().size(), 4); // an empty list: no total row

    add("2");
    // Makes the screen read the line that was added after it opened.
    screen->refreshlView();
    saveAs("A");
    // Saving under a name in use adds to that bill. The badge counts names, so it stays at 1.
    EXPECT_EQ(names("A"), QStringList({"1", "2", "P1"}));
    EXPECT_EQ(badge(), "1");

    // A name is data: quotes and SQL stay a name.
    add("3");
    screen->refreshlView();
    const QString odd = "B'); DELETE FROM TabChooseFees; --/..";
    saveAs(odd);
    EXPECT_EQ(names(odd), QStringList{"3"});
    // "A" still being listed shows that the DELETE inside the odd name was not run.
    EXPECT_EQ(DBChooseFees::findAllBillName(), QStringList({"A", odd}));
    EXPECT_EQ(badge(), "2");
}

TEST_F(SavedBillsTest, LoadOverAnEmptyOrAFullWorkingBill) {
    add("7", "1", "10", "A");
    add("8", "1", "10", "B");
    open();
    openLoad(Pointer::Touch);
    SavePickBillPOPOViewController* list = billsDialog();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(screen->popoverController()->title(), "加载");
    EXPECT_EQ(screen->popoverController()->contentSize(), QSizeF(300, 350));
    EXPECT_EQ(list->fileNameArray(), QStringList({"A", "B"}));
    // 加载 before a bill is picked does nothing.
    InputDriver(screen.get()).tap(list->spgOKTable()->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(billsDialog(), list);
    // The working bill is empty, so nothing would be lost and no question comes up. Loading makes
    // "A" the current bill and leaves its lines under that name.
    pickAndAct("A", 0, Pointer::Touch);
    EXPECT_TRUE(alerts.shown().isEmpty());
    EXPECT_EQ(current(), "A");
    EXPECT_EQ(billsDialog(), nullptr);
    EXPECT_EQ(screen->sections()[0][0].feesCode, "7");

    // With lines in the working bill the waiter is asked.
    DBSetting::updateWithItem("已点菜品账单名称", "临时账单");
    const QString meal = addSetMeal("P1", 1);
    screen->refreshlView();
    // "否" comes first because "是!" empties the working bill, and a further load would then have
    // nothing to ask about.
    for (const QString answer : {"否", "是!"}) {
        SCOPED_TRACE(answer.toStdString());
        openLoad();
        pickAndAct("B", 0);
        ASSERT_NE(alerts.open(), nullptr);
        EXPECT_EQ(alerts.open()->title, "当前信息未保存，是否继续加载?");
        EXPECT_EQ(alerts.open()->buttons, QStringList({"是!", "否"}));
        EXPECT_EQ(alerts.open()->destructiveIndex, 0);
        ASSERT_TRUE(alerts.answer(answer));
        flushDeletes();
        EXPECT_EQ(billsDialog(), nullptr); // either answer closes the dialog
    }
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(DBChooseFees::countBillName("临时账单"), 0);
    // The selections have to go with their lines; left behind, they would belong to no line.
    EXPECT_EQ(DBPackageSelected::countBillName("临时账单", meal), 0);
    EXPECT_EQ(names("A"), QStringList{"7"});
    EXPECT_EQ(screen->sections()[0][0].feesCode, "8");
}

// Looks at the stored state after "否", where the loop in the test above checks just that the
// dialog closes.
TEST_F(SavedBillsTest, DeclineKeepsEverything) {
    add("7", "1", "10", "A");
    add("1");
    open();
    openLoad();
    pickAndAct("A", 0);
    ASSERT_TRUE(alerts.answer("否"));
    EXPECT_EQ(current(), "临时账单");
    EXPECT_EQ(names("临时账单"), QStringList{"1"});
    EXPECT_EQ(names("A"), QStringList{"7"});
}

TEST_F(SavedBillsTest, DeleteTheCurrentSavedBillAndRenameALoadedOne) {
    add("7", "1", "10", "A");
    add("8", "1", "10", "B");
    // Makes the bill that will be deleted the current one, so that the screen has to fall back to
    // 临时账单.
    DBSetting::updateWithItem("已点菜品账单名称", "A");
    open();
    EXPECT_EQ(badge(), "2");
    openLoad();
    pickAndAct("A", 1);
    ASSERT_NE(alerts.open(), nullptr);
    EXPECT_EQ(alerts.open()->title, "确定要删除选中餐台的菜品吗?");
    EXPECT_EQ(alerts.open()->buttons, QStringList({"删除!", "取消"}));
    ASSERT_TRUE(alerts.answer("取消"));
    EXPECT_NE(billsDialog(), nullptr); // 取消 keeps the dialog
    EXPECT_EQ(names("A"), QStringList{"7"});
    // No openLoad() is needed here, as 取消 left the dialog open.
    pickAndAct("A", 1);
    ASSERT_TRUE(alerts.answer("删除!"));
    flushDeletes();
    EXPECT_EQ(billsDialog(), nullptr);
    EXPECT_TRUE(names("A").isEmpty());
    EXPECT_EQ(current(), "临时账单");
    EXPECT_EQ(badge(), "1");

    // A loaded bill saved under a new name is renamed.
    openLoad();
    pickAndAct("B", 0);
    EXPECT_EQ(current(), "B");
    // B is the current bill now, so its line moves to "C" and the name B disappears. One name
    // replaces another, which is why the badge still shows 1 afterwards.
    saveAs("C");
    EXPECT_EQ(DBChooseFees::findAllBillName(), QStringList{"C"});
    EXPECT_EQ(names("C"), QStringList{"8"});
    EXPECT_EQ(current(), "临时账单");
    EXPECT_EQ(badge(), "1");
}

TEST_F(SavedBillsTest, AFailedRenameLeavesTheBillAsItWas) {
    const QString meal = addSetMeal("P1", 2);
    add("1");
    open();
    // The selections move first; the lines then refuse.
    failWhen("UPDATE", "TabChooseFees", "1");
    saveAs("A");
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].title, "提示");
    EXPECT_EQ(alerts.shown()[0].message, "保存失败");
    EXPECT_EQ(alerts.shown()[0].buttons, QStringList{"好"});
    EXPECT_EQ(names("临时账单"), QStringList({"1", "P1"}));
    // The selections had already moved when the lines refused, so these two counts show that the
    // move was undone. Half a rename would part the meal from its selections.
    EXPECT_EQ(DBPackageSelected::countBillName("临时账单", meal), 2);
    EXPECT_EQ(DBPackageSelected::countBillName("A", meal), 0);
    EXPECT_EQ(current(), "临时账单");
    EXPECT_EQ(badge(), "");
}

TEST_F(SavedBillsTest, OneServingModeForTheWholeBill) {
    const QString meal = addSetMeal("P1", 1);
    const QString dish = add("1");
    // This line has a mode already, the meal has none, and the next line belongs to another bill:
    // the first two must both end at "S2", the third must stay empty.
    DBChooseFees::changeServingModeWithCode(dish, "S1");
    const QString other = add("7", "1", "10", "A");
    open();
    InputDriver(screen.get(), Pointer::Touch).tap(screen->servModeButton());
    auto* modes = dialog<ServingModePOPOViewController>();
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(screen->popoverController()->title(), " 全单 ");
    EXPECT_EQ(screen->popoverController()->contentSize(), QSizeF(245, 270));
    ASSERT_EQ(modes->tableView()->numberOfRowsInSection(0), 3);
    InputDriver(screen.get(), Pointer::Touch).tap(modes->tableView()->cellForRowAtIndexPath({0, 1}));
    flushDeletes();
    EXPECT_EQ(dialog<ServingModePOPOViewController>(), nullptr);
    EXPECT_EQ(stored(meal).servingMode, "S2");
    EXPECT_EQ(stored(dish).servingMode, "S2");
    EXPECT_EQ(stored(other).servingMode, "");
    EXPECT_EQ(screen->sections()[0][0].servingMode, "S2");

    // Without serving modes the list is empty.
    DBServingMode::clear();
    tapTopButton(screen->servModeButton());
    modes = dialog<ServingModePOPOViewController>();
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(SavedBillsTest, DialogsRenderInBothOrientations) {
    for (int k = 0; k < 12; ++k)
        add(QString::number(10 + k), "1", "10", QStringLiteral("包间%1").arg(k));
    add("1");
    for (const int orientation : {1, 3}) {
        const QString name = orientation == 1 ? "portrait" : "landscape";
        open(orientation);
        InputDriver input(screen.get());
        input.tap(screen->saveBillButton());
        input.tap(billsDialog()->inputNameText());
        // The name is typed but not confirmed, so no bill is saved and the second orientation
        // starts from the same data.
        input.type("午餐");
        screen->grab().toImage().save(renderDir() + "/terminal-bills-save-" + name + ".png");
        // The save dialog is still open here, so the helper's first tap closes it and the second
        // opens the load dialog.
        tapTopButton(screen->pickBillButton());
        ASSERT_NE(billsDialog(), nullptr);
        input.tap(billsDialog()->spgSelectTable()->cellForRowAtIndexPath({0, 1}));
        screen->grab().toImage().save(renderDir() + "/terminal-bills-load-" + name + ".png");
        tapTopButton(screen->servModeButton());
        screen->grab().toImage().save(renderDir() + "/terminal-bills-serving-" + name + ".png");
        // The panels stay on the screen.
        const QRectF panel = screen->popoverController()->panelFrame();
        EXPECT_TRUE(QRectF(screen->rect()).contains(panel));
    }
}
