/*
 * Collects the table, waiter, remark, gift flag and authorisation code for sending a bill, in
 * panels that replace each other. The starting values come from the settings into the m_now
 * members, and the form's cells are built from those. A reload of the form makes new cells, so
 * what was typed must be copied back to the members before the form is rebuilt. Ticked and
 * handwritten remarks are joined twice, as texts for display when the remark is saved and as codes
 * when the bill is sent. Sending first stores the values for a later repeat and then hands them to
 * the delegate.
 */
#include "order/SendBillPOPOViewController.h"

#include "order/PopoverLook.h"
#include "order/SendBillPOPODelegate.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/Switch.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "store/DBAllRemark.h"
#include "store/DBChooseFees.h"
#include "store/DBDesk.h"
#include "store/DBSetting.h"

#include <QFontMetricsF>

using platform::Button;
using platform::Fonts;
using platform::IndexPath;
using platform::Label;
using platform::TableView;
using platform::TableViewCell;
using platform::TextField;
using platform::View;

using popoverlook::futura;
using popoverlook::whiteButton;

namespace {
// Item names are read as UTF-8 because some of them are Chinese.
void store(const char* item, const QString& value) {
    DBSetting::updateWithItem(QString::fromUtf8(item), value);
}
// Where the handwritten remark waits for its send, beside the remembered
// send values; the bill screen empties it with them when the bill is cleared.
constexpr const char* kHandwrittenItem = "nowShouxieRemark";
void keepHandwritten(const QString& text) {
    const QString item = QString::fromUtf8(kHandwrittenItem);
    // A database made before the row existed gets it now.
    if (DBSetting::find(item))
        DBSetting::updateWithItem(item, text);
    else
        DBSetting::insertWithItem(item, text);
}
// One leading and one trailing separator go; inner ones stay.
QString trimOnce(QString text, QChar separator) {
    // With a comma as separator ",a,b," gives "a,b". A lone "," is emptied by the first step, and
    // the second then finds nothing to remove.
    if (text.startsWith(separator))
        text.remove(0, 1);
    if (text.endsWith(separator))
        text.chop(1);
    return text;
}
// The grouped tables lie a little below their top edge, like a form.
constexpr qreal kGroupedTop = 8;
} // namespace

SendBillPOPOViewController::SendBillPOPOViewController(QWidget* parent)
    : View(QRectF(QPointF(), contentSize()), parent) {
    // Values come first: buildViews() ends by loading the tables, whose cells read the members and
    // lists filled here.
    loadStartingValues();
    buildViews();
}

