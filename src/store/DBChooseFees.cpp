/*
 * Keeps the dish lines of all bills in one table and turns a bill into the text pages of an order.
 * newLineWithFees builds a line, insert stores it and returns the Code by which later calls
 * change, find or delete it; other calls work on a whole bill by its name. Changes that also
 * concern the package selections run in one transaction, because the page query joins both tables.
 * Two settings rows name the current bill and the bill that the list of names skips.
 */
#include "store/DBChooseFees.h"

#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBManufacture.h"
#include "store/DBPackageSelected.h"
#include "store/DBSetting.h"
#include "store/WireText.h"

#include <QDebug>
#include <cmath>

namespace {

// The value of this settings row is the bill that new lines are put on and whose amounts are
// summed.
constexpr auto kCurrentBillItem = "已点菜品账单名称";
// The value of this row is the bill name that countAllBillName and findAllBillName leave out.
constexpr auto kWorkingBillItem = "已点菜品账单默认名称";
// Written to every line of a locked bill. The test in lockingWithBillName asks only for a
// non-empty flag, not for this text.
const QString kLocked = QStringLiteral("11111");

// The order is shared with columnValues, which binds by position. Code is absent because the
// database assigns it on insert.
const QString kColumns = QStringLiteral(
    "FeesCode, FeesName, Unit, Price, Amount, Money, Quantity, CorrespondCode, ServingMode, Remark, "
    "Manufacture, AddMakeFee, TempMake, Taste, TempTaste, Request, TempRequest, Discount, TypeCode, "
    "TempFeesFlag, TempFeesCode, ChangeFlag, HandselFlag, PaketFlag, PaketCode, LinkPaketCode, BillName, "
    "TimeSpot, OperationFlag");

// Values are matched to columns by position alone, so a new column needs the same place here, in
// kColumns, among the placeholders of insert and in the SET list of update; readRow needs it by
// name.
QVariantList columnValues(const EChooseFees& r) {
    return {r.feesCode,  r.feesName,       r.unit,         r.price,      r.amount,       r.money,
            r.quantity,  r.correspondCode, r.servingMode,  r.remark,     r.manufacture,  r.addMakeFee,
            r.tempMake,  r.taste,          r.tempTaste,    r.request,    r.tempRequest,  r.discount,
            r.typeCode,  r.tempFeesFlag,   r.tempFeesCode, r.changeFlag, r.handselFlag,  r.paketFlag,
            r.paketCode, r.linkPaketCode,  r.billName,     r.timeSpot,   r.operationFlag};
}

// Turns a null text into an empty one, so that a line read from the table and inserted again does
// not look like the null feesCode that insert refuses.
QString textOf(const DBRow& row, const QString& column) {
    const QString value = row.text(column);
    return value.isNull() ? QStringLiteral("") : value;
}

// Columns are fetched by name, so this works for any SELECT * on the table, whatever the column
// order.
EChooseFees readRow(const DBRow& row) {
    EChooseFees r;
    r.code = row.number("Code");
    r.feesCode = textOf(row, "FeesCode");
    r.feesName = textOf(row, "FeesName");
    r.unit = textOf(row, "Unit");
    r.price = textOf(row, "Price");
    r.amount = textOf(row, "Amount");
    r.money = textOf(row, "Money");
    r.quantity = textOf(row, "Quantity");
    r.correspondCode = textOf(row, "CorrespondCode");
    r.servingMode = textOf(row, "ServingMode");
    r.remark = textOf(row, "Remark");
    r.manufacture = textOf(row, "Manufacture");
    r.addMakeFee = textOf(row, "AddMakeFee");
    r.tempMake = textOf(row, "TempMake");
    r.taste = textOf(row, "Taste");
    r.tempTaste = textOf(row, "TempTaste");
    r.request = textOf(row, "Request");
    r.tempRequest = textOf(row, "TempRequest");
    r.discount = textOf(row, "Discount");
    r.typeCode = textOf(row, "TypeCode");
    r.tempFeesFlag = textOf(row, "TempFeesFlag");
    r.tempFeesCode = textOf(row, "TempFeesCode");
    r.changeFlag = textOf(row, "ChangeFlag");
    r.handselFlag = textOf(row, "HandselFlag");
    r.paketFlag = textOf(row, "PaketFlag");
    r.paketCode = textOf(row, "PaketCode");
    r.linkPaketCode = textOf(row, "LinkPaketCode");
    r.billName = textOf(row, "BillName");
    r.timeSpot = textOf(row, "TimeSpot");
    r.operationFlag = textOf(row, "OperationFlag");
    return r;
}

// The condition is pasted into the SQL and may carry its own ORDER BY. Callers pass fixed text
// there and hand over every variable part in values.
QList<EChooseFees> lines(const QString& where, const QVariantList& values) {
    return DBHelper::list("SELECT * FROM TabChooseFees WHERE " + where, values, readRow);
}

int countWhere(const QString& where, const QVariantList& values) {
    return int(DBHelper::scalar("SELECT COUNT(*) FROM TabChooseFees WHERE " + where, values));
}

QString setting(const char* item) {
    return DBSetting::find(item).value_or(QString());
}

// A cooking-method, taste or request field: the code list, then ",@" and the
// free text when there is one, without a leading or trailing comma. The free
// text loses its "," and "@", which would read as further codes or another
// free text; what is stored stays as typed.
QString optionText(const QString& codes, QString freeText) {
    freeText.remove(QLatin1Char(','));
    freeText.remove(QLatin1Char('@'));
    QString value = codes;
    if (!freeText.isEmpty())
        value = codes + ",@" + freeText;
    // With no codes the join begins with a comma: "" and "no, salt" give ",@no salt", which is
    // sent as "@no salt". Codes "01,02" with the same text give "01,02,@no salt", and a bare list
    // "01,02," loses its last comma.
    if (value.startsWith(','))
        value.remove(0, 1);
    if (value.endsWith(','))
        value.chop(1);
    return value;
}

// One row of a page: a bill line (Kind 0) or a selection (Kind 1) with the
// values of its owning line. Rows that agree in every value sent and sorted
// on stand once; the five stated keys leave ties (two add items of the same
// per-set amount), so Kind and the row id make the order total, and paging
// can neither repeat nor skip a row.
const QString kPageQuery = QStringLiteral(
    "SELECT * FROM ("
    " SELECT 0 AS Kind, Code AS SortPacketId, PaketCode AS SortPaketCode, '-1' AS Aorder, '0' AS ChangeFlg,"
    "  Code AS SortCode, Code AS Seq, FeesCode, Amount AS LineAmount, Quantity, ServingMode, Manufacture,"
    "  TempMake, Taste, TempTaste, Request, TempRequest, '' AS ChangeFeesCode"
    " FROM TabChooseFees WHERE BillName=?"
    " UNION ALL"
    " SELECT 1, c.Code, s.PacketCode, s.Amount, s.IsChange, s.BillId, MIN(s.rowid), s.FeesCode, c.Amount,"
    "  c.Quantity, c.ServingMode, c.Manufacture, c.TempMake, c.Taste, c.TempTaste, c.Request, c.TempRequest,"
    "  s.ChangeFeesCode"
    " FROM TabPackageSelected s JOIN TabChooseFees c ON c.Code=s.PacketId AND c.BillName=s.BillId"
    " WHERE s.BillId=?"
    " GROUP BY c.Code, s.PacketCode, s.Amount, s.IsChange, s.BillId, s.FeesGroup, s.FeesOrder, s.FeesCode,"
    "  s.ChangeFeesCode"
    ") ORDER BY SortPacketId, SortPaketCode, Aorder, ChangeFlg, SortCode, Kind, Seq LIMIT ? OFFSET ?");

// Turns one row of kPageQuery into one record. A UNION takes its column names from the first
// SELECT, so for a selection "SortPaketCode" holds its PacketCode, "Aorder" its amount per set and
// "ChangeFlg" its IsChange. Both kinds carry the line's Code as SortPacketId, which keeps
// selections next to the line that owns them.
QString orderLineRecord(const DBRow& row) {
    const bool selection = row.integer("Kind") == 1;
    // A selection's amount is the line's amount times its amount per set.
    const QString amount = selection ? WireText::product(row.text("LineAmount"), row.text("Aorder"))
                                     : WireText::decimal(row.text("LineAmount"));
    // Its amount per set. One rule for both kinds of row: a value that reads
    // as the integer -1 (a bill line's always does) repeats the amount.
    const QString perSet = row.text("Aorder");
    // A line with amount 2 and a selection of 3 per set gives two records: the selection sends 6
    // as its amount and 3 here, while the line itself has "-1" in this column and sends 2 in both
    // places.
    const QString aorder = BaseHelper::intValue(BaseHelper::stringSubtractionZero(perSet)) == -1
                               ? amount
                               : WireText::decimal(perSet);
    // These eleven fields are told apart only by their position in the record, so an empty one
    // still takes its place.
    const QStringList fields = {
        row.text("FeesCode"),
        amount,
        WireText::decimal(row.text("Quantity")),
        row.text("ServingMode"),
        optionText(row.text("Manufacture"), row.text("TempMake")),
        optionText(row.text("Taste"), row.text("TempTaste")),
        optionText(row.text("Request"), row.text("TempRequest")),
        row.text("SortPaketCode"),
        aorder,
        row.text("ChangeFlg"),
        row.text("ChangeFeesCode"),
    };
    QStringList wire;
    wire.reserve(fields.size());
    // Each field passes through WireText::field on its own, before the join, so the '|' added here
    // and the '^' added between records are not part of what it treats.
    for (const QString& field : fields)
        wire.append(WireText::field(field.isNull() ? QStringLiteral("") : field));
    return wire.join('|');
}

} // namespace

