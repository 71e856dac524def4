#pragma once

#include <QtGlobal>
#include <limits>
#include <optional>

// The arithmetic of paged POS replies: the server echoes the range it
// answered, and the next request and the records' numbers follow from it.
// The echoed numbers are outside input, so every sum is checked.
namespace PosPaging {

// A record number counted on from one the server echoed; none when it would
// leave int's range (the reply then cannot be followed).
inline std::optional<int> countedOn(int echoed, qint64 by) {
    const qint64 sum = qint64(echoed) + by;
    if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(sum);
}

// A range of records as the requests and replies carry it.
struct PageRange {
    int first = 0;
    int last = 0;
};

// The range after a full page: the echoed one moved on by the page size.
// None when it cannot be moved on; the operation then ends as a
// communication failure instead of asking for a wrapped range.
inline std::optional<PageRange> nextPageRange(int first, int last, int pageSize) {
    const std::optional<int> nextFirst = countedOn(first, pageSize);
    const std::optional<int> nextLast = countedOn(last, pageSize);
    if (!nextFirst || !nextLast)
        return std::nullopt;
    return PageRange{*nextFirst, *nextLast};
}

} // namespace PosPaging
