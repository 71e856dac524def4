#pragma once

#include <QString>
#include <ostream>

// Readable Qt texts in GoogleTest failure messages (lists and pairs included).
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
