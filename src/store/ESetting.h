/*
 * Pairs a setting's item with its current value, both as text.
 */
#pragma once

#include <QString>

struct ESetting {
    QString item;
    QString nowValue;
};
