#include "store/DBServingMode.h"

#include "store/DBSimpleTable.h"

namespace {

const DBSimpleTable<EServingMode> kTable{
    .table = "TabServingMode",
    .columns = {{"Code", &EServingMode::code},
                {"SerValue", &EServingMode::serValue},
                {"Sortno", &EServingMode::sortno, DBColumnKind::Integer}},
    .insertLog = {"INSERT INTO TabServingMode(Code, SerValue , Sortno) VALUES ('%@','%@',%@);",
                  "DBServingMode insert"},
    .clearLabel = "DBServingMode clear",
};

} // namespace

void DBServingMode::insert(const EServingMode& mode) {
    kTable.insert(mode);
}

void DBServingMode::clear() {
    kTable.clear();
}

std::optional<EServingMode> DBServingMode::findCode(const QString& code) {
    return kTable.findCode(code);
}

std::optional<EServingMode> DBServingMode::findIndex(int position) {
    const int offset = position < 1 ? 0 : position - 1;
    return kTable.first("SELECT * FROM TabServingMode ORDER BY Sortno, rowid LIMIT ?,1", {offset});
}

int DBServingMode::findIndexInAllServingMode(const QString& code) {
    if (code.isEmpty())
        return 0;
    const QList<EServingMode> modes = findAll();
    for (qsizetype i = 0; i < modes.size(); ++i) {
        if (modes.at(i).code == code)
            return int(i + 1);
    }
    return 0;
}

QList<EServingMode> DBServingMode::findAll() {
    return kTable.findAll();
}

int DBServingMode::count() {
    return int(DBHelper::scalar("SELECT COUNT(*) AS acount FROM TabServingMode"));
}

void DBServingMode::testCreate() {
    static const EServingMode rows[] = {{"1", "即起", "1"}, {"2", "叫起", "2"}, {"3", "加急", "3"}};
    for (const EServingMode& row : rows)
        insert(row);
}

void DBServingMode::testShowAll() {
    kTable.showAll("ServingMode count :  %1");
}
