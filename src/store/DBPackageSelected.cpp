/*
 * Stores the items chosen for the set meals on each bill in TabPackageSelected. BillId and
 * PacketId together name one set meal on one bill, and its rows are counted, read and replaced by
 * that pair. replaceWithBillName() swaps the whole choice in one transaction, and
 * findWithBillName() returns it in the order it was stored. Details of the set meal itself, such
 * as PacketAmount, are repeated on its rows and have to be changed on all of them.
 */
#include "store/DBPackageSelected.h"

#include "store/DBHelper.h"

#include <QDebug>

namespace {

// A null QString equals an empty one in comparisons but not under isNull(); returning "" spares
// callers that difference.
QString textOf(const DBRow& row, const QString& column) {
    const QString value = row.text(column);
    return value.isNull() ? QStringLiteral("") : value;
}

// Filled by position, two fields to a line, so the sequence must follow the declaration of
// EPackageSelected.
EPackageSelected readRow(const DBRow& row) {
    return EPackageSelected{
        textOf(row, "BillId"),       textOf(row, "PacketId"),
        textOf(row, "PacketAmount"), textOf(row, "PacketCode"),
        textOf(row, "PacketName"),   textOf(row, "FeesGroup"),
        textOf(row, "FeesOrder"),    textOf(row, "FeesCode"),
        textOf(row, "FeesName"),     textOf(row, "Amount"),
        textOf(row, "Price"),        textOf(row, "Unit"),
        textOf(row, "AmountEnable"), textOf(row, "AddFeesEditAmount"),
        textOf(row, "IsChange"),     textOf(row, "ChangeFeesCode"),
    };
}

// "Last matching row" means the one stored last.
std::optional<EPackageSelected> lastOf(const QString& where, const QVariantList& values) {
    // The condition becomes part of the SQL, so it should come only from fixed texts such as those
    // in selectWithBillName(). It needs one "?" for each entry of values, in the same order.
    return DBHelper::first("SELECT * FROM TabPackageSelected WHERE " + where + " ORDER BY rowid DESC", values,
                           readRow);
}

} // namespace

void DBPackageSelected::insert(const EPackageSelected& r) {
    // Columns and values are matched by position only: a new column needs its name, a "?" and its
    // value at the same place in all three lists.
    DBHelper::exec("INSERT INTO TabPackageSelected(BillId, PacketId, PacketAmount, PacketCode, PacketName, "
                   "FeesGroup, FeesOrder, FeesCode, FeesName, Amount, Price, Unit, AmountEnable, "
                   "AddFeesEditAmount, IsChange, ChangeFeesCode) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   {r.billId, r.packetId, r.packetAmount, r.packetCode, r.packetName, r.feesGroup,
                    r.feesOrder, r.feesCode, r.feesName, r.feesAmount, r.feesPrice, r.feesUnit,
                    r.amountEnable, r.addFeesEditAmount, r.isChange, r.changeFeesCode});
}

void DBPackageSelected::clear() {
    DBHelper::exec("DELETE FROM TabPackageSelected");
}

int DBPackageSelected::count() {
    return int(DBHelper::scalar("SELECT COUNT(*) FROM TabPackageSelected"));
}

int DBPackageSelected::countBillName(const QString& billName, const QString& packetId) {
    return int(DBHelper::scalar("SELECT COUNT(*) FROM TabPackageSelected WHERE BillId=? AND PacketId=?",
                                {billName, packetId}));
}

void DBPackageSelected::upDataPackageAmount(const QString& packetAmount, const QString& billName,
                                            const QString& packetId) {
    // Sets the number on every row of the set meal, so a meal of four items has four rows updated.
    // The items' own Amount is left alone.
    DBHelper::exec("UPDATE TabPackageSelected SET PacketAmount=? WHERE BillId=? AND PacketId=?",
                   {packetAmount, billName, packetId});
}

void DBPackageSelected::changeBillNameWithOldBillName(const QString& oldBillName,
                                                      const QString& newBillName) {
    // Rows already stored under the new name stay there, so both sets belong to one bill
    // afterwards, and rows with equal PacketId then count as one set meal.
    DBHelper::exec("UPDATE TabPackageSelected SET BillId=? WHERE BillId=?", {newBillName, oldBillName});
}

