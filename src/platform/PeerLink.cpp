/*
 * Finds terminals of the same session through UDP announcements and pairs with one of them over a
 * TCP connection that carries frames. The datagrams fill m_peers, which decides whom
 * connectToPeer() may call and which callers get a hearing. One socket and one state serve both
 * roles: the asking side goes from Idle through Asking to Paired, the asked side from Idle through
 * Hello and Asked to Paired. An attempt or pairing that ends goes through endConnection() back to
 * Idle. start() has to come first, as it opens the listener and begins the announcements.
 */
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

// The same IPv4 host can show up as a plain address on one socket and as an IPv4-mapped IPv6
// address on another; both have to compare equal.
bool sameHost(const QHostAddress& a, const QHostAddress& b) {
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}

// The server and the datagram socket are children of this object and go with it. The delegate is
// fetched anew for each call, as there may be none. It may disconnect or even delete the link from
// inside a callback, so the state is settled before it is called.
class NetworkPeerLink final : public PeerLink {
public:
    // The identifier is random and new for each object, so a restarted terminal is listed by the
    // others as a new one while its old entry lapses through silence.
    NetworkPeerLink(const PeerLinkConfig& config, PeerLinkDelegate* delegate)
        : PeerLink(delegate), m_config(config), m_selfId(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    }

    // dropSocket() detaches the socket's signals, so its closing cannot call back into an object
    // that is being destroyed.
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
        // Sharing the address lets several programs on one machine listen for announcements on the
        // same port.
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

    // True means only that the attempt has begun. Its outcome comes later as peerConnected() or
    // peerConnectFailed(), unless disconnect() ends it first, which reports nothing.
    bool connectToPeer(const QString& peerId) override {
        if (m_state != State::Idle || !m_peers.contains(peerId))
            return false;
        // A copy, so the attempt keeps its peer's details even if the listing is forgotten
        // meanwhile.
        m_peer = m_peers.value(peerId).info;
        m_state = State::Asking;
        attach(new QTcpSocket(this));
        QObject::connect(m_socket, &QTcpSocket::connected, this, [this] {
            QJsonObject hello{
                {"session", m_config.sessionId}, {"id", m_selfId}, {"name", m_config.displayName}};
            m_socket->write(frame(FrameKind::Hello, QJsonDocument(hello).toJson(QJsonDocument::Compact)));
            // The other terminal's user now decides; that takes longer than a frame.
            armTimeout(m_config.answerTimeout);
        });
        m_socket->connectToHost(m_peer.address, m_peer.port);
        // Until the connection stands the read time-out applies; the connected handler above then
        // replaces it with the answer time-out.
        armTimeout();
        return true;
    }

    void answerConnection(int request, bool accept) override {
        // An answer given to a question that has gone (its terminal left, and
        // maybe another asked since) must not pair anyone.
        if (m_state != State::Asked || !m_socket || request != m_request) {
            qCInfo(peerLog) << "answer to a request that is no longer open ignored";
            return;
        }
        if (!accept) {
            m_socket->write(frame(FrameKind::Refuse, {}));
            m_socket->flush();
            // Ending::Here keeps the delegate from being told of its own refusal.
            endConnection(Ending::Here);
            return;
        }
        m_socket->write(frame(FrameKind::Accept, {}));
        m_state = State::Paired;
        m_request = 0;
        // The limit for Hello frames, set in onNewConnection(), gives way to the full one before
        // messages arrive.
        m_decoder.setLimit(FrameDecoder::maxFrame);
        // The question can no longer lapse. From here on a quiet link stays open; only a
        // half-received frame starts the clock again.
        Scheduler::cancel(m_timeout);
        if (PeerLinkDelegate* d = delegate())
            d->peerConnected(m_peer);
    }

    // True means that the message was handed to the socket, not that the peer has it. Arriving
    // messages go through the same acceptMessage() check, so both directions follow one rule.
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

    // Also takes back an attempt still under way or drops an open question; from Idle it changes
    // nothing.
    void disconnect() override {
        if (m_socket)
            m_socket->flush();
        endConnection(Ending::Here);
    }

    bool isConnected() const override { return m_state == State::Paired; }

private:
    // Asking: this side has called and waits for the answer. Hello: a caller has connected but has
    // not yet said who it is. Asked: its question lies with the delegate.
    enum class State { Idle, Asking, Hello, Asked, Paired };
    // Here: ended by this side (an answer, a disconnect), nothing to report.
    // Quiet: ended before any pairing was made or asked for here.
    enum class Ending { Here, Quiet, Failed, Lost };
    struct Known {
        PeerInfo info;
        // Own announcement rounds since this terminal was last heard.
        int silentTicks = 0;
        // An announcement moving it was logged (once per listing).
        bool moveLogged = false;
    };

