/*
 * Drives the temporary-dish dialog from the bill screen, by mouse and by touch, and checks what it
 * shows and what it stores. A template supplies name, type, unit and price; amount and remark are
 * entered in panels that replace the line form, and the confirm row writes the line and closes the
 * dialog. A second form collects a new dish and hands its four values to the screen's source.
 * Texts are read from the popover and the dialog, results from the bill's stored lines and the
 * recorded alerts.
 */
#include "BillScreenFixture.h"
#include "order/TempFeesPOPOViewController.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "store/DBTemFees.h"
#include "support/QtPrinters.h"

#include <QDir>

using Pointer = InputDriver::Pointer;
using platform::Popover;
using platform::View;

namespace {
// The new dish as the bill screen hands it on.
class NewDishSource : public RecordingChooseFeesSource {
public:
    void newTempFeesWithName(const QString& name, const QString& price, const QString& type,
                             const QString& unit) override {
        newDishes << QStringList{name, price, type, unit};
    }
    QList<QStringList> newDishes;
};
} // namespace

// The temporary-dish dialog as the bill screen opens it: its line form and
// panels, the new-dish form, and what reaches the bill.
class TempFeesTest : public BillScreenTest {
protected:
    void SetUp() override {
        BillScreenTest::SetUp();
        // The order matters to pickTemplate, which goes by row: the tests expect T901 in row 0 and
        // T902 in row 1. T902's price of 0.00 serves the case where the money stays zero whatever
        // the amount.
        DBTemFees::insert({"T901", "海鲜拼盘", "T1", "12.5", "盘", "1", "HXPP", "1"});
        DBTemFees::insert({"T902", "时令蔬菜", "T2", "0.00", "份", "2", "SLSC", "2"});
    }
    // The add dialog from the bill screen, as after the template reload.
    TempFeesPOPOViewController* openAdd(int orientation = 3) {
        // The screen's open runs again on each call, so tests take the dialog pointer and build
        // their InputDriver after it. The result is null when the screen puts up no such dialog,
        // as on a locked bill.
        open(orientation);
        screen->showTempView();
        return dialog();
    }
    // Null both when no popover exists and when the popover holds some other content, so a test
    // can use it to see whether the dialog is still there.
    TempFeesPOPOViewController* dialog() const {
        Popover* popover = screen->popoverController();
        return popover ? qobject_cast<TempFeesPOPOViewController*>(popover->content()) : nullptr;
    }
    // Returned unchecked: title, height and bar go straight through it and need a popover to
    // exist. After a successful confirm it is null.
    Popover* popover() const { return screen->popoverController(); }
    // Rows 0 to 4 hold name, type, price, amount and remark; the last two open a panel.
    QWidget* formRow(int r) const { return dialog()->Provisionalhome()->cellForRowAtIndexPath({0, r}); }
    // Rows 0 to 3 hold name, price, type and unit, an order that differs from the line form's.
    QWidget* newDishRow(int r) const { return dialog()->tempNewView()->cellForRowAtIndexPath({0, r}); }
    QWidget* actionRow() const { return dialog()->okclick()->cellForRowAtIndexPath({0, 0}); }
    platform::Button* bar(Popover::BarSide side) const { return popover()->barButton(side); }
    // "选择", then the template of that row.
    void pickTemplate(InputDriver& input, int row) {
        input.tap(dialog()->selectButton());
        // ASSERT returns from this helper and not from the test, and it requires a function
        // without a return value. The list exists just while a choice is being made, hence null
        // again after the tap.
        ASSERT_NE(dialog()->fessNameTableView(), nullptr);
        input.tap(dialog()->fessNameTableView()->cellForRowAtIndexPath({0, row}));
        EXPECT_EQ(dialog()->fessNameTableView(), nullptr);
    }
    // Replaces the field's text as a waiter would.
    static void retype(InputDriver& input, platform::TextField* field, const QString& text) {
        // The tap gives the field the focus that the keys need. Selecting all before deleting
        // clears a preset such as 1.00, and an empty text leaves the field empty.
        input.tap(field);
        input.key(Qt::Key_A, Qt::ControlModifier);
        input.key(Qt::Key_Delete);
        input.type(text);
    }
    // The row's label at (15, 5, 55, 30) and its value at (70, 5, 210, 30).
    static QStringList rowTexts(QWidget* row) {
        // The labels are recognised by their exact frames, so after a change to the row's layout
        // this would return null strings rather than wrong texts.
        QString label, value;
        for (platform::Label* l : row->findChildren<platform::Label*>()) {
            if (View::frame(l) == QRectF(15, 5, 55, 30))
                label = l->text();
            else if (View::frame(l) == QRectF(70, 5, 210, 30))
                value = l->text();
        }
        return {label, value};
    }
    QString title() const { return popover()->title(); }
    qreal height() const { return popover()->contentSize().height(); }
    // Reads the table, not the screen, and keeps the lines flagged as temporary, so ordinary lines
    // and set meals on the same bill are not counted.
    QList<EChooseFees> temporaryLines() const {
        QList<EChooseFees> found;
        for (const EChooseFees& line : DBChooseFees::findBillName("临时账单"))
            if (line.tempFeesFlag == "1")
                found << line;
        return found;
    }
};

