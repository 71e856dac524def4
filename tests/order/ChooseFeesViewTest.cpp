/*
 * Drives the bill screen from outside: a case writes categories, lines and settings to the
 * database, opens the view, taps it with simulated mouse or touch input, and reads back the
 * widgets, the database, the recorded alerts and the recorded calls to the view's source. The
 * fixture supplies the line builders and open(), which makes a new view over what the database
 * holds at that moment, so the data has to be in place before it. The current bill's name, the
 * selected line's code and the send form live in settings that the view and the cases share.
 */
#include "order/ChooseFeesView.h"
#include "order/ChooseFeesCell.h"
#include "order/ChooseFeesHightCell.h"
#include "order/ChooseFeesHightDelegate.h"
#include "order/ChooseFeesSource.h"
#include "order/ChoosePackageCell.h"
#include "order/ChoosePackageHightCell.h"
#include "order/SendBillPOPOViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Picture.h"
#include "platform/Popover.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/TableView.h"
#include "store/BaseHelper.h"
#include "store/BillRows.h"
#include "store/DBHelper.h"
#include "store/DBServingMode.h"
#include "store/DBType.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"

using platform::Button;
using platform::IndexPath;
using platform::View;

namespace {

// Stands in for the owner of the bill view and turns each callback into one string in calls, in
// the order they come. A case can then compare a whole list, which also shows that no further
// callback was made. Clear calls after open() when just the effect of a tap matters.
class RecordingBillSource : public ChooseFeesSource {
public:
    void closeChooseFees() override { calls << "close"; }
    void sendChooseFeesWithDeskCode(const QString& deskCode, const QString& userCode, const QString& userPWD,
                                    const QString& manCount, const QString& billRemark,
                                    const QString& giftFlag, const QString& attorneyCode) override {
        // Joining with '|' keeps the argument order visible and an empty or blank argument
        // noticeable: an attorney code of one space ends the string in "NO| ".
        calls << QStringList{"send",   deskCode,   userCode, userPWD,
                             manCount, billRemark, giftFlag, attorneyCode}
                     .join('|');
    }
    void clickfeesAddOrAlertFromChooseFees() override { calls << "alter"; }
    void loginFromChooseFees() override { calls << "login"; }
    // The name alone is recorded; the other three arguments are dropped, so a case can't check
    // them through calls.
    void newTempFeesWithName(const QString& name, const QString&, const QString&, const QString&) override {
        calls << QString("newTemp|" + name);
    }
    void refreshTempFeesList() override { calls << "tempList"; }
    void chooseFeesViewCallWaiterDelegate() override { calls << "call"; }
    QStringList calls;
};

QString setting(const QString& item) {
    return DBSetting::find(item).value_or("<none>");
}

} // namespace

// The bill screen over a small bill: two categories with lines and one
// without, a temporary dish, a dish of no known category and a line without a name.
class ChooseFeesViewTest : public BillTest {
protected:
    // The categories are stored with a code, two names and a position. T3 gets no lines from
    // addSmallBill(), which gives the cases an empty category. Show mode is turned off here;
    // TheLockRule switches it on for itself.
    void SetUp() override {
        BillTest::SetUp();
        env.setSettingsApp("showmode", "NO");
        DBType::insert({"T1", "热菜", "Hot", "1"});
        DBType::insert({"T2", "凉菜", "Cold", "2"});
        DBType::insert({"T3", "汤", "Soup", "3"});
        DBServingMode::insert({"S1", "叫起", "1"});
    }
    // Inserts one line and returns its own code, which differs from the dish code in feesCode and
    // is what the selection setting and deleteCode() work with. Price and money are separate
    // arguments and aren't checked against each other, so a case can store a money that is not
    // amount x price.
    QString add(const QString& feesCode, const QString& typeCode, const QString& amount = "1",
                const QString& price = "10", const QString& money = "10", const QString& bill = "临时账单") {
        EChooseFees line = billLine(feesCode, bill, amount);
        line.typeCode = typeCode;
        line.price = price;
        line.money = money;
        return insertLine(line);
    }
    // Inserts six lines: dishes 1, 2 and 5 land in T1, 3 in T2, 4 under the unknown category and
    // 9001 among the temporary dishes. The first line's money is 28 although 2 x 12.5 is 25, so a
    // total taken from the wrong field is noticed.
    void addSmallBill() {
        add("1", "T1", "2", "12.5", "28");
        add("2", "T1");
        add("3", "T2");
        EChooseFees temporary = billLine("9001", "临时账单");
        // The flag "1" is what makes the line a temporary dish; its category is emptied as well,
        // so it can't be placed by typeCode.
        temporary.tempFeesFlag = "1";
        temporary.typeCode = "";
        insertLine(temporary);
        add("4", "TX"); // a category the menu no longer has
        EChooseFees unnamed = billLine("5", "临时账单");
        unnamed.feesName = "";
        insertLine(unnamed);
    }
    // Replaces the view by a new one, which destroys the old view with its cells and buttons:
    // widget pointers fetched before a second open() must not be used after it. Orientation 1 is
    // portrait and 3 landscape. The frame passed in is the landscape one in both cases; the view
    // takes its portrait size from the orientation.
    void open(int orientation = 3) {
        screen = std::make_unique<ChooseFeesView>(QRectF(0, 0, 1024, 748));
        screen->initalizeViewsWithInterfaceOrientation(orientation);
        screen->setChooseFeesSource(&source);
        screen->show();
    }
    // Gives an empty string both for a section without a header and for a header that is no label.
    // To check that a header is absent, ask the table itself, as the case on sections does for the
    // empty category.
    QString headerTitle(int section) const {
        QWidget* header = screen->chooseTableView()->headerViewForSection(section);
        auto* label = qobject_cast<platform::Label*>(header);
        return label ? label->text() : QString();
    }
    // Fetches the cell anew at each call. A tap changes a row's cell from the low to the high
    // class and back, so a cell kept from before the tap would not show the result.
    QWidget* row(int section, int r) const {
        return screen->chooseTableView()->cellForRowAtIndexPath({section, r});
    }
    void lock() { DBChooseFees::lockFeesWithBillName("临时账单", true); }

