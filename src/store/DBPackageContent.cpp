/*
 * Holds the contents of set meals in TabPackageContent and returns them by slot, as add items or
 * as single values. An item is addressed by PackageCode, FeesGroup and FeesOrder together. Once
 * all contents are inserted, runSetMealPass() goes over the table and fills in IsChange and
 * ChangeFeesCode from the group and order of each row, so rows inserted later need another pass.
 */
#include "store/DBPackageContent.h"

#include "store/DBHelper.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {

// The same text in two columns: "00" as FeesGroup marks an add item, "00" as FeesOrder the
// standard item of a slot. Keep the two constants apart even though their values agree.
const QString kAddGroup = QStringLiteral("00");
const QString kStandardOrder = QStringLiteral("00");

// Turns a null text into an empty one, so the fields filled from it are never null.
QString textOf(const DBRow& row, const QString& column) {
    const QString value = row.text(column);
    return value.isNull() ? QStringLiteral("") : value;
}

// The values go in by position and must follow the order of the fields in EPackageContent. The
// names also differ in places: the column Amount, for one, ends up in feesAmount.
EPackageContent readRow(const DBRow& row) {
    return EPackageContent{
        textOf(row, "PackageCode"),
        textOf(row, "PackageName"),
        textOf(row, "FeesGroup"),
        textOf(row, "FeesOrder"),
        textOf(row, "FeesCode"),
        textOf(row, "FeesName"),
        textOf(row, "Amount"),
        textOf(row, "Price"),
        textOf(row, "Unit"),
        textOf(row, "AmountEnable"),
        textOf(row, "AddFeesEditAmount"),
        textOf(row, "IsChange"),
        textOf(row, "ChangeFeesCode"),
    };
}

// One column of the item stored last with that set meal, group and order.
std::optional<QString> lastItemValue(const QString& column, const QString& packageCode,
                                     const QString& feesGroup, const QString& feesOrder) {
    // A column name can't be bound as a value, so it is joined into the SQL; the callers here pass
    // only the fixed names "Amount" and "FeesCode". Descending rowid makes the latest row win when
    // several share the key.
    return DBHelper::first("SELECT " + column +
                               " FROM TabPackageContent WHERE PackageCode=? AND FeesGroup=? AND FeesOrder=? "
                               "ORDER BY rowid DESC",
                           {packageCode, feesGroup, feesOrder},
                           [&](const DBRow& row) { return textOf(row, column); });
}

} // namespace

void DBPackageContent::clear() {
    DBHelper::exec("DELETE FROM TabPackageContent");
}

void DBPackageContent::insert(const EPackageContent& r) {
    DBHelper::exec(
        "INSERT INTO TabPackageContent(PackageCode, PackageName, FeesGroup, FeesOrder, FeesCode, "
        "FeesName, Amount, Price, Unit, AmountEnable, AddFeesEditAmount, IsChange, ChangeFeesCode) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
        {r.packageCode, r.packageName, r.feesGroup, r.feesOrder, r.feesCode, r.feesName, r.feesAmount,
         r.feesPrice, r.feesUnit, r.amountEnable, r.addFeesEditAmount, r.isChange, r.changeFeesCode});
}

QList<QList<EPackageContent>> DBPackageContent::findDefaultItemsWithPackageCode(const QString& packageCode) {
    // Finds the slots first, then reads each with a query of its own. With items 01/00, 01/01,
    // 02/00 and 00/01 (group/order) the result is two lists, one of two items and one of a single
    // item; the add item 00/01 is left out.
    const QStringList groups =
        DBHelper::list("SELECT DISTINCT FeesGroup FROM TabPackageContent WHERE PackageCode=? AND "
                       "FeesGroup<>? ORDER BY FeesGroup",
                       {packageCode, kAddGroup}, [](const DBRow& row) { return textOf(row, "FeesGroup"); });
    QList<QList<EPackageContent>> slots;
    for (const QString& group : groups) {
        slots.append(DBHelper::list(
            "SELECT * FROM TabPackageContent WHERE PackageCode=? AND FeesGroup=? ORDER BY rowid",
            {packageCode, group}, readRow));
    }
    return slots;
}