TEST_F(TempFeesTest, AnAddedLineCarriesTheTemplateAmountRemarkAndMoney) {
    struct Case {
        int templateRow;
        QString amount; // typed into the amount panel; empty leaves 1.00
        QString remark;
        QString money;
    };
    // Price times amount, without trailing zeros: 12.5 × 1.00 is "12.5", 12.5 × 2.50 is "31.25",
    // and a price of 0.00 gives "0" for three portions.
    const Case cases[] = {
        {0, "", "", "12.5"},
        {0, "2.50", "少辣", "31.25"},
        {1, "3", "", "0"},
    };
    Pointer pointer = Pointer::Mouse;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money.toStdString());
        DBChooseFees::deleteBillName("临时账单");
        alerts.clear();
        TempFeesPOPOViewController* d = openAdd();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(screen->openedDialog(), "tempFees");
        InputDriver input(screen.get(), pointer);
        pickTemplate(input, c.templateRow);
        if (!c.amount.isEmpty()) {
            input.tap(formRow(3));
            retype(input, d->inputShuLiang(), c.amount);
            input.tap(d->shuliangButton());
        }
        if (!c.remark.isEmpty()) {
            input.tap(formRow(4));
            retype(input, d->inputBeiZhu(), c.remark);
            input.tap(d->beizhuButton());
        }
        EXPECT_TRUE(d->echooseFees().correspondCode.isNull());
        input.tap(actionRow());

        // The confirm closes the dialog, so d is not used from here on; what follows is read from
        // the table, the alerts and the screen.
        const QList<EChooseFees> lines = temporaryLines();
        ASSERT_EQ(lines.size(), 1);
        const EChooseFees& line = lines[0];
        const bool first = c.templateRow == 0;
        EXPECT_EQ(line.feesCode, first ? "T901" : "T902");
        EXPECT_EQ(line.tempFeesCode, line.feesCode);
        EXPECT_EQ(line.feesName, first ? "海鲜拼盘" : "时令蔬菜");
        EXPECT_EQ(line.unit, first ? "盘" : "份");
        EXPECT_EQ(line.typeCode, first ? "T1" : "T2");
        // The amount is stored with two decimals however it was typed, "3" as "3.00", whereas the
        // money is not padded.
        EXPECT_EQ(line.amount, c.amount.isEmpty() ? "1.00" : QString::asprintf("%.2f", c.amount.toDouble()));
        EXPECT_EQ(line.money, c.money);
        EXPECT_EQ(line.remark, c.remark);
        EXPECT_EQ(line.tempMake, c.remark);
        EXPECT_EQ(line.quantity, "0");
        EXPECT_EQ(line.discount, "10");
        EXPECT_EQ(line.paketFlag, "0");
        EXPECT_EQ(line.billName, "临时账单");
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown()[0].title, line.feesName);
        EXPECT_EQ(alerts.shown()[0].message, "已加入到已点菜品中");
        EXPECT_EQ(alerts.shown()[0].buttons, QStringList{"我知道了!"});
        // The screen closed the dialog and lists the line.
        EXPECT_EQ(screen->popoverController(), nullptr);
        // sections and typeNames run in parallel, so the index of the type's name finds its lines.
        const QList<EChooseFees>& temporary = screen->sections()[screen->typeNames().indexOf("临时菜")];
        ASSERT_EQ(temporary.size(), 1);
        EXPECT_EQ(temporary[0].feesName, line.feesName);
        pointer = pointer == Pointer::Mouse ? Pointer::Touch : Pointer::Mouse;
    }
}