    // Members are destroyed in reverse order, so the view, declared last, goes first while the
    // source it points to and the alert recorder still exist. Keep screen below them.
    platform::RecordingAlertPresenter alerts;
    RecordingBillSource source;
    std::unique_ptr<ChooseFeesView> screen;
};

TEST_F(ChooseFeesViewTest, SectionsHeadersAndTheTotal) {
    addSmallBill();
    open();
    // The three stored categories come first in their order, then the fixed sections for unknown
    // categories, temporary dishes and the total. Section numbers used in the cases are positions
    // in this list.
    EXPECT_EQ(screen->typeNames(), QStringList({"热菜", "凉菜", "汤", "其他", "临时菜", "合计"}));
    QList<qsizetype> sizes;
    for (const auto& section : screen->sections())
        sizes << section.size();
    // Dishes 1, 2 and 5 make the 3. The empty category keeps its place with 0 lines, so that the
    // sections stay in step with the names.
    EXPECT_EQ(sizes, QList<qsizetype>({3, 1, 0, 1, 1, 1}));
    EXPECT_EQ(headerTitle(0), "热菜");
    EXPECT_EQ(headerTitle(1), "凉菜");
    // A category without lines gets no header, although its section still exists.
    EXPECT_EQ(screen->chooseTableView()->headerViewForSection(2), nullptr);
    EXPECT_EQ(headerTitle(3), "其他");
    EXPECT_EQ(headerTitle(4), "临时菜");
    EXPECT_EQ(headerTitle(5), "合计");
    // The line without a name goes out with the bill: it is listed, with a
    // name to see it by, and counted and summed.
    EXPECT_EQ(screen->sections()[0][2].feesCode, "5");
    auto* unnamedRow = qobject_cast<ChooseFeesCell*>(row(0, 2));
    ASSERT_NE(unnamedRow, nullptr);
    EXPECT_EQ(unnamedRow->line().nameLabel()->text(), "(无名称)");
    // Amount x price: the 28 of the first line's money does not count.
    const EChooseFees& total = screen->sections()[5][0];
    // Lines are counted, not portions: the first line has amount 2, yet the count is 6 and not 7.
    EXPECT_EQ(total.feesName, "6行");
    EXPECT_EQ(total.money, "75"); // 2 x 12.5 + 5 x 10, not 28 + 5 x 10
    auto* totalRow = qobject_cast<ChooseFeesCell*>(row(5, 0));
    ASSERT_NE(totalRow, nullptr);
    EXPECT_EQ(totalRow->line().nameLabel()->text(), "6行");
    EXPECT_EQ(totalRow->line().moneyLabel()->text(), "¥75");
    EXPECT_EQ(totalRow->line().amountLabel()->text(), "");
    // The total row has a picture of its own in place of a dish picture. Both sides are turned
    // into images because pixmaps have no comparison by content.
    EXPECT_TRUE(totalRow->line().picture()->image().toImage() ==
                QPixmap::fromImage(BaseHelper::loadImageWithName("fa.jpg", QSize(49, 49))).toImage());
    // The working bill is shown without its name; a saved bill does show it, as the case on
    // clearing with a saved bill checks.
    EXPECT_EQ(screen->billNameLabel()->text(), "");
}

// The total is what the bill costs: every line's make fees, and the exact
// thousandths of the rows, rounded half up once.
TEST_F(ChooseFeesViewTest, TheTotalHoldsMakeFeesAndRoundsAsTheRowsDo) {
    struct Line {
        QString amount, price, makeFee, row;
    };
    // The make fee is added once to the line and not per portion: 2 x 12.8 + 6 = 31.6. A row shows
    // its thousandths, 1.5 x 12.35 = 18.525, while the total has two places: 18.53. Together
    // 18.525 + 31.6 + 0.3 = 50.425, which becomes 50.43.
    const struct {
        const char* name;
        QList<Line> lines;
        QString total;
    } cases[] = {
        {"make fees", {{"2", "12.8", "6", "¥31.6"}}, "31.6"},
        {"half a fen", {{"1.5", "12.35", "", "¥18.525"}}, "18.53"},
        {"together",
         {{"1.5", "12.35", "", "¥18.525"}, {"2", "12.8", "6", "¥31.6"}, {"3", "0.1", "0", "¥0.3"}},
         "50.43"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so without this the lines of the case before would be
        // added to the total.
        DBChooseFees::clear();
        for (int k = 0; k < c.lines.size(); ++k) {
            EChooseFees line = billLine(QString::number(k + 1), "临时账单", c.lines[k].amount);
            line.price = c.lines[k].price;
            line.money = BaseHelper::multiplyMoney(line.amount, line.price, 3);
            line.addMakeFee = c.lines[k].makeFee;
            insertLine(line);
        }
        open();
        // The last section is the total just because the bill has lines. An empty bill ends with
        // the temporary dishes, whose section would have no element 0 here.
        const EChooseFees& total = screen->sections().last()[0];
        EXPECT_EQ(total.money, c.total);
        for (int k = 0; k < c.lines.size(); ++k) {
            // billLine() puts the lines in the first category, and they are listed in the order of
            // their dish codes 1, 2, 3, so line k stands in row k of section 0.
            auto* cell = qobject_cast<ChooseFeesCell*>(row(0, k));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->line().moneyLabel()->text(), c.lines[k].row);
        }
    }
}

