/*
 * Runs a TCP client against loopback sockets and compares the delegate callbacks, in order, with
 * an expected list. Each test hands a recorder to the client, starts a connection and waits for a
 * condition to hold before checking what was recorded. The cases cover an exchange with a live
 * server, a refused port, and targets or releases that must leave the recorder empty.
 */
#include "platform/TcpClient.h"
#include "support/TestPorts.h"
#include "support/TestWait.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Events keep their order and error number, while bytes are joined separately, so a reply split
// over several callbacks doesn't alter the event list.
class Recorder : public platform::TcpClientDelegate {
public:
    void tcpConnected() override { events << "connected"; }
    void tcpReceived(const QByteArray& bytes) override { received += bytes; }
    void tcpFailed(int errorNumber, const QString&) override {
        events << QString("failed %1").arg(errorNumber);
    }
    void tcpClosed() override { events << "closed"; }
    QStringList events;
    QByteArray received;
};

} // namespace

TEST(TcpClient, WritesQueuedBeforeTheConnectionArriveAndRepliesComeBack) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    Recorder recorder;
    // Declared after the recorder, so this handle goes first and the delegate pointer isn't left
    // behind by it.
    platform::TcpClientPtr client = platform::TcpClient::create(&recorder);
    ASSERT_TRUE(client->connectToHost("127.0.0.1", server.serverPort()));
    client->write("hello ");
    client->write("world");

    ASSERT_TRUE(waitUntil([&] { return server.hasPendingConnections(); }));
    QTcpSocket* peer = server.nextPendingConnection();
    QByteArray got;
    // TCP keeps no write boundaries, so each poll appends whatever has arrived until both writes
    // are joined.
    ASSERT_TRUE(waitUntil([&] {
        got += peer->readAll();
        return got == "hello world";
    }));
    EXPECT_TRUE(client->isConnected());
    peer->write("answer");
    ASSERT_TRUE(waitUntil([&] { return recorder.received == "answer"; }));

    // The peer closing its end is reported as a reset, then the closing.
    peer->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return recorder.events.contains("closed"); }));
    EXPECT_EQ(recorder.events, QStringList({"connected", "failed 54", "closed"}));
}

TEST(TcpClient, RefusedConnectionReportsSixtyOneThenClosed) {
    Recorder recorder;
    platform::TcpClientPtr client = platform::TcpClient::create(&recorder);
    RefusingPort refusing;
    ASSERT_TRUE(client->connectToHost("127.0.0.1", refusing.port()));
    client->write("lost");
    ASSERT_TRUE(waitUntil([&] { return recorder.events.contains("closed"); }));
    EXPECT_EQ(recorder.events, QStringList({"failed 61", "closed"}));
}

TEST(TcpClient, ImpossibleTargetsAreNotAttemptedAndAReleasedClientIsSilent) {
    Recorder recorder;
    EXPECT_FALSE(platform::TcpClient::create(&recorder)->connectToHost("", 2011));
    // Ports end at 65535, so 70000 can't be a target.
    EXPECT_FALSE(platform::TcpClient::create(&recorder)->connectToHost("127.0.0.1", 70000));

    platform::TcpClientPtr client = platform::TcpClient::create(&recorder);
    RefusingPort refusing;
    ASSERT_TRUE(client->connectToHost("127.0.0.1", refusing.port()));
    // Released before events are settled, while the refusal is still unreported. The empty list
    // also shows that the two rejected targets above made no callback.
    client.reset();
    settleEvents();
    EXPECT_TRUE(recorder.events.isEmpty());
}
