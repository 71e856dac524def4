/*
 * Gives the bill tests complete rows to start from, short ways to store and compare them, a means
 * to make a write fail, and a fixture with the settings in place. A test takes a row from a
 * builder, changes the fields it is about, stores it with insertLine and keeps the returned Code
 * to address the line later. A set-meal line is an ordinary line with its set-meal fields changed,
 * so a new default in billLine reaches both kinds.
 */
#pragma once

#include "store/DBChooseFees.h"
#include "store/DBHelper.h"
#include "store/DBPackageSelected.h"
#include "store/DBSetting.h"
#include "support/TestEnvironment.h"

// Bill lines and set-meal selections filled the way the screens fill them.
inline EChooseFees billLine(const QString& feesCode, const QString& billName, const QString& amount = "1") {
    // The code field stays unset, since the database assigns the Code on insert.
    EChooseFees r;
    r.feesCode = feesCode;
    r.feesName = "菜" + feesCode;
    r.unit = "份";
    r.price = "10";
    r.amount = amount;
    // Stays at 10 whatever amount is passed, so a test that looks at the money has to set it
    // itself.
    r.money = "10";
    r.quantity = "0";
    // Empty text, not null: an unset QString would be stored as NULL, which the counts and
    // searches can treat differently.
    r.correspondCode = r.servingMode = r.remark = r.manufacture = r.addMakeFee = r.tempMake = "";
    r.taste = r.tempTaste = r.request = r.tempRequest = "";
    r.discount = "10";
    r.typeCode = "T1";
    r.tempFeesFlag = "0";
    r.tempFeesCode = "";
    r.changeFlag = "0";
    r.handselFlag = "0";
    r.paketFlag = "0";
    r.paketCode = r.linkPaketCode = "";
    r.billName = billName;
    r.timeSpot = r.operationFlag = "";
    return r;
}

inline EChooseFees setMealLine(const QString& feesCode, const QString& billName,
                               const QString& amount = "1") {
    EChooseFees r = billLine(feesCode, billName, amount);
    r.paketFlag = "1";
    // A set meal carries its own dish code here. Its linkPaketCode stays empty, because member
    // lines point to the owner and not the other way round.
    r.paketCode = feesCode;
    return r;
}

// One property of every record, in list order.
template <typename Row> QStringList valuesOf(const QList<Row>& rows, QString Row::*property) {
    QStringList values;
    for (const Row& row : rows)
        values << row.*property;
    return values;
}

inline QString insertLine(const EChooseFees& row) {
    // Codes are numbers, so "none" matches no expected Code and a refused insert shows up in the
    // comparison.
    return DBChooseFees::insert(row).value_or("none");
}

inline EPackageSelected selection(const QString& billName, const QString& packetId, const QString& packetCode,
                                  const QString& feesGroup, const QString& feesOrder, const QString& feesCode,
                                  const QString& amount = "1", const QString& isChange = "0",
                                  const QString& changeFeesCode = "") {
    // Filled by position, so the values must follow the field order of the struct. They are all
    // text, and two swapped ones would still compile.
    return EPackageSelected{billName,
                            packetId,
                            "1",
                            packetCode,
                            "套餐" + packetCode,
                            feesGroup,
                            feesOrder,
                            feesCode,
                            "菜" + feesCode,
                            amount,
                            "0",
                            "份",
                            "0",
                            "1",
                            isChange,
                            changeFeesCode};
}

// Makes the next statement of the given kind on the table fail, so that a
// test can watch what a failure leaves behind.
inline void failWhen(const QString& event, const QString& table, const QString& condition) {
    // The condition is SQL that is tested for each row, so "1" refuses every row, and a statement
    // that meets no row still succeeds. ABORT undoes the failing statement but leaves an open
    // transaction to its owner. The trigger's name is fixed: drop it before calling this again on
    // the same database.
    ASSERT_TRUE(DBHelper::exec("CREATE TRIGGER failing BEFORE " + event + " ON " + table + " WHEN " +
                               condition + " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
}

class BillTest : public DatabaseTest {
protected:
    void SetUp() override {
        // Must come first, because the settings table is created in the database that the base
        // fixture prepares.
        DatabaseTest::SetUp();
        DBSetting::create();
    }
    static QString currentBill() { return DBSetting::find("已点菜品账单名称").value_or(""); }
};
