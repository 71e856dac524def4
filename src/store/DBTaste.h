/*
 * Static access to the taste rows: lists come in Sortno order with ties in insertion order, and
 * one category can be listed or just counted.
 */
#pragma once

#include "store/ETaste.h"

#include <QList>
#include <QString>
#include <optional>

// Tastes, listed by category.
class DBTaste {
public:
    static void insert(const ETaste& row);
    static void clear();
    static std::optional<ETaste> findCode(const QString& code);
    static QList<ETaste> findAll();
    static QList<ETaste> findWithType(const QString& tasteType);
    static int countWithType(const QString& tasteType);
    static void testCreate();
    static void testShowAll();
};
