/*
 * Holds one temporary dish entry as text, its price included.
 */
#pragma once

#include <QString>

struct ETemFees {
    QString code;
    QString temValue;
    QString temType;
    QString price;
    QString unit;
    QString myid;
    QString shortening;
    QString sortno;
};
