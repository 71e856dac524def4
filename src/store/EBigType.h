#pragma once

#include <QString>

// One big category (TabBigType).
struct EBigType {
    QString code;
    QString name;
    QString typeCode;
    QString sortno;
};
