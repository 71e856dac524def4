/*
 * Runs the SQL on TabSettingsFees, where the new layout is worked out before it is uploaded.
 * clear() and copyTable() seed the table from the live menu, the placement updates write page
 * codes and slots into its rows, and upStringWithIndex() turns ranges of rows into upload text.
 * The table itself is the shared state; DBFees supplies the column order for whole rows. Dishes
 * point to their page by its code, so renumbering here must go together with the same renumbering
 * of the page table.
 */
#include "store/DBSettingsFees.h"

#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBRecord.h"
#include "store/WireText.h"

#include <QDebug>
#include <algorithm>
#include <array>

namespace {

// The layout copy has the live table's columns, so its rows map through the
// dish record.
ESettingsFees settingsFeesWithRow(const DBRow& row) {
    return DBSettingsFees::esettingsfeesWithEFees(DBFees::feesWithRow(row));
}

QList<ESettingsFees> rows(const QString& sql, const QVariantList& values = {}) {
    return DBHelper::list(sql, values, settingsFeesWithRow);
}

int countOf(const QString& where, const QVariantList& values = {}) {
    return int(DBHelper::scalar("SELECT COUNT(*) AS acount FROM TabSettingsFees " + where, values));
}

// Both parts must hold. A dish whose page code alone was reset would be missing from the picker,
// so the updates that empty pages write both columns.
const QString kUnplaced = QStringLiteral("PageCode='0' AND Sortno=0");
// No real page may use this code and no real slot 99999: the last step of a swap would move such
// rows along with the parked ones.
const QString kParkedPage = QStringLiteral("10000");
constexpr int kParkedSlot = 99999;

// The text starts with " AND", so it can only follow another condition. A NULL flag satisfies
// neither comparison; such a dish appears in the unfiltered mode only.
QString pictureFilter(int hasImageMode) {
    switch (hasImageMode) {
    case 1:
        return QStringLiteral(" AND HasImage<>'0'");
    case 2:
        return QStringLiteral(" AND HasImage='0'");
    default:
        return QString();
    }
}

// Code, name or shortening contains the bound pattern of containsValues.
const QString kContains =
    QStringLiteral("(Code LIKE ? ESCAPE '\\' OR Name LIKE ? ESCAPE '\\' OR Shortening LIKE ? ESCAPE '\\')");

// The picker's rows: unplaced dishes of the category or unbound set meals
// ("TC"), whose code, name or shortening contains the text.
QString pickerWhere(int hasImageMode) {
    // AND binds tighter than OR, so the category test needs its brackets. Without them, placed
    // dishes of the category and set meals that do not match the text would be listed too.
    return "WHERE " + kContains + " AND (TypeCode=? OR TypeCode='TC') AND " + kUnplaced +
           pictureFilter(hasImageMode);
}

// Fills the placeholders in statement order: three patterns for kContains, then the category.
// Statements using these values must keep that order. The text 50% becomes %50\%%, where only the
// outer signs are wildcards; an empty text becomes %%, which matches any value except NULL.
QVariantList containsValues(const QString& likeText, const QString& typeCode) {
    // One bound pattern: the search text never becomes part of the statement,
    // and its "%", "_" and "\" are escaped so that they match themselves.
    QString pattern;
    pattern.reserve(likeText.size() + 2);
    pattern += QLatin1Char('%');
    for (const QChar c : likeText) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return {pattern, pattern, pattern, typeCode};
}

// What a row of the dish picker shows and what choosing it uses; a search
// lists thousands of dishes, and reading all 27 columns of each costs more
// than the search itself.
const DBRecord<ESettingsFees>& pickerRecord() {
    static const DBRecord<ESettingsFees> record{
        {"Code", &ESettingsFees::code},   {"Name", &ESettingsFees::name},
        {"OName", &ESettingsFees::oName}, {"Unit", &ESettingsFees::unit},
        {"Price", &ESettingsFees::price}, {"PaketFlag", &ESettingsFees::paketFlag},
    };
    return record;
}

// Pictured dishes on pages of the live book; lists and positions share the join.
const QString kPictured =
    QStringLiteral("FROM TabSettingsFees JOIN TabPage ON TabSettingsFees.PageCode=TabPage.Code "
                   "WHERE TabSettingsFees.HasImage<>'0' AND TabSettingsFees.PageCode<>'0' ");
// Page place, then slot, with the rowid making dishes in the same slot distinct. Turning a
// position into a dish and a dish into its position agree only because both use this key.
const QString kPageKey =
    QStringLiteral("CAST(TabPage.Sortno as INTEGER), TabSettingsFees.Sortno, TabSettingsFees.rowid");

QString sortClause(const QString& sortMode) {
    switch (BaseHelper::intValue(sortMode)) {
    case 0:
        return QStringLiteral("ORDER BY Sortno, rowid");
    case 1:
        return QStringLiteral("ORDER BY Name, rowid");
    case 2:
        return QStringLiteral("ORDER BY CAST(Price as INTEGER), rowid");
    case 3:
        return QStringLiteral("ORDER BY CAST(Price as INTEGER) DESC, rowid");
    default:
        return QStringLiteral("ORDER BY rowid");
    }
}

// Runs the three updates of a swap; the first failure undoes the earlier ones.
bool swapThroughParking(const QString& sql, const std::array<QVariantList, 3>& steps) {
    // Exchanging pages 3 and 5 runs 3 to 10000, 5 to 3, then 10000 to 5. Moving 3 straight to 5
    // would mix the two groups beyond telling apart. With two equal codes the middle step finds no
    // row and everything ends where it began.
    DBHelper::Transaction transaction;
    for (const QVariantList& values : steps) {
        if (!DBHelper::exec(sql, values))
            return false;
    }
    return transaction.commit();
}

} // namespace

