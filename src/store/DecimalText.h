#pragma once

#include <QString>
#include <algorithm>
#include <optional>

// Plain decimal numbers ("12.35", "-0.5", "3") held exactly, for money and
// amounts: binary floating point cannot hold 12.35, so 1.5 x 12.35 would
// round to 18.52 where the figures say 18.525.
namespace DecimalText {

struct Value {
    __int128 mantissa = 0; // the digits as a whole number, sign included
    int places = 0;        // how many of them stand after the point
};

// A plain decimal: optional sign, digits, optional point and digits, blanks
// around it; at most 18 significant digits. Anything else is no such value.
std::optional<Value> read(const QString& text);
Value times(const Value& a, const Value& b);
Value plus(const Value& a, const Value& b);
// Rounded half away from zero to at most `places` places.
Value rounded(const Value& value, int places);
// Without trailing zeros or a trailing point; never "-0".
QString text(const Value& value);

} // namespace DecimalText
