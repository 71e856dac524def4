/*
 * Stores the menu's dishes in TabFees and answers the lists built on them. Rows become EFees
 * through two column maps: feesRecord for whole dishes and listRecord for the few columns a finder
 * row needs. The finder's queries all go through placedWhere and sortClause, so a search that
 * returns row ids has the same dishes and order as one that returns records. The picture viewer's
 * counts, positions and lookups share kPictured and the page key, which lets a position from one
 * function be used in another. The remaining functions are single statements on a dish, page or
 * category.
 */
#include "store/DBFees.h"

#include "store/BaseHelper.h"
#include "store/DBHelper.h"
#include "store/DBRecord.h"
#include "store/DBSetting.h"
#include "store/ESettingsFees.h"

#include <QDebug>

namespace {

// Reading, inserting and the column list all derive from this one map, so a column added here
// reaches all three and must exist in TabFees too. It is built on the first call and then shared.
const DBRecord<EFees>& feesRecord() {
    static const DBRecord<EFees> record{
        {"Code", &EFees::code},
        {"Name", &EFees::name},
        {"OName", &EFees::oName},
        {"Shortening", &EFees::shortening},
        {"Unit", &EFees::unit},
        {"Unit2", &EFees::unit2},
        {"Unit3", &EFees::unit3},
        {"Unit4", &EFees::unit4},
        {"Price", &EFees::price},
        {"Price2", &EFees::price2},
        {"Price3", &EFees::price3},
        {"Price4", &EFees::price4},
        {"CorrespondCode2", &EFees::correspondCode2},
        {"CorrespondCode3", &EFees::correspondCode3},
        {"CorrespondCode4", &EFees::correspondCode4},
        {"PluralFlag", &EFees::pluralFlag},
        {"HasImage", &EFees::hasImage},
        {"Change", &EFees::change},
        {"Recommend", &EFees::recommend},
        {"Rankings", &EFees::rankings, DBColumnKind::Integer},
        {"Remark", &EFees::remarkZY},
        {"Synopsis", &EFees::synopsis},
        {"TypeCode", &EFees::typeCode},
        {"SmallTypeCode", &EFees::smallTypeCode},
        {"PaketFlag", &EFees::paketFlag},
        {"PageCode", &EFees::pageCode},
        {"Sortno", &EFees::sortno, DBColumnKind::Integer},
    };
    return record;
}

// What a row of the dish finder shows and uses; a search finds hundreds of
// dishes, and reading every column of each costs more than the search itself.
const DBRecord<EFees>& listRecord() {
    static const DBRecord<EFees> record{
        {"Code", &EFees::code},         {"Name", &EFees::name},
        {"OName", &EFees::oName},       {"Unit", &EFees::unit},
        {"Price", &EFees::price},       {"Rankings", &EFees::rankings, DBColumnKind::Integer},
        {"Synopsis", &EFees::synopsis},
    };
    return record;
}

// The cast makes page "10" follow page "9"; as text it would come before. Sortno orders the dishes
// within a page, and rowid settles ties so that LIMIT windows of successive calls fit together.
const QString kBookOrder = QStringLiteral("ORDER BY CAST(PageCode as INTEGER), Sortno, rowid");

// Pictured dishes whose page exists; every list and count of them shares this
// join, so a caller stepping by the count stays inside the list.
const QString kPictured = QStringLiteral("FROM TabFees JOIN TabPage ON TabFees.PageCode=TabPage.Code "
                                         "WHERE TabFees.HasImage<>'0' AND TabFees.PageCode<>'0' ");
// The key is kept apart from ORDER BY because findIndexInAllFees also compares it as a row value,
// column by column from the left.
const QString kPageKey = QStringLiteral("CAST(TabPage.Sortno as INTEGER), TabFees.Sortno, TabFees.rowid");
// Must stay below kPageKey: globals of one source file are initialised from top to bottom, and
// this one copies the other's text.
const QString kPageOrder = "ORDER BY " + kPageKey;

// The price cast keeps the integer part only: "38.50" and "38.00" both sort as 38 and then follow
// their rowid. Any mode number other than 0, 1 and 2 ends in storage order.
QString sortClause(const QString& sortMode) {
    switch (BaseHelper::intValue(sortMode)) {
    case 0:
        return kBookOrder;
    case 1:
        return QStringLiteral("ORDER BY CAST(Price as INTEGER), rowid");
    case 2:
        return QStringLiteral("ORDER BY CAST(Price as INTEGER) DESC, rowid");
    default:
        return QStringLiteral("ORDER BY rowid");
    }
}

struct Range {
    int startIndex;
    int step;
};

// Placed dishes matching where. The match comes first: most dishes fail it,
// and are then dropped before their page code, near the row's end, is read.
QString placedWhere(const QString& where) {
    // The parentheses are needed because AND binds tighter than OR: without them the page test
    // would apply only to the last LIKE of kLikeWhere. The trailing space separates the clause
    // from the ORDER BY that callers append.
    return "FROM TabFees WHERE (" + where + ") AND PageCode<>'0' ";
}

// The dish finder's statement: placed dishes matching where, sorted by mode,
// optionally one range of rows.
QList<EFees> placedDishes(const QString& where, QVariantList values, const QString& sortMode,
                          std::optional<Range> range) {
    QString sql = "SELECT " + listRecord().columnNames() + " " + placedWhere(where) + sortClause(sortMode);
    // The two range values are appended last because their placeholders end the statement. A start
    // of 20 with a step of 10 skips twenty rows and returns the 21st to the 30th.
    if (range) {
        sql += QStringLiteral(" LIMIT ?,?");
        values << range->startIndex << range->step;
    }
    return DBHelper::list(sql, values, listRecord());
}

QList<EFees> ofType(const QString& type, const QString& smallType, const QString& sortMode,
                    std::optional<Range> range) {
    // "0" leaves the small category out of the condition. Otherwise a null smallType is replaced
    // by the empty text, since a comparison with SQL NULL is never true.
    if (smallType == QLatin1String("0"))
        return placedDishes(QStringLiteral("TypeCode=?"), {type}, sortMode, range);
    // A dish without a small category may hold NULL as well as the empty text.
    return placedDishes(QStringLiteral("TypeCode=? AND IFNULL(SmallTypeCode,'')=?"),
                        {type, smallType.isNull() ? QString("") : smallType}, sortMode, range);
}

// Initials are typed most: they are tried first.
const QString kLikeWhere = QStringLiteral("Shortening LIKE ? OR Name LIKE ? OR Code LIKE ?");

// One bound pattern: the search text never becomes part of the statement.
QVariantList likeValues(const QString& likeText) {
    const QString pattern = '%' + likeText + '%';
    return {pattern, pattern, pattern};
}

QList<EFees> like(const QString& likeText, const QString& sortMode, std::optional<Range> range) {
    return placedDishes(kLikeWhere, likeValues(likeText), sortMode, range);
}

} // namespace

