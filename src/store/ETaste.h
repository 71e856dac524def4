/*
 * Holds one taste as text, together with its taste type.
 */
#pragma once

#include <QString>

struct ETaste {
    QString code;
    QString Taste;
    QString Shortening;
    QString TasteType;
    QString sortno;
};