TEST_F(ChooseFeesViewTest, OtherLanguageNamesAndOddLinesListed) {
    // The value "2" makes the view use the second name of a category. It is set before open(),
    // since the names are read when the view is built.
    DBSetting::updateWithItem("语言模式", "2");
    EChooseFees unnamed = billLine("5", "临时账单");
    unnamed.feesName = "";
    insertLine(unnamed);
    EChooseFees odd = billLine("6", "临时账单");
    // "2" is neither an ordinary line nor the "1" of a temporary dish. Such a line must not drop
    // out of the list, as the total would then include something the waiter can't see.
    odd.tempFeesFlag = "2";
    insertLine(odd);
    open();
    EXPECT_EQ(screen->typeNames().mid(0, 3), QStringList({"Hot", "Cold", "Soup"}));
    ASSERT_EQ(screen->sections().size(), 6);
    // Both go out with the bill, so both are listed: the odd kind of line under its category.
    EXPECT_EQ(valuesOf(screen->sections()[0], &EChooseFees::feesName), QStringList({"(无名称)", "菜6"}));
    // Both lines count, and each costs 10, so the total is 20.
    EXPECT_EQ(screen->sections()[5][0].feesName, "2行");
    EXPECT_EQ(screen->sections()[5][0].money, "20");
    EXPECT_EQ(headerTitle(5), "合计");
}

TEST_F(ChooseFeesViewTest, AnEmptyBillHasNoTotal) {
    open();
    // Three categories, the unknown ones and the temporary dishes remain. The total's section is
    // left out altogether and not shown as zero, so code that looks for it must allow for its
    // absence.
    EXPECT_EQ(screen->sections().size(), 5);
    EXPECT_EQ(screen->chooseTableView()->numberOfSections(), 5);
}

TEST_F(ChooseFeesViewTest, TopBarInBothOrientations) {
    // The 呼叫 button exists only when a table is remembered, and its frame is checked below.
    DBSetting::updateWithItem("记忆餐台号", "A01");
    open(1);
    struct Case {
        int orientation;
        QRectF send, call, list;
    };
    // 发送 stays at the right edge: 768 - 56 = 712 and 1024 - 56 = 968. The list takes what is left
    // under the bar of 54 points: 1004 - 54 = 950 in portrait and 748 - 54 = 694 in landscape. The
    // view is opened in portrait, so the first case sets the same orientation again and the second
    // is a real rotation.
    for (const Case& c : {Case{1, {712, 0, 56, 54}, {470, 0, 56, 54}, {0, 54, 768, 950}},
                          Case{3, {968, 0, 56, 54}, {479, 0, 56, 54}, {0, 54, 1024, 694}}}) {
        screen->reSetFrameWithInterfaceOrientation(c.orientation);
        EXPECT_EQ(View::frame(screen->sendFeesButton()), c.send);
        ASSERT_NE(screen->hujiaoFWYButton(), nullptr);
        EXPECT_EQ(View::frame(screen->hujiaoFWYButton()), c.call);
        EXPECT_EQ(View::frame(screen->chooseTableView()), c.list);
        // These two buttons keep their places in both orientations.
        EXPECT_EQ(View::frame(screen->tempFeesButton()), QRectF(400, 0, 56, 54));
        EXPECT_EQ(View::frame(screen->pickBillButton()), QRectF(160, 0, 56, 54));
        // The bill's name lies between 呼叫 and 发送, over neither.
        const QRectF name = View::frame(screen->billNameLabel());
        // For a QRectF right() is left plus width, so in portrait the name has to fit between 470
        // + 56 = 526 and 712. Touching an edge is allowed.
        EXPECT_GE(name.left(), c.call.right());
        EXPECT_LE(name.right(), c.send.left());
    }
    // Nothing was tapped and rotation selects nothing; "0" stands for no selected line.
    EXPECT_EQ(setting("当前选择已点菜品编号"), "0");
}

TEST_F(ChooseFeesViewTest, ARotationTakesTheSendDialogAlongUnderSend) {
    // Without a waiter's name a tap on 发送 asks for a login, and without a line it does nothing, so
    // both are needed to get the dialog open.
    DBSetting::updateWithItem("系统用户名", "张三");
    add("1", "T1");
    open(3);
    InputDriver(screen.get()).tap(screen->sendFeesButton());
    platform::Popover* dialog = screen->popoverController();
    ASSERT_NE(dialog, nullptr);
    const QRectF landscape = dialog->panelFrame();
    screen->reSetFrameWithInterfaceOrientation(1);
    // The dialog has to be the same object after the rotation: a new one would have lost what the
    // user had typed into it.
    ASSERT_EQ(screen->popoverController(), dialog);
    EXPECT_TRUE(dialog->isPresented());
    // Still hanging under 发送, which moved 256 points to the left.
    EXPECT_LT(dialog->panelFrame().center().x(), landscape.center().x());
    // The panel may not cover the top bar, which is 54 points high.
    EXPECT_GE(dialog->panelFrame().top(), 54);
}

