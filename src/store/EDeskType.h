/*
 * Holds one kind of desk as strings, null until filled.
 */
#pragma once

#include <QString>

struct EDeskType {
    QString code;
    QString name;
    QString sortno;
};
