/*
 * Supplies what names this device: a stored identifier, the host name, and an IPv4 address found
 * in one of two ways. The interface route turns Qt's interface list into plain records, or takes
 * them from a replacement source, and hands them with the configured name to a choice function
 * that touches no system state. The other route asks the resolver about the machine's own host
 * name. Both give an empty optional when there is no address.
 */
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
    // A stored text that does not parse as a UUID, such as the empty one of a first start, is
    // replaced and saved.
    if (QUuid::fromString(id).isNull()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        UserDefaults::setValue(key, id);
    }
    return id;
}

QString DeviceIdentity::deviceName() { return QSysInfo::machineHostName(); }

QString DeviceIdentity::wifiInterfaceName() { return SettingsApp::value("wifiinterface").toString().trimmed(); }

namespace {

std::function<QList<NetworkInterfaceInfo>()>& interfaceSource() {
    static std::function<QList<NetworkInterfaceInfo>()> source;
    return source;
}

QList<NetworkInterfaceInfo> machineInterfaces() {
    QList<NetworkInterfaceInfo> interfaces;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        NetworkInterfaceInfo info;
        info.name = iface.name();
        // Both flags are needed: an interface can be enabled without running.
        info.up = iface.flags().testFlag(QNetworkInterface::IsUp) &&
                  iface.flags().testFlag(QNetworkInterface::IsRunning);
        info.loopback = iface.flags().testFlag(QNetworkInterface::IsLoopBack);
        info.wireless = iface.type() == QNetworkInterface::Wifi || iface.type() == QNetworkInterface::Ieee80211;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                info.ipv4.append(entry.ip().toString());
        }
        interfaces.append(info);
    }
    return interfaces;
}

} // namespace

void DeviceIdentity::setInterfaceSource(std::function<QList<NetworkInterfaceInfo>()> source) {
    interfaceSource() = std::move(source);
}

std::optional<QString> DeviceIdentity::localIPv4() {
    return chooseIPv4(interfaceSource() ? interfaceSource()() : machineInterfaces(), wifiInterfaceName());
}

std::optional<QString> DeviceIdentity::chooseIPv4(const QList<NetworkInterfaceInfo>& interfaces,
                                                  const QString& wanted) {
    const auto firstAddress = [](const NetworkInterfaceInfo& info) -> std::optional<QString> {
        if (info.ipv4.isEmpty())
            return std::nullopt;
        return info.ipv4.first();
    };
    if (!wanted.isEmpty()) {
        for (const NetworkInterfaceInfo& info : interfaces) {
            // This match skips the up test, and its return ends the search, so no other interface
            // stands in for a named one.
            if (info.name == wanted && !info.loopback)
                return firstAddress(info);
        }
    }
    const NetworkInterfaceInfo* wired = nullptr;
    for (const NetworkInterfaceInfo& info : interfaces) {
        if (!info.up || info.loopback || info.ipv4.isEmpty())
            continue;
        if (info.wireless)
            return firstAddress(info);
        // The first usable wired interface is only remembered, while a wireless one returns at
        // once: eth0, eth1, wlan0 gives wlan0, and without wlan0 the result is eth0.
        if (!wired)
            wired = &info;
    }
    return wired ? firstAddress(*wired) : std::nullopt;
}

std::optional<QString> DeviceIdentity::hostIPv4() {
    // The lookup blocks the calling thread until the resolver answers or fails.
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
