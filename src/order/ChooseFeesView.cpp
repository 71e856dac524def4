/*
 * Shows the current bill as a sectioned list and runs the dialogs and line actions on it. The
 * database and DBSetting hold the real state: the current bill's name and the selected line's code
 * are read from there, and reloadTableView turns them into the sections the table reads. An action
 * fetches the selected line through lineToChange, which refuses a locked bill, writes the change,
 * and then rebuilds and redraws the list from what is stored. At most one popover is open at a
 * time, and work for the server goes to m_chooseFeesSource.
 */
#include "order/ChooseFeesView.h"

#include "order/ChooseFeesCell.h"
#include "order/ChooseFeesHightCell.h"
#include "order/ChooseFeesSource.h"
#include "order/ChoosePackageCell.h"
#include "order/ChoosePackageHightCell.h"
#include "order/DigitalKeyboard.h"
#include "order/QuantityView.h"
#include "order/SavePickBillPOPOViewController.h"
#include "order/SendBillPOPOViewController.h"
#include "order/ServingModePOPOViewController.h"
#include "order/TempFeesPOPOViewController.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Popover.h"
#include "platform/Spinner.h"
#include "platform/TableView.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBHelper.h"
#include "store/DBPackageSelected.h"
#include "store/DBServingMode.h"
#include "store/DBSetting.h"
#include "store/DBType.h"
#include "store/DecimalText.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBill, "terminal.bill")

using platform::Button;
using platform::IndexPath;
using platform::Label;
using platform::View;

namespace {

// Has to agree with BillLineView::isPortrait, by which the rows lay themselves out.
bool isPortrait(int orientation) {
    return orientation == 1 || orientation == 2;
}

// A line of no known category still goes out with the bill, so it is listed
// (and counted and summed) under this title rather than hidden.
const QString kOtherTitle = QStringLiteral("其他");
// Shown for a line without a name (a temporary dish made without one, a dish
// the server sent without one): it is sent all the same.
const QString kNoNameTitle = QStringLiteral("(无名称)");

// What a line costs, in thousandths: its amount times its price, and the make
// fees of its cooking methods.
DecimalText::Value lineCost(const EChooseFees& line) {
    // Text that does not read as a decimal becomes a default Value, so one bad field does not keep
    // the total from being built.
    const auto value = [](const QString& text) {
        return DecimalText::read(text).value_or(DecimalText::Value{});
    };
    const DecimalText::Value money =
        DecimalText::rounded(DecimalText::times(value(line.amount), value(line.price)), 3);
    // The make fee is added once per line and not per portion: amount 2 at 12.5 with a make fee of
    // 3 costs 28, not 31.
    return DecimalText::plus(money, DecimalText::rounded(value(line.addMakeFee), 3));
}

} // namespace

ChooseFeesView::ChooseFeesView(const QRectF& frame, QWidget* parent) : View(frame, parent) {}

// The screen can go while a dialog is still open. With none open the pointer is null and the
// delete does nothing.
ChooseFeesView::~ChooseFeesView() {
    // Screens are deleted after the handler that closed them has returned,
    // so the dialog is not inside its own handler here.
    delete m_popoverController.data();
}

// Makes a top-bar button with its icon above its caption. Its frame here gives only the size;
// reSetFrameWithInterfaceOrientation moves it into place. A null action leaves the button
// unconnected, for a caller that wants another signal than touchUpInside.
Button* ChooseFeesView::topButton(const QString& caption, const QString& icon,
                                  void (ChooseFeesView::*action)()) {
    auto* button = new Button(m_topView);
    auto* picture = new platform::ImageView(button);
    picture->setImageNamed(icon);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    View::setFrame(picture, QRectF(12, 0, 32, 32));
    auto* label = new Label(caption, button);
    label->setFont(platform::Fonts::system(15));
    label->setTextColor(Qt::white);
    label->setTextAlignment(Qt::AlignHCenter);
    View::setFrame(label, QRectF(0, 30, 56, 20));
    View::setFrame(button, QRectF(0, 0, 56, 54));
    if (action)
        connect(button, &Button::touchUpInside, this, action);
    return button;
}

