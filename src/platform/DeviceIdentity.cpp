#include "platform/DeviceIdentity.h"

#include "platform/SettingsApp.h"
#include "platform/UserDefaults.h"

#include <QDebug>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QUuid>

namespace platform {

QString DeviceIdentity::vendorUuid() {
    constexpr auto key = "VendorIdentifier";
    QString id = UserDefaults::value(key).toString();
    if (QUuid::fromString(id).isNull()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        UserDefaults::setValue(key, id);
    }
    return id;
}

QString DeviceIdentity::deviceName() { return QSysInfo::machineHostName(); }

QString DeviceIdentity::wifiInterfaceName() {
    const QString name = SettingsApp::value("wifiinterface").toString().trimmed();
    return name.isEmpty() ? QStringLiteral("en0") : name;
}

std::optional<QString> DeviceIdentity::ipv4OfInterface(const QString& name) {
    const QNetworkInterface iface = QNetworkInterface::interfaceFromName(name);
    if (!iface.isValid() || iface.flags().testFlag(QNetworkInterface::IsLoopBack))
        return std::nullopt;
    for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return entry.ip().toString();
    }
    return std::nullopt;
}

std::optional<QString> DeviceIdentity::hostIPv4() {
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    if (info.error() != QHostInfo::NoError) {
        qDebug() << "resolv" << info.errorString();
        return std::nullopt;
    }
    for (const QHostAddress& a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toString();
    }
    return std::nullopt;
}

} // namespace platform
