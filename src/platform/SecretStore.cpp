/*
 * Keeps secrets by key, in memory or in an INI file with owner-only permissions, and hands out the
 * store in use. In the file store, write() turns an empty value into a removal, while hold() keeps
 * it as an entry that holds() can see but read() cannot tell from a missing key. Each file
 * operation opens its own QSettings on the path, so the object itself carries only that path.
 */
#include "platform/SecretStore.h"

#include "platform/Keyring.h"
#include "platform/Paths.h"
#include "platform/SystemSecretStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace platform {

void MemorySecretStore::write(const QString& key, const QString& value) {
    if (value.isEmpty())
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

FileSecretStore::FileSecretStore(QString path) : m_path(std::move(path)) {}

QString FileSecretStore::read(const QString& key) {
    QSettings s(m_path, QSettings::IniFormat);
    return s.value(key).toString();
}

void FileSecretStore::write(const QString& key, const QString& value) {
    if (value.isEmpty())
        release({key});
    else
        hold(key, value);
}

bool FileSecretStore::holds(const QString& key) const {
    QSettings s(m_path, QSettings::IniFormat);
    return s.contains(key);
}

void FileSecretStore::hold(const QString& key, const QString& value) {
    ensureOwnerOnly();
    QSettings s(m_path, QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
    // Set again after the sync, because QSettings may save by putting a new file in the old one's
    // place.
    QFile::setPermissions(m_path, kOwnerOnly);
}

void FileSecretStore::release(const QStringList& keys) {
    if (!QFileInfo::exists(m_path))
        return;
    QSettings s(m_path, QSettings::IniFormat);
    for (const QString& key : keys)
        s.remove(key);
    s.sync();
    QFile::setPermissions(m_path, kOwnerOnly);
}

QStringList FileSecretStore::keys() const {
    QSettings s(m_path, QSettings::IniFormat);
    return s.allKeys();
}

void FileSecretStore::ensureOwnerOnly() {
    // A new file would get the umask's permissions from the settings writer;
    // it is made owner-only while it is still empty.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile f(m_path);
    // WriteOnly truncates, so the exists() test has to come first: it keeps the secrets of a file
    // already there.
    if (!f.exists() && f.open(QIODevice::WriteOnly, kOwnerOnly))
        f.close();
    f.setPermissions(kOwnerOnly);
}

namespace {
SecretStore*& installed() {
    static SecretStore* store = nullptr;
    return store;
}
} // namespace

SecretStore& SecretStore::instance() {
    // Tested first, so a call made while another store is installed does not build the system
    // store or ask for the keyring.
    if (installed())
        return *installed();
    static SystemSecretStore system(Keyring::system(), Paths::configDir() + "/secrets.ini");
    return system;
}

// Only the pointer is kept: the caller owns the store and must keep it alive until another one, or
// nullptr, is set.
void SecretStore::setInstance(SecretStore* store) { installed() = store; }

} // namespace platform