QList<EPackageContent> DBPackageContent::findAddItemsWithPackageCode(const QString& packageCode) {
    return DBHelper::list("SELECT * FROM TabPackageContent WHERE PackageCode=? AND FeesGroup=? "
                          "ORDER BY FeesOrder, rowid",
                          {packageCode, kAddGroup}, [](const DBRow& row) {
                              EPackageContent item = readRow(row);
                              // Changes only the returned copy. The stored Amount stays as it is
                              // and can still be read with findAmountWithPackageCode().
                              item.feesAmount = QStringLiteral("0");
                              return item;
                          });
}

QString DBPackageContent::findAmountWithPackageCode(const QString& packageCode, const QString& feesOrder) {
    // The "0" is used only when no row matches; a row found with a null Amount gives the empty
    // text.
    return lastItemValue("Amount", packageCode, kAddGroup, feesOrder).value_or(QStringLiteral("0"));
}

QString DBPackageContent::findFeesCodeWithPackageCode(const QString& packageCode, const QString& feesGroup,
                                                      const QString& feesOrder) {
    return lastItemValue("FeesCode", packageCode, feesGroup, feesOrder).value_or(QStringLiteral(""));
}

QString DBPackageContent::findAmountWithPackageCode(const QString& packageCode, const QString& feesGroup,
                                                    const QString& feesOrder) {
    return lastItemValue("Amount", packageCode, feesGroup, feesOrder).value_or(QStringLiteral(""));
}

QList<EPackageContent> DBPackageContent::findAll() {
    return DBHelper::list(
        "SELECT * FROM TabPackageContent ORDER BY PackageCode, FeesGroup, FeesOrder, FeesCode, rowid", {},
        readRow);
}

void DBPackageContent::updataIsChange(const QString& isChange, const QString& changeFeesCode,
                                      const QString& feesGroup, const QString& feesOrder,
                                      const QString& packageCode) {
    // Changes every row with this set meal, group and order, so rows that share all three always
    // get the same mark.
    DBHelper::exec("UPDATE TabPackageContent SET IsChange=?, ChangeFeesCode=? "
                   "WHERE PackageCode=? AND FeesGroup=? AND FeesOrder=?",
                   {isChange, changeFeesCode, packageCode, feesGroup, feesOrder});
}

void DBPackageContent::runSetMealPass() {
    DBHelper::Transaction transaction;
    // findAll() has the whole list in memory before the first update, so the updates can't disturb
    // the reading. The pass may be repeated: it decides by group, order and FeesCode, none of
    // which it changes.
    for (const EPackageContent& item : findAll()) {
        // Tested before the order, because an add item may have FeesOrder "00" too and must not be
        // taken for a standard item.
        if (item.feesGroup == kAddGroup) {
            updataIsChange("2", "", item.feesGroup, item.feesOrder, item.packageCode);
        } else if (item.feesOrder == kStandardOrder) {
            updataIsChange("0", "", item.feesGroup, item.feesOrder, item.packageCode);
        } else {
            // If slot 01 has dish F10 at order "00" and F11 at order "01", F11 is marked "1" with
            // ChangeFeesCode "F10". A slot without a standard item gives its replacements an empty
            // code.
            const QString standard =
                findFeesCodeWithPackageCode(item.packageCode, item.feesGroup, kStandardOrder);
            updataIsChange("1", standard, item.feesGroup, item.feesOrder, item.packageCode);
        }
    }
    transaction.commit();
}

void DBPackageContent::testShowAll() {
    // Every download ends its set-meal step here: no listing where nobody reads it.
    if (!QLoggingCategory::defaultCategory()->isDebugEnabled())
        return;
    const QList<EPackageContent> rows = findAll();
    qDebug().noquote() << QString("PackageContent count :  %1").arg(rows.size());
    for (const EPackageContent& r : rows) {
        const QStringList values = {"PackageCode: " + r.packageCode,
                                    "PackageName: " + r.packageName,
                                    "FeesGroup: " + r.feesGroup,
                                    "FeesOrder: " + r.feesOrder,
                                    "FeesCode: " + r.feesCode,
                                    "FeesName: " + r.feesName,
                                    "Amount: " + r.feesAmount,
                                    "Price: " + r.feesPrice,
                                    "Unit: " + r.feesUnit,
                                    "AmountEnable: " + r.amountEnable,
                                    "AddFeesEditAmount: " + r.addFeesEditAmount,
                                    "IsChange: " + r.isChange,
                                    "ChangeFeesCode: " + r.changeFeesCode};
        qDebug().noquote() << " " + values.join("  ");
    }
}