// Uses the same condition, values and sort clause as findLike, so the n-th entry here is the n-th
// dish there while the menu stays unchanged.
QList<DBFees::Found> DBFees::findLikeFound(const QString& likeText, const QString& sortMode) {
    return DBHelper::list("SELECT rowid AS RowId, Code " + placedWhere(kLikeWhere) + sortClause(sortMode),
                          likeValues(likeText), [](const DBRow& row) {
                              return Found{row.integer("RowId"), row.text("Code")};
                          });
}

QHash<qint64, EFees> DBFees::findListed(const QList<qint64>& rowIds) {
    // One statement for every call: the places no row id fills hold NULL,
    // which matches nothing.
    static const QString sql = []() -> QString {
        // Builds listedAtOnce question marks, so the text is the same for a full batch and a
        // partial one and needs to be made only once.
        QStringList marks;
        for (int i = 0; i < listedAtOnce; ++i)
            marks << QStringLiteral("?");
        return "SELECT rowid AS RowId, " + listRecord().columnNames() + " FROM TabFees WHERE rowid IN (" +
               marks.join(',') + ")";
    }();
    QHash<qint64, EFees> found;
    // Works in batches: 40 row ids take two statements, the first with 32 ids, the second with 8
    // ids and 24 NULLs. An empty list runs none and returns an empty hash.
    for (qsizetype from = 0; from < rowIds.size(); from += listedAtOnce) {
        QVariantList values;
        values.reserve(listedAtOnce);
        for (qsizetype i = from; i < from + listedAtOnce; ++i)
            values << (i < rowIds.size() ? QVariant(rowIds.at(i)) : QVariant());
        DBHelper::select(sql, values, [&found](const DBRow& row) {
            const qint64 rowId = row.integer("RowId");
            // Keyed by row id because IN returns rows in no promised order; a row id asked for
            // twice still gives one entry.
            found.insert(rowId, listRecord()(row));
            return true;
        });
    }
    return found;
}

EFees DBFees::feesWithRow(const DBRow& row) {
    return feesRecord()(row);
}

// The values come in the order of columnNames, which the INSERT statement relies on.
QVariantList DBFees::valuesOf(const EFees& fees) {
    return feesRecord().values(fees);
}

bool DBFees::inOtherLanguage() {
    return DBSetting::find(QStringLiteral("语言模式")) == QStringLiteral("2");
}

