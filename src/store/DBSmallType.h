#pragma once

#include "store/ESmallType.h"

#include <QList>
#include <QString>
#include <optional>

// The small categories (TabSmallType), each refining the category named by
// its TypeCode. Nothing but testCreate() fills the table.
class DBSmallType {
public:
    static void insert(const ESmallType& smallType);
    static void clear();
    static std::optional<ESmallType> findCode(const QString& code);
    // The small categories of one category.
    static QList<ESmallType> findType(const QString& typeCode);
    static QList<ESmallType> findAll();
    static void testCreate();
    static void testShowAll();
};
