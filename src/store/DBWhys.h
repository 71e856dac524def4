#pragma once

#include "store/EWhys.h"

#include <QList>
#include <QString>
#include <optional>

// Reasons, for example for returned dishes.
class DBWhys {
public:
    static void insert(const EWhys& whys);
    static void clear();
    static std::optional<EWhys> findCode(const QString& code);
    static QList<EWhys> findType(const QString& whysType);
    static QList<EWhys> findAll();
    // Reasons of the kind whose code or text contains the search text (LIKE).
    static QList<EWhys> findWithLike(const QString& text, const QString& whysType);
    static void testCreate();
    static void testShowAll();
};
