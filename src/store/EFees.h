#pragma once

#include <QString>

// One dish of the live menu (TabFees), properties in column order. The column
// Remark is carried by remarkZY.
struct EFees {
    QString code;
    QString name;
    QString oName;
    QString shortening;
    QString unit;
    QString unit2;
    QString unit3;
    QString unit4;
    QString price;
    QString price2;
    QString price3;
    QString price4;
    QString correspondCode2;
    QString correspondCode3;
    QString correspondCode4;
    QString pluralFlag;
    QString hasImage;
    QString change;
    QString recommend;
    QString rankings;
    QString remarkZY;
    QString synopsis;
    QString typeCode;
    QString smallTypeCode;
    QString paketFlag;
    QString pageCode;
    QString sortno;
};

// Only texts: a list of dishes moves them in memory as they are when it grows.
Q_DECLARE_TYPEINFO(EFees, Q_RELOCATABLE_TYPE);
