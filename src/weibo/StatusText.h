#pragma once

#include <QString>

// The length rule of a status: at most 140 UTF-16 units, as the service
// counts them.
class StatusText {
public:
    static constexpr int limit = 140;

    // The first `room` units of the text, one fewer where the cut would split
    // a pair (such as 👍) in two.
    static QString cut(const QString& text, int room = limit);
};
