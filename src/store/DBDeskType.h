/*
 * Static access to the kinds of dining table, each a code, a name and a sort number, with their
 * count.
 */
#pragma once

#include "store/EDeskType.h"

#include <QList>
#include <QString>
#include <optional>

class DBDeskType {
public:
    static void insert(const EDeskType& type);
    static void clear();
    static std::optional<EDeskType> findCode(const QString& code);
    static QList<EDeskType> findAll();
    static int count();
    static void testCreate();
    static void testShowAll();
};