void ChooseFeesView::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    setBackgroundColor(Qt::black);
    m_topView = new View(this);
    m_topimageview = new platform::ImageView(m_topView);
    m_topimageview->setImageNamed(QStringLiteral("pagesettingtopimage.png"));
    m_returnButton =
        topButton(QStringLiteral("退出"), QStringLiteral("chooseBack.png"), &ChooseFeesView::backView);
    m_clearBillButton =
        topButton(QStringLiteral("清除"), QStringLiteral("chooseClear.png"), &ChooseFeesView::clearGrid);
    m_pickBillButton =
        topButton(QStringLiteral("加载"), QStringLiteral("choosePick.png"), &ChooseFeesView::pickBillClick);
    m_redCircleImageView = new platform::ImageView(m_pickBillButton);
    m_redCircleImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_redCircleLabel = new Label(m_redCircleImageView);
    m_redCircleLabel->setFont(platform::Fonts::boldSystem(18));
    m_redCircleLabel->setTextColor(Qt::white);
    m_redCircleLabel->setTextAlignment(Qt::AlignHCenter);
    m_saveBillButton =
        topButton(QStringLiteral("保存"), QStringLiteral("chooseSave.png"), &ChooseFeesView::saveBillClick);
    m_servModeButton =
        topButton(QStringLiteral("全单"), QStringLiteral("chooseServ.png"), &ChooseFeesView::servModeClick);
    m_tempFeesButton =
        topButton(QStringLiteral("临时菜"), QStringLiteral("chooseTemp.png"), &ChooseFeesView::tempFeesClick);
    m_sendFeesButton =
        topButton(QStringLiteral("发送"), QStringLiteral("chooseSend.png"), &ChooseFeesView::sendFeesClick);
    // The waiter must see when a saved bill, not the working one, is current.
    m_billNameLabel = new Label(m_topView);
    m_billNameLabel->setFont(platform::Fonts::named(QStringLiteral("Chalkboard SE"), 17));
    m_billNameLabel->setTextColor(Qt::white);
    m_billNameLabel->setTextAlignment(Qt::AlignHCenter);

    // The screen opens with nothing selected; "0" stands for no line. It is written before the
    // first reloadTableView, which would otherwise look for a line selected earlier.
    DBSetting::updateWithItem(QStringLiteral("当前选择已点菜品编号"), QStringLiteral("0"));

    m_chooseTableView = new platform::TableView(this);
    m_chooseTableView->setBackgroundColor(Qt::white);
    // A full table has fifty lines and more; only those near the view are made.
    m_chooseTableView->setMakesRowsInViewOnly(true);
    // Read once and kept: the order of these categories fixes both the titles below and the
    // sections built by reloadTableView.
    m_typeArray = DBType::findAll();
    const bool other = DBSetting::value(QStringLiteral("语言模式")) == QLatin1String("2");
    for (const EType& type : m_typeArray)
        m_typeNameMutableArray << (other && !type.oName.isEmpty() ? type.oName : type.name);
    // The titles follow the section order of reloadTableView: the categories, other lines,
    // temporary dishes, total. With five categories these three are sections 5, 6 and 7, so a
    // section added in one place needs its title in the other.
    m_typeNameMutableArray << kOtherTitle << QStringLiteral("临时菜") << QStringLiteral("合计");
    reloadTableView();
    // Connected after the first reloadTableView, so the table's first questions already find the
    // sections built.
    m_chooseTableView->setDataSource(this);
    m_chooseTableView->setDelegate(this);

    m_avtbackView = new View(this);
    m_avtbackView->setBackgroundColor(QColor(255, 255, 255, 153));
    m_avtBox = new View(QRectF(0, 0, 300, 200), m_avtbackView);
    m_avtBox->setBackgroundColor(QColor(77, 77, 77, 153));
    m_avtBox->setCornerRadius(8);
    m_avtBox->setBorder(2, Qt::lightGray);
    m_avtBox->setClipsToBounds(true);
    m_avt = new platform::Spinner(platform::Spinner::Style::LargeWhite, m_avtBox);
    View::setFrame(m_avt, QRectF(0, 0, 300, 200));
    m_avtbackView->hide();

    if (!DBSetting::value(QStringLiteral("记忆餐台号")).isEmpty()) {
        m_hujiaoFWYButton = topButton(QStringLiteral("呼叫"), QStringLiteral("aButton3233.png"), nullptr);
        // Moved from the top bar to the screen itself. Qt hides a widget when its parent changes,
        // hence the show() that follows.
        m_hujiaoFWYButton->setParent(this);
        m_hujiaoFWYButton->show();
        // Calls go out as the finger touches, as on the book.
        connect(m_hujiaoFWYButton, &Button::touchDown, this, &ChooseFeesView::hujiaoFWYClick);
    }
    // Gives the views made above their places, draws the table and sets the saved-bill badge, so
    // it has to come after they all exist.
    reSetFrameWithInterfaceOrientation(orientation);
    m_changePopoFlag = false;
}

// Lays the whole screen out for an orientation. It needs the views from
// initalizeViewsWithInterfaceOrientation, but the call button, the popover, the quantity editor
// and the keypad may be absent and are tested first.
void ChooseFeesView::reSetFrameWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    const bool portrait = isPortrait(orientation);
    const qreal width = portrait ? 768 : 1024;
    const qreal height = portrait ? 1004 : 748;
    View::setFrame(this, QRectF(0, 0, width, height));
    View::setFrame(m_topView, QRectF(0, 0, width, 54));
    View::setFrame(m_topimageview, QRectF(0, -1, width, 55));
    const QList<Button*> left{m_returnButton,   m_clearBillButton, m_pickBillButton,
                              m_saveBillButton, m_servModeButton,  m_tempFeesButton};
    // Buttons 56 wide every 80 points: the sixth runs from 400 to 456 and so ends before the call
    // button, which starts at 470 or 479.
    for (int i = 0; i < left.size(); ++i)
        View::setFrame(left[i], QRectF(80 * i, 0, 56, 54));
    View::setFrame(m_sendFeesButton, QRectF(width - 56, 0, 56, 54));
    // The bill's name is placed from this value too. In portrait it starts at 470 + 66 = 536 and
    // is 166 wide, ending at 702, ten points short of the send button at 712.
    const qreal callX = portrait ? 470 : 479;
    if (m_hujiaoFWYButton) {
        View::setFrame(m_hujiaoFWYButton, QRectF(callX, 0, 56, 54));
        m_hujiaoFWYButton->raise();
    }
    // Between 呼叫 and 发送, whether or not 呼叫 is there.
    View::setFrame(m_billNameLabel, QRectF(callX + 66, 0, width - 56 - 10 - (callX + 66), 54));
    View::setFrame(m_chooseTableView, QRectF(0, 54, width, height - 54));
    View::setFrame(m_avtbackView, QRectF(0, 0, width, height));
    View::setCenter(m_avtBox, QPointF(width / 2, height / 2));
    // Rows take their orientation when they are made, so a turn of the screen needs them made
    // again.
    m_chooseTableView->reloadData();
    // The flag tells that the last dialog opened was the send dialog; it is not cleared when that
    // dialog closes, so the popover is tested as well.
    if (m_changePopoFlag && m_popoverController) {
        // The send dialog follows 发送 to its new place; other dialogs stay.
        m_popoverController->dismiss();
        m_popoverController->presentFromRect(QRectF(width - 56, 0, 0, 54), this);
    }
    refreshHeadCooseView();
    if (m_quantityview) {
        View::setFrame(m_quantityview, QRectF(0, 0, width, height));
        m_quantityview->reSetFrameWithInterfaceOrientation(orientation);
    }
    if (m_digitalKeyboard)
        m_digitalKeyboard->reSetFrameWithInterfaceOrientation(orientation);
}

