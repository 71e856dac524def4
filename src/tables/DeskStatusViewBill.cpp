// What the board does with the end of each table operation, and the bill
// view a bill query opens: the queried table's lines grouped by category,
// under a header that depends on the open mode (rush, call-up, return or
// bill query). Picking lines on it is in DeskStatusViewPicking.cpp.

#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/ToolBar.h"
#include "store/BaseHelper.h"
#include "store/DBDesk.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBInquireChooseFees.h"
#include "store/DBSetting.h"
#include "store/DBType.h"
#include "tables/DeskStatusView.h"
#include "tables/DeskValueForm.h"
#include "tables/InquireChooseFeesCell.h"

#include <QHash>
#include <QLoggingCategory>

// Answers to table operations arrive in fullDataWithSender, which shows the message, closes the
// view the operation belonged to and may schedule a board refresh; a successful bill query goes on
// to openBillView instead. That builds the toolbar and header, groups the stored lines by category
// and then creates the table, which calls back into the section and row methods at the end. The
// open mode decides the header controls, their frames, which lines are kept and whether pick
// buttons appear, so it must be set before the view opens. Header controls are made in one place
// and positioned in another, and the tags join the two.
Q_DECLARE_LOGGING_CATEGORY(lcTables)

using platform::Button;
using platform::Label;
using platform::TableView;
using platform::TextField;
using platform::View;

