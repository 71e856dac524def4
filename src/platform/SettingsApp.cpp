#include "platform/SettingsApp.h"

#include "platform/Paths.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace platform {

namespace {
QVariantMap& registered() {
    static QVariantMap map;
    return map;
}

QString bundleDir() { return Paths::resourcePath("Settings.bundle"); }

// Drops leading white space, as the platform does before reading a number.
QStringView numberStart(QStringView s) {
    while (!s.isEmpty() && s.front().isSpace())
        s = s.mid(1);
    return s;
}
// The view points into its argument: a temporary would be gone before it is read.
QStringView numberStart(QString&&) = delete;
} // namespace

QString SettingsApp::iniPath() { return Paths::configDir() + "/settings.ini"; }

namespace {
// One reader per file: the show-mode value is read before every database
// statement, so the file is not parsed again each time. reload() picks up
// what staff changed while the program ran.
std::unique_ptr<QSettings>& iniReader() {
    static std::unique_ptr<QSettings> settings;
    return settings;
}

QSettings& ini() {
    std::unique_ptr<QSettings>& settings = iniReader();
    static QString openPath;
    const QString path = SettingsApp::iniPath();
    if (!settings || openPath != path) {
        settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        openPath = path;
    }
    return *settings;
}
} // namespace

namespace {
// Values written while the file could not be read.
QVariantMap& waiting() {
    static QVariantMap map;
    return map;
}
} // namespace

QVariant SettingsApp::value(const QString& key) {
    if (const auto w = waiting().constFind(key); w != waiting().constEnd())
        return w.value();
    QVariant v = ini().value(key);
    if (v.isValid())
        return v;
    return registered().value(key);
}

void SettingsApp::setValue(const QString& key, const QVariant& value) {
    // Qt would write back what it could not parse as escaped keys.
    if (!readProblem().isEmpty()) {
        waiting().insert(key, value);
        return;
    }
    ini().setValue(key, value);
    ini().sync();
}

bool SettingsApp::remove(const QString& key) {
    waiting().remove(key);
    // A file that cannot be read is never written over.
    if (!readProblem().isEmpty())
        return false;
    ini().remove(key);
    ini().sync();
    return ini().status() == QSettings::NoError && !ini().contains(key);
}

QString SettingsApp::readProblem() {
    switch (ini().status()) {
    case QSettings::NoError:
        return QString();
    case QSettings::AccessError:
        return QStringLiteral("没有访问权限");
    case QSettings::FormatError:
        return QStringLiteral("格式错误");
    }
    return QString();
}

void SettingsApp::reload() {
    // A fresh reader: QSettings keeps the first error it met for good.
    iniReader().reset();
    if (waiting().isEmpty() || !readProblem().isEmpty())
        return;
    for (auto it = waiting().constBegin(); it != waiting().constEnd(); ++it)
        ini().setValue(it.key(), it.value());
    waiting().clear();
    ini().sync();
}

void SettingsApp::registerDefaults(const QVariantMap& defaults) {
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        registered().insert(it.key(), it.value());
}

bool SettingsApp::hasBundle() { return QFileInfo(bundleDir()).isDir(); }

std::optional<QVariantMap> SettingsApp::bundleDefaults() {
    if (!hasBundle())
        return std::nullopt;
    QVariantMap defaults;
    const QVariantMap root = PropertyList::readFile(bundleDir() + "/Root.plist").toMap();
    const QVariantList entries = root.value("PreferenceSpecifiers").toList();
    for (const QVariant& entry : entries) {
        const QVariantMap e = entry.toMap();
        if (e.contains("Key") && e.contains("DefaultValue"))
            defaults.insert(e.value("Key").toString(), e.value("DefaultValue"));
    }
    return defaults;
}

bool SettingsApp::boolValue(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return value.toLongLong() != 0;
    const QString text = value.toString();
    QStringView s = numberStart(text);
    if (s.isEmpty())
        return false;
    const QChar c = s.front();
    if (c == 'Y' || c == 'y' || c == 'T' || c == 't')
        return true;
    if (c == '+' || c == '-')
        s = s.mid(1);
    while (!s.isEmpty() && s.front() == '0')
        s = s.mid(1);
    return !s.isEmpty() && s.front() >= '1' && s.front() <= '9';
}

int SettingsApp::integerValue(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    const QString text = value.toString();
    QStringView s = numberStart(text);
    qsizetype end = 0;
    if (end < s.size() && (s[end] == '+' || s[end] == '-'))
        ++end;
    while (end < s.size() && s[end].isDigit())
        ++end;
    return s.left(end).toInt();
}

void SettingsApp::reset() {
    registered().clear();
    waiting().clear();
}

} // namespace platform