// The name of the bill on show: either the working bill or a saved one.
QString ChooseFeesView::currentBill() const {
    return DBSetting::value(QStringLiteral("已点菜品账单名称"));
}

// The name of the bill that new work goes back to. The screen shows a saved bill whenever this
// differs from currentBill().
QString ChooseFeesView::workingBill() const {
    return DBSetting::value(QStringLiteral("已点菜品账单默认名称"));
}

bool ChooseFeesView::isLocked() const {
    return DBChooseFees::lockingWithBillName(currentBill());
}

bool ChooseFeesView::isEmptyBill() const {
    return DBChooseFees::countBillName(currentBill()) == 0;
}

void ChooseFeesView::showLockAlert() {
    platform::AlertPresenter::showMessage(
        QStringLiteral("提示"), QStringLiteral("发送数据已锁定! 只能做以下操作:\n发送或者保存或者清空数据."),
        QStringLiteral("好"));
}

// Rebuilds the sections from the database but does not redraw the table: once the table is
// connected, a call to reloadData has to follow, or the table would go on showing rows of the old
// list.
void ChooseFeesView::reloadTableView() {
    const QString bill = currentBill();
    // A locked bill offers no line actions: no row stays expanded.
    if (m_isAlert && isLocked())
        m_isAlert = false;
    m_billNameLabel->setText(bill == workingBill() ? QString() : bill);
    m_choosefeesarray = DBChooseFees::findBillName(bill);
    m_feesMutableArray.clear();
    QList<EChooseFees> other;
    QList<EChooseFees> temporary;
    // One list per category, even if it stays empty, so that a section's number is also its place
    // in m_typeArray and in the titles.
    QList<QList<EChooseFees>> byType(m_typeArray.size());
    // Every line that goes out with the bill is listed, counted and summed.
    for (EChooseFees line : std::as_const(m_choosefeesarray)) {
        // The loop works on a copy, so the placeholder name appears in the list while
        // m_choosefeesarray keeps the stored, empty one.
        if (line.feesName.isEmpty())
            line.feesName = kNoNameTitle;
        // The temporary flag decides before the category does: a temporary dish with a known
        // category code is still listed among the temporary ones.
        if (line.tempFeesFlag == QLatin1String("1")) {
            temporary << line;
        } else {
            // Ends at m_typeArray.size() when no category matches, and the line then goes to the
            // other section.
            qsizetype t = 0;
            while (t < m_typeArray.size() && m_typeArray[t].code != line.typeCode)
                ++t;
            (t < m_typeArray.size() ? byType[t] : other) << line;
        }
    }
    m_feesMutableArray << byType << other << temporary;
    // Done before the total is appended, so the total row cannot be taken for the selected line.
    followSelection();
    int count = 0;
    // In thousandths of a yuan, as the rows carry, rounded once at the end.
    DecimalText::Value sum;
    for (const QList<EChooseFees>& section : std::as_const(m_feesMutableArray)) {
        for (const EChooseFees& line : section) {
            ++count;
            sum = DecimalText::plus(sum, lineCost(line));
        }
    }
    // An empty bill gets no total section, so the number of sections varies by one and a kept
    // section number needs a range check.
    if (!m_choosefeesarray.isEmpty()) {
        EChooseFees total;
        for (QString* field :
             {&total.code, &total.feesCode, &total.unit, &total.price, &total.amount, &total.quantity,
              &total.servingMode, &total.remark, &total.typeCode, &total.paketFlag, &total.billName})
            *field = QStringLiteral("");
        total.feesName = QStringLiteral("%1行").arg(count);
        // Rounding the sum and not each line keeps small parts: three lines of 0.004 make 0.012
        // and show as 0.01, where lines rounded first would give 0.
        total.money = DecimalText::text(DecimalText::rounded(sum, 2));
        // With the change flag at "0" the total's name is drawn in black like that of an ordinary
        // line.
        total.tempFeesFlag = total.changeFlag = total.handselFlag = QStringLiteral("0");
        m_feesMutableArray << QList<EChooseFees>{total};
    }
}

// Finds the selected line again by its code after the sections were rebuilt, because its section
// and row may have moved: if the line above it is deleted, row 3 becomes row 2. With "0" selected
// it returns at once and leaves the expanded state as it was.
void ChooseFeesView::followSelection() {
    const QString selected = DBSetting::value(QStringLiteral("当前选择已点菜品编号"));
    if (selected == QLatin1String("0"))
        return;
    for (int section = 0; section < m_feesMutableArray.size(); ++section) {
        for (int row = 0; row < m_feesMutableArray[section].size(); ++row) {
            if (m_feesMutableArray[section][row].code == selected) {
                m_selectsection = section;
                m_selectrow = row;
                return;
            }
        }
    }
    // The selected line has gone (deleted elsewhere, another bill shown): no
    // other line takes its place, expanded or acted on.
    m_isAlert = false;
    DBSetting::updateWithItem(QStringLiteral("当前选择已点菜品编号"), QStringLiteral("0"));
}

void ChooseFeesView::refreshHeadCooseView() {
    const qsizetype n = DBChooseFees::findAllBillName().size();
    m_redCircleImageView->setVisible(n > 0);
    if (n <= 0)
        return;
    // Two figures need the wider badge: 35 points in place of 28.
    if (n < 10) {
        m_redCircleImageView->setImageNamed(QStringLiteral("redone.png"));
        View::setFrame(m_redCircleImageView, QRectF(27, 0, 28, 28));
        View::setFrame(m_redCircleLabel, QRectF(0, -1, 28, 28));
    } else {
        m_redCircleImageView->setImageNamed(QStringLiteral("redtwo.png"));
        View::setFrame(m_redCircleImageView, QRectF(20, 0, 35, 28));
        View::setFrame(m_redCircleLabel, QRectF(0, -2, 35, 28));
    }
    m_redCircleLabel->setText(QString::number(n));
}

