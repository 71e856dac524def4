// The operations on the chosen table: the menu, the value forms, the
// whole-bill remark form, the confirmation sheets and the choice of a second
// table for a merge or a change. What each operation hands the source is
// decided here; its result comes back through fullDataWithSender.

#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
#include "platform/TextField.h"
#include "store/DBAllRemark.h"
#include "store/DBDesk.h"
#include "store/DBSetting.h"
#include "tables/DeskStatusSource.h"
#include "tables/DeskStatusView.h"
#include "tables/DeskValueForm.h"

#include <QFontMetricsF>
#include <QtMath>

using platform::Button;
using platform::Label;
using platform::View;

namespace {
// Each frame is in the coordinates of its own parent: the menu is centred on the board, while the
// entry positions count from the menu panel and the remark frames from the remark panel.
const QSizeF menuSize(408, 490);
const QSizeF entrySize(150, 45);
const QRectF remarkDeskFrame(170, 95, 210, 40);
const QRectF remarkLineFrame(41, 140, 420, 40);
const QRectF remarkFieldFrame(41, 145, 420, 40);
const QRectF remarkScrollerFrame(40, 180, 440, 183);
const QSizeF choiceSize(138, 50);
// The step from one choice to the next: a button is 138 wide, so 5 stay free between neighbours,
// and the third column ends at 2 * 143 + 138 = 424, inside the scroller's 440.
constexpr qreal choiceColumn = 143;
constexpr qreal choiceTop = 10;
constexpr int choiceColumns = 3;
// A short list is padded with blank tiles up to this many rows.
constexpr int choiceMinRows = 3;

// The title is raw UTF-8 and has to go through fromUtf8 before it is shown; the position is the
// button's top left corner.
struct Entry {
    int tag;
    const char* title;
    QPointF at;
};
// Two columns at x 60 and 230, rows 55 apart. A tag added here needs its own case in opeListClick,
// otherwise the entry just closes the menu. 7008 to 7012 also serve as values of m_openmode.
const Entry entries[] = {
    {7000, "开台", {60, 90}},      {7012, "加单", {230, 90}},      {7001, "预定开台", {60, 145}},
    {7002, "撤台", {230, 145}},    {7003, "并台", {60, 200}},      {7004, "换台", {230, 200}},
    {7005, "修改人数", {60, 255}}, {7006, "整单备注", {230, 255}}, {7007, "打印账单", {60, 310}},
    {7008, "催菜", {230, 310}},    {7009, "起菜", {60, 365}},      {7010, "退单", {230, 365}},
    {7011, "账单查询", {60, 420}},
};

// Read from the settings at every call, so a form or sheet acts on the table chosen when it is
// answered, not when it was opened. A missing setting gives an empty code, which the callers pass
// on unchecked.
QString chosenDeskCode() {
    return DBSetting::find(QStringLiteral("当前选择的桌台编号")).value_or(QString());
}

void notice(const QString& message) {
    platform::AlertPresenter::showMessage(QStringLiteral("提示"), message, QStringLiteral("知道了"));
}

// Hidden and forgotten at once, deleted once the event that led here is
// over: a button of the view may be what is running.
template <typename T> void discard(QPointer<T>& view) {
    // A QPointer is also null once its view has been deleted elsewhere, so discarding twice does
    // nothing.
    if (!view)
        return;
    view->hide();
    view->deleteLater();
    view = nullptr;
}

// A size larger than its surroundings gets a negative origin and sticks out evenly: 408 wide in
// 300 starts at -54.
QRectF centred(const QSizeF& size, const QSizeF& in) {
    return QRectF(QPointF((in.width() - size.width()) / 2, (in.height() - size.height()) / 2), size);
}

// The merge and change prompt: white on its own dark plate, so it reads on
// any tile, in the strip between the filters and the tiles.
const QColor promptPlateColor(28, 36, 46);
constexpr qreal promptHeight = 32;
constexpr qreal promptPadding = 18;
constexpr qreal promptMargin = 8;

// Right-aligned in the strip above the grid, beside the type filter; where
// the filter leaves no room there, centred at the foot of the board.
QRectF promptPlateFrame(const QWidget* board, const QWidget* grid, const QWidget* typeFilter,
                        const QFont& font, const QString& text) {
    // Measured from the text, so the plate fits whatever the label says: an advance of 132 gives a
    // plate 168 wide.
    const QRectF all = View::bounds(board);
    const qreal width = QFontMetricsF(font).horizontalAdvance(text) + 2 * promptPadding;
    // Without a grid this stands at 32 + 16 = 48, which puts the plate's top at 48 - 32 - 3 = 13.
    const qreal gridTop = grid ? View::frame(grid).top() : promptHeight + 2 * promptMargin;
    qreal left = grid ? View::frame(grid).left() : promptMargin;
    if (typeFilter && typeFilter->isVisibleTo(board)) {
        // Mapped to the board because the filter need not be its direct child.
        const QRect filter(typeFilter->mapTo(board, QPoint(0, 0)), typeFilter->size());
        // The right edge of an integer QRect is left + width - 1, hence the 1 added before the
        // margin.
        left = qMax<qreal>(left, filter.right() + 1 + promptMargin);
    }
    const qreal right = all.width() - promptMargin;
    // On a board 1024 wide, right is 1016. A filter ending at 700 makes left 708, leaving 308, so
    // a plate of 168 fits and starts at 848.
    if (right - left >= width)
        return QRectF(right - width, gridTop - promptHeight - 3, width, promptHeight);
    // The plate's top is 48 above the foot of the board, which leaves 16 free below it.
    return QRectF((all.width() - width) / 2, all.height() - promptHeight - 2 * promptMargin, width,
                  promptHeight);
}

// The prompt's plate, and its label (`tag`) filling it.
void placePrompt(QWidget* board, QWidget* prompt, int tag, const QWidget* grid, const QWidget* typeFilter) {
    // The plate is reached as the label's parent. Font and text must be set on the label before
    // this runs, because the width is measured from them.
    auto* label = qobject_cast<Label*>(View::viewWithTag(prompt, tag));
    if (!label || !label->parentWidget())
        return;
    const QRectF plate = promptPlateFrame(board, grid, typeFilter, label->font(), label->text());
    View::setFrame(label->parentWidget(), plate);
    // The label's frame is relative to the plate, so its origin is zero.
    View::setFrame(label, QRectF(QPointF(), plate.size()));
}
} // namespace

