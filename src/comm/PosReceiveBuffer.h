#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QString>

// Collects the bytes of one POS message. TCP keeps no message bounds, so a
// message may arrive over several reads; it is complete at its first end-marker
// symbol. What follows the end marker is that message's filler, which may hold
// any symbol (end markers too), so nothing after it can start another message:
// the buffer ignores every byte until the next message is expected.
//
// The filler of a reply may also arrive late, after the next request has gone
// out, and then lies in front of the next reply. So a reply is looked for by
// the time id of its request: it begins with that time id and "|", written as
// the encoder writes them, and every byte in front of that beginning (late
// filler, a stray message with another time id) is skipped.
//
// The requests of one operation may share a time id (the pages of a list or an
// order). A server that repeats an earlier reply then puts in front of the
// reply a message that carries the right time id but answers an earlier
// request: a message identical to one already taken under this time id is
// skipped as well, with its filler.
class PosReceiveBuffer {
public:
    // Beyond this many bytes since the message was expected, without its end,
    // the peer is not speaking the protocol.
    static constexpr qsizetype kLimit = 1 << 20;

    enum class Status {
        Ignored,  // no message expected: the bytes were dropped
        Waiting,  // the message is not complete yet
        Complete, // message holds the decoded text
        Overflow, // too many bytes without the message's end; the buffer stops collecting
    };
    struct Result {
        Status status;
        QString message;
        // Bytes skipped in front of the message.
        qsizetype skipped = 0;
    };

    // Starts a new, empty message (a request went out). With a time id only the
    // message that carries it in its field 0 counts, and only the first time;
    // without one (or with an empty one) the first message does.
    void expectMessage(const QString& timeId = QString());
    // Stops collecting and forgets what was collected.
    void clear();
    // As clear(), and forgets the messages taken too (a new connection).
    void reset();
    bool isExpecting() const { return m_expecting; }
    qsizetype pendingBytes() const { return m_bytes.size(); }

    Result append(QByteArrayView bytes);

private:
    // Runs the search for the message's beginning over m_bytes from `from`.
    // Returns the index of the symbol that completes the beginning, or -1;
    // m_bytes then starts at the beginning or at what may still become one.
    qsizetype findBeginning(qsizetype from);
    // Index of the first of the last `count` symbols up to and including `last`.
    qsizetype symbolsBack(qsizetype last, qsizetype count) const;
    void drop(qsizetype count);
    // False when the message was taken before under this time id.
    bool takeOnce(const QString& message);
    Result waitOrOverflow();

    QByteArray m_bytes;
    QString m_timeId;
    // Digests of the messages taken under m_timeId.
    QSet<QByteArray> m_answered;
    // The beginning as symbol columns: the time id, "|" and the separator
    // after it. An end marker in place of the "|" (a message that is the time
    // id alone) completes it as well.
    QList<qint8> m_beginning;
    // For each prefix of m_beginning, the length of its longest proper prefix
    // that is also its suffix: the search never looks at a byte twice.
    QList<qsizetype> m_fallback;
    qsizetype m_matched = 0;
    bool m_begun = false;
    bool m_byTimeId = false;
    qsizetype m_taken = 0;
    qsizetype m_skipped = 0;
    bool m_expecting = false;
};