// Only builds the line; nothing is stored and code stays unset until insert has returned one. The
// text fields set here to "" are empty rather than null, and PaketFlag "0" makes the line count in
// both countBillName and countSendBillName.
EChooseFees DBChooseFees::newLineWithFees(const EFees& dish, const QString& price, const QString& amount,
                                          const QString& money) {
    EChooseFees line;
    line.feesCode = dish.code;
    line.feesName = DBFees::displayName(dish);
    line.unit = dish.unit;
    line.price = price;
    line.amount = amount;
    line.money = money;
    line.quantity = QStringLiteral("0");
    line.correspondCode = line.servingMode = line.remark = line.manufacture = line.addMakeFee = "";
    line.tempMake = line.taste = line.tempTaste = line.request = line.tempRequest = "";
    line.discount = QStringLiteral("10");
    line.typeCode = dish.typeCode;
    line.tempFeesFlag = QStringLiteral("0");
    line.tempFeesCode = "";
    line.changeFlag = dish.change;
    line.handselFlag = QStringLiteral("0");
    line.paketFlag = QStringLiteral("0");
    line.paketCode = line.linkPaketCode = "";
    // The bill is looked up now, so a line built before the current bill is switched still goes to
    // the earlier one.
    line.billName = DBSetting::find(QString::fromUtf8(kCurrentBillItem)).value_or(QString());
    line.timeSpot = line.operationFlag = "";
    return line;
}

