/*
 * Holds one desk area as plain strings, null until filled.
 */
#pragma once

#include <QString>

struct EDeskArea {
    QString code;
    QString name;
    QString sortno;
};
