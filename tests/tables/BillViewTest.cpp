/*
 * Exercises the bill view of the desk board from the pure text rules of a row up to whole taps and
 * rendered pictures. A test fills the bill table with writeBill, builds a board with open, and
 * then calls query, which clicks the menu entry, checks the CXZD request and plays the server's
 * answer so that the bill view appears. From there taps go through the InputDriver, and results
 * are read back from the board's groups, its widgets, the alerts, the stored lines and the
 * operations held by the recording source. The order matters: the stored lines must be in place
 * before query, and query needs the board that open made. Alerts and recorded operations are
 * cleared by open, so that each check counts only what followed it.
 */
#include "BoardFixture.h"
#include "RecordingDeskSources.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Picture.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "platform/ToolBar.h"
#include "store/BillRows.h"
#include "store/DBFees.h"
#include "store/DBInquireChooseFees.h"
#include "store/DBType.h"
#include "store/DBWhys.h"
#include "support/InputDriver.h"
#include "support/QtPrinters.h"
#include "support/RenderPath.h"
#include "support/TextContrast.h"
#include "tables/InquireChooseFeesCell.h"

using platform::Button;
using platform::Label;
using platform::Scheduler;
using platform::TextField;
using platform::View;
using Pointer = InputDriver::Pointer;

namespace {
// The pick test runs once for each of these, so mouse and touch must lead to the same picks.
const Pointer pointers[] = {Pointer::Mouse, Pointer::Touch};
const char* name(Pointer pointer) {
    return pointer == Pointer::Mouse ? "mouse" : "touch";
}

// Builds a bill line whose price and money stay 10.00 whatever the amount, so these lines are no
// use for checking sums. The selected flag and the return reason are not set here, which is why an
// untouched line shows an empty flag in picks().
EInquireChooseFees line(const char* feesCode, const char* feesName, const char* type, const char* amount,
                        const char* quantity = "0") {
    EInquireChooseFees l;
    l.feesCode = feesCode;
    l.feesName = QString::fromUtf8(feesName);
    l.feesType = type;
    l.unit = QStringLiteral("份");
    l.price = "10.00";
    l.amount = amount;
    l.quantity = quantity;
    l.money = "10.00";
    l.backFeesAmount = "0";
    l.backFeesQuantity = "0";
    return l;
}

// Compares the cache keys and not the pixels, so it holds only when the button carries the very
// picture that the name yields. A null widget or one that is no Button gives false, so a wrong tag
// fails the check and does not crash.
bool shows(QWidget* button, const char* picture) {
    auto* b = qobject_cast<Button*>(button);
    return b && b->backgroundImage().cacheKey() == platform::Picture::named(picture).cacheKey();
}
} // namespace

TEST(InquireChooseFeesCellRules, ReturnStepsAreCappedAndTrimmed) {
    // A 1.5 line: up, up (capped), down, down, down (floored).
    QString back = "0";
    // Each step moves by 1: 0 to 1, then 2 is cut to the line's 1.5, then down to 0.5, and from
    // there 0.5 - 1 is held at 0, where a further step stays. No trailing ".0" may appear in the
    // texts.
    QStringList seen;
    back = InquireChooseFeesCell::raisedValue(back, "1.5");
    seen << back;
    back = InquireChooseFeesCell::raisedValue(back, "1.5");
    seen << back;
    for (int i = 0; i < 3; ++i) {
        back = InquireChooseFeesCell::loweredValue(back);
        seen << back;
    }
    EXPECT_EQ(seen, QStringList({"1", "1.5", "0.5", "0", "0"}));
    // Empty and non-numeric texts read 0.
    EXPECT_EQ(InquireChooseFeesCell::raisedValue("", "3"), "1");
    EXPECT_EQ(InquireChooseFeesCell::raisedValue("abc", "2"), "1");
    // An empty limit reads 0 as well, so raising 1 is capped at 0 and the value falls.
    EXPECT_EQ(InquireChooseFeesCell::raisedValue("1", ""), "0");
    EXPECT_EQ(InquireChooseFeesCell::loweredValue("x"), "0");

    // Mode 7010 needs a bare number to step up and down, so "0" and even an empty text show as 0.
    // The other modes wrap the count as "(2只)" and show nothing for zero or empty.
    const struct {
        const char* quantity;
        int mode;
        const char* text;
    } pieces[] = {
        {"0", 7010, "0"}, {"0", 7008, ""},      {"", 7011, ""},       {"", 7010, "0"},
        {"2", 7010, "2"}, {"2", 7009, "(2只)"}, {"2", 7011, "(2只)"},
    };
    for (const auto& c : pieces)
        EXPECT_EQ(InquireChooseFeesCell::piecesText(c.quantity, c.mode), QString::fromUtf8(c.text))
            << c.quantity << " " << c.mode;
    // Without an amount there is no currency sign either.
    EXPECT_EQ(InquireChooseFeesCell::moneyText(""), "");
    EXPECT_EQ(InquireChooseFeesCell::moneyText("12.5"), "¥12.5");
}

