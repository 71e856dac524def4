/*
 * Finds the single edit between two texts by stripping their common start and end.
 */
#include "platform/TextChange.h"

namespace platform {

TextChange TextChange::between(const QString& before, const QString& after) {
    const qsizetype shorter = qMin(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    // The bound keeps the two runs from overlapping: "aa" to "aaa" gives position 2, length 0,
    // replacement "a".
    while (suffix < shorter - prefix &&
           before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    return {int(prefix), int(before.size() - prefix - suffix),
            after.mid(prefix, after.size() - prefix - suffix)};
}

} // namespace platform
