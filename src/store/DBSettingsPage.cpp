/*
 * Keeps the layout's list of pages in TabSettingsPage in step with the dishes in TabSettingsFees.
 * copyTable() fills it from the live pages; adding, removing and exchanging a page then renumber
 * both tables inside one transaction, because a dish finds its page only through the page code.
 * These operations give a page the same number as code and as place (Sortno), and the upload
 * relies on that. The single-table updates they are built from move pages alone, so a direct call
 * leaves the dishes on the old numbers.
 */
#include "store/DBSettingsPage.h"

#include "store/BaseHelper.h"
#include "store/DBHelper.h"
#include "store/DBRecord.h"
#include "store/DBSchema.h"
#include "store/DBSettingsFees.h"
#include "store/WireText.h"

#include <QDebug>
#include <algorithm>

namespace {

const DBRecord<ESettingsPage>& settingsPageRecord() {
    static const DBRecord<ESettingsPage> record{
        {"Code", &ESettingsPage::code},           {"Mode", &ESettingsPage::mode},
        {"Sortno", &ESettingsPage::sortno, DBColumnKind::Integer}, {"TypeCode", &ESettingsPage::typeCode},
        {"ImageName", &ESettingsPage::imageName},
    };
    return record;
}

const QString kBookOrder = QStringLiteral(" ORDER BY Sortno, rowid");
const QString kParkedPage = QStringLiteral("10000");

QList<ESettingsPage> pages(const QString& where, const QVariantList& values = {}) {
    return DBHelper::list("SELECT * FROM TabSettingsPage " + where + kBookOrder, values,
                          settingsPageRecord());
}

std::optional<ESettingsPage> pageAt(const QString& where, QVariantList values, int index) {
    // The offset belongs to the last "?" of the statement, so it is appended after the caller's
    // values.
    values << rowsBeforePosition(index);
    return DBHelper::first("SELECT * FROM TabSettingsPage " + where + kBookOrder + " LIMIT ?,1", values,
                           settingsPageRecord());
}

// The place of the first page matching where, in book order; -1 when none.
int firstSortno(const QString& where, QVariantList values, int skip = 0) {
    // The number of matching pages to pass over: 0 gives the first, 2 the third.
    values << skip;
    return int(DBHelper::scalar("SELECT Sortno AS pagesortno FROM TabSettingsPage WHERE " + where +
                                    kBookOrder + " LIMIT ?,1",
                                values, -1));
}

bool insertPage(const ESettingsPage& page) {
    return DBHelper::exec("INSERT INTO TabSettingsPage(" + settingsPageRecord().columnNames() + ") VALUES (" +
                              settingsPageRecord().placeholders() + ")",
                          settingsPageRecord().values(page));
}

} // namespace

void DBSettingsPage::clear() {
    DBHelper::exec("DELETE FROM TabSettingsPage", {}, {"", "DBSettingsPage clear"});
}

void DBSettingsPage::copyTable() {
    // Storage order is the tie-break of the page lists; keep the live order.
    DBHelper::exec("INSERT INTO TabSettingsPage SELECT * FROM TabPage ORDER BY rowid", {},
                   {"INSERT INTO TabSettingsPage SELECT * FROM TabPage", "DBSettingsPage copyTable"});
}

void DBSettingsPage::insert(const ESettingsPage& page) {
    insertPage(page);
}

ESettingsPage DBSettingsPage::esettingspageWithESettingsPage(const EPage& page) {
    // Filled by position, so the order must follow the members of ESettingsPage; as they are
    // texts, a mix-up would still compile.
    return ESettingsPage{page.code, page.mode, page.sortno, page.typeCode, page.imageName};
}

int DBSettingsPage::count() {
    return int(DBHelper::scalar("SELECT COUNT(*) AS acount FROM TabSettingsPage"));
}

int DBSettingsPage::countPageWithType(const QString& typeCode) {
    return int(
        DBHelper::scalar("SELECT COUNT(*) AS acount FROM TabSettingsPage WHERE TypeCode=?", {typeCode}));
}

std::optional<ESettingsPage> DBSettingsPage::findCode(const QString& code) {
    return DBHelper::first("SELECT * FROM TabSettingsPage WHERE Code=? ORDER BY rowid", {code},
                           settingsPageRecord());
}

QList<ESettingsPage> DBSettingsPage::findAll() {
    return pages(QString());
}