TEST(DeskDateDifference, CountsCalendarUnitsFromTheFirstTimeToTheSecond) {
    // January 31 plus one month lands on February 29, since 2024 is a leap year; one more day
    // reaches March 1, and 10:00:00 to 11:02:03 leaves 1 hour, 2 minutes and 3 seconds.
    const QDateTime from(QDate(2024, 1, 31), QTime(10, 0, 0));
    EXPECT_EQ(DeskStatusView::getDateToDateDays(from, QDateTime(QDate(2024, 3, 1), QTime(11, 2, 3))),
              (DeskStatusModel::DateComponents{0, 1, 1, 1, 2, 3}));
    // 3725 seconds are 3600 + 120 + 5, hence 1 hour, 2 minutes and 5 seconds.
    EXPECT_EQ(DeskStatusView::getDateToDateDays(from, from.addSecs(3725)),
              (DeskStatusModel::DateComponents{0, 0, 0, 1, 2, 5}));
    // When the second time is the earlier one the parts turn negative: 65 seconds back are -1
    // minute and -5 seconds.
    EXPECT_EQ(DeskStatusView::getDateToDateDays(from.addSecs(65), from),
              (DeskStatusModel::DateComponents{0, 0, 0, 0, -1, -5}));
    EXPECT_EQ(DeskStatusModel::elapsedText(from, from.addSecs(3725)), "02:05");
    // An invalid time yields all zero parts and not a difference from some default date.
    EXPECT_EQ(DeskStatusView::getDateToDateDays(QDateTime(), from), DeskStatusModel::DateComponents{});
}

// The board in normal mode over the fixture's tables, two categories, three
// reasons (one of another kind) and a recording source; a bill query answered
// opens the bill view.
class BillViewTest : public BoardTest {
protected:
    // The categories go in with 02 before 01, while their sort numbers run the other way, so a
    // list that starts with 凉菜 was not simply left in insertion order.
    void SetUp() override {
        useNormalMode();
        BoardTest::SetUp();
        DBType::insert({"02", "热菜", "B1", "2"});
        DBType::insert({"01", "凉菜", "B1", "1"});
        DBWhys::insert({"R1", "上错菜", "1", "1"});
        DBWhys::insert({"R2", "客人不要", "1", "2"});
        DBWhys::insert({"R3", "其他类型", "2", "3"});
        DBSetting::updateWithItem("餐台名称", "桌103");
    }
    // The driver holds a raw pointer to the board and the board one to the source, so they go in
    // that order, and both before the base fixture is torn down.
    void TearDown() override {
        input.reset();
        board.reset();
        BoardTest::TearDown();
    }
    // Lines: a 1.5 and a 1 of 凉菜, a 2 of 热菜, and three never listed for
    // picking (amount -1, empty, text).
    static void writeBill() {
        // Clearing first lets a test call this again inside a loop. The two 凉菜 lines have a 热菜
        // line between them, so grouping must gather them while keeping C02 ahead of C01, the
        // order they were stored in.
        DBInquireChooseFees::clear();
        DBInquireChooseFees::insert(line("C02", "拍黄瓜", "01", "1.5", "2"));
        DBInquireChooseFees::insert(line("H01", "回锅肉", "02", "2", "1"));
        DBInquireChooseFees::insert(line("C01", "皮蛋豆腐", "01", "1"));
        DBInquireChooseFees::insert(line("X01", "退掉的", "01", "-1"));
        DBInquireChooseFees::insert(line("X02", "空的", "02", ""));
        DBInquireChooseFees::insert(line("X03", "乱的", "02", "abc"));
    }
    // Orientation 1 is portrait and 3 is landscape. The old driver is dropped before its board is
    // replaced, since it would otherwise point at a destroyed widget. Source and alerts are
    // cleared last, so whatever building the board caused is not counted.
    void open(int orientation = 1, Pointer pointer = Pointer::Mouse) {
        input.reset();
        board = makeBoard(orientation, &source);
        input = std::make_unique<InputDriver>(board.get(), pointer);
        source.clear();
        alerts.clear();
    }
    // The table's menu entry, then the server's answer.
    void query(int mode, const QString& desk = "103") {
        // The menu entry takes the table number from this setting, so it has to be written before
        // the click.
        DBSetting::updateWithItem("当前选择的桌台编号", desk);
        board->opeListClick(mode);
        // value(0) gives an empty hand-over when nothing was sent, so a missing request fails the
        // comparison without reading past the list. A failed ASSERT leaves only this helper; the
        // calling test goes on.
        ASSERT_EQ(source.operations.value(0), (HandOver{"CXZD", {desk, "", "", "", ""}}));
        // The request is dropped here so that the operation a test confirms later is the first one
        // recorded.
        source.clear();
        board->fullDataWithSender("CXZD", true, "");
        ASSERT_NE(board->billDeskView(), nullptr);
    }
    QWidget* control(int tag) const { return View::viewWithTag(board->billDeskView(), tag); }
    // Gives null when the cell is missing or of another class; section is the group's place in
    // billMutableArray and row the line's place in that group.
    InquireChooseFeesCell* row(int section, int row) const {
        return qobject_cast<InquireChooseFeesCell*>(
            board->showBillTableView()->cellForRowAtIndexPath({section, row}));
    }
    // Writes each group as "name:code,code" in display order, so one comparison covers grouping,
    // order and filtering together.
    QStringList listed() const {
        QStringList codes;
        for (const auto& group : board->billMutableArray()) {
            QStringList lines;
            for (const auto& l : group.lines)
                lines << l->feesCode;
            codes << group.type.name + ":" + lines.join(',');
        }
        return codes;
    }
    // The confirm button is the second of two toolbar items. In the query mode the bar holds one
    // item, and the result is null.
    Button* doneButton() const {
        const QList<Button*> items = board->showToolbar()->items();
        return items.size() == 2 ? items.at(1) : nullptr;
    }
    // Picks as "section.row=flag/amount/pieces" and the group and select-all flags.
    QString picks() const {
        // For example "0[1/1.5/2 /0/0]" is a group not fully picked, whose first line is picked
        // with 1.5 and 2 pieces to return. The second line starts with an empty flag because it
        // was never touched; a line that was picked and then unpicked shows 0 there.
        QStringList out;
        for (const auto& group : board->billMutableArray()) {
            QStringList lines;
            for (const auto& l : group.lines)
                lines << QString("%1/%2/%3").arg(l->selectedFlag, l->backFeesAmount, l->backFeesQuantity);
            out << QString("%1[%2]").arg(group.allPicked).arg(lines.join(' '));
        }
        return out.join(' ') + QString(" all=%1").arg(board->cesllSelectFlag());
    }
    void tapDone() {
        ASSERT_NE(doneButton(), nullptr);
        input->tap(doneButton());
    }

