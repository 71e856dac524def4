/*
 * Lets a test act as the network: each event is passed straight to the delegate, if there is one,
 * before the call returns.
 */
#include "support/FakeTcpClient.h"

bool FakeTcpClient::connectToHost(const QString& h, int p) {
    host = h;
    port = p;
    return acceptConnect;
}

void FakeTcpClient::connectNow() {
    m_connected = true;
    if (auto* d = delegate())
        d->tcpConnected();
}

void FakeTcpClient::receive(const QByteArray& bytes) {
    if (auto* d = delegate())
        d->tcpReceived(bytes);
}

void FakeTcpClient::fail(int errorNumber) {
    if (auto* d = delegate())
        d->tcpFailed(errorNumber, QString("error %1").arg(errorNumber));
    if (auto* d = delegate())
        d->tcpClosed();
}

platform::TcpClient::Factory FakeTcpClientFactory::factory() {
    // The lambda keeps a pointer to this factory, which must outlive it. Each client copies
    // acceptConnect when made, so later changes affect only new ones.
    return [this](platform::TcpClientDelegate* delegate) {
        auto* client = new FakeTcpClient(delegate);
        client->acceptConnect = acceptConnect;
        created.append(client);
        return platform::TcpClientPtr(client);
    };
}
