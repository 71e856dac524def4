#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// Keeps secrets (waiter passwords, authorisation codes, tokens) out of the
// database, the INI files and the logs. Reads are synchronous: the store keeps
// what it has read or written in memory.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // The stored secret, or the empty text when there is none.
    virtual QString read(const QString& key) = 0;
    // Stores the secret; an empty value removes it.
    virtual void write(const QString& key, const QString& value) = 0;

    // The store the program uses: the desktop keyring, with a file that only
    // its owner can read for what the keyring does not take (SystemSecretStore).
    static SecretStore& instance();
    // Replaces the store (tests pass a MemorySecretStore); nullptr restores the default.
    static void setInstance(SecretStore* store);
};

class MemorySecretStore : public SecretStore {
public:
    QString read(const QString& key) override { return m_values.value(key); }
    void write(const QString& key, const QString& value) override;

private:
    QHash<QString, QString> m_values;
};

// A file readable by its owner only (mode 0600): where there is no keyring,
// and for what the keyring has not taken yet.
class FileSecretStore : public SecretStore {
public:
    explicit FileSecretStore(QString path);
    QString read(const QString& key) override;
    void write(const QString& key, const QString& value) override;

    // Whether the file has an entry for the key; an entry may be empty, which
    // stands for a removal the keyring has not heard of yet.
    bool holds(const QString& key) const;
    // Keeps an entry, an empty value included.
    void hold(const QString& key, const QString& value);
    // Drops the entries.
    void release(const QStringList& keys);
    QStringList keys() const;

private:
    // Makes the file and its folder, owner-only, before a secret goes in.
    void ensureOwnerOnly();

    QString m_path;
};

} // namespace platform
