/*
 * Shows one bill line as a row whose columns depend on the open mode and the orientation. The
 * owner sets mode, orientation, index path and line first; the setters only store, and
 * layoutSubviews then creates missing views, places or hides them and fills in the texts. The step
 * buttons change the shared line directly and refill the row, and only the amount buttons then
 * tell the delegate. The pick button changes nothing here: it reports the index path and leaves
 * the flag to the delegate.
 */
#include "tables/InquireChooseFeesCell.h"

#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "store/BaseHelper.h"
#include "tables/InquireChooseFeesCellDelegate.h"

#include <algorithm>

using platform::Button;
using platform::Label;

namespace {
const QColor textColor(78, 99, 127);
constexpr qreal top = 5;
constexpr qreal height = 35;

struct Column {
    qreal x;
    qreal width;
};

// A view is shown at its column, or hidden when the mode has none for it.
void place(QWidget* view, qreal x0, std::optional<Column> column, qreal h = height) {
    if (!view)
        return;
    if (!column) {
        view->hide();
        return;
    }
    // The column's x counts from the mode's left margin: x0 = 7 and x = 50 put the view at 57.
    platform::View::setFrame(view, QRectF(x0 + column->x, top, column->width, h));
    view->show();
}
} // namespace

// No views are created yet, because which ones are needed depends on a mode that is set later.
InquireChooseFeesCell::InquireChooseFeesCell(QWidget* parent)
    : TableViewCell(Style::Default, QStringLiteral("selectfeestablecell"), parent) {
    setSelectionStyle(SelectionStyle::None);
}

// The step is a whole 1 but the cap may be a fraction: with a cap of "1.5", an empty value goes to
// 1, then to 1.5, and stays there. A value already above the cap comes down to it.
QString InquireChooseFeesCell::raisedValue(const QString& value, const QString& cap) {
    return BaseHelper::moneyText(std::min(BaseHelper::doubleValue(value) + 1, BaseHelper::doubleValue(cap)), 2);
}

// Going down does not retrace the steps up: 1.5 becomes 0.5 and then 0, since the fraction is kept
// until the floor cuts it off.
QString InquireChooseFeesCell::loweredValue(const QString& value) {
    return BaseHelper::moneyText(std::max(BaseHelper::doubleValue(value) - 1, 0.0), 2);
}

// The test is on the number, not the text, so "0.00" counts as no pieces as well. A quantity of
// "3" gives "3" in return mode and "(3只)" elsewhere.
QString InquireChooseFeesCell::piecesText(const QString& quantity, int openmode) {
    const bool returning = openmode == returnMode;
    if (BaseHelper::doubleValue(quantity) == 0)
        return returning ? QStringLiteral("0") : QString();
    return returning ? quantity : QStringLiteral("(%1只)").arg(quantity);
}

// Only an empty text stays blank; a "0" still shows as "¥0".
QString InquireChooseFeesCell::moneyText(const QString& value) {
    return value.isEmpty() ? QString() : QStringLiteral("¥") + value;
}

bool InquireChooseFeesCell::isPicked(const EInquireChooseFees& line) {
    return BaseHelper::intValue(line.selectedFlag) != 0;
}

Label* InquireChooseFeesCell::makeLabel(Qt::Alignment alignment) {
    auto* label = new Label(this);
    label->setFont(platform::Fonts::named(QStringLiteral("Chalkboard SE"), 17));
    label->setTextColor(textColor);
    label->setTextAlignment(alignment);
    return label;
}

// The action is connected at creation, so each button must be created just once; makeViews sees to
// that with its null checks.
Button* InquireChooseFeesCell::makeStepButton(const char* picture, void (InquireChooseFeesCell::*action)()) {
    auto* button = new Button(this);
    button->setBackgroundImage(QString::fromLatin1(picture));
    button->setTitleColor(Qt::black);
    button->setTitleFont(platform::Fonts::named(QStringLiteral("Chalkboard SE"), 21));
    connect(button, &Button::touchUpInside, this, action);
    return button;
}