// The tables are child widgets and are destroyed by the base class, after this class's own part is
// gone. Detached here, they cannot call back into it in between.
SendBillPOPOViewController::~SendBillPOPOViewController() {
    for (TableView* table : {m_sendGridHome, m_okclick, m_deskTable, m_beizhuTable}) {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
}

void SendBillPOPOViewController::loadStartingValues() {
    // A "1" asks for a fresh form that starts from the remembered table. Any other value brings
    // back what the last send stored, since send() sets the flag to "0".
    m_fresh = DBSetting::value("是否重写发送信息") == QLatin1String("1");
    if (m_fresh) {
        // A locked terminal takes the remembered table. An unlocked one prefers the table waiting
        // in the second setting, which send() empties, and falls back to the remembered one. Any
        // other lock value leaves the table empty.
        const QString lock = DBSetting::value("是否锁定餐台号");
        if (lock == QLatin1String("1")) {
            m_nowDeskCode = DBSetting::value("记忆餐台号");
        } else if (lock == QLatin1String("0")) {
            const QString adding = DBSetting::value("加单桌台号");
            m_nowDeskCode = adding.isEmpty() ? DBSetting::value("记忆餐台号") : adding;
        }
    } else {
        m_nowDeskCode = DBSetting::value("nowDeskCode");
        m_nowManCount = DBSetting::value("nowManCount");
        m_nowBillRemark = DBSetting::value("nowBillRemark");
        m_nowBillRemarkSend = DBSetting::value("nowBillRemarkSend");
        m_nowAttorneyCode = DBSetting::value("nowAttorneyCode");
        m_nowGiftFlag = DBSetting::value("nowGiftFlag") == QLatin1String("1");
    }
    // A remark written by hand stays with the bill until it goes with a send
    // or the bill is cleared, also when the dialog closed without sending.
    m_handwritten = DBSetting::value(kHandwrittenItem);
    m_nowShouxieRemark = m_handwritten;
    // A fresh form shows the waiting handwriting as its remark. On a repeat the stored remark
    // stays as it is, and the handwriting joins it only through saveRemark().
    if (m_fresh)
        m_nowBillRemark = m_handwritten;
    // Always the waiter logged in now, never the one of an earlier send.
    m_nowUserCode = DBSetting::value("系统用户编号");
    m_nowUserPWD = DBSetting::value("系统用户密码");
    m_deskArray = DBDesk::findAll();
    // Remarks start unticked on a repeat too: the ticks themselves are not stored, only the texts
    // made from them.
    for (const EAllRemark& remark : DBAllRemark::findAll())
        m_remarks.append({remark, false});
}

void SendBillPOPOViewController::buildViews() {
    setBackgroundColor(Qt::white);
    // Scrolling is off for the tables made here; the remark list turns it on again below, as its
    // length depends on the stored remarks.
    const auto table = [this](const QRectF& frame, TableView::Style style) {
        auto* t = new TableView(this, style);
        View::setFrame(t, frame);
        t->setDataSource(this);
        t->setDelegate(this);
        t->setScrollEnabled(false);
        return t;
    };
    m_sendGridHome = table(QRectF(0, 0, 300, 262), TableView::Style::Grouped);
    // Covers the form's last 30 points, from 232 to 262. It is created after the form and so lies
    // above it.
    m_okclick = table(QRectF(0, 232, 300, 30), TableView::Style::Grouped);

    m_deskView = new View(this);
    View::setFrame(m_deskView, QRectF(0, 0, 300, 262));
    m_deskView->setBackgroundColor(Qt::white);
    auto* searchBar = new View(m_deskView);
    View::setFrame(searchBar, QRectF(0, 0, 300, 40));
    searchBar->setBackgroundColor(QColor::fromRgbF(0.92, 0.92, 0.92));
    m_feesSearch = new TextField(searchBar);
    View::setFrame(m_feesSearch, QRectF(8, 6, 284, 28));
    m_feesSearch->setSearchField(true);
    m_feesSearch->setPlaceholderText(QStringLiteral("搜索编号和助记符..."));
    connect(m_feesSearch, &TextField::editingBegan, this,
            &SendBillPOPOViewController::searchTextDidBeginEditing);
    connect(m_feesSearch, &QLineEdit::textChanged, this, &SendBillPOPOViewController::searchTextDidChange);
    m_deskTable = new TableView(m_deskView);
    // Three hundred tables and more: only the rows near the view are made.
    m_deskTable->setMakesRowsInViewOnly(true);
    View::setFrame(m_deskTable, QRectF(0, 40, 300, 222));
    m_deskTable->setDataSource(this);
    m_deskTable->setDelegate(this);

    // Ends at 212 and so leaves the action strip at 232 free, which is shown together with this
    // list to save the remark.
    m_beizhuTable = table(QRectF(0, 0, 300, 212), TableView::Style::Grouped);
    m_beizhuTable->setScrollEnabled(true);

    m_shouxiebeizhu = new View(this);
    View::setFrame(m_shouxiebeizhu, QRectF(0, 0, 300, 262));
    m_shouxiebeizhu->setBackgroundColor(Qt::white);
    auto* caption = new Label(QStringLiteral("手写备注"), m_shouxiebeizhu);
    View::setFrame(caption, QRectF(12, 8, 276, 28));
    caption->setFont(Fonts::system(16));
    caption->setTextColor(QColor(80, 80, 80));
    m_inputBeiZhu = new TextField(m_shouxiebeizhu);
    View::setFrame(m_inputBeiZhu, QRectF(10, 40, 280, 50));
    m_inputBeiZhu->setFont(futura(30));
    m_inputBeiZhu->setTextColor(Qt::black);
    m_inputBeiZhu->setBackgroundColor(Qt::white);
    m_inputBeiZhu->setReturnKey(TextField::ReturnKey::Done);
    m_inputBeiZhu->setClearButtonEnabled(true);
    m_inputBeiZhu->setInputMethodHints(Qt::ImhNoPredictiveText);
    m_inputBeiZhu->setText(m_nowShouxieRemark);
    // The return key only drops the focus; the text is taken over by the button below.
    connect(m_inputBeiZhu, &TextField::returnKeyPressed, this, &SendBillPOPOViewController::guanbijianpan);
    // Outlined, so that it reads as a button and not as a line of text.
    m_beizhuButton = new Button(m_shouxiebeizhu, Button::Style::RoundedRect);
    View::setFrame(m_beizhuButton, QRectF(10, 110, 280, 40));
    m_beizhuButton->setTitle(QStringLiteral("  确     定  "));
    m_beizhuButton->setTitleFont(futura(30));
    m_beizhuButton->setTitleColor(Qt::black);
    connect(m_beizhuButton, &Button::touchUpInside, this, &SendBillPOPOViewController::beizhuok);

    for (TableView* t : {m_sendGridHome, m_okclick, m_beizhuTable})
        t->setContentOffset(QPointF(0, -kGroupedTop));
    // Takes back the offset the loop has just given this table too. Its single row is as high as
    // its frame, so shifted down by 8 points it would be cut at the bottom.
    m_okclick->setContentOffset(QPointF());
    showPanel(m_sendGridHome);
    m_sendGridHome->reloadData();
    m_okclick->reloadData();
    m_deskTable->reloadData();
    m_beizhuTable->reloadData();
}

// Shows one panel and hides the others. The action strip goes with the form and with the remark
// list, but whether it sends or saves is not decided here: the callers set m_OKisSendorBeizhu and
// reload the strip themselves.
void SendBillPOPOViewController::showPanel(QWidget* panel) {
    m_sendGridHome->setVisible(panel == m_sendGridHome);
    m_okclick->setVisible(panel == m_sendGridHome || panel == m_beizhuTable);
    m_deskView->setVisible(panel == m_deskView);
    m_beizhuTable->setVisible(panel == m_beizhuTable);
    m_shouxiebeizhu->setVisible(panel == m_shouxiebeizhu);
}

QString SendBillPOPOViewController::actionTitle() const {
    return m_OKisSendorBeizhu == SaveRemark ? QStringLiteral("   保存全单备注   ")
                                            : QStringLiteral("   发    送   ");
}

// Asked afresh at each use, so a lock that changes while the dialog is open counts from the next
// tap or form reload.
bool SendBillPOPOViewController::billLocked() const {
    return DBChooseFees::lockingWithBillName(DBSetting::value("已点菜品账单名称"));
}

QString SendBillPOPOViewController::deskCodeOfField() const {
    // The field may show "code.name" while only the code is kept and sent: "12.Hall" gives "12",
    // and a text without a point comes back whole. As long as the form row has not been built, the
    // member is used.
    const QString text = m_deskText ? m_deskText->text() : m_nowDeskCode;
    return text.section(QLatin1Char('.'), 0, 0);
}

// ---- Tables ----

int SendBillPOPOViewController::numberOfSectionsInTableView(TableView* tableView) {
    // In the remark table section 0 is the single handwriting row and section 1 the stored
    // remarks. Row counts, headers, cells and taps rely on this order.
    return tableView == m_beizhuTable ? 2 : 1;
}

int SendBillPOPOViewController::numberOfRowsInSection(TableView* tableView, int section) {
    if (tableView == m_sendGridHome)
        return 5;
    if (tableView == m_deskTable)
        return int(m_deskArray.size());
    if (tableView == m_beizhuTable)
        return section == 0 ? 1 : int(m_remarks.size());
    return 1;
}

QString SendBillPOPOViewController::titleForHeaderInSection(TableView* tableView, int section) {
    if (tableView != m_beizhuTable)
        return {};
    if (section == 0)
        return QStringLiteral("手写备注");
    // With no stored remarks the section has no rows, so its header is left out as well.
    return m_remarks.isEmpty() ? QString() : QStringLiteral("全单备注");
}

qreal SendBillPOPOViewController::heightForRowAtIndexPath(TableView* tableView, const IndexPath&) {
    if (tableView == m_sendGridHome)
        return formRowHeight;
    // The action row fills its own 30-point strip.
    if (tableView == m_okclick)
        return View::frame(m_okclick).height();
    return rowHeight;
}

QWidget* SendBillPOPOViewController::centredCell(const QString& text, const QColor& color, bool checked) {
    auto* cell = new TableViewCell;
    cell->textLabel()->setText(text);
    cell->textLabel()->setFont(Fonts::boldSystem(17));
    cell->textLabel()->setTextColor(color);
    cell->textLabel()->setTextAlignment(Qt::AlignHCenter);
    cell->setAccessoryType(checked ? TableViewCell::Accessory::Checkmark : TableViewCell::Accessory::None);
    return cell;
}

QWidget* SendBillPOPOViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
    if (tableView == m_sendGridHome)
        return formCell(indexPath.row);
    if (tableView == m_okclick)
        return centredCell(actionTitle(), Qt::black, false);
    if (tableView == m_deskTable) {
        const EDesk& desk = m_deskArray.at(indexPath.row);
        // A table named like its code is shown once: code "5" with name "5" reads "5", with name
        // "Hall" it reads "5.Hall".
        const QString text =
            desk.code == desk.name ? desk.name : QStringLiteral("%1.%2").arg(desk.code, desk.name);
        return centredCell(text, Qt::black, false);
    }
    // The other three tables have returned by now, so what follows is the remark table.
    const QColor blue(0, 0, 255);
    if (indexPath.section == 0) {
        return m_handwritten.isEmpty() ? centredCell(QStringLiteral("   手 写 输 入 备 注   "), blue, false)
                                       : centredCell(m_handwritten, blue, true);
    }
    const Remark& remark = m_remarks.at(indexPath.row);
    return centredCell(remark.remark.AllRemark, Qt::black, remark.chosen);
}