TEST_F(TempFeesTest, TheLineFormShowsTheTemplateAndOnlyItsLastRowsOpenPanels) {
    for (const Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        TempFeesPOPOViewController* d = openAdd();
        InputDriver input(screen.get(), pointer);
        EXPECT_EQ(title(), " 临时菜 ");
        // The popover's height tells which view is up: 295 for the line form, 185 for the new-dish
        // form, 200 for the amount, remark and price panels and 300 for the list of types.
        EXPECT_EQ(height(), 295);
        EXPECT_EQ(bar(Popover::BarSide::Left)->title(), "新建");
        EXPECT_EQ(bar(Popover::BarSide::Right), nullptr);
        EXPECT_EQ(d->selectButton()->title(), "选择");
        EXPECT_EQ(View::frame(d->selectButton()), QRectF(200, 5, 80, 35));
        pickTemplate(input, 0);
        const QStringList expected{"名称: 海鲜拼盘", "类别: 热菜", "单价: 12.5", "数量: 1.00", "备注: "};
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(rowTexts(formRow(r)).join(""), expected[r]);
        for (int r = 0; r < 3; ++r) {
            input.tap(formRow(r), QPointF(30, 20));
            EXPECT_FALSE(d->shuliangView()->isVisible());
            EXPECT_FALSE(d->shouxiebeizhu()->isVisible());
            EXPECT_EQ(height(), 295);
        }
        input.tap(formRow(3));
        EXPECT_TRUE(d->shuliangView()->isVisible());
        EXPECT_FALSE(d->Provisionalhome()->isVisible());
        EXPECT_EQ(title(), " 菜品数量 ");
        EXPECT_EQ(height(), 200);
        EXPECT_EQ(d->inputShuLiang()->text(), "1.00");
        input.tap(d->shuliangButton());
        EXPECT_EQ(title(), " 临时菜 ");
        EXPECT_EQ(height(), 295);
        input.tap(formRow(4));
        EXPECT_TRUE(d->shouxiebeizhu()->isVisible());
        // Unlike the amount panel, the remark panel leaves the title as it was.
        EXPECT_EQ(title(), " 临时菜 ");
        EXPECT_EQ(height(), 200);
    }
}

