#pragma once

#include "store/EServingMode.h"

#include <QList>
#include <QString>
#include <optional>

// Serving modes, stepped through by position (1-based, in Sortno order).
class DBServingMode {
public:
    static void insert(const EServingMode& mode);
    static void clear();
    static std::optional<EServingMode> findCode(const QString& code);
    // The mode at a position counted from 1 (below 1 counts as 1); nothing past the last.
    static std::optional<EServingMode> findIndex(int position);
    // The position of the mode with this code, counted from 1; 0 when there is none.
    static int findIndexInAllServingMode(const QString& code);
    static QList<EServingMode> findAll();
    static int count();
    static void testCreate();
    static void testShowAll();
};
