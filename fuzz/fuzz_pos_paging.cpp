// The page arithmetic of the POS reply handlers on arbitrary replies: the
// echoed range, read as the handlers read it, either moves on to exactly the
// range a page further or cannot be followed; record numbers never wrap.
#include "comm/PageRange.h"
#include "comm/PosReply.h"
#include "comm/PosWireCodec.h"
#include "platform/SettingsApp.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const PosReply reply(PosWireCodec::decodeWire(bytes));
    const int first = platform::SettingsApp::integerValue(reply.field(3));
    const int last = platform::SettingsApp::integerValue(reply.field(4));
    // The page sizes of the lists, the bill and text queries and the download steps.
    for (const int pageSize : {1, 3, 9}) {
        const std::optional<PosPaging::PageRange> next = PosPaging::nextPageRange(first, last, pageSize);
        const qint64 wantFirst = qint64(first) + pageSize, wantLast = qint64(last) + pageSize;
        const bool fits =
            wantFirst <= std::numeric_limits<int>::max() && wantLast <= std::numeric_limits<int>::max();
        if (bool(next) != fits)
            std::abort();
        if (next && (next->first != wantFirst || next->last != wantLast))
            std::abort();
    }
    // Records numbered on from the echoed first one, as many as the reply holds.
    const qsizetype records = reply.size();
    if (const std::optional<int> lastNumber = PosPaging::countedOn(first, records)) {
        if (qint64(*lastNumber) != qint64(first) + records)
            std::abort();
    } else if (qint64(first) + records <= std::numeric_limits<int>::max()) {
        std::abort();
    }
    return 0;
}
