#pragma once

#include <QJsonObject>
#include <QString>

// The archive form of the models: JSON of our own, versioned, with 64-bit
// numbers as decimal text so that no id loses digits in a double.
class ArchiveFields {
public:
    static constexpr int version = 1;

    static bool hasVersion(const QJsonObject& archive) {
        return archive.value(QStringLiteral("version")).toInt() == version;
    }
    static QString int64Text(qint64 value) { return QString::number(value); }
    static qint64 int64(const QJsonObject& archive, const QString& key) {
        return archive.value(key).toString().toLongLong();
    }
    static int integer(const QJsonObject& archive, const QString& key) { return archive.value(key).toInt(); }
    static bool flag(const QJsonObject& archive, const QString& key) { return archive.value(key).toBool(); }
    // Absent text stays none; present text keeps its value, the empty text included.
    static QString text(const QJsonObject& archive, const QString& key) {
        const QJsonValue value = archive.value(key);
        return value.isString() ? value.toString() : QString();
    }
    static void putText(QJsonObject& archive, const QString& key, const QString& value) {
        if (!value.isNull())
            archive.insert(key, value);
    }
};