// Returns the Code of the new line, or nothing when the line was refused or the statement failed.
std::optional<QString> DBChooseFees::insert(const EChooseFees& row) {
    // Only a null feesCode is refused; an empty one is stored.
    if (row.feesCode.isNull())
        return std::nullopt;
    const DBExec result =
        DBHelper::run("INSERT INTO TabChooseFees(" + kColumns +
                          ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                      columnValues(row));
    if (!result.ok || result.lastInsertId < 0)
        return std::nullopt;
    return QString::number(result.lastInsertId);
}

// Writes every column from the given row, so a copy read earlier overwrites whatever was changed
// since. AddMakeFee is stored as given, not worked out from Amount as in changeAmountWithCode. The
// result is false when no line has this Code; SQLite counts a matched line as affected even if its
// values stay the same.
bool DBChooseFees::update(const EChooseFees& row) {
    QVariantList values = columnValues(row);
    // Code fills the last placeholder, the one in the WHERE clause.
    values.append(row.code);
    const DBExec result = DBHelper::run(
        "UPDATE TabChooseFees SET FeesCode=?, FeesName=?, Unit=?, Price=?, Amount=?, Money=?, "
        "Quantity=?, CorrespondCode=?, ServingMode=?, Remark=?, Manufacture=?, AddMakeFee=?, "
        "TempMake=?, Taste=?, TempTaste=?, Request=?, TempRequest=?, Discount=?, TypeCode=?, "
        "TempFeesFlag=?, TempFeesCode=?, ChangeFlag=?, HandselFlag=?, PaketFlag=?, PaketCode=?, "
        "LinkPaketCode=?, BillName=?, TimeSpot=?, OperationFlag=? WHERE Code=?",
        values);
    return result.ok && result.rowsAffected > 0;
}