// ---- The menu ----

void DeskStatusView::selectOpeAlertView() {
    // A menu still open goes first, so a repeated call leaves just one.
    discard(m_opeAlertView);
    m_opeAlertView = new View(bounds(this), this);
    m_opeAlertView->setBackgroundColor(QColor(0, 0, 0, 128));
    auto* panel = new View(centred(menuSize, bounds(this).size()), m_opeAlertView);
    setTag(panel, opeMenuTag);
    panel->setBackgroundPattern(QStringLiteral("Operating.png"));

    auto* title = new Label(QStringLiteral("操作"), panel);
    setFrame(title, QRectF(0, 25, 408, 60));
    title->setFont(platform::Fonts::system(22));
    title->setTextColor(Qt::black);
    title->setTextAlignment(Qt::AlignHCenter);

    auto* close = new Button(panel);
    setFrame(close, QRectF(338, 30, 45, 45));
    close->setBackgroundImage(QStringLiteral("close_x_x_x_x.png"));
    connect(close, &Button::touchUpInside, this, &DeskStatusView::closeOpeListClick);

    for (const Entry& entry : entries) {
        auto* button = new Button(panel);
        setFrame(button, QRectF(entry.at, entrySize));
        setTag(button, entry.tag);
        button->setBackgroundImage(QStringLiteral("lsbutton.png"));
        button->setTitle(QString::fromUtf8(entry.title));
        button->setTitleColor(Qt::white);
        button->setTitleFont(platform::Fonts::system(22));
        // Captured by value, as the tap comes long after the loop has ended.
        const int tag = entry.tag;
        connect(button, &Button::touchUpInside, this, [this, tag] { opeListClick(tag); });
    }
    m_opeAlertView->show();
    m_opeAlertView->raise();
}