    // Declared before the board so that it is destroyed after it: the board keeps a pointer to it,
    // and a test reads its counters even when the board has already gone.
    RecordingDeskSource source;
    std::unique_ptr<DeskStatusView> board;
    std::unique_ptr<InputDriver> input;
};

TEST_F(BillViewTest, EachAnswerShowsTheMessageClosesItsFormAndRefreshesOnTime) {
    // Both refresh numbers are running totals, so CT with 1 and 1 refreshed on the first turn and
    // not again, while KT with 0 and 1 waited for the second.
    const struct {
        const char* sender;
        bool succes;
        bool alert;
        int refreshAtOnce; // after the next turn
        int refreshLater;  // after one second
    } cases[] = {
        {"KT", true, true, 0, 1},    {"YDKT", true, true, 0, 1}, {"CT", true, true, 1, 1},
        {"BT", true, true, 0, 1},    {"HT", true, true, 1, 1},   {"XGTT", true, true, 0, 0},
        {"KHYQ", true, true, 0, 0},  {"DYDC", true, true, 0, 0}, {"ZZCC", true, true, 0, 0},
        {"CC", true, true, 0, 0},    {"CLQC", true, true, 0, 0}, {"TC", true, true, 0, 0},
        {"ZZQC", false, true, 0, 0}, {"KT", false, true, 0, 0},  {"XYZ", true, false, 0, 0},
    };
    writeBill();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender);
        open();
        // All four forms and the bill are open at once, so each case shows both that the right one
        // closes and that the others stay.
        board->showOpenDeskView();
        board->showBookDeskView();
        board->showPeloDeskView();
        board->showRemarkDeskView();
        query(DeskStatusView::rushMode);
        alerts.clear();
        board->fullDataWithSender(c.sender, c.succes, "服务器的话");
        if (c.alert) {
            ASSERT_EQ(alerts.shown().size(), 1);
            EXPECT_EQ(alerts.shown()[0].title, "提示");
            EXPECT_EQ(alerts.shown()[0].message, "服务器的话");
            EXPECT_EQ(alerts.shown()[0].buttons, QStringList{"好"});
        } else {
            EXPECT_TRUE(alerts.shown().isEmpty());
        }
        const QString s = c.sender;
        // Closing depends on the sender and not on success: the failed KT case closes the
        // open-table form too, but its refresh counts stay 0.
        EXPECT_EQ(board->openDeskView() == nullptr, s == "KT");
        EXPECT_EQ(board->bookDeskView() == nullptr, s == "YDKT");
        EXPECT_EQ(board->peloDeskView() == nullptr, s == "XGTT");
        EXPECT_EQ(board->remarkDeskView() == nullptr, s == "KHYQ");
        // ZZQC comes as a failure in the table and still closes the bill. XYZ, a sender the board
        // does not know, closes nothing and shows no alert.
        const bool closesBill = QStringList{"ZZCC", "CC", "CLQC", "TC", "ZZQC"}.contains(s);
        EXPECT_EQ(board->billDeskView() == nullptr, closesBill);
        // The flag is 1 while the bill view is open and returns to 0 when it closes.
        EXPECT_EQ(board->refreshFlag(), closesBill ? 0 : 1);
        // The refresh is a delayed call: never before the alert.
        EXPECT_EQ(source.refreshed, 0);
        // Advancing by 0 runs just the calls that are already due, which separates an immediate
        // refresh from one set a second later.
        Scheduler::advance(0);
        EXPECT_EQ(source.refreshed, c.refreshAtOnce);
        Scheduler::advance(1.0);
        EXPECT_EQ(source.refreshed, c.refreshLater);
    }
}

TEST_F(BillViewTest, ARefreshDueAfterTheBoardHasGoneNeverRuns) {
    open();
    board->fullDataWithSender("KT", true, "ok");
    // The refresh is pending at this point. The source belongs to the fixture and outlives the
    // board, so a late call would still be counted.
    board.reset();
    Scheduler::advance(2);
    EXPECT_EQ(source.refreshed, 0);
}

