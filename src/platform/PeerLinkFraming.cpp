// The message checks, the framing and the reading of announcements and Hellos
// of the peer link, apart from any socket so that fuzz targets can take them alone.
#include "platform/PeerLink.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QtEndian>

namespace platform {

bool PeerLink::acceptMessage(const QByteArray& message, QString* reason) {
    const auto fail = [reason](const char* why) {
        if (reason)
            *reason = QString::fromLatin1(why);
        return false;
    };
    // The limit counts bytes, not characters: 1024 bytes pass, while 400 characters of three bytes
    // each make 1200 and are refused. An empty message passes both checks.
    if (message.size() > maxMessageSize)
        return fail("message too long");
    // Stateless makes a character cut off at the end an error instead of keeping its bytes for a
    // later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is converted to a QString, so this line must run
    // before hasError() means anything.
    const QString decoded = decoder(message);
    Q_UNUSED(decoded);
    if (decoder.hasError())
        return fail("message is not UTF-8");
    return true;
}

std::optional<PeerInfo> PeerLink::readAnnouncement(const QByteArray& datagram, const QString& sessionId,
                                                   const QString& selfId, const QHostAddress& sender) {
    if (datagram.size() > maxMessageSize)
        return std::nullopt;
    // Malformed JSON gives an empty object, whose empty id and port 0 fail the test below.
    const QJsonObject note = QJsonDocument::fromJson(datagram).object();
    const QString id = note.value("id").toString();
    const int port = note.value("port").toInt();
    // Terminals of another session are not this terminal's peers.
    if (note.value("session").toString() != sessionId || id.isEmpty() || id.size() > 64 || id == selfId ||
        port <= 0 || port > 65535)
        return std::nullopt;
    return PeerInfo{id, note.value("name").toString().left(64), sender, quint16(port)};
}

QString PeerLink::readHello(const QByteArray& payload, const QString& sessionId) {
    const QJsonObject hello = QJsonDocument::fromJson(payload).object();
    if (hello.value("session").toString() != sessionId)
        return {};
    return hello.value("id").toString();
}

QByteArray PeerLink::frame(FrameKind kind, const QByteArray& payload) {
    QByteArray out(4, '\0');
    // The length counts the kind byte but not its own four bytes: a payload of 5 gives length 6
    // and 10 bytes in all.
    qToBigEndian<quint32>(quint32(payload.size() + 1), out.data());
    out.append(char(kind));
    out.append(payload);
    return out;
}

bool PeerLink::FrameDecoder::feed(const QByteArray& bytes) {
    if (m_broken)
        return false;
    m_buffer.append(bytes);
    if (m_buffer.size() >= 4) {
        // A bad length is caught from the first four bytes, before its payload is awaited. Once
        // broken, the decoder stays so.
        if (!acceptable(qFromBigEndian<quint32>(m_buffer.constData())))
            m_broken = true;
    }
    return !m_broken;
}

bool PeerLink::FrameDecoder::next(Frame* out) {
    if (m_broken || m_buffer.size() < 4)
        return false;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    // Checked again because setLimit() may have changed the limit since feed() looked.
    if (!acceptable(length)) {
        m_broken = true;
        return false;
    }
    if (quint32(m_buffer.size()) < 4 + length)
        return false;
    out->kind = FrameKind(m_buffer.at(4));
    // Length 0 was refused above, so the payload size is at least 0.
    out->payload = m_buffer.mid(5, int(length) - 1);
    m_buffer.remove(0, int(4 + length));
    // The length of the frame after it is checked as soon as it is there.
    if (m_buffer.size() >= 4) {
        // The frame already taken is still delivered; the calls after it return false.
        if (!acceptable(qFromBigEndian<quint32>(m_buffer.constData())))
            m_broken = true;
    }
    return true;
}

} // namespace platform
