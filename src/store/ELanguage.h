/*
 * Ties one language text to a mode and an item.
 */
#pragma once

#include <QString>

struct ELanguage {
    QString mode;
    QString item;
    QString langValue;
};
