#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

// What the address choice needs to know of one network interface.
struct NetworkInterfaceInfo {
    QString name;
    bool up = false;
    bool loopback = false;
    bool wireless = false;
    QStringList ipv4;
};

class DeviceIdentity {
public:
    // The identifier of this installation: a UUID created once and kept,
    // upper-case hexadecimal with hyphens (36 characters).
    static QString vendorUuid();
    // The device's user-visible name.
    static QString deviceName();
    // The name of the Wi-Fi interface: the Settings-app value "wifiinterface"
    // (empty by default: any interface).
    static QString wifiInterfaceName();
    // The terminal's network address, from the interfaces of the machine.
    static std::optional<QString> localIPv4();
    // Tests stand in for the machine's interfaces; an empty function gives
    // them back.
    static void setInterfaceSource(std::function<QList<NetworkInterfaceInfo>()> source);
    // The first IPv4 address of the wanted interface when it exists and is no
    // loopback (none when it has no address). When wanted is empty or names
    // no such interface: of the first interface that is up, no loopback and
    // has an IPv4 address, a wireless one before a wired one.
    static std::optional<QString> chooseIPv4(const QList<NetworkInterfaceInfo>& interfaces,
                                             const QString& wanted);
    // The host name resolved to its first IPv4 address.
    static std::optional<QString> hostIPv4();
};

} // namespace platform
