/*
 * Edits one temporary-dish line of a bill and collects the values for a new temporary dish.
 * initalizeViewsWithInterfaceOrientation first fills m_echooseFees and then builds the tables and
 * panels from it, so it has to run before the controls are used. Each panel writes its value into
 * the line or into the m_strNewTemp fields and goes back to its form, which is redrawn from them.
 * confirmLine stores the line and rightBarButtonclick hands the new dish on, both ending at the
 * delegate. m_createOrCancel tells which of the two forms is up.
 */
#include "order/TempFeesPOPOViewController.h"

#include "order/TempFeesPOPODelegate.h"
#include "order/PopoverLook.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/Popover.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBManufacture.h"
#include "store/DBSetting.h"
#include "store/DBTemFees.h"
#include "store/DBType.h"
#include "store/DecimalText.h"

using platform::Button;
using platform::Fonts;
using platform::IndexPath;
using platform::Label;
using platform::Popover;
using platform::TableView;
using platform::TableViewCell;
using platform::TextField;
using platform::View;

using popoverlook::futura;
using popoverlook::whiteButton;

namespace {
const QString kTitle = QStringLiteral(" 临时菜 ");
const QString kConfirm = QStringLiteral("  确     定  ");
const QString kUnderstood = QStringLiteral("我知道了!");

// A panel's refusal: the message is the alert's title.
void refuse(const QString& message) {
    platform::AlertPresenter::showMessage(message, QString(), kUnderstood);
}
// Turns 2.5 into "2.50". asprintf writes a point whatever the locale, which is the character
// outOfBounds looks for when the text is read back.
QString twoPlaces(double value) {
    return QString::asprintf("%.2f", value);
}
// What the keypads allow everywhere else: four typed characters, so at most
// 9999; the field shows two places, so no more may be typed.
constexpr double kLargest = 9999;
const QString kLargestText = QStringLiteral("9999");
// A unit price has no such keypad, and a banquet or a whole lobster costs far
// more than 9999: the bound only keeps a slip of the finger off the bill. It
// still prints exactly with two places.
constexpr double kLargestPrice = 999999.99;
const QString kLargestPriceText = QStringLiteral("999999.99");
constexpr int kPlaces = 2;

// Empty when the typed value lies within the bounds, else why not. "%.2f"
// of it then changes no figure.
QString outOfBounds(const QString& text, double value, const QString& what, double largest,
                    const QString& largestText) {
    // Only the upper bound is tested, so a negative value comes back as within bounds. Both
    // callers test for less than zero themselves, after this check.
    if (value > largest)
        return QStringLiteral("%1不能大于%2!").arg(what, largestText);
    // Counts the figures after the point as length minus the point's position minus one. With
    // "1.25" that is 4 - 1 - 1 = 2, which passes; with "1.255" it is 3, which is refused. The
    // length is taken after stringSubtractionZero, the position from the typed text. Text without
    // a point skips the test.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0 && BaseHelper::stringSubtractionZero(text).size() - point - 1 > kPlaces)
        return QStringLiteral("%1最多两位小数!").arg(what);
    return QString();
}

// Zero written as zero, as opposed to text that merely reads as zero.
bool isWrittenZero(const QString& text) {
    return text == QLatin1String("0") || text == QLatin1String("0.0") || text == QLatin1String("0.00");
}
// A row's label at (15, 5, 55, 30) and its value at (70, 5, 210, 30).
Label* rowLabels(QWidget* cell, const QString& label, const QString& value, Qt::Alignment alignment) {
    auto* name = new Label(label, cell);
    View::setFrame(name, QRectF(15, 5, 55, 30));
    name->setFont(Fonts::system(16));
    name->setTextColor(Qt::black);
    auto* shown = new Label(value, cell);
    View::setFrame(shown, QRectF(70, 5, 210, 30));
    shown->setFont(Fonts::system(16));
    shown->setTextColor(Qt::black);
    shown->setTextAlignment(alignment);
    // A grouped row ends where the value does: keep right-aligned text off its edge.
    shown->setContentsMargins(0, 0, 8, 0);
    // Names, units and remarks are the waiter's text, never markup.
    name->setTextFormat(Qt::PlainText);
    shown->setTextFormat(Qt::PlainText);
    return shown;
}
} // namespace

