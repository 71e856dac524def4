#pragma once

#include "platform/Keyring.h"
#include "platform/SecretStore.h"

#include <QHash>
#include <QMutex>
#include <memory>

namespace platform {

// The store the program uses: the keyring, and an owner-only file for what the
// keyring has not taken (it answered late or not at all, or there is none).
// Each key has one current place: the file while it holds the key, else the
// keyring. An entry stays in the file until the keyring confirms it, and moves
// into the keyring as soon as the keyring answers again, in this run or a
// later one; so a slow keyring never leaves an older value in front of a newer.
// A key whose only copy is in a keyring that does not answer reads empty, and
// is asked for again at the next read.
// Safe to use from any thread: account and token work also runs on worker
// threads, so one lock covers the memory, the file and the keyring's calls.
class SystemSecretStore : public SecretStore {
public:
    // keyring may be null: then the file holds everything.
    SystemSecretStore(std::unique_ptr<Keyring> keyring, const QString& filePath);

    QString read(const QString& key) override;
    void write(const QString& key, const QString& value) override;

private:
    // Hands what the file holds to the keyring until it fails to confirm an
    // entry; true when the file holds nothing any more. Needs a keyring.
    bool moveFileToKeyring();

    QMutex m_mutex;
    std::unique_ptr<Keyring> m_keyring;
    FileSecretStore m_file;
    // What this run has read or written.
    QHash<QString, QString> m_known;
    bool m_started = false;
    bool m_toldFile = false;
    bool m_toldSilent = false;
};

} // namespace platform
