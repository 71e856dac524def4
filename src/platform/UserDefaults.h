#pragma once

#include <QVariant>

namespace platform {

// Small values the program keeps for itself between runs ("MovieState",
// "code", "UserName", ...). Every write reaches the file at once.
class UserDefaults {
public:
    static QVariant value(const QString& key, const QVariant& fallback = {});
    static void setValue(const QString& key, const QVariant& value);
    static void remove(const QString& key);
    static QString path();
};

} // namespace platform
