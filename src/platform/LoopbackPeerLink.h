#pragma once

#include "platform/PeerLink.h"

#include <QPointer>

namespace platform {

// Two links paired in one process, for tests: each lists the other once both
// have started, a pairing asked for on one is put to the other, and messages
// arrive on a later turn of the event loop, in order, after the same checks
// as on the network.
class LoopbackPeerLink : public PeerLink {
public:
    LoopbackPeerLink(const QString& peerId, const QString& name, PeerLinkDelegate* delegate = nullptr);
    ~LoopbackPeerLink() override;

    // The two links see each other.
    static void join(LoopbackPeerLink* a, LoopbackPeerLink* b);

    bool start() override;
    QList<PeerInfo> peers() const override;
    bool connectToPeer(const QString& peerId) override;
    void answerConnection(int request, bool accept) override;
    bool send(const QByteArray& message, QString* error) override;
    void disconnect() override;
    bool isConnected() const override { return m_paired; }

    // The other side vanishes: this link reports the pairing lost.
    void loseOther();
    // Every message this link sent, accepted or not.
    const QList<QByteArray>& sent() const { return m_sent; }
    void clearSent() { m_sent.clear(); }
    // A connection request from the other side waits for an answer.
    bool asked() const { return m_asked; }
    // The number of the open request; 0 when none is open.
    int request() const { return m_asked ? m_request : 0; }
    // The other side gives up its open request to this link.
    void withdrawRequest();

    PeerInfo info() const;

private:
    void deliver(const QByteArray& message);

    QString m_id;
    QString m_name;
    QPointer<LoopbackPeerLink> m_other;
    bool m_started = false;
    bool m_paired = false;
    bool m_asked = false;
    int m_request = 0;
    QList<QByteArray> m_sent;
};

} // namespace platform