// Sets up no tables and no line: both wait for initalizeViewsWithInterfaceOrientation, so that the
// mode in m_addOrAlert can be chosen in between.
TempFeesPOPOViewController::TempFeesPOPOViewController(QWidget* parent)
    : View(QRectF(0, 0, width, formHeight), parent) {
    setBackgroundColor(Qt::white);
}

// The tables are children of this view, and Qt deletes children in the QWidget base destructor,
// after this class's own members are gone. Cutting the links first keeps a dying table from
// calling back into a half-destroyed object. The tables held by QPointer read as null when they
// were deleted earlier.
TempFeesPOPOViewController::~TempFeesPOPOViewController() {
    for (TableView* table : {m_Provisionalhome, m_okclick, m_fessNameTableView.data(), m_tempNewView.data(),
                             m_printType.data()}) {
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    }
}

// ---- Opening ----

void TempFeesPOPOViewController::initalizeViewsWithInterfaceOrientation(int) {
    // When altering, the line is read by the code kept in the settings. If it is no longer found,
    // a blank line takes its place; its tempFeesCode is empty, so confirmLine refuses it until a
    // template is chosen. The remark shown comes from tempMake, the field beizhuok writes.
    if (m_addOrAlert == Alter) {
        m_echooseFees = DBChooseFees::findCode(DBSetting::value(QStringLiteral("当前选择已点菜品编号")))
                            .value_or(EChooseFees{});
        m_strRemark = m_echooseFees.tempMake;
    } else {
        // Empty but not null. A default QString is null, and the two are stored differently, so
        // each text field that should hold an empty value is set explicitly.
        const QString empty = QStringLiteral("");
        EChooseFees line;
        for (QString* field : {&line.feesCode,   &line.feesName,      &line.unit,     &line.price,
                               &line.money,      &line.servingMode,   &line.remark,   &line.manufacture,
                               &line.addMakeFee, &line.tempMake,      &line.taste,    &line.tempTaste,
                               &line.request,    &line.tempRequest,   &line.typeCode, &line.tempFeesCode,
                               &line.paketCode,  &line.linkPaketCode, &line.timeSpot, &line.operationFlag})
            *field = empty;
        line.amount = QStringLiteral("1.00");
        line.quantity = QStringLiteral("0");
        line.discount = QStringLiteral("10");
        line.tempFeesFlag = QStringLiteral("1");
        line.changeFlag = QStringLiteral("0");
        line.handselFlag = QStringLiteral("0");
        line.paketFlag = QStringLiteral("0");
        line.billName = DBSetting::value(QStringLiteral("已点菜品账单名称"));
        // correspondCode stays null: no value is stored for it.
        m_echooseFees = line;
        m_strRemark = empty;
        // A dish whose name is kept in this setting is chosen in advance, so that the waiter need
        // not look for it in the list. A name without a matching template leaves the line blank.
        const QString justMade = DBSetting::value(QStringLiteral("新建临时菜名称"));
        if (!justMade.isEmpty()) {
            if (const std::optional<ETemFees> fees = DBTemFees::findName(justMade))
                chooseTemplate(*fees);
        }
    }
    // The categories are read once for each opening and later fill the category list of a new
    // dish. The line must be complete by now, since buildViews copies its amount and remark into
    // the input fields and draws the form from it.
    m_smallTypeArray = DBType::findAll();
    buildViews();
    m_createOrCancel = 0;
    setNavigation(kTitle, formHeight);
    applyBarButtons();
}

platform::TextField* TempFeesPOPOViewController::textField(QWidget* parent, const QRectF& frame) {
    auto* field = new TextField(parent);
    View::setFrame(field, frame);
    field->setFont(futura(30));
    field->setTextColor(Qt::black);
    field->setBackgroundColor(Qt::white);
    field->setReturnKey(TextField::ReturnKey::Done);
    field->setClearButtonEnabled(true);
    field->setInputMethodHints(field->inputMethodHints() | Qt::ImhNoPredictiveText);
    // The return key only closes the keyboard. The value is taken when the panel's button is
    // tapped.
    connect(field, &TextField::returnKeyPressed, this, &TempFeesPOPOViewController::guanbijianpan);
    return field;
}