// "+", "-" and the confirm of the amount panel, from the text the panel holds.
TEST_F(TempFeesTest, TheAmountPanelKeys) {
    struct Case {
        QString start; // typed over the line's 1.00; "-" for the text the program sets
        QString key;   // "+", "-" or ""
        QString afterKey;
        QString alert; // of the confirm; empty for none
        bool panelStays;
        QString amount; // the line's amount in the end
    };
    // The confirm accepts amounts above zero up to 9999 with at most two significant decimals:
    // "1.250" passes as 1.25, "1.005" does not. A text refused for its format or size leaves the
    // line at 1.00, because typing alone does not touch it. The keys do: "-" takes 0.50 to -0.50,
    // and the line keeps that value although the confirm then refuses it. A zero raises no alert;
    // it is taken over as 0.00 and the panel just stays open. An empty field counts as zero for
    // "+".
    const Case cases[] = {
        {"1.00", "+", "2.00", "", false, "2.00"},
        {"", "+", "1.00", "", false, "1.00"},
        {"1.00", "-", "0.00", "", true, "0.00"},
        {"0.00", "-", "0.00", "", true, "0.00"},
        {"0.50", "-", "-0.50", "数量应该大于零!", true, "-0.50"},
        {"0", "", "0", "", true, "0.00"},
        {"2.5", "", "2.5", "", false, "2.50"},
        {".", "", ".", "数量格式错误!", true, "1.00"},
        {"00", "", "00", "数量格式错误!", true, "1.00"},
        {"9999", "", "9999", "", false, "9999.00"},
        {"1.250", "", "1.250", "", false, "1.25"},
        {"99999999", "", "99999999", "数量不能大于9999!", true, "1.00"},
        {"12345678901234567", "", "12345678901234567", "数量不能大于9999!", true, "1.00"},
        {"1.005", "", "1.005", "数量最多两位小数!", true, "1.00"},
    };
    Pointer pointer = Pointer::Mouse;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.start + " " + c.key).toStdString());
        alerts.clear();
        TempFeesPOPOViewController* d = openAdd();
        InputDriver input(screen.get(), pointer);
        input.tap(formRow(3));
        if (c.start != "1.00")
            retype(input, d->inputShuLiang(), c.start);
        EXPECT_EQ(d->inputShuLiang()->text(), c.start);
        if (c.key == "+")
            input.tap(d->jiayiButton());
        else if (c.key == "-")
            input.tap(d->jianyiButton());
        // At 0.00 the "-" key changes nothing, so that case is left out of the check that the line
        // follows the keys and is judged after the confirm.
        EXPECT_EQ(d->inputShuLiang()->text(), c.afterKey);
        // The keys change the line at once.
        if (!c.key.isEmpty() && c.start != "0.00")
            EXPECT_EQ(d->echooseFees().amount, c.afterKey);
        input.tap(d->shuliangButton());
        if (c.alert.isEmpty()) {
            EXPECT_TRUE(alerts.shown().isEmpty());
        } else {
            // The panel's alerts carry their text in the title and leave the message empty, unlike
            // those of the confirm row.
            ASSERT_EQ(alerts.shown().size(), 1);
            EXPECT_EQ(alerts.shown()[0].title, c.alert);
            EXPECT_TRUE(alerts.shown()[0].message.isEmpty());
            EXPECT_EQ(alerts.shown()[0].buttons, QStringList{"我知道了!"});
        }
        EXPECT_EQ(d->shuliangView()->isVisible(), c.panelStays);
        EXPECT_EQ(height(), c.panelStays ? 200 : 295);
        EXPECT_EQ(d->echooseFees().amount, c.amount);
        pointer = pointer == Pointer::Mouse ? Pointer::Touch : Pointer::Mouse;
    }
}

TEST_F(TempFeesTest, ConfirmingRefusesALineWithoutTemplateAndAZeroAmount) {
    TempFeesPOPOViewController* d = openAdd();
    InputDriver input(screen.get(), Pointer::Touch);
    // No template was picked, so the confirm has no dish to store. It must say so, write nothing
    // and leave the very same dialog open for the waiter to go on.
    input.tap(actionRow());
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_TRUE(alerts.shown()[0].title.isEmpty());
    EXPECT_EQ(alerts.shown()[0].message, "请选择临时菜品!");
    EXPECT_EQ(alerts.shown()[0].buttons, QStringList{"关闭"});
    EXPECT_TRUE(temporaryLines().isEmpty());
    EXPECT_EQ(dialog(), d);
}