void DBSettingsFees::clear() {
    DBHelper::exec("DELETE FROM TabSettingsFees", {}, {"", "DBSettingsFees clear"});
}

void DBSettingsFees::copyTable() {
    // Storage order is the tie-break of several lists; keep the live order.
    DBHelper::exec("INSERT INTO TabSettingsFees SELECT * FROM TabFees ORDER BY rowid", {},
                   {"INSERT INTO TabSettingsFees SELECT * FROM TabFees", "DBSettingsFees copyTable"});
}

void DBSettingsFees::insert(const ESettingsFees& fees) {
    // Values and column names both come from DBFees and must have the same order. The statement is
    // built once, from the first dish, so the number of values may not vary.
    const QVariantList values = DBFees::valuesOf(DBFees::efeesWithESettingsFees(fees));
    static const QString sql = "INSERT INTO TabSettingsFees(" + DBFees::columnNames() + ") VALUES (" +
                               QStringList(values.size(), QStringLiteral("?")).join(',') + ")";
    DBHelper::exec(sql, values);
}

ESettingsFees DBSettingsFees::esettingsfeesWithEFees(const EFees& fees) {
    return convertedSameColumns<ESettingsFees>(fees);
}

int DBSettingsFees::count() {
    return countOf(QString());
}

QList<ESettingsFees> DBSettingsFees::findPage(const QString& pageCode) {
    return rows("SELECT * FROM TabSettingsFees WHERE PageCode=? ORDER BY Sortno, rowid", {pageCode});
}

std::optional<ESettingsFees> DBSettingsFees::findFeesWithPageCode(const QString& pageCode,
                                                                  const QString& sortno) {
    return DBHelper::first("SELECT * FROM TabSettingsFees WHERE PageCode=? AND Sortno=? ORDER BY rowid",
                           {pageCode, sortno}, settingsFeesWithRow);
}

int DBSettingsFees::countWithPageCode(const QString& pageCode) {
    return countOf("WHERE PageCode=?", {pageCode});
}

QList<ESettingsFees> DBSettingsFees::findLike(const QString& likeText, const QString& typeCode) {
    return rows("SELECT * FROM TabSettingsFees WHERE " + kContains + " AND TypeCode=? ORDER BY Sortno, rowid",
                containsValues(likeText, typeCode));
}

QList<ESettingsFees> DBSettingsFees::findLikeIsNOSet(const QString& likeText, const QString& typeCode,
                                                     int hasImageMode) {
    // The statement is made once per picture mode rather than at every keystroke.
    const auto select = [](int mode) -> QString {
        return "SELECT " + pickerRecord().columnNames() + " FROM TabSettingsFees " + pickerWhere(mode) +
               " ORDER BY Sortno, rowid";
    };
    static const QString sql[3] = {select(0), select(1), select(2)};
    // Other values fall back to 0, which keeps the index inside the array and agrees with the
    // default branch of pictureFilter().
    const int mode = hasImageMode == 1 || hasImageMode == 2 ? hasImageMode : 0;
    return DBHelper::list(sql[mode], containsValues(likeText, typeCode), pickerRecord());
}

