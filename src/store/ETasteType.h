/*
 * Holds one taste type as text, its single flag included.
 */
#pragma once

#include <QString>

struct ETasteType {
    QString code;
    QString TasteType;
    QString Shortening;
    QString SingleFlg;
    QString sortno;
};