// Only the views the mode shows are made: a long bill has many rows.
void InquireChooseFeesCell::makeViews() {
    // Mode 0 equals the starting value of m_madeFor, so a fresh row laid out before its mode is
    // set creates nothing and stays blank.
    if (m_madeFor == m_openmode)
        return;
    m_madeFor = m_openmode;
    const bool query = m_openmode == queryMode;
    const bool returning = m_openmode == returnMode;
    // Views are added in groups and kept when the mode changes, and one pointer stands for its
    // whole group. A row that goes from return to query keeps its step buttons, hidden by the
    // layout, and gains the unit and price groups. A view added to a group must be created under
    // the same check.
    if (!m_nameLabel) {
        m_nameLabel = makeLabel(Qt::AlignLeft);
        m_amountLabel = makeLabel(Qt::AlignRight);
        m_quantityLabel = makeLabel(Qt::AlignHCenter);
    }
    // Rush and call-up centre the amount and the unit each in its own column,
    // under its own heading: side by side at their meeting edge they read as
    // one value ("1.5份") under two headings.
    m_amountLabel->setTextAlignment(query ? Qt::AlignRight : Qt::AlignHCenter);
    if (!returning && !m_unitLabel) {
        m_unitLabel = makeLabel(Qt::AlignLeft);
        m_upFeesModeLabel = makeLabel(Qt::AlignRight);
        m_affirmFlagLabel = makeLabel(Qt::AlignHCenter);
    }
    // Alignment is set outside the creation block because a row first used for a query may later
    // serve rush or call-up. The label is still null in a row that has only been used for returns.
    if (m_unitLabel)
        m_unitLabel->setTextAlignment(query ? Qt::AlignLeft : Qt::AlignHCenter);
    if (query && !m_priceLabel) {
        m_priceLabel = makeLabel(Qt::AlignRight);
        m_moneyLabel = makeLabel(Qt::AlignRight);
        m_proModeLabel = makeLabel(Qt::AlignHCenter);
    }
    if (!query && !m_imageview) {
        m_imageview = new Button(this);
        connect(m_imageview, &Button::touchUpInside, this, &InquireChooseFeesCell::imageviewClick);
    }
    if (returning && !m_amountBFS) {
        m_amountBFS = makeStepButton("inquirecelljsub.png", &InquireChooseFeesCell::amountBFSClick);
        m_amountBF = makeLabel(Qt::AlignHCenter);
        m_amountBFA = makeStepButton("inquirecelljadd.png", &InquireChooseFeesCell::amountBFAClick);
        m_quantityBFS = makeStepButton("inquirecelljsub.png", &InquireChooseFeesCell::quantityBFSClick);
        m_quantityBF = makeLabel(Qt::AlignHCenter);
        m_quantityBFA = makeStepButton("inquirecelljadd.png", &InquireChooseFeesCell::quantityBFAClick);
    }
}

void InquireChooseFeesCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // This has to come before the placing, which passes over null views; one created later would
    // stay unplaced until the next layout.
    makeViews();
    // Orientations 1 and 2 take the first column of each pair below, any other value the second.
    const bool portrait = m_interfaceOrientation == 1 || m_interfaceOrientation == 2;
    const auto pick = [portrait](Column p, Column l) { return std::optional<Column>(portrait ? p : l); };
    const std::optional<Column> none;
    const qreal width = bounds(this).width();

    // The columns adjoin, so a change of width moves all that follow: in portrait the amount runs
    // from 220 to 290, where the pieces begin, and the last button ends at 720, before the margin
    // of 7 is added.
    if (m_openmode == returnMode) {
        const qreal x0 = portrait ? 7 : 5;
        place(m_imageview, x0, pick({0, 36}, {7, 36}), 32);
        place(m_nameLabel, x0, pick({50, 170}, {57, 426}));
        place(m_amountLabel, x0, pick({220, 70}, {483, 70}));
        place(m_quantityLabel, x0, pick({290, 70}, {553, 70}));
        place(m_amountBFS, x0, pick({360, 50}, {623, 50}));
        place(m_amountBF, x0, pick({410, 70}, {673, 70}));
        place(m_amountBFA, x0, pick({480, 50}, {743, 50}));
        place(m_quantityBFS, x0, pick({550, 50}, {813, 50}));
        place(m_quantityBF, x0, pick({600, 70}, {863, 70}));
        place(m_quantityBFA, x0, pick({670, 50}, {933, 50}));
        // These may exist from an earlier mode of the same row and would otherwise remain visible
        // over the return columns. The other branches hide their unused views for the same reason.
        for (Label* view :
             {m_priceLabel, m_moneyLabel, m_unitLabel, m_upFeesModeLabel, m_proModeLabel, m_affirmFlagLabel})
            place(view, x0, none);
    } else if (m_openmode == queryMode) {
        const qreal x0 = 5;
        // The name ends where the price begins: a long name is cut with "…"
        // rather than run under the columns beside it.
        place(m_nameLabel, x0, pick({4, std::min<qreal>(150, width - 2 * x0)}, {50, 250}));
        place(m_priceLabel, x0, pick({154, 88}, {300, 100}));
        place(m_amountLabel, x0, pick({242, 55}, {400, 55}));
        place(m_unitLabel, x0, pick({297, 55}, {455, 55}));
        place(m_quantityLabel, x0, pick({352, 55}, {510, 55}));
        place(m_moneyLabel, x0, pick({407, 100}, {565, 130}));
        place(m_upFeesModeLabel, x0, pick({507, 45}, {695, 45}));
        place(m_proModeLabel, x0, pick({552, 45}, {740, 45}));
        place(m_affirmFlagLabel, x0, pick({597, 55}, {785, 55}));
        for (QWidget* view : {m_imageview, m_amountBFS, m_amountBFA, m_quantityBFS, m_quantityBFA})
            place(view, x0, none);
        for (QWidget* view : {m_amountBF, m_quantityBF})
            place(view, x0, none);
    } else {
        // Every mode other than return and query lands here, so rush and call-up share one layout.
        const qreal x0 = 7;
        place(m_imageview, x0, Column{0, 36}, 32);
        place(m_nameLabel, x0, pick({50, 250}, {50, 350}));
        place(m_amountLabel, x0, pick({300, 55}, {400, 70}));
        place(m_unitLabel, x0, pick({355, 55}, {490, 60}));
        place(m_quantityLabel, x0, pick({410, 55}, {550, 88}));
        place(m_upFeesModeLabel, x0, pick({465, 60}, {638, 90}));
        place(m_affirmFlagLabel, x0, pick({525, 60}, {728, 120}));
        for (QWidget* view : {m_priceLabel, m_moneyLabel, m_proModeLabel, m_amountBF, m_quantityBF})
            place(view, x0, none);
        for (QWidget* view : {m_amountBFS, m_amountBFA, m_quantityBFS, m_quantityBFA})
            place(view, x0, none);
    }
    // Filling comes last so that labels created in this pass get their texts too.
    setEChooseFees();
}