int DBSettingsFees::findNOSetFeesWithTypeCode(const QString& typeCode, int hasImageMode) {
    // Shares the picker's condition, so the number agrees with the list. Set meals typed "TC"
    // count under every category asked for; a sum over several categories counts them repeatedly.
    return countOf(pickerWhere(hasImageMode), containsValues(QString(), typeCode));
}

// A NULL code in the other table would make NOT IN unknown for every row and
// hide all new or deleted dishes, so the subqueries leave NULLs out.

int DBSettingsFees::hasNewFees() {
    // Compares with the codes of the whole snapshot. A dish that only changed category is
    // therefore not counted here, although findNewFeesWithTypeCode() can list it under its new
    // category.
    return countOf("WHERE (Code NOT IN (SELECT Code FROM TabOldFees WHERE Code IS NOT NULL)) AND " +
                   kUnplaced);
}

int DBSettingsFees::hasDeleteFees() {
    return int(
        DBHelper::scalar("SELECT COUNT(*) AS acount FROM TabOldFees "
                         "WHERE (Code NOT IN (SELECT Code FROM TabSettingsFees WHERE Code IS NOT NULL))"));
}

QList<ESettingsFees> DBSettingsFees::findNewFeesWithTypeCode(const QString& typeCode,
                                                             const QString& hasImage) {
    const QString picture = BaseHelper::intValue(hasImage) != 0 ? pictureFilter(1) : pictureFilter(2);
    // The category is bound once for the copy and once for the snapshot; narrowing the snapshot
    // too is what makes a dish from another category appear as new.
    return rows("SELECT * FROM TabSettingsFees WHERE TypeCode=? AND "
                "(Code NOT IN (SELECT Code FROM TabOldFees WHERE TypeCode=? AND Code IS NOT NULL)) AND " +
                    kUnplaced + picture + " ORDER BY rowid",
                {typeCode, typeCode});
}

// The number of arguments picks the overload: two change the category, three place the dish, four
// also set the picture flag. Whether the slot is already taken is not checked.
bool DBSettingsFees::updataWithCode(const QString& code, const QString& pageCode, const QString& pageIndex) {
    return DBHelper::exec("UPDATE TabSettingsFees SET PageCode=?, Sortno=? WHERE Code=?",
                          {pageCode, pageIndex, code});
}

bool DBSettingsFees::updataWithCode(const QString& code, const QString& pageCode, const QString& pageIndex,
                                    const QString& hasImage) {
    return DBHelper::exec("UPDATE TabSettingsFees SET PageCode=?, Sortno=?, HasImage=? WHERE Code=?",
                          {pageCode, pageIndex, hasImage, code});
}

// When a page is removed, this must run before updataWithDelPageCode(), or the next page's dishes
// would join those still here.
bool DBSettingsFees::updataWithSetZeroPageCode(const QString& pageCode) {
    return DBHelper::exec("UPDATE TabSettingsFees SET PageCode='0', Sortno=0 WHERE PageCode=?", {pageCode});
}

bool DBSettingsFees::clearPages() {
    return DBHelper::exec("UPDATE TabSettingsFees SET PageCode='0', Sortno=0");
}

// Opens a gap: with "3", dishes on pages 4 and 5 go to 5 and 6. The cast makes SQLite convert the
// bound text and compare numbers; as text, "10" would be less than "9". Unplaced dishes count as
// page 0 and stay put while pageCode is not negative.
bool DBSettingsFees::updataWithAddPageCode(const QString& pageCode) {
    return DBHelper::exec("UPDATE TabSettingsFees SET pageCode=CAST((CAST(pageCode as INTEGER)+1) as TEXT) "
                          "WHERE CAST(pageCode as INTEGER)>?",
                          {pageCode});
}

bool DBSettingsFees::updataWithDelPageCode(const QString& pageCode) {
    return DBHelper::exec("UPDATE TabSettingsFees SET pageCode=CAST((CAST(pageCode as INTEGER)-1) as TEXT) "
                          "WHERE CAST(pageCode as INTEGER)>?",
                          {pageCode});
}

