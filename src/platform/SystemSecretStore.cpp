#include "platform/SystemSecretStore.h"

#include <QDebug>

namespace platform {

SystemSecretStore::SystemSecretStore(std::unique_ptr<Keyring> keyring, const QString& filePath)
    : m_keyring(std::move(keyring)), m_file(filePath) {}

QString SystemSecretStore::read(const QString& key) {
    const QMutexLocker lock(&m_mutex);
    if (auto it = m_known.constFind(key); it != m_known.constEnd())
        return *it;
    if (!m_started && m_keyring) {
        m_started = true;
        moveFileToKeyring();
    }
    // What the file holds is newer than anything in the keyring.
    if (!m_keyring || m_file.holds(key)) {
        const QString value = m_file.read(key);
        m_known.insert(key, value);
        return value;
    }
    const std::optional<QString> answer = m_keyring->read(key);
    if (!answer) {
        if (!m_toldSilent)
            qWarning() << "the keyring does not answer; secrets kept there read empty until it does";
        m_toldSilent = true;
        return QString();
    }
    m_toldSilent = false;
    m_known.insert(key, *answer);
    moveFileToKeyring();
    return *answer;
}

void SystemSecretStore::write(const QString& key, const QString& value) {
    const QMutexLocker lock(&m_mutex);
    m_started = true;
    m_known.insert(key, value);
    // What the file holds goes first, so that the keyring never gets an older
    // value after this one.
    if (m_keyring && moveFileToKeyring() && m_keyring->write(key, value))
        return;
    if (!m_keyring) {
        m_file.write(key, value);
        return;
    }
    if (!m_toldFile)
        qWarning() << "the keyring did not take a secret; it is kept in an owner-only file until it does";
    m_toldFile = true;
    // An empty entry is kept too: it stands in front of an older value in the keyring.
    m_file.hold(key, value);
}

bool SystemSecretStore::moveFileToKeyring() {
    const QStringList keys = m_file.keys();
    QStringList moved;
    for (const QString& key : keys) {
        if (!m_keyring->write(key, m_file.read(key)))
            break;
        moved << key;
    }
    if (moved.isEmpty())
        return keys.isEmpty();
    m_file.release(moved);
    qInfo() << "secrets moved from the owner-only file into the keyring:" << moved.size();
    m_toldFile = false;
    return moved.size() == keys.size();
}

} // namespace platform
