/*
 * Static access to the dining areas, each a code, a name and a sort number; no instance is needed.
 */
#pragma once

#include "store/EDeskArea.h"

#include <QList>
#include <QString>
#include <optional>

class DBDeskArea {
public:
    static void insert(const EDeskArea& area);
    static void clear();
    static std::optional<EDeskArea> findCode(const QString& code);
    static QList<EDeskArea> findAll();
    static void testCreate();
    static void testShowAll();
};
