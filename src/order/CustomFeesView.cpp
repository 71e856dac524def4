/*
 * Edits the bill lines of one dish on a working list, m_topArray, with m_topIndex as the shown
 * line. After a change of line, loadData rebuilds the unit options and reloadView fills the
 * labels. The portions and pieces typed on the keypad live in their labels until saveNowFees
 * copies them, the unit option and the choice texts into the shown line. Then writeLines replaces
 * the dish's stored lines, and the working list takes over the result only when that succeeded.
 */
#include "order/CustomFeesView.h"

#include "order/CustomFeesSource.h"
#include "order/DigitalKeyboard.h"
#include "platform/AlertPresenter.h"
#include "platform/Label.h"
#include "platform/SegmentedControl.h"
#include "platform/TableView.h"
#include "platform/TextView.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCustomFees, "terminal.customfees")

using platform::IndexPath;
using platform::TableView;
using platform::View;

namespace {
// Keys of the settings rows: the code of the selected dish, the Code of the selected bill line
// ("0" when none is selected) and the name of the current bill.
const char* const kSelectedDish = "当前选择菜品编号";
const char* const kSelectedLine = "当前选择已点菜品编号";
const char* const kCurrentBill = "已点菜品账单名称";

QString trimmed(const QString& text) {
    return BaseHelper::stringSubtractionZero(text);
}

// A number of the screen as the labels show it: "%f", trimmed.
QString shownNumber(const QString& text) {
    return BaseHelper::moneyText(BaseHelper::doubleValue(text), 6);
}

void showSaveFailure() {
    platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                          QStringLiteral("好"));
}
} // namespace

CustomFeesView::CustomFeesView(const QRectF& frame, QWidget* parent) : View(frame, parent) {
    setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.7));
}

CustomFeesView::~CustomFeesView() = default;

void CustomFeesView::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    m_isNewIndex = false;
    m_billName = DBSetting::value(kCurrentBill);

    // This dish is only the starting point: when a bill line is selected and its dish is still
    // found, that dish replaces it.
    std::optional<EFees> dish = DBFees::findCode(DBSetting::value(kSelectedDish));
    const QString lineCode = DBSetting::value(kSelectedLine);
    if (lineCode != QLatin1String("0")) {
        // A selected line that has gone leaves the selected dish.
        if (const std::optional<EChooseFees> line = DBChooseFees::findCode(lineCode)) {
            if (std::optional<EFees> ofLine = DBFees::findCode(line->feesCode))
                dish = ofLine;
        }
    }
    if (!dish) {
        close();
        return;
    }
    m_efees = *dish;

    m_topArray = storedLines();
    // A dish without lines on this bill starts with one line of amount 1. It exists only in memory
    // until the next successful save.
    if (m_topArray.isEmpty()) {
        m_topArray.append(newLine());
        m_isNewIndex = true;
    }
    // The first tab is shown when the selected line is not among the dish's lines.
    m_topIndex = 0;
    for (int k = 0; k < m_topArray.size(); ++k) {
        if (m_topArray[k].code == lineCode)
            m_topIndex = k;
    }
    // The options are loaded before the views are built, and reloadView comes last because it
    // returns at once while there is no panel.
    loadData();
    buildViews();
    buildChoiceLists();
    reloadView();
}

QList<EChooseFees> CustomFeesView::storedLines() const {
    return DBChooseFees::findWithFeesCode(m_efees.code, m_billName);
}

EChooseFees CustomFeesView::newLine() const {
    // The money is worked out by the same call as in saveNowFees, so a new line and a saved one
    // agree.
    return DBChooseFees::newLineWithFees(m_efees, m_efees.price, QStringLiteral("1"),
                                         BaseHelper::multiplyMoney(m_efees.price, QStringLiteral("1"), 3));
}

EChooseFees CustomFeesView::selectedLine() const {
    return validIndex() ? m_topArray[m_topIndex] : EChooseFees{};
}