// Builds a hidden panel with one input field and a confirm button wired to the given method. Field
// and button come back through the reference parameters and are children of the panel, so deleting
// the panel deletes them too.
platform::View* TempFeesPOPOViewController::panel(TextField*& field, Button*& button,
                                                  void (TempFeesPOPOViewController::*ok)()) {
    auto* view = new View(this);
    View::setFrame(view, QRectF(0, 0, width, panelHeight));
    view->setBackgroundColor(Qt::white);
    view->hide();
    field = textField(view, QRectF(10, 20, 280, 50));
    button = whiteButton(view, kConfirm, QRectF(10, 100, 280, 50), 30);
    connect(button, &Button::touchUpInside, this, ok);
    return view;
}

void TempFeesPOPOViewController::buildViews() {
    const auto table = [this](const QRectF& frame, TableView::Style style) {
        auto* t = new TableView(this, style);
        View::setFrame(t, frame);
        t->setDataSource(this);
        t->setDelegate(this);
        return t;
    };
    m_Provisionalhome = table(QRectF(0, 0, width, formHeight), TableView::Style::Grouped);
    // Made after the form table and therefore stacked above it, at the lower part of the same
    // area. showForm raises it again because panels may have been raised in the meantime.
    m_okclick = table(QRectF(0, 231, width, 55), TableView::Style::Grouped);
    m_okclick->setScrollEnabled(false);

    m_shuliangView = panel(m_inputShuLiang, m_shuliangButton, &TempFeesPOPOViewController::shuliangok);
    // Narrows the 280 wide field that panel() made to leave room for the two step buttons: the
    // field ends at 160, the buttons span 175 to 225 and 240 to 290, the same right edge as the
    // confirm button.
    View::setFrame(m_inputShuLiang, QRectF(10, 20, 150, 50));
    m_inputShuLiang->setNumberInput(TextField::NumberInput::Amount);
    m_inputShuLiang->setText(m_echooseFees.amount);
    m_jiayiButton = whiteButton(m_shuliangView, QStringLiteral("+"), QRectF(175, 20, 50, 50), 25);
    m_jianyiButton = whiteButton(m_shuliangView, QStringLiteral("-"), QRectF(240, 20, 50, 50), 25);
    connect(m_jiayiButton, &Button::touchUpInside, this, &TempFeesPOPOViewController::jiayiclick);
    connect(m_jianyiButton, &Button::touchUpInside, this, &TempFeesPOPOViewController::jianyiclick);

    m_shouxiebeizhu = panel(m_inputBeiZhu, m_beizhuButton, &TempFeesPOPOViewController::beizhuok);
    m_inputBeiZhu->setText(m_strRemark);

    m_Provisionalhome->reloadData();
    m_okclick->reloadData();
}

// ---- Navigation: title, height and bar buttons ----

void TempFeesPOPOViewController::setPopover(Popover* popover) {
    // Title, height and lock state are kept in this view even while there is no popover. Attaching
    // one replays them, so it does not matter whether the popover is set before or after the views
    // are built. Null detaches it.
    m_popover = popover;
    setNavigation(m_title, m_contentHeight);
    applyBarButtons();
    if (m_popover)
        m_popover->setLocked(m_locked);
}

// The one place where title and height change, so the view's own frame and the popover stay the
// same size. The view keeps its top left corner. The height is stored before contentSize() is
// asked for the new size.
void TempFeesPOPOViewController::setNavigation(const QString& title, qreal height) {
    m_title = title;
    m_contentHeight = height;
    View::setFrame(this, QRectF(View::frame(this).topLeft(), contentSize()));
    if (m_popover) {
        m_popover->setTitle(title);
        m_popover->setContentSize(contentSize());
    }
}

QString TempFeesPOPOViewController::leftBarButtonTitle() const {
    return m_createOrCancel == 1 ? QStringLiteral("取消") : QStringLiteral("新建");
}

