#include "order/BillLineView.h"

#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "store/BaseHelper.h"
#include "store/DBServingMode.h"
#include "store/DecimalText.h"
#include "store/EChooseFees.h"

#include <QWidget>
#include <array>

using platform::Label;
using platform::View;

namespace {

Label* rowLabel(QWidget* row, Qt::Alignment alignment) {
    auto* label = new Label(row);
    label->setFont(BillLineView::font());
    label->setTextAlignment(alignment);
    return label;
}

// x and width of amount, unit, piece count, money, serving mode and remark.
struct Column {
    qreal x;
    qreal width;
};
constexpr std::array<Column, 6> kLandscape{
    {{360, 85}, {445, 55}, {500, 80}, {580, 150}, {730, 70}, {800, 224}}};
constexpr std::array<Column, 6> kPortrait{
    {{260, 55}, {315, 55}, {370, 80}, {450, 120}, {570, 60}, {620, 155}}};

} // namespace

BillLineView::BillLineView(QWidget* row, const QSizeF& pictureSize)
    : m_pictureSize(pictureSize), m_picture(new platform::ImageView(row)),
      m_nameLabel(rowLabel(row, Qt::AlignLeft)), m_amountLabel(rowLabel(row, Qt::AlignRight)),
      m_unitLabel(rowLabel(row, Qt::AlignLeft)), m_quantityLabel(rowLabel(row, Qt::AlignHCenter)),
      m_moneyLabel(rowLabel(row, Qt::AlignRight)), m_servingModeLabel(rowLabel(row, Qt::AlignLeft)),
      m_remarkLabel(rowLabel(row, Qt::AlignLeft)) {
    m_quantityLabel->setTextColor(Qt::blue);
    // The money is right-aligned and the serving mode left-aligned in the
    // next column: a gap keeps "¥24" and "等叫" two values.
    m_moneyLabel->setContentsMargins(0, 0, int(moneyGap), 0);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
}

const QFont& BillLineView::font() {
    // Made once: every row makes a dozen labels in it.
    static const QFont face = platform::Fonts::named(QStringLiteral("Chalkboard SE"), 17);
    return face;
}

QString BillLineView::pictureName(const QString& feesCode) {
    return QStringLiteral("fa") + feesCode + QStringLiteral(".jpg");
}

QString BillLineView::servingModeName(const QString& code) {
    if (code.isEmpty())
        return QString();
    const auto mode = DBServingMode::findCode(code);
    return mode ? mode->serValue : QString();
}

QString BillLineView::moneyWithMakeFee(const EChooseFees& line) {
    // The make fees of its cooking methods are part of what the line costs.
    const std::optional<DecimalText::Value> fee = DecimalText::read(line.addMakeFee);
    const std::optional<DecimalText::Value> money = DecimalText::read(line.money);
    if (!fee || fee->mantissa == 0 || !money)
        return line.money;
    return DecimalText::text(DecimalText::plus(*money, *fee));
}

void BillLineView::fill(const EChooseFees& line) {
    // Decoded at the size shown: a list of fifty lines must not decode fifty
    // full-size photographs.
    const qreal ratio = m_picture->devicePixelRatioF();
    m_picture->setImage(QPixmap::fromImage(
        BaseHelper::loadImageWithName(pictureName(line.feesCode), (m_pictureSize * ratio).toSize())));
    m_nameLabel->setText(line.feesName);
    const QColor nameColour =
        line.changeFlag == QLatin1String("1") ? QColor::fromRgbF(0.5, 0, 0.5) : QColor(Qt::black);
    // A new palette costs more than the comparison; most lines keep black.
    if (m_nameLabel->textColor() != nameColour)
        m_nameLabel->setTextColor(nameColour);
    // As every line shows it: "1", never "1.00".
    m_amountLabel->setText(BaseHelper::stringSubtractionZero(line.amount));
    m_unitLabel->setText(line.unit);
    m_quantityLabel->setText(line.quantity.isEmpty() || line.quantity == QLatin1String("0")
                                 ? QString()
                                 : QStringLiteral("(%1只)").arg(line.quantity));
    m_moneyLabel->setText(QStringLiteral("¥") + moneyWithMakeFee(line));
    m_servingModeLabel->setText(servingModeName(line.servingMode));
    m_remarkLabel->setText(line.remark);
}

void BillLineView::place(bool portrait, qreal y, qreal height) {
    const auto& columns = portrait ? kPortrait : kLandscape;
    const std::array<Label*, 6> labels{m_amountLabel, m_unitLabel,        m_quantityLabel,
                                       m_moneyLabel,  m_servingModeLabel, m_remarkLabel};
    for (size_t i = 0; i < labels.size(); ++i)
        View::setFrame(labels[i], QRectF(columns[i].x, y, columns[i].width, height));
}
