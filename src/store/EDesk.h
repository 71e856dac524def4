/*
 * Holds one desk as plain strings, each null until filled.
 */
#pragma once

#include <QString>

struct EDesk {
    QString code;
    QString name;
    QString shortening;
    QString typeName;
    QString area;
    QString deskStatic;
    QString sortno;
};
