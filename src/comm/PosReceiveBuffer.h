#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Collects the bytes of one POS message. TCP keeps no message bounds, so a
// message may arrive over several reads; it is complete at its first end-marker
// symbol. What follows the end marker is that message's filler, which may hold
// any symbol (end markers too), so nothing after it can start another message:
// the buffer ignores every byte until the next message is expected.
class PosReceiveBuffer {
public:
    // Beyond this many bytes without an end marker the peer is not speaking the protocol.
    static constexpr qsizetype kLimit = 1 << 20;

    enum class Status {
        Ignored,  // no message expected: the bytes were dropped
        Waiting,  // the message is not complete yet
        Complete, // message holds the decoded text
        Overflow, // too many bytes without an end marker; the buffer stops collecting
    };
    struct Result {
        Status status;
        QString message;
    };

    // Starts a new, empty message (a request went out).
    void expectMessage();
    // Stops collecting and forgets what was collected.
    void clear();
    bool isExpecting() const { return m_expecting; }
    qsizetype pendingBytes() const { return m_bytes.size(); }

    Result append(QByteArrayView bytes);

private:
    QByteArray m_bytes;
    bool m_expecting = false;
};
