/*
 * Keeps the templates of temporary dishes in TabTemFees through the shared DBSimpleTable code,
 * which builds its statements from kTable. Only the lookup by name has its own SQL, and it runs
 * through the same description so that its row becomes an ETemFees too.
 */
#include "store/DBTemFees.h"

#include "store/DBSimpleTable.h"

namespace {

const DBSimpleTable<ETemFees> kTable{
    .table = "TabTemFees",
    .columns = {{"Code", &ETemFees::code},
                {"TemValue", &ETemFees::temValue},
                {"TemType", &ETemFees::temType},
                {"Price", &ETemFees::price},
                {"Unit", &ETemFees::unit},
                {"MyID", &ETemFees::myid},
                {"Shortening", &ETemFees::shortening},
                {"Sortno", &ETemFees::sortno, DBColumnKind::Integer}},
    .clearLabel = "DBTemFees clear",
};

} // namespace

void DBTemFees::insert(const ETemFees& temFees) {
    kTable.insert(temFees);
}

void DBTemFees::clear() {
    kTable.clear();
}

// When several templates share a name, the ordering decides which one is returned: the lowest
// Sortno, then the lowest rowid.
std::optional<ETemFees> DBTemFees::findName(const QString& temValue) {
    return kTable.first("SELECT * FROM TabTemFees WHERE TemValue=? ORDER BY Sortno, rowid", {temValue});
}

QList<ETemFees> DBTemFees::findAll() {
    return kTable.findAll();
}

std::optional<ETemFees> DBTemFees::findCode(const QString& code) {
    return kTable.findCode(code);
}

// The rows are added to whatever the table already holds, since nothing is cleared first.
void DBTemFees::testCreate() {
    ETemFees row;
    row = {"00001", "热菜临时菜", "01", "66", "例", {}, {}, "1"};
    insert(row);
    row = {"00002", "凉菜临时菜", "02", "99", "例", {}, {}, "2"};
    insert(row);
    row = {"00003", "其他临时菜", "03", "666", "例", {}, {}, "3"};
    insert(row);
}

void DBTemFees::testShowAll() {
    kTable.showAll("TemFees count :  %1");
}
