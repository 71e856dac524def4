/*
 * Keeps the tastes in TabTaste by handing one table description, kTable, to the shared
 * DBSimpleTable code. Insert, clear, the code lookup and the full list use statements built from
 * that description; the two queries by TasteType bring their own SQL.
 */
#include "store/DBTaste.h"

#include "store/DBSimpleTable.h"

namespace {

// With no insertLog given, a refused insert is not logged, while a failed clear is.
const DBSimpleTable<ETaste> kTable{
    .table = "TabTaste",
    .columns = {{"Code", &ETaste::code},
                {"Taste", &ETaste::Taste},
                {"Shortening", &ETaste::Shortening},
                {"TasteType", &ETaste::TasteType},
                {"Sortno", &ETaste::sortno, DBColumnKind::Integer}},
    .clearLabel = "TabTaste clear",
};

} // namespace

void DBTaste::insert(const ETaste& row) {
    kTable.insert(row);
}

void DBTaste::clear() {
    kTable.clear();
}

std::optional<ETaste> DBTaste::findCode(const QString& code) {
    return kTable.findCode(code);
}

QList<ETaste> DBTaste::findAll() {
    return kTable.findAll();
}

QList<ETaste> DBTaste::findWithType(const QString& tasteType) {
    return kTable.list("SELECT * FROM TabTaste WHERE TasteType=? ORDER BY Sortno, rowid", {tasteType});
}

// COUNT yields a row even when nothing matches, so an unknown category gives 0.
int DBTaste::countWithType(const QString& tasteType) {
    return int(DBHelper::scalar("SELECT COUNT(*) as acount FROM TabTaste WHERE TasteType=? ", {tasteType}));
}

void DBTaste::testCreate() {}

void DBTaste::testShowAll() {
    kTable.showAll("Taste count :  %1");
}