// Builds one form row from the members and keeps its input widget in a member, where send() and
// the panel changes read it. Those readers test for null because a row may not have been built
// yet. A new row needs its label here, a case below and a higher row count.
QWidget* SendBillPOPOViewController::formCell(int row) {
    auto* cell = new TableViewCell;
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    static const char* const labels[] = {
        "餐 台 号 : ", "点 单 员 : ", "全单备注: ", "赠       单: ", "授 权 码 : "};
    auto* label = new Label(QString::fromUtf8(labels[row]), cell);
    View::setFrame(label, QRectF(15, row == 1 ? 2 : 3, 85, 30));
    label->setFont(Fonts::system(16));
    // The bill's lock greys the remark and disables the gift switch. The table field follows the
    // terminal's table lock instead, and the authorisation code can be typed either way.
    const bool locked = billLocked();
    // What a row holds ends a little before the row's right edge.
    const qreal rowRight = View::frame(m_sendGridHome).width() - 2 * TableView::groupedInset - 8;
    const auto field = [cell](const QRectF& frame) {
        auto* f = new TextField(cell);
        View::setFrame(f, frame);
        f->setTextColor(Qt::black);
        f->setBackgroundColor(Qt::white);
        f->setClearButtonEnabled(true);
        return f;
    };
    switch (row) {
    case 0: {
        // A code that matches no table, or one without a name, is shown bare.
        QString shown = m_nowDeskCode;
        if (const std::optional<EDesk> desk = DBDesk::findCode(m_nowDeskCode); desk && !desk->name.isEmpty())
            shown = QStringLiteral("%1.%2").arg(m_nowDeskCode, desk->name);
        // The field takes the row up to a button just wide enough for its
        // title, so the whole "code.name" shows beside the clear mark.
        const qreal selectWidth = 50;
        // The field starts at 100 and keeps a gap of 4 before the button: with a rowRight of 270
        // it is 270 - 50 - 4 - 100 = 116 wide.
        const qreal deskWidth = rowRight - selectWidth - 4 - 100;
        m_deskText = field(QRectF(100, 5, deskWidth, 30));
        m_deskText->setNumberPad(true);
        m_deskText->setReturnKey(TextField::ReturnKey::Next);
        m_deskText->setText(shown);
        // The code leads: a long table name is cut at its end, not its start.
        m_deskText->setCursorPosition(0);
        connect(m_deskText.data(), &TextField::returnKeyPressed, this, [this] {
            if (m_userText)
                m_userText->setFocus();
        });
        m_selectButton =
            whiteButton(cell, QStringLiteral("选择"), QRectF(rowRight - selectWidth, 2, selectWidth, 35), 21);
        connect(m_selectButton.data(), &Button::touchUpInside, this,
                &SendBillPOPOViewController::selectdeskok);
        // A locked terminal keeps its table; with no table to keep, the waiter types one.
        const bool tableLocked = DBSetting::value("是否锁定餐台号") != QLatin1String("0") && !shown.isEmpty();
        // With the table locked the button is hidden and the field takes its space too, up to
        // rowRight. Any lock setting other than "0" counts as locked here.
        View::setFrame(m_deskText, QRectF(100, 5, tableLocked ? rowRight - 100 : deskWidth, 30));
        // A name longer still is set smaller rather than hidden under the
        // clear mark (about 32 points with the margins).
        const qreal room = View::frame(m_deskText).width() - 32;
        QFont font = m_deskText->font();
        // Runs after the final frame is set, because the room depends on it: a field 116 wide
        // leaves 84. The size drops one pixel at a time and stops at 12, even if the text is still
        // too long. A font sized in points reports a pixel size of -1 and is left alone.
        while (font.pixelSize() > 12 && QFontMetricsF(font).horizontalAdvance(shown) > room)
            font.setPixelSize(font.pixelSize() - 1);
        m_deskText->setFont(font);
        m_deskText->setEnabled(!tableLocked);
        m_selectButton->setVisible(!tableLocked);
        break;
    }
    case 1:
        m_userText = field(QRectF(100, 5, rowRight - 100, 30));
        // Display only: send() passes on m_nowUserCode, read from the same setting when the dialog
        // was made, and merely checks that this field is not empty.
        m_userText->setText(DBSetting::value("系统用户编号"));
        m_userText->setEnabled(false);
        // Nobody edits the waiter here, so nothing offers to clear it.
        m_userText->setClearButtonEnabled(false);
        break;
    case 2:
        m_remarkLable = new Label(m_nowBillRemark, cell);
        View::setFrame(m_remarkLable, QRectF(100, 5, rowRight - 100, 30));
        m_remarkLable->setEnabled(!locked);
        m_remarkLable->setTextColor(locked ? QColor(150, 150, 150) : QColor(Qt::black));
        break;
    case 3:
        m_giftSwitch = new platform::Switch(cell);
        // The switch starts at 200, or further left if it would pass the row's end: with a
        // rowRight of 230 and a width of 51 it starts at 230 - 51 = 179.
        View::setFrame(m_giftSwitch,
                       QRectF(QPointF(qMin<qreal>(200, rowRight - m_giftSwitch->sizeHint().width()), 5),
                              QSizeF(m_giftSwitch->sizeHint())));
        // Set before the signal is connected, so that restoring the value does not count as a
        // change by the user.
        m_giftSwitch->setOn(m_nowGiftFlag);
        m_giftSwitch->setEnabled(!locked);
        connect(m_giftSwitch.data(), &platform::Switch::valueChanged, this,
                &SendBillPOPOViewController::switchValueChanged);
        break;
    default:
        // Centred in its row, clear of the group's bottom border.
        m_attorneyText = field(QRectF(100, 4, rowRight - 100, 30));
        m_attorneyText->setSecureEntry(true);
        m_attorneyText->setNumberPad(true);
        m_attorneyText->setReturnKey(TextField::ReturnKey::Next);
        m_attorneyText->setText(m_nowAttorneyCode);
        // This is the form's last field, so its return key drops the focus instead of moving it
        // on.
        connect(m_attorneyText.data(), &TextField::returnKeyPressed, this,
                &SendBillPOPOViewController::guanbijianpan);
        break;
    }
    return cell;
}

