#pragma once

#include <QString>

// One dish of the layout copy (TabSettingsFees): the live dish's 27 columns in
// the same order, where the editor changes page, slot and a few flags.
struct ESettingsFees {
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
    QString remark;
    QString synopsis;
    QString typeCode;
    QString smallTypeCode;
    QString paketFlag;
    QString pageCode;
    QString sortno;
};