// Has to run after m_createOrCancel changes, because the left title is worked out from it: "取消"
// while a new dish is being entered, otherwise "新建". A right button that no longer applies is
// removed.
void TempFeesPOPOViewController::applyBarButtons() {
    if (!m_popover)
        return;
    // The popover keeps these callbacks and may outlive the view. The QPointer turns null when the
    // view is destroyed, and a late tap then does nothing.
    QPointer<TempFeesPOPOViewController> self(this);
    m_popover->setBarButton(Popover::BarSide::Left, leftBarButtonTitle(), [self] {
        if (self)
            self->leftBarButtonclick();
    });
    if (hasRightBarButton()) {
        m_popover->setBarButton(Popover::BarSide::Right, QStringLiteral("保存"), [self] {
            if (self)
                self->rightBarButtonclick();
        });
    } else {
        m_popover->removeBarButton(Popover::BarSide::Right);
    }
}

// The flag is kept as well as passed on, so a popover attached later is locked by setPopover.
void TempFeesPOPOViewController::lockView(bool locked) {
    m_locked = locked;
    if (m_popover)
        m_popover->setLocked(locked);
}

// The last three fields belong to the new-dish panels, which come and go; their QPointers read as
// null once the panels are deleted, hence the test.
void TempFeesPOPOViewController::guanbijianpan() {
    for (TextField* field :
         {m_inputShuLiang, m_inputBeiZhu, m_inputFeesName.data(), m_inputDanJia.data(), m_inputUnit.data()}) {
        if (field)
            field->clearFocus();
    }
}

// ---- Tables ----

int TempFeesPOPOViewController::numberOfRowsInSection(TableView* tableView, int) {
    // Tables are told apart by their pointer. A table that has been let go of but is not yet
    // deleted matches none of them and gets 0 rows, so no cell is asked of an array on its behalf.
    if (tableView == m_Provisionalhome)
        return 5;
    if (tableView == m_okclick)
        return 1;
    if (tableView == m_fessNameTableView)
        return int(m_fessNameArray.size());
    if (tableView == m_tempNewView)
        return 4;
    if (tableView == m_printType)
        return int(m_smallTypeArray.size());
    return 0;
}

qreal TempFeesPOPOViewController::heightForRowAtIndexPath(TableView*, const IndexPath&) {
    return defaultRowHeight;
}

QWidget* TempFeesPOPOViewController::centredCell(const QString& text) {
    auto* cell = new TableViewCell;
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->textLabel()->setTextFormat(Qt::PlainText);
    cell->textLabel()->setText(text);
    cell->textLabel()->setFont(Fonts::boldSystem(17));
    cell->textLabel()->setTextColor(Qt::black);
    cell->textLabel()->setTextAlignment(Qt::AlignHCenter);
    return cell;
}

// The arrays are read with at(), which needs a valid row. That holds as long as the row count
// given above comes from the same array and the table is reloaded when the array changes. The
// category list is the case left over at the end.
QWidget* TempFeesPOPOViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
    if (tableView == m_Provisionalhome)
        return formCell(indexPath.row);
    if (tableView == m_okclick)
        return centredCell(QStringLiteral("   确    定   "));
    if (tableView == m_fessNameTableView)
        return centredCell(m_fessNameArray.at(indexPath.row).temValue);
    if (tableView == m_tempNewView)
        return newDishCell(indexPath.row);
    return centredCell(m_smallTypeArray.at(indexPath.row).name);
}

