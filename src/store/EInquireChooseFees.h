/*
 * Carries one bill line as inquired about, entirely in text: amounts, prices and flags must be
 * converted before they are calculated with.
 */
#pragma once

#include <QString>

struct EInquireChooseFees {
    QString code;
    QString feesCode;
    QString feesName;
    QString feesType;
    QString unit;
    QString price;
    QString amount;
    QString quantity;
    QString money;
    QString upFeesMode;
    QString proMode;
    QString affirmFlag;
    QString remark;
    QString colorFlag;
    QString selectedFlag;
    QString backFeesAmount;
    QString backFeesQuantity;
    QString backFeesWhy;
};