std::optional<ESettingsPage> DBSettingsPage::findPageWithIndex(int index) {
    return pageAt(QString(), {}, index);
}

std::optional<ESettingsPage> DBSettingsPage::findPageWithIndex(int index, const QString& typeCode) {
    return pageAt("WHERE TypeCode=?", {typeCode}, index);
}

// Gives the place of the last page of this category or of one sorted before it. With categories A,
// B and C in that order, A on pages 1 and 2 and C on page 3, asking for B gives 2.
int DBSettingsPage::findPageWithTypeCode(const QString& typeCode) {
    // Pages of a category missing from TabType drop out of the join; an
    // unknown category compares with NULL and admits no page.
    return int(DBHelper::scalar("SELECT MAX(TabSettingsPage.Sortno) FROM TabSettingsPage "
                                "JOIN TabType ON TabSettingsPage.TypeCode=TabType.Code "
                                "WHERE TabType.Sortno<=(SELECT Sortno FROM TabType WHERE Code=?)",
                                {typeCode}, 0));
}

// Code and place move together to stay equal. With "3", pages 4 and 5 become 5 and 6, and 4 is
// free.
bool DBSettingsPage::updataWithAddPageCode(const QString& pageCode) {
    return DBHelper::exec("UPDATE TabSettingsPage SET Code=CAST((CAST(Code as INTEGER)+1) as TEXT), "
                          "sortno=sortno+1 WHERE CAST(Code as INTEGER)>?",
                          {pageCode});
}

// The page itself must be gone already, or the next one would take a code still in use.
bool DBSettingsPage::updataWithDelPageCode(const QString& pageCode) {
    return DBHelper::exec("UPDATE TabSettingsPage SET Code=CAST((CAST(Code as INTEGER)-1) as TEXT), "
                          "sortno=sortno-1 WHERE CAST(Code as INTEGER)>?",
                          {pageCode});
}

bool DBSettingsPage::deleteWithPageCode(const QString& pageCode) {
    return DBHelper::exec("DELETE FROM TabSettingsPage WHERE Code=?", {pageCode});
}

bool DBSettingsPage::updataWithMovePageCode(const QString& pageCode, const QString& toPageCode) {
    // Writes the same number to code and place at each step. A failing step ends the && chain
    // before commit(), so the pages keep their old numbers.
    static const QString sql = QStringLiteral("UPDATE TabSettingsPage SET Code=?, sortno=? WHERE Code=?");
    DBHelper::Transaction transaction;
    return DBHelper::exec(sql, {kParkedPage, kParkedPage, pageCode}) &&
           DBHelper::exec(sql, {pageCode, pageCode, toPageCode}) &&
           DBHelper::exec(sql, {toPageCode, toPageCode, kParkedPage}) && transaction.commit();
}

bool DBSettingsPage::updataWithPageCode(const QString& pageCode, const QString& pageImageName) {
    return DBHelper::exec("UPDATE TabSettingsPage SET ImageName=? WHERE Code=?", {pageImageName, pageCode});
}

std::optional<ESettingsPage>
DBSettingsPage::addPageAfterPageCode(const QString& pageCode, const QString& mode, const QString& typeCode) {
    // Adding after "3" makes page 4, and "0" puts the page at the front. The gap has to be opened
    // before the insert: a page 4 already present would count as later than 3 and be pushed to 5.
    const QString code = QString::number(BaseHelper::intValue(pageCode) + 1);
    const ESettingsPage page{code, mode, code, typeCode, QStringLiteral("")};
    DBHelper::Transaction transaction;
    if (DBSettingsFees::updataWithAddPageCode(pageCode) && updataWithAddPageCode(pageCode) &&
        insertPage(page) && transaction.commit())
        return page;
    return std::nullopt;
}

bool DBSettingsPage::removePageWithPageCode(const QString& pageCode) {
    // Without a page to take out, closing the gap would merge the later
    // pages into the ones before them.
    if (!findCode(pageCode))
        return false;
    DBHelper::Transaction transaction;
    // Set meals become "TC" so that the picker offers them under every category again. This must
    // precede the unplacing below, since findPage() finds them by page code.
    for (const ESettingsFees& fees : DBSettingsFees::findPage(pageCode)) {
        if (fees.paketFlag == QLatin1String("1") && !DBSettingsFees::updataWithCode(fees.code, "TC"))
            return false;
    }
    // Removing page 3 of 5 unplaces its dishes, deletes the page, then turns 4 and 5 into 3 and 4
    // in both tables. Shifting the dishes first would mix those of page 4 with those of 3;
    // deleting after the page shift would also take the former page 4.
    return DBSettingsFees::updataWithSetZeroPageCode(pageCode) && deleteWithPageCode(pageCode) &&
           DBSettingsFees::updataWithDelPageCode(pageCode) && updataWithDelPageCode(pageCode) &&
           transaction.commit();
}

