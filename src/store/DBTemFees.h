#pragma once

#include "store/ETemFees.h"

#include <QList>
#include <QString>
#include <optional>

// Templates of temporary dishes (dishes not on the menu) from the POS server.
class DBTemFees {
public:
    static void insert(const ETemFees& temFees);
    static void clear();
    // Of the templates with exactly this name, the first in Sortno order.
    static std::optional<ETemFees> findName(const QString& temValue);
    static QList<ETemFees> findAll();
    static std::optional<ETemFees> findCode(const QString& code);
    static void testCreate();
    static void testShowAll();
};
