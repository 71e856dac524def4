#pragma once

#include "platform/TcpClient.h"

#include <QList>
#include <QPointer>

// A socket that goes nowhere: it records what the link asks of it, and the
// test plays the network's part through connectNow(), receive() and fail().
class FakeTcpClient : public platform::TcpClient {
public:
    using TcpClient::TcpClient;

    bool connectToHost(const QString& host, int port) override;
    void write(const QByteArray& bytes) override { writes.append(bytes); }
    void close() override { closed = true; }
    bool isConnected() const override { return m_connected && !closed; }
    QString description() const override { return QString("fake %1:%2").arg(host).arg(port); }

    void connectNow();
    void receive(const QByteArray& bytes);
    void fail(int errorNumber);

    // What connectToHost answers.
    bool acceptConnect = true;
    QString host;
    int port = -1;
    QList<QByteArray> writes;
    bool closed = false;

private:
    bool m_connected = false;
};

// Hands out fake clients and keeps track of them; the link owns them, so a
// dropped one reads as null once it has been deleted.
class FakeTcpClientFactory {
public:
    platform::TcpClient::Factory factory();
    FakeTcpClient* last() const { return created.isEmpty() ? nullptr : created.last(); }

    bool acceptConnect = true;
    QList<QPointer<FakeTcpClient>> created;
};
