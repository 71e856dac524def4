#pragma once

#include <QString>

// What SocketHelper reports to its one user, SocketWork.
class SocketDelegate {
public:
    virtual ~SocketDelegate() = default;
    // The connection has closed after a reported failure (the name is historical).
    virtual void connected(const QString& description) = 0;
    // A connection failure ("60", "61", "65"), no server address ("conn"), or a
    // request that got no usable reply and cannot be resumed ("call").
    virtual void connectErrorWithSender(const QString& sender, const QString& message) = 0;
    // One decoded reply.
    virtual void readMessage(const QString& message) = 0;
    // A request of a resumable step got no reply in time.
    virtual void discontinue() = 0;
};