namespace {

// One control of the bill view's header: where it lies in portrait and in landscape.
struct HeaderControl {
    // Tags are looked up inside the current bill view, so modes can share numbers: 9904 is a
    // column heading in rush mode, a caption in return mode and a field in a bill query.
    int tag;
    QRectF portrait;
    QRectF landscape;
};

// Both frames share x 7 and the 37 by 33 size with the group buttons in viewForHeaderInSection, so
// the select-all button stands in one column with them.
const QRectF selectAllRushFrame(7, 49, 37, 33);
const QRectF selectAllReturnFrame(7, 85, 37, 33);

// Rush and call-up: column headings over the rows. The amount and the unit
// are centred in their rows' columns, and so are their headings, over them.
const char* const rushHeadings[] = {"明细", "数量", "单位", "只数", "上菜", "划菜"};
const qreal rushPortraitX[] = {55, 307, 362, 433, 495, 548};
const qreal rushLandscapeX[] = {60, 407, 497, 580, 704, 780};
const qreal rushPortraitWidth[] = {100, 55, 55, 100, 100, 100};
const qreal rushLandscapeWidth[] = {100, 70, 60, 100, 100, 100};
constexpr int firstCentredRushHeading = 1;
constexpr int lastCentredRushHeading = 2;

// Return: the reason and code line, then the headings at y 80.
const char* const returnHeadings[] = {"明细", "数量", "只数", "退菜数量", "退菜只数"};
const qreal returnPortraitX[] = {55, 237, 310, 405, 592};
const qreal returnLandscapeX[] = {55, 493, 566, 661, 848};
constexpr int firstReturnHeadingTag = 9910;

// Bill query: the header rows as caption and field pairs.
struct HeaderPair {
    // The field beside a caption takes this tag plus one, so the next number must stay free:
    // caption 9921 has its field at 9922.
    int labelTag;
    const char* caption;
    const char* item; // the settings row the field shows
    // Fields in row 2 stretch over two columns, so a pair there can start in column 0 or 2 without
    // running into its neighbour.
    int row;          // 0 to 2
    int column;       // 0 to 3
};
const HeaderPair queryPairs[] = {
    {9921, "合计金额:", "合计金额", 0, 0}, {9903, "人数:", "人数", 0, 1},
    {9919, "服务员:", "服务员姓名", 0, 2}, {9907, "客户名称:", "客户名称", 0, 3},
    {9909, "开单pos:", "开单pos", 1, 0},   {9911, "票据张数:", "票据张数", 1, 1},
    {9913, "服务费:", "服务费", 1, 2},     {9915, "包房费:", "包房费", 1, 3},
    {9917, "全单备注:", "全单备注", 2, 0}, {9905, "开单时间:", "开单时间", 2, 2},
};
// Rows are 33 apart and 27 high. The last one ends at 116 + 27 = 143, just above the table, which
// starts at 150 in a bill query.
const qreal queryRowY[] = {50, 83, 116};
const qreal queryPortraitX[] = {10, 202, 394, 586};
const qreal queryLandscapeX[] = {10, 264, 518, 772};
constexpr qreal captionWidth = 77;
constexpr qreal pairHeight = 27;

// Gives the frames for one mode by tag. The numbers must agree with the tags resetTopView hands
// out, because a tag with no matching control is skipped silently. Modes other than rush, call-up
// and return get the bill query layout.
QList<HeaderControl> headerControls(int openmode) {
    QList<HeaderControl> controls;
    if (openmode == DeskStatusView::rushMode || openmode == DeskStatusView::callUpMode) {
        for (int i = 0; i < 6; ++i)
            controls.append({9901 + i, QRectF(rushPortraitX[i], 44, rushPortraitWidth[i], 45),
                             QRectF(rushLandscapeX[i], 44, rushLandscapeWidth[i], 45)});
        controls.append({DeskStatusView::selectAllTag, selectAllRushFrame, selectAllRushFrame});
    } else if (openmode == DeskStatusView::returnMode) {
        controls.append({9901, QRectF(5, 43, 100, 45), QRectF(5, 43, 100, 45)});
        controls.append({9902, QRectF(100, 48, 250, 30), QRectF(100, 48, 350, 30)});
        // This frame encloses the one before it, so the button laid over the reason field catches
        // touches on the whole field and a little around it.
        controls.append({9903, QRectF(100, 43, 250, 45), QRectF(100, 43, 350, 45)});
        controls.append({9904, QRectF(355, 43, 100, 45), QRectF(455, 43, 100, 45)});
        controls.append({9905, QRectF(452, 48, 250, 30), QRectF(552, 48, 350, 30)});
        controls.append({DeskStatusView::selectAllTag, selectAllReturnFrame, selectAllReturnFrame});
        for (int i = 0; i < 5; ++i)
            controls.append({firstReturnHeadingTag + i, QRectF(returnPortraitX[i], 80, 100, 45),
                             QRectF(returnLandscapeX[i], 80, 100, 45)});
    } else {
        for (const HeaderPair& pair : queryPairs) {
            const qreal y = queryRowY[pair.row];
            // In portrait a plain field in column 0 runs from 87 to 177, short of the next column
            // at 202. A wide one runs from 87 to 370, past column 1 but short of column 2 at 394.
            const bool wide = pair.row == 2;
            const qreal p = queryPortraitX[pair.column];
            const qreal l = queryLandscapeX[pair.column];
            controls.append({pair.labelTag, QRectF(p, y, captionWidth, pairHeight),
                             QRectF(l, y, captionWidth, pairHeight)});
            controls.append({pair.labelTag + 1, QRectF(p + captionWidth, y, wide ? 283 : 90, pairHeight),
                             QRectF(l + captionWidth, y, wide ? 404 : 150, pairHeight)});
        }
    }
    return controls;
}

Label* headerLabel(const QString& text, qreal size, int tag, QWidget* parent) {
    auto* label = new Label(text, parent);
    View::setTag(label, tag);
    label->setTextColor(Qt::black);
    label->setFont(platform::Fonts::system(size));
    return label;
}

// The picture shows the state at the moment the button is made; nothing here ties it to later
// changes of the pick.
Button* pickButton(bool picked, QWidget* parent) {
    auto* button = new Button(parent);
    button->setBackgroundImage(picked ? QStringLiteral("cellSelected.png")
                                      : QStringLiteral("cesllSelect.png"));
    return button;
}

QString setting(const char* item) {
    return DBSetting::value(QString::fromUtf8(item));
}

// The show mode's bill, eleven fields a line: dish code, name, unit, price,
// amount, pieces, money, serving state, promotion, cross-off state, remark.
const char* const sampleBill = "01001|鱼香肉丝|盘|88.00|1|0|88.00|1|赠|未划菜|不放香菜|"
                               "02002|东星斑|斤|1000.00|1.5|1|1500.00|1||未划菜||"
                               "05002|东星斑|斤|1000.00|-1|0|1000.00|1|赠|||"
                               "05003|鱼香肉丝|盘|88.00|1|0|88.00|1|赠|未划菜|不放香菜|"
                               "05005|东星斑|斤|1000.00|1.5|1|1500.00|1||未划菜||"
                               "05007|东星斑|斤|1000.00|-1|0|1000.00|1|赠|||"
                               "99007|酸梅汤|扎|28.00|-1|0|28.00|1|赠|||"
                               "99008|酸梅汤|扎|28.00|-1|0|28.00|1|赠||";

} // namespace

