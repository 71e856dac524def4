/*
 * Keeps the dining areas in TabDeskArea; the functions hand their work to kTable, which pairs the
 * three columns with EDeskArea members.
 */
#include "store/DBDeskArea.h"

#include "store/DBSimpleTable.h"

namespace {

const DBSimpleTable<EDeskArea> kTable{
    .table = "TabDeskArea",
    .columns = {{"Code", &EDeskArea::code},
                {"Name", &EDeskArea::name},
                {"Sortno", &EDeskArea::sortno, DBColumnKind::Integer}},
    .insertLog = {"INSERT INTO TabDeskArea(Code, Name, Sortno) VALUES ('%@','%@',%@);", "TabDeskArea insert"},
    .clearLabel = "TabDeskArea clear",
};

} // namespace

void DBDeskArea::insert(const EDeskArea& area) {
    kTable.insert(area);
}

void DBDeskArea::clear() {
    kTable.clear();
}

std::optional<EDeskArea> DBDeskArea::findCode(const QString& code) {
    return kTable.findCode(code);
}

QList<EDeskArea> DBDeskArea::findAll() {
    return kTable.findAll();
}

// Codes are padded to two digits: i = 3 gives code "03", name "区域3" and sort number "3". Nothing
// is cleared first.
void DBDeskArea::testCreate() {
    for (int i = 1; i <= 6; ++i)
        insert({QString("%1").arg(i, 2, 10, QChar('0')), QString("区域%1").arg(i), QString::number(i)});
}

void DBDeskArea::testShowAll() {
    kTable.showAll("DeskArea count :  %1");
}