void DBChooseFees::clear() {
    DBHelper::exec("DELETE FROM TabChooseFees", {}, {"DELETE FROM TabChooseFees", "DBChooseFees clear"});
}

// Removes the lines only; deleteBillWithSelections removes the package selections with them.
void DBChooseFees::deleteBillName(const QString& billName) {
    DBHelper::exec("DELETE FROM TabChooseFees WHERE BillName=?", {billName},
                   {"DELETE FROM TabChooseFees", "DBChooseFees deleteBillName"});
}

void DBChooseFees::deleteCode(const QString& code) {
    // The second half also removes the lines linked to this one. Ordinary lines have an empty
    // LinkPaketCode, so without the ?<>'' test an empty code would match and delete all of them,
    // on every bill. The code is bound three times, once for each placeholder.
    DBHelper::exec("DELETE FROM TabChooseFees WHERE Code=? OR (?<>'' AND LinkPaketCode=?)",
                   {code, code, code}, {"DELETE FROM TabChooseFees", "DBChooseFees deleteCode"});
}

void DBChooseFees::deleteFeesCode(const QString& feesCode, const QString& billName) {
    DBHelper::exec("DELETE FROM TabChooseFees WHERE FeesCode=? AND BillName=?", {feesCode, billName});
}

// The returned codes run parallel to rows: a line that insert refuses leaves "" at its position
// instead of shifting the ones after it. No value at all means that the commit failed.
std::optional<QStringList> DBChooseFees::replaceFeesCode(const QString& feesCode, const QString& billName,
                                                         const QList<EChooseFees>& rows) {
    // Deleting and inserting belong together; otherwise an interruption between them would lose
    // the old lines without storing the new ones.
    DBHelper::Transaction transaction;
    deleteFeesCode(feesCode, billName);
    QStringList codes;
    for (const EChooseFees& row : rows)
        codes.append(insert(row).value_or(QStringLiteral("")));
    if (!transaction.commit())
        return std::nullopt;
    return codes;
}

bool DBChooseFees::renameBillWithOldBillName(const QString& oldBillName, const QString& newBillName) {
    DBHelper::Transaction transaction;
    // The page query matches a selection to its line by Code and by bill name. If only one table
    // were renamed, the selections would drop out of the order that is sent.
    DBPackageSelected::changeBillNameWithOldBillName(oldBillName, newBillName);
    changeBillNameWithOldBillName(oldBillName, newBillName);
    return transaction.commit();
}

bool DBChooseFees::deleteBillWithSelections(const QString& billName) {
    DBHelper::Transaction transaction;
    // Selections refer to their line by its Code, so they go in the same transaction and none is
    // left pointing at a deleted line.
    DBPackageSelected::deleteBillName(billName);
    deleteBillName(billName);
    return transaction.commit();
}

bool DBChooseFees::deleteCodeWithSelections(const QString& billName, const QString& code) {
    DBHelper::Transaction transaction;
    // Selections are picked by bill and line code, whereas deleteCode needs only the code and also
    // takes the lines linked to it.
    DBPackageSelected::deleteBillNamePacketId(billName, code);
    deleteCode(code);
    return transaction.commit();
}

int DBChooseFees::countBillName(const QString& billName) {
    // Leaves out lines flagged '2', where countSendBillName leaves out those flagged '1'. A bill
    // whose lines have the flags 0, 1, 2 and 2 counts 2 here and 3 there. A NULL flag passes
    // neither test.
    return countWhere("BillName=? AND PaketFlag<>'2'", {billName});
}