// ---- The answer of an operation ----

void DeskStatusView::fullDataWithSender(const QString& sender, bool succes, const QString& message) {
    // Only the sender and the outcome are logged; the message text is left out.
    qCDebug(lcTables) << "fullDataWithSender" << sender << succes;
    if (sender == QLatin1String("CXZD")) {
        billQueryAnswer(succes, message);
        return;
    }
    // What each answer closes and after how many seconds the board refreshes
    // (negative: it does not).
    struct Answer {
        // A null pointer means the operation has no view to close, and the message alone is shown.
        void (DeskStatusView::*close)();
        double refresh;
    };
    // Built once, on the first answer that gets here. A new operation needs an entry, because a
    // sender not listed is dropped without even its message.
    static const QHash<QString, Answer> answers = {
        {"KT", {&DeskStatusView::backOpenDesk, 1.0}},
        {"YDKT", {&DeskStatusView::backBookDesk, 1.0}},
        {"CT", {nullptr, 0}},
        {"BT", {nullptr, 1.0}},
        {"HT", {nullptr, 0}},
        {"XGTT", {&DeskStatusView::backPeloDesk, -1}},
        {"KHYQ", {&DeskStatusView::backRemarkDesk, -1}},
        {"ZZCC", {&DeskStatusView::backButtonClick, -1}},
        {"CLCC", {&DeskStatusView::backButtonClick, -1}},
        {"CC", {&DeskStatusView::backButtonClick, -1}},
        {"ZZQC", {&DeskStatusView::backButtonClick, -1}},
        {"CLQC", {&DeskStatusView::backButtonClick, -1}},
        {"QC", {&DeskStatusView::backButtonClick, -1}},
        {"TC", {&DeskStatusView::backButtonClick, -1}},
        {"DYDC", {nullptr, -1}},
    };
    const auto found = answers.constFind(sender);
    if (found == answers.constEnd())
        return;
    platform::AlertPresenter::showMessage(QStringLiteral("提示"), message, QStringLiteral("好"));
    // The view closes whatever the outcome, while the refresh below also needs success. A failed
    // KT, for example, shows its message and closes the open-desk view, but schedules no refresh.
    if (found->close)
        (this->*found->close)();
    // Zero still counts as a refresh: it goes through the scheduler with no delay, whereas a
    // negative value skips it.
    if (succes && found->refresh >= 0)
        refreshAfter(found->refresh);
}

void DeskStatusView::refreshAfter(double seconds) {
    // Bound to the board: a refresh falling due after it has gone never runs.
    platform::Scheduler::callAfter(this, seconds, [this] { refreshview(); });
}

void DeskStatusView::billQueryAnswer(bool succes, const QString& message) {
    if (!succes) {
        platform::AlertPresenter::showMessage(QStringLiteral("提示"), message, QStringLiteral("好"));
        return;
    }
    // The sample has to be stored before the view opens, since the title, the header fields and
    // the groups are all read back from the local store.
    if (BaseHelper::getShowMode())
        writeSampleBill(m_billDeskCode);
    openBillView();
}