void DBPackageSelected::deleteBillName(const QString& billName) {
    DBHelper::exec("DELETE FROM TabPackageSelected WHERE BillId=?", {billName});
}

void DBPackageSelected::deleteBillNamePacketId(const QString& billName, const QString& packetId) {
    DBHelper::exec("DELETE FROM TabPackageSelected WHERE BillId=? AND PacketId=?", {billName, packetId});
}

void DBPackageSelected::deleteBillNamePacketCode(const QString& billName, const QString& packetCode) {
    // Goes by the kind of set meal and not by the single one: if the bill has P1 under PacketId 1
    // and again under 2, both are removed.
    DBHelper::exec("DELETE FROM TabPackageSelected WHERE BillId=? AND PacketCode=?", {billName, packetCode});
}

bool DBPackageSelected::replaceWithBillName(const QString& billName, const QString& packetId,
                                            const QList<EPackageSelected>& rows) {
    // Puts the delete and the inserts in one transaction, so that the old choice and the new one
    // change over together at the commit.
    DBHelper::Transaction transaction;
    // Has to come before the inserts, since it would otherwise remove the new rows as well. With
    // an empty list this is all that happens, and the set meal has no rows left.
    deleteBillNamePacketId(billName, packetId);
    // Each row is stored with its own billId and packetId, not with the arguments. They must
    // agree, or findWithBillName() and the next replacement won't find the row under this pair.
    for (const EPackageSelected& row : rows)
        insert(row);
    // The result of the commit is the only outcome the caller gets; the single statements report
    // nothing here.
    return transaction.commit();
}

QList<EPackageSelected> DBPackageSelected::findAll() {
    return DBHelper::list("SELECT * FROM TabPackageSelected ORDER BY rowid", {}, readRow);
}

QList<EPackageSelected> DBPackageSelected::findWithBillName(const QString& billName,
                                                            const QString& packetId) {
    // Ascending rowid gives the items in the order in which replaceWithBillName() inserted them.
    return DBHelper::list("SELECT * FROM TabPackageSelected WHERE BillId=? AND PacketId=? ORDER BY rowid",
                          {billName, packetId}, readRow);
}

std::optional<EPackageSelected> DBPackageSelected::selectWithBillName(const QString& billName,
                                                                      const QString& packetId,
                                                                      const QString& packetCode,
                                                                      const QString& feesGroup) {
    // FeesOrder is left open, so this is the latest row of the group, whichever item it holds.
    return lastOf("BillId=? AND PacketId=? AND PacketCode=? AND FeesGroup=?",
                  {billName, packetId, packetCode, feesGroup});
}

std::optional<EPackageSelected> DBPackageSelected::selectWithBillName(const QString& billName,
                                                                      const QString& packetId,
                                                                      const QString& packetCode,
                                                                      const QString& feesGroup,
                                                                      const QString& feesOrder) {
    // If group 01 got order "00" first and "02" after it, asking for "00" here finds the first
    // row, while the form without feesOrder returns the one with "02".
    return lastOf("BillId=? AND PacketId=? AND PacketCode=? AND FeesGroup=? AND FeesOrder=?",
                  {billName, packetId, packetCode, feesGroup, feesOrder});
}

void DBPackageSelected::testShowAll() {
    const QList<EPackageSelected> rows = findAll();
    qDebug().noquote() << QString("PackageSelected count :  %1").arg(rows.size());
    for (const EPackageSelected& r : rows) {
        // Prints bare values without names, in the column order used by insert(), so a line can be
        // read against that list.
        const QStringList values = {r.billId,       r.packetId,          r.packetAmount, r.packetCode,
                                    r.packetName,   r.feesGroup,         r.feesOrder,    r.feesCode,
                                    r.feesName,     r.feesAmount,        r.feesPrice,    r.feesUnit,
                                    r.amountEnable, r.addFeesEditAmount, r.isChange,     r.changeFeesCode};
        qDebug().noquote() << " " + values.join("  ");
    }
}
