#pragma once

#include "store/EType.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The categories (TabType), each under the big category named by its OName.
class DBType {
public:
    static void insert(const EType& type);
    static void clear();
    static int count();
    static std::optional<EType> findCode(const QString& code);
    static QList<EType> findAll();
    // The categories of one big category.
    static QList<EType> findType(const QString& bigTypeCode);
    // The category at the 1-based place.
    static std::optional<EType> findTypeWithIndex(int index);
    // Categories whose code or name contains the text.
    static QList<EType> findWithLike(const QString& likeText);
    static QStringList findNameAll();
    // 0 when the category is not there.
    static int findSortnoWithCode(const QString& code);
    // Removes the category and moves every later one up a place; dishes and
    // pages keep their category code.
    static void deleteCode(const QString& code);
    static void testCreate();
    static void testShowAll();
};