// Replaces the stored bill with the sample, for the given table or for table 001 if none is given.
// The lines and the header settings are written within one transaction, so they change together.
void DeskStatusView::writeSampleBill(const QString& asked) {
    DBHelper::Transaction transaction;
    DBInquireChooseFees::clear();
    // The bill of the table asked about, so the demonstration reads as its own.
    const QString deskCode = asked.isEmpty() ? QStringLiteral("001") : asked;
    const std::optional<EDesk> desk = DBDesk::findCode(deskCode);

    // The lines: the book's own dish, unit and price where the dish is in
    // the book; each line's money is its price times its amount (returned
    // dishes count against the bill) and the total is their sum.
    double total = 0;
    const QStringList fields = QString::fromUtf8(sampleBill).split(QLatin1Char('|'));
    // Each step takes eleven fields. The last line of the sample has no closing separator and
    // still splits into eleven, and the bound drops an incomplete group at the end instead of
    // reading past the list.
    for (qsizetype i = 0; i + 11 <= fields.size(); i += 11) {
        EInquireChooseFees line;
        line.feesCode = fields.at(i);
        line.unit = fields.at(i + 2);
        line.price = fields.at(i + 3);
        // Taking the category from the book puts the line under the terminal's own heading. Unit
        // and price are replaced only if the book has a unit and a price above zero; otherwise the
        // sample's values stay.
        if (const std::optional<EFees> dish = DBFees::findCode(line.feesCode)) {
            line.feesName = dish->name;
            line.feesType = dish->typeCode;
            if (!dish->unit.isEmpty())
                line.unit = dish->unit;
            if (BaseHelper::doubleValue(dish->price) > 0)
                line.price = dish->price;
        } else {
            line.feesName = fields.at(i + 1);
            // Code 0 is that of the extra group groupBillLines appends, so a dish missing from the
            // book still has a heading to stand under.
            line.feesType = QStringLiteral("0");
        }
        line.amount = fields.at(i + 4);
        line.quantity = fields.at(i + 5);
        // The sample's own money field, the seventh, is not read. A price of 1000.00 and an amount
        // of 1.5 give 1500.00; 28.00 and -1 give -28.00. With no book prices the eight lines add
        // up to 1120.00.
        const double money = BaseHelper::doubleValue(line.price) * BaseHelper::doubleValue(line.amount);
        line.money = QString::number(money, 'f', 2);
        total += money;
        line.upFeesMode = fields.at(i + 7);
        line.proMode = fields.at(i + 8);
        line.affirmFlag = fields.at(i + 9);
        line.remark = fields.at(i + 10);
        line.backFeesAmount = QStringLiteral("0");
        line.backFeesQuantity = QStringLiteral("0");
        DBInquireChooseFees::insert(line);
    }

    // The item names are the keys by which resetTopView and the title look the values up, so a
    // name changed here must change there too.
    const QList<QPair<const char*, QString>> header = {
        {"餐台号", deskCode},
        {"餐台名称", desk ? desk->name : QStringLiteral("没找到餐台")},
        {"人数", "7"},
        {"开单时间", "10:10"},
        {"服务费", "30"},
        {"客户名称", "王先生"},
        {"票据张数", "7"},
        {"开单pos", "7"},
        {"包房费", "70"},
        {"服务员姓名", "李服务员"},
        {"客座信息", "3"},
        {"合计金额", QString::number(total, 'f', 2)},
        {"全单备注", "全单少辣"},
    };
    for (const auto& [item, value] : header)
        DBSetting::updateWithItem(QString::fromUtf8(item), value);
    transaction.commit();
}

// ---- The bill view ----