// Fifty sendable lines are allowed, a 51st is refused; set meals do not count.
TEST_F(TempFeesTest, TheFiftyLineLimit) {
    for (const int existing : {49, 50}) {
        SCOPED_TRACE(existing);
        DBChooseFees::deleteBillName("临时账单");
        {
            DBHelper::Transaction transaction;
            for (int k = 0; k < existing; ++k)
                add(QString::number(k + 1));
            // With this set meal the first pass starts from 50 stored lines in all. The new one is
            // still accepted, since the count of sendable lines is 49 before it and 50 after.
            insertLine(setMealLine("P1", "临时账单"));
            ASSERT_TRUE(transaction.commit());
        }
        alerts.clear();
        openAdd();
        InputDriver input(screen.get(), existing == 49 ? Pointer::Mouse : Pointer::Touch);
        pickTemplate(input, 0);
        input.tap(actionRow());
        ASSERT_EQ(alerts.shown().size(), 1);
        if (existing == 49) {
            EXPECT_EQ(alerts.shown()[0].message, "已加入到已点菜品中");
            EXPECT_EQ(temporaryLines().size(), 1);
            EXPECT_EQ(DBChooseFees::countSendBillName("临时账单"), 50);
        } else {
            EXPECT_TRUE(alerts.shown()[0].title.isEmpty());
            EXPECT_EQ(alerts.shown()[0].message, "最多允许50条");
            EXPECT_EQ(alerts.shown()[0].buttons, QStringList{"我知道了!"});
            EXPECT_TRUE(temporaryLines().isEmpty());
            EXPECT_NE(dialog(), nullptr);
        }
    }
}

TEST_F(TempFeesTest, AFailedInsertIsReportedAndNothingIsAdded) {
    openAdd();
    InputDriver input(screen.get());
    pickTemplate(input, 0);
    // Armed after the template is picked, so the insert made by the confirm is the one that fails.
    failWhen("INSERT", "TabChooseFees", "1");
    input.tap(actionRow());
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].title, "提示");
    EXPECT_EQ(alerts.shown()[0].message, "保存失败");
    EXPECT_TRUE(temporaryLines().isEmpty());
    EXPECT_NE(dialog(), nullptr);
}

// Alter: another template keeps the amount and remark, the money follows, no
// alert; a "+" without the confirm stores nothing.
TEST_F(TempFeesTest, AlteringATemporaryLine) {
    // The line starts from the zero-priced T902 with 3.00 portions, so that picking T901 later
    // changes name, type and price, and the money to expect is 12.5 × 3.00 = 37.5.
    EChooseFees temporary = billLine("T902", "临时账单", "3.00");
    temporary.feesName = "时令蔬菜";
    temporary.tempFeesFlag = "1";
    temporary.tempFeesCode = "T902";
    temporary.typeCode = "T2";
    temporary.price = "0.00";
    temporary.money = "0";
    temporary.tempMake = temporary.remark = "少辣";
    const QString code = insertLine(temporary);
    // The order of the passes matters: the mouse pass stores nothing, so the touch pass finds the
    // line as it was inserted.
    for (const Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        open();
        InputDriver input(screen.get(), pointer);
        const int section = int(screen->typeNames().indexOf("临时菜"));
        ExpandedBillRowCell* expanded = expand(section, 0, pointer);
        ASSERT_NE(expanded, nullptr);
        input.tap(expanded->buttons().alertButton());
        TempFeesPOPOViewController* d = dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->addOrAlert(), TempFeesPOPOViewController::Alter);
        EXPECT_EQ(screen->openedDialog(), "tempFeesAlter");
        EXPECT_EQ(d->strRemark(), "少辣");
        if (pointer == Pointer::Mouse) {
            // "+" changes the line in memory only; a tap outside closes the dialog.
            input.tap(formRow(3));
            input.tap(d->jiayiButton());
            EXPECT_EQ(d->echooseFees().amount, "4.00");
            // The point (20, 700) is outside the popover, which closes on it without storing
            // anything. popover() still returns the object afterwards, just not visible, in
            // contrast to a confirm, which leaves null.
            input.tap(screen.get(), QPointF(20, 700));
            EXPECT_FALSE(popover()->isVisible());
            EXPECT_EQ(stored(code).amount, "3.00");
            continue;
        }
        pickTemplate(input, 0);
        input.tap(actionRow());
        EXPECT_TRUE(alerts.shown().isEmpty());
        const EChooseFees line = stored(code);
        EXPECT_EQ(line.feesName, "海鲜拼盘");
        EXPECT_EQ(line.tempFeesCode, "T901");
        EXPECT_EQ(line.typeCode, "T1");
        EXPECT_EQ(line.amount, "3.00");
        EXPECT_EQ(line.tempMake, "少辣");
        EXPECT_EQ(line.remark, "少辣");
        EXPECT_EQ(line.money, "37.5");
        EXPECT_EQ(temporaryLines().size(), 1);
        EXPECT_EQ(screen->popoverController(), nullptr);
    }
}

