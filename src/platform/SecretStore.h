#pragma once

#include <QHash>
#include <QString>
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

    // The store the program uses: the system keyring where one answers,
    // otherwise a file that only its owner can read.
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

// A file readable by its owner only (mode 0600) in the config folder. Used where
// no keyring answers; says so once in the log.
class FileSecretStore : public SecretStore {
public:
    explicit FileSecretStore(QString path);
    QString read(const QString& key) override;
    void write(const QString& key, const QString& value) override;

private:
    QString m_path;
};

} // namespace platform
