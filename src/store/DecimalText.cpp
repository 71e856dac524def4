/*
 * Does exact decimal arithmetic on numbers given as text. The read function turns a text into a
 * whole mantissa and a count of decimal places, the operations work on such pairs in integers, and
 * text writes a pair back. No floating point is involved, so 0.1 plus 0.2 gives exactly 0.3.
 */
#include "store/DecimalText.h"

namespace {

// Two mantissas of 18 digits multiply to at most 36 digits, which fits __int128; a chain of
// products has no such bound.
constexpr int kMaxDigits = 18;

__int128 powerOfTen(int n) {
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The same value with `places` places (only ever more than it has).
__int128 scaledTo(const DecimalText::Value& v, int places) {
    return v.mantissa * powerOfTen(places - v.places);
}

} // namespace

namespace DecimalText {

// Reads 12.50 as mantissa 1250 with 2 places. A point may come first or last, as in .5 or 5., but
// a text without digits, a second point, an exponent or an inner space gives nothing.
std::optional<Value> read(const QString& text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    Value v;
    bool point = false;
    int digits = 0;
    int significant = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            // Leading zeros do not use up the digit limit: 0.05 has three digits but one
            // significant one.
            if (significant > 0 || c != '0')
                ++significant;
            if (significant > kMaxDigits)
                return std::nullopt;
            v.mantissa = v.mantissa * 10 + (c.unicode() - '0');
            if (point)
                ++v.places;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || v.places > kMaxDigits)
        return std::nullopt;
    if (negative)
        v.mantissa = -v.mantissa;
    return v;
}

Value times(const Value& a, const Value& b) {
    return {a.mantissa * b.mantissa, a.places + b.places};
}

// Both sides are brought to the larger number of places first: 1.5 + 0.25 becomes 150 + 25 = 175
// with 2 places.
Value plus(const Value& a, const Value& b) {
    const int places = std::max(a.places, b.places);
    return {scaledTo(a, places) + scaledTo(b, places), places};
}

Value rounded(const Value& value, int places) {
    if (value.places <= places)
        return value;
    const __int128 divisor = powerOfTen(value.places - places);
    const bool negative = value.mantissa < 0;
    const __int128 magnitude = negative ? -value.mantissa : value.mantissa;
    __int128 q = magnitude / divisor;
    // Halves round away from zero, as the sign is set aside: 2.345 to 2 places leaves 234 with
    // remainder 5 of 10, giving 2.35, and -2.345 gives -2.35.
    if (2 * (magnitude % divisor) >= divisor)
        ++q;
    return {negative ? -q : q, places};
}

QString text(const Value& value) {
    __int128 m = value.mantissa < 0 ? -value.mantissa : value.mantissa;
    int places = value.places;
    while (places > 0 && m % 10 == 0) {
        m /= 10;
        --places;
    }
    if (m == 0)
        return QStringLiteral("0");
    QString digits;
    for (; m > 0; m /= 10)
        digits.prepend(QChar('0' + int(m % 10)));
    // Zeros are put in front until one digit stands before the point: 5 with 2 places becomes 005,
    // then 0.05.
    if (digits.size() <= places)
        digits.prepend(QString(places - digits.size() + 1, '0'));
    if (places > 0)
        digits.insert(digits.size() - places, '.');
    return value.mantissa < 0 ? '-' + digits : digits;
}

} // namespace DecimalText
