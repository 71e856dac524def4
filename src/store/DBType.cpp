/*
 * Stores the categories in TabType and answers lookups by code, place, big category or search
 * text. Whole rows become EType through the record from typeRecord; queries for a single column
 * read it directly. Sortno is both the list order and the place that deleteCode closes up, and
 * ties are broken by rowid so that findTypeWithIndex counts in the same order as findAll.
 */
#include "store/DBType.h"

#include "store/DBHelper.h"
#include "store/DBRecord.h"

#include <QDebug>

namespace {

// Sortno is text in EType but marked Integer for the column: compared as text, 10 would sort
// before 2. The entry order must match the column list in insert.
const DBRecord<EType>& typeRecord() {
    static const DBRecord<EType> record{
        {"Code", &EType::code},
        {"Name", &EType::name},
        {"OName", &EType::oName},
        {"Sortno", &EType::sortno, DBColumnKind::Integer},
    };
    return record;
}

} // namespace

void DBType::insert(const EType& type) {
    DBHelper::exec(
        "INSERT INTO TabType(Code, Name, OName, Sortno) VALUES (?,?,?,?)", typeRecord().values(type),
        {"INSERT INTO TabType(Code, Name, OName, Sortno) VALUES ('%@','%@','%@',%@);", "DBType insert"});
}

void DBType::clear() {
    DBHelper::exec("DELETE FROM TabType", {}, {"", "DBType clear"});
}

int DBType::count() {
    return int(DBHelper::scalar("SELECT COUNT(*) AS acount FROM TabType"));
}

std::optional<EType> DBType::findCode(const QString& code) {
    return DBHelper::first("SELECT * FROM TabType WHERE Code=?", {code}, typeRecord());
}

QList<EType> DBType::findAll() {
    return DBHelper::list("SELECT * FROM TabType ORDER BY Sortno, rowid", {}, typeRecord());
}

QList<EType> DBType::findType(const QString& bigTypeCode) {
    return DBHelper::list("SELECT * FROM TabType WHERE OName =? ORDER BY Sortno, rowid", {bigTypeCode},
                          typeRecord());
}

// LIMIT takes the rows to skip and then the rows to return, so place 3 skips two. The place is
// counted in the sorted list and need not equal the Sortno value.
std::optional<EType> DBType::findTypeWithIndex(int index) {
    return DBHelper::first("SELECT * FROM TabType ORDER BY Sortno, rowid LIMIT ?,1",
                           {rowsBeforePosition(index)}, typeRecord());
}

// Percent signs and underscores in the text keep their LIKE meaning, and an empty text matches any
// category that has a code or a name.
QList<EType> DBType::findWithLike(const QString& likeText) {
    const QString pattern = '%' + likeText + '%';
    return DBHelper::list("SELECT * FROM TabType WHERE Code LIKE ? OR Name LIKE ? ORDER BY Sortno, rowid",
                          {pattern, pattern}, typeRecord());
}

QStringList DBType::findNameAll() {
    return DBHelper::list("SELECT Name FROM TabType ORDER BY Sortno, rowid", {},
                          [](const DBRow& row) { return row.text("Name"); });
}

int DBType::findSortnoWithCode(const QString& code) {
    return int(DBHelper::scalar("SELECT Sortno FROM TabType WHERE Code=?", {code}, 0));
}

void DBType::deleteCode(const QString& code) {
    const std::optional<qint64> sortno =
        DBHelper::first("SELECT Sortno FROM TabType WHERE Code=?", {code},
                        [](const DBRow& row) { return row.integer("Sortno"); });
    // An unknown code must not shift the categories that are there.
    if (!sortno)
        return;
    DBHelper::Transaction transaction;
    // Only places above the removed one shift: with 1, 2, 3 and 4, deleting the category at 2
    // turns 3 into 2 and 4 into 3.
    DBHelper::exec("UPDATE TabType SET Sortno=Sortno-? WHERE Sortno>? ", {1, *sortno});
    DBHelper::exec("DELETE FROM TabType WHERE Code=?", {code});
    transaction.commit();
}

void DBType::testCreate() {
    for (int i = 1; i <= 15; ++i) {
        const QString code = QString("%1").arg(i, 3, 10, QLatin1Char('0'));
        insert(EType{code, "类别" + code, "", QString::number(i)});
    }
}

void DBType::testShowAll() {
    const QList<EType> rows = findAll();
    qDebug().noquote() << QString("type count :  %1").arg(rows.size());
    for (const EType& t : rows)
        qDebug().noquote() << QString("%1 %2 %3 %4").arg(t.code, t.name, t.oName, t.sortno);
}
