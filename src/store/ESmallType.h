#pragma once

#include <QString>

// One small category (TabSmallType); typeCode is the category it refines.
struct ESmallType {
    QString code;
    QString name;
    QString typeCode;
    QString sortno;
};
