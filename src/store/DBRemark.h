#pragma once

#include "store/ERemark.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Remark texts with codes and kinds. A code list is codes joined by ","
// (nothing trimmed); a packed code text is three-character codes written
// one after another.
class DBRemark {
public:
    static void insert(const ERemark& remark);
    static void clear();
    static QList<ERemark> findAll();
    static QStringList findAllRemark();
    static std::optional<ERemark> findCode(const QString& code);
    static QList<ERemark> findType(const QString& remType);
    // The code of a remark with this text; kind "0" matches any kind. "0" when none.
    static QString findCodeWithValue(const QString& remValue, const QString& type);
    static QList<ERemark> findRemarkWithCodeString(const QString& codeString);
    static QString findRemarkValueStringWithCodeString(const QString& codeString, const QString& separator);
    static QList<ERemark> findAllWithRemarkString(const QString& remarkString);
    static QStringList findAllRemarkWithRemarkString(const QString& remarkString);
    static void testCreate();
    static void testShowAll();
};
