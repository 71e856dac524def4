#pragma once

#include "comm/PageRange.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"
#include "store/WireText.h"

#include <QString>

// Small helpers shared by the step files of SocketWork.
namespace SocketWorkSteps {

using PosPaging::countedOn;
using PosPaging::nextPageRange;
using PosPaging::PageRange;

// A settings row's value; a missing row reads as the empty text.
inline QString setting(const QString& item) {
    return DBSetting::find(item).value_or(QString(""));
}

// A number in a reply field, read the way the server's numbers always were
// ("06" is 6, text that is no number is 0).
inline int number(const QString& text) {
    return BaseHelper::intValue(text);
}

// A reply field sent back in a request: echoed as received, but it can never
// add a field or a record.
inline QString echo(const QString& field) {
    return WireText::field(field);
}

} // namespace SocketWorkSteps
