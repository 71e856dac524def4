#pragma once

#include <QString>

// One page of the live menu book (TabPage).
struct EPage {
    QString code;
    QString mode;
    QString sortno;
    QString typeCode;
    QString imageName;
};