TEST_F(ChooseFeesViewTest, NoCallButtonWithoutARememberedTable) {
    open();
    // The button is not made at all, so hujiaoFWYButton() has to be tested for null before use.
    EXPECT_EQ(screen->hujiaoFWYButton(), nullptr);
}

// Every top-bar button and a row tap, on a locked and an unlocked bill with
// lines and a saved bill: which are refused with the lock alert, and what the
// others do.
TEST_F(ChooseFeesViewTest, TheLockRule) {
    // One control with its expected result. 临时菜 stands in the table twice because its result
    // depends on the mode: normally it asks the source for the list and works on a locked bill, in
    // show mode it opens its dialog at once and is refused.
    struct Case {
        QString what;
        bool refusedWhenLocked;
        QString unlockedOutcome; // a call to the source, a dialog or a sheet
        bool showMode = false;
    };
    const Case cases[] = {
        {"退出", true, "close"},
        {"清除", false, "sheet"},
        {"加载", true, "savePickBill"},
        {"保存", false, "savePickBill"},
        {"全单", true, "servingMode"},
        {"临时菜", false, "tempList"},
        {"发送", false, "sendBill"},
        {"呼叫", false, "call"},
        {"row", true, "expanded"},
        // Without a server the temporary-dish place opens at once, and the lock is tested there.
        {"临时菜", true, "tempFees", true},
    };
    // Show mode keeps a database of its own: the same bill goes into each.
    for (const bool showMode : {false, true}) {
        // The mode is set before the database is closed and its tables are made again, so that
        // what follows goes to the database of that mode. What SetUp() stored isn't in the one of
        // show mode, hence the inserts below.
        env.setSettingsApp("showmode", showMode ? "YES" : "NO");
        DBHelper::close();
        DBHelper::createTable();
        DBSetting::create();
        DBType::insert({"T1", "热菜", "Hot", "1"});
        // The waiter and the table remove the other reasons for a tap to have no effect: without
        // them 发送 would lead to the login and 呼叫 would have no button. What remains to decide the
        // outcome is the lock.
        DBSetting::updateWithItem("系统用户名", "张三");
        DBSetting::updateWithItem("记忆餐台号", "A01");
        add("1", "T1");
        add("7", "T1", "1", "10", "10", "午餐"); // a saved bill
        for (const bool locked : {false, true}) {
            for (const Case& c : cases) {
                if (c.showMode != showMode)
                    continue;
                SCOPED_TRACE(QString(c.what + (c.showMode ? " show mode" : "") + (locked ? " locked" : ""))
                                 .toStdString());
                // The lock is written before open() in both directions, and the records are
                // emptied after it. Each case thus starts from a new view with nothing expanded
                // and sees just what its own tap caused.
                DBChooseFees::lockFeesWithBillName("临时账单", locked);
                open();
                alerts.clear();
                source.calls.clear();
                InputDriver input(screen.get());
                // The buttons belong to the view just opened, so the map is built again for each
                // case.
                const QMap<QString, QWidget*> buttons{
                    {"退出", screen->returnButton()},   {"清除", screen->clearBillButton()},
                    {"加载", screen->pickBillButton()}, {"保存", screen->saveBillButton()},
                    {"全单", screen->servModeButton()}, {"临时菜", screen->tempFeesButton()},
                    {"发送", screen->sendFeesButton()}, {"呼叫", screen->hujiaoFWYButton()}};
                if (c.what == "row")
                    input.tap(row(0, 0));
                else
                    input.tap(buttons[c.what]);
                // The title tells the lock alert from the clear sheet, which is also recorded as
                // an alert but asks a question as its title. Counting alerts alone would take the
                // sheet for a refusal.
                const bool lockAlert = !alerts.shown().isEmpty() && alerts.shown().last().title == "提示";
                if (locked && c.refusedWhenLocked) {
                    ASSERT_TRUE(lockAlert);
                    EXPECT_EQ(alerts.shown().last().message,
                              "发送数据已锁定! 只能做以下操作:\n发送或者保存或者清空数据.");
                    EXPECT_EQ(alerts.shown().last().buttons, QStringList{"好"});
                    // A refusal must leave nothing behind: no call to the source, no dialog and no
                    // expanded row.
                    EXPECT_TRUE(source.calls.isEmpty());
                    EXPECT_TRUE(screen->openedDialog().isEmpty());
                    EXPECT_FALSE(screen->isAlert());
                    continue;
                }
                EXPECT_FALSE(lockAlert);
                const QString outcome = c.unlockedOutcome;
                const QStringList dialogs{"savePickBill", "servingMode", "sendBill", "tempFees"};
                // Just the number of sheets is checked here; their wording and buttons have a case
                // of their own.
                if (outcome == "sheet")
                    EXPECT_EQ(alerts.shown().size(), 1);
                else if (outcome == "expanded")
                    EXPECT_TRUE(screen->isAlert());
                else if (dialogs.contains(outcome))
                    EXPECT_EQ(screen->openedDialog(), outcome);
                else
                    EXPECT_EQ(source.calls, QStringList{outcome});
                // In show mode the source isn't asked for the list first, so calls stays empty
                // although the dialog is open.
                if (outcome == "tempFees") {
                    EXPECT_EQ(screen->openedDialogX(), 425);
                    EXPECT_TRUE(source.calls.isEmpty());
                }
            }
        }
    }
}