// Brings the screen up to date with the database. With no line selected it also folds any expanded
// row; otherwise the selected line is looked up again and stays as it was, expanded or not.
void ChooseFeesView::refreshlView() {
    const QString selected = DBSetting::value(QStringLiteral("当前选择已点菜品编号"));
    if (selected == QLatin1String("0")) {
        m_isAlert = false;
        reloadTableView();
        m_chooseTableView->reloadData();
        if (isEmptyBill())
            DBSetting::updateWithItem(QStringLiteral("已点菜品账单名称"), workingBill());
        return;
    }
    reloadTableView();
    // The section number may be older than the list: when followSelection finds no line it keeps
    // the old number, and the new list can be shorter.
    if (m_selectsection >= 0 && m_selectsection < m_feesMutableArray.size()) {
        const QList<EChooseFees>& section = m_feesMutableArray[m_selectsection];
        for (int r = 0; r < section.size(); ++r) {
            if (section[r].code == selected)
                m_selectrow = r;
        }
    }
    m_chooseTableView->reloadData();
}

// Locks or unlocks the temporary-dish dialog while it is the one open. For another dialog the cast
// gives null and nothing happens, and the same goes for no dialog at all.
void ChooseFeesView::lockWithNet(bool locked) {
    qCDebug(lcBill) << "lockWithNet" << locked << bool(m_popoverController);
    if (!m_popoverController)
        return;
    if (auto* dialog = qobject_cast<TempFeesPOPOViewController*>(m_popoverController->content()))
        dialog->lockView(locked);
}

// Covers the screen with a translucent view and a turning spinner. The cover is raised each time
// because views made or raised since, such as the keypad, would otherwise lie above it.
void ChooseFeesView::lockView(bool locked) {
    m_avtbackView->setVisible(locked);
    if (locked) {
        m_avt->startAnimating();
        m_avtbackView->raise();
    } else {
        m_avt->stopAnimating();
        m_avtbackView->lower();
    }
}

// The list.

int ChooseFeesView::numberOfSectionsInTableView(platform::TableView*) {
    return int(m_feesMutableArray.size());
}

int ChooseFeesView::numberOfRowsInSection(platform::TableView*, int section) {
    return section >= 0 && section < m_feesMutableArray.size() ? int(m_feesMutableArray[section].size()) : 0;
}

QString ChooseFeesView::titleForHeaderInSection(platform::TableView* table, int section) {
    // An empty section shows no title, so categories without lines leave no trace in the list.
    if (numberOfRowsInSection(table, section) == 0 || section >= m_typeNameMutableArray.size())
        return QString();
    return m_typeNameMutableArray[section];
}

// Null for a place outside the list. The pointer leads into m_feesMutableArray and holds only
// until the next reloadTableView.
const EChooseFees* ChooseFeesView::lineAt(const IndexPath& at) const {
    if (at.section < 0 || at.section >= m_feesMutableArray.size())
        return nullptr;
    const QList<EChooseFees>& section = m_feesMutableArray[at.section];
    return at.row >= 0 && at.row < section.size() ? &section[at.row] : nullptr;
}

// Makes a new row for each request, choosing between four kinds: set meal or single dish, expanded
// or not. The choice must match heightForRowAtIndexPath, which tests the same conditions.
QWidget* ChooseFeesView::cellForRowAtIndexPath(platform::TableView*, const IndexPath& at) {
    const EChooseFees* line = lineAt(at);
    if (!line)
        return nullptr;
    const bool expanded = m_isAlert && at.section == m_selectsection && at.row == m_selectrow;
    const bool total = isTotalSection(at.section);
    platform::TableViewCell* row = nullptr;
    // The total is tested first throughout, so it is drawn as a plain row whatever its fields
    // hold.
    if (!total && line->paketFlag == QLatin1String("1")) {
        const auto members = DBPackageSelected::findWithBillName(line->billName, line->code);
        if (expanded) {
            auto* cell = new ChoosePackageHightCell;
            cell->setChooseFeesHightDelegate(this);
            cell->setEChooseFees(*line);
            cell->setInterfaceOrientation(m_interfaceOrientation);
            cell->setPackageSelectedArray(members);
            cell->setBackgroundColor(Qt::white);
            row = cell;
        } else {
            auto* cell = new ChoosePackageCell;
            cell->setEChooseFees(*line);
            cell->setInterfaceOrientation(m_interfaceOrientation);
            cell->setPackageSelectedArray(members);
            cell->setBackgroundColor(Qt::white);
            row = cell;
        }
    } else if (expanded && !total) {
        auto* cell = new ChooseFeesHightCell;
        cell->setChooseFeesHightDelegate(this);
        cell->setEChooseFees(*line);
        cell->setInterfaceOrientation(m_interfaceOrientation);
        cell->setBackgroundColor(Qt::white);
        row = cell;
    } else {
        auto* cell = new ChooseFeesCell;
        cell->setEChooseFees(*line);
        cell->setInterfaceOrientation(m_interfaceOrientation);
        cell->setBackgroundColor(Qt::white);
        row = cell;
    }
    // A tap leaves no highlight.
    row->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    return row;
}

// A set meal adds 30 points per member line: with two members it is 40 + 60 = 100 high, or 160
// when expanded. Other lines are 50, or 100 expanded, and the total stays at 50.
qreal ChooseFeesView::heightForRowAtIndexPath(platform::TableView*, const IndexPath& at) {
    const EChooseFees* line = lineAt(at);
    if (!line)
        return 0;
    const bool expanded = m_isAlert && at.section == m_selectsection && at.row == m_selectrow;
    if (!isTotalSection(at.section) && line->paketFlag == QLatin1String("1"))
        return (expanded ? 100 : 40) + 30 * DBPackageSelected::countBillName(line->billName, line->code);
    return expanded && !isTotalSection(at.section) ? 100 : 50;
}