// Runs from the close button and ahead of every menu choice; with no menu open it does nothing.
void DeskStatusView::closeOpeListClick() {
    discard(m_opeAlertView);
}

// The menu goes before the choice is carried out, so nothing opens beneath it. The button whose
// tap is being handled lives on until the event is over, as discard only schedules the deletion.
void DeskStatusView::opeListClick(int tag) {
    closeOpeListClick();
    const QString desk = chosenDeskCode();
    switch (tag) {
    // The entries with a form send nothing yet; the form's confirm button does that.
    case 7000:
        showOpenDeskView();
        break;
    case 7001:
        showBookDeskView();
        break;
    case 7002:
        // Nothing is sent until the sheet is answered; the answer comes to
        // actionSheetDidDismissWithButtonIndex with this same tag.
        askSheet(7002, QStringLiteral("确定要撤台吗?"), QStringLiteral("撤台!"));
        break;
    case 7003:
    case 7004:
        // These two need a second table first, so the choice only starts the wait for a tile.
        selectSecondDesk(tag == 7003 ? 1 : 2);
        break;
    case 7005:
        showPeloDeskView();
        break;
    case 7006:
        showRemarkDeskView();
        break;
    case 7007:
        askSheet(7007, QStringLiteral("确定要打印点菜单吗?"), QStringLiteral("打印!"));
        break;
    case 7008:
    case 7009:
    case 7010:
    case 7011:
        // The reply opens the bill view in this mode; a rush, call-up or
        // return from it goes to this table, whatever the board does meanwhile.
        m_openmode = tag;
        m_billDeskCode = desk;
        // All four entries send the same query; only m_openmode tells them apart when the bill
        // arrives.
        sendOperation(QStringLiteral("CXZD"), desk);
        break;
    case 7012:
        // Set before the source is called, so a reply given during the call already finds the
        // mode.
        m_openmode = tag;
        if (m_deskStatusSource)
            m_deskStatusSource->theDeskAddFees(desk);
        break;
    default:
        break;
    }
}

// Values a caller leaves out go as empty strings, and the sixth argument is always empty. Without
// a source the operation is dropped and the caller gets no sign of it.
void DeskStatusView::sendOperation(const QString& oper, const QString& p1, const QString& p2,
                                   const QString& p3, const QString& p4) {
    if (m_deskStatusSource)
        m_deskStatusSource->returnOperationWithOper(oper, p1, p2, p3, p4, QString());
}

// ---- The value forms ----

QPointer<View>& DeskStatusView::formView(int tagOffset) {
    // Returns the member itself, not a copy, so that showValueForm can put a new layer in it. An
    // offset that is neither book nor pelo means the open form.
    return tagOffset == bookTagOffset   ? m_bookDeskView
           : tagOffset == peloTagOffset ? m_peloDeskView
                                        : m_openDeskView;
}

// Has to pair offsets and forms exactly as formView does, or a layer and its form would get out of
// step.
QPointer<DeskValueForm>& DeskStatusView::valueForm(int tagOffset) {
    return tagOffset == bookTagOffset ? m_bookForm : tagOffset == peloTagOffset ? m_peloForm : m_openForm;
}

// The open form's offset is 0, so its buttons carry the plain tags of DeskValueForm.
void DeskStatusView::showOpenDeskView() {
    showValueForm(0);
}

void DeskStatusView::showBookDeskView() {
    showValueForm(bookTagOffset);
}

void DeskStatusView::showPeloDeskView() {
    showValueForm(peloTagOffset);
}

