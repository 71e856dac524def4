/*
 * Keeps the reasons in TabWhys through the shared DBSimpleTable code, with kTable describing the
 * columns and the log labels. The lists by kind and by search text bring their own SQL but use the
 * same description to read rows and the same order as findAll.
 */
#include "store/DBWhys.h"

#include "store/DBSimpleTable.h"

namespace {

const DBSimpleTable<EWhys> kTable{
    .table = "TabWhys",
    .columns = {{"Code", &EWhys::code},
                {"WhysValue", &EWhys::whysValue},
                {"WhysType", &EWhys::whysType},
                {"Sortno", &EWhys::sortno, DBColumnKind::Integer}},
    .insertLog = {"INSERT INTO TabWhys(Code, WhysValue, WhysType , Sortno) VALUES ('%@','%@','%@',%@);",
                  "DBWhys insert"},
    .clearLabel = "DBWhys clear",
};

} // namespace

void DBWhys::insert(const EWhys& whys) {
    kTable.insert(whys);
}

void DBWhys::clear() {
    kTable.clear();
}

std::optional<EWhys> DBWhys::findCode(const QString& code) {
    return kTable.findCode(code);
}

QList<EWhys> DBWhys::findType(const QString& whysType) {
    return kTable.list("SELECT * FROM TabWhys WHERE WhysType=? ORDER BY Sortno, rowid", {whysType});
}

QList<EWhys> DBWhys::findAll() {
    return kTable.findAll();
}

QList<EWhys> DBWhys::findWithLike(const QString& text, const QString& whysType) {
    const QString pattern = "%" + text + "%";
    // The parentheses keep the kind binding for both LIKE tests, because AND binds tighter than
    // OR. With the rows of testCreate, searching 常 in kind 0 finds nothing; without them, reason
    // 201 of kind 1 would come back.
    return kTable.list(
        "SELECT * FROM TabWhys WHERE WhysType=? AND (Code LIKE ? OR WhysValue LIKE ?) ORDER BY Sortno, rowid",
        {whysType, pattern, pattern});
}

void DBWhys::testCreate() {
    static const EWhys rows[] = {
        {"101", "太辣了", "0", "1"}, {"102", "菜上重了", "0", "2"}, {"103", "上菜太慢", "0", "3"},
        {"201", "常客", "1", "4"},   {"202", "金牌会员", "1", "5"},
    };
    for (const EWhys& row : rows)
        insert(row);
}

void DBWhys::testShowAll() {
    kTable.showAll("Whys count :  %1");
}
