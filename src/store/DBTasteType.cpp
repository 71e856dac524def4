/*
 * Keeps the taste categories in TabTasteType, passing each database operation on to the shared
 * DBSimpleTable code through kTable, so no SQL is written here.
 */
#include "store/DBTasteType.h"

#include "store/DBSimpleTable.h"

namespace {

// The entries supply the column names, placeholders and bound values of the INSERT together, so
// these cannot drift apart when a column is added.
const DBSimpleTable<ETasteType> kTable{
    .table = "TabTasteType",
    .columns = {{"Code", &ETasteType::code},
                {"TasteType", &ETasteType::TasteType},
                {"Shortening", &ETasteType::Shortening},
                {"SingleFlg", &ETasteType::SingleFlg},
                {"Sortno", &ETasteType::sortno, DBColumnKind::Integer}},
    .clearLabel = "TabTasteType clear",
};

} // namespace

void DBTasteType::insert(const ETasteType& row) {
    kTable.insert(row);
}

void DBTasteType::clear() {
    kTable.clear();
}

std::optional<ETasteType> DBTasteType::findCode(const QString& code) {
    return kTable.findCode(code);
}

QList<ETasteType> DBTasteType::findAll() {
    return kTable.findAll();
}

void DBTasteType::testCreate() {}

void DBTasteType::testShowAll() {
    kTable.showAll("TasteType count :  %1");
}
