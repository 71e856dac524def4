/*
 * Carries pairing requests, answers and messages between two objects in one process, each holding
 * a QPointer to the other set by join(). Once both have started, connectToPeer() raises m_asked on
 * the other side, and answerConnection() there sets m_paired on both. Pairing callbacks run inside
 * the call that causes them, while messages and the loss after disconnect() are queued on the
 * event loop.
 */
#include "platform/LoopbackPeerLink.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(peerLog)

namespace platform {

LoopbackPeerLink::LoopbackPeerLink(const QString& peerId, const QString& name, PeerLinkDelegate* delegate)
    : PeerLink(delegate), m_id(peerId), m_name(name) {}

// The other side is told at once, not through the event loop, and its flag is cleared first so
// that its delegate already finds it unpaired.
LoopbackPeerLink::~LoopbackPeerLink() {
    if (m_other && m_other->m_paired) {
        m_other->m_paired = false;
        if (PeerLinkDelegate* d = m_other->delegate())
            d->peerLost();
    }
}

void LoopbackPeerLink::join(LoopbackPeerLink* a, LoopbackPeerLink* b) {
    a->m_other = b;
    b->m_other = a;
}

bool LoopbackPeerLink::start() {
    m_started = true;
    return true;
}

PeerInfo LoopbackPeerLink::info() const {
    return PeerInfo{m_id, m_name, QHostAddress(QHostAddress::LocalHost), 0};
}

QList<PeerInfo> LoopbackPeerLink::peers() const {
    if (m_started && m_other && m_other->m_started)
        return {m_other->info()};
    return {};
}

// False means that no request could be made. A busy other side gives true, with the refusal
// already reported through peerConnectFailed before the return.
bool LoopbackPeerLink::connectToPeer(const QString& peerId) {
    if (m_paired || m_asked || !m_other || !m_other->m_started || peerId != m_other->m_id)
        return false;
    if (m_other->m_paired || m_other->m_asked) {
        if (PeerLinkDelegate* d = delegate())
            d->peerConnectFailed(QStringLiteral("refused"));
        return true;
    }
    m_other->m_asked = true;
    // Each request gets a new number, so a late answer to request 1, since withdrawn, cannot
    // accept request 2.
    ++m_other->m_request;
    if (PeerLinkDelegate* d = m_other->delegate())
        d->peerConnectionAsked(info(), m_other->m_request);
    return true;
}

void LoopbackPeerLink::withdrawRequest() {
    if (!m_asked)
        return;
    m_asked = false;
    if (PeerLinkDelegate* d = delegate())
        d->peerConnectionWithdrawn(m_request);
}

void LoopbackPeerLink::answerConnection(int request, bool accept) {
    if (!m_asked || !m_other || request != m_request)
        return;
    m_asked = false;
    // The first peerConnected callback may destroy the other link, hence the guarded pointer and
    // the second check. Both flags are set before either callback, so each delegate finds both
    // sides connected.
    QPointer<LoopbackPeerLink> other = m_other;
    if (!accept) {
        if (PeerLinkDelegate* d = other->delegate())
            d->peerConnectFailed(QStringLiteral("refused"));
        return;
    }
    m_paired = true;
    other->m_paired = true;
    if (PeerLinkDelegate* d = delegate())
        d->peerConnected(other->info());
    if (other)
        if (PeerLinkDelegate* d = other->delegate())
            d->peerConnected(info());
}

bool LoopbackPeerLink::send(const QByteArray& message, QString* error) {
    m_sent.append(message);
    if (!m_paired || !m_other) {
        if (error)
            *error = QStringLiteral("not connected");
        return false;
    }
    if (!acceptMessage(message, error))
        return false;
    QPointer<LoopbackPeerLink> other = m_other;
    QMetaObject::invokeMethod(
        other,
        [other, message] {
            if (other)
                other->deliver(message);
        },
        Qt::QueuedConnection);
    return true;
}

void LoopbackPeerLink::deliver(const QByteArray& message) {
    // The pairing may have ended between send() and this turn of the event loop; the message is
    // then dropped silently.
    if (!m_paired)
        return;
    QString reason;
    if (!acceptMessage(message, &reason)) {
        qCWarning(peerLog) << "peer message dropped:" << reason;
        return;
    }
    if (PeerLinkDelegate* d = delegate())
        d->peerReceived(message);
}

void LoopbackPeerLink::disconnect() {
    m_asked = false;
    if (!m_paired)
        return;
    m_paired = false;
    if (m_other && m_other->m_paired) {
        QPointer<LoopbackPeerLink> other = m_other;
        // The flag falls now and only the peerLost call waits, so a send() from the other side
        // fails at once. This side's delegate hears nothing, having asked for the end itself.
        other->m_paired = false;
        QMetaObject::invokeMethod(
            other,
            [other] {
                if (other)
                    if (PeerLinkDelegate* d = other->delegate())
                        d->peerLost();
            },
            Qt::QueuedConnection);
    }
}

// The reverse of disconnect(): this side's delegate is told, at once, and the other side's is not.
void LoopbackPeerLink::loseOther() {
    if (!m_paired)
        return;
    m_paired = false;
    if (m_other)
        m_other->m_paired = false;
    if (PeerLinkDelegate* d = delegate())
        d->peerLost();
}

} // namespace platform