void DeskStatusView::showValueForm(int tagOffset) {
    const QString code = chosenDeskCode();
    // A code with no stored table still opens the form, which is given the code beside the empty
    // optional.
    const std::optional<EDesk> desk = DBDesk::findCode(code);
    QPointer<View>& layer = formView(tagOffset);
    discard(layer);
    // The old form stays alive until its layer's deferred deletion, so its pointer would not
    // become null by itself yet.
    valueForm(tagOffset) = nullptr;
    // The layer comes first because the form is built on it. The offset keeps the tags of the
    // three forms apart.
    layer = DeskValueForm::addDimLayer(this, tagOffset + DeskValueForm::catcherTag);
    const DeskValueForm::Kind kind = tagOffset == bookTagOffset   ? DeskValueForm::Kind::BookAndOpen
                                     : tagOffset == peloTagOffset ? DeskValueForm::Kind::GuestCount
                                                                  : DeskValueForm::Kind::Open;
    auto* form = new DeskValueForm(kind, tagOffset, desk, code, layer);
    valueForm(tagOffset) = form;
    setFrame(form, DeskValueForm::panelFrame(bounds(this).size(), DeskValueForm::panelHeight));
    // The offset travels with the tap, so one handler serves all three forms.
    connect(form, &DeskValueForm::buttonTapped, this,
            [this, tagOffset](int tag) { selectValueFormClick(tagOffset, tag); });
    form->show();
}

// The tag must already include the form's offset, here 0; the two methods below expect theirs in
// the same way.
void DeskStatusView::selectOpenDeskClick(int tag) {
    selectValueFormClick(0, tag);
}

void DeskStatusView::selectBookDeskClick(int tag) {
    selectValueFormClick(bookTagOffset, tag);
}

void DeskStatusView::selectPeloDeskClick(int tag) {
    selectValueFormClick(peloTagOffset, tag);
}

void DeskStatusView::selectValueFormClick(int tagOffset, int tag) {
    DeskValueForm* form = valueForm(tagOffset);
    // Anything but this form's own confirm tag counts as cancel, as does a confirm that arrives
    // after the form is gone.
    if (tag != tagOffset + DeskValueForm::confirmTag || !form) {
        tagOffset == bookTagOffset   ? backBookDesk()
        : tagOffset == peloTagOffset ? backPeloDesk()
                                     : backOpenDesk();
        return;
    }
    // Values go in their places, empty ones included: the link keeps an
    // empty value's field, so a waiter code never slides into the guest count.
    const QStringList values = form->values();
    const QString desk = chosenDeskCode();
    // A guest count form has to supply at least one value, the other two at least three, since
    // at() does not accept an index past the end.
    if (tagOffset == peloTagOffset) {
        if (values.at(0).isEmpty()) {
            notice(QStringLiteral("客人数量不能为空"));
            return;
        }
        // The form stays open after sending; closing it is not done here.
        sendOperation(QStringLiteral("XGTT"), desk, values.at(0));
        return;
    }
    if (tagOffset == 0) {
        // Its result comes back to the board; no order send follows it.
        DBSetting::updateWithItem(QStringLiteral("弹出开台界面"), QStringLiteral("0"));
    }
    // Both operations take the same three values in the same order, after the table code.
    sendOperation(tagOffset == 0 ? QStringLiteral("KT") : QStringLiteral("YDKT"), desk, values.at(0),
                  values.at(1), values.at(2));
}

// Focus is given up first, while m_openForm is still set; once the pointer is cleared,
// bbackOpenDesk would find no form to work on.
void DeskStatusView::backOpenDesk() {
    bbackOpenDesk();
    discard(m_openDeskView);
    m_openForm = nullptr;
}

void DeskStatusView::backBookDesk() {
    bbackBookDesk();
    discard(m_bookDeskView);
    m_bookForm = nullptr;
}

void DeskStatusView::backPeloDesk() {
    bbackPeloDesk();
    discard(m_peloDeskView);
    m_peloForm = nullptr;
}

