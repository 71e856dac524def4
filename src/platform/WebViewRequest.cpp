// Reading the redirect listener's requests, apart from any socket or widget
// so that a fuzz target can take it alone.
#include "platform/WebViewRequest.h"

#include <QList>
#include <QUrl>

namespace platform {

WebViewRequest WebViewRequest::read(const QByteArray& received) {
    WebViewRequest request;
    const qsizetype lineEnd = received.indexOf("\r\n");
    const qsizetype blockEnd = received.indexOf("\r\n\r\n");
    // A request that will not end within the limits is not a browser's
    // redirect; drop it before it costs memory.
    if ((lineEnd < 0 ? received.size() : lineEnd) > maxRequestLine ||
        (blockEnd < 0 ? received.size() : blockEnd) > maxHeaderBlock) {
        request.state = State::TooLarge;
        return request;
    }
    if (blockEnd < 0)
        return request;
    const QList<QByteArray> parts = received.left(lineEnd).split(' ');
    const QByteArray target = parts.value(1);
    if (parts.size() != 3 || !target.startsWith('/')) {
        request.state = State::Bad;
        return request;
    }
    const qsizetype query = target.indexOf('?');
    request.path = QUrl::fromPercentEncoding(target.left(query < 0 ? target.size() : query));
    request.query = query < 0 ? QString() : QString::fromLatin1(target.mid(query + 1));
    request.state = State::Complete;
    return request;
}

} // namespace platform
