/*
 * Cuts one reply out of a byte stream by running a prefix-table search (Knuth-Morris-Pratt) over
 * symbol columns rather than bytes, because several different bytes stand for the same column.
 * expectMessage builds the pattern and opens the buffer. append then looks for the beginning,
 * looks for the end marker, decodes, and with a time id checks the text against the messages
 * already taken. m_matched carries a partial match from one read to the next, so the bytes it
 * covers must stay in m_bytes. Complete and Overflow both close the buffer until expectMessage is
 * called again.
 */
#include "comm/PosReceiveBuffer.h"

#include "comm/PosWireCodec.h"

#include <QCryptographicHash>

#include <iterator>

namespace {

// "|" as the encoder writes it, then the separator after it.
constexpr qint8 kFieldSeparator[] = {1, 2, 4, PosWireCodec::kSeparatorColumn};
constexpr qsizetype kFieldSeparatorSize = std::size(kFieldSeparator);

} // namespace

void PosReceiveBuffer::expectMessage(const QString& timeId) {
    clear();
    m_expecting = true;
    // Without a time id there is nothing to search for, so the message begins at the first byte
    // that arrives.
    m_begun = timeId.isEmpty();
    m_byTimeId = !m_begun;
    // The pages of a list share their time id: the beginning stays as it is.
    if (m_begun || timeId == m_timeId)
        return;
    m_timeId = timeId;
    m_answered.clear();
    m_beginning.clear();
    // Time id "12" is "49|50" in decimal, which gives columns 4 9 10 5 0; the separator 10 and
    // then 1 2 4 10 for "|" complete the pattern.
    for (const QChar ch : PosWireCodec::codingToUnicode(timeId)) {
        m_beginning.append(ch == QLatin1Char('|') ? qint8(PosWireCodec::kSeparatorColumn)
                                                  : qint8(ch.unicode() - '0'));
    }
    m_beginning.append(qint8(PosWireCodec::kSeparatorColumn));
    for (const qint8 column : kFieldSeparator)
        m_beginning.append(column);

    // For time id "11" the pattern 4 9 10 4 9 10 1 2 4 10 gets the table 0 0 0 1 2 3 0 0 1 0.
    m_fallback.resize(m_beginning.size());
    m_fallback[0] = 0;
    qsizetype k = 0;
    for (qsizetype i = 1; i < m_beginning.size(); ++i) {
        while (k > 0 && m_beginning[i] != m_beginning[k])
            k = m_fallback[k - 1];
        if (m_beginning[i] == m_beginning[k])
            ++k;
        m_fallback[i] = k;
    }
}

void PosReceiveBuffer::clear() {
    m_bytes.clear();
    m_matched = 0;
    m_begun = false;
    m_taken = 0;
    m_skipped = 0;
    m_expecting = false;
}

void PosReceiveBuffer::reset() {
    clear();
    m_timeId.clear();
    m_answered.clear();
    m_beginning.clear();
}

PosReceiveBuffer::Result PosReceiveBuffer::append(QByteArrayView bytes) {
    if (!m_expecting)
        return {Status::Ignored, {}};
    m_taken += bytes.size();
    // Bytes from earlier reads were searched already, so the scan resumes at the first new one.
    qsizetype from = m_bytes.size();
    m_bytes += bytes;
    for (;;) {
        if (!m_begun) {
            const qsizetype last = findBeginning(from);
            if (last < 0)
                return waitOrOverflow();
            const qsizetype start = symbolsBack(last, m_matched);
            drop(start);
            m_begun = true;
            // The beginning's last symbol may already be the end marker.
            from = last - start;
        }
        const qsizetype end = PosWireCodec::endMarkerIndex(QByteArrayView(m_bytes).sliced(from));
        if (end < 0)
            return waitOrOverflow();
        const QString message = PosWireCodec::decodeWire(QByteArrayView(m_bytes).first(from + end));
        if (m_byTimeId && !takeOnce(message)) {
            // An earlier reply again: look for the beginning after it.
            drop(from + end + 1);
            // Bytes behind the repeated message may already hold the real reply, so the search
            // restarts on what is left instead of waiting for another read.
            m_begun = false;
            m_matched = 0;
            from = 0;
            continue;
        }
        // Saved first because clear() sets the count to zero.
        const qsizetype skipped = m_skipped;
        clear();
        return {Status::Complete, message, skipped};
    }
}

bool PosReceiveBuffer::takeOnce(const QString& message) {
    const QByteArray digest = QCryptographicHash::hash(message.toUtf8(), QCryptographicHash::Sha256);
    if (m_answered.contains(digest))
        return false;
    m_answered.insert(digest);
    return true;
}

qsizetype PosReceiveBuffer::findBeginning(qsizetype from) {
    const qsizetype aloneAt = m_beginning.size() - kFieldSeparatorSize;
    for (qsizetype i = from; i < m_bytes.size(); ++i) {
        const int column = PosWireCodec::columnOf(m_bytes[i]);
        if (column < 0)
            continue; // not a symbol: the decoder skips it too
        // A message that is only the time id has its end marker right after the closing separator.
        // Counting the marker as matched lets symbolsBack include it when it finds the start.
        if (column == PosWireCodec::kEndColumn && m_matched == aloneAt) {
            ++m_matched;
            return i;
        }
        while (m_matched > 0 && m_beginning[m_matched] != column)
            m_matched = m_fallback[m_matched - 1];
        if (m_beginning[m_matched] == column)
            ++m_matched;
        if (m_matched == m_beginning.size())
            return i;
    }
    // Keep only what may still become the beginning.
    drop(m_matched > 0 ? symbolsBack(m_bytes.size() - 1, m_matched) : m_bytes.size());
    return -1;
}

// Bytes that are not symbols are stepped over without being counted, so the start can lie more
// than count bytes back. Needs a count of at least 1.
qsizetype PosReceiveBuffer::symbolsBack(qsizetype last, qsizetype count) const {
    qsizetype i = last;
    for (; i >= 0; --i) {
        if (PosWireCodec::columnOf(m_bytes[i]) >= 0 && --count == 0)
            break;
    }
    return i;
}

void PosReceiveBuffer::drop(qsizetype count) {
    m_bytes.remove(0, count);
    m_skipped += count;
}

// The limit counts every byte since expectMessage, dropped ones included. It is tested only when
// no whole message was found, so a reply completed by the read that passes the limit is still
// delivered.
PosReceiveBuffer::Result PosReceiveBuffer::waitOrOverflow() {
    if (m_taken <= kLimit)
        return {Status::Waiting, {}};
    clear();
    return {Status::Overflow, {}};
}
