#pragma once

#include "store/DBHelper.h"
#include "store/DBLog.h"
#include "store/DBSetting.h"
#include "support/TestEnvironment.h"

// The codes of a list of records, in order.
template <typename E> QStringList codes(const QList<E>& rows) {
    QStringList out;
    for (const E& r : rows)
        out << r.code;
    return out;
}

// A database with its settings rows, so that failed statements reach the log ring.
class TableTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        DBSetting::create();
    }
    // The log entries as "sender: text", oldest first.
    static QStringList logLines() {
        QStringList lines;
        for (const ELog& e : DBLog::findAll())
            lines.prepend(e.sender + ": " + e.logValue);
        return lines;
    }
    static void dropTable(const QString& table) { DBHelper::exec("DROP TABLE " + table); }
};
