/*
 * Carries one bill line as plain text with no logic of its own. Figures such as price and quantity
 * are strings too, so arithmetic needs a conversion first. Positional initialisation depends on
 * the order of the members.
 */
#pragma once

#include <QString>

// One bill line of TabChooseFees.
struct EChooseFees {
    QString code;
    QString feesCode;
    QString feesName;
    QString unit;
    QString price;
    QString amount;
    QString money;
    QString quantity;
    QString correspondCode;
    QString servingMode;
    QString remark;
    QString manufacture;
    QString addMakeFee;
    QString tempMake;
    QString taste;
    QString tempTaste;
    QString request;
    QString tempRequest;
    QString discount;
    QString typeCode;
    QString tempFeesFlag;
    QString tempFeesCode;
    QString changeFlag;
    QString handselFlag;
    QString paketFlag;
    QString paketCode;
    QString linkPaketCode;
    QString billName;
    QString timeSpot;
    QString operationFlag;
};