// The cells copy their text when they are made, so a change to the line shows only after
// m_Provisionalhome is reloaded. The row numbers must match didSelectRowAtIndexPath, where 3 opens
// the amount and 4 the remark. The name in row 0 is changed by its button, and a tap on rows 0 to
// 2 does nothing.
QWidget* TempFeesPOPOViewController::formCell(int row) {
    auto* cell = new TableViewCell;
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    switch (row) {
    case 0:
        rowLabels(cell, QStringLiteral("名称: "), m_echooseFees.feesName, Qt::AlignLeft | Qt::AlignVCenter);
        m_selectButton = whiteButton(cell, QStringLiteral("选择"), QRectF(200, 5, 80, 35), 21);
        connect(m_selectButton.data(), &Button::touchUpInside, this,
                &TempFeesPOPOViewController::selectTempName);
        break;
    case 1: {
        QString category;
        // The line holds only the category's code; the name is looked up for display. An empty or
        // unknown code leaves the value blank.
        if (!m_echooseFees.typeCode.isEmpty()) {
            if (const std::optional<EType> type = DBType::findCode(m_echooseFees.typeCode))
                category = type->name;
        }
        rowLabels(cell, QStringLiteral("类别: "), category, right);
        break;
    }
    case 2:
        rowLabels(cell, QStringLiteral("单价: "), m_echooseFees.price, right);
        break;
    case 3:
        rowLabels(cell, QStringLiteral("数量: "), m_echooseFees.amount, right);
        break;
    default:
        rowLabels(cell, QStringLiteral("备注: "), m_strRemark, right);
        break;
    }
    return cell;
}

QWidget* TempFeesPOPOViewController::newDishCell(int row) {
    auto* cell = new TableViewCell;
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    switch (row) {
    case 0:
        rowLabels(cell, QStringLiteral("名称: "), m_strNewTempName, left);
        break;
    case 1:
        rowLabels(cell, QStringLiteral("单价: "), m_strNewTempPrice, right);
        break;
    case 2:
        rowLabels(cell, QStringLiteral("类别: "), m_strNewTempType, right);
        break;
    default:
        rowLabels(cell, QStringLiteral("单位: "), m_strNewTempUnit, left);
        break;
    }
    return cell;
}

void TempFeesPOPOViewController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
    if (tableView == m_Provisionalhome) {
        if (indexPath.row == 3) {
            m_Provisionalhome->hide();
            m_okclick->hide();
            m_shuliangView->show();
            m_shuliangView->raise();
            setNavigation(QStringLiteral(" 菜品数量 "), panelHeight);
            m_inputShuLiang->setFocus();
        } else if (indexPath.row == 4) {
            m_shouxiebeizhu->show();
            m_shouxiebeizhu->raise();
            setNavigation(kTitle, panelHeight);
            m_inputBeiZhu->setFocus();
        }
    } else if (tableView == m_okclick) {
        confirmLine();
    } else if (tableView == m_fessNameTableView) {
        // The template is copied into the line before the list goes away.
        chooseTemplate(m_fessNameArray.at(indexPath.row));
        m_fessNameTableView->hide();
        // This call comes from the list itself, so deleting it here would destroy an object whose
        // code is still running. It is hidden now and deleted once control is back in the event
        // loop.
        m_fessNameTableView->deleteLater();
        m_fessNameTableView = nullptr;
        m_Provisionalhome->reloadData();
    } else if (tableView == m_tempNewView) {
        // The input keeps the text it had when the panel was last open, since nothing here refills
        // or clears it. Focus comes last, when the field is visible.
        const auto open = [this](View* panel, TextField* field, const QString& title) {
            m_tempNewView->hide();
            panel->show();
            panel->raise();
            setNavigation(title, panelHeight);
            field->setFocus();
        };
        switch (indexPath.row) {
        case 0:
            open(m_fessName, m_inputFeesName, QStringLiteral(" 菜品名称 "));
            break;
        case 1:
            open(m_danjiaView, m_inputDanJia, QStringLiteral(" 菜品单价 "));
            break;
        case 2:
            m_printType->show();
            m_printType->raise();
            setNavigation(QStringLiteral(" 菜品类别 "), categoryListHeight);
            break;
        default:
            open(m_fessUnit, m_inputUnit, QStringLiteral(" 菜品单位 "));
            break;
        }
    } else if (tableView == m_printType) {
        const EType& type = m_smallTypeArray.at(indexPath.row);
        // The code is what the delegate receives; the name only fills the row of the form.
        m_strNewTempTypeCode = type.code;
        m_strNewTempType = type.name;
        m_printType->hide();
        showNewDishForm();
    }
}

// ---- The line: template, amount, remark ----

