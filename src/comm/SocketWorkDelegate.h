#pragma once

#include <QString>

// The application controller's side of every POS operation. The sender is the
// operation's code ("DOWN", "UP", "DL", ...), or "DCSB" for a refused bill.
class SocketWorkDelegate {
public:
    virtual ~SocketWorkDelegate() = default;
    // A step of a chain begins.
    virtual void beginWorkWithSender(const QString& sender, const QString& message) = 0;
    // Progress of a chain or of a picture download.
    virtual void runingWorkWithSender(const QString& sender, bool succes, const QString& message) = 0;
    // The operation has ended; exactly once per operation.
    virtual void endWorkWithSender(const QString& sender, bool succes, const QString& message) = 0;
    // A step was suspended, or a picture failed: the user may retry.
    virtual void againConnWorkWithMessage() = 0;
};
