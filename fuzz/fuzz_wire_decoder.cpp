// The wire decoder and the reply framing on arbitrary bytes: no crash, and the
// properties the link relies on hold for every input.
#include "comm/PosReceiveBuffer.h"
#include "comm/PosReply.h"
#include "comm/PosWireCodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // The fused decoder agrees with the two steps.
    const QString text = PosWireCodec::decodeWire(bytes);
    const QString stepwise =
        PosWireCodec::decodeToUnicode(PosWireCodec::decode(QString::fromLatin1(bytes.data(), bytes.size())));
    if (text != stepwise)
        std::abort();

    // Whatever was decoded travels back unchanged.
    if (PosWireCodec::decodeWire(PosWireCodec::encode(text)) != text)
        std::abort();

    // Framing: split at a point chosen by the input, the message is the same
    // as when read whole, and nothing after the end marker counts.
    const qsizetype end = PosWireCodec::endMarkerIndex(bytes);
    const qsizetype at = size == 0 ? 0 : qsizetype(data[0]) % (qsizetype(size) + 1);
    PosReceiveBuffer buffer;
    buffer.expectMessage();
    const PosReceiveBuffer::Result first = buffer.append(bytes.first(at));
    const PosReceiveBuffer::Result second = buffer.append(bytes.sliced(at));
    const PosReceiveBuffer::Result& complete = end >= 0 && end < at ? first : second;
    if (end >= 0) {
        if (complete.status != PosReceiveBuffer::Status::Complete || complete.message != text)
            std::abort();
    } else if (second.status != PosReceiveBuffer::Status::Waiting) {
        std::abort();
    }

    // Reply splitting: every field is reachable, past the end reads empty.
    const PosReply reply(text);
    qsizetype length = 0;
    for (qsizetype i = 0; i < reply.size(); ++i)
        length += reply.field(i).size() + 1;
    if (length != text.size() + 1 || !reply.field(reply.size()).isEmpty())
        std::abort();
    (void)reply.code();
    return 0;
}