TEST_F(ChooseFeesViewTest, TheClearSheetsSayWhatTheyClear) {
    add("1", "T1");
    for (const bool locked : {false, true}) {
        DBChooseFees::lockFeesWithBillName("临时账单", locked);
        open();
        alerts.clear();
        InputDriver(screen.get()).tap(screen->clearBillButton());
        ASSERT_NE(alerts.open(), nullptr);
        EXPECT_EQ(alerts.open()->style, platform::Alert::Style::ActionSheet);
        EXPECT_EQ(alerts.open()->title, locked ? "确定要清空菜品吗?" : "确定要清除当前信息吗?");
        EXPECT_EQ(alerts.open()->buttons, QStringList({locked ? "清空!" : "清除!", "取消"}));
        // The destructive button is the first one, which is why other cases confirm a clear with
        // answer(0).
        EXPECT_EQ(alerts.open()->destructiveIndex, 0);
        // The tag tells the two questions apart when the answer comes back, since both sheets have
        // their buttons in the same order.
        EXPECT_EQ(alerts.open()->tag,
                  locked ? ChooseFeesView::clearLockedQuestion : ChooseFeesView::clearQuestion);
        // Cancelling keeps the line, which also leaves it there for the locked pass.
        ASSERT_TRUE(alerts.answer("取消"));
        EXPECT_EQ(DBChooseFees::countBillName("临时账单"), 1);
    }
}

TEST_F(ChooseFeesViewTest, ClearingTheWorkingBillDeletesItAndResetsTheSendForm) {
    // A set meal is stored in two places: its line in the bill and its chosen dishes in another
    // table, tied to the line by its code. Clearing has to empty both, or the choices would be
    // left without a line.
    const QString setMeal = insertLine(setMealLine("P1", "临时账单"));
    DBPackageSelected::insert(selection("临时账单", setMeal, "P1", "1", "1", "M1"));
    add("1", "T1");
    add("7", "T1", "1", "10", "10", "午餐");
    DBSetting::updateWithItem("nowDeskCode", "A01");
    DBSetting::updateWithItem("nowGiftFlag", "YES");
    DBSetting::updateWithItem("当前选择已点菜品编号", "42");
    // A handwritten remark the send dialog keeps for the bill.
    DBSetting::insertWithItem("nowShouxieRemark", "");
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        if (locked) {
            // The first pass emptied the bill, so the second needs a line again before there is
            // something to lock.
            add("1", "T1");
            lock();
        }
        open();
        // Both settings are written again after open() in each pass, so that the values checked
        // below come from the clear and not from the pass before or from opening the view.
        DBSetting::updateWithItem("当前选择已点菜品编号", "42");
        DBSetting::updateWithItem("nowShouxieRemark", "少辣");
        InputDriver(screen.get()).tap(screen->clearBillButton());
        ASSERT_TRUE(alerts.answer(0));
        EXPECT_EQ(DBChooseFees::countBillName("临时账单"), 0);
        EXPECT_EQ(DBPackageSelected::countBillName("临时账单", setMeal), 0);
        // The saved bill must survive, as clearing applies to the working bill by its name.
        EXPECT_EQ(DBChooseFees::countBillName("午餐"), 1);
        // No listed line is selected afterwards, whichever clear it was.
        EXPECT_EQ(setting("当前选择已点菜品编号"), "0");
        // The send form goes back to its starting values. These aren't all empty: the gift flag is
        // "NO" and the attorney code is a single space, as the send dialog's answer also has it.
        EXPECT_EQ(setting("是否重写发送信息"), "1");
        EXPECT_EQ(setting("nowDeskCode"), "");
        EXPECT_EQ(setting("nowGiftFlag"), "NO");
        EXPECT_EQ(setting("nowAttorneyCode"), " ");
        EXPECT_EQ(setting("nowShouxieRemark"), "");
        EXPECT_EQ(screen->sections().size(), 5); // no total: the bill is empty
        EXPECT_EQ(screen->redCircleLabel()->text(), "1");
    }
}

TEST_F(ChooseFeesViewTest, AFailedClearLeavesTheBillWhole) {
    const QString setMeal = insertLine(setMealLine("P1", "临时账单"));
    DBPackageSelected::insert(selection("临时账单", setMeal, "P1", "1", "1", "M1"));
    add("1", "T1");
    open();
    // Makes the deletion of bill lines fail. It is installed after open(), so the view is built
    // normally and the failure strikes during the clear.
    failWhen("DELETE", "TabChooseFees", "1");
    InputDriver(screen.get()).tap(screen->clearBillButton());
    ASSERT_TRUE(alerts.answer(0));
    // The set meal and the dish make 2 lines. They and the chosen dish must all still be there: a
    // clear that removed the choices and then failed on the lines would leave a set meal without
    // contents.
    EXPECT_EQ(DBChooseFees::countBillName("临时账单"), 2);
    EXPECT_EQ(DBPackageSelected::countBillName("临时账单", setMeal), 1);
    ASSERT_FALSE(alerts.shown().isEmpty());
    EXPECT_EQ(alerts.shown().last().title, "提示");
    // The user is told of the failure, so a bill that is still there doesn't come as a surprise.
    EXPECT_EQ(alerts.shown().last().message, "保存失败");
}