TEST_F(BillViewTest, AFailedQueryShowsTheMessageAndOpensNothing) {
    open();
    DBSetting::updateWithItem("当前选择的桌台编号", "103");
    board->opeListClick(DeskStatusView::queryMode);
    board->fullDataWithSender("CXZD", false, "没有账单");
    EXPECT_EQ(board->billDeskView(), nullptr);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].message, "没有账单");
    // A flag of 1 would mean that the board took the bill for open.
    EXPECT_EQ(board->refreshFlag(), 0);
}

TEST_F(BillViewTest, LinesAreGroupedByCategoryWithUnknownOnesLast) {
    writeBill();
    // A line of no category and one of a category the terminal does not know.
    DBInquireChooseFees::insert(line("N01", "无类", "0", "1"));
    // Neither "0" nor "ZZ" matches a stored category, so both lines share one group, 未知类型, whose
    // sort number 999999 puts it behind the real ones.
    DBInquireChooseFees::insert(line("N02", "外来", "ZZ", "1"));
    open();
    query(DeskStatusView::queryMode);
    // The query mode lists every stored line, even those with an amount of -1, an empty one or
    // plain text.
    EXPECT_EQ(listed(), QStringList({"凉菜:C02,C01,X01", "热菜:H01,X02,X03", "未知类型:N01,N02"}));
    EXPECT_EQ(board->billMutableArray().last().type.sortno, "999999");
    // Picking modes list only lines of an amount above 0.
    open();
    query(DeskStatusView::returnMode);
    EXPECT_EQ(listed(), QStringList({"凉菜:C02,C01", "热菜:H01", "未知类型:N01,N02"}));

    // Headers: the category's name and, when picking, the group's button.
    platform::TableView* table = board->showBillTableView();
    ASSERT_EQ(table->numberOfSections(), 3);
    QWidget* header = table->headerViewForSection(1);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->findChild<Label*>()->text(), "热菜");
    // A group's button carries the first tag plus its section number, so section 1 is found at the
    // base tag plus 1.
    EXPECT_TRUE(shows(View::viewWithTag(header, DeskStatusView::firstGroupButtonTag + 1), "cesllSelect.png"));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 45);
    EXPECT_EQ(View::frame(table), QRectF(0, 120, 768, 1004 - 120));

    // An empty bill: the header and an empty table.
    DBInquireChooseFees::clear();
    open();
    query(DeskStatusView::rushMode);
    EXPECT_TRUE(board->billMutableArray().isEmpty());
    EXPECT_EQ(board->showBillTableView()->numberOfSections(), 0);
    EXPECT_NE(control(DeskStatusView::selectAllTag), nullptr);
    // The rush mode has a lower header than the return mode, so its table starts at 84 and not at
    // 120; both reach down to 1004.
    EXPECT_EQ(View::frame(board->showBillTableView()), QRectF(0, 84, 768, 1004 - 84));
}

