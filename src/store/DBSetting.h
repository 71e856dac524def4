#pragma once

#include "store/ESetting.h"

#include <QList>
#include <QString>
#include <optional>

// The settings rows: the program's shared state, one text value per item.
// The waiter-password rows and the authorisation code keep their value in the
// secret store; their NowValue stays empty.
class DBSetting {
public:
    static void create();
    static void insertWithItem(const QString& item, const QString& nowValue);
    static void updateWithItem(const QString& item, const QString& nowValue);
    static void clear();
    // The value of the item; nothing (and a log entry) when the row is missing.
    static std::optional<QString> find(const QString& item);
    // The value as screens read it: a missing row reads as the empty text.
    static QString value(const QString& item);
    // The value as a number, the way callers read flags and counters: no value reads as 0.
    static int findInt(const QString& item);
    static QList<ESetting> findAll();
    static void testShowAll();

    // The rows create() makes, in order, with their defaults.
    static const QList<ESetting>& defaults();
    static bool isSecretItem(const QString& item);
};