// The three inner pointers are cleared by hand because their widgets live until the deferred
// deletion. The lists of remarks and buttons keep their content until showRemarkDeskView fills
// them again.
void DeskStatusView::backRemarkDesk() {
    bbackRemarkDesk();
    discard(m_remarkDeskView);
    m_remarkPanel = nullptr;
    m_remarkField = nullptr;
    m_remarkScroller = nullptr;
}

// Releases the fields but leaves the form open; the book and pelo versions do the same for theirs.
void DeskStatusView::bbackOpenDesk() {
    if (m_openForm)
        m_openForm->resignFields();
}

void DeskStatusView::bbackBookDesk() {
    if (m_bookForm)
        m_bookForm->resignFields();
}

void DeskStatusView::bbackPeloDesk() {
    if (m_peloForm)
        m_peloForm->resignFields();
}

void DeskStatusView::bbackRemarkDesk() {
    if (m_remarkField)
        m_remarkField->clearFocus();
}

// ---- The whole-bill remark form ----

void DeskStatusView::showRemarkDeskView() {
    const QString code = chosenDeskCode();
    const std::optional<EDesk> desk = DBDesk::findCode(code);
    discard(m_remarkDeskView);
    m_remarkDeskView = DeskValueForm::addDimLayer(this, remarkCatcherTag);
    m_remarkPanel =
        new View(DeskValueForm::panelFrame(bounds(this).size(), remarkPanelHeight), m_remarkDeskView);
    setTag(m_remarkPanel, remarkPanelTag);
    m_remarkPanel->setBackgroundPattern(QStringLiteral("openDeskShowView1.png"));
    // Added before the captions and buttons, so these lie above it as later siblings and receive
    // their own taps.
    DeskValueForm::addCatcher(m_remarkPanel, bounds(m_remarkPanel), remarkCatcherTag);

    DeskValueForm::addCaption(QStringLiteral("整单备注"), DeskValueForm::titleFrame, Qt::AlignHCenter,
                              m_remarkPanel);
    DeskValueForm::addCaption(QStringLiteral("台      号:"), QRectF(40, 95, 150, 40), Qt::AlignLeft,
                              m_remarkPanel);
    DeskValueForm::addCaption(DeskValueForm::deskText(desk, code), remarkDeskFrame, Qt::AlignLeft,
                              m_remarkPanel);

    // The border is a view of its own because the field's frame is switched off below. It sits 5
    // above the field and takes no touches.
    auto* line = new View(remarkLineFrame, m_remarkPanel);
    line->setBorder(2, DeskValueForm::borderColor);
    setTouchable(line, false);
    m_remarkField = new platform::TextField(m_remarkPanel);
    setFrame(m_remarkField, remarkFieldFrame);
    setTag(m_remarkField, remarkFieldTag);
    m_remarkField->setPlaceholderText(QStringLiteral("特殊要求"));
    m_remarkField->setFrame(false);
    m_remarkField->setBackgroundColor(Qt::transparent);
    m_remarkField->setTextColor(Qt::black);
    m_remarkField->setFont(platform::Fonts::named(QStringLiteral("Futura"), 20));
    m_remarkField->setInputMethodHints(Qt::ImhNoPredictiveText);
    m_remarkField->setReturnKey(platform::TextField::ReturnKey::Done);
    m_remarkField->setReturnKeyNeedsText(true);
    m_remarkField->setChangeVeto(DeskValueForm::allowChange);

    // Every opening starts with nothing chosen; picks from an earlier table are not carried over.
    m_chooseRemarkArray.clear();
    m_remarkArray = DBAllRemark::findAll();
    m_remarkScroller = new platform::ScrollView(remarkScrollerFrame, m_remarkPanel);
    setTag(m_remarkScroller, remarkScrollerTag);
    m_remarkScroller->setShowsVerticalScrollIndicator(true);
    const int n = int(m_remarkArray.size());
    // Rounded up to full rows: 10 remarks give (10 + 2) / 3 = 4 rows, while none at all gives 0,
    // which is raised to 3.
    const int rows = qMax(choiceMinRows, (n + choiceColumns - 1) / choiceColumns);
    m_remarkScroller->setContentSize(QSizeF(remarkScrollerFrame.width(), remarkRowHeight * rows + choiceTop));
    m_remarkButtons.clear();
    // Runs over cells, not remarks, filling row by row: cell 4 is row 1, column 1, at x 143.
    for (int i = 0; i < rows * choiceColumns; ++i) {
        auto* button = new Button(m_remarkScroller->contentView());
        const int r = i / choiceColumns;
        const int c = i % choiceColumns;
        setFrame(button, QRectF(QPointF(c * choiceColumn, r * remarkRowHeight + choiceTop), choiceSize));
        // With 7 remarks the grid has 9 cells, so cells 7 and 8 become blank tiles that have no
        // handler and take no touches.
        if (i < n) {
            setTag(button, firstRemarkChoiceTag + i);
            button->setTitle(m_remarkArray.at(i).AllRemark);
            button->setTitleColor(QColor(78, 99, 127));
            button->setTitleFont(platform::Fonts::system(20));
            button->setBackgroundImage(QStringLiteral("remarkweixuanzhong.png"));
            const int tag = firstRemarkChoiceTag + i;
            connect(button, &Button::touchUpInside, this, [this, tag] { selectRemark(tag); });
            // Appended in the order of m_remarkArray, so that both lists share their index;
            // reloadRemark depends on it.
            m_remarkButtons.append(button);
        } else {
            setTag(button, firstRemarkFillerTag + i);
            button->setBackgroundImage(QStringLiteral("remarkbaiban.png"));
            setTouchable(button, false);
        }
    }

    for (const int tag : {remarkConfirmTag, remarkCancelTag}) {
        const bool confirm = tag == remarkConfirmTag;
        Button* button = DeskValueForm::addFormButton(
            confirm ? QStringLiteral("确定") : QStringLiteral("取消"),
            confirm ? QStringLiteral("button1") : QStringLiteral("button2"),
            confirm ? DeskValueForm::confirmFrame : DeskValueForm::cancelFrame, tag, m_remarkPanel);
        connect(button, &Button::touchUpInside, this, [this, tag] { selectRemarkDeskClick(tag); });
    }
    m_remarkPanel->show();
}

