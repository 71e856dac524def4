/*
 * Writes figures as decimal text, trying exact arithmetic first. What the exact reader refuses is
 * tested against a plain-decimal pattern: a match is converted through BaseHelper, anything else
 * becomes "0".
 */
#include "store/WireText.h"

#include "store/BaseHelper.h"
#include "store/DecimalText.h"

#include <QRegularExpression>

namespace {

bool isPlain(const QString& text) {
    // One side of the point needs a digit: "5." and ".5" match, "." and "1e3" do not.
    static const QRegularExpression plain(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return plain.match(text.trimmed()).hasMatch();
}

} // namespace

QString WireText::decimal(const QString& text) {
    if (text.trimmed().isEmpty())
        return text.isNull() ? QString() : QStringLiteral("");
    if (const std::optional<DecimalText::Value> value = DecimalText::read(text))
        return DecimalText::text(*value);
    // Longer than exact arithmetic holds, but a plain decimal all the same.
    return isPlain(text) ? BaseHelper::stringSubtractionZero(text.trimmed()) : QStringLiteral("0");
}

QString WireText::product(const QString& a, const QString& b) {
    const std::optional<DecimalText::Value> x = DecimalText::read(a);
    const std::optional<DecimalText::Value> y = DecimalText::read(b);
    if (x && y)
        return DecimalText::text(DecimalText::times(*x, *y));
    // This path multiplies doubles, so the last digits may differ from the exact product.
    if (isPlain(a) && isPlain(b)) // too long to hold exactly
        return BaseHelper::moneyText(BaseHelper::doubleValue(a) * BaseHelper::doubleValue(b), 6);
    // An empty factor ends here too, whereas decimal() keeps empty text empty.
    return QStringLiteral("0");
}
