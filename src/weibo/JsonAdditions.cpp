/*
 * Reads loosely typed JSON values as one wanted kind. The getters look at the kind of the value
 * found and convert it; a kind they cannot use, an absent key included, gives the default. Texts
 * go through leadingInteger and leadingDouble, which stop at the first character that does not
 * fit, so a text without a number reads as 0 and not as the default. Times go through timeValue,
 * which tells seconds, milliseconds and date texts apart, and parseDateText, which hands the parts
 * it matched to dateFrom for checking.
 */
#include "weibo/JsonAdditions.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Cuts towards zero and holds to the range: for int, -3.7 gives -3 and 1e10 gives 2147483647. The
// tests include equality because the largest qint64 rounds up to 2^63 as a double, which no longer
// fits.
template <typename Int> Int clampedInteger(double value) {
    if (std::isnan(value))
        return 0;
    // Converting a double outside the target range is undefined; hold it to the range.
    if (value >= double(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (value <= double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return Int(value);
}

// Skips leading white space; returns the index of the first other character.
qsizetype skipSpace(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

// Takes the three-letter or the full English name in any case, as 1 to 12; other short forms such
// as "Sept" give nothing.
std::optional<int> monthNumber(const QString& name) {
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    static const char* const full[] = {"january", "february", "march",     "april",   "may",      "june",
                                       "july",    "august",   "september", "october", "november", "december"};
    const QString lower = name.toLower();
    for (int i = 0; i < 12; ++i) {
        if (lower == QLatin1String(months[i]) || lower == QLatin1String(full[i]))
            return i + 1;
    }
    return std::nullopt;
}

// Only checks that the word is a weekday's name; whether it agrees with the date is not tested.
bool isWeekday(const QString& name) {
    static const char* const days[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    static const char* const full[] = {"monday", "tuesday", "wednesday", "thursday",
                                       "friday", "saturday", "sunday"};
    const QString lower = name.toLower();
    for (int i = 0; i < 7; ++i) {
        if (lower == QLatin1String(days[i]) || lower == QLatin1String(full[i]))
            return true;
    }
    return false;
}

// "+0800", "-05:30" or "Z" as seconds ahead of UTC.
std::optional<int> offsetSeconds(const QString& text) {
    if (text == QLatin1String("Z"))
        return 0;
    // Drops the sign, which is read again at the end. "-05:30" leaves "0530", so 5 * 3600 + 30 *
    // 60 = 19800, returned as -19800.
    QString digits = text.mid(1);
    digits.remove(QLatin1Char(':'));
    if (digits.size() != 4)
        return std::nullopt;
    const int hours = digits.left(2).toInt();
    const int minutes = digits.right(2).toInt();
    if (hours > 14 || minutes > 59)
        return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return text.startsWith(QLatin1Char('-')) ? -seconds : seconds;
}

// Turns the matched parts into seconds since 1970, or nothing when one of them is impossible, such
// as 31 April or hour 24, which the patterns let through.
std::optional<qint64> dateFrom(const QString& weekday, const QString& monthName, int day, int hour, int minute,
                               int second, const QString& offset, int year) {
    const std::optional<int> month = monthNumber(monthName);
    const std::optional<int> ahead = offsetSeconds(offset);
    if (!isWeekday(weekday) || !month || !ahead)
        return std::nullopt;
    const QDate date(year, *month, day);
    // A leap second reads as the last second of its minute.
    const QTime time(hour, minute, second == 60 ? 59 : second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The clock time is taken as local to the offset: 17:46:55 at +0800 on 31 May 2011 is 09:46:55
    // UTC, giving 1306835215.
    return QDateTime(date, time, QTimeZone(*ahead)).toSecsSinceEpoch();
}

} // namespace

bool JsonAdditions::boolValueForKey(const QJsonObject& object, const QString& key, bool defaultValue) {
    const QJsonValue value = object.value(key);
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString()) {
        // A text is true when it starts with Y, T or a digit other than 0
        // (after white space, a sign and leading zeros).
        const QString text = value.toString();
        // " -007" is skipped up to the 7 and is true; "0.5" stops at the point and is false.
        qsizetype i = skipSpace(text);
        if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        while (i < text.size() && text.at(i) == QLatin1Char('0'))
            ++i;
        // Nothing left means an empty text or only zeros, as in "000"; that is false, whatever the
        // default.
        if (i >= text.size())
            return false;
        const QChar c = text.at(i).toLower();
        return c == QLatin1Char('y') || c == QLatin1Char('t') || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
    }
    return defaultValue;
}

int JsonAdditions::intValueForKey(const QJsonObject& object, const QString& key, int defaultValue) {
    const QJsonValue value = object.value(key);
    if (value.isString()) {
        // Read in 64 bits first and then held to int, so "99999999999" gives 2147483647 instead of
        // wrapping.
        const qint64 number = leadingInteger(value.toString());
        return int(std::clamp<qint64>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    if (value.isDouble())
        return clampedInteger<int>(value.toDouble());
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    return defaultValue;
}

qint64 JsonAdditions::longLongValueForKey(const QJsonObject& object, const QString& key, qint64 defaultValue) {
    const QJsonValue value = object.value(key);
    if (value.isString())
        return leadingInteger(value.toString());
    if (value.isDouble()) {
        // Integral values keep all their 64 bits.
        const qint64 exact = value.toInteger(std::numeric_limits<qint64>::min());
        // The smallest value serves as the mark for "not a whole 64-bit number". Going through
        // double alone would round identifiers above 2^53. A real smallest value also falls
        // through, and the clamping gives it back unchanged.
        if (exact != std::numeric_limits<qint64>::min())
            return exact;
        return clampedInteger<qint64>(value.toDouble());
    }
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    return defaultValue;
}

double JsonAdditions::doubleValueForKey(const QJsonObject& object, const QString& key, double defaultValue) {
    const QJsonValue value = object.value(key);
    if (value.isString())
        return leadingDouble(value.toString());
    if (value.isDouble())
        return value.toDouble();
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    return defaultValue;
}

// Unlike the number getters, a text that timeValue cannot read as a time gives the default here.
qint64 JsonAdditions::timeValueForKey(const QJsonObject& object, const QString& key, qint64 defaultValue) {
    return timeValue(object.value(key)).value_or(defaultValue);
}

QString JsonAdditions::stringValueForKey(const QJsonObject& object, const QString& key,
                                         const QString& defaultValue) {
    const QJsonValue value = object.value(key);
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        // Whole numbers are written digit by digit, so an id of 11 becomes "11" and a long one
        // keeps its last digits.
        const qint64 exact = value.toInteger(std::numeric_limits<qint64>::min());
        if (exact != std::numeric_limits<qint64>::min())
            return QString::number(exact);
        // With 17 significant digits the text reads back as the same double, at the price of forms
        // like "0.10000000000000001" for 0.1.
        return QString::number(value.toDouble(), 'g', 17);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return defaultValue;
}

// Nothing means absent or of another kind, which a caller can tell from an empty array;
// arrayObjectForKey merges the first two into its default.
std::optional<QJsonArray> JsonAdditions::arrayValueForKey(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return std::nullopt;
    return value.toArray();
}

std::optional<QJsonObject> JsonAdditions::dictionaryValueForKey(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

QJsonArray JsonAdditions::arrayObjectForKey(const QJsonObject& object, const QString& key,
                                            const QJsonArray& defaultValue) {
    return arrayValueForKey(object, key).value_or(defaultValue);
}

QJsonObject JsonAdditions::dictionaryObjectForKey(const QJsonObject& object, const QString& key,
                                                  const QJsonObject& defaultValue) {
    return dictionaryValueForKey(object, key).value_or(defaultValue);
}

// The number 1306835215000 is taken as milliseconds and gives 1306835215, while 1306835215 itself
// is kept. A fraction of a second is cut off.
std::optional<qint64> JsonAdditions::timeValue(const QJsonValue& value) {
    if (value.isDouble()) {
        const double number = value.toDouble();
        // A whole number of at least 10^11 is past the year 5138 as seconds,
        // so it can only be milliseconds.
        if (std::trunc(number) == number && std::fabs(number) >= 1e11)
            return clampedInteger<qint64>(number) / 1000;
        return clampedInteger<qint64>(number);
    }
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    // The length alone chooses the unit: 13 characters are milliseconds, 10 are seconds. Both date
    // forms are longer than that, so they are not caught here.
    if (text.size() == 13)
        return leadingInteger(text) / 1000;
    if (text.size() == 10)
        return leadingInteger(text);
    return parseDateText(text);
}

// Both patterns are anchored at each end, so extra text makes the match fail. They are static to
// be compiled only once.
std::optional<qint64> JsonAdditions::parseDateText(const QString& text) {
    static const QRegularExpression serviceForm(QStringLiteral(
        R"(^\s*([A-Za-z]+)\s+([A-Za-z]+)\s+(\d{1,2})\s+(\d{1,2}):(\d{1,2}):(\d{1,2})\s+([+-]\d\d:?\d\d|Z)\s+(\d{4})\s*$)"));
    static const QRegularExpression mailForm(QStringLiteral(
        R"(^\s*([A-Za-z]+),\s*(\d{1,2})\s+([A-Za-z]+)\s+(\d{4})\s+(\d{1,2}):(\d{1,2}):(\d{1,2})\s+([+-]\d\d:?\d\d|Z)\s*$)"));
    QRegularExpressionMatch m = serviceForm.match(text);
    if (m.hasMatch())
        return dateFrom(m.captured(1), m.captured(2), m.captured(3).toInt(), m.captured(4).toInt(),
                        m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7), m.captured(8).toInt());
    // This form has the day before the month and the year before the time, hence the different
    // order of captures passed to dateFrom.
    m = mailForm.match(text);
    if (m.hasMatch())
        return dateFrom(m.captured(1), m.captured(3), m.captured(2).toInt(), m.captured(5).toInt(),
                        m.captured(6).toInt(), m.captured(7).toInt(), m.captured(8), m.captured(4).toInt());
    return std::nullopt;
}

qint64 JsonAdditions::leadingInteger(const QString& text) {
    qsizetype i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Accumulated as a negative number, so that the smallest value fits too.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 number = 0;
    for (; i < text.size() && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9'; ++i) {
        const int digit = text.at(i).unicode() - '0';
        // Tests before multiplying, since signed overflow is undefined. The division cuts towards
        // zero, so the limit is exact: after 922337203685477580 an 8 still fits and a 9 is held to
        // the smallest value.
        if (number < (lowest + digit) / 10) {
            number = lowest;
            break;
        }
        number = number * 10 - digit;
    }
    if (negative)
        return number;
    // The smallest value has no positive counterpart, so "9223372036854775808" gives the largest
    // value instead of overflowing.
    return number == lowest ? std::numeric_limits<qint64>::max() : -number;
}

// Takes the longest number at the start: "3.5kg" gives 3.5, and "1e" gives 1 because an exponent
// without digits is left out.
double JsonAdditions::leadingDouble(const QString& text) {
    static const QRegularExpression leading(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch())
        return 0;
    return m.captured(1).toDouble();
}
