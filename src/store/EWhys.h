/*
 * Holds one reason as text, together with its reason type.
 */
#pragma once

#include <QString>

struct EWhys {
    QString code;
    QString whysValue;
    QString whysType;
    QString sortno;
};