TEST_F(BillViewTest, TheShowModeSampleBillStandsForTheServer) {
    // SetUp chose the normal mode, so the show mode and its data are put in place before the board
    // is built.
    useShowMode();
    createData();
    DBType::insert({"01", "凉菜", "B1", "1"});
    // Only this one sample dish is in the book with a known category. It takes its name and group
    // from there, while the others fall into 未知类型.
    EFees dish;
    dish.code = "01001";
    dish.name = "本店鱼香肉丝";
    dish.typeCode = "01";
    DBFees::insert(dish);
    open();
    // Without table 001.
    board->opeListClick(DeskStatusView::rushMode);
    board->fullDataWithSender("CXZD", true, "操作已完成");
    EXPECT_TRUE(alerts.shown().isEmpty());
    EXPECT_EQ(listed(), QStringList({"凉菜:01001", "未知类型:02002,05003,05005"}));
    EXPECT_EQ(board->billMutableArray().at(0).lines.at(0)->feesName, "本店鱼香肉丝");
    auto* title = qobject_cast<Label*>(View::viewWithTag(board->showToolbar(), DeskStatusView::billTitleTag));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "催菜 -- 没找到餐台");

    addDesk("001", "一号桌", "A", "T1", "01");
    board->opeListClick(DeskStatusView::queryMode);
    board->fullDataWithSender("CXZD", true, "操作已完成");
    // The four codes added to the rush list above appear because this mode does not drop lines by
    // their amount.
    EXPECT_EQ(listed(), QStringList({"凉菜:01001", "未知类型:02002,05002,05003,05005,05007,99007,99008"}));
    title = qobject_cast<Label*>(View::viewWithTag(board->showToolbar(), DeskStatusView::billTitleTag));
    EXPECT_EQ(title->text(), "账单查询 -- 一号桌");
    // 88 + 1500 - 1000 + 88 + 1500 - 1000 - 28 - 28: the lines add up to the total.
    const QList<QPair<int, QString>> fields = {{9922, "¥1120"}, {9904, "7"},  {9910, "7"},
                                               {9914, "30"},    {9916, "70"}, {9918, "全单少辣"},
                                               {9906, "10:10"}};
    for (const auto& [tag, text] : fields) {
        auto* field = qobject_cast<TextField*>(control(tag));
        ASSERT_NE(field, nullptr) << tag;
        EXPECT_EQ(field->text(), text) << tag;
        // The header fields only display the bill, so none of them may take input.
        EXPECT_FALSE(field->isEnabled()) << tag;
    }
    EXPECT_EQ(qobject_cast<Label*>(control(9921))->text(), "合计金额:");
    // A copy, so the values stay valid when the bill is queried again below. The line is 02002,
    // and its money is 1000.00 × 1.5 = 1500.00.
    const EInquireChooseFees second = *board->billMutableArray().at(1).lines.at(0);
    EXPECT_EQ(QStringList({second.unit, second.price, second.amount, second.quantity, second.money,
                           second.upFeesMode, second.proMode, second.affirmFlag, second.selectedFlag,
                           second.backFeesAmount, second.backFeesQuantity}),
              QStringList({"斤", "1000.00", "1.5", "1", "1500.00", "1", "", "未划菜", "", "0", "0"}));
    // Bill query rows show the money columns and nothing to pick.
    InquireChooseFeesCell* cell = row(1, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->pickButton(), nullptr);
    EXPECT_EQ(cell->priceLabel()->text(), "¥1000.00");
    EXPECT_EQ(cell->quantityLabel()->text(), "(1只)");
    EXPECT_EQ(cell->affirmFlagLabel()->text(), "未划菜");
    // One item means there is no confirm button, as this mode has nothing to send.
    EXPECT_EQ(board->showToolbar()->items().size(), 1);

    // Every line's money is its price times its amount, returns counting
    // against the bill; the dish in the book brings its own price.
    dish.price = "60";
    dish.unit = "份";
    // The old entry is cleared first so that the book holds the dish once, now with a price and a
    // unit.
    DBFees::clear();
    DBFees::insert(dish);
    addDesk("002", "二号桌", "A", "T1", "01");
    DBSetting::updateWithItem("当前选择的桌台编号", "002");
    board->opeListClick(DeskStatusView::queryMode);
    board->fullDataWithSender("CXZD", true, "操作已完成");
    title = qobject_cast<Label*>(View::viewWithTag(board->showToolbar(), DeskStatusView::billTitleTag));
    EXPECT_EQ(title->text(), "账单查询 -- 二号桌");
    double sum = 0;
    for (const auto& group : board->billMutableArray()) {
        for (const auto& line : group.lines) {
            EXPECT_DOUBLE_EQ(line->money.toDouble(), line->price.toDouble() * line->amount.toDouble())
                << line->feesCode.toStdString();
            sum += line->money.toDouble();
        }
    }
    EXPECT_EQ(board->billMutableArray().at(0).lines.at(0)->price, "60");
    EXPECT_EQ(board->billMutableArray().at(0).lines.at(0)->unit, "份");
    EXPECT_DOUBLE_EQ(sum, 1120 - 88 + 60);
    EXPECT_EQ(qobject_cast<TextField*>(control(9922))->text(), "¥1092");
}

TEST_F(BillViewTest, PicksFollowTheLinesTheGroupsAndSelectAll) {
    writeBill();
    // The bill is written once, before the loop. The second pass expects blank flags again, so
    // taps alone must not reach the stored lines.
    for (Pointer pointer : pointers) {
        SCOPED_TRACE(name(pointer));
        open(1, pointer);
        query(DeskStatusView::returnMode);
        ASSERT_EQ(listed(), QStringList({"凉菜:C02,C01", "热菜:H01"}));
        QWidget* all = control(DeskStatusView::selectAllTag);
        EXPECT_EQ(picks(), "0[/0/0 /0/0] 0[/0/0] all=0");

        input->tap(row(0, 0)->pickButton());
        // Picking a line fills in its whole amount and all its pieces, here 1.5 and 2.
        EXPECT_EQ(picks(), "0[1/1.5/2 /0/0] 0[/0/0] all=0");
        EXPECT_TRUE(shows(row(0, 0)->pickButton(), "cellSelected.png"));
        EXPECT_EQ(row(0, 0)->backAmountLabel()->text(), "1.5");
        input->tap(row(0, 1)->pickButton());
        // Both lines of the first group are picked, so the group flag turns to 1; select-all stays
        // 0 because of the other group.
        EXPECT_EQ(picks(), "1[1/1.5/2 1/1/0] 0[/0/0] all=0");
        QWidget* header0 = board->showBillTableView()->headerViewForSection(0);
        EXPECT_TRUE(
            shows(View::viewWithTag(header0, DeskStatusView::firstGroupButtonTag), "cellSelected.png"));

        // Raising an unpicked line's return amount picks it; now every line is.
        input->tap(row(1, 0)->amountAddButton());
        // H01 goes from 0 to 1 of its 2 and counts as picked without being complete. It is the
        // only line of its group, so the group and select-all follow. Its pieces stay 0, unlike
        // after a tap on the pick button.
        EXPECT_EQ(picks(), "1[1/1.5/2 1/1/0] 1[1/1/0] all=1");
        EXPECT_TRUE(shows(all, "cellSelected.png"));

        // Lowering to 0 unpicks, leaves the pieces, and shows select-all unpicked.
        input->tap(row(0, 0)->amountSubButton());
        // 1.5 - 1 leaves 0.5, which is still above 0, so the pick holds.
        EXPECT_EQ(picks(), "1[1/0.5/2 1/1/0] 1[1/1/0] all=1");
        input->tap(row(0, 0)->amountSubButton());
        // 0.5 - 1 is floored at 0, and the line, its group and select-all all lose their flags.
        EXPECT_EQ(picks(), "0[0/0/2 1/1/0] 1[1/1/0] all=0");
        EXPECT_TRUE(shows(all, "cesllSelect.png"));
        // Pieces stay within the line's and never change the pick.
        input->tap(row(1, 0)->quantityAddButton());
        input->tap(row(1, 0)->quantityAddButton());
        input->tap(row(0, 0)->quantitySubButton());
        // H01 has one piece, so the second raise changes nothing. C02 drops from 2 pieces to 1
        // although it is not picked.
        EXPECT_EQ(picks(), "0[0/0/1 1/1/0] 1[1/1/1] all=0");

        // A fully picked group unpicks while the other stays as it was.
        input->tap(View::viewWithTag(board->showBillTableView()->headerViewForSection(1),
                                     DeskStatusView::firstGroupButtonTag + 1));
        // Unpicking through the group also sets the amount and the pieces back to 0.
        EXPECT_EQ(picks(), "0[0/0/1 1/1/0] 0[0/0/0] all=0");
        input->tap(View::viewWithTag(board->showBillTableView()->headerViewForSection(0),
                                     DeskStatusView::firstGroupButtonTag));
        // The first group was only partly picked, so the tap picks all of it and refills C02 to
        // its full 1.5 and 2 pieces.
        EXPECT_EQ(picks(), "1[1/1.5/2 1/1/0] 0[0/0/0] all=0");

        input->tap(all);
        // With one group picked and the other not, select-all picks everything; only a tap while
        // all is picked clears it.
        EXPECT_EQ(picks(), "1[1/1.5/2 1/1/0] 1[1/2/1] all=1");
        input->tap(all);
        EXPECT_EQ(picks(), "0[0/0/0 0/0/0] 0[0/0/0] all=0");
        EXPECT_TRUE(shows(row(1, 0)->pickButton(), "cesllSelect.png"));
        EXPECT_TRUE(source.operations.isEmpty());
    }
}

