/*
 * Keeps plain texts in a one-column table and reads them back by rowid; duplicates are left to the
 * table's key, and insert drops the outcome of the statement, so a caller is not told whether its
 * text was new.
 */
#include "store/DBCallValue.h"

#include "store/DBHelper.h"

#include <QDebug>

void DBCallValue::insert(const QString& callValue) {
    // The text is the key: one already stored is refused and stays once.
    DBHelper::exec("INSERT INTO TabCallValue(CallValue) VALUES (?)", {callValue});
}

void DBCallValue::clear() {
    DBHelper::exec("DELETE FROM TabCallValue");
}

QStringList DBCallValue::findAll() {
    return DBHelper::list("SELECT * FROM TabCallValue ORDER BY rowid", {},
                          [](const DBRow& row) { return row.text("CallValue"); });
}

void DBCallValue::testCreate() {}

void DBCallValue::testShowAll() {
    const QStringList values = findAll();
    qDebug().noquote() << QString("CallValue count :  %1").arg(values.size());
    for (const QString& value : values)
        qDebug().noquote() << QString("CallValue: %1").arg(value);
}
