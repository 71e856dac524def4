// The peer link's announcements and Hellos on arbitrary bytes: no crash, and
// what the link relies on before it lists or asks holds for every input.
#include "platform/PeerLink.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString session = QStringLiteral("S");
    const QString self = QStringLiteral("self");
    const QHostAddress sender(QHostAddress::LocalHost);

    if (const std::optional<platform::PeerInfo> peer =
            platform::PeerLink::readAnnouncement(bytes, session, self, sender)) {
        // Only this session's terminals, never this link, with a usable port
        // and bounded texts; and only from announcements of a sane size.
        if (bytes.size() > platform::PeerLink::maxMessageSize || peer->peerId.isEmpty() ||
            peer->peerId == self || peer->peerId.size() > 64 || peer->name.size() > 64 || peer->port == 0 ||
            peer->address != sender)
            std::abort();
    }
    // Another session never lists anyone from the same bytes unless they name it.
    if (platform::PeerLink::readAnnouncement(bytes, QStringLiteral("other"), self, sender) &&
        !bytes.contains("other"))
        std::abort();

    const QString named = platform::PeerLink::readHello(bytes, session);
    if (!named.isEmpty() && !bytes.contains("session"))
        std::abort();

    // A Hello as the link frames it, fed a byte at a time under the Hello
    // limit, reads back whole or is refused for its size.
    platform::PeerLink::FrameDecoder decoder(platform::PeerLink::FrameDecoder::maxHelloFrame);
    const QByteArray framed = platform::PeerLink::frame(platform::PeerLink::FrameKind::Hello, bytes);
    bool readable = true;
    for (qsizetype i = 0; i < framed.size() && readable; i += 97)
        readable = decoder.feed(framed.mid(i, 97));
    platform::PeerLink::Frame frame;
    const bool fits = quint32(bytes.size() + 1) <= platform::PeerLink::FrameDecoder::maxHelloFrame;
    if (readable != fits)
        std::abort();
    if (fits && (!decoder.next(&frame) || frame.payload != bytes ||
                 frame.kind != platform::PeerLink::FrameKind::Hello))
        std::abort();
    return 0;
}
