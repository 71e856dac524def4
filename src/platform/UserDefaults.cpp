/*
 * Each call opens the same INI file through a short-lived QSettings, and both writers sync before
 * returning, so the change does not wait for the destructor to be written.
 */
#include "platform/UserDefaults.h"

#include "platform/Paths.h"

#include <QSettings>

namespace platform {

QString UserDefaults::path() { return Paths::configDir() + "/userdefaults.ini"; }

QVariant UserDefaults::value(const QString& key, const QVariant& fallback) {
    QSettings s(path(), QSettings::IniFormat);
    return s.value(key, fallback);
}

void UserDefaults::setValue(const QString& key, const QVariant& value) {
    QSettings s(path(), QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
}

void UserDefaults::remove(const QString& key) {
    QSettings s(path(), QSettings::IniFormat);
    s.remove(key);
    s.sync();
}

} // namespace platform
