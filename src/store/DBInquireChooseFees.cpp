/*
 * Keeps a list of fee lines in one SQLite table and turns the selected ones into text for the POS
 * server. Lines are inserted, then marked with a selected flag and their return details, and the
 * count of selected lines tells a caller how far it can page through them. Paging builds its text
 * from the rows as stored at that moment, so marking has to come first.
 */
#include "store/DBInquireChooseFees.h"

#include "store/BaseHelper.h"
#include "store/DBSimpleTable.h"
#include "store/WireText.h"

namespace {

using E = EInquireChooseFees;

// The hand-written SQL below repeats this table name and several of these column names, so a
// rename has to be made in both places.
const DBSimpleTable<E> kTable{
    .table = "TabInquireChooseFees",
    .columns = {{"Code", &E::code, DBColumnKind::RowId},
                {"FeesCode", &E::feesCode},
                {"FeesName", &E::feesName},
                {"FeesType", &E::feesType},
                {"Unit", &E::unit},
                {"Price", &E::price},
                {"Amount", &E::amount},
                {"Quantity", &E::quantity},
                {"Money", &E::money},
                {"UpFeesMode", &E::upFeesMode},
                {"ProMode", &E::proMode},
                {"AffirmFlag", &E::affirmFlag},
                {"Remark", &E::remark},
                {"ColorFlag", &E::colorFlag},
                {"SelectedFlag", &E::selectedFlag},
                {"BackFeesAmount", &E::backFeesAmount},
                {"BackFeesQuantity", &E::backFeesQuantity},
                {"BackFeesWhy", &E::backFeesWhy}},
    .order = "Code",
};

// One picked line as the POS server reads it. Every value passes through
// the wire-field filter so that a "|" or "^" in it cannot split the record.
QString pickedLine(const E& line, int mode) {
    if (mode != DBInquireChooseFees::ReturnMode)
        return WireText::field(line.feesCode);
    // Parts are told apart by position alone: F01, 5, 2 and broken give "F01|5|2|broken", and an
    // empty part still keeps its separator.
    return QStringList{WireText::field(line.feesCode),
                       WireText::decimal(line.backFeesAmount),
                       WireText::decimal(line.backFeesQuantity),
                       WireText::field(line.backFeesWhy)}
        .join(QLatin1Char('|'));
}

} // namespace

void DBInquireChooseFees::insert(const EInquireChooseFees& line) {
    kTable.insert(line);
}

void DBInquireChooseFees::clear() {
    kTable.clear();
}

QList<EInquireChooseFees> DBInquireChooseFees::findAll() {
    return kTable.findAll();
}

// Overwrites all four columns on each call, so unselecting a line also replaces its return
// details. A null string is stored as SQL NULL.
void DBInquireChooseFees::updataSelectedFlag(const QString& selectedFlag, const QString& backFeesAmount,
                                             const QString& backFeesQuantity, const QString& backFeesWhy,
                                             const QString& code) {
    DBHelper::exec("UPDATE TabInquireChooseFees SET SelectedFlag=?, BackFeesAmount=?, BackFeesQuantity=?, "
                   "BackFeesWhy=? WHERE Code=? ",
                   {selectedFlag, backFeesAmount, backFeesQuantity, backFeesWhy, code});
}

// Gives 0 also when the query cannot run, as that is the fallback of scalar().
int DBInquireChooseFees::countWithSelected() {
    return int(
        DBHelper::scalar("SELECT COUNT(*) AS acount FROM TabInquireChooseFees WHERE SelectedFlag=?", {"1"}));
}

QString DBInquireChooseFees::sendStringWithIndex(int index, int groupNumber, int mode) {
    // The count comes from the server's reply; SQLite would read a negative
    // LIMIT as "no limit" and send every remaining line.
    if (groupNumber < 1)
        return QString("");
    const int offset = index > 1 ? index - 1 : 0;
    // The fixed order keeps successive calls from repeating or skipping lines, as long as the
    // selection stays the same in between.
    const QList<E> lines =
        kTable.list("SELECT * FROM TabInquireChooseFees WHERE SelectedFlag=? ORDER BY Code LIMIT ?,?",
                    {"1", offset, groupNumber});
    QStringList records;
    for (const E& line : lines)
        records.append(pickedLine(line, mode));
    // Past the last selected line there are no records and the result is empty.
    return records.join(QLatin1Char('^'));
}

// Without a WHERE the reason goes to every line, selected or not, replacing reasons set line by
// line.
void DBInquireChooseFees::updataBackFeesWay(const QString& backFeesWhy) {
    DBHelper::exec("UPDATE TabInquireChooseFees SET BackFeesWhy=? ", {backFeesWhy});
}

void DBInquireChooseFees::testCreate() {}

void DBInquireChooseFees::testShowAll() {
    kTable.showAll("InquireChooseFees count :  %1");
}