QString DBFees::displayName(const EFees& fees) {
    // The setting is looked up on each call, so a changed language mode shows at the next name. A
    // dish without a second name falls through to its normal one.
    if (inOtherLanguage() && !fees.oName.isEmpty())
        return fees.oName;
    return fees.name;
}

QString DBFees::columnNames() {
    return feesRecord().columnNames();
}

EFees DBFees::efeesWithESettingsFees(const ESettingsFees& settingsFees) {
    return convertedSameColumns<EFees>(settingsFees);
}

void DBFees::insert(const EFees& fees) {
    // Column names, placeholders and values all come from feesRecord, so their number and order
    // match. The text is built once, which matters when a whole menu is inserted.
    static const QString sql =
        "INSERT INTO TabFees(" + columnNames() + ") VALUES (" + feesRecord().placeholders() + ")";
    DBHelper::exec(sql, valuesOf(fees));
}

void DBFees::clear() {
    DBHelper::exec("DELETE FROM TabFees", {}, {"", "DBFees clear"});
}

void DBFees::updataRankings(const QString& rankings, const QString& feesCode) {
    if (feesCode.isEmpty())
        DBHelper::exec("UPDATE TabFees SET Rankings=? ", {rankings});
    else
        DBHelper::exec("UPDATE TabFees SET Rankings=? WHERE Code=? ", {rankings, feesCode});
}

void DBFees::updataHasImageWithFeesCode(const QString& feesCode) {
    // The flag is one of the conditions of kPictured: a dish with '1' joins the viewer's list once
    // its page exists as well, which shifts the positions of the dishes after it.
    DBHelper::exec("UPDATE TabFees SET HasImage='1' WHERE Code=? ", {feesCode});
}

void DBFees::updataChangeFeesWithFeesCode(const QString& feesCode) {
    DBHelper::exec("UPDATE TabFees SET Change='1' WHERE Code=? ", {feesCode});
}

// Unit, price and corresponding code are written in one statement, so no reader sees a new unit
// with the old price.
void DBFees::updataWithFeesCodeUnit2(const QString& feesCode, const QString& unit2, const QString& price2,
                                     const QString& correspondCode2) {
    DBHelper::exec("UPDATE TabFees SET Unit2=?, Price2=?, CorrespondCode2=? WHERE Code=? ",
                   {unit2, price2, correspondCode2, feesCode});
}

void DBFees::updataWithFeesCodeUnit3(const QString& feesCode, const QString& unit3, const QString& price3,
                                     const QString& correspondCode3) {
    DBHelper::exec("UPDATE TabFees SET Unit3=?, Price3=?, CorrespondCode3=? WHERE Code=? ",
                   {unit3, price3, correspondCode3, feesCode});
}

void DBFees::updataWithMovePageCode(const QString& pageCode, const QString& toPageCode) {
    // Moves all dishes of the page and leaves their slots alone, so two dishes can share a slot
    // afterwards; the list orders then fall back to rowid. Moving to page "0" takes the dishes out
    // of the finder and the picture viewer, which both exclude that code.
    DBHelper::exec("UPDATE TabFees SET pageCode=? WHERE pageCode=? ", {toPageCode, pageCode});
}

void DBFees::deleteWithTypeCode(const QString& typeCode) {
    DBHelper::exec("DELETE FROM TabFees WHERE TypeCode=? ", {typeCode},
                   {"DELETE FROM TabFees WHERE TypeCode= %@", "DBFees deleteWithTypeCode"});
}

int DBFees::count() {
    return int(DBHelper::scalar("SELECT COUNT(*) as acount FROM TabFees "));
}

std::optional<EFees> DBFees::findCode(const QString& code) {
    return DBHelper::first("SELECT * FROM TabFees WHERE Code=?", {code}, feesRecord());
}

std::optional<EFees> DBFees::findNames(const QString& code) {
    static const DBRecord<EFees> names{
        {"Code", &EFees::code}, {"Name", &EFees::name}, {"OName", &EFees::oName}};
    return DBHelper::first("SELECT Code, Name, OName FROM TabFees WHERE Code=?", {code}, names);
}

std::optional<EFees> DBFees::findFeesWithPageCode(const QString& pageCode, const QString& sortno) {
    // When two dishes share the slot, ordering by rowid makes the choice the same on each call.
    return DBHelper::first("SELECT * FROM TabFees WHERE PageCode=? AND Sortno=? ORDER BY rowid",
                           {pageCode, sortno}, feesRecord());
}