void DeskStatusView::selectRemark(int tag) {
    // The inverse of the tag given in showRemarkDeskView; a tag outside the choices is ignored.
    const int index = tag - firstRemarkChoiceTag;
    if (index < 0 || index >= m_remarkArray.size())
        return;
    const EAllRemark& remark = m_remarkArray.at(index);
    // A second tap takes the remark out, and a third puts it at the end: tapping A, B, A, A leaves
    // B, A. Entries that compare equal switch together.
    if (m_chooseRemarkArray.contains(remark))
        m_chooseRemarkArray.removeAll(remark);
    else
        m_chooseRemarkArray.append(remark);
    reloadRemark();
}

// Sets the picture of every choice anew from m_chooseRemarkArray, so the buttons hold no state of
// their own. Stops at the shorter of the two lists.
void DeskStatusView::reloadRemark() {
    for (int i = 0; i < m_remarkButtons.size() && i < m_remarkArray.size(); ++i) {
        if (Button* button = m_remarkButtons.at(i))
            button->setBackgroundImage(m_chooseRemarkArray.contains(m_remarkArray.at(i))
                                           ? QStringLiteral("remarkxuanzhong.png")
                                           : QStringLiteral("remarkweixuanzhong.png"));
    }
}

void DeskStatusView::selectRemarkDeskClick(int tag) {
    if (tag != remarkConfirmTag || !m_remarkField) {
        backRemarkDesk();
        return;
    }
    // Spaces inside the text go as well, so "no ice" becomes "noice", and a text of nothing but
    // spaces counts as empty.
    const QString typed = m_remarkField->text().remove(QLatin1Char(' '));
    // Either a chosen remark or a typed one is enough.
    if (typed.isEmpty() && m_chooseRemarkArray.isEmpty()) {
        notice(QStringLiteral("选择或者输入备注"));
        return;
    }
    // The chosen codes in the order chosen, then the typed text; "," and "+"
    // go wherever they stand.
    QString remark;
    // Joined without a separator: codes "01" and "07" with the typed text "A+B" give "0107AB". The
    // clean-up follows the joining, so it reaches the codes too.
    for (const EAllRemark& chosen : std::as_const(m_chooseRemarkArray))
        remark += chosen.code;
    remark += typed;
    remark.remove(QLatin1Char(',')).remove(QLatin1Char('+'));
    sendOperation(QStringLiteral("KHYQ"), chosenDeskCode(), remark);
}