void SendBillPOPOViewController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
    // Has to come before the branches: some of them give the focus to a field, which a later call
    // would take away again.
    guanbijianpan();
    if (tableView == m_sendGridHome) {
        formRowTapped(indexPath.row);
    } else if (tableView == m_okclick) {
        if (m_OKisSendorBeizhu == SaveRemark)
            saveRemark();
        else
            send();
    } else if (tableView == m_deskTable) {
        // Only the code is kept; the reload looks up the name and adds it again. The other entries
        // survive the reload because selectdeskok() saved them before the picker opened.
        m_nowDeskCode = m_deskArray.at(indexPath.row).code;
        showPanel(m_sendGridHome);
        m_sendGridHome->reloadData();
    } else if (indexPath.section == 0) {
        showPanel(m_shouxiebeizhu);
        m_inputBeiZhu->setFocus();
    } else {
        // The tick lives in m_remarks, from which saveRemark() takes the texts and send() the
        // codes.
        m_remarks[indexPath.row].chosen = !m_remarks[indexPath.row].chosen;
        m_beizhuTable->reloadData();
    }
}

void SendBillPOPOViewController::formRowTapped(int row) {
    // On a locked bill no form row reacts, which also keeps the remark list from opening.
    if (billLocked())
        return;
    switch (row) {
    case 0:
        if (m_deskText && m_deskText->isEnabled())
            m_deskText->setFocus();
        break;
    case 1:
        // Disabled: the focus stays where it is.
        if (m_userText)
            m_userText->setFocus();
        break;
    case 2:
        showRemarkList();
        break;
    default:
        break;
    }
}

