/*
 * Binds whole-bill remarks to their table through one column description, kTable, from which
 * DBSimpleTable does the inserting, clearing, lookup and listing; a field added to EAllRemark
 * reaches the database only once it is listed there too.
 */
#include "store/DBAllRemark.h"

#include "store/DBSimpleTable.h"

namespace {

const DBSimpleTable<EAllRemark> kTable{
    .table = "TabAllRemark",
    .columns = {{"Code", &EAllRemark::code},
                {"AllRemark", &EAllRemark::AllRemark},
                {"Sortno", &EAllRemark::sortno, DBColumnKind::Integer}},
    .clearLabel = "TabAllRemark clear",
};

} // namespace

void DBAllRemark::insert(const EAllRemark& remark) {
    kTable.insert(remark);
}

void DBAllRemark::clear() {
    kTable.clear();
}

std::optional<EAllRemark> DBAllRemark::findCode(const QString& code) {
    return kTable.findCode(code);
}

QList<EAllRemark> DBAllRemark::findAll() {
    return kTable.findAll();
}

void DBAllRemark::testCreate() {}

void DBAllRemark::testShowAll() {
    kTable.showAll("AllRemark count :  %1");
}
