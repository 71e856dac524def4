#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace platform {

// A keyring of the desktop, as the secret store sees it. Each call waits a
// bounded time for an answer; an unlock prompt or a hung service makes it
// come back without one, and the work may still happen later.
class Keyring {
public:
    virtual ~Keyring() = default;
    // The stored text ("" when there is no entry), or nothing when the keyring
    // did not answer in time or failed.
    virtual std::optional<QString> read(const QString& key) = 0;
    // Stores the text (an empty one removes the entry); true once the keyring
    // has confirmed it.
    virtual bool write(const QString& key, const QString& value) = 0;

    // The desktop keyring (Secret Service), or nullptr in a build without one.
    static std::unique_ptr<Keyring> system();
};

} // namespace platform
