/*
 * Formats local times without an AM or PM mark: hours 0 and 12 both print as 12, and 13:05:09
 * gives "01:05:09".
 */
#include "comm/PosTimeText.h"

QString PosTimeText::timeSpot(const QDateTime& time) {
    const QTime t = time.time();
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QString::asprintf("%02d:%02d:%02d", hour, t.minute(), t.second());
}

QString PosTimeText::returnStamp(const QDateTime& time) {
    return time.toString("MMdd") + ':' + timeSpot(time);
}
