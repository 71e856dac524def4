#include "platform/PeerLink.h"

#include "platform/Scheduler.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QUuid>

Q_LOGGING_CATEGORY(peerLog, "terminal.peer")

namespace platform {

namespace {

bool sameHost(const QHostAddress& a, const QHostAddress& b) {
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}

class NetworkPeerLink final : public PeerLink {
public:
    NetworkPeerLink(const PeerLinkConfig& config, PeerLinkDelegate* delegate)
        : PeerLink(delegate), m_config(config),
          m_selfId(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

    ~NetworkPeerLink() override { dropSocket(); }

    bool start() override {
        if (m_started)
            return true;
        m_server = new QTcpServer(this);
        if (!m_server->listen(m_config.listenAddress, m_config.listenPort)) {
            qCWarning(peerLog) << "cannot listen for peers:" << m_server->errorString();
            return false;
        }
        QObject::connect(m_server, &QTcpServer::newConnection, this, [this] { onNewConnection(); });
        m_udp = new QUdpSocket(this);
        if (!m_udp->bind(m_config.discoveryBindAddress, m_config.discoveryPort,
                         QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
            qCWarning(peerLog) << "cannot hear announcements:" << m_udp->errorString();
            return false;
        }
        QObject::connect(m_udp, &QUdpSocket::readyRead, this, [this] { onDatagrams(); });
        m_started = true;
        announce();
        Scheduler::repeatEvery(this, m_config.announceInterval, [this] { announceTick(); });
        return true;
    }

    QList<PeerInfo> peers() const override {
        QList<PeerInfo> list;
        for (const Known& known : m_peers)
            list.append(known.info);
        return list;
    }

    bool connectToPeer(const QString& peerId) override {
        if (m_state != State::Idle || !m_peers.contains(peerId))
            return false;
        m_peer = m_peers.value(peerId).info;
        m_state = State::Asking;
        attach(new QTcpSocket(this));
        QObject::connect(m_socket, &QTcpSocket::connected, this, [this] {
            QJsonObject hello{{"session", m_config.sessionId}, {"id", m_selfId}, {"name", m_config.displayName}};
            m_socket->write(frame(FrameKind::Hello, QJsonDocument(hello).toJson(QJsonDocument::Compact)));
            // The other terminal's user now decides; that takes longer than a frame.
            armTimeout(m_config.answerTimeout);
        });
        m_socket->connectToHost(m_peer.address, m_peer.port);
        armTimeout();
        return true;
    }

    void answerConnection(bool accept) override {
        if (m_state != State::Asked || !m_socket)
            return;
        if (!accept) {
            m_socket->write(frame(FrameKind::Refuse, {}));
            m_socket->flush();
            endConnection(Ending::Quiet);
            return;
        }
        m_socket->write(frame(FrameKind::Accept, {}));
        m_state = State::Paired;
        if (PeerLinkDelegate* d = delegate())
            d->peerConnected(m_peer);
    }

    bool send(const QByteArray& message, QString* error) override {
        if (m_state != State::Paired || !m_socket) {
            if (error)
                *error = QStringLiteral("not connected");
            return false;
        }
        if (!acceptMessage(message, error))
            return false;
        m_socket->write(frame(FrameKind::Message, message));
        return true;
    }

    void disconnect() override {
        if (m_socket)
            m_socket->flush();
        endConnection(Ending::Quiet);
    }

    bool isConnected() const override { return m_state == State::Paired; }

private:
    enum class State { Idle, Asking, Hello, Asked, Paired };
    enum class Ending { Quiet, Failed, Lost };
    struct Known {
        PeerInfo info;
        int silentTicks = 0;
    };

    void announce() {
        QJsonObject note{{"session", m_config.sessionId},
                         {"id", m_selfId},
                         {"name", m_config.displayName},
                         {"port", int(m_server->serverPort())}};
        m_udp->writeDatagram(QJsonDocument(note).toJson(QJsonDocument::Compact), m_config.announceAddress,
                             m_config.announcePort);
    }

    void announceTick() {
        bool changed = false;
        for (auto it = m_peers.begin(); it != m_peers.end();) {
            if (++it->silentTicks > m_config.forgetAfterAnnouncements) {
                it = m_peers.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
        announce();
        if (changed)
            if (PeerLinkDelegate* d = delegate())
                d->peerListChanged();
    }

    void onDatagrams() {
        bool changed = false;
        while (m_udp->hasPendingDatagrams()) {
            QHostAddress sender;
            QByteArray bytes(int(qMin<qint64>(m_udp->pendingDatagramSize(), 65536)), '\0');
            const qint64 read = m_udp->readDatagram(bytes.data(), bytes.size(), &sender);
            if (read < 0 || read > maxMessageSize)
                continue;
            bytes.truncate(int(read));
            const QJsonObject note = QJsonDocument::fromJson(bytes).object();
            const QString id = note.value("id").toString();
            const int port = note.value("port").toInt();
            // Terminals of another session are not this terminal's peers.
            if (note.value("session").toString() != m_config.sessionId || id.isEmpty() || id == m_selfId ||
                port <= 0 || port > 65535)
                continue;
            PeerInfo info{id, note.value("name").toString().left(64), sender, quint16(port)};
            Known& known = m_peers[id];
            if (known.info.name != info.name || !sameHost(known.info.address, sender) ||
                known.info.port != info.port)
                changed = true;
            known.info = info;
            known.silentTicks = 0;
        }
        if (changed)
            if (PeerLinkDelegate* d = delegate())
                d->peerListChanged();
    }

    void onNewConnection() {
        while (QTcpSocket* incoming = m_server->nextPendingConnection()) {
            const QHostAddress from = incoming->peerAddress();
            bool known = false;
            for (const Known& k : m_peers)
                known = known || sameHost(k.info.address, from);
            if (m_state != State::Idle) {
                // One pairing at a time: a second attempt is told no.
                qCInfo(peerLog) << "connection refused while busy:" << from.toString();
                incoming->write(frame(FrameKind::Refuse, {}));
                incoming->disconnectFromHost();
                QObject::connect(incoming, &QTcpSocket::disconnected, incoming, &QObject::deleteLater);
                continue;
            }
            if (!known) {
                qCInfo(peerLog) << "connection from an unknown address dropped:" << from.toString();
                incoming->abort();
                incoming->deleteLater();
                continue;
            }
            m_state = State::Hello;
            m_peer = PeerInfo{{}, {}, from, incoming->peerPort()};
            attach(incoming);
            armTimeout();
        }
    }

    void attach(QTcpSocket* socket) {
        m_socket = socket;
        m_decoder = FrameDecoder();
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this] { onClosed(); });
        QObject::connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
            if (m_socket && m_socket->error() != QAbstractSocket::RemoteHostClosedError)
                qCInfo(peerLog) << "peer connection failed:" << m_socket->errorString();
            onClosed();
        });
    }