void TempFeesPOPOViewController::selectTempName() {
    // The templates are read again each time the list opens, so dishes added since then appear.
    m_fessNameArray = DBTemFees::findAll();
    // A list still open from an earlier tap is replaced, and deleting null is harmless. Deleting
    // at once is possible here because the call comes from a button of the form and not from the
    // list.
    delete m_fessNameTableView;
    m_fessNameTableView = new TableView(this, TableView::Style::Grouped);
    View::setFrame(m_fessNameTableView, QRectF(0, 0, width, formHeight));
    m_fessNameTableView->setMakesRowsInViewOnly(true);
    m_fessNameTableView->setDataSource(this);
    m_fessNameTableView->setDelegate(this);
    m_fessNameTableView->reloadData();
    m_fessNameTableView->show();
    m_fessNameTableView->raise();
}

// Puts the template's code into both feesCode and tempFeesCode; confirmLine tests the second to
// see whether a dish was chosen. Amount and remark stay as entered, and money is worked out only
// on confirming.
void TempFeesPOPOViewController::chooseTemplate(const ETemFees& fees) {
    m_echooseFees.feesCode = fees.code;
    m_echooseFees.tempFeesCode = fees.code;
    m_echooseFees.feesName = fees.temValue;
    m_echooseFees.unit = fees.unit;
    m_echooseFees.price = fees.price;
    m_echooseFees.typeCode = fees.temType;
}

// Counts from the text in the field, so a typed number that has not been confirmed is the starting
// point: 2.5 becomes "3.50". A step past the bound does nothing, as from 9998.50, which would give
// 9999.50. The line takes the new amount at once, without waiting for the confirm button.
void TempFeesPOPOViewController::jiayiclick() {
    const double amount = BaseHelper::doubleValue(m_inputShuLiang->text()) + 1;
    if (amount > kLargest)
        return;
    m_inputShuLiang->setText(twoPlaces(amount));
    m_echooseFees.amount = m_inputShuLiang->text();
}

void TempFeesPOPOViewController::jianyiclick() {
    const double amount = BaseHelper::doubleValue(m_inputShuLiang->text());
    // At zero the tap is ignored, so 1.00 goes to 0.00 and stays there.
    if (amount == 0)
        return;
    m_inputShuLiang->setText(twoPlaces(amount - 1));
    m_echooseFees.amount = m_inputShuLiang->text();
}

// The tests run from the bounds to the sign and then to the spelling. "2.5" is rewritten as
// "2.50", stored in the line and the form returns. Text that reads as zero without being one of
// the written zeros is reported as a format error. On a refusal the panel stays open with the text
// as typed.
void TempFeesPOPOViewController::shuliangok() {
    const QString text = m_inputShuLiang->text();
    const double amount = BaseHelper::doubleValue(text);
    if (const QString why = outOfBounds(text, amount, QStringLiteral("数量"), kLargest, kLargestText);
        !why.isEmpty()) {
        refuse(why);
    } else if (amount > 0) {
        m_inputShuLiang->setText(twoPlaces(amount));
        m_echooseFees.amount = m_inputShuLiang->text();
        showForm();
    } else if (amount < 0) {
        refuse(QStringLiteral("数量应该大于零!"));
    } else if (isWrittenZero(text)) {
        // Zero is neither taken nor reported: the panel stays.
        m_inputShuLiang->setText(QStringLiteral("0.00"));
        m_echooseFees.amount = m_inputShuLiang->text();
    } else {
        refuse(QStringLiteral("数量格式错误!"));
    }
}

// The remark goes to three places: m_strRemark feeds the form's row, while tempMake and remark are
// stored with the line. An empty text clears all three.
void TempFeesPOPOViewController::beizhuok() {
    m_strRemark = m_inputBeiZhu->text();
    m_echooseFees.tempMake = m_strRemark;
    m_echooseFees.remark = m_strRemark;
    showForm();
}

// The way back to the form from the amount and remark panels and from a cancelled new dish. The
// confirm row must be shown again because opening the amount panel hides it, and the reload draws
// the values just entered.
void TempFeesPOPOViewController::showForm() {
    guanbijianpan();
    m_shuliangView->hide();
    m_shouxiebeizhu->hide();
    m_Provisionalhome->show();
    m_okclick->show();
    m_okclick->raise();
    setNavigation(kTitle, formHeight);
    m_Provisionalhome->reloadData();
}

