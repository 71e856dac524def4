#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// One request to the web view's redirect listener, read from the bytes
// received so far; a browser's redirect is a GET with a short head.
struct WebViewRequest {
    // Longest request line and header block a navigation may send.
    static constexpr qsizetype maxRequestLine = 8 * 1024;
    static constexpr qsizetype maxHeaderBlock = 16 * 1024;

    enum class State { Incomplete, TooLarge, Bad, Complete };
    State state = State::Incomplete;
    // The request target's path (percent-decoded) and raw query.
    QString path;
    QString query;

    static WebViewRequest read(const QByteArray& received);
};

} // namespace platform
