/*
 * Pairs a desk state text with its code and sort number.
 */
#pragma once

#include <QString>

struct EDeskStatic {
    QString code;
    QString deskStatic;
    QString sortno;
};
