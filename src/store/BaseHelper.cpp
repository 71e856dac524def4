#include "store/BaseHelper.h"

#include "platform/DeviceIdentity.h"
#include "platform/Paths.h"
#include "platform/SettingsApp.h"
#include "store/DBHelper.h"

#include <QDir>
#include <QSqlQuery>

using platform::SettingsApp;

namespace {

struct Stored {
    QVariant value;
    bool hasBundle = true;
};

// The user's value; when unset, the Settings bundle's defaults are registered
// and the key read again.
Stored readSetting(const QString& key) {
    Stored s{SettingsApp::value(key)};
    if (s.value.isValid())
        return s;
    const auto defaults = SettingsApp::bundleDefaults();
    if (!defaults) {
        s.hasBundle = false;
        return s;
    }
    SettingsApp::registerDefaults(*defaults);
    s.value = SettingsApp::value(key);
    return s;
}

QString readText(const QString& key) {
    QString text = readSetting(key).value.toString();
    return text.isNull() ? QString("") : text;
}

bool readFlag(const QString& key, bool withoutBundle, bool withBundle) {
    const Stored s = readSetting(key);
    if (!s.value.isValid())
        return s.hasBundle ? withBundle : withoutBundle;
    return SettingsApp::boolValue(s.value);
}

QString withoutBlanks(QString text) { return text.remove(' '); }

} // namespace

QString BaseHelper::getIP() {
    QString ip = readText("serverip");
    if (ip.startsWith('+'))
        ip.remove(0, 1);
    return withoutBlanks(ip);
}

QString BaseHelper::getIPPost() { return withoutBlanks(readText("serverippost")); }

QString BaseHelper::getDeviceIndex() { return withoutBlanks(readText("deviceindex")); }

bool BaseHelper::getSystemInitialization() { return readFlag("systeminitialization", true, false); }

void BaseHelper::setSystemInitialization() {
    readSetting("systeminitialization");
    SettingsApp::setValue("systeminitialization", "NO");
}

bool BaseHelper::getShowMode() { return readFlag("showmode", true, true); }

bool BaseHelper::getConSoft() { return readFlag("consoft", true, true); }

int BaseHelper::getDeskStutasDownLoadCount() {
    const Stored s = readSetting("deskstutasdownloadcount");
    if (!s.value.isValid())
        return s.hasBundle ? 10 : 1;
    return SettingsApp::integerValue(s.value);
}

QString BaseHelper::getUDID() { return platform::DeviceIdentity::vendorUuid(); }

QString BaseHelper::getName() { return platform::DeviceIdentity::deviceName(); }

std::optional<QString> BaseHelper::getLocalWiFiIPAddress() {
    return platform::DeviceIdentity::ipv4OfInterface(platform::DeviceIdentity::wifiInterfaceName());
}

std::optional<QString> BaseHelper::getLocalIPAddress() { return platform::DeviceIdentity::hostIPv4(); }

bool BaseHelper::existsTable() {
    QSqlQuery query(DBHelper::setup());
    const bool exists = query.exec("SELECT COUNT(*) AS acount FROM TabSetting") && query.next() &&
                        query.value("acount").toLongLong() >= 0;
    query.finish();
    return exists;
}

QString BaseHelper::documentsPath() { return platform::Paths::documentsDir(); }

QString BaseHelper::pictureFolder() {
    return getShowMode() ? documentsPath() + "/show" : documentsPath();
}

void BaseHelper::createShowDirectory() { QDir().mkpath(documentsPath() + "/show"); }

int BaseHelper::intValue(const QString& text) { return SettingsApp::integerValue(text); }

double BaseHelper::doubleValue(const QString& text) {
    QStringView s(text);
    while (!s.isEmpty() && s.front().isSpace())
        s = s.mid(1);
    qsizetype end = 0;
    if (end < s.size() && (s[end] == '+' || s[end] == '-'))
        ++end;
    while (end < s.size() && s[end].isDigit())
        ++end;
    if (end < s.size() && s[end] == '.') {
        ++end;
        while (end < s.size() && s[end].isDigit())
            ++end;
    }
    bool ok = false;
    const double value = s.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

QString BaseHelper::stringSubtractionZero(const QString& text) {
    if (text.isNull())
        return QString();
    QString s = withoutBlanks(text);
    const qsizetype point = s.indexOf('.');
    if (point < 0)
        return s;
    for (qsizetype n = s.size() - point - 1; n > 0 && s.endsWith('0'); --n)
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s;
}
