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

} // namespace WireText
