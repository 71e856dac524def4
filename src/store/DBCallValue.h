#pragma once

#include <QString>
#include <QStringList>

// The texts offered when a waiter is called; each text is stored once.
class DBCallValue {
public:
    static void insert(const QString& callValue);
    static void clear();
    // Every text, in the order it was stored.
    static QStringList findAll();
    static void testCreate();
    static void testShowAll();
};