// Fills four parallel lists, one entry per offered unit option, and finds the option the shown
// line uses. m_priceUnitIndex is valid for all four.
void CustomFeesView::loadData() {
    if (!validIndex())
        return;
    m_priceArray.clear();
    m_unitArray.clear();
    m_CorrespondCodeArray.clear();
    m_priceunitArray.clear();
    m_priceUnitIndex = 0;
    const auto offer = [this](const QString& price, const QString& unit, const QString& correspondCode) {
        // An option without price or unit is left out, so a list index is not the option's number:
        // with the second one missing, the third gets index 1.
        if (price.isEmpty() || unit.isEmpty())
            return;
        m_priceArray << trimmed(price);
        m_unitArray << unit;
        m_CorrespondCodeArray << correspondCode;
        m_priceunitArray << trimmed(price) + QLatin1Char('/') + trimmed(unit);
    };
    offer(m_efees.price, m_efees.unit, QStringLiteral(""));
    offer(m_efees.price2, m_efees.unit2, m_efees.correspondCode2);
    offer(m_efees.price3, m_efees.unit3, m_efees.correspondCode3);
    const QString correspondCode = m_topArray[m_topIndex].correspondCode;
    // Without a match the index stays 0; with several, the last match wins.
    for (int i = 0; i < m_CorrespondCodeArray.size(); ++i) {
        if (m_CorrespondCodeArray[i] == correspondCode)
            m_priceUnitIndex = i;
    }
}

// Falls back to the dish's first price when the index is outside the list, as when no option was
// offered.
QString CustomFeesView::optionPrice() const {
    if (m_priceUnitIndex >= 0 && m_priceUnitIndex < m_priceArray.size())
        return m_priceArray[m_priceUnitIndex];
    return trimmed(m_efees.price);
}

QString CustomFeesView::optionUnit() const {
    if (m_priceUnitIndex >= 0 && m_priceUnitIndex < m_unitArray.size())
        return m_unitArray[m_priceUnitIndex];
    return m_efees.unit;
}

QString CustomFeesView::optionCorrespondCode() const {
    if (m_priceUnitIndex >= 0 && m_priceUnitIndex < m_CorrespondCodeArray.size())
        return m_CorrespondCodeArray[m_priceUnitIndex];
    return QStringLiteral("");
}

// The label is where the typed portions are kept between saves; before the views exist the value
// is an empty string.
QString CustomFeesView::portionsValue() const {
    return m_yidianfenshushuziLabel ? m_yidianfenshushuziLabel->text() : QString();
}

QString CustomFeesView::piecesValue() const {
    return m_yidianzhishushuziLabel ? m_yidianzhishushuziLabel->text() : QString();
}

void CustomFeesView::reloadView() {
    if (!validIndex() || !m_showView)
        return;
    const EChooseFees& line = m_topArray[m_topIndex];
    const QString price = optionPrice();
    // An empty or zero price is shown as 时价, the market price, instead of a number.
    const bool marketPrice = price.isEmpty() || price == QLatin1String("0");
    m_feesPriceLabel->setText((marketPrice ? QStringLiteral("时价") : price) + QLatin1Char('/') +
                              optionUnit());
    m_feesAmountLabel->setText(QLatin1Char('x') + line.amount);
    m_feesZhishuLabel->setText(
        BaseHelper::doubleValue(line.quantity) > 0 ? QStringLiteral("[%1只]").arg(line.quantity) : QString());
    m_yidianfenshushuziLabel->setText(shownNumber(line.amount));
    m_yidianzhishushuziLabel->setText(shownNumber(line.quantity));
    if (m_mySegmentedControl)
        m_mySegmentedControl->setSelectedIndex(m_priceUnitIndex);
    loadChoices(line);
}

void CustomFeesView::showMakeFee() {
    const QString fee = makeFee();
    m_feesAddPriceLabel->setText(
        !fee.isEmpty() && BaseHelper::intValue(fee) != 0 ? QStringLiteral("+¥%1").arg(fee) : QString());
}

void CustomFeesView::showTotal(const QString& portions) {
    // makeFee already covers the shown portions, so it is added once and not multiplied: fee 5,
    // price 12 and 2 portions make 29. A total whose text reads as zero leaves the label empty.
    const double total = BaseHelper::doubleValue(makeFee()) +
                         BaseHelper::doubleValue(optionPrice()) * BaseHelper::doubleValue(portions);
    const QString text = BaseHelper::moneyText(total, 2);
    m_feesJineLabel->setText(BaseHelper::doubleValue(text) != 0 ? QStringLiteral("¥%1").arg(text)
                                                                : QString());
}

