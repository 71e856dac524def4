#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// Typed reading of the service's JSON objects. Replies are loose about kinds
// (numbers arrive as texts and the other way round), so every getter takes
// what it can and falls back to a default when the key is absent or null.
class JsonAdditions {
public:
    // A number or a JSON boolean is true when not 0; a text as "YES"/"true"/"1".
    static bool boolValueForKey(const QJsonObject& object, const QString& key, bool defaultValue = false);
    // A number (cut towards zero, held to the range), or the leading decimal
    // number of a text (0 when it has none).
    static int intValueForKey(const QJsonObject& object, const QString& key, int defaultValue = 0);
    static qint64 longLongValueForKey(const QJsonObject& object, const QString& key, qint64 defaultValue = 0);
    static double doubleValueForKey(const QJsonObject& object, const QString& key, double defaultValue = 0);
    // Seconds since 1970 from a number, a 10- or 13-digit text, or a date text
    // in the service's forms; see timeValue().
    static qint64 timeValueForKey(const QJsonObject& object, const QString& key, qint64 defaultValue = 0);
    // A number becomes its decimal text, a boolean "1" or "0"; absent, null,
    // an array or an object give the default (a null QString: none).
    static QString stringValueForKey(const QJsonObject& object, const QString& key,
                                     const QString& defaultValue = QString());
    static std::optional<QJsonArray> arrayValueForKey(const QJsonObject& object, const QString& key);
    static std::optional<QJsonObject> dictionaryValueForKey(const QJsonObject& object, const QString& key);
    static QJsonArray arrayObjectForKey(const QJsonObject& object, const QString& key,
                                        const QJsonArray& defaultValue = {});
    static QJsonObject dictionaryObjectForKey(const QJsonObject& object, const QString& key,
                                              const QJsonObject& defaultValue = {});

    // The time of one value, or nothing when it holds none.
    static std::optional<qint64> timeValue(const QJsonValue& value);
    // "Tue May 31 17:46:55 +0800 2011" or "Tue, 31 May 2011 17:46:55 +0800",
    // with the offset applied; nothing when the text has neither form.
    static std::optional<qint64> parseDateText(const QString& text);
    // The leading decimal number of a text, held to the range of 64 bits.
    static qint64 leadingInteger(const QString& text);
    static double leadingDouble(const QString& text);
};