void ChooseFeesView::didSelectRowAtIndexPath(platform::TableView*, const IndexPath& at) {
    const EChooseFees* line = lineAt(at);
    if (!line || isTotalSection(at.section))
        return;
    // A tap on a locked bill selects nothing. The list is rebuilt first, which also folds a row
    // left expanded from before the lock.
    if (isLocked()) {
        showLines();
        showLockAlert();
        return;
    }
    // Taken before the rebuild below, since line points into the list that reloadTableView
    // replaces.
    DBSetting::updateWithItem(QStringLiteral("当前选择已点菜品编号"), line->code);
    // Compared with the old position before that is overwritten: a second tap on the expanded row
    // folds it, a tap on another row expands that one. A folded line stays selected in the
    // setting.
    m_isAlert = !(m_isAlert && m_selectsection == at.section && m_selectrow == at.row);
    m_selectrow = at.row;
    m_selectsection = at.section;
    reloadTableView();
    m_chooseTableView->reloadData();
}

// The top bar.

void ChooseFeesView::dropPopover() {
    // The popover is hidden now but deleted later, because this also runs from calls made by the
    // dialog inside it. The pointer is cleared at once, so that the rest of the screen sees no
    // dialog.
    if (m_popoverController) {
        m_popoverController->dismiss();
        m_popoverController->deleteLater();
    }
    m_popoverController = nullptr;
    m_openedDialog.clear();
}

// Notes which dialog is opening and where. Call it after dropPopover, which clears the name again.
// The flag it sets lets reSetFrameWithInterfaceOrientation move the send dialog when the screen
// turns.
void ChooseFeesView::dialogOpensHere(const QString& dialog, qreal x) {
    qCDebug(lcBill).noquote() << dialog << "opens at" << x;
    m_openedDialog = dialog;
    m_openedDialogX = x;
    m_changePopoFlag = dialog == QLatin1String("sendBill");
}

// Each dialog is made and presented from (x, 0, 1, 54) of this screen in its
// own place below, once the dialog exists.
void ChooseFeesView::openSavePickBill(int saveOrPick, qreal x) {
    dropPopover();
    dialogOpensHere(QStringLiteral("savePickBill"), x);
    auto* dialog = new SavePickBillPOPOViewController;
    dialog->setSaveOrPick(saveOrPick);
    dialog->setSavePickBillPOPODelegate(this);
    // Title and size are read from this dialog object further down, once its views have been made.
    dialog->initalizeViewsWithInterfaceOrientation(m_interfaceOrientation);
    auto* popover = new platform::Popover(dialog, window());
    popover->setTitle(dialog->title());
    popover->setContentSize(dialog->contentSize());
    m_popoverController = popover;
    popover->presentFromRect(QRectF(x, 0, 1, 54), this);
    // When saving, the waiter can type the bill's name straight away.
    if (saveOrPick == SavePickBillPOPOViewController::Save)
        dialog->inputNameText()->setFocus();
}

void ChooseFeesView::openServingMode(qreal x) {
    dropPopover();
    dialogOpensHere(QStringLiteral("servingMode"), x);
    auto* dialog = new ServingModePOPOViewController;
    dialog->setServingModePOPOSource(this);
    auto* popover = new platform::Popover(dialog, window());
    popover->setTitle(ServingModePOPOViewController::title());
    popover->setContentSize(ServingModePOPOViewController::contentSize());
    m_popoverController = popover;
    popover->presentFromRect(QRectF(x, 0, 1, 54), this);
}

void ChooseFeesView::openTempFees(qreal x) {
    // A dialog still open (the one that made a new dish) is replaced.
    dropPopover();
    dialogOpensHere(QStringLiteral("tempFees"), x);
    presentTempFees(TempFeesPOPOViewController::Add, x);
}

// The temporary-dish dialog altering the selected temporary line.
void ChooseFeesView::openTempFeesToAlter(qreal x) {
    dropPopover();
    // The selected line was checked before this was called, but the lock is tested here too, so
    // that the method keeps the rule for any caller.
    if (isLocked()) {
        showLockAlert();
        return;
    }
    dialogOpensHere(QStringLiteral("tempFeesAlter"), x);
    presentTempFees(TempFeesPOPOViewController::Alter, x);
}

// Shared by adding and altering; the mode is set before the dialog makes its views. Unlike the
// other dialogs this one is given its popover, and no title or size is set from here.
void ChooseFeesView::presentTempFees(int addOrAlert, qreal x) {
    auto* dialog = new TempFeesPOPOViewController;
    dialog->setAddOrAlert(addOrAlert);
    dialog->setTempFeesPOPODelegate(this);
    dialog->initalizeViewsWithInterfaceOrientation(m_interfaceOrientation);
    auto* popover = new platform::Popover(dialog, window());
    dialog->setPopover(popover);
    m_popoverController = popover;
    popover->presentFromRect(QRectF(x, 0, 1, 54), this);
}

// The send dialog (SendBillPOPOViewController, with this screen as its
// delegate) is created and presented here.
void ChooseFeesView::openSendBill(qreal x) {
    dropPopover();
    dialogOpensHere(QStringLiteral("sendBill"), x);
    auto* dialog = new SendBillPOPOViewController;
    dialog->setSendBillPOPODelegate(this);
    auto* popover = new platform::Popover(dialog, window());
    popover->setTitle(SendBillPOPOViewController::title());
    popover->setContentSize(SendBillPOPOViewController::contentSize());
    m_popoverController = popover;
    popover->presentFromRect(QRectF(x, 0, 1, 54), this);
}

// A locked bill keeps the waiter on this screen: the alert names sending, saving and clearing as
// the ways on.
void ChooseFeesView::backView() {
    dropPopover();
    if (isLocked()) {
        showLockAlert();
        return;
    }
    if (m_chooseFeesSource)
        m_chooseFeesSource->closeChooseFees();
}

