#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

// What a TcpClient reports, always on the main thread. A failure is reported
// with a BSD socket error number (the same on every system), then the closing.
class TcpClientDelegate {
public:
    virtual ~TcpClientDelegate() = default;
    virtual void tcpConnected() {}
    virtual void tcpReceived(const QByteArray& bytes) = 0;
    virtual void tcpFailed(int errorNumber, const QString& description) {}
    // The connection has closed, by a failure or by the peer.
    virtual void tcpClosed() {}
};

class TcpClient;

// Deleting a client from inside one of its own callbacks is safe: the client
// is detached at once and destroyed on a later turn of the event loop.
struct TcpClientDeleter {
    void operator()(TcpClient* client) const;
};
using TcpClientPtr = std::unique_ptr<TcpClient, TcpClientDeleter>;

// A TCP client socket: connect, write (queued until the connection is up),
// read whatever arrives, close. The real one runs over QTcpSocket; tests
// substitute their own through a factory.
class TcpClient : public QObject {
public:
    // BSD socket error numbers, whatever the system's own numbers are.
    static constexpr int kConnectionReset = 54;
    static constexpr int kNotConnected = 57;
    static constexpr int kTimedOut = 60;
    static constexpr int kConnectionRefused = 61;
    static constexpr int kHostUnreachable = 65;
    static constexpr int kOtherError = 5;

    using Factory = std::function<TcpClientPtr(TcpClientDelegate*)>;

    explicit TcpClient(TcpClientDelegate* delegate) : m_delegate(delegate) {}
    ~TcpClient() override = default;

    // Starts connecting; false when the attempt cannot start (no host, a port
    // out of range). The outcome arrives through the delegate.
    virtual bool connectToHost(const QString& host, int port) = 0;
    virtual void write(const QByteArray& bytes) = 0;
    // Closes the connection without reporting anything more.
    virtual void close() = 0;
    virtual bool isConnected() const = 0;
    // A readable description for logs: "host:port (state)".
    virtual QString description() const = 0;

    void detach() {
        m_delegate = nullptr;
        close();
    }

    // A client over QTcpSocket.
    static TcpClientPtr create(TcpClientDelegate* delegate);

protected:
    TcpClientDelegate* delegate() const { return m_delegate; }

private:
    TcpClientDelegate* m_delegate;
};

} // namespace platform
