/*
 * Runs a TCP connection over a QTcpSocket and passes its events to a delegate. connectToHost()
 * wires the socket's signals to the handlers below; bytes written before the connection is up wait
 * in m_pending, and onConnected() sends them. A failure goes out as a fixed error number, and the
 * closing follows on a later turn of the event loop. m_closed keeps the closing from being
 * reported twice, or after close().
 */
#include "platform/TcpClient.h"

#include <QPointer>
#include <QTcpSocket>

namespace platform {

void TcpClientDeleter::operator()(TcpClient* client) const {
    if (!client)
        return;
    // Clears the delegate before closing, so nothing reaches it while the client waits to be
    // destroyed.
    client->detach();
    client->deleteLater();
}

namespace {

class QtTcpClient final : public TcpClient {
public:
    using TcpClient::TcpClient;
    // Cuts the socket's signals while this class's members still exist.
    ~QtTcpClient() override { close(); }

    bool connectToHost(const QString& host, int port) override {
        // A client that still holds a socket refuses a second attempt, even after the peer has
        // closed; close() lets go of the socket.
        if (m_socket || host.isEmpty() || port < 0 || port > 65535)
            return false;
        m_host = host;
        m_port = port;
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::connected, this, &QtTcpClient::onConnected);
        connect(m_socket, &QTcpSocket::readyRead, this, &QtTcpClient::onReadyRead);
        connect(m_socket, &QTcpSocket::errorOccurred, this, &QtTcpClient::onError);
        connect(m_socket, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
            // Reported a turn later, so that a failure always comes before its closing.
            if (s == QAbstractSocket::UnconnectedState)
                QMetaObject::invokeMethod(this, &QtTcpClient::reportClosed, Qt::QueuedConnection);
        });
        m_socket->connectToHost(host, quint16(port));
        return true;
    }

    void write(const QByteArray& bytes) override {
        if (!m_socket)
            return;
        if (m_socket->state() == QAbstractSocket::ConnectedState) {
            m_socket->write(bytes);
            // Out at once, not on the next turn of the event loop: the caller
            // may have a page to store before it returns there, and the
            // server can prepare its answer meanwhile.
            m_socket->flush();
        } else if (!m_closed)
            m_pending += bytes;
    }

    void close() override {
        if (!m_socket)
            return;
        // Comes before abort(), whose state change would otherwise queue a closing report. The
        // socket goes by deleteLater() because close() may be called from within one of its
        // signals.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
        m_pending.clear();
        m_closed = true;
    }

    bool isConnected() const override {
        return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
    }

    QString description() const override {
        return QString("%1:%2%3").arg(m_host).arg(m_port).arg(isConnected() ? "" : " (not connected)");
    }

private:
    void onConnected() {
        m_everConnected = true;
        if (!m_pending.isEmpty()) {
            // Sent before the delegate hears of the connection, so that anything it writes in
            // tcpConnected() follows the earlier bytes.
            m_socket->write(m_pending);
            m_pending.clear();
        }
        if (auto* d = delegate())
            d->tcpConnected();
    }

    void onReadyRead() {
        const QByteArray bytes = m_socket->readAll();
        if (auto* d = delegate(); d && !bytes.isEmpty())
            d->tcpReceived(bytes);
    }

    void onError(QAbstractSocket::SocketError error) {
        // Tells a network error before the connection was ever up (65, host unreachable) from one
        // after it (57, not connected).
        const bool connecting = !m_everConnected && m_socket->state() != QAbstractSocket::ConnectedState;
        int number = kOtherError;
        switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            number = kConnectionRefused;
            break;
        case QAbstractSocket::SocketTimeoutError:
            number = kTimedOut;
            break;
        case QAbstractSocket::HostNotFoundError:
            number = kHostUnreachable;
            break;
        case QAbstractSocket::NetworkError:
            number = connecting ? kHostUnreachable : kNotConnected;
            break;
        case QAbstractSocket::RemoteHostClosedError:
            // Qt raises this error for an orderly close by the peer too, so the delegate then gets
            // 54 followed by the closing.
            number = kConnectionReset;
            break;
        default:
            break;
        }
        if (auto* d = delegate())
            d->tcpFailed(number, m_socket ? m_socket->errorString() : QString());
    }

    void reportClosed() {
        // A close() made after this call was queued has already set the flag, and the delegate
        // hears nothing.
        if (m_closed)
            return;
        m_closed = true;
        m_pending.clear();
        if (auto* d = delegate())
            d->tcpClosed();
    }

    QTcpSocket* m_socket = nullptr;
    QByteArray m_pending;
    QString m_host;
    int m_port = 0;
    bool m_closed = false;
    bool m_everConnected = false;
};

} // namespace

TcpClientPtr TcpClient::create(TcpClientDelegate* delegate) {
    return TcpClientPtr(new QtTcpClient(delegate));
}

} // namespace platform
