/*
 * Declares static access to the stored cooking-method categories: add one, look one up by code,
 * list them or clear the table.
 */
#pragma once

#include "store/EManufactureType.h"

#include <QList>
#include <QString>
#include <optional>

// Cooking-method categories.
class DBManufactureType {
public:
    static void insert(const EManufactureType& row);
    static void clear();
    static std::optional<EManufactureType> findCode(const QString& code);
    static QList<EManufactureType> findAll();
    static void testCreate();
    static void testShowAll();
};
