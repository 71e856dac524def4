#pragma once

#include <QString>

// One dish of the previous-menu snapshot (TabOldFees). The set-meal flag of
// the table is not carried.
struct EOldFees {
    QString code;
    QString name;
    QString typeCode;
    QString pageCode;
    QString sortno;
};