int DBChooseFees::countSendBillName(const QString& billName) {
    return countWhere("BillName=? AND PaketFlag<>'1'", {billName});
}

int DBChooseFees::countNotPaket() {
    // The same test as in countBillName, but across all bills.
    return countWhere("PaketFlag<>'2'", {});
}

int DBChooseFees::count() {
    return int(DBHelper::scalar("SELECT COUNT(*) FROM TabChooseFees"));
}

int DBChooseFees::countAllBillName() {
    // Counts lines, not bills: three lines under one name count as 3, while findAllBillName gives
    // that name once.
    return countWhere("BillName<>?", {setting(kWorkingBillItem)});
}

// Adds up the current bill's amounts for one dish, leaving out lines flagged '2'. Amount is text
// and is read with doubleValue, so "1.5" and "2" give 3.5 and a text that is no plain decimal adds
// 0.
double DBChooseFees::countSumChooseFeesWithFeesCode(const QString& feesCode) {
    double sum = 0;
    DBHelper::select("SELECT Amount FROM TabChooseFees WHERE FeesCode=? AND BillName=? AND PaketFlag<>'2'",
                     {feesCode, setting(kCurrentBillItem)}, [&](const DBRow& row) {
                         sum += BaseHelper::doubleValue(row.text("Amount"));
                         return true;
                     });
    return sum;
}

// Gives in one query what countSumChooseFeesWithFeesCode gives dish by dish. A dish without a
// matching line has no entry, so a lookup has to allow for a missing key.
QHash<QString, double> DBChooseFees::sumAmountsByFeesCode() {
    QHash<QString, double> sums;
    DBHelper::select("SELECT FeesCode, Amount FROM TabChooseFees WHERE BillName=? AND PaketFlag<>'2'",
                     {setting(kCurrentBillItem)}, [&](const DBRow& row) {
                         // A code met for the first time starts from 0, because QHash creates the
                         // missing entry with a zero value.
                         sums[row.text("FeesCode")] += BaseHelper::doubleValue(row.text("Amount"));
                         return true;
                     });
    return sums;
}

std::optional<EChooseFees> DBChooseFees::findCode(const QString& code) {
    return DBHelper::first("SELECT * FROM TabChooseFees WHERE Code=?", {code}, readRow);
}

// Includes lines of every PaketFlag, unlike findBillName, which leaves out those flagged '2'.
QList<EChooseFees> DBChooseFees::findWithFeesCode(const QString& feesCode, const QString& billName) {
    return lines("FeesCode=? AND BillName=? ORDER BY Code", {feesCode, billName});
}

QString DBChooseFees::findCodeWithFeesCode(const QString& feesCode, const QString& billName) {
    // The highest Code is taken as the latest line of this dish. MAX over no lines still yields
    // one row, holding NULL; -1 is the fallback handed to scalar.
    return QString::number(DBHelper::scalar(
        "SELECT MAX(Code) FROM TabChooseFees WHERE FeesCode=? AND BillName=?", {feesCode, billName}, -1));
}

QList<EChooseFees> DBChooseFees::findBillName(const QString& billName) {
    // Sorting by FeesCode first puts lines of the same dish next to each other, in order of their
    // Code.
    return lines("BillName=? AND PaketFlag<>'2' ORDER BY FeesCode, Code", {billName});
}

QList<EChooseFees> DBChooseFees::findAll() {
    return DBHelper::list("SELECT * FROM TabChooseFees ORDER BY Code", {}, readRow);
}

QStringList DBChooseFees::findAllBillName() {
    return DBHelper::list("SELECT DISTINCT BillName FROM TabChooseFees WHERE BillName<>? ORDER BY BillName",
                          {setting(kWorkingBillItem)},
                          [](const DBRow& row) { return textOf(row, "BillName"); });
}

