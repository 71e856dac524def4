#include "store/WireText.h"

#include "store/BaseHelper.h"

#include <optional>

namespace {

// A plain decimal as digits and the number of them after the point.
struct Decimal {
    bool negative = false;
    QString digits; // without leading zeros; empty for zero
    int places = 0;
};

std::optional<Decimal> parse(const QString& text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    Decimal d;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        d.negative = s[i++] == '-';
    QString digits;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            if (point)
                ++d.places;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits.isEmpty())
        return std::nullopt;
    // Trailing zeros after the point carry no value.
    while (d.places > 0 && digits.endsWith('0')) {
        digits.chop(1);
        --d.places;
    }
    qsizetype lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    d.digits = digits.mid(lead);
    return d;
}

QString format(const Decimal& d) {
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    QString digits = d.digits;
    if (digits.size() <= d.places)
        digits = QString(d.places - digits.size() + 1, '0') + digits;
    if (d.places > 0)
        digits.insert(digits.size() - d.places, '.');
    return d.negative ? '-' + digits : digits;
}

} // namespace

QString WireText::decimal(const QString& text) {
    if (text.trimmed().isEmpty())
        return text.isNull() ? QString() : QStringLiteral("");
    const std::optional<Decimal> d = parse(text);
    return d ? format(*d) : QStringLiteral("0");
}

QString WireText::product(const QString& a, const QString& b) {
    const std::optional<Decimal> x = parse(a);
    const std::optional<Decimal> y = parse(b);
    if (!x || !y)
        return QStringLiteral("0");
    if (x->digits.isEmpty() || y->digits.isEmpty())
        return QStringLiteral("0");
    // Up to 18 digits each, the product fits 128 bits exactly.
    if (x->digits.size() > 18 || y->digits.size() > 18)
        return BaseHelper::moneyText(BaseHelper::doubleValue(a) * BaseHelper::doubleValue(b), 6);
    unsigned __int128 p = static_cast<unsigned __int128>(x->digits.toULongLong()) * y->digits.toULongLong();
    QString digits;
    while (p > 0) {
        digits.prepend(QChar('0' + int(p % 10)));
        p /= 10;
    }
    Decimal r;
    r.negative = x->negative != y->negative;
    r.places = x->places + y->places;
    while (r.places > 0 && digits.endsWith('0')) {
        digits.chop(1);
        --r.places;
    }
    r.digits = digits;
    return format(r);
}
