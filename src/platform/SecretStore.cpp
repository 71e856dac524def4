#include "platform/SecretStore.h"

#include "platform/Paths.h"

#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QThread>

#ifdef TERMINAL_HAVE_KEYCHAIN
#include <QSemaphore>
#include <memory>
#include <qt6keychain/keychain.h>
#endif

namespace platform {

void MemorySecretStore::write(const QString& key, const QString& value) {
    if (value.isEmpty())
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

FileSecretStore::FileSecretStore(QString path) : m_path(std::move(path)) {}

QString FileSecretStore::read(const QString& key) {
    QSettings s(m_path, QSettings::IniFormat);
    return s.value(key).toString();
}

void FileSecretStore::write(const QString& key, const QString& value) {
    {
        // Create the file owner-only before anything is written to it.
        QFile f(m_path);
        if (!f.exists() && f.open(QIODevice::WriteOnly))
            f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSettings s(m_path, QSettings::IniFormat);
    if (value.isEmpty())
        s.remove(key);
    else
        s.setValue(key, value);
    s.sync();
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

namespace {

constexpr auto kService = "OrderingTerminal";

#ifdef TERMINAL_HAVE_KEYCHAIN
// Runs keyring jobs on a thread of their own so that the main thread can wait
// for an answer without spinning a nested event loop.
class KeychainRunner {
public:
    KeychainRunner() {
        m_thread.setObjectName("keychain");
        m_thread.start();
        m_context.moveToThread(&m_thread);
    }
    ~KeychainRunner() {
        m_thread.quit();
        m_thread.wait();
    }

    // Returns false when the keyring did not answer in time or reported an error
    // other than "no such entry".
    bool read(const QString& key, QString* value) {
        auto reply = std::make_shared<Reply>();
        QMetaObject::invokeMethod(&m_context, [reply, key] {
            auto* job = new QKeychain::ReadPasswordJob(kService);
            job->setKey(key);
            QObject::connect(job, &QKeychain::Job::finished, [reply, job] {
                reply->ok = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
                if (job->error() == QKeychain::NoError)
                    reply->value = job->textData();
                reply->done.release();
            });
            job->start();
        });
        if (!reply->done.tryAcquire(1, kWaitMs) || !reply->ok)
            return false;
        *value = reply->value;
        return true;
    }

    bool write(const QString& key, const QString& value) {
        auto reply = std::make_shared<Reply>();
        QMetaObject::invokeMethod(&m_context, [reply, key, value] {
            QKeychain::Job* job;
            if (value.isEmpty()) {
                auto* del = new QKeychain::DeletePasswordJob(kService);
                del->setKey(key);
                job = del;
            } else {
                auto* w = new QKeychain::WritePasswordJob(kService);
                w->setKey(key);
                w->setTextData(value);
                job = w;
            }
            QObject::connect(job, &QKeychain::Job::finished, [reply, job] {
                reply->ok = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
                reply->done.release();
            });
            job->start();
        });
        return reply->done.tryAcquire(1, kWaitMs) && reply->ok;
    }

private:
    // Shared with the job, which may answer after the wait has given up.
    struct Reply {
        QSemaphore done;
        bool ok = false;
        QString value;
    };
    static constexpr int kWaitMs = 3000;
    QThread m_thread;
    QObject m_context;
};
#endif

// The keyring while it answers; the owner-only file from the first time it does not.
class SystemSecretStore : public SecretStore {
public:
    SystemSecretStore() : m_file(Paths::configDir() + "/secrets.ini") {}

    QString read(const QString& key) override {
        if (auto it = m_cache.constFind(key); it != m_cache.constEnd())
            return *it;
        QString value;
#ifdef TERMINAL_HAVE_KEYCHAIN
        if (!m_keyringFailed && !m_keychain.read(key, &value))
            fallBack();
#endif
        if (useFile())
            value = m_file.read(key);
        m_cache.insert(key, value);
        return value;
    }

    void write(const QString& key, const QString& value) override {
        m_cache.insert(key, value);
#ifdef TERMINAL_HAVE_KEYCHAIN
        if (!m_keyringFailed && !m_keychain.write(key, value))
            fallBack();
#endif
        if (useFile())
            m_file.write(key, value);
    }

private:
    bool useFile() {
#ifndef TERMINAL_HAVE_KEYCHAIN
        fallBack();
#endif
        return m_keyringFailed;
    }
    void fallBack() {
        if (!m_keyringFailed)
            qWarning() << "no keyring answers; secrets are kept in an owner-only file";
        m_keyringFailed = true;
    }

    FileSecretStore m_file;
    QHash<QString, QString> m_cache;
    bool m_keyringFailed = false;
#ifdef TERMINAL_HAVE_KEYCHAIN
    KeychainRunner m_keychain;
#endif
};

SecretStore*& installed() {
    static SecretStore* store = nullptr;
    return store;
}

} // namespace

SecretStore& SecretStore::instance() {
    if (installed())
        return *installed();
    static SystemSecretStore system;
    return system;
}

void SecretStore::setInstance(SecretStore* store) { installed() = store; }

} // namespace platform
