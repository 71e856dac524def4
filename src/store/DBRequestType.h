#pragma once

#include "store/ERequestType.h"

#include <QList>
#include <QString>
#include <optional>

// Request categories.
class DBRequestType {
public:
    static void insert(const ERequestType& row);
    static void clear();
    static std::optional<ERequestType> findCode(const QString& code);
    static QList<ERequestType> findAll();
    static void testCreate();
    static void testShowAll();
};
