/*
 * Reads and writes the big categories through DBHelper, with bigTypeRecord as the one description
 * that turns a row into an EBigType and back. Lists come sorted by Sortno, with rowid settling
 * equal numbers so that the order stays the same from call to call. One category code lives apart
 * from the table, in the user defaults, so clear leaves it in place.
 */
#include "store/DBBigType.h"

#include "platform/UserDefaults.h"
#include "store/DBHelper.h"
#include "store/DBRecord.h"

#include <QDebug>

namespace {

// Built on the first call, so it does not depend on when the static objects of other files are set
// up. The placeholders in insert follow this column order.
const DBRecord<EBigType>& bigTypeRecord() {
    static const DBRecord<EBigType> record{
        {"Code", &EBigType::code},
        {"Name", &EBigType::name},
        {"TypeCode", &EBigType::typeCode},
        {"Sortno", &EBigType::sortno, DBColumnKind::Integer},
    };
    return record;
}

} // namespace

void DBBigType::insert(const EBigType& bigType) {
    DBHelper::exec("INSERT INTO TabBigType(Code, Name, TypeCode, Sortno) VALUES (?,?,?,?)",
                   bigTypeRecord().values(bigType),
                   {"INSERT INTO TabBigType(Code, Name, TypeCode , Sortno) VALUES ('%@','%@','%@',%@);",
                    "DBBigType insert"});
}

void DBBigType::clear() {
    DBHelper::exec("DELETE FROM TabBigType", {}, {"", "TabBigType clear"});
}

std::optional<EBigType> DBBigType::findCode(const QString& code) {
    return DBHelper::first("SELECT * FROM TabBigType WHERE Code=?", {code}, bigTypeRecord());
}

QList<EBigType> DBBigType::findAll() {
    return DBHelper::list("SELECT * FROM TabBigType ORDER BY Sortno, rowid", {}, bigTypeRecord());
}

QStringList DBBigType::findNameAll() {
    return DBHelper::list("SELECT Name FROM TabBigType ORDER BY Sortno, rowid", {},
                          [](const DBRow& row) { return row.text("Name"); });
}

QList<EBigType> DBBigType::findType(const QString& typeCode) {
    return DBHelper::list("SELECT * FROM TabBigType WHERE TypeCode=? ORDER BY Sortno, rowid", {typeCode},
                          bigTypeRecord());
}

void DBBigType::setBigTypeCodeWithCode(const QString& code) {
    platform::UserDefaults::setValue("code", code);
}

// An empty optional means that "code" is not set, which differs from a stored empty text.
std::optional<QString> DBBigType::getBigTypeCode() {
    const QVariant value = platform::UserDefaults::value("code");
    return value.isValid() ? std::optional(value.toString()) : std::nullopt;
}

void DBBigType::testShowAll() {
    const QList<EBigType> rows = findAll();
    qDebug().noquote() << QString("bigtype count :  %1").arg(rows.size());
    for (const EBigType& t : rows)
        qDebug().noquote() << QString("%1 %2 %3 %4").arg(t.code, t.name, t.typeCode, t.sortno);
}
