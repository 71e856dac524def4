#pragma once

#include <QString>
#include <optional>

namespace platform {

class DeviceIdentity {
public:
    // The identifier of this installation: a UUID created once and kept,
    // upper-case hexadecimal with hyphens (36 characters).
    static QString vendorUuid();
    // The device's user-visible name.
    static QString deviceName();
    // The name of the Wi-Fi interface: the Settings-app value "wifiinterface", default "en0".
    static QString wifiInterfaceName();
    // The first IPv4 address of the named, non-loopback interface.
    static std::optional<QString> ipv4OfInterface(const QString& name);
    // The host name resolved to its first IPv4 address.
    static std::optional<QString> hostIPv4();
};

} // namespace platform
