#pragma once

#include <QDateTime>
#include <QString>

// Times sent to the POS server, on the local 12-hour clock (hours 01 to 12).
class PosTimeText {
public:
    // "hh:mm:ss": the time spot of a bill.
    static QString timeSpot(const QDateTime& time);
    // "MMdd:hh:mm:ss": the time stamp of a return.
    static QString returnStamp(const QDateTime& time);
};
