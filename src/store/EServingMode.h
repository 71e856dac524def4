/*
 * Pairs a serving mode text with its code and sort number.
 */
#pragma once

#include <QString>

struct EServingMode {
    QString code;
    QString serValue;
    QString sortno;
};
