#pragma once

#include "store/BillRows.h"
#include "store/DBFees.h"
#include "store/DBPackageContent.h"

// Set meals and their contents as a menu download leaves them.
struct SetMealRows {
    static EFees setMeal(const QString& code, const QString& price) {
        EFees fees;
        fees.code = code;
        fees.name = "套餐" + code;
        fees.oName = "Set " + code;
        fees.unit = "套";
        fees.price = price;
        fees.typeCode = "TC";
        fees.change = "0";
        fees.pluralFlag = "0";
        fees.paketFlag = "1";
        // On the book's page "P1", where the composer tests open it.
        fees.pageCode = "P1";
        fees.sortno = "1";
        fees.rankings = "-1"; // no stock limit
        return fees;
    }
    static void item(const QString& group, const QString& order, const QString& code, const QString& price,
                     const QString& amount, const QString& amountEnable, const QString& editAmount = "1",
                     const QString& packageCode = "S1") {
        EPackageContent row;
        row.packageCode = packageCode;
        row.packageName = "套餐" + packageCode;
        row.feesGroup = group;
        row.feesOrder = order;
        row.feesCode = code;
        row.feesName = "菜" + code;
        row.feesAmount = amount;
        row.feesPrice = price;
        row.feesUnit = "份";
        row.amountEnable = amountEnable;
        row.addFeesEditAmount = editAmount;
        row.isChange = "0";
        row.changeFeesCode = "";
        DBPackageContent::insert(row);
    }
    static void select(const QString& feesCode, const QString& lineCode = "0") {
        DBSetting::updateWithItem("当前选择菜品编号", feesCode);
        DBSetting::updateWithItem("当前选择已点菜品编号", lineCode);
    }
    // A set meal "S1" at 30 with two slots and three add items, selected:
    // slot 01: D1 (default), R1 (3 a piece, 2 of them: 6), R2 (2.5 once);
    // slot 02: D2 (default), R3 (4 once);
    // add items: A1 (5 a piece, set amount 2), A2 (4 once, fixed amount 1),
    // A3 (1.5 a piece, set amount 0).
    static void insertSetMeal() {
        DBFees::insert(setMeal("S1", "30"));
        item("01", "00", "D1", "0", "1", "0");
        item("01", "01", "R1", "3", "2", "1");
        item("01", "02", "R2", "2.5", "1", "0");
        item("02", "00", "D2", "0", "1", "0");
        item("02", "01", "R3", "4", "1", "0");
        item("00", "01", "A1", "5", "2", "1");
        item("00", "02", "A2", "4", "1", "0", "0");
        item("00", "03", "A3", "1.5", "0", "1");
        select("S1");
    }
};

class PackageTest : public BillTest, public SetMealRows {
protected:
    void SetUp() override {
        BillTest::SetUp();
        insertSetMeal();
    }
};
