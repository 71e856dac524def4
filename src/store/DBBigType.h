#pragma once

#include "store/EBigType.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The big categories (TabBigType), the top level of the category tree.
class DBBigType {
public:
    static void insert(const EBigType& bigType);
    static void clear();
    static std::optional<EBigType> findCode(const QString& code);
    static QList<EBigType> findAll();
    static QStringList findNameAll();
    // The big categories whose second code (TypeCode) is typeCode.
    static QList<EBigType> findType(const QString& typeCode);

    // The user-defaults value "code".
    static void setBigTypeCodeWithCode(const QString& code);
    static std::optional<QString> getBigTypeCode();

    static void testShowAll();
};
