/*
 * Keeps a snapshot of the dish table in TabOldFees and reads it back by code, by page or whole. To
 * renew it, clear() has to run before copyTable(), which copies inside the database without
 * loading the dishes. The reading queries share oldFeesRecord() to turn rows into EOldFees.
 */
#include "store/DBOldFees.h"

#include "store/DBHelper.h"
#include "store/DBRecord.h"

#include <QDebug>

namespace {

const DBRecord<EOldFees>& oldFeesRecord() {
    // Built at the first call and then shared. The order counts: insert() binds these values by
    // position to Code, Name, TypeCode, PageCode and Sortno.
    static const DBRecord<EOldFees> record{
        {"Code", &EOldFees::code},           {"Name", &EOldFees::name},
        {"TypeCode", &EOldFees::typeCode},   {"PageCode", &EOldFees::pageCode},
        {"Sortno", &EOldFees::sortno, DBColumnKind::Integer},
    };
    return record;
}

} // namespace

void DBOldFees::clear() {
    DBHelper::exec("DELETE FROM TabOldFees", {}, {"", "DBOldFees clear"});
}

void DBOldFees::copyTable() {
    // No target columns are named, so TabOldFees must have exactly these six in this order.
    // Copying by rowid keeps the dishes' stored order, which the lookups use to break ties.
    DBHelper::exec(
        "INSERT INTO TabOldFees SELECT Code, Name, TypeCode, PaketFlag, PageCode, Sortno FROM TabFees "
        "ORDER BY rowid",
        {},
        {"INSERT INTO TabOldFees SELECT Code, Name, TypeCode, PaketFlag, PageCode, Sortno FROM TabFees",
         "TabOldFees copyTable"});
}

void DBOldFees::insert(const EOldFees& oldFees) {
    DBHelper::exec("INSERT INTO TabOldFees(Code, Name, TypeCode,  PageCode, Sortno) VALUES (?,?,?,?,?)",
                   oldFeesRecord().values(oldFees),
                   {"INSERT INTO TabOldFees(Code, Name, TypeCode, PageCode, Sortno) VALUES "
                    "('%@','%@','%@','%@',%@);",
                    "DBOldFees insert"});
}

std::optional<EOldFees> DBOldFees::findCode(const QString& code) {
    return DBHelper::first("SELECT * FROM TabOldFees WHERE Code=? ORDER BY rowid", {code}, oldFeesRecord());
}

QList<EOldFees> DBOldFees::findPage(const QString& pageCode) {
    return DBHelper::list("SELECT * FROM TabOldFees WHERE PageCode=? ORDER BY Sortno, rowid", {pageCode},
                          oldFeesRecord());
}

QList<EOldFees> DBOldFees::findAll() {
    return DBHelper::list("SELECT * FROM TabOldFees ORDER BY PageCode, Sortno, rowid", {}, oldFeesRecord());
}

EOldFees DBOldFees::getEOldFeesWithEFees(const EFees& fees) {
    // Filled by position, so this list must follow the order in which EOldFees declares its
    // fields.
    return EOldFees{fees.code, fees.name, fees.typeCode, fees.pageCode, fees.sortno};
}

void DBOldFees::testShowAll() {
    const QList<EOldFees> rows = findAll();
    qDebug().noquote() << QString("oldfees count :  %1").arg(rows.size());
    for (const EOldFees& r : rows)
        qDebug().noquote() << QString("%1 %2 %3 %4 %5").arg(r.code, r.name, r.typeCode, r.pageCode, r.sortno);
}
