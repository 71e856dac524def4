/*
 * Static access to the taste category rows, found one at a time by code or listed in Sortno order.
 */
#pragma once

#include "store/ETasteType.h"

#include <QList>
#include <QString>
#include <optional>

// Taste categories.
class DBTasteType {
public:
    static void insert(const ETasteType& row);
    static void clear();
    static std::optional<ETasteType> findCode(const QString& code);
    static QList<ETasteType> findAll();
    static void testCreate();
    static void testShowAll();
};