bool DBSettingsFees::updataWithMovePageCode(const QString& pageCode, const QString& toPageCode) {
    return swapThroughParking("UPDATE TabSettingsFees SET PageCode=? WHERE PageCode=?",
                              {{{kParkedPage, pageCode}, {pageCode, toPageCode}, {toPageCode, kParkedPage}}});
}

// With slot 2 filled and slot 4 empty, the middle step changes no row and the dish ends in slot 4.
bool DBSettingsFees::updataPage(const QString& pageCode, const QString& asortno, const QString& osortno) {
    return swapThroughParking(
        "UPDATE TabSettingsFees SET Sortno=? WHERE PageCode=? AND Sortno=?",
        {{{kParkedSlot, pageCode, asortno}, {asortno, pageCode, osortno}, {osortno, pageCode, kParkedSlot}}});
}

bool DBSettingsFees::updataWithCode(const QString& code, const QString& feesTypeCode) {
    return DBHelper::exec("UPDATE TabSettingsFees SET TypeCode=? WHERE Code=?", {feesTypeCode, code});
}

void DBSettingsFees::updataWithFeesCodePluralFlag(const QString& feesCode, const QString& pluralFlag) {
    DBHelper::exec("UPDATE TabSettingsFees SET PluralFlag=? WHERE Code=?", {pluralFlag, feesCode});
}

void DBSettingsFees::updataRecommendWithFeesCode(const QString& feesCode, const QString& recommendVelue) {
    DBHelper::exec("UPDATE TabSettingsFees SET Recommend=? WHERE Code=?", {recommendVelue, feesCode});
}

void DBSettingsFees::updataWithFeesCodeSynopsis(const QString& feesCode, const QString& synopsis) {
    DBHelper::exec("UPDATE TabSettingsFees SET Synopsis=? WHERE Code=?", {synopsis, feesCode});
}

void DBSettingsFees::updataWithFeesCodeUnit2(const QString& feesCode, const QString& unit2,
                                             const QString& price2, const QString& correspondCode2) {
    DBHelper::exec("UPDATE TabSettingsFees SET Unit2=?, Price2=?, CorrespondCode2=? WHERE Code=?",
                   {unit2, price2, correspondCode2, feesCode});
}

void DBSettingsFees::updataWithFeesCodeUnit3(const QString& feesCode, const QString& unit3,
                                             const QString& price3, const QString& correspondCode3) {
    DBHelper::exec("UPDATE TabSettingsFees SET Unit3=?, Price3=?, CorrespondCode3=? WHERE Code=?",
                   {unit3, price3, correspondCode3, feesCode});
}

void DBSettingsFees::updataHasImageWithFeesCode(const QString& feesCode) {
    DBHelper::exec("UPDATE TabSettingsFees SET HasImage='1' WHERE Code=?", {feesCode});
}

// Index 51 with groupNumber 50 skips 50 rows and sends rows 51 to 100. A range past the end, or a
// groupNumber of 0 or less, gives an empty text.
QString DBSettingsFees::upStringWithIndex(int index, int groupNumber) {
    // A negative count would mean "no limit" to SQLite.
    const QList<ESettingsFees> range = rows("SELECT * FROM TabSettingsFees ORDER BY Sortno, rowid LIMIT ?,?",
                                            {rowsBeforePosition(index), std::max(groupNumber, 0)});
    QStringList records;
    records.reserve(range.size());
    for (const ESettingsFees& f : range) {
        // Names and the remark stay on the device: the server has its own.
        const QStringList fields = {
            f.code,       QString(),  QString(),         f.shortening,      f.unit,
            f.unit2,      f.unit3,    f.unit4,           f.price,           f.price2,
            f.price3,     f.price4,   f.correspondCode2, f.correspondCode3, f.correspondCode4,
            f.pluralFlag, f.hasImage, f.change,          f.recommend,       f.rankings,
            QString(),    f.synopsis, f.typeCode,        f.smallTypeCode,   f.paketFlag,
            f.pageCode,   f.sortno,
        };
        // Fields are told apart by position alone, so the withheld ones still go out as empty
        // places; leaving one out would shift the fields after it.
        QStringList wire;
        wire.reserve(fields.size());
        for (const QString& field : fields)
            wire.append(WireText::field(field));
        records.append(wire.join('|'));
    }
    return records.join('^');
}

std::optional<ESettingsFees> DBSettingsFees::findCode(const QString& code) {
    return DBHelper::first("SELECT * FROM TabSettingsFees WHERE Code=? ORDER BY rowid", {code},
                           settingsFeesWithRow);
}