bool DBSettingsPage::exchangePageWithPageCode(const QString& pageCode, const QString& toPageCode) {
    // Both tables have to swap, or the two pages would end up with each other's dishes. The calls
    // open transactions of their own inside this one.
    DBHelper::Transaction transaction;
    return DBSettingsFees::updataWithMovePageCode(pageCode, toPageCode) &&
           updataWithMovePageCode(pageCode, toPageCode) && transaction.commit();
}

QString DBSettingsPage::upStringWithIndex(int index, int groupNumber) {
    // A negative count would mean "no limit" to SQLite.
    const QList<ESettingsPage> range =
        DBHelper::list("SELECT * FROM TabSettingsPage" + kBookOrder + " LIMIT ?,?",
                       {rowsBeforePosition(index), std::max(groupNumber, 0)}, settingsPageRecord());
    QStringList records;
    records.reserve(range.size());
    for (const ESettingsPage& p : range) {
        // The place is not sent: it equals the code.
        records.append(QStringList{WireText::field(p.code), WireText::field(p.mode),
                                   WireText::field(p.typeCode), WireText::field(p.imageName)}
                           .join('|'));
    }
    return records.join('^');
}

void DBSettingsPage::create() {}

QList<ESettingsPage> DBSettingsPage::findAllWithTypeCode(const QString& typeCode) {
    return pages("WHERE TypeCode=?", {typeCode});
}

QList<ESettingsPage> DBSettingsPage::findPPPPWithGreaterCode(const QString& pageCode) {
    return pages("WHERE (Mode='6' OR Mode='7') AND CAST(Code as INTEGER)>?", {pageCode});
}

// For an unplaced or unknown dish the subquery yields NULL, which equals no code, and the result
// is -1.
int DBSettingsPage::findPageSortnoWithFeesCode(const QString& feesCode) {
    // An unplaced dish ("0") is on no page.
    return firstSortno("Code=(SELECT PageCode FROM TabSettingsFees WHERE TabSettingsFees.Code=? AND "
                       "PageCode<>'0' ORDER BY rowid LIMIT 1)",
                       {feesCode});
}

// Goes by the category of the dish in slot 1, not by the page's own TypeCode, so a page with an
// empty first slot is passed over. Index 2 gives the second such page.
int DBSettingsPage::findPageSortnoWithFeesTypeCode(const QString& typeCode, int index) {
    return firstSortno("Code IN (SELECT PageCode FROM TabSettingsFees WHERE TypeCode=? AND Sortno=1)",
                       {typeCode}, rowsBeforePosition(index));
}

int DBSettingsPage::findPageTypePage() {
    return firstSortno("Mode='2'", {});
}

int DBSettingsPage::findPageSlide() {
    return firstSortno("Mode='1'", {});
}

bool DBSettingsPage::updataPageMode(const QString& mode, const QString& pageIndex) {
    return DBHelper::exec("UPDATE TabSettingsPage SET Mode=? WHERE Sortno=?", {mode, pageIndex});
}

void DBSettingsPage::testShowAll() {
    const QList<ESettingsPage> all = findAll();
    qDebug().noquote() << QString("SettingsPage count :  %1").arg(all.size());
    for (const ESettingsPage& p : all)
        qDebug().noquote() << QString("Code:%1 Mode:%2 Sortno:%3 TypeCode:%4 ImageName:%5")
                                  .arg(p.code, p.mode, p.sortno, p.typeCode, p.imageName);
}

void DBSettingsPage::test() {
    if (!DBHelper::exec("DROP TABLE TabSettingsPage"))
        return;
    for (const char* statement : DBSchema::createStatements) {
        const QString sql = QString::fromUtf8(statement);
        // The leading blank and the bracket keep longer table names that contain this one from
        // matching.
        if (sql.contains(QLatin1String(" TabSettingsPage(")))
            DBHelper::exec(sql);
    }
}
