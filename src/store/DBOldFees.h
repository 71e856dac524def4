#pragma once

#include "store/EFees.h"
#include "store/EOldFees.h"

#include <QList>
#include <QString>
#include <optional>

// The previous-menu snapshot (TabOldFees): the dishes as they stood just
// before the last dish download, kept to tell new and deleted dishes apart.
class DBOldFees {
public:
    static void clear();
    // Copies every live dish; twice without clear() doubles the rows.
    static void copyTable();
    static void insert(const EOldFees& oldFees);
    static std::optional<EOldFees> findCode(const QString& code);
    static QList<EOldFees> findPage(const QString& pageCode);
    // By page code as text (page 10 before page 9), then slot.
    static QList<EOldFees> findAll();
    static EOldFees getEOldFeesWithEFees(const EFees& fees);
    static void testShowAll();
};