// Reads the line with the lowest Code. New lines start with an empty TimeSpot, so one added after
// changeTimeSpotWithBillName does not hide the value set on the earlier lines. A bill without
// lines gives an empty text.
QString DBChooseFees::findTimeSpotWithBillName(const QString& billName) {
    return DBHelper::first("SELECT TimeSpot FROM TabChooseFees WHERE BillName=? ORDER BY Code", {billName},
                           [](const DBRow& row) { return textOf(row, "TimeSpot"); })
        .value_or(QStringLiteral(""));
}

// Linked lines take the new mode together with their own line. The ?<>'' test guards against an
// empty code in the same way as in deleteCode.
void DBChooseFees::changeServingModeWithCode(const QString& code, const QString& servingMode) {
    DBHelper::exec(
        "UPDATE TabChooseFees SET ServingMode=? WHERE Code=? OR (?<>'' AND LinkPaketCode=?)",
        {servingMode, code, code, code},
        {"UPDATE TabChooseFees SET ServingMode=%@ WHERE Code=%@ ", "DBChooseFees changeServingModeWithCode"});
}

void DBChooseFees::changeServingModeWithBillName(const QString& billName, const QString& servingMode) {
    DBHelper::exec("UPDATE TabChooseFees SET ServingMode=? WHERE BillName=?", {servingMode, billName},
                   {"UPDATE TabChooseFees SET ServingMode=%@ WHERE BillName=%@ ",
                    "DBChooseFees changeServingModeWithBillName"});
}

void DBChooseFees::changeTimeSpotWithBillName(const QString& billName, const QString& timeSpot) {
    DBHelper::exec("UPDATE TabChooseFees SET TimeSpot=? WHERE BillName=?", {timeSpot, billName},
                   {"UPDATE TabChooseFees SET timeSpot=%@ WHERE BillName=%@ ",
                    "DBChooseFees changeTimeSpotWithBillName"});
}

// Changes this one line only; linked lines keep their quantity, unlike their serving mode in
// changeServingModeWithCode.
void DBChooseFees::changeQuantityWithCode(const QString& code, const QString& quantity) {
    DBHelper::exec(
        "UPDATE TabChooseFees SET Quantity=? WHERE Code=?", {quantity, code},
        {"UPDATE TabChooseFees SET Quantity=%@ WHERE Code=%@ ", "DBChooseFees changeQuantityWithCode"});
}

void DBChooseFees::changeHandselWithCode(const QString& code, const QString& handsel) {
    DBHelper::exec(
        "UPDATE TabChooseFees SET HandselFlag=? WHERE Code=?", {handsel, code},
        {"UPDATE TabChooseFees SET HandselFlag=%@ WHERE Code=%@ ", "DBChooseFees changeHandselWithCode"});
}

namespace {

// The make fees of the line's methods at `amount` portions. Every writer of
// a line's Amount stores them in the same statement: a fee charged per
// portion must never show what an earlier amount cost.
QString makeFeeAt(const QString& code, const QString& amount) {
    // The methods come from the stored line, not from the caller, so a change of Manufacture has
    // to be stored before the amount is changed for the fee to include it.
    const QString methods =
        DBHelper::first("SELECT Manufacture FROM TabChooseFees WHERE Code=?", {code},
                        [](const DBRow& row) { return textOf(row, "Manufacture"); })
            .value_or(QString());
    return DBManufacture::makeFeeWithCodes(methods, amount);
}

} // namespace

// Money is stored as the caller worked it out; only the make fee is computed here, from the new
// amount.
void DBChooseFees::changeAmountWithCode(const QString& code, const QString& amount, const QString& money) {
    DBHelper::exec("UPDATE TabChooseFees SET Amount=?, Money=?, AddMakeFee=? WHERE Code=?",
                   {amount, money, makeFeeAt(code, amount), code});
}

// Amount stays as it was, so the stored make fee still fits and is not touched.
void DBChooseFees::changePriceWithCode(const QString& code, const QString& price, const QString& money) {
    DBHelper::exec("UPDATE TabChooseFees SET Price=?, Money=? WHERE Code=?", {price, money, code});
}