// ---- Confirmation sheets ----

void DeskStatusView::askSheet(int sheetTag, const QString& question, const QString& destructive) {
    platform::Alert sheet;
    sheet.title = question;
    // destructiveIndex and cancelIndex below are positions in this list, and the 0 passed on in
    // the answer must match the first.
    sheet.buttons = {destructive, QStringLiteral("取消")};
    sheet.style = platform::Alert::Style::ActionSheet;
    sheet.destructiveIndex = 0;
    sheet.cancelIndex = 1;
    sheet.tag = sheetTag;
    // The answer may come after the board has been deleted, so the handler holds a guarded pointer
    // instead of a bare this.
    QPointer<DeskStatusView> board(this);
    sheet.answered = [board, sheetTag](int index) {
        if (board)
            board->actionSheetDidDismissWithButtonIndex(sheetTag, 0, index);
    };
    platform::AlertPresenter::current().show(sheet);
}

void DeskStatusView::actionSheetDidDismissWithButtonIndex(int sheetTag, int destructiveIndex,
                                                          int buttonIndex) {
    // Cancel, index 1, ends here, as does any other index.
    if (buttonIndex != destructiveIndex)
        return;
    const QString desk = chosenDeskCode();
    switch (sheetTag) {
    case 7002:
        sendOperation(QStringLiteral("CT"), desk);
        break;
    case 7007:
        sendOperation(QStringLiteral("DYDC"), desk);
        break;
    // The second table's code was stored by secondDeskChosen before the sheet was shown; the first
    // is the one chosen now.
    case 7003:
        sendOperation(QStringLiteral("BT"), desk, m_selectUnitDeskCode);
        break;
    case 7004:
        sendOperation(QStringLiteral("HT"), desk, m_selectChangeDeskCode);
        break;
    default:
        break;
    }
}

// ---- The second table of a merge or a change ----

void DeskStatusView::selectSecondDesk(int mode) {
    // 1 waits for a merge partner, 2 for a change target, and 0 means that no choice is pending.
    m_selectDeskMode = mode;
    // A reference to the member, so the new layer lands where unitDeskClick or changeDeskClick
    // will discard it.
    QPointer<View>& prompt = mode == 1 ? m_unitDeskView : m_changeDeskView;
    discard(prompt);
    prompt = new View(bounds(this), this);
    prompt->setBackgroundColor(QColor(0, 0, 0, 84));
    // The board stays usable beneath it: the next tile tap names the table.
    setTouchable(prompt, false);
    auto* plate = new View(prompt);
    plate->setBackgroundColor(promptPlateColor);
    plate->setCornerRadius(promptHeight / 2);
    plate->setBorder(2, DeskValueForm::borderColor);
    auto* label =
        new Label(mode == 1 ? QStringLiteral("选择并到台号") : QStringLiteral("选择换到台号"), plate);
    setTag(label, mode == 1 ? unitPromptTag : changePromptTag);
    label->setFont(platform::Fonts::boldSystem(22));
    label->setTextColor(Qt::white);
    label->setTextAlignment(Qt::AlignHCenter);
    // Called after font and text are set, since the plate has no frame until they are measured.
    placePrompt(this, prompt.data(), mode == 1 ? unitPromptTag : changePromptTag, m_deskView,
                m_typeSegmented);
    prompt->show();
    prompt->raise();
}