// The line is shared, so a change made to it elsewhere shows only once this runs again. Without a
// line the old texts stay as they are.
void InquireChooseFeesCell::setEChooseFees() {
    if (!m_line)
        return;
    const EInquireChooseFees& line = *m_line;
    // Null labels belong to other modes. Equal texts are not set again, which spares needless
    // label updates when rows are laid out often.
    const auto fill = [](Label* label, const QString& text) {
        if (label && label->text() != text)
            label->setText(text);
    };
    fill(m_nameLabel, line.feesName);
    fill(m_priceLabel, moneyText(line.price));
    // Return has no unit column: its amount says its unit itself.
    fill(m_amountLabel, m_openmode == returnMode ? line.amount + line.unit : line.amount);
    fill(m_unitLabel, line.unit);
    fill(m_quantityLabel, piecesText(line.quantity, m_openmode));
    fill(m_moneyLabel, moneyText(line.money));
    fill(m_upFeesModeLabel, line.upFeesMode);
    fill(m_proModeLabel, line.proMode);
    fill(m_affirmFlagLabel, line.affirmFlag);
    fill(m_amountBF, line.backFeesAmount);
    fill(m_quantityBF, line.backFeesQuantity);
    if (m_imageview)
        m_imageview->setBackgroundImage(isPicked(line) ? QStringLiteral("cellSelected.png")
                                                       : QStringLiteral("cesllSelect.png"));
}

void InquireChooseFeesCell::imageviewClick() {
    if (m_delegate)
        m_delegate->selectedIndexPath(m_indexPath);
}

void InquireChooseFeesCell::amountBFAClick() {
    if (!m_line)
        return;
    // The cap is the line's own amount, so no more can be returned than was billed. The new value
    // is stored and shown before the delegate is called, so the delegate finds line and row
    // already in agreement.
    m_line->backFeesAmount = raisedValue(m_line->backFeesAmount, m_line->amount);
    setEChooseFees();
    if (m_delegate)
        m_delegate->addAmount(*m_line);
}

void InquireChooseFeesCell::amountBFSClick() {
    if (!m_line)
        return;
    m_line->backFeesAmount = loweredValue(m_line->backFeesAmount);
    setEChooseFees();
    if (m_delegate)
        m_delegate->subAmount(*m_line);
}

// The pieces are capped by the line's quantity, independently of the amount. No delegate call
// follows; the new value is simply there in the shared line for whoever reads it.
void InquireChooseFeesCell::quantityBFAClick() {
    if (!m_line)
        return;
    m_line->backFeesQuantity = raisedValue(m_line->backFeesQuantity, m_line->quantity);
    setEChooseFees();
}

void InquireChooseFeesCell::quantityBFSClick() {
    if (!m_line)
        return;
    m_line->backFeesQuantity = loweredValue(m_line->backFeesQuantity);
    setEChooseFees();
}