void SendBillPOPOViewController::guanbijianpan() {
    // Fields whose form row has not been built are null and are skipped.
    for (QWidget* field : {static_cast<QWidget*>(m_deskText), static_cast<QWidget*>(m_userText),
                           static_cast<QWidget*>(m_attorneyText), static_cast<QWidget*>(m_feesSearch),
                           static_cast<QWidget*>(m_inputBeiZhu)}) {
        if (field)
            field->clearFocus();
    }
}

void SendBillPOPOViewController::switchValueChanged(bool on) {
    m_nowGiftFlag = on;
}

// ---- Table picker ----

void SendBillPOPOViewController::selectdeskok() {
    // Picking a table rebuilds the form, so the remark and the typed authorisation code are saved
    // first. The gift flag is already kept by switchValueChanged(), and the table code is about to
    // be replaced by the pick.
    if (m_remarkLable)
        m_nowBillRemark = m_remarkLable->text();
    if (m_attorneyText)
        m_nowAttorneyCode = m_attorneyText->text();
    m_nowManCount.clear();
    showPanel(m_deskView);
    guanbijianpan();
}

void SendBillPOPOViewController::searchTextDidBeginEditing() {
    // Each new search starts from the whole list. Clearing a field that is already empty emits no
    // textChanged, so the list is reset here and not left to searchTextDidChange().
    m_feesSearch->clear();
    m_deskArray = DBDesk::findAll();
    m_deskTable->reloadData();
}