QList<ESettingsFees> DBSettingsFees::findAll() {
    return rows("SELECT * FROM TabSettingsFees ORDER BY CAST(PageCode as INTEGER), Sortno, rowid");
}

QString DBSettingsFees::findAllFeesNameWitnPageIndex(const QString& pageCode) {
    QStringList names;
    for (const ESettingsFees& f : findPage(pageCode))
        names.append(f.name);
    return names.join(QStringLiteral(", "));
}

QList<ESettingsFees> DBSettingsFees::findType(const QString& type, const QString& smallType,
                                              const QString& sortMode) {
    if (smallType == QLatin1String("0"))
        return rows("SELECT * FROM TabSettingsFees WHERE TypeCode=? " + sortClause(sortMode), {type});
    return rows("SELECT * FROM TabSettingsFees WHERE TypeCode=? AND SmallTypeCode=? " + sortClause(sortMode),
                {type, smallType});
}

int DBSettingsFees::countAllFeesWithType(const QString& typeCode) {
    return countOf("WHERE TypeCode=?", {typeCode});
}

int DBSettingsFees::countFeesCodeWithType(const QString& typeCode) {
    return countOf("WHERE TypeCode=? AND HasImage<>'0'", {typeCode});
}

int DBSettingsFees::countInAllFees() {
    return countOf("WHERE HasImage<>'0'");
}

// The category narrows the list before the offset applies, so this position counts within the
// category and differs from the one findIndexInAllFees() returns.
std::optional<QString> DBSettingsFees::findFeesCodeWithType(const QString& typeCode, int index) {
    return DBHelper::first("SELECT TabSettingsFees.Code AS FeesCode " + kPictured +
                               "AND TabSettingsFees.TypeCode=? ORDER BY " + kPageKey + " LIMIT ?,1",
                           {typeCode, rowsBeforePosition(index)},
                           [](const DBRow& row) { return row.text("FeesCode"); });
}

// Takes the page by its place, not its code, and accepts dishes without a picture, unlike the
// finders built on kPictured. The lowest filled slot decides.
std::optional<QString> DBSettingsFees::findTypeCodeWithPageIndex(const QString& pageIndex) {
    return DBHelper::first("SELECT TabSettingsFees.TypeCode AS FeesTypeCode FROM TabSettingsFees "
                           "JOIN TabPage ON TabSettingsFees.PageCode=TabPage.Code "
                           "WHERE TabPage.Sortno=? AND TabSettingsFees.PageCode<>'0' "
                           "ORDER BY TabSettingsFees.Sortno, TabSettingsFees.rowid",
                           {pageIndex}, [](const DBRow& row) { return row.text("FeesTypeCode"); });
}

// With three pictured dishes on the first page, the first one on the second page gets 3 + 1 = 4.
// The keys are compared part by part from the left. Inside the subquery the table names mean its
// own FROM clause, so that key belongs to the dish looked for, not to the row being counted.
int DBSettingsFees::findIndexInAllFees(const QString& feesCode) {
    // The position is the number of pictured dishes up to this one; a dish
    // outside the list has no key, and nothing compares below nothing.
    return int(DBHelper::scalar("SELECT COUNT(*) " + kPictured + "AND (" + kPageKey + ")<=(SELECT " +
                                    kPageKey + " " + kPictured + "AND TabSettingsFees.Code=? ORDER BY " +
                                    kPageKey + " LIMIT 1)",
                                {feesCode}));
}

// Undoes findIndexInAllFees(). Only the dish columns are selected, because TabPage has a Code and
// a Sortno of its own that would clash with them in the row.
std::optional<ESettingsFees> DBSettingsFees::findFeesWithIndexInAllFees(int index) {
    return DBHelper::first("SELECT TabSettingsFees.* " + kPictured + "ORDER BY " + kPageKey + " LIMIT ?,1",
                           {rowsBeforePosition(index)}, settingsFeesWithRow);
}

void DBSettingsFees::testShowAll() {
    const QList<ESettingsFees> all = findAll();
    qDebug().noquote() << QString("settingsfees count :  %1").arg(all.size());
    for (const ESettingsFees& f : all) {
        QString line;
        for (const QVariant& value : DBFees::valuesOf(DBFees::efeesWithESettingsFees(f)))
            line += ' ' + value.toString();
        qDebug().noquote() << line;
    }
}