TEST_F(BillViewTest, ConfirmSendsTheOperationOfTheModeForTheQueriedTable) {
    // The clock is fixed because a return sends a time stamp. 13:05:09 on May 15 becomes
    // "0515:01:05:09", with the hour on a twelve-hour clock.
    platform::Clock::setNowFunction([] { return QDateTime(QDate(2024, 5, 15), QTime(13, 5, 9)); });
    const struct {
        int mode;
        bool everything;
        HandOver sent;
    } cases[] = {
        {7008, true, {"ZZCC", {"103", "", "", "", ""}}},
        {7008, false, {"CC", {"103", "", "", "", ""}}},
        {7009, true, {"ZZQC", {"103", "", "", "", ""}}},
        {7009, false, {"QC", {"103", "", "", "", ""}}},
        {7010, false, {"TC", {"103", "8a42", "0515:01:05:09", "", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent.oper.toStdString());
        writeBill();
        open();
        query(c.mode);
        if (c.everything) {
            input->tap(control(DeskStatusView::selectAllTag));
        } else {
            // One line from each group leaves C01 unpicked, so the operation for a part of the
            // bill has to go out and not the one for all of it.
            input->tap(row(0, 0)->pickButton());
            input->tap(row(1, 0)->pickButton());
        }
        if (c.mode == DeskStatusView::returnMode) {
            input->tap(control(DeskStatusView::reasonButtonTag));
            ASSERT_NE(board->backFeesWhyTableView(), nullptr);
            // Row 1 is the second reason, R2, which the stored lines must carry below.
            input->tap(board->backFeesWhyTableView()->cellForRowAtIndexPath({0, 1}));
            input->tap(control(DeskStatusView::authorisationFieldTag));
            input->type("8a42");
            EXPECT_TRUE(
                qobject_cast<TextField*>(control(DeskStatusView::authorisationFieldTag))->isSecureEntry());
        }
        tapDone();
        ASSERT_EQ(source.operations.size(), 1);
        EXPECT_EQ(source.operations[0], c.sent);
        // The picks are stored, the reason on every line; the view stays open.
        QStringList stored;
        // The lines come back in the order they were stored. The reason is written even to
        // unpicked lines and to the X lines, which the view never listed.
        for (const EInquireChooseFees& l : DBInquireChooseFees::findAll())
            stored << l.feesCode + "=" + l.selectedFlag + "/" + l.backFeesWhy;
        if (c.mode == DeskStatusView::returnMode)
            EXPECT_EQ(stored,
                      QStringList({"C02=1/R2", "H01=1/R2", "C01=/R2", "X01=/R2", "X02=/R2", "X03=/R2"}));
        else
            EXPECT_EQ(DBInquireChooseFees::countWithSelected(), c.everything ? 3 : 2);
        EXPECT_NE(board->billDeskView(), nullptr);
    }
}

TEST_F(BillViewTest, ConfirmWithNothingPickedSaysSoAndSendsNothing) {
    const struct {
        int mode;
        const char* message;
    } cases[] = {{7008, "请先选择催菜菜品"}, {7009, "请先选择起菜菜品"}, {7010, "请先选择退菜菜品"}};
    // The bill and the board are made anew for each mode, so no pick or alert carries over from
    // the mode before.
    for (const auto& c : cases) {
        writeBill();
        open();
        query(c.mode);
        tapDone();
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown()[0].message, QString::fromUtf8(c.message));
        EXPECT_EQ(alerts.shown()[0].buttons, QStringList{"知道了"});
        EXPECT_TRUE(source.operations.isEmpty());
    }
    // Select-all on a bill without lines shows picked, and still nothing goes.
    DBInquireChooseFees::clear();
    open();
    query(DeskStatusView::rushMode);
    input->tap(control(DeskStatusView::selectAllTag));
    EXPECT_EQ(board->cesllSelectFlag(), 1);
    EXPECT_TRUE(shows(control(DeskStatusView::selectAllTag), "cellSelected.png"));
    tapDone();
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].message, "请先选择催菜菜品");
    EXPECT_TRUE(source.operations.isEmpty());
}