void SendBillPOPOViewController::searchTextDidChange(const QString& text) {
    // The list is replaced before the reload, since the rows and later taps index into it.
    m_deskArray = text.isEmpty() ? DBDesk::findAll() : DBDesk::findWithPinYin(text);
    m_deskTable->reloadData();
}

// ---- Whole-bill remark ----

void SendBillPOPOViewController::showRemarkList() {
    // Unlike in selectdeskok(), the typed table is saved too: no pick will replace it, and
    // saveRemark() rebuilds the form from this member.
    m_nowDeskCode = deskCodeOfField();
    if (m_attorneyText)
        m_nowAttorneyCode = m_attorneyText->text();
    m_nowManCount.clear();
    // Set before the strip is reloaded, because its title is read from the mode at that moment.
    m_OKisSendorBeizhu = SaveRemark;
    showPanel(m_beizhuTable);
    m_beizhuTable->reloadData();
    m_okclick->reloadData();
}

void SendBillPOPOViewController::beizhuok() {
    // The handwriting is stored at once, so it outlasts the dialog. An empty text is accepted and
    // removes an earlier one. The way back leads to the remark list, and the form's remark changes
    // only when that list is saved.
    m_handwritten = m_inputBeiZhu->text();
    m_nowShouxieRemark = m_handwritten;
    keepHandwritten(m_handwritten);
    showPanel(m_beizhuTable);
    m_beizhuTable->reloadData();
    guanbijianpan();
}

