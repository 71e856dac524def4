#pragma once

#include "store/ERequest.h"

#include <QList>
#include <QString>
#include <optional>

// Requests, listed by category.
class DBRequest {
public:
    static void insert(const ERequest& row);
    static void clear();
    static std::optional<ERequest> findCode(const QString& code);
    static QList<ERequest> findAll();
    static QList<ERequest> findWithType(const QString& requestType);
    static int countWithType(const QString& requestType);
    static void testCreate();
    static void testShowAll();
};
