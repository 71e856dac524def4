#pragma once

#include <QString>
#include <functional>

namespace platform {

// One edit of a text: the characters [position, position + length) were
// replaced by `replacement`. The text fields offer each edit to a veto.
struct TextChange {
    int position = 0;
    int length = 0;
    QString replacement;

    // The smallest change that turns `before` into `after`.
    static TextChange between(const QString& before, const QString& after);
};

// Answers whether the change may happen.
using ChangeVeto = std::function<bool(const TextChange& change, const QString& before)>;

} // namespace platform