    void onClosed() {
        if (m_state == State::Paired)
            endConnection(Ending::Lost);
        else if (m_state == State::Asking)
            endConnection(Ending::Failed, QStringLiteral("unreachable"));
        else
            endConnection(Ending::Quiet);
    }

    void onReadyRead() {
        if (!m_socket)
            return;
        if (!m_decoder.feed(m_socket->readAll())) {
            qCWarning(peerLog) << "unreadable frame from the peer; connection closed";
            onClosed();
            return;
        }
        Frame f;
        QPointer<NetworkPeerLink> alive(this);
        while (alive && m_socket && m_decoder.next(&f)) {
            handle(f);
        }
        if (!alive || !m_socket)
            return;
        if (!m_decoder.feed({})) {
            qCWarning(peerLog) << "unreadable frame from the peer; connection closed";
            onClosed();
            return;
        }
        if (m_decoder.partial() || m_state == State::Hello)
            armTimeout();
        else if (m_state == State::Asking)
            armTimeout(m_config.answerTimeout);
        else
            Scheduler::cancel(m_timeout);
    }

    void handle(const Frame& f) {
        switch (m_state) {
        case State::Hello: {
            const QJsonObject hello = QJsonDocument::fromJson(f.payload).object();
            const QString id = hello.value("id").toString();
            // Only a terminal that announces the same session from this address may ask.
            const bool listed = f.kind == FrameKind::Hello && m_peers.contains(id) &&
                                sameHost(m_peers.value(id).info.address, m_peer.address) &&
                                hello.value("session").toString() == m_config.sessionId;
            if (!listed) {
                qCInfo(peerLog) << "pairing request from an unlisted terminal dropped";
                endConnection(Ending::Quiet);
                return;
            }
            m_peer = m_peers.value(id).info;
            m_state = State::Asked;
            Scheduler::cancel(m_timeout);
            if (PeerLinkDelegate* d = delegate())
                d->peerConnectionAsked(m_peer);
            return;
        }
        case State::Asking:
            if (f.kind == FrameKind::Accept) {
                m_state = State::Paired;
                Scheduler::cancel(m_timeout);
                if (PeerLinkDelegate* d = delegate())
                    d->peerConnected(m_peer);
            } else {
                endConnection(Ending::Failed, QStringLiteral("refused"));
            }
            return;
        case State::Paired:
            if (f.kind != FrameKind::Message) {
                qCInfo(peerLog) << "unexpected frame from the peer dropped";
                return;
            }
            {
                QString reason;
                if (!acceptMessage(f.payload, &reason)) {
                    qCWarning(peerLog) << "peer message dropped:" << reason;
                    return;
                }
            }
            if (PeerLinkDelegate* d = delegate())
                d->peerReceived(f.payload);
            return;
        default:
            // Nothing is read before the pairing is settled.
            qCInfo(peerLog) << "frame before pairing dropped";
            return;
        }
    }

