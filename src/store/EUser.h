/*
 * Holds one user's code, name and sort number as text.
 */
#pragma once

#include <QString>

struct EUser {
    QString code;
    QString name;
    QString sortno;
};