// Does one of three things: nothing for an empty bill, a return to the working bill when a saved
// one is shown, and otherwise a question whose answer reaches actionSheet.
void ChooseFeesView::clearGrid() {
    dropPopover();
    if (isEmptyBill())
        return;
    if (currentBill() != workingBill()) {
        // A saved bill is shown: back to the working bill, nothing deleted.
        DBSetting::updateWithItem(QStringLiteral("已点菜品账单名称"), workingBill());
        reloadTableView();
        m_chooseTableView->reloadData();
        return;
    }
    // At this point the current bill is the working bill. The lock changes the wording, and the
    // tag carries it on to clearWorkingBill.
    const bool locked = isLocked();
    platform::Alert sheet;
    sheet.style = platform::Alert::Style::ActionSheet;
    sheet.title = locked ? QStringLiteral("确定要清空菜品吗?") : QStringLiteral("确定要清除当前信息吗?");
    sheet.buttons = {locked ? QStringLiteral("清空!") : QStringLiteral("清除!"), QStringLiteral("取消")};
    sheet.destructiveIndex = 0;
    sheet.cancelIndex = 1;
    sheet.tag = locked ? clearLockedQuestion : clearQuestion;
    // The answer comes later, when the screen may be gone; the guarded pointer is then null and
    // the answer is dropped.
    QPointer<ChooseFeesView> self(this);
    const int tag = sheet.tag;
    sheet.answered = [self, tag](int index) {
        if (self)
            self->actionSheet(tag, index);
    };
    platform::AlertPresenter::current().show(sheet);
}

// Takes the answers to both kinds of question. Button 0 is the destructive one in each sheet, so
// any other index changes no line; the badge is refreshed either way.
void ChooseFeesView::actionSheet(int tag, int buttonIndex) {
    if ((tag == clearLockedQuestion || tag == clearQuestion) && buttonIndex == 0)
        clearWorkingBill(tag == clearLockedQuestion);
    else if (tag == deleteLineQuestion && buttonIndex == 0)
        deleteSelectedLine();
    refreshHeadCooseView();
}

// Deletes the bill and resets what belongs to it. If the delete fails, it reports that and returns
// before any setting is touched, so the bill on show and the send form stay as they were.
void ChooseFeesView::clearWorkingBill(bool locked) {
    const QString bill = locked ? currentBill() : workingBill();
    // Lines and members go together or not at all.
    if (!DBChooseFees::deleteBillWithSelections(bill)) {
        platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                              QStringLiteral("好"));
        return;
    }
    DBSetting::updateWithItem(QStringLiteral("已点菜品账单名称"), workingBill());
    // Without the lock the selection is left to reloadTableView: followSelection finds the
    // selected line gone and writes "0" itself.
    if (locked)
        DBSetting::updateWithItem(QStringLiteral("当前选择已点菜品编号"), QStringLiteral("0"));
    reloadTableView();
    m_chooseTableView->reloadData();
    // The next send starts from an empty form.
    DBSetting::updateWithItem(QStringLiteral("是否重写发送信息"), QStringLiteral("1"));
    for (const char* item :
         {"nowDeskCode", "nowManCount", "nowBillRemark", "nowBillRemarkSend", "nowShouxieRemark"})
        DBSetting::updateWithItem(QString::fromLatin1(item), QStringLiteral(""));
    DBSetting::updateWithItem(QStringLiteral("nowGiftFlag"), QStringLiteral("NO"));
    DBSetting::updateWithItem(QStringLiteral("nowAttorneyCode"), QStringLiteral(" "));
}

void ChooseFeesView::pickBillClick() {
    dropPopover();
    if (isLocked()) {
        showLockAlert();
        return;
    }
    // With no bill to load the press does nothing, and no empty dialog appears.
    if (DBChooseFees::countAllBillName() == 0)
        return;
    openSavePickBill(1, 185);
}

// No lock test here, unlike loading: saving is one of the things the lock alert still allows.
void ChooseFeesView::saveBillClick() {
    dropPopover();
    if (isEmptyBill())
        return;
    openSavePickBill(0, 268);
}

void ChooseFeesView::servModeClick() {
    dropPopover();
    if (isLocked()) {
        showLockAlert();
        return;
    }
    if (isEmptyBill())
        return;
    openServingMode(348);
}

// In show mode the dialog opens at once. Otherwise this only asks the source for a fresh list, and
// the dialog waits until loadTemp is called.
void ChooseFeesView::tempFeesClick() {
    dropPopover();
    if (BaseHelper::getShowMode())
        loadTemp();
    else if (m_chooseFeesSource)
        m_chooseFeesSource->refreshTempFeesList();
}

// The lock is tested here and not at the press, so it also covers a bill that was locked while the
// list was being fetched.
void ChooseFeesView::loadTemp() {
    if (isLocked()) {
        showLockAlert();
        return;
    }
    openTempFees(425);
}

// Checks in order: a waiter logged in, a bill with lines, and no more than 50 of them to send. A
// count of 50 passes and 51 is refused. A locked bill is let through, since sending it again is
// among the things the lock alert allows.
void ChooseFeesView::sendFeesClick() {
    dropPopover();
    if (DBSetting::value(QStringLiteral("系统用户名")).isEmpty()) {
        if (m_chooseFeesSource)
            m_chooseFeesSource->loginFromChooseFees();
        return;
    }
    if (isEmptyBill())
        return;
    if (DBChooseFees::countSendBillName(currentBill()) > 50) {
        platform::AlertPresenter::showMessage(QString(), QStringLiteral("最多允许50条"),
                                              QStringLiteral("我知道了!"));
        return;
    }
    openSendBill(View::frame(this).width() - 56);
}

void ChooseFeesView::hujiaoFWYClick() {
    if (m_chooseFeesSource)
        m_chooseFeesSource->chooseFeesViewCallWaiterDelegate();
}