TEST_F(ChooseFeesViewTest, ClearWithASavedBillShownGoesBackToTheWorkingBill) {
    add("1", "T1");
    add("7", "T1", "1", "10", "10", "午餐");
    add("8", "T1", "1", "10", "10", "晚餐");
    // Makes a saved bill the current one. It has to be set before open(), which reads it to decide
    // which lines to list.
    DBSetting::updateWithItem("已点菜品账单名称", "午餐");
    open();
    EXPECT_EQ(screen->billNameLabel()->text(), "午餐");
    EXPECT_EQ(screen->redCircleLabel()->text(), "2");
    InputDriver(screen.get()).tap(screen->clearBillButton());
    // Nothing is deleted in this situation, so nothing is asked: the button merely leaves the
    // saved bill.
    EXPECT_TRUE(alerts.shown().isEmpty());
    EXPECT_EQ(currentBill(), "临时账单");
    EXPECT_EQ(DBChooseFees::countBillName("午餐"), 1);
    // Still the two saved bills 午餐 and 晚餐. The working bill doesn't count, neither before nor
    // after the switch.
    EXPECT_EQ(screen->redCircleLabel()->text(), "2");
    EXPECT_EQ(screen->billNameLabel()->text(), "");
}

// The count of saved bills on 加载: hidden without one, the narrow badge up to
// nine, the wide one from ten; a cancelled clear sheet leaves it as it was.
TEST_F(ChooseFeesViewTest, TheSavedBillBadge) {
    struct Case {
        int savedBills;
        bool cancelClear;
        QString picture; // empty: hidden
        QRectF badge, label;
    };
    // Both badges end at the same right edge, 27 + 28 = 20 + 35 = 55, so the wide one grows to the
    // left.
    const QRectF narrow(27, 0, 28, 28), narrowLabel(0, -1, 28, 28);
    const QRectF wide(20, 0, 35, 28), wideLabel(0, -2, 35, 28);
    const Case cases[] = {
        {0, false, "", {}, {}},
        {1, false, "redone.png", narrow, narrowLabel},
        {9, false, "redone.png", narrow, narrowLabel},
        {10, false, "redtwo.png", wide, wideLabel},
        {12, false, "redtwo.png", wide, wideLabel},
        {3, true, "redone.png", narrow, narrowLabel},
        {12, true, "redtwo.png", wide, wideLabel},
    };
    // If the two pictures were equal, the comparisons below would pass with the wrong badge shown.
    ASSERT_NE(platform::Picture::named("redone.png").toImage(),
              platform::Picture::named("redtwo.png").toImage());
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 saved%2")
                         .arg(c.savedBills)
                         .arg(c.cancelClear ? ", clear cancelled" : "")
                         .toStdString());
        // The working bill and the saved ones are both removed, so each case starts its count at
        // zero.
        DBChooseFees::deleteBillName("临时账单");
        for (const QString& bill : DBChooseFees::findAllBillName())
            DBChooseFees::deleteBillName(bill);
        add("1", "T1"); // the working bill has lines of its own, which do not count
        // A bill exists through its lines, so one line under a name of its own makes one saved
        // bill. Padding to two digits gives 午餐00 to 午餐11 for twelve.
        for (int i = 0; i < c.savedBills; ++i)
            add("7", "T1", "1", "10", "10", QString("午餐%1").arg(i, 2, 10, QChar('0')));
        open();
        if (c.cancelClear) {
            alerts.clear();
            InputDriver(screen.get()).tap(screen->clearBillButton());
            ASSERT_TRUE(alerts.answer("取消"));
        }
        if (c.picture.isEmpty()) {
            EXPECT_FALSE(screen->redCircleImageView()->isVisible());
            continue;
        }
        EXPECT_TRUE(screen->redCircleImageView()->isVisible());
        EXPECT_EQ(screen->redCircleImageView()->image().toImage(),
                  platform::Picture::named(c.picture).toImage());
        // A picture that can't be loaded is replaced by a fallback; this makes sure that the badge
        // shows the real one.
        EXPECT_FALSE(screen->redCircleImageView()->showsFallback());
        EXPECT_EQ(View::frame(screen->redCircleImageView()), c.badge);
        EXPECT_EQ(View::frame(screen->redCircleLabel()), c.label);
        EXPECT_EQ(screen->redCircleLabel()->text(), QString::number(c.savedBills));
        // The working bill still has its line, also after the cancelled clear.
        EXPECT_EQ(DBChooseFees::countBillName("临时账单"), 1);
    }
}