    void announce() {
        // The port is the one the server really got, which matters when the configured port is 0
        // and the system picks one.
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
            // With a limit of 3, the fourth round without a word removes the entry.
            if (++it->silentTicks > m_config.forgetAfterAnnouncements) {
                it = m_peers.erase(it);
                changed = true;
                // Room has come free, so a list that fills up again is worth a new warning.
                m_fullLogged = false;
            } else {
                ++it;
            }
        }
        announce();
        if (changed)
            if (PeerLinkDelegate* d = delegate())
                d->peerListChanged();
    }

    // Empties the whole queue before it tells the delegate, so a burst of announcements causes one
    // list change and not one for each datagram.
    void onDatagrams() {
        bool changed = false;
        while (m_udp->hasPendingDatagrams()) {
            QHostAddress sender;
            QByteArray bytes(int(qMin<qint64>(m_udp->pendingDatagramSize(), 65536)), '\0');
            const qint64 read = m_udp->readDatagram(bytes.data(), bytes.size(), &sender);
            // The read has already taken an oversized datagram off the queue, so skipping it lets
            // the loop go on to the next.
            if (read < 0 || read > maxMessageSize)
                continue;
            // Cuts the buffer to what was read, so that no zero padding reaches the parser.
            bytes.truncate(int(read));
            const std::optional<PeerInfo> heard =
                readAnnouncement(bytes, m_config.sessionId, m_selfId, sender);
            if (!heard)
                continue;
            const PeerInfo& info = *heard;
            const QString& id = info.peerId;
            const int port = info.port;
            const auto listed = m_peers.find(id);
            if (listed == m_peers.end()) {
                // Room is kept for the terminals already listed: a flood of
                // new identifiers waits until some of them are forgotten.
                if (m_peers.size() >= maxListedPeers) {
                    if (!m_fullLogged)
                        qCWarning(peerLog) << "list of nearby terminals full; new terminals are not listed";
                    m_fullLogged = true;
                    continue;
                }
                m_peers.insert(id, Known{info, 0, false});
                changed = true;
                continue;
            }
            Known& known = *listed;
            // A listed terminal keeps its address and port until it is
            // forgotten: anyone may repeat its identifier, and the pairing
            // meant for it must not go elsewhere.
            if (!sameHost(known.info.address, sender) || known.info.port != info.port) {
                if (!known.moveLogged)
                    qCWarning(peerLog)
                        << "announcement moving a listed terminal dropped:" << sender.toString() << port;
                known.moveLogged = true;
                continue;
            }
            // A new name is taken over, as it does not change where a pairing goes; an unchanged
            // one does not trouble the delegate.
            if (known.info.name != info.name)
                changed = true;
            known.info.name = info.name;
            // Only an announcement from the listed address and port gets this far, so a copy sent
            // from elsewhere does not keep a vanished terminal in the list.
            known.silentTicks = 0;
        }
        if (changed)
            if (PeerLinkDelegate* d = delegate())
                d->peerListChanged();
    }

    void onNewConnection() {
        while (QTcpSocket* incoming = m_server->nextPendingConnection()) {
            const QHostAddress from = incoming->peerAddress();
            // Only the address is compared: the port of an incoming connection is a temporary one
            // of the caller, not the port it announced.
            bool known = false;
            for (const Known& k : m_peers)
                known = known || sameHost(k.info.address, from);
            if (m_state != State::Idle) {
                // One pairing at a time: a second attempt is told no.
                qCInfo(peerLog) << "connection refused while busy:" << from.toString();
                incoming->write(frame(FrameKind::Refuse, {}));
                // This closes the socket only after the refusal has been written out; the socket
                // is then deleted from its own disconnected signal.
                incoming->disconnectFromHost();
                QObject::connect(incoming, &QTcpSocket::disconnected, incoming, &QObject::deleteLater);
                continue;
            }
            if (!known) {
                qCInfo(peerLog) << "connection from an unknown address dropped:" << from.toString();
                // abort() closes at once and sends no refusal to an address that is not listed.
                incoming->abort();
                incoming->deleteLater();
                continue;
            }
            m_state = State::Hello;
            // Provisional: identifier and name are empty until the Hello arrives, and handle()
            // then puts the listed entry in its place.
            m_peer = PeerInfo{{}, {}, from, incoming->peerPort()};
            attach(incoming, FrameDecoder::maxHelloFrame);
            // The whole Hello is due within the time-out from here; bytes that
            // trickle in do not extend it, or one stranger could hold the only
            // slot for as long as it liked.
            armTimeout();
        }
    }

    void attach(QTcpSocket* socket, quint32 frameLimit = FrameDecoder::maxFrame) {
        m_socket = socket;
        // A new decoder makes sure that no leftover bytes of an earlier connection are read as
        // part of this one.
        m_decoder = FrameDecoder(frameLimit);
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
        // A failing socket may send both an error and disconnected. The first one to arrive leads
        // to dropSocket(), which detaches the other.
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this] { onClosed(); });
        QObject::connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
            if (m_socket && m_socket->error() != QAbstractSocket::RemoteHostClosedError)
                qCInfo(peerLog) << "peer connection failed:" << m_socket->errorString();
            onClosed();
        });
    }

    // What the delegate hears depends on how far things had come: a lost pairing, a failed attempt
    // or, on the asked side, at most that the question is withdrawn.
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
        // handle() calls the delegate, which may end the connection or delete this object, so both
        // are checked before another frame is taken.
        QPointer<NetworkPeerLink> alive(this);
        while (alive && m_socket && m_decoder.next(&f)) {
            handle(f);
        }
        if (!alive || !m_socket)
            return;
        // Adds no bytes; the result tells whether the decoder still accepts what is left after the
        // loop.
        if (!m_decoder.feed({})) {
            qCWarning(peerLog) << "unreadable frame from the peer; connection closed";
            onClosed();
            return;
        }
        // Before the pairing each step has a fixed deadline; bytes do not move it.
        if (m_state != State::Paired)
            return;
        // While paired, the rest of a begun frame is due within the read time-out, counted anew
        // whenever bytes arrive. Between frames there is no limit.
        if (m_decoder.partial())
            armTimeout();
        else
            Scheduler::cancel(m_timeout);
    }

    void handle(const Frame& f) {
        switch (m_state) {
        case State::Hello: {
            // Any other kind of frame leaves the identifier empty and is dropped like a Hello that
            // does not fit.
            const QString id =
                f.kind == FrameKind::Hello ? readHello(f.payload, m_config.sessionId) : QString();
            // Only a terminal that announces the same session from this address may ask.
            const bool listed = !id.isEmpty() && m_peers.contains(id) &&
                                sameHost(m_peers.value(id).info.address, m_peer.address);
            if (!listed) {
                qCInfo(peerLog) << "pairing request from an unlisted terminal dropped";
                endConnection(Ending::Quiet);
                return;
            }
            m_peer = m_peers.value(id).info;
            m_state = State::Asked;
            // If question 1 lapses and another terminal asks as number 2, a late answer to 1 no
            // longer matches and is ignored by answerConnection().
            m_request = ++m_lastRequest;
            // The question lapses when the asking terminal would stop waiting.
            armTimeout(m_config.answerTimeout);
            if (PeerLinkDelegate* d = delegate())
                d->peerConnectionAsked(m_peer, m_request);
            return;
        }
        case State::Asking:
            // Anything but Accept counts as a refusal, whatever kind of frame it is.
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
                // A message that fails the check is dropped alone; the pairing stays.
                if (!acceptMessage(f.payload, &reason)) {
                    qCWarning(peerLog) << "peer message dropped:" << reason;
                    return;
                }
            }
            if (PeerLinkDelegate* d = delegate())
                d->peerReceived(f.payload);
            return;
        // Reached while Asked, when the caller sends more before it has its answer; the question
        // stays open.
        default:
            // Nothing is read before the pairing is settled.
            qCInfo(peerLog) << "frame before pairing dropped";
            return;
        }
    }

    // One timer serves all phases, so arming it replaces the deadline before. A negative number of
    // seconds stands for the read time-out.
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
        // Cleared before the socket closes, and the signals are detached next, so the closing
        // cannot lead back into onClosed().
        m_socket = nullptr;
        QObject::disconnect(socket, nullptr, this, nullptr);
        // What was written (a refusal) still leaves before the socket closes.
        socket->disconnectFromHost();
        // The socket may be closed already, and then no disconnected signal will come to delete
        // it.
        if (socket->state() == QAbstractSocket::UnconnectedState)
            socket->deleteLater();
        else
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    void endConnection(Ending ending, const QString& reason = {}) {
        // State and request are kept aside because all is reset before the delegate is called;
        // from inside its callback it can then start a new connection straight away.
        const State was = m_state;
        const int request = m_request;
        m_state = State::Idle;
        m_request = 0;
        dropSocket();
        if (was == State::Idle)
            return;
        PeerLinkDelegate* d = delegate();
        if (!d)
            return;
        if (ending == Ending::Here)
            return;
        // An open question is withdrawn whether the caller left or the time ran out, so that its
        // prompt can go. A caller that fails in Hello is not reported, as the delegate never heard
        // of it.
        if (was == State::Asked)
            d->peerConnectionWithdrawn(request);
        else if (ending == Ending::Lost)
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
    bool m_fullLogged = false;
    State m_state = State::Idle;
    // The other side of the current attempt or pairing; left over from the last one while Idle.
    PeerInfo m_peer;
    // The open request's number while Asked; numbers are never reused.
    int m_request = 0;
    int m_lastRequest = 0;
    QTcpSocket* m_socket = nullptr;
    FrameDecoder m_decoder;
    Scheduler::Id m_timeout = 0;
};

} // namespace

std::unique_ptr<PeerLink> PeerLink::create(const PeerLinkConfig& config, PeerLinkDelegate* delegate) {
    return std::make_unique<NetworkPeerLink>(config, delegate);
}

} // namespace platform
