#pragma once

#include <QVariant>

namespace platform {

// Reads an XML property list: dict becomes QVariantMap, array QVariantList,
// string QString, integer qlonglong, real double, true/false bool, date
// QDateTime, data QByteArray. An unreadable file gives an invalid QVariant.
class PropertyList {
public:
    static QVariant readFile(const QString& path);
    static QVariant read(const QByteArray& xml);
};

} // namespace platform