// The view goes once the event that led here is over; its table no longer
// asks the board, whose lines may be regrouped before then.
static void discardBillView(QPointer<View>& view, QPointer<TableView>& table) {
    // The pointers are taken by reference and cleared at once, so the caller can put a new view in
    // the same member while the old one still waits for deletion. With pointers already null the
    // call does nothing.
    if (table) {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
    table = nullptr;
    if (view) {
        view->hide();
        view->deleteLater();
    }
    view = nullptr;
}

// Opening replaces a bill view that is still up. The order matters: the groups must be ready
// before layoutBillView reloads the table, and the table must exist before layoutBillView sets its
// frame.
void DeskStatusView::openBillView() {
    discardBillView(m_billDeskView, m_showBillTableView);
    m_billDeskView = new View(bounds(this), this);
    m_billDeskView->setBackgroundColor(QColor::fromRgbF(0.95, 0.95, 0.95, 1));

    m_showToolbar = new platform::ToolBar(m_billDeskView);
    m_showToolbar->setBarStyle(platform::ToolBar::BarStyle::Black);
    Button* back = m_showToolbar->makeButton(QStringLiteral("返 回"));
    connect(back, &Button::touchUpInside, this, &DeskStatusView::backButtonClick);
    QList<Button*> items{back};
    // A bill query is for reading only, so it gets the back button without a confirm button.
    if (m_openmode != queryMode) {
        Button* done = m_showToolbar->makeButton(QStringLiteral("确定"), platform::ToolBar::ItemStyle::Done);
        connect(done, &Button::touchUpInside, this, &DeskStatusView::bButtonClick);
        items << nullptr << done;
    }
    m_showToolbar->setItems(items);

    const char* title = m_openmode == rushMode     ? "催菜 -- %1"
                        : m_openmode == callUpMode ? "起菜 -- %1"
                        : m_openmode == returnMode ? "退菜 -- %1"
                                                   : "账单查询 -- %1";
    auto* titleLabel = new Label(QString::fromUtf8(title).arg(setting("餐台名称")), m_showToolbar);
    setTag(titleLabel, billTitleTag);
    titleLabel->setTextAlignment(Qt::AlignHCenter);
    titleLabel->setTextColor(Qt::white);
    titleLabel->setFont(platform::Fonts::named(QStringLiteral("Arial Rounded MT Bold"), 21));
    // The title is 400 wide and laid over the toolbar, so it must let touches through to a button
    // it may cover on a narrow screen.
    setTouchable(titleLabel, false);

    // Every new bill view starts unpicked, and without a reason: the reason
    // field shows none, so a return never carries one the waiter cannot see.
    m_cesllSelectFlag = 0;
    m_backFeesWhyString.clear();
    resetTopView();
    groupBillLines();

    m_showBillTableView = new TableView(m_billDeskView);
    m_showBillTableView->setBackgroundColor(Qt::white);
    m_showBillTableView->setAllowsSelection(false);
    m_showBillTableView->setMakesRowsInViewOnly(true);
    m_showBillTableView->setDataSource(this);
    m_showBillTableView->setDelegate(this);
    layoutBillView();
    // Stays 1 while the bill view is open; backButtonClick sets it back to 0.
    m_refreshFlag = 1;
    m_billDeskView->show();
    m_billDeskView->raise();
}

// Rebuilds the groups from the stored lines in the order of the category table. A group's index in
// the result is its section number in the table view.
void DeskStatusView::groupBillLines() {
    QList<EType> types = DBType::findAll();
    // This group must be appended last, because the index for unmatched lines is taken from the
    // end of the list.
    types.append({QStringLiteral("0"), QStringLiteral("未知类型"), QStringLiteral("未知类型"),
                  QStringLiteral("999999")});
    QHash<QString, qsizetype> groupOf;
    QList<TypeGroup> groups;
    for (const EType& type : std::as_const(types)) {
        // If two categories share a code, the first takes the lines. The second still gets a
        // group, which stays empty and is dropped below.
        if (!groupOf.contains(type.code))
            groupOf.insert(type.code, groups.size());
        groups.append({type, 0, {}});
    }
    const qsizetype unknown = groups.size() - 1;
    for (const EInquireChooseFees& line : DBInquireChooseFees::findAll()) {
        // Lines with a zero or negative amount, such as returned dishes, cannot be rushed, called
        // up or returned, so only a bill query lists them. Of the sample's eight lines the other
        // modes keep four.
        if (m_openmode != queryMode && BaseHelper::doubleValue(line.amount) <= 0)
            continue;
        // A line of a category the terminal does not know is listed with the
        // lines of no category: a bill that left ordered lines out would be wrong.
        const qsizetype group = groupOf.value(line.feesType, unknown);
        // The line is held through a shared pointer, so the cell that shows it and the group it
        // belongs to refer to the same object.
        groups[group].lines.append(std::make_shared<EInquireChooseFees>(line));
    }
    m_billMutableArray.clear();
    for (TypeGroup& group : groups) {
        // Empty groups are left out, or the table would show headings with no rows under them.
        if (!group.lines.isEmpty())
            m_billMutableArray.append(std::move(group));
    }
}

// Creates the header controls for the open mode without removing earlier ones, so it expects a
// newly made view. Controls start without a useful frame; the call at the end places them.
void DeskStatusView::resetTopView() {
    if (!m_billDeskView)
        return;
    QWidget* parent = m_billDeskView;
    if (m_openmode == rushMode || m_openmode == callUpMode) {
        for (int i = 0; i < 6; ++i) {
            Label* heading = headerLabel(QString::fromUtf8(rushHeadings[i]), 17, 9901 + i, parent);
            if (i >= firstCentredRushHeading && i <= lastCentredRushHeading)
                heading->setTextAlignment(Qt::AlignHCenter);
        }
    } else if (m_openmode == returnMode) {
        headerLabel(QStringLiteral("  退菜理由"), 18, 9901, parent);
        TextField* reason = DeskValueForm::addField(parent, QRectF(), reasonFieldTag);
        reason->setFont(platform::Fonts::system(20));
        // It only shows the chosen reason; the button over it takes the touches.
        reason->setFocusPolicy(Qt::NoFocus);
        // Made after the field so that it lies above it, as later siblings do in Qt.
        auto* over = new Button(parent);
        setTag(over, reasonButtonTag);
        connect(over, &Button::touchUpInside, this, &DeskStatusView::selectBackFeesWhy);
        headerLabel(QStringLiteral("      授权码"), 18, 9904, parent);
        // The authorisation code is a secret: masked, and a code may hold letters.
        TextField* code = DeskValueForm::addField(parent, QRectF(), authorisationFieldTag);
        code->setFont(platform::Fonts::system(20));
        code->setSecureEntry(true);
        for (int i = 0; i < 5; ++i)
            headerLabel(QString::fromUtf8(returnHeadings[i]), 18, firstReturnHeadingTag + i, parent);
    } else {
        for (const HeaderPair& pair : queryPairs) {
            headerLabel(QString::fromUtf8(pair.caption), 15, pair.labelTag, parent);
            QString value = setting(pair.item);
            // The total is the one value shown with a currency sign, and it is recognised by its
            // caption's tag.
            if (pair.labelTag == 9921)
                value = QStringLiteral("¥") + BaseHelper::stringSubtractionZero(value);
            auto* field = new TextField(parent);
            setTag(field, pair.labelTag + 1);
            field->setText(value);
            // Setting text leaves the cursor at the end, which would scroll a long remark to its
            // last words; moving it back shows the beginning.
            field->setCursorPosition(0);
            field->setEnabled(false);
            field->setFont(platform::Fonts::system(15));
            // The disabled state is named as well, so that the values stay black instead of taking
            // the greyed colour of a disabled field.
            field->setStyleSheet(QStringLiteral("QLineEdit, QLineEdit:disabled { border: 1px solid #7a7a7a; "
                                                "background: transparent; color: black; }"));
        }
    }
    if (m_openmode != queryMode) {
        Button* all = pickButton(false, parent);
        setTag(all, selectAllTag);
        connect(all, &Button::touchUpInside, this, &DeskStatusView::cesllSelectClick);
    }
    reloadBillItemView();
}

// Moves the existing header controls to the frames for the current orientation and creates
// nothing, so it can be repeated whenever the layout changes.
void DeskStatusView::reloadBillItemView() {
    if (!m_billDeskView)
        return;
    const bool landscape = m_model.isLandscape();
    for (const HeaderControl& control : headerControls(m_openmode)) {
        if (QWidget* view = viewWithTag(m_billDeskView, control.tag))
            setFrame(view, landscape ? control.landscape : control.portrait);
    }
}

// Fits the whole bill view to the board's present size. It does nothing when no bill is open, and
// otherwise relies on the toolbar and the table having been made.
void DeskStatusView::layoutBillView() {
    if (!m_billDeskView)
        return;
    const QRectF all = bounds(this);
    setFrame(m_billDeskView, all);
    setFrame(m_showToolbar, QRectF(0, 0, all.width(), platform::ToolBar::barHeight));
    if (QWidget* title = viewWithTag(m_showToolbar, billTitleTag))
        setFrame(title, QRectF(all.width() / 2 - 200, platform::ToolBar::barHeight / 2 - 20, 400, 40));
    reloadBillItemView();
    // The table starts just below its header: the select-all button ends at 82 in rush and call-up
    // mode and at 118 in return mode, against 84 and 120 here.
    const qreal y = m_openmode == queryMode ? 150 : m_openmode == returnMode ? 120 : 84;
    setFrame(m_showBillTableView, QRectF(0, y, all.width(), all.height() - y));
    // The rows are laid out for the orientation when they are made.
    m_showBillTableView->reloadData();
}

// Runs for the back button and also for the answers that end a pick, such as TC. It closes the
// reason list along with the bill, since that list may still be open over it, and restarts the
// time kept in m_startDate.
void DeskStatusView::backButtonClick() {
    discardBillView(m_billDeskView, m_showBillTableView);
    discardBillView(m_backFeesWhyView, m_backFeesWhyTableView);
    m_refreshFlag = 0;
    m_startDate = platform::Clock::now();
}

DeskStatusModel::DateComponents DeskStatusView::getDateToDateDays(const QDateTime& from,
                                                                  const QDateTime& to) {
    return DeskStatusModel::dateComponents(from, to);
}

// ---- The tables: the bill's groups and lines, and the reason list ----

int DeskStatusView::numberOfSectionsInTableView(TableView* tableView) {
    // One set of methods serves both tables, so each compares the table pointer first; whatever is
    // not the bill table is treated as the reason list, a single section without a header.
    return tableView == m_showBillTableView ? int(m_billMutableArray.size()) : 1;
}

int DeskStatusView::numberOfRowsInSection(TableView* tableView, int section) {
    if (tableView == m_showBillTableView)
        return section < m_billMutableArray.size() ? int(m_billMutableArray.at(section).lines.size()) : 0;
    return int(m_backFeesWhyArray.size());
}

QWidget* DeskStatusView::cellForRowAtIndexPath(TableView* tableView, const platform::IndexPath& indexPath) {
    if (tableView != m_showBillTableView) {
        auto* cell =
            new platform::TableViewCell(platform::TableViewCell::Style::Default, QStringLiteral("sssssss"));
        cell->textLabel()->setText(m_backFeesWhyArray.value(indexPath.row).whysValue);
        return cell;
    }
    // An index outside the current groups yields no cell, which guards against a request made for
    // rows that regrouping has since removed.
    if (indexPath.section >= m_billMutableArray.size() ||
        indexPath.row >= m_billMutableArray.at(indexPath.section).lines.size())
        return nullptr;
    auto* cell = new InquireChooseFeesCell;
    cell->setInquireChooseFeesCellDelegate(this);
    cell->setInterfaceOrientation(m_model.orientation());
    cell->setOpenmode(m_openmode);
    cell->setIndexPath(indexPath);
    cell->setEinquirchoosefees(m_billMutableArray.at(indexPath.section).lines.at(indexPath.row));
    return cell;
}

qreal DeskStatusView::heightForRowAtIndexPath(TableView*, const platform::IndexPath&) {
    return billRowHeight;
}

qreal DeskStatusView::heightForHeaderInSection(TableView* tableView, int) {
    return tableView == m_showBillTableView ? billRowHeight : 0;
}

QWidget* DeskStatusView::viewForHeaderInSection(TableView* tableView, int section) {
    if (tableView != m_showBillTableView || section >= m_billMutableArray.size())
        return nullptr;
    const TypeGroup& group = m_billMutableArray.at(section);
    const qreal width = bounds(tableView).width();
    auto* header = new View;
    // The picture is created first so that the name and the pick button lie on top of it.
    auto* picture = new platform::ImageView(header);
    picture->setImageNamed(QStringLiteral("deskstatusTypeBackImage.png"));
    setFrame(picture, QRectF(0, 0, width, 40));
    const bool picking = m_openmode != queryMode;
    auto* name = new Label(group.type.name, header);
    name->setTextColor(Qt::white);
    name->setFont(platform::Fonts::system(25));
    // With picking, the name starts at 55 to clear the button, which covers 7 to 44; without it,
    // the name moves left to 10.
    setFrame(name, QRectF(picking ? 55 : 10, 0, width - 54, 40));
    if (picking) {
        Button* button = pickButton(group.allPicked != 0, header);
        setTag(button, firstGroupButtonTag + section);
        setFrame(button, QRectF(7, 3, 37, 33));
        // The tag carries the section number, so section 2 passes firstGroupButtonTag + 2 to
        // headerClick. It is copied into the lambda because the local variables are gone by the
        // time of the click.
        connect(button, &Button::touchUpInside, this,
                [this, tag = firstGroupButtonTag + section] { headerClick(tag); });
    }
    return header;
}
