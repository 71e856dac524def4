/*
 * Stores cooking methods in TabManufacture and works out what they add to the price of a line.
 * Plain row operations go straight to kTable, while the filtered ones bring their own SQL. For a
 * stored code list, makeFeeWithCodes() loads the methods with findWithFees(), drops repeated codes
 * and leaves the sum to makeFeeWithManufactures().
 */
#include "store/DBManufacture.h"

#include "store/BaseHelper.h"
#include "store/DBSimpleTable.h"
#include "store/DecimalText.h"

#include <QSet>

namespace {

const DBSimpleTable<EManufacture> kTable{
    .table = "TabManufacture",
    .columns = {{"Code", &EManufacture::code},
                {"Manufacture", &EManufacture::manufacture},
                {"Shortening", &EManufacture::shortening},
                {"ItemMMFlg", &EManufacture::itemMMFlg},
                {"ManufactureType", &EManufacture::manufactureType},
                {"RelateQtyFlg", &EManufacture::relateQtyFlg},
                {"MakeFee", &EManufacture::makeFee},
                {"Sortno", &EManufacture::sortno, DBColumnKind::Integer}},
    .clearLabel = "TabManufacture clear",
};

} // namespace

void DBManufacture::insert(const EManufacture& row) {
    kTable.insert(row);
}

void DBManufacture::clear() {
    kTable.clear();
}

std::optional<EManufacture> DBManufacture::findCode(const QString& code) {
    return kTable.findCode(code);
}

QList<EManufacture> DBManufacture::findAll() {
    return kTable.findAll();
}

QList<EManufacture> DBManufacture::findWithType(const QString& manufactureType) {
    // Rows with the same Sortno fall back to rowid, which keeps their order steady between calls.
    return kTable.list(
        "SELECT * FROM TabManufacture WHERE ManufactureType=? AND ItemMMFlg=0 ORDER BY Sortno, rowid",
        {manufactureType});
}

int DBManufacture::countWithType(const QString& manufactureType) {
    // Uses the same conditions as findWithType(); change both together, or the count no longer
    // fits the list.
    return int(DBHelper::scalar(
        "SELECT COUNT(*) as acount FROM TabManufacture WHERE ManufactureType=? AND ItemMMFlg=0 ",
        {manufactureType}));
}

int DBManufacture::countWithFees(const QString& codeString) {
    if (codeString.isEmpty())
        return 0;
    // Each code gets its own placeholder and is bound as a value. IN matches a row once, so "A,A"
    // counts the row of A once.
    const DBCodeList in(codeString.split(QLatin1Char(',')));
    return int(DBHelper::scalar(
        "SELECT COUNT(*) AS acount FROM TabManufacture WHERE Code IN (" + in.placeholders + ")", in.values));
}

std::optional<QList<EManufacture>> DBManufacture::findWithFees(const QString& codeString) {
    if (codeString.isEmpty())
        return std::nullopt;
    const DBCodeList in(codeString.split(QLatin1Char(',')));
    return kTable.list("SELECT * FROM TabManufacture WHERE Code IN (" + in.placeholders +
                           ") ORDER BY Sortno, rowid",
                       in.values);
}

QList<EManufacture> DBManufacture::findWithTextString(const QString& text) {
    return kTable.list("SELECT * FROM TabManufacture WHERE Shortening LIKE ? ORDER BY Sortno, rowid",
                       {QString("%" + text + "%")});
}

QString DBManufacture::makeFeeWithManufactures(const QList<EManufacture>& methods, const QString& portions) {
    // For 3 portions, a fee of 2.5 with RelateQtyFlg "1" gives 7.5 and a fee of 1 with flag "0"
    // gives 1, so the result is "8.5".
    DecimalText::Value sum;
    for (const EManufacture& method : methods) {
        // Through the money product, so an unreadable fee counts as the
        // customisation screen shows it, and cents stay exact.
        const QString each = BaseHelper::multiplyMoney(
            method.makeFee, BaseHelper::intValue(method.relateQtyFlg) >= 1 ? portions : QStringLiteral("1"),
            6);
        sum = DecimalText::plus(sum, DecimalText::read(each).value_or(DecimalText::Value{}));
    }
    // Rounded once, on the whole sum: products of 0.004 and 0.004 make 0.008 and so 0.01, where
    // rounding each one first would lose both.
    return DecimalText::text(DecimalText::rounded(sum, 2));
}

QString DBManufacture::makeFeeWithCodes(const QString& codeString, const QString& portions) {
    QList<EManufacture> methods;
    QSet<QString> seen;
    for (const EManufacture& method : findWithFees(codeString).value_or(QList<EManufacture>())) {
        // The query can still return several rows with one code if the table holds them; the first
        // by Sortno, then rowid, is the one charged.
        if (!seen.contains(method.code)) {
            seen.insert(method.code);
            methods << method;
        }
    }
    return makeFeeWithManufactures(methods, portions);
}

void DBManufacture::testCreate() {}

void DBManufacture::testShowAll() {
    kTable.showAll("Manufacture count :  %1");
}