// The third argument is the price here but the money in the shorter overload, so adding or
// dropping an argument changes what the texts mean. The result is false when no line has this
// Code.
bool DBChooseFees::changeAmountWithCode(const QString& code, const QString& amount, const QString& price,
                                        const QString& money) {
    const DBExec result =
        DBHelper::run("UPDATE TabChooseFees SET Amount=?, Price=?, Money=?, AddMakeFee=? WHERE Code=?",
                      {amount, price, money, makeFeeAt(code, amount), code});
    return result.ok && result.rowsAffected > 0;
}

// Renames the lines only; renameBillWithOldBillName takes the selections along.
void DBChooseFees::changeBillNameWithOldBillName(const QString& oldBillName, const QString& newBillName) {
    DBHelper::exec("UPDATE TabChooseFees SET BillName=? WHERE BillName=?", {newBillName, oldBillName},
                   {"UPDATE TabChooseFees SET BillName=%@ WHERE BillName=%@ ",
                    "DBChooseFees changeBillNameWithOldBillName"});
}

// The flag is only a mark: no other method here consults it before changing a line, so callers ask
// lockingWithBillName themselves.
void DBChooseFees::lockFeesWithBillName(const QString& billName, bool lock) {
    // One statement: every line of the bill changes state together.
    DBHelper::exec("UPDATE TabChooseFees SET OperationFlag=? WHERE BillName=?",
                   {lock ? kLocked : QStringLiteral(""), billName});
}

bool DBChooseFees::lockingWithBillName(const QString& billName) {
    // One flagged line is enough. A line added after locking has an empty flag, yet the bill still
    // reads as locked through its earlier lines; a bill without lines reads as unlocked.
    return countWhere("BillName=? AND OperationFlag<>''", {billName}) > 0;
}

QList<EChooseFees> DBChooseFees::findPaketWithLinkPaketCode(const QString& linkPaketCode) {
    // An empty link code finds nothing; without the first test it would return every line that
    // belongs to no package.
    return lines("?<>'' AND LinkPaketCode=? ORDER BY Code", {linkPaketCode, linkPaketCode});
}

// Deletes the linked lines and leaves the line they are linked to, whereas deleteCode removes
// both.
void DBChooseFees::deletePaketWithLinkPaketCode(const QString& linkPaketCode) {
    DBHelper::exec(
        "DELETE FROM TabChooseFees WHERE ?<>'' AND LinkPaketCode=?", {linkPaketCode, linkPaketCode},
        {"DELETE FROM TabChooseFees WHERE LinkPaketCode", "DBChooseFees deletePaketWithLinkPaketCode"});
}

bool DBChooseFees::isHasPaketValueWithPaketCode(const QString& paketCode, const QString& feesCode,
                                                const QString& linkPaketCode) {
    // All three codes must match on the same line, so the same dish in another package, or in a
    // second order of this package, does not count.
    return countWhere("PaketCode=? AND FeesCode=? AND ?<>'' AND LinkPaketCode=?",
                      {paketCode, feesCode, linkPaketCode, linkPaketCode}) > 0;
}

// Gives up to groupNumber records starting at row index, which counts rows from 1 and is not a
// page number: with 20 per page, index 1 skips nothing and index 21 skips 20, giving rows 21 to
// 40. An index below 1 starts at the first row. Selections take up rows of a page just as bill
// lines do, and a start past the last row gives an empty text.
QString DBChooseFees::sendStringWithBillName(const QString& billName, int index, int groupNumber, int mode) {
    Q_UNUSED(mode);
    // A count below zero would mean "no limit" to SQLite; it asks for no rows.
    const QStringList rows =
        DBHelper::list(kPageQuery, {billName, billName, std::max(groupNumber, 0), index > 1 ? index - 1 : 0},
                       orderLineRecord);
    return rows.join('^');
}

void DBChooseFees::testShowAll() {
    const QList<EChooseFees> rows = findAll();
    qDebug().noquote() << QString("ChooseFees count :  %1").arg(rows.size());
    for (const EChooseFees& r : rows) {
        QStringList texts = {r.code};
        // Prints the Code first and then the values in the order of kColumns.
        for (const QVariant& value : columnValues(r))
            texts.append(value.toString());
        qDebug().noquote() << " " + texts.join("  ");
    }
}
