#pragma once

#include <QString>

// Text that goes into a "|"/"^"-joined record for the POS server. A value
// typed by staff may hold either separator; it is removed here, where the wire
// text is built, so that one value can never split into several fields or
// records. What is stored stays as typed.
namespace WireText {

inline QString field(QString value) {
    value.remove(QLatin1Char('|'));
    value.remove(QLatin1Char('^'));
    return value;
}

// The one way an amount or money value is written for the server: a plain
// decimal with the places its figures carry and no trailing zeros ("1.50"
// gives "1.5", "2.000" gives "2"). An empty value stays empty; text that is
// no plain decimal ("abc", "1e30") is written as "0", never as another number.
QString decimal(const QString& text);
// The exact product of two such values, with the places of both figures
// (3 x 0.2 is "0.6", 1.5 x 0.25 is "0.375"), never binary noise.
QString product(const QString& a, const QString& b);

} // namespace WireText