void SendBillPOPOViewController::saveRemark() {
    QStringList chosen;
    for (const Remark& remark : m_remarks) {
        if (remark.chosen)
            chosen.append(remark.remark.AllRemark);
    }
    const QChar comma(QLatin1Char(','));
    m_nowSelectRemark = trimOnce(chosen.join(comma), comma);
    m_nowShouxieRemark = m_handwritten;
    // Ticked "a" and "b" with handwriting "c" give "a,b,c". With nothing ticked ",c" is trimmed to
    // "c", and without handwriting "a,b," is trimmed to "a,b".
    m_nowBillRemark = trimOnce(QStringLiteral("%1,%2").arg(m_nowSelectRemark, m_nowShouxieRemark), comma);
    // The mode returns to sending before the strip is reloaded, or the strip would go on offering
    // to save.
    m_OKisSendorBeizhu = Send;
    showPanel(m_sendGridHome);
    m_okclick->reloadData();
    m_sendGridHome->reloadData();
}

// ---- Send ----

void SendBillPOPOViewController::send() {
    const auto refuse = [](const QString& message) {
        platform::AlertPresenter::showMessage(QString(), message, QStringLiteral("知道了"));
    };
    // Both checks come before anything is stored, so a refused send leaves settings and
    // handwriting untouched.
    if (!m_deskText || m_deskText->text().isEmpty()) {
        refuse(QStringLiteral("请输入台号!"));
        return;
    }
    if (!m_userText || m_userText->text().isEmpty()) {
        refuse(QStringLiteral("请输入工号!"));
        return;
    }
    m_nowDeskCode = deskCodeOfField();
    // The waiting table serves one send; the next fresh form falls back to the remembered table.
    store("加单桌台号", QString());
    m_nowManCount.clear();

    // A repeat sends the remark exactly as it went out last time; only a fresh send builds it
    // anew. The flag is read again here instead of using m_fresh, so a second send from the same
    // dialog finds the "0" stored below.
    QString remarkSend = m_nowBillRemarkSend;
    if (DBSetting::value("是否重写发送信息") == QLatin1String("1")) {
        QStringList codes;
        for (const Remark& remark : m_remarks) {
            if (remark.chosen)
                codes.append(remark.remark.code);
        }
        const QChar comma(QLatin1Char(','));
        const QChar plus(QLatin1Char('+'));
        // Codes "01" and "02" with handwriting "c" are joined to "01,02+c", and the two removals
        // turn that into "0102c". They also take out any plus sign or comma typed by hand.
        remarkSend =
            trimOnce(QStringLiteral("%1+%2").arg(trimOnce(codes.join(comma), comma), m_handwritten), plus);
        remarkSend.remove(plus);
        remarkSend.remove(comma);
    }
    m_nowBillRemarkSend = remarkSend;
    m_nowAttorneyCode = m_attorneyText ? m_attorneyText->text() : QString();
    const QString gift = m_nowGiftFlag ? QStringLiteral("1") : QStringLiteral("0");

    // Apart from the two waiter values, these are the items loadStartingValues() reads back for a
    // repeat, so a renamed item has to change in both places.
    store("nowDeskCode", m_nowDeskCode);
    store("nowUserCode", m_nowUserCode);
    store("nowUserPWD", m_nowUserPWD);
    store("nowManCount", m_nowManCount);
    store("nowBillRemark", m_nowBillRemark);
    store("nowBillRemarkSend", m_nowBillRemarkSend);
    store("nowGiftFlag", gift);
    store("nowAttorneyCode", m_nowAttorneyCode);
    // From now on the dialog opens with the values just stored, until the flag is set to "1"
    // again.
    store("是否重写发送信息", QStringLiteral("0"));
    // The handwriting has gone into the remark as shown and as sent, which
    // are remembered for a repeat of this send.
    keepHandwritten(QString());

    // The call comes last, when all is stored, because the receiver dismisses the dialog; no
    // member is touched after it. The guest count goes out as an empty text. Without a delegate
    // the values are stored but nobody is told.
    if (m_sendBillPOPODelegate) {
        m_sendBillPOPODelegate->returnSendBillPOPOWithDeskCode(m_nowDeskCode, m_nowUserCode, m_nowUserPWD,
                                                               QString(), m_nowBillRemarkSend, gift,
                                                               m_nowAttorneyCode);
    }
}