TEST_F(ChooseFeesViewTest, SendNeedsAWaiterALineAndAtMostFiftyLines) {
    struct Case {
        QString waiter;
        int lines;
        int setMeals;
        QString outcome;
    };
    // The waiter is tested first, so an empty bill without one still leads to the login. With a
    // waiter, an empty bill does nothing and says nothing. Fifty lines pass and 51 don't; the 7
    // set meals on top of 50 lines show that set meals stay out of the count, as 57 would be
    // refused.
    const Case cases[] = {
        {"", 0, 0, "login"},         {"", 3, 0, "login"},      {"张三", 0, 0, ""},
        {"张三", 50, 7, "sendBill"}, {"张三", 51, 0, "limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        DBChooseFees::deleteBillName("临时账单");
        DBSetting::updateWithItem("系统用户名", c.waiter);
        for (int i = 0; i < c.lines; ++i)
            add(QString::number(i), "T1");
        for (int i = 0; i < c.setMeals; ++i)
            insertLine(setMealLine("P" + QString::number(i), "临时账单"));
        open();
        alerts.clear();
        source.calls.clear();
        InputDriver(screen.get()).tap(screen->sendFeesButton());
        // The login is the one outcome that goes to the source. The dialog and the limit alert
        // must not call it.
        EXPECT_EQ(source.calls, c.outcome == "login" ? QStringList{"login"} : QStringList());
        EXPECT_EQ(screen->openedDialog(), c.outcome == "sendBill" ? "sendBill" : "");
        if (c.outcome == "sendBill") {
            // The dialog is placed at the left edge of 发送, 1024 - 56 = 968 in landscape.
            EXPECT_EQ(screen->openedDialogX(), 1024 - 56);
            EXPECT_TRUE(screen->changePopoFlag());
            // The real send dialog stands in its popover.
            ASSERT_TRUE(screen->popoverController());
            EXPECT_TRUE(screen->popoverController()->isPresented());
            EXPECT_EQ(screen->popoverController()->title(), SendBillPOPOViewController::title());
        }
        if (c.outcome == "limit") {
            ASSERT_EQ(alerts.shown().size(), 1);
            EXPECT_EQ(alerts.shown()[0].title, "");
            EXPECT_EQ(alerts.shown()[0].message, "最多允许50条");
            EXPECT_EQ(alerts.shown()[0].buttons, QStringList{"我知道了!"});
        } else {
            // This also covers the empty bill, which is refused without a message.
            EXPECT_TRUE(alerts.shown().isEmpty());
        }
    }
}

TEST_F(ChooseFeesViewTest, TheSendDialogsAnswerGoesOnUnchanged) {
    add("1", "T1");
    open();
    // Calls the view as the dialogs do when they are confirmed. The view passes the values on in
    // the same order and doesn't trim them: the attorney code is still one space.
    screen->returnSendBillPOPOWithDeskCode("A01", "001", "pw", "4", "快", "NO", " ");
    EXPECT_EQ(source.calls, QStringList{"send|A01|001|pw|4|快|NO| "});
    screen->returnNewTempFeesWithName("炒饭", "12", "T1", "份");
    EXPECT_EQ(source.calls.last(), "newTemp|炒饭");
}

TEST_F(ChooseFeesViewTest, TappingRowsExpandsAndCollapses) {
    addSmallBill();
    // Mouse and touch reach the rows by different events, so both are tried. Opening again in each
    // pass starts with all rows collapsed.
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        open();
        InputDriver input(screen.get(), pointer);
        input.tap(row(0, 1));
        EXPECT_TRUE(screen->isAlert());
        // The setting holds the line's own code and not its dish code, because the same dish may
        // stand in a bill more than once.
        EXPECT_EQ(setting("当前选择已点菜品编号"), screen->sections()[0][1].code);
        auto* expanded = qobject_cast<ChooseFeesHightCell*>(row(0, 1));
        ASSERT_NE(expanded, nullptr);
        EXPECT_EQ(View::frame(expanded).height(), 100);
        EXPECT_EQ(expanded->chooseFeesHightDelegate(), static_cast<ChooseFeesHightDelegate*>(screen.get()));
        // The tap on the total must neither expand it nor collapse the row that is open.
        input.tap(row(5, 0)); // the total row does nothing
        EXPECT_TRUE(screen->isAlert());
        // The second tap goes to the high cell that now stands in this place, so the row is looked
        // up again.
        input.tap(row(0, 1));
        EXPECT_FALSE(screen->isAlert());
        EXPECT_NE(qobject_cast<ChooseFeesCell*>(row(0, 1)), nullptr);
    }
}

