/*
 * Keeps the kinds of dining table in TabDeskType; kTable does the storing and reading, and only
 * the count runs its own SQL.
 */
#include "store/DBDeskType.h"

#include "store/DBSimpleTable.h"

namespace {

const DBSimpleTable<EDeskType> kTable{
    .table = "TabDeskType",
    .columns = {{"Code", &EDeskType::code},
                {"Name", &EDeskType::name},
                {"Sortno", &EDeskType::sortno, DBColumnKind::Integer}},
    .insertLog = {"INSERT INTO TabDeskType(Code, Name, Sortno) VALUES ('%@','%@',%@);", "TabDeskType insert"},
    .clearLabel = "TabDeskType clear",
};

} // namespace

void DBDeskType::insert(const EDeskType& type) {
    kTable.insert(type);
}

void DBDeskType::clear() {
    kTable.clear();
}

std::optional<EDeskType> DBDeskType::findCode(const QString& code) {
    return kTable.findCode(code);
}

QList<EDeskType> DBDeskType::findAll() {
    return kTable.findAll();
}

int DBDeskType::count() {
    // SQLite does the counting, so no record is built per row; an empty table gives 0.
    return int(DBHelper::scalar("SELECT COUNT(*) AS acount FROM TabDeskType"));
}

void DBDeskType::testCreate() {
    // The number is padded to two digits with zeros, so 1 becomes code "01".
    for (int i = 1; i <= 6; ++i)
        insert({QString("%1").arg(i, 2, 10, QChar('0')), QString("区域%1").arg(i), QString::number(i)});
}

void DBDeskType::testShowAll() {
    kTable.showAll("DeskType count :  %1");
}
