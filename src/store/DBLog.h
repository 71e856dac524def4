#pragma once

#include "store/ELog.h"

#include <QList>
#include <QString>

// The database log ring: three files of at most 100 entries in TabLog, to
// which failed statements are written.
class DBLog {
public:
    static void log(const QString& logValue, const QString& sender);
    // Every entry, newest first.
    static QList<ELog> findAll();
    static void testShowAll();
};
