#pragma once

#include "store/EPackageSelected.h"

#include <QString>

// One item of a set meal (TabPackageContent).
struct EPackageContent {
    QString packageCode;
    QString packageName;
    QString feesGroup;
    QString feesOrder;
    QString feesCode;
    QString feesName;
    QString feesAmount;
    QString feesPrice;
    QString feesUnit;
    QString amountEnable;
    QString addFeesEditAmount;
    QString isChange;
    QString changeFeesCode;
};

// An item is known by its place in the set meal, group and order; the
// set-meal composer finds, removes and replaces chosen add items by it.
inline bool operator==(const EPackageContent& a, const EPackageContent& b) {
    return a.feesGroup == b.feesGroup && a.feesOrder == b.feesOrder;
}
inline bool operator==(const EPackageContent& a, const EPackageSelected& b) {
    return a.feesGroup == b.feesGroup && a.feesOrder == b.feesOrder;
}