// Each failure returns before the delegate is called, so the dialog stays open with its values and
// the waiter can try again.
void TempFeesPOPOViewController::confirmLine() {
    if (m_echooseFees.tempFeesCode.isEmpty()) {
        platform::AlertPresenter::showMessage(QString(), QStringLiteral("请选择临时菜品!"),
                                              QStringLiteral("关闭"));
        return;
    }
    // Worked out on each confirm from the current price and amount, so the steps that change
    // either of them need not keep it up to date.
    m_echooseFees.money = BaseHelper::multiplyMoney(m_echooseFees.price, m_echooseFees.amount, 3);
    // The amount may have changed: the line's make fees follow it in the same write.
    if (m_addOrAlert != Add)
        m_echooseFees.addMakeFee =
            DBManufacture::makeFeeWithCodes(m_echooseFees.manufacture, m_echooseFees.amount);
    if (m_addOrAlert == Add) {
        // Only adding is limited, since altering leaves the number of lines as it is. At a count
        // of 49 the insert goes ahead; at 50 it is refused.
        if (DBChooseFees::countSendBillName(m_echooseFees.billName) >= 50) {
            platform::AlertPresenter::showMessage(QString(), QStringLiteral("最多允许50条"), kUnderstood);
            return;
        }
        if (!DBChooseFees::insert(m_echooseFees)) {
            // Said as the bill screen says it: nothing was added.
            platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                                  QStringLiteral("好"));
            return;
        }
        platform::AlertPresenter::showMessage(m_echooseFees.feesName, QStringLiteral("已加入到已点菜品中"),
                                              kUnderstood);
    } else if (!DBChooseFees::update(m_echooseFees)) {
        // The line is as it was (or gone): the dialog stays as it was too.
        platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                              QStringLiteral("好"));
        return;
    }
    // Reached only after a successful insert or update. It stays the last step because the
    // receiver dismisses the dialog, and nothing of this object is used afterwards.
    if (m_tempFeesPOPODelegate)
        m_tempFeesPOPODelegate->returnTempFeesPOPO();
}

// ---- A new temporary dish ----

void TempFeesPOPOViewController::leftBarButtonclick() {
    // One button with two meanings, chosen by m_createOrCancel. At 0 it starts a new dish with
    // blank values and freshly built views, which cover the form below; at 1 it discards them and
    // returns to the form. The line being edited is untouched by either.
    guanbijianpan();
    if (m_createOrCancel == 0) {
        m_strNewTempName = QStringLiteral("");
        m_strNewTempPrice = QStringLiteral("");
        m_strNewTempTypeCode = QStringLiteral("");
        m_strNewTempType = QStringLiteral("");
        m_strNewTempUnit = QStringLiteral("");
        dropNewDishViews();
        m_tempNewView = new TableView(this, TableView::Style::Plain);
        View::setFrame(m_tempNewView, View::bounds(this));
        m_tempNewView->setBackgroundColor(Qt::white);
        m_tempNewView->setScrollEnabled(false);
        m_tempNewView->setDataSource(this);
        m_tempNewView->setDelegate(this);
        // panel() returns its field and button through references to plain pointers, which a
        // QPointer cannot bind to. These two locals carry them over and are reused for each of the
        // three panels.
        TextField* field = nullptr;
        Button* button = nullptr;
        m_fessName = panel(field, button, &TempFeesPOPOViewController::feesnameok);
        m_inputFeesName = field;
        m_feesNameButton = button;
        m_danjiaView = panel(field, button, &TempFeesPOPOViewController::danjiameok);
        m_inputDanJia = field;
        m_inputDanJia->setNumberInput(TextField::NumberInput::Amount);
        m_danJiaButton = button;
        m_fessUnit = panel(field, button, &TempFeesPOPOViewController::feesunitok);
        m_inputUnit = field;
        m_feesUnitButton = button;
        m_printType = new TableView(this, TableView::Style::Grouped);
        View::setFrame(m_printType, QRectF(0, 0, width, categoryListHeight));
        m_printType->setDataSource(this);
        m_printType->setDelegate(this);
        m_printType->setMakesRowsInViewOnly(true);
        m_printType->hide();
        // Set before applyBarButtons runs at the end, so that the buttons are made for the new
        // state.
        m_createOrCancel = 1;
        m_tempNewView->reloadData();
        m_printType->reloadData();
        m_tempNewView->show();
        m_tempNewView->raise();
        setNavigation(kTitle, newDishHeight);
    } else {
        dropNewDishViews();
        m_createOrCancel = 0;
        showForm();
    }
    applyBarButtons();
}

