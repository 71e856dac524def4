/*
 * Stores small categories in TabSmallType and reads them back, singly by code or as lists in
 * Sortno order. The record from smallTypeRecord is the one mapping between columns and members:
 * insert takes its bound values from it, and the queries pass it on to turn rows into ESmallType.
 * The statements are written out by hand, so they and the record have to be changed together.
 */
#include "store/DBSmallType.h"

#include "store/DBHelper.h"
#include "store/DBRecord.h"

#include <QDebug>

namespace {

// The order of the entries must match the column list in insert, whose four question marks are
// bound by position.
const DBRecord<ESmallType>& smallTypeRecord() {
    static const DBRecord<ESmallType> record{
        {"Code", &ESmallType::code},
        {"Name", &ESmallType::name},
        {"TypeCode", &ESmallType::typeCode},
        {"Sortno", &ESmallType::sortno, DBColumnKind::Integer},
    };
    return record;
}

} // namespace

void DBSmallType::insert(const ESmallType& smallType) {
    DBHelper::exec("INSERT INTO TabSmallType(Code, Name, TypeCode, Sortno) VALUES (?,?,?,?)",
                   smallTypeRecord().values(smallType),
                   {"INSERT INTO TabSmallType(Code, Name, TypeCode , Sortno) VALUES ('%@','%@','%@',%@);",
                    "DBSmallType insert"});
}

void DBSmallType::clear() {
    DBHelper::exec("DELETE FROM TabSmallType", {}, {"", "DBSmallType clear"});
}

std::optional<ESmallType> DBSmallType::findCode(const QString& code) {
    return DBHelper::first("SELECT * FROM TabSmallType WHERE Code=?", {code}, smallTypeRecord());
}

QList<ESmallType> DBSmallType::findType(const QString& typeCode) {
    return DBHelper::list("SELECT * FROM TabSmallType WHERE TypeCode=? ORDER BY Sortno, rowid", {typeCode},
                          smallTypeRecord());
}

QList<ESmallType> DBSmallType::findAll() {
    return DBHelper::list("SELECT * FROM TabSmallType ORDER BY Sortno, rowid", {}, smallTypeRecord());
}

// Codes run from 0001 to 0008 and all refer to category 009, one of the codes DBType::testCreate
// makes.
void DBSmallType::testCreate() {
    for (int i = 1; i <= 8; ++i) {
        const QString code = QString("%1").arg(i, 4, 10, QLatin1Char('0'));
        insert(ESmallType{code, "小类" + code, "009", QString::number(i)});
    }
}

void DBSmallType::testShowAll() {
    const QList<ESmallType> rows = findAll();
    qDebug().noquote() << QString("smalltype count :  %1").arg(rows.size());
    for (const ESmallType& t : rows)
        qDebug().noquote() << QString("%1 %2 %3 %4").arg(t.code, t.name, t.typeCode, t.sortno);
}
