#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

// A terminal nearby that announces the same session identifier.
struct PeerInfo {
    // A random identifier the terminal draws at each start of its link.
    QString peerId;
    // Its device name, as the terminal announces it: outside text.
    QString name;
    QHostAddress address;
    quint16 port = 0;
};

// What a PeerLink reports, always on the main thread.
class PeerLinkDelegate {
public:
    virtual ~PeerLinkDelegate() = default;
    // The list of terminals nearby changed.
    virtual void peerListChanged() {}
    // A terminal asks to pair; answerConnection() with the same request
    // number gives this terminal's answer. One request is open at a time.
    virtual void peerConnectionAsked(const PeerInfo& peer, int request) {}
    // The open request ended before it was answered (the asking terminal
    // left, or stopped waiting); its question is void.
    virtual void peerConnectionWithdrawn(int request) {}
    // Paired: with the terminal picked here, or with the one accepted here.
    virtual void peerConnected(const PeerInfo& peer) {}
    // A pairing asked for here did not come about (refused, unreachable).
    virtual void peerConnectFailed(const QString& reason) {}
    // The pairing ended from the other side, by a failure or a time-out. A
    // disconnect() made here reports nothing.
    virtual void peerLost() {}
    // One whole message from the paired terminal.
    virtual void peerReceived(const QByteArray& message) {}
};

// Where a link announces itself and listens. Tests run two links on
// 127.0.0.1, each announcing to the other's discovery port.
struct PeerLinkConfig {
    QString sessionId;
    QString displayName;
    // Where announcements go; the local network's broadcast address normally.
    QHostAddress announceAddress = QHostAddress(QHostAddress::Broadcast);
    quint16 announcePort = 47470;
    // Where this link hears announcements (shared with other programs on the
    // same machine when it is the common port).
    QHostAddress discoveryBindAddress = QHostAddress(QHostAddress::AnyIPv4);
    quint16 discoveryPort = 47470;
    // Where this link takes connections; 0 picks a free port.
    QHostAddress listenAddress = QHostAddress(QHostAddress::AnyIPv4);
    quint16 listenPort = 0;
    double announceInterval = 1.0;
    // A terminal not heard for this many announcements leaves the list.
    int forgetAfterAnnouncements = 4;
    // A message begun and not finished within this many seconds ends the link.
    double readTimeout = 5.0;
    // How long a request waits, once it has reached the other terminal, for
    // its user to accept or refuse.
    double answerTimeout = 60.0;
};

// The peer session between two terminals: discovery, a pairing the other
// side accepts, and whole messages in order. Messages are UTF-8 text of at
// most maxMessageSize bytes; anything else is dropped and logged.
class PeerLink : public QObject {
public:
    static constexpr int maxMessageSize = 1024;
    // The most terminals listed at once; a flood of announcements cannot
    // grow the list past it.
    static constexpr int maxListedPeers = 64;

    explicit PeerLink(PeerLinkDelegate* delegate) : m_delegate(delegate) {}
    ~PeerLink() override = default;

    // Starts announcing this terminal and listening for others.
    virtual bool start() = 0;
    virtual QList<PeerInfo> peers() const = 0;
    // Asks a listed terminal to pair; the answer comes as peerConnected or
    // peerConnectFailed. Refused while paired or while a request is open.
    virtual bool connectToPeer(const QString& peerId) = 0;
    // The answer to peerConnectionAsked; an answer to a request that is no
    // longer open is ignored.
    virtual void answerConnection(int request, bool accept) = 0;
    // False, with the reason, when no peer is paired or the message is not
    // one the link carries.
    virtual bool send(const QByteArray& message, QString* error) = 0;
    // Ends the pairing without reporting anything; announcing goes on.
    virtual void disconnect() = 0;
    virtual bool isConnected() const = 0;

    void setDelegate(PeerLinkDelegate* delegate) { m_delegate = delegate; }

    // A link over UDP announcements and a TCP connection.
    static std::unique_ptr<PeerLink> create(const PeerLinkConfig& config, PeerLinkDelegate* delegate);

    // Message checks shared by every link: size and UTF-8.
    static bool acceptMessage(const QByteArray& message, QString* reason);

    // What an announcement heard from `sender` lists: a terminal of this
    // session other than this link itself, or nothing.
    static std::optional<PeerInfo> readAnnouncement(const QByteArray& datagram, const QString& sessionId,
                                                    const QString& selfId, const QHostAddress& sender);
    // The identifier a Hello of this session names; empty for any other.
    static QString readHello(const QByteArray& payload, const QString& sessionId);

    // One frame on the wire: a 4-byte big-endian length, a kind byte, the
    // payload. The decoder keeps the bytes of a frame split over reads.
    enum class FrameKind : char { Hello = 'H', Accept = 'A', Refuse = 'R', Message = 'M' };
    static QByteArray frame(FrameKind kind, const QByteArray& payload);
    struct Frame {
        FrameKind kind;
        QByteArray payload;
    };
    class FrameDecoder {
    public:
        // Frames above this size end the connection: no sane peer sends them.
        static constexpr quint32 maxFrame = 64 * 1024;
        // A Hello is a short JSON object; a few KiB is far more than one needs.
        static constexpr quint32 maxHelloFrame = 4 * 1024;

        explicit FrameDecoder(quint32 limit = maxFrame) : m_limit(limit) {}
        // The largest frame the stream may carry from now on.
        void setLimit(quint32 limit) { m_limit = limit; }
        // Appends bytes; returns false when the stream can no longer be read.
        bool feed(const QByteArray& bytes);
        // The next whole frame, if any.
        bool next(Frame* out);
        // Part of a frame is waiting for more bytes.
        bool partial() const { return !m_buffer.isEmpty(); }

    private:
        bool acceptable(quint32 length) const { return length != 0 && length <= m_limit; }

        QByteArray m_buffer;
        quint32 m_limit;
        bool m_broken = false;
    };

protected:
    PeerLinkDelegate* delegate() const { return m_delegate; }

private:
    PeerLinkDelegate* m_delegate;
};

} // namespace platform
