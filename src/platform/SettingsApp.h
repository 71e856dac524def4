#pragma once

#include <QVariant>
#include <optional>

namespace platform {

// The values that staff set outside the program (server address, port, device
// number, modes). They live in an INI file that staff edit; the Settings bundle
// among the resources declares defaults, which are registered on demand and
// never overwrite a value the user has set.
class SettingsApp {
public:
    // The user's value, else a registered default, else an invalid QVariant.
    static QVariant value(const QString& key);
    // Written to the file at once; while the file cannot be read the value
    // waits (and reads back) until it can, so that a file staff must mend is
    // never overwritten.
    static void setValue(const QString& key, const QVariant& value);
    // Takes the user's value out of the file at once. False when the file
    // cannot be read or written, so the value is still there.
    static bool remove(const QString& key);
    // Why the file exists but cannot be read ("没有访问权限") or parsed
    // ("格式错误"); empty when it reads or does not exist.
    static QString readProblem();
    static void registerDefaults(const QVariantMap& defaults);
    // Reads the file again (values change outside the program).
    static void reload();

    // True when the resources hold the Settings bundle folder.
    static bool hasBundle();
    // "Key" to "DefaultValue" of every bundle entry that has both; nullopt
    // when there is no bundle, an empty map when its Root.plist is unreadable.
    static std::optional<QVariantMap> bundleDefaults();

    static QString iniPath();

    // Reading a stored object the way the platform reads flags and integers.
    static bool boolValue(const QVariant& value);
    static int integerValue(const QVariant& value);

    // Forgets registered defaults and cached file state (tests switch folders).
    static void reset();
};

} // namespace platform