int DBFees::countWithPageCode(const QString& pageCode) {
    return int(DBHelper::scalar("SELECT COUNT(*) AS acount FROM TabFees WHERE PageCode=?", {pageCode}));
}

QList<EFees> DBFees::findPage(const QString& pageCode) {
    return DBHelper::list("SELECT * FROM TabFees WHERE PageCode=? ORDER BY Sortno, rowid", {pageCode},
                          feesRecord());
}

std::optional<QString> DBFees::findTypeCodeWithPageIndex(const QString& pageIndex) {
    return DBHelper::first("SELECT TypeCode FROM TabPage WHERE Sortno=? ORDER BY rowid", {pageIndex},
                           [](const DBRow& row) { return row.text("TypeCode"); });
}

QList<EFees> DBFees::findAll() {
    return DBHelper::list("SELECT * FROM TabFees " + kBookOrder, {}, feesRecord());
}

QList<EFees> DBFees::findWithIndex(int index, int group) {
    // The index is the number of rows to skip, so 0 starts at the first dish, unlike the 1-based
    // positions of the picture viewer.
    return DBHelper::list("SELECT * FROM TabFees " + kBookOrder + " LIMIT ?,?", {index, group}, feesRecord());
}

QList<EFees> DBFees::findType(const QString& type, const QString& smallType, const QString& sortMode) {
    return ofType(type, smallType, sortMode, std::nullopt);
}

QList<EFees> DBFees::findType(const QString& type, const QString& smallType, const QString& sortMode,
                              int startIndex, int step) {
    return ofType(type, smallType, sortMode, Range{startIndex, step});
}

QList<EFees> DBFees::findLike(const QString& likeText, const QString& sortMode) {
    return like(likeText, sortMode, std::nullopt);
}

QList<EFees> DBFees::findLike(const QString& likeText, const QString& sortMode, int startIndex, int step) {
    return like(likeText, sortMode, Range{startIndex, step});
}

int DBFees::countInAllFees() {
    return int(DBHelper::scalar("SELECT COUNT(*) as acount " + kPictured));
}

// With pictured dishes at page and slot (1,1), (1,2) and (2,1), the last one has three keys up to
// and including its own and gets position 3. The result fits findFeesWithIndexInAllFees directly,
// as both use kPictured and kPageKey.
int DBFees::findIndexInAllFees(const QString& feesCode) {
    // The dish's position is the number of pictured dishes up to it in page
    // order; counting needs no sort, which a swipe of the viewer would pay for.
    // A dish outside the list has no key, and nothing compares below nothing.
    return int(DBHelper::scalar("SELECT COUNT(*) " + kPictured + "AND (" + kPageKey + ")<=(SELECT " +
                                    kPageKey + " " + kPictured + "AND TabFees.Code=?)",
                                {feesCode}));
}

// The index is a 1-based position, turned into the number of rows to skip before it is bound. Past
// the end of the list the inner SELECT yields no row, the comparison is with NULL, and nothing is
// returned.
std::optional<EFees> DBFees::findFeesWithIndexInAllFees(int index) {
    // Sorting row ids only and reading the one dish is cheaper than sorting whole rows.
    return DBHelper::first("SELECT * FROM TabFees WHERE rowid=(SELECT TabFees.rowid " + kPictured +
                               kPageOrder + " LIMIT ?,1)",
                           {rowsBeforePosition(index)}, feesRecord());
}

int DBFees::countFeesCodeWithType(const QString& typeCode) {
    return int(
        DBHelper::scalar("SELECT COUNT(*) as acount " + kPictured + "AND TabFees.TypeCode=? ", {typeCode}));
}

// The index is the dish's place within its category, not in the whole viewer list, and belongs
// with countFeesCodeWithType. The category is bound before the skip count because its placeholder
// comes first.
std::optional<QString> DBFees::findFeesCodeWithType(const QString& typeCode, int index) {
    return DBHelper::first("SELECT TabFees.Code as FeesCode " + kPictured + "AND TabFees.TypeCode=? " +
                               kPageOrder + " LIMIT ?,1",
                           {typeCode, rowsBeforePosition(index)},
                           [](const DBRow& row) { return row.text("FeesCode"); });
}

void DBFees::testShowAll() {
    const QList<EFees> rows = findAll();
    qDebug().noquote() << QString("fees count :  %1").arg(rows.size());
    for (const EFees& f : rows) {
        // The seven texts are passed to one arg call, which fills all places at once; with chained
        // calls a "%2" inside a dish name would itself be replaced.
        qDebug().noquote() << QString("%1 %2 %3 %4 %5 %6 %7")
                                  .arg(f.code, f.name, f.price, f.typeCode, f.pageCode, f.sortno, f.hasImage);
    }
}