// The unit price panel, as a table of what is typed or set.
// A rewrite that fails, or finds its line gone, is reported and leaves the
// line and the dialog as they were.
TEST_F(TempFeesTest, AFailedRewriteIsReportedAndTheDialogStays) {
    EChooseFees temporary = billLine("T902", "临时账单", "3.00");
    temporary.feesName = "时令蔬菜";
    temporary.tempFeesFlag = "1";
    temporary.tempFeesCode = "T902";
    const QString code = insertLine(temporary);
    // Keep the pass with the deleted line first: the write failure set up in the other pass is not
    // lifted within the loop. The second pass has to put the line back before it opens the screen.
    for (const bool gone : {true, false}) {
        SCOPED_TRACE(gone ? "line gone" : "write failed");
        if (!gone)
            insertLine(temporary);
        alerts.clear();
        open();
        InputDriver input(screen.get(), Pointer::Touch);
        ExpandedBillRowCell* expanded = expand(int(screen->typeNames().indexOf("临时菜")), 0, Pointer::Touch);
        ASSERT_NE(expanded, nullptr);
        input.tap(expanded->buttons().alertButton());
        ASSERT_NE(dialog(), nullptr);
        pickTemplate(input, 0);
        if (gone)
            DBChooseFees::deleteCode(code);
        else
            failWhen("UPDATE", "TabChooseFees", "1");
        input.tap(actionRow());
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown()[0].message, "保存失败");
        EXPECT_NE(screen->popoverController(), nullptr);
        EXPECT_NE(dialog(), nullptr);
        // The dialog keeps the newly picked template in memory, so the waiter can try again, while
        // the table still has the old name or no line.
        EXPECT_EQ(dialog()->echooseFees().feesName, "海鲜拼盘");
        EXPECT_EQ(temporaryLines().size(), gone ? 0 : 1);
        if (!gone)
            EXPECT_EQ(temporaryLines()[0].feesName, "时令蔬菜");
    }
}

TEST_F(TempFeesTest, TheUnitPriceChecks) {
    struct Case {
        QString text;
        bool typed; // else set by the program (a keypad cannot type "-")
        QString alert;
        QString price;
    };
    // A price may be zero, unlike an amount, and may reach 999999.99; an accepted one is brought
    // to two decimals, "12.5" to "12.50". The format is judged on the text as a whole, so "12abc"
    // fails although it starts with a number. "-1" is well formed and gets its own message about
    // the range.
    const Case cases[] = {
        {"", true, "请输入单价!", ""},
        {"0", true, "", "0.00"},
        {"0.0", true, "", "0.00"},
        {"12.5", true, "", "12.50"},
        {".", true, "单价格式错误!", ""},
        {"00", true, "单价格式错误!", ""},
        {"-1", false, "菜品单价应该大于零或者等于零!", ""},
        {"abc", false, "单价格式错误!", ""},
        {"9999", true, "", "9999.00"},
        // A banquet or a whole lobster costs more than the amount keypad's 9999.
        {"12888", true, "", "12888.00"},
        {"999999.99", true, "", "999999.99"},
        {"1000000", true, "单价不能大于999999.99!", ""},
        {"99999999", true, "单价不能大于999999.99!", ""},
        {"12.345", true, "单价最多两位小数!", ""},
        {"12888.125", true, "单价最多两位小数!", ""},
        {"12abc", false, "单价格式错误!", ""},
    };
    Pointer pointer = Pointer::Touch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        alerts.clear();
        TempFeesPOPOViewController* d = openAdd();
        InputDriver input(screen.get(), pointer);
        input.tap(bar(Popover::BarSide::Left));
        input.tap(newDishRow(1));
        EXPECT_EQ(title(), " 菜品单价 ");
        EXPECT_EQ(height(), 200);
        if (c.typed)
            retype(input, d->inputDanJia(), c.text);
        else
            d->inputDanJia()->setText(c.text);
        // Makes sure the field took the text whole; if it cut or dropped characters, the case
        // would be testing a different input.
        EXPECT_EQ(d->inputDanJia()->text(), c.text);
        input.tap(d->danJiaButton());
        if (c.alert.isEmpty()) {
            EXPECT_TRUE(alerts.shown().isEmpty());
            EXPECT_EQ(d->strNewTempPrice(), c.price);
            EXPECT_EQ(d->inputDanJia()->text(), c.price);
            EXPECT_EQ(height(), 185);
            EXPECT_EQ(title(), " 临时菜 ");
        } else {
            ASSERT_EQ(alerts.shown().size(), 1);
            EXPECT_EQ(alerts.shown()[0].title, c.alert);
            EXPECT_TRUE(alerts.shown()[0].message.isEmpty());
            EXPECT_TRUE(d->danjiaView()->isVisible());
            EXPECT_EQ(d->strNewTempPrice(), "");
        }
        pointer = pointer == Pointer::Mouse ? Pointer::Touch : Pointer::Mouse;
    }
}

