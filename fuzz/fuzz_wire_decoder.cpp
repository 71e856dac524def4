// The wire decoder and the reply framing on arbitrary bytes: no crash, and the
// properties the link relies on hold for every input.
#include "comm/PosReceiveBuffer.h"
#include "comm/PosReply.h"
#include "comm/PosWireCodec.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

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

    // Resynchronisation: a reply with the time id in flight behind whatever
    // the input holds is found where a plain scan finds the first beginning
    // (the time id and "|", or the time id alone, as the encoder writes them),
    // wherever the reads split, and everything in front of it is skipped.
    // Time ids that repeat their own beginning make the search fall back.
    static const QString timeIds[] = {"T1", "TT", "TT1TT"};
    const QString& timeId = timeIds[size == 0 ? 0 : data[0] % std::size(timeIds)];
    const QByteArray stream = bytes.toByteArray() + PosWireCodec::encode(timeId + "|0|DL|" + text);
    if (stream.size() <= PosReceiveBuffer::kLimit) {
        const qsizetype aloneAt = PosWireCodec::codingToUnicode(timeId).size() + 1;
        const QByteArray beginning =
            PosWireCodec::encode(timeId + "|").first(PosWireCodec::codingToUnicode(timeId + "|").size() + 1);
        qsizetype start = 0;
        for (;; ++start) {
            qsizetype matched = 0;
            for (qsizetype i = start; i < stream.size() && matched < beginning.size(); ++i) {
                const int column = PosWireCodec::columnOf(stream[i]);
                if (column < 0)
                    continue;
                const int expected = PosWireCodec::columnOf(beginning[matched]);
                if (column != expected && !(matched == aloneAt && column == PosWireCodec::kEndColumn))
                    break;
                matched = column == PosWireCodec::kEndColumn ? beginning.size() : matched + 1;
            }
            if (matched == beginning.size() && PosWireCodec::columnOf(stream[start]) >= 0)
                break;
        }
        const QByteArrayView reply = QByteArrayView(stream).sliced(start);
        const QString expected = PosWireCodec::decodeWire(reply.first(PosWireCodec::endMarkerIndex(reply)));

        const qsizetype cut = qsizetype(size == 0 ? 0 : data[size - 1]) % (stream.size() + 1);
        PosReceiveBuffer resync;
        resync.expectMessage(timeId);
        const PosReceiveBuffer::Result a = resync.append(QByteArrayView(stream).first(cut));
        const PosReceiveBuffer::Result b = resync.append(QByteArrayView(stream).sliced(cut));
        const PosReceiveBuffer::Result& found = a.status == PosReceiveBuffer::Status::Complete ? a : b;
        if (found.status != PosReceiveBuffer::Status::Complete || found.message != expected ||
            found.skipped != start || PosReply(found.message).timeId() != timeId)
            std::abort();
        if (&found == &a && b.status != PosReceiveBuffer::Status::Ignored)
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
