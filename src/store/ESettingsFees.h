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

// The layout copy and the live dish record (EFees) hold the same 27 columns in
// the same order, so one converts into the other member by member; the
// binding stops compiling if either record gains or loses a column.
template <typename To, typename From> To convertedSameColumns(const From& from) {
    const auto& [c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, c15, c16, c17, c18, c19, c20,
                 c21, c22, c23, c24, c25, c26, c27] = from;
    return To{c1,  c2,  c3,  c4,  c5,  c6,  c7,  c8,  c9,  c10, c11, c12, c13, c14,
              c15, c16, c17, c18, c19, c20, c21, c22, c23, c24, c25, c26, c27};
}