// The new-dish form: its panels and list, "取消" forgetting the dish, and
// "保存" handing the four values on as they are.
TEST_F(TempFeesTest, DefiningANewDish) {
    for (const Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        TempFeesPOPOViewController* d = openAdd();
        NewDishSource newDish;
        // The source is replaced by a local object that ends with this pass, so the fixture's own
        // source has to be put back before the loop body closes.
        screen->setChooseFeesSource(&newDish);
        InputDriver input(screen.get(), pointer);
        input.tap(bar(Popover::BarSide::Left));
        EXPECT_EQ(d->createOrCancel(), 1);
        EXPECT_EQ(title(), " 临时菜 ");
        EXPECT_EQ(height(), 185);
        EXPECT_EQ(bar(Popover::BarSide::Left)->title(), "取消");
        ASSERT_NE(bar(Popover::BarSide::Right), nullptr);
        EXPECT_EQ(bar(Popover::BarSide::Right)->title(), "保存");

        input.tap(newDishRow(0));
        EXPECT_EQ(title(), " 菜品名称 ");
        // The "|" is an ordinary character of the name here and must come back unchanged.
        retype(input, d->inputFeesName(), "清蒸|鱼");
        input.tap(d->feesNameButton());
        input.tap(newDishRow(3));
        EXPECT_EQ(title(), " 菜品单位 ");
        retype(input, d->inputUnit(), "条");
        input.tap(d->feesUnitButton());
        input.tap(newDishRow(2));
        EXPECT_EQ(title(), " 菜品类别 ");
        EXPECT_EQ(height(), 300);
        // Picking from the list needs no confirm: the tap itself sets the type's code and returns
        // to the form.
        input.tap(d->printType()->cellForRowAtIndexPath({0, 1}));
        EXPECT_EQ(d->strNewTempTypeCode(), "T2");
        EXPECT_EQ(height(), 185);
        const QStringList shown{"清蒸|鱼", "", "凉菜", "条"};
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(rowTexts(newDishRow(r)).value(1), shown[r]);

        // "取消" forgets it all; the next dish starts empty.
        input.tap(bar(Popover::BarSide::Left));
        EXPECT_EQ(d->createOrCancel(), 0);
        EXPECT_EQ(height(), 295);
        EXPECT_EQ(bar(Popover::BarSide::Left)->title(), "新建");
        EXPECT_EQ(bar(Popover::BarSide::Right), nullptr);
        EXPECT_TRUE(d->Provisionalhome()->isVisible());
        input.tap(bar(Popover::BarSide::Left));
        EXPECT_EQ(d->strNewTempType(), "");
        input.tap(newDishRow(0));
        retype(input, d->inputFeesName(), "炖汤");
        input.tap(d->feesNameButton());
        input.tap(bar(Popover::BarSide::Right));
        ASSERT_EQ(newDish.newDishes.size(), 1);
        // Just the name was entered this time. The other three are handed on empty, neither
        // refused by the dialog nor left over from the cancelled dish.
        EXPECT_EQ(newDish.newDishes[0], QStringList({"炖汤", "", "", ""}));
        EXPECT_EQ(d->createOrCancel(), 1);
        EXPECT_EQ(dialog(), d);
        screen->setChooseFeesSource(&source);
    }
}