// The views disappear at once but are destroyed later, from the event loop. Until then a table
// could still ask for rows, so its links are cut first. The pointers are cleared right away, which
// lets new views be built in the same call and makes a repeated call harmless.
void TempFeesPOPOViewController::dropNewDishViews() {
    for (QWidget* view :
         {static_cast<QWidget*>(m_tempNewView.data()), static_cast<QWidget*>(m_fessName.data()),
          static_cast<QWidget*>(m_danjiaView.data()), static_cast<QWidget*>(m_fessUnit.data()),
          static_cast<QWidget*>(m_printType.data())}) {
        if (!view)
            continue;
        if (auto* table = qobject_cast<TableView*>(view)) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
        view->hide();
        view->deleteLater();
    }
    m_tempNewView = nullptr;
    m_fessName = nullptr;
    m_danjiaView = nullptr;
    m_fessUnit = nullptr;
    m_printType = nullptr;
}

// Only values confirmed in their panels are sent; text still sitting in an open input is not. The
// new-dish form stays up, with its values, until the receiver acts.
void TempFeesPOPOViewController::rightBarButtonclick() {
    guanbijianpan();
    // Handed on as they are: the server decides what it accepts.
    if (m_tempFeesPOPODelegate)
        m_tempFeesPOPODelegate->returnNewTempFeesWithName(m_strNewTempName, m_strNewTempPrice,
                                                          m_strNewTempTypeCode, m_strNewTempUnit);
}

// Called after a new-dish value has been taken. The panels and tables are tested for null because
// they exist only while a new dish is being entered. The reload is needed for the new value to
// show in its row.
void TempFeesPOPOViewController::showNewDishForm() {
    guanbijianpan();
    for (View* view : {m_fessName.data(), m_danjiaView.data(), m_fessUnit.data()}) {
        if (view)
            view->hide();
    }
    if (m_printType)
        m_printType->hide();
    if (m_tempNewView) {
        m_tempNewView->show();
        m_tempNewView->raise();
        m_tempNewView->reloadData();
    }
    setNavigation(kTitle, newDishHeight);
}

// The name is taken as typed, and an empty one is allowed too.
void TempFeesPOPOViewController::feesnameok() {
    m_strNewTempName = m_inputFeesName->text();
    showNewDishForm();
}

void TempFeesPOPOViewController::feesunitok() {
    m_strNewTempUnit = m_inputUnit->text();
    showNewDishForm();
}

void TempFeesPOPOViewController::danjiameok() {
    const QString text = m_inputDanJia->text();
    const double price = BaseHelper::doubleValue(text);
    // Tested first, so that a missing price gets its own message instead of being reported as a
    // format error further down.
    if (text.isEmpty()) {
        refuse(QStringLiteral("请输入单价!"));
    } else if (const QString why =
                   outOfBounds(text, price, QStringLiteral("单价"), kLargestPrice, kLargestPriceText);
               !why.isEmpty()) {
        refuse(why);
    } else if (price < 0) {
        refuse(QStringLiteral("菜品单价应该大于零或者等于零!"));
    } else if ((price == 0 && !isWrittenZero(text)) || !DecimalText::read(text)) {
        // Only a plain decimal is a price: "12abc" is not 12.
        refuse(QStringLiteral("单价格式错误!"));
    } else {
        // The price is kept as the two-place text: "12.5" becomes "12.50". A written zero is
        // accepted here and becomes "0.00", unlike in the amount panel, since a dish may cost
        // nothing.
        m_inputDanJia->setText(twoPlaces(price));
        m_strNewTempPrice = m_inputDanJia->text();
        showNewDishForm();
    }
}