// Adds a line, up to three. The shown line is saved first, and if that fails nothing is added.
void CustomFeesView::addFeesButtonClick() {
    if (m_topArray.size() >= 3)
        return;
    if (!saveNowFees())
        return;
    // Read back after the save, so the list carries the new Codes; the added line follows at the
    // end, still unsaved.
    m_topArray = storedLines();
    m_topArray.append(newLine());
    m_topIndex = int(m_topArray.size()) - 1;
    m_isNewIndex = true;
    reloadTopView();
    loadData();
    reloadView();
}

void CustomFeesView::selectChoose(QWidget* tab) {
    saveKouwei();
    saveYaoqiu();
    saveZuofa();
    const int tag = View::tag(tab);
    if (tag == m_topIndex + 10000)
        return;
    // A failed rewrite keeps the screen on the line it shows.
    if (!saveNowFees())
        return;
    // The rewrite keeps the number and order of the lines, so the tapped tab's index still fits
    // the list read back here.
    const QList<EChooseFees> lines = storedLines();
    m_topIndex = tag - 10000;
    m_isNewIndex = false;
    m_topArray = lines;
    reloadTopView();
    loadData();
    reloadView();
}

void CustomFeesView::delclickfees1(QWidget* spot) {
    const int k = View::tag(spot) - 20000;
    if (k < 0 || k >= m_topArray.size())
        return;
    // The remaining lines are written as they stand, without saving the shown one.
    QList<EChooseFees> remaining = m_topArray;
    remaining.removeAt(k);
    // The last remaining line becomes the shown one. When none remains this is -1, which
    // validIndex rejects, so loadData and reloadView below do nothing.
    const int selected = int(remaining.size()) - 1;
    if (!writeLines(remaining, selected))
        return;
    m_topArray = remaining;
    m_topIndex = selected;
    m_isNewIndex = false;
    reloadTopView();
    loadData();
    reloadView();
    if (m_topArray.isEmpty()) {
        // With the last line gone no Code is left to point to, so the selection is reset before
        // the screen closes.
        DBSetting::updateWithItem(kSelectedLine, QStringLiteral("0"));
        close();
    }
}

bool CustomFeesView::writeLines(QList<EChooseFees>& lines, int selected) {
    const std::optional<QStringList> codes = DBChooseFees::replaceFeesCode(m_efees.code, m_billName, lines);
    // The new Codes are matched to the lines by position, so a differing count is treated as a
    // failure too. The caller's lines are not touched in that case.
    if (!codes || codes->size() != lines.size()) {
        qCWarning(lcCustomFees).noquote() << "rewriting the lines of dish" << m_efees.code << "failed";
        showSaveFailure();
        return false;
    }
    for (int k = 0; k < lines.size(); ++k)
        lines[k].code = codes->at(k);
    // The rewrite gave the lines new Codes, so a selection has to follow to the new one. A setting
    // of "0" stays: saving does not select a line by itself.
    if (DBSetting::value(kSelectedLine) != QLatin1String("0") && selected >= 0 && selected < lines.size())
        DBSetting::updateWithItem(kSelectedLine, lines[selected].code);
    return true;
}

bool CustomFeesView::saveNowFees() {
    endEditing();
    // The choices are committed before the texts are read, since those come from what the commits
    // leave behind.
    saveKouwei();
    saveYaoqiu();
    saveZuofa();
    // Works on a copy, so a failed rewrite leaves m_topArray as it was.
    QList<EChooseFees> lines = m_topArray;
    if (validIndex()) {
        EChooseFees& line = lines[m_topIndex];
        const QString portions = portionsValue();
        line.unit = optionUnit();
        line.price = optionPrice();
        line.correspondCode = optionCorrespondCode();
        line.amount = BaseHelper::moneyText(BaseHelper::doubleValue(portions), 3);
        // Price times portions only, such as 12 x 2 = 24; the make fee is stored apart in
        // addMakeFee, while showTotal adds both.
        line.money = BaseHelper::multiplyMoney(portions, optionPrice(), 3);
        line.quantity = piecesValue();
        line.remark = m_remarkString;
        line.servingMode = servingModeText();
        line.manufacture = manufactureText();
        line.addMakeFee = makeFee();
        line.tempMake = tempMakeText();
        line.taste = tasteText();
        line.request = requestText();
    }
    if (!writeLines(lines, m_topIndex))
        return false;
    m_topArray = lines;
    return true;
}