TEST_F(ChooseFeesViewTest, SetMealRowsAreFedAndSized) {
    EChooseFees meal = setMealLine("P1", "临时账单", "2");
    // Puts the set meal into the first category, so that it is found at section 0, row 0.
    meal.typeCode = "T1";
    const QString code = insertLine(meal);
    for (int k = 0; k < 3; ++k)
        DBPackageSelected::insert(
            selection("临时账单", code, "P1", "1", QString::number(k), "M" + QString::number(k), "1.5"));
    open();
    auto* collapsed = qobject_cast<ChoosePackageCell*>(row(0, 0));
    ASSERT_NE(collapsed, nullptr);
    // The three chosen dishes add 90 to the height of the row: 40 + 90 = 130 collapsed and 100 +
    // 90 = 190 expanded below. The table has to ask for the height again when the row changes.
    EXPECT_EQ(screen->chooseTableView()->rectForRowAtIndexPath({0, 0}).height(), 40 + 90);
    EXPECT_EQ(collapsed->packageSelectedArray().size(), 3);
    EXPECT_EQ(collapsed->backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(qobject_cast<QLabel*>(View::viewWithTag(collapsed, 10002))->text(), "3");
    InputDriver(screen.get(), InputDriver::Pointer::Touch).tap(row(0, 0));
    auto* expanded = qobject_cast<ChoosePackageHightCell*>(row(0, 0));
    ASSERT_NE(expanded, nullptr);
    EXPECT_EQ(screen->chooseTableView()->rectForRowAtIndexPath({0, 0}).height(), 100 + 90);
    EXPECT_EQ(expanded->backgroundColor(), QColor(Qt::white)); // white like every row
    // The expanded cell is told the view's orientation, here the landscape that open() takes by
    // default.
    EXPECT_EQ(expanded->interfaceOrientation(), 3);
    // The view answers for both kinds of expanded row, through a separate interface for each.
    EXPECT_EQ(expanded->chooseFeesHightDelegate(), static_cast<ChoosePackageHightDelegate*>(screen.get()));
}

TEST_F(ChooseFeesViewTest, RefreshKeepsTheSelectedLineOrFallsBackToTheWorkingBill) {
    add("1", "T1");
    const QString second = add("2", "T1");
    open();
    InputDriver(screen.get()).tap(row(0, 1));
    ASSERT_TRUE(screen->isAlert());
    // A line sorted before the selected one moves it down a row.
    add("0", "T1");
    screen->refreshlView();
    EXPECT_TRUE(screen->isAlert());
    // The selection follows the line's code and not its row: dish 0 goes in front and moves dish 2
    // from row 1 to row 2.
    EXPECT_EQ(screen->selectrow(), 2);
    EXPECT_NE(qobject_cast<ChooseFeesHightCell*>(row(0, 2)), nullptr);

    // The selected line vanished: nothing shows expanded, not even the line
    // that now stands in its row, and the selection is cleared.
    DBChooseFees::deleteCode(second);
    add("3", "T1");
    screen->refreshlView();
    // selectrow() keeps its last value when the selection is lost, so it means something only
    // while isAlert() is true.
    EXPECT_EQ(screen->selectrow(), 2);
    EXPECT_FALSE(screen->isAlert());
    EXPECT_EQ(qobject_cast<ChooseFeesHightCell*>(row(0, 2)), nullptr);
    EXPECT_EQ(DBSetting::find("当前选择已点菜品编号"), "0");

    // No selected line and an empty saved bill: the working bill is current again.
    DBSetting::updateWithItem("当前选择已点菜品编号", "0");
    DBSetting::updateWithItem("已点菜品账单名称", "午餐");
    // A saved bill without lines doesn't exist any more, so staying on it would show an empty list
    // under a dead name.
    screen->refreshlView();
    EXPECT_FALSE(screen->isAlert());
    EXPECT_EQ(currentBill(), "临时账单");
}

TEST_F(ChooseFeesViewTest, BusyOverlay) {
    open();
    EXPECT_FALSE(screen->avtbackView()->isVisible());
    screen->lockView(true);
    EXPECT_TRUE(screen->avtbackView()->isVisible());
    // The overlay covers the whole view, top bar included, so that no button can be reached while
    // it is busy.
    EXPECT_EQ(View::frame(screen->avtbackView()), QRectF(0, 0, 1024, 748));
    screen->lockView(false);
    EXPECT_FALSE(screen->avtbackView()->isVisible());
}

// Saves pictures of the screen for looking at. What is asserted is the size of the grabbed view;
// the rows are filled with as many different kinds of line as possible.
TEST_F(ChooseFeesViewTest, RendersInBothOrientationsWithExpandedRows) {
    DBSetting::updateWithItem("记忆餐台号", "A01");
    addSmallBill();
    EChooseFees meal = setMealLine("P1", "临时账单", "2");
    meal.typeCode = "T2";
    meal.feesName = "双人套餐";
    meal.changeFlag = "1";
    meal.servingMode = "S1";
    meal.quantity = "2";
    const QString code = insertLine(meal);
    for (int k = 0; k < 3; ++k)
        DBPackageSelected::insert(
            selection("临时账单", code, "P1", "1", QString::number(k), "M" + QString::number(k), "1.5"));
    add("7", "T1", "1", "10", "10", "午餐");
    // A line with make fees: its row shows its money with them.
    EChooseFees cooked = billLine("8", "临时账单", "2");
    cooked.typeCode = "T2";
    cooked.price = "12.8";
    cooked.money = "25.6";
    cooked.addMakeFee = "6";
    insertLine(cooked);
    for (int orientation : {1, 3}) {
        open(orientation);
        InputDriver input(screen.get());
        // Dish 3 comes first in the second category, so the set meal is in row 1 and the line with
        // make fees after it.
        input.tap(row(1, 1)); // the set meal
        // Only one line is expanded at a time: the ordinary one gets a picture of its own.
        QImage image = screen->grab().toImage();
        // The portrait picture is 768 x 1004 although open() passes a landscape frame, so this
        // also checks that the view resized itself.
        EXPECT_EQ(image.size(), orientation == 1 ? QSize(768, 1004) : QSize(1024, 748));
        const QString name = orientation == 1 ? "portrait" : "landscape";
        image.save(QString(renderDir() + "/terminal-bill-setmeal-" + name + ".png"));
        input.tap(row(0, 0));
        screen->grab().toImage().save(QString(renderDir() + "/terminal-bill-line-" + name + ".png"));
    }
}
