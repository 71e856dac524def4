/*
 * Holds one preparation entry as text, its fee and flags included.
 */
#pragma once

#include <QString>

struct EManufacture {
    QString code;
    QString manufacture;
    QString shortening;
    QString itemMMFlg;
    QString manufactureType;
    QString relateQtyFlg;
    QString makeFee;
    QString sortno;
};
