/*
 * Holds one preparation type as strings, null until filled.
 */
#pragma once

#include <QString>

struct EManufactureType {
    QString code;
    QString ManufactureType;
    QString Shortening;
    QString sortno;
};
