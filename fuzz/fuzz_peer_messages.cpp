// Peer link framing and peer command parsing on arbitrary bytes: no crash,
// and what the controller relies on holds for every input.
#include "app/PeerCommand.h"
#include "platform/PeerLink.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // Frames read the same whether the bytes come whole or split where the
    // input says.
    const qsizetype at = size == 0 ? 0 : qsizetype(data[0]) % (qsizetype(size) + 1);
    platform::PeerLink::FrameDecoder whole, split;
    const bool wholeOk = whole.feed(bytes);
    const bool splitOk = split.feed(bytes.left(at)) && split.feed(bytes.mid(at));
    if (wholeOk != splitOk)
        std::abort();
    platform::PeerLink::Frame a, b;
    for (;;) {
        const bool gotA = whole.next(&a);
        const bool gotB = split.next(&b);
        if (gotA != gotB)
            std::abort();
        if (!gotA)
            break;
        if (a.kind != b.kind || a.payload != b.payload ||
            a.payload.size() >= platform::PeerLink::FrameDecoder::maxFrame)
            std::abort();
    }

    // A framed message reads back as itself.
    platform::PeerLink::FrameDecoder round;
    platform::PeerLink::Frame back;
    const QByteArray message = bytes.left(platform::PeerLink::maxMessageSize);
    if (!round.feed(platform::PeerLink::frame(platform::PeerLink::FrameKind::Message, message)) ||
        !round.next(&back) || back.payload != message || round.partial())
        std::abort();

    // Commands: a page is always above 0, a dish code never empty, and a
    // refused message is refused by the link's checks or the command rules.
    if (const std::optional<PeerCommand> command = PeerCommand::parse(bytes)) {
        if (!platform::PeerLink::acceptMessage(bytes, nullptr))
            std::abort();
        if (command->kind == PeerCommand::Kind::Goto && command->page <= 0)
            std::abort();
        if (command->kind == PeerCommand::Kind::Jump && command->code.isEmpty())
            std::abort();
    }
    return 0;
}