TEST_F(BillViewTest, AFailedPickWriteSendsNothingAndKeepsTheView) {
    writeBill();
    open();
    query(DeskStatusView::rushMode);
    input->tap(row(0, 0)->pickButton());
    // C01 is not picked, yet its failing write stops the confirm: the flags of unpicked lines are
    // stored as well. It comes after C02 in the bill, so one write has already succeeded by then.
    failWhen("UPDATE", "TabInquireChooseFees", "NEW.FeesCode = 'C01'");
    tapDone();
    EXPECT_TRUE(source.operations.isEmpty());
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].message, "保存失败");
    EXPECT_EQ(DBInquireChooseFees::countWithSelected(), 0); // the first line's write was undone too
    EXPECT_NE(board->billDeskView(), nullptr);
    // The picks on the screen are kept, so the user can confirm again without choosing anew.
    EXPECT_EQ(picks(), "0[1/1.5/2 /0/0] 0[/0/0] all=0");
}

TEST_F(BillViewTest, TheReasonPickerListsEveryReasonAndANewViewStartsWithoutOne) {
    writeBill();
    open();
    query(DeskStatusView::returnMode);
    input->tap(control(DeskStatusView::reasonButtonTag));
    ASSERT_NE(board->backFeesWhyView(), nullptr);
    QWidget* panel = View::viewWithTag(board->backFeesWhyView(), DeskStatusView::reasonPanelTag);
    ASSERT_NE(panel, nullptr);
    // The panel is a 445 square centred on the portrait screen: (768 - 445) / 2 = 161.5 and (1004
    // - 445) / 2 = 279.5.
    EXPECT_EQ(View::frame(panel), QRectF(161.5, 279.5, 445, 445));
    platform::TableView* list = board->backFeesWhyTableView();
    // R3 is of another kind than the first two and is listed all the same.
    ASSERT_EQ(list->numberOfRowsInSection(0), 3);
    auto* third = qobject_cast<platform::TableViewCell*>(list->cellForRowAtIndexPath({0, 2}));
    EXPECT_EQ(third->textLabel()->text(), "其他类型");
    // 取消 changes nothing.
    input->tap(View::viewWithTag(panel, DeskStatusView::reasonCancelTag));
    EXPECT_EQ(board->backFeesWhyView(), nullptr);
    EXPECT_EQ(board->backFeesWhyString(), "");

    input->tap(control(DeskStatusView::reasonButtonTag));
    input->tap(board->backFeesWhyTableView()->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(board->backFeesWhyView(), nullptr);
    // The board keeps the reason's code, while the field shows its name.
    EXPECT_EQ(board->backFeesWhyString(), "R1");
    EXPECT_EQ(qobject_cast<TextField*>(control(DeskStatusView::reasonFieldTag))->text(), "上错菜");

    // The next bill view shows no reason, and sends none.
    query(DeskStatusView::returnMode);
    EXPECT_EQ(board->backFeesWhyString(), "");
    EXPECT_EQ(qobject_cast<TextField*>(control(DeskStatusView::reasonFieldTag))->text(), "");
    input->tap(row(0, 0)->pickButton());
    tapDone();
    ASSERT_EQ(source.operations.size(), 1);
    // The first stored line is C02, the one just picked, so an R1 left over from the earlier view
    // would show here.
    EXPECT_EQ(DBInquireChooseFees::findAll().at(0).backFeesWhy, "");
}

TEST_F(BillViewTest, ARotationMovesTheHeaderAndConfirmStillNamesTheQueriedTable) {
    writeBill();
    open(1);
    // A table other than the helper's default, so that the confirm below proves which one was
    // remembered.
    query(DeskStatusView::returnMode, "105");
    input->tap(row(0, 0)->pickButton());
    // The bill view is already open with a pick in it, so this has to lay out the existing view
    // again and keep its state.
    board->reSetFrameWithInterfaceOrientation(3);
    EXPECT_EQ(View::frame(board->billDeskView()), QRectF(0, 0, 1024, 748));
    EXPECT_EQ(View::frame(control(9902)), QRectF(100, 48, 350, 30));
    EXPECT_EQ(View::frame(control(9905)), QRectF(552, 48, 350, 30));
    EXPECT_EQ(View::frame(control(9914)), QRectF(848, 80, 100, 45));
    EXPECT_EQ(View::frame(control(DeskStatusView::selectAllTag)), QRectF(7, 85, 37, 33));
    EXPECT_EQ(View::frame(board->showBillTableView()), QRectF(0, 120, 1024, 748 - 120));
    EXPECT_EQ(View::frame(row(0, 0)->amountAddButton()).x(), 5 + 743);
    // The pick survived; the rows are laid out for landscape.
    EXPECT_EQ(picks(), "0[1/1.5/2 /0/0] 0[/0/0] all=0");
    input.reset();
    input = std::make_unique<InputDriver>(board.get());
    tapDone();
    ASSERT_EQ(source.operations.size(), 1);
    EXPECT_EQ(source.operations[0].values.at(0), "105");

    // Rush headings in both orientations, and the title centred on the bar.
    open(3);
    query(DeskStatusView::rushMode);
    EXPECT_EQ(View::frame(control(9906)), QRectF(780, 44, 100, 45));
    // Centred on the landscape bar: (1024 - 400) / 2 = 312.
    EXPECT_EQ(View::frame(View::viewWithTag(board->showToolbar(), DeskStatusView::billTitleTag)),
              QRectF(312, 2, 400, 40));
    EXPECT_EQ(View::frame(doneButton()).right(), 1024 - 6);
    // Orientation 2 is portrait too, and the headings return to its positions while the rush view
    // stays open.
    board->reSetFrameWithInterfaceOrientation(2);
    EXPECT_EQ(View::frame(control(9906)), QRectF(548, 44, 100, 45));
    EXPECT_EQ(View::frame(control(9901)), QRectF(55, 44, 100, 45));
}

TEST_F(BillViewTest, AmountAndUnitStandApartUnderTheirHeadingsAndAReturnAmountSaysItsUnit) {
    // Where a label's letters lie on the bill view.
    const auto letters = [this](QLabel* label) {
        const QRect box =
            label->fontMetrics().boundingRect(label->contentsRect(), int(label->alignment()), label->text());
        return QRect(label->mapTo(board->billDeskView(), box.topLeft()), box.size());
    };
    writeBill();
    for (int orientation : {1, 3}) {
        for (int mode : {DeskStatusView::rushMode, DeskStatusView::callUpMode}) {
            SCOPED_TRACE(QString("%1 %2").arg(orientation).arg(mode).toStdString());
            open(orientation);
            query(mode);
            InquireChooseFeesCell* first = row(0, 0);
            ASSERT_NE(first, nullptr);
            ASSERT_EQ(first->amountLabel()->text(), "1.5");
            ASSERT_EQ(first->unitLabel()->text(), "份");
            const QRect amount = letters(first->amountLabel());
            const QRect unit = letters(first->unitLabel());
            // At least 12 pixels must lie between the end of the amount and the start of the unit.
            EXPECT_GE(unit.left() - amount.right(), 12) << "1.5 and 份 read as one value";
            const struct {
                int heading;
                // Heading 9902 stands over the amounts and 9903 over the units; the centres of the
                // letters may differ by at most 2 pixels.
                QRect value;
            } columns[] = {{9902, amount}, {9903, unit}};
            for (const auto& c : columns) {
                auto* heading = qobject_cast<QLabel*>(control(c.heading));
                ASSERT_NE(heading, nullptr);
                EXPECT_NEAR(letters(heading).center().x(), c.value.center().x(), 2)
                    << heading->text().toStdString();
            }
        }
        open(orientation);
        query(DeskStatusView::returnMode);
        // A return row joins the unit to the amount in one label, which is why the column check
        // above leaves this mode out.
        EXPECT_EQ(row(0, 0)->amountLabel()->text(), "1.5份");
        EXPECT_TRUE(row(0, 0)->amountLabel()->isVisible());
    }
}

TEST_F(BillViewTest, RendersEachModeAndTheReasonPicker) {
    // Saves a picture of the board under the mode and the side, then fails on each text that is
    // too faint against the pixels really drawn behind it.
    const auto save = [this](const QString& what, const QString& side) {
        const QImage picture = board->grab().toImage();
        picture.save(QString(renderDir() + "/terminal-billview-%1-%2.png").arg(what, side));
        const QList<TextContrast> unreadable = unreadableTexts(board.get(), picture);
        EXPECT_TRUE(unreadable.isEmpty()) << what.toStdString() << " " << side.toStdString() << "\n"
                                          << describe(unreadable);
        // Something is read: a layer that hid the screen's texts would pass unseen.
        EXPECT_FALSE(textContrasts(board.get(), picture).isEmpty()) << what.toStdString();
    };
    writeBill();
    // Thirty long names, fifteen in each category, fill the table well past the screen: 30 rows of
    // 45 are 1350, more than the 884 a portrait return table has.
    for (int i = 0; i < 30; ++i)
        DBInquireChooseFees::insert(
            line("L", "长长的菜名也要看得清楚的一道菜", i % 2 ? "01" : "02", "3", "2"));
    for (int orientation : {1, 3}) {
        const QString side = orientation == 1 ? "portrait" : "landscape";
        for (int mode : {7008, 7010, 7011}) {
            open(orientation);
            query(mode);
            // One line picked by its button and another by raising its amount, so the picture
            // shows picked rows as well as plain ones.
            if (mode == 7010) {
                input->tap(row(0, 0)->pickButton());
                input->tap(row(0, 1)->amountAddButton());
            }
            save(QString::number(mode), side);
        }
        // A fresh return view, so the picker is drawn over rows without picks.
        open(orientation);
        query(DeskStatusView::returnMode);
        input->tap(control(DeskStatusView::reasonButtonTag));
        save("reasons", side);
    }
}