// The dialogs' answers.

void ChooseFeesView::returnSendBillPOPOWithDeskCode(const QString& deskCode, const QString& userCode,
                                                    const QString& userPWD, const QString& manCount,
                                                    const QString& billRemark, const QString& giftFlag,
                                                    const QString& attorneyCode) {
    // The texts are references and may belong to the dialog. Because dropPopover puts off the
    // deletion, they can still be read when they are passed on below.
    dropPopover();
    // The bill locks with the send: its row actions go before it starts.
    m_isAlert = false;
    reloadTableView();
    m_chooseTableView->reloadData();
    // Comes last, so the list is already folded and redrawn when the source starts to send.
    if (m_chooseFeesSource)
        m_chooseFeesSource->sendChooseFeesWithDeskCode(deskCode, userCode, userPWD, manCount, billRemark,
                                                       giftFlag, attorneyCode);
}

// The common end of the dialogs that change lines: close the dialog, then list what is now stored.
void ChooseFeesView::returnTempFeesPOPO() {
    dropPopover();
    reloadTableView();
    m_chooseTableView->reloadData();
}

void ChooseFeesView::returnServingModePOPO() {
    returnTempFeesPOPO();
}

void ChooseFeesView::returnSavePickBillPOPO() {
    returnTempFeesPOPO();
    // Saving or loading can change the number of saved bills, so the badge is counted anew.
    refreshHeadCooseView();
}

// Passes the new dish on and leaves the dialog open, as nothing has been added to the bill yet.
void ChooseFeesView::returnNewTempFeesWithName(const QString& name, const QString& price, const QString& type,
                                               const QString& unit) {
    if (m_chooseFeesSource)
        m_chooseFeesSource->newTempFeesWithName(name, price, type, unit);
}

// The line actions. Each reads the selected line afresh: a line that has
// gone meanwhile is left alone.

std::optional<EChooseFees> ChooseFeesView::selectedLine() const {
    return DBChooseFees::findCode(DBSetting::value(QStringLiteral("当前选择已点菜品编号")));
}

// The gate each line action passes before it writes. It gives the selected line as stored now, or
// nothing: silently when the line has gone, with a redraw and the lock alert when the bill is
// locked. Callers must stop on an empty result.
std::optional<EChooseFees> ChooseFeesView::lineToChange() {
    std::optional<EChooseFees> line = selectedLine();
    if (!line)
        return std::nullopt;
    // The order may already stand on the server under this bill's time spot.
    if (isLocked()) {
        showLines();
        showLockAlert();
        return std::nullopt;
    }
    return line;
}

void ChooseFeesView::showLines() {
    reloadTableView();
    m_chooseTableView->reloadData();
}

void ChooseFeesView::showWriteFailure() {
    platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                          QStringLiteral("好"));
}

// Adds step portions to the selected line and writes amount and money together. The row's plus and
// minus come in as 1 and -1.
void ChooseFeesView::stepAmount(int step) {
    const std::optional<EChooseFees> line = lineToChange();
    if (!line)
        return;
    const double amount = BaseHelper::doubleValue(line->amount);
    // Minus stops at one portion: 2 becomes 1, and 1 stays 1. Removing the line is left to the
    // delete action.
    if (step < 0 && amount <= 1)
        return;
    // Exact, and in the places every other change writes.
    const std::optional<DecimalText::Value> exact = DecimalText::read(line->amount);
    // Decimal arithmetic keeps a part portion exact: 2.5 plus 1 is 3.5. Only text that does not
    // read as a decimal falls back to the floating-point amount.
    const QString newAmount = exact ? DecimalText::text(DecimalText::plus(*exact, {step, 0}))
                                    : BaseHelper::moneyText(amount + step, 3);
    // Three portions at 12.5 give 37.5. The make fee is left out, because the row and the bill's
    // total each add it themselves and would count it twice.
    const QString money = BaseHelper::multiplyMoney(newAmount, line->price, 3);
    // A set meal's members follow its portions, or neither changes.
    DBHelper::Transaction transaction;
    DBChooseFees::changeAmountWithCode(line->code, newAmount, money);
    if (line->paketFlag == QLatin1String("1"))
        DBPackageSelected::upDataPackageAmount(newAmount, currentBill(), line->code);
    if (!transaction.commit())
        showWriteFailure();
    // Read back after success and failure alike, so the row shows what the database holds and not
    // what was attempted.
    showLines();
}

void ChooseFeesView::amountAddChooseFeesHight() {
    stepAmount(1);
}

void ChooseFeesView::amountSubChooseFeesHight() {
    stepAmount(-1);
}

void ChooseFeesView::deleteChooseFeesHight() {
    // Tested before asking, so that the question is not put for a line that has gone or may not be
    // changed.
    if (!lineToChange())
        return;
    platform::Alert sheet;
    sheet.style = platform::Alert::Style::ActionSheet;
    sheet.title = QStringLiteral("确定要删除菜品吗?");
    sheet.buttons = {QStringLiteral("删除!"), QStringLiteral("取消")};
    sheet.destructiveIndex = 0;
    sheet.cancelIndex = 1;
    sheet.tag = deleteLineQuestion;
    QPointer<ChooseFeesView> self(this);
    sheet.answered = [self](int index) {
        if (self)
            self->actionSheet(deleteLineQuestion, index);
    };
    platform::AlertPresenter::current().show(sheet);
}

// Runs once the question is answered. The line is fetched again, since it may have gone or the
// bill been locked in the meantime.
void ChooseFeesView::deleteSelectedLine() {
    const std::optional<EChooseFees> line = lineToChange();
    if (!line)
        return;
    // The line goes with its set-meal selections and member lines, or stays whole.
    if (!DBChooseFees::deleteCodeWithSelections(currentBill(), line->code)) {
        showWriteFailure();
        return;
    }
    DBSetting::updateWithItem(QStringLiteral("当前选择已点菜品编号"), QStringLiteral("0"));
    m_isAlert = false;
    // The bill that is current once its last line went is the one listed.
    if (isEmptyBill())
        DBSetting::updateWithItem(QStringLiteral("已点菜品账单名称"), workingBill());
    showLines();
}