    void armTimeout(double seconds = -1) {
        Scheduler::cancel(m_timeout);
        m_timeout = Scheduler::callAfter(this, seconds < 0 ? m_config.readTimeout : seconds, [this] {
            qCWarning(peerLog) << "peer stopped answering; connection closed";
            if (m_state == State::Paired)
                endConnection(Ending::Lost);
            else if (m_state == State::Asking)
                endConnection(Ending::Failed, QStringLiteral("timed out"));
            else
                endConnection(Ending::Quiet);
        });
    }

    void dropSocket() {
        Scheduler::cancel(m_timeout);
        if (!m_socket)
            return;
        QTcpSocket* socket = m_socket;
        m_socket = nullptr;
        QObject::disconnect(socket, nullptr, this, nullptr);
        // What was written (a refusal) still leaves before the socket closes.
        socket->disconnectFromHost();
        if (socket->state() == QAbstractSocket::UnconnectedState)
            socket->deleteLater();
        else
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    void endConnection(Ending ending, const QString& reason = {}) {
        const State was = m_state;
        m_state = State::Idle;
        dropSocket();
        if (was == State::Idle)
            return;
        PeerLinkDelegate* d = delegate();
        if (!d)
            return;
        if (ending == Ending::Lost)
            d->peerLost();
        else if (ending == Ending::Failed)
            d->peerConnectFailed(reason);
    }

    PeerLinkConfig m_config;
    QString m_selfId;
    bool m_started = false;
    QTcpServer* m_server = nullptr;
    QUdpSocket* m_udp = nullptr;
    QMap<QString, Known> m_peers;
    State m_state = State::Idle;
    PeerInfo m_peer;
    QTcpSocket* m_socket = nullptr;
    FrameDecoder m_decoder;
    Scheduler::Id m_timeout = 0;
};

} // namespace

std::unique_ptr<PeerLink> PeerLink::create(const PeerLinkConfig& config, PeerLinkDelegate* delegate) {
    return std::make_unique<NetworkPeerLink>(config, delegate);
}

} // namespace platform
