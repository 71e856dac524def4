#pragma once

#include "store/EDesk.h"

#include <QList>
#include <QString>
#include <optional>

// The restaurant's dining tables with their area, type and current status.
// Filters given as empty (or null) texts select everything.
class DBDesk {
public:
    static void insert(const EDesk& desk);
    static void clear();
    static std::optional<EDesk> findCode(const QString& code);
    static int countWithArea(const QString& area, const QString& type, const QString& statusNO);
    static QList<EDesk> findWithArea(const QString& area, const QString& type, const QString& statusNO);
    static QList<EDesk> findArea(const QString& area);
    static QList<EDesk> findAll();
    // Tables whose code or short form contains the text (LIKE, ASCII case-insensitive).
    static QList<EDesk> findWithPinYin(const QString& text);
    // Tables whose code or name contains the text.
    static QList<EDesk> findLink(const QString& text);
    static void updataDeskCode(const QString& code, const QString& deskStatic);
    static void testCreate();
    static void testShowAll();
};
