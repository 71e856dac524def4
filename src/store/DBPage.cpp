#include "store/DBPage.h"

#include "platform/UserDefaults.h"
#include "store/DBHelper.h"
#include "store/DBRecord.h"
#include "store/ESettingsPage.h"

#include <QDebug>

namespace {

const DBRecord<EPage>& pageRecord() {
    static const DBRecord<EPage> record{
        {"Code", &EPage::code},         {"Mode", &EPage::mode},           {"Sortno", &EPage::sortno, DBColumnKind::Integer},
        {"TypeCode", &EPage::typeCode}, {"ImageName", &EPage::imageName},
    };
    return record;
}

// The place of the page at offset skip among the pages matching where, in book order.
int pageSortno(const QString& where, QVariantList values, int skip) {
    values << skip;
    return int(DBHelper::scalar("SELECT Sortno as pagesortno FROM TabPage WHERE " + where +
                                    " ORDER BY Sortno, rowid LIMIT ?,1",
                                values, -1));
}

} // namespace

void DBPage::insert(const EPage& page) {
    DBHelper::exec("INSERT INTO TabPage(Code, Mode, Sortno, TypeCode, ImageName) VALUES (?,?,?,?,?)",
                   pageRecord().values(page));
}

EPage DBPage::epageWithESettingsPage(const ESettingsPage& settingsPage) {
    return EPage{settingsPage.code, settingsPage.mode, settingsPage.sortno, settingsPage.typeCode,
                 settingsPage.imageName};
}

void DBPage::clear() {
    DBHelper::exec("DELETE FROM TabPage", {}, {"", "DBPage clear"});
}

int DBPage::count() {
    return int(DBHelper::scalar("SELECT COUNT(*) AS acount FROM TabPage"));
}

std::optional<EPage> DBPage::findCode(const QString& code) {
    return DBHelper::first("SELECT * FROM TabPage WHERE Code=?", {code}, pageRecord());
}

std::optional<EPage> DBPage::findPageWithIndex(int index) {
    return DBHelper::first("SELECT * FROM TabPage ORDER BY Sortno, rowid LIMIT ?,1",
                           {rowsBeforePosition(index)}, pageRecord());
}

int DBPage::findPageSortnoWithFeesCode(const QString& feesCode) {
    // A dish with page code "0" is not in the book, whatever pages there are.
    return pageSortno("Code=(SELECT PageCode FROM TabFees WHERE TabFees.Code=? AND PageCode<>'0')",
                      {feesCode}, 0);
}

int DBPage::findPageSortnoWithFeesTypeCode(const QString& typeCode, int index) {
    return pageSortno("TypeCode=?", {typeCode}, rowsBeforePosition(index));
}

QList<EPage> DBPage::findAll() {
    return DBHelper::list("SELECT * FROM TabPage ORDER BY Sortno, rowid", {}, pageRecord());
}

int DBPage::findPageTypePage() {
    return pageSortno("Mode='2'", {}, 0);
}

int DBPage::findPageSlide() {
    return pageSortno("Mode='1'", {}, 0);
}

QList<EPage> DBPage::findWithIndex(int index, int group) {
    return DBHelper::list("SELECT * FROM TabPage ORDER BY Sortno, rowid LIMIT ?,?", {index, group},
                          pageRecord());
}

int DBPage::countWithTypeCode(const QString& typeCode) {
    return int(DBHelper::scalar("SELECT COUNT(*) AS acount FROM TabPage WHERE TypeCode=? ", {typeCode}));
}

void DBPage::updataWithPageIndex(const QString& pageIndex, const QString& toPageIndex) {
    DBHelper::exec("UPDATE TabPage SET Sortno=? WHERE Sortno=? ", {toPageIndex, pageIndex});
}

void DBPage::deletePageWithTypeCode(const QString& typeCode) {
    // Each later page moves up by the number of the category's pages before
    // it, so the book closes up also when those pages do not stand together.
    DBHelper::Transaction transaction;
    DBHelper::exec("UPDATE TabPage SET Sortno=Sortno-(SELECT COUNT(*) FROM TabPage AS Gone "
                   "WHERE Gone.TypeCode=? AND Gone.Sortno<TabPage.Sortno) WHERE TypeCode IS NOT ?",
                   {typeCode, typeCode});
    DBHelper::exec("DELETE FROM TabPage WHERE TypeCode=?", {typeCode});
    transaction.commit();
}

void DBPage::create() {}

void DBPage::updataWithPageCode(const QString&, const QString&) {}

void DBPage::setMovieState(const QString& movieState) {
    platform::UserDefaults::setValue("MovieState", movieState);
}

std::optional<QString> DBPage::getMovieState() {
    const QVariant value = platform::UserDefaults::value("MovieState");
    return value.isValid() ? std::optional(value.toString()) : std::nullopt;
}

void DBPage::testShowAll() {
    const QList<EPage> rows = findAll();
    qDebug().noquote() << QString("page count :  %1").arg(rows.size());
    for (const EPage& p : rows)
        qDebug().noquote()
            << QString("%1 %2 %3 %4 %5").arg(p.code, p.mode, p.sortno, p.typeCode, p.imageName);
}
