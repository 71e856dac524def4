/*
 * Shortens a text to a number of UTF-16 units, keeping surrogate pairs whole.
 */
#include "weibo/StatusText.h"

QString StatusText::cut(const QString& text, int room) {
    if (room <= 0)
        return {};
    if (text.size() <= room)
        return text;
    int end = room;
    // Index end exists because the text is longer than room.
    if (text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    return text.left(end);
}