void CustomFeesView::changefees() {
    m_shuliangOrZhishu = 1;
    openKeypad(1, false, trimmed(portionsValue()));
}

void CustomFeesView::changezhishu() {
    m_shuliangOrZhishu = 2;
    openKeypad(2, true, trimmed(piecesValue()));
}

// what is 1 for portions and 2 for pieces; digitalKeyboardClose uses it to decide which labels
// take the typed value.
void CustomFeesView::openKeypad(int what, bool isZero, const QString& value) {
    m_shuliangOrZhishu = what;
    // At most one keypad is open; deleting it also clears the QPointer, and deleting null is
    // harmless.
    delete m_digitalKeyboard.data();
    auto* keypad = new DigitalKeyboard(View::bounds(this), this);
    keypad->setMode(1);
    keypad->setIsZero(isZero);
    keypad->setDigitalString(value);
    keypad->initalizeViewsWithInterfaceOrientation(m_interfaceOrientation);
    keypad->setDigitalKeyboardDelegate(this);
    m_digitalKeyboard = keypad;
    keypad->show();
    keypad->raise();
}

void CustomFeesView::digitalKeyboardClose() {
    if (!m_digitalKeyboard)
        return;
    const QString value = m_digitalKeyboard->digitalString();
    // An empty entry leaves the labels unchanged. A typed value goes only to the labels here and
    // reaches the line with the next save.
    if (!value.isEmpty() && m_shuliangOrZhishu == 1) {
        // Set before showMakeFee and showTotal, because the make fee is worked out from the shown
        // portions.
        m_yidianfenshushuziLabel->setText(value);
        m_feesAmountLabel->setText(QLatin1Char('x') + value);
        showMakeFee();
        showTotal(value);
    } else if (!value.isEmpty() && m_shuliangOrZhishu == 2) {
        m_yidianzhishushuziLabel->setText(value);
        m_feesZhishuLabel->setText(BaseHelper::doubleValue(value) > 0 ? QStringLiteral("[%1只]").arg(value)
                                                                      : QString());
    }
    // Told from inside the keypad's own key: it goes once that has returned.
    m_digitalKeyboard->hide();
    // Until the deferred deletion runs, the hidden keypad can no longer call back, and the cleared
    // pointer lets a new one open.
    m_digitalKeyboard->setDigitalKeyboardDelegate(nullptr);
    m_digitalKeyboard->deleteLater();
    m_digitalKeyboard = nullptr;
}

// segment is an index into the option lists. Only the labels follow here; the line takes over unit
// and price when it is saved.
void CustomFeesView::toggleControls(int segment) {
    m_priceUnitIndex = segment;
    m_feesPriceLabel->setText(optionPrice() + QLatin1Char('/') + optionUnit());
    showTotal(portionsValue());
}

void CustomFeesView::endEditing() {
    if (m_zuofaTextView)
        m_zuofaTextView->resignFocus();
    if (m_zuofaFindTextView)
        m_zuofaFindTextView->resignFocus();
}

void CustomFeesView::closeClick() {
    endEditing();
    // A failed save keeps the screen open with what it shows.
    if (!saveNowFees())
        return;
    close();
}

void CustomFeesView::deleteAllFees() {
    endEditing();
    // Deletes without saving the shown line first, as its edits would go with it. When the commit
    // fails, the screen stays open.
    DBHelper::Transaction transaction;
    DBChooseFees::deleteFeesCode(m_efees.code, m_billName);
    if (!transaction.commit()) {
        qCWarning(lcCustomFees).noquote() << "deleting the lines of dish" << m_efees.code << "failed";
        showSaveFailure();
        return;
    }
    close();
}

// Only tells the owner, which removes the screen. Callers do nothing with the view after this
// call, and new code should keep to that.
void CustomFeesView::close() {
    if (m_customFeesSource)
        m_customFeesSource->closeWithCustomFees();
}