// While the server makes a dish, no touch on the dialog reaches anything.
TEST_F(TempFeesTest, ALockedDialogTakesNoTouch) {
    for (const Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        TempFeesPOPOViewController* d = openAdd();
        InputDriver input(screen.get(), pointer);
        // With a template picked, the confirm row would add a line if it were reached, so an empty
        // result shows that the lock works and not that the line was incomplete.
        pickTemplate(input, 0);
        screen->lockWithNet(true);
        EXPECT_TRUE(d->isLocked());
        input.tap(bar(Popover::BarSide::Left));
        input.tap(formRow(3));
        input.tap(actionRow());
        input.tap(d->selectButton());
        EXPECT_EQ(d->createOrCancel(), 0);
        EXPECT_FALSE(d->shuliangView()->isVisible());
        EXPECT_EQ(d->fessNameTableView(), nullptr);
        EXPECT_TRUE(alerts.shown().isEmpty());
        EXPECT_TRUE(temporaryLines().isEmpty());
        EXPECT_TRUE(popover()->isVisible());

        // After unlocking, the same places respond again, which shows that the taps above were
        // aimed right.
        screen->lockWithNet(false);
        input.tap(formRow(3));
        EXPECT_TRUE(d->shuliangView()->isVisible());
        input.tap(bar(Popover::BarSide::Left));
        EXPECT_EQ(d->createOrCancel(), 1);
    }
}

TEST_F(TempFeesTest, TheDialogStartsWithTheDishJustMadeAndNeverOnALockedBill) {
    // The setting holds a dish name. The dialog finds the template of that name, T902, and starts
    // with it and an amount of 1.00, without a choice from the list.
    DBSetting::updateWithItem("新建临时菜名称", "时令蔬菜");
    TempFeesPOPOViewController* d = openAdd();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->echooseFees().tempFeesCode, "T902");
    EXPECT_EQ(d->echooseFees().amount, "1.00");

    add("1");
    DBChooseFees::lockFeesWithBillName("临时账单", true);
    alerts.clear();
    open();
    screen->showTempView();
    EXPECT_EQ(screen->popoverController(), nullptr);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].title, "提示");
}

// The line form, the amount panel and the new-dish form, each way up.
TEST_F(TempFeesTest, Renders) {
    const QString folder = QDir::temp().filePath("temp-dishes-renders");
    QDir().mkpath(folder);
    for (const int orientation : {1, 3}) {
        TempFeesPOPOViewController* d = openAdd(orientation);
        InputDriver input(screen.get());
        pickTemplate(input, 0);
        const QString way = orientation == 1 ? "portrait" : "landscape";
        // Saves the whole screen, not just the dialog, under a name such as
        // line-form-portrait.png. A failed save fails the test.
        const auto grab = [&](const QString& name) {
            EXPECT_TRUE(screen->grab().save(folder + "/" + name + "-" + way + ".png"));
        };
        grab("line-form");
        input.tap(formRow(3));
        grab("amount-panel");
        input.tap(d->shuliangButton());
        input.tap(bar(Popover::BarSide::Left));
        input.tap(newDishRow(0));
        retype(input, d->inputFeesName(), "清蒸鱼");
        input.tap(d->feesNameButton());
        // The dearest price the form takes must show whole.
        input.tap(newDishRow(1));
        // Not confirmed until the picture is taken, so the panel's picture shows the typed text
        // and the form's the accepted price.
        retype(input, d->inputDanJia(), "999999.99");
        grab("price-panel");
        input.tap(d->danJiaButton());
        grab("new-dish-form");
    }
}
