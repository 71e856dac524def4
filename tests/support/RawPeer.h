#pragma once

#include "platform/PeerLink.h"
#include "support/TestPorts.h"
#include "support/TestWait.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUdpSocket>

// Helpers for tests of the network peer link on 127.0.0.1.
namespace peertest {

inline const QHostAddress loopback{QHostAddress::LocalHost};

// A link's configuration that announces to and hears on the given ports of
// 127.0.0.1 instead of broadcasting.
inline platform::PeerLinkConfig loopbackConfig(const QString& session, const QString& name, quint16 hearOn,
                                               quint16 announceTo) {
    platform::PeerLinkConfig c;
    c.sessionId = session;
    c.displayName = name;
    c.announceAddress = loopback;
    c.announcePort = announceTo;
    c.discoveryBindAddress = loopback;
    c.discoveryPort = hearOn;
    c.listenAddress = loopback;
    return c;
}

// A hand-made terminal: it announces itself to a link and talks to it over
// a raw socket, so the test controls every byte.
struct RawPeer {
    QString id = QStringLiteral("raw-peer");
    QString session = QStringLiteral("S");
    QTcpSocket socket;
    QByteArray in;

    void announce(quint16 toPort, quint16 tcpPort = 40000, const QString& name = QStringLiteral("raw")) {
        QUdpSocket udp;
        QJsonObject note{{"session", session}, {"id", id}, {"name", name}, {"port", int(tcpPort)}};
        udp.writeDatagram(QJsonDocument(note).toJson(QJsonDocument::Compact), loopback, toPort);
        settleEvents();
    }
    bool connectTo(quint16 port, const QHostAddress& from = loopback) {
        if (from != loopback)
            socket.bind(from);
        socket.connectToHost(loopback, port);
        return socket.waitForConnected(30000);
    }
    static QByteArray helloFrame(const QString& id, const QString& session) {
        QJsonObject h{{"session", session}, {"id", id}, {"name", "raw"}};
        return platform::PeerLink::frame(platform::PeerLink::FrameKind::Hello, QJsonDocument(h).toJson());
    }
    void hello() {
        socket.write(helloFrame(id, session));
        socket.flush();
    }
    void write(const QByteArray& bytes) {
        socket.write(bytes);
        socket.flush();
        settleEvents(20);
    }
    QByteArray readAll() {
        settleEvents(20);
        in += socket.readAll();
        return in;
    }
    bool closedByOtherSide() {
        return waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; });
    }
};

// The TCP port a link takes connections on, read from its announcement.
inline quint16 listenPortOf(QUdpSocket& ears) {
    if (!waitUntil([&] { return ears.hasPendingDatagrams(); }))
        return 0;
    QByteArray note(int(ears.pendingDatagramSize()), '\0');
    ears.readDatagram(note.data(), note.size());
    return quint16(QJsonDocument::fromJson(note).object().value("port").toInt());
}

} // namespace peertest
