/*
 * Stores the cooking-method categories in TabManufactureType by passing each call on to kTable,
 * which ties the table's columns to the fields of EManufactureType.
 */
#include "store/DBManufactureType.h"

#include "store/DBSimpleTable.h"

namespace {

// Sortno is the one column marked as Integer; the others keep the default kind. Column names and
// fields must stay paired when either side changes.
const DBSimpleTable<EManufactureType> kTable{
    .table = "TabManufactureType",
    .columns = {{"Code", &EManufactureType::code},
                {"ManufactureType", &EManufactureType::ManufactureType},
                {"Shortening", &EManufactureType::Shortening},
                {"Sortno", &EManufactureType::sortno, DBColumnKind::Integer}},
    .clearLabel = "TabManufactureType clear",
};

} // namespace

void DBManufactureType::insert(const EManufactureType& row) {
    kTable.insert(row);
}

void DBManufactureType::clear() {
    kTable.clear();
}

std::optional<EManufactureType> DBManufactureType::findCode(const QString& code) {
    return kTable.findCode(code);
}

QList<EManufactureType> DBManufactureType::findAll() {
    return kTable.findAll();
}

void DBManufactureType::testCreate() {}

void DBManufactureType::testShowAll() {
    kTable.showAll("ManufactureType count :  %1");
}