void ChooseFeesView::alertChooseFeesHight() {
    const std::optional<EChooseFees> line = lineToChange();
    if (!line)
        return;
    // An ordinary dish is altered by the application, which finds it through the selection
    // setting. Any other flag value opens the temporary-dish dialog here.
    if (line->tempFeesFlag == QLatin1String("0")) {
        if (m_chooseFeesSource)
            m_chooseFeesSource->clickfeesAddOrAlertFromChooseFees();
        return;
    }
    openTempFeesToAlter(425);
}

void ChooseFeesView::servingModeChooseFeesHight() {
    const std::optional<EChooseFees> line = lineToChange();
    if (!line)
        return;
    // None, first, second, ..., last, none again.
    const int k = DBServingMode::findIndexInAllServingMode(line->servingMode);
    const int n = DBServingMode::count();
    // With three modes, k = 0, 1, 2 and 3 ask for numbers 1, 2, 3 and 4. A number for which no
    // mode is found stores an empty code, and the round starts again.
    const std::optional<EServingMode> mode = DBServingMode::findIndex(k % (n + 1) + 1);
    DBHelper::Transaction transaction;
    DBChooseFees::changeServingModeWithCode(line->code, mode ? mode->code : QStringLiteral(""));
    if (!transaction.commit())
        showWriteFailure();
    showLines();
}

void ChooseFeesView::changeChooseFeesHight() {
    const std::optional<EChooseFees> line = lineToChange();
    if (!line)
        return;
    // A keypad still open from an earlier press is replaced; with none, deleting null does
    // nothing.
    delete m_digitalKeyboard.data();
    auto* keypad = new DigitalKeyboard(View::bounds(this), this);
    keypad->setMode(1);
    keypad->setIsZero(false);
    // The keypad starts from the line's present price, so closing it untouched writes that price
    // back.
    keypad->setDigitalString(BaseHelper::stringSubtractionZero(line->price));
    keypad->initalizeViewsWithInterfaceOrientation(m_interfaceOrientation);
    keypad->setTitle(QStringLiteral("改价"));
    keypad->setDigitalKeyboardDelegate(this);
    m_digitalKeyboard = keypad;
    keypad->show();
    keypad->raise();
}

// Called when the keypad closes: stores the typed price, removes the keypad and redraws the list.
// The keypad goes even if the price could not be stored.
void ChooseFeesView::digitalKeyboardClose() {
    if (!m_digitalKeyboard)
        return;
    const QString text = m_digitalKeyboard->digitalString();
    // Empty text changes nothing, so the line is then read without the lock test and no lock alert
    // appears.
    const std::optional<EChooseFees> line = text.isEmpty() ? selectedLine() : lineToChange();
    if (!text.isEmpty() && line) {
        const QString price = BaseHelper::moneyText(BaseHelper::doubleValue(text), 3);
        // Price and money are written in one step to stay in agreement: amount 2 at a typed 12.5
        // gives 25.
        const QString money = BaseHelper::multiplyMoney(line->amount, text, 3);
        DBHelper::Transaction transaction;
        DBChooseFees::changePriceWithCode(line->code, price, money);
        if (!transaction.commit())
            showWriteFailure();
    }
    // Told from inside the keypad's own key: it goes once that has returned.
    m_digitalKeyboard->hide();
    // The keypad lives on until its deferred deletion; without a delegate it can no longer call
    // back here.
    m_digitalKeyboard->setDigitalKeyboardDelegate(nullptr);
    m_digitalKeyboard->deleteLater();
    m_digitalKeyboard = nullptr;
    showLines();
}

void ChooseFeesView::quantityChooseFeesHight() {
    if (!lineToChange())
        return;
    delete m_quantityview.data();
    // The same two screen sizes as in reSetFrameWithInterfaceOrientation, which resizes an open
    // editor when the screen turns.
    const bool portrait = m_interfaceOrientation == 1 || m_interfaceOrientation == 2;
    auto* editor = new QuantityView(portrait ? QRectF(0, 0, 768, 1004) : QRectF(0, 0, 1024, 748), this);
    editor->setQuantityDelegate(this);
    editor->initalizeViewsWithInterfaceOrientation(m_interfaceOrientation);
    m_quantityview = editor;
    editor->show();
    editor->raise();
}

// Takes the piece count from the editor. The line is fetched afresh, as it may have gone or been
// locked while the editor was open; the editor is closed whether or not the count was stored.
void ChooseFeesView::returnQuantity(const QString& quantity) {
    if (const std::optional<EChooseFees> line = lineToChange()) {
        DBHelper::Transaction transaction;
        DBChooseFees::changeQuantityWithCode(line->code, quantity);
        if (!transaction.commit())
            showWriteFailure();
    }
    if (m_quantityview) {
        m_quantityview->hide();
        m_quantityview->setQuantityDelegate(nullptr);
        m_quantityview->deleteLater();
        m_quantityview = nullptr;
    }
    showLines();
}

void ChooseFeesView::handselChooseFeesHight() {
    const std::optional<EChooseFees> line = lineToChange();
    if (!line)
        return;
    // Turns "0" into "1" and back. For any other stored value flag stays empty, and the line is
    // redrawn without a write.
    QString flag;
    if (line->handselFlag == QLatin1String("0"))
        flag = QStringLiteral("1");
    else if (line->handselFlag == QLatin1String("1"))
        flag = QStringLiteral("0");
    if (!flag.isEmpty()) {
        DBHelper::Transaction transaction;
        DBChooseFees::changeHandselWithCode(line->code, flag);
        if (!transaction.commit())
            showWriteFailure();
    }
    showLines();
}
