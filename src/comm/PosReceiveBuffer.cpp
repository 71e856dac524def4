#include "comm/PosReceiveBuffer.h"

#include "comm/PosWireCodec.h"

void PosReceiveBuffer::expectMessage() {
    m_bytes.clear();
    m_expecting = true;
}

void PosReceiveBuffer::clear() {
    m_bytes.clear();
    m_expecting = false;
}

PosReceiveBuffer::Result PosReceiveBuffer::append(QByteArrayView bytes) {
    if (!m_expecting)
        return {Status::Ignored, {}};
    const qsizetype end = PosWireCodec::endMarkerIndex(bytes);
    if (end < 0) {
        if (m_bytes.size() + bytes.size() > kLimit) {
            clear();
            return {Status::Overflow, {}};
        }
        m_bytes += bytes;
        return {Status::Waiting, {}};
    }
    QString message;
    if (m_bytes.isEmpty()) {
        message = PosWireCodec::decodeWire(bytes.first(end));
    } else {
        m_bytes += bytes.first(end);
        message = PosWireCodec::decodeWire(m_bytes);
    }
    clear();
    return {Status::Complete, message};
}