void DeskStatusView::secondDeskChosen(const QString& code) {
    // Kept in a local because the mode is reset to 0 before the last uses of it.
    const bool merge = m_selectDeskMode == 1;
    (merge ? m_selectUnitDeskCode : m_selectChangeDeskCode) = code;
    // The code is stored before this test because unitDeskClick and changeDeskClick read it from
    // the member.
    if (code != chosenDeskCode()) {
        merge ? unitDeskClick() : changeDeskClick();
        return;
    }
    // Choosing the same table ends the wait altogether; another try starts from the menu.
    m_selectDeskMode = 0;
    discard(merge ? m_unitDeskView : m_changeDeskView);
    notice(merge ? QStringLiteral("台号相同,不能并台") : QStringLiteral("台号相同,不能换台"));
}

void DeskStatusView::unitDeskClick() {
    // Reset before the sheet is shown, so the choice is no longer pending while the question is
    // open.
    m_selectDeskMode = 0;
    discard(m_unitDeskView);
    // The names serve the question alone, and an unknown code leaves a blank there; what is sent
    // later is the codes.
    const QString first = DBDesk::findCode(chosenDeskCode()).value_or(EDesk()).name;
    const QString second = DBDesk::findCode(m_selectUnitDeskCode).value_or(EDesk()).name;
    // Both names go in with one arg call, so a "%2" inside the first name is not taken for a
    // placeholder.
    askSheet(7003, QStringLiteral("确定要将 %1 并到  %2 吗?").arg(first, second), QStringLiteral("并台!"));
}

// Works like unitDeskClick for mode 2; its sheet tag leads to HT instead of BT.
void DeskStatusView::changeDeskClick() {
    m_selectDeskMode = 0;
    discard(m_changeDeskView);
    const QString first = DBDesk::findCode(chosenDeskCode()).value_or(EDesk()).name;
    const QString second = DBDesk::findCode(m_selectChangeDeskCode).value_or(EDesk()).name;
    askSheet(7004, QStringLiteral("确定要将 %1 换到  %2 吗?").arg(first, second), QStringLiteral("换台!"));
}

// ---- Rotation ----

void DeskStatusView::layoutOperations() {
    const QSizeF size = bounds(this).size();
    for (View* layer :
         {m_opeAlertView.data(), m_openDeskView.data(), m_bookDeskView.data(), m_peloDeskView.data(),
          m_remarkDeskView.data(), m_unitDeskView.data(), m_changeDeskView.data()}) {
        if (!layer)
            continue;
        // The menu's panel and a prompt's plate are also first children, but they are not Buttons,
        // so the cast below leaves them alone.
        setFrame(layer, bounds(this));
        // The screen catcher of a form is its first child and covers it all.
        if (auto* catcher = qobject_cast<Button*>(layer->children().value(0)))
            setFrame(catcher, bounds(this));
    }
    if (m_opeAlertView) {
        if (QWidget* panel = viewWithTag(m_opeAlertView, opeMenuTag))
            setFrame(panel, centred(menuSize, size));
    }
    for (DeskValueForm* form : {m_openForm.data(), m_bookForm.data(), m_peloForm.data()}) {
        if (form)
            setFrame(form, DeskValueForm::panelFrame(size, DeskValueForm::panelHeight));
    }
    if (m_remarkPanel)
        setFrame(m_remarkPanel, DeskValueForm::panelFrame(size, remarkPanelHeight));
    layoutBillView();
    layoutReasonPicker();
    // placePrompt reads the present frames of the grid and the filter, so both have to be laid out
    // before this point.
    if (m_unitDeskView)
        placePrompt(this, m_unitDeskView.data(), unitPromptTag, m_deskView, m_typeSegmented);
    if (m_changeDeskView)
        placePrompt(this, m_changeDeskView.data(), changePromptTag, m_deskView, m_typeSegmented);
}
