#pragma once

#include <QString>

// One item chosen for a set-meal line (TabPackageSelected). Deliberately
// without an equality of its own.
struct EPackageSelected {
    QString billId;
    QString packetId;
    QString packetAmount;
    QString packetCode;
    QString packetName;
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
