// The sign-in redirect listener's request reading on arbitrary bytes: no
// crash, limits hold, and a request reads the same however it was split.
#include "platform/WebViewRequest.h"

#include <cstdint>
#include <cstdlib>

using platform::WebViewRequest;

namespace {
bool same(const WebViewRequest& a, const WebViewRequest& b) {
    return a.state == b.state && a.path == b.path && a.query == b.query;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const WebViewRequest request = WebViewRequest::read(bytes);
    switch (request.state) {
    case WebViewRequest::State::Complete:
        // A whole head within the limits, naming a path of this listener.
        if (!bytes.contains("\r\n\r\n") || !request.path.startsWith('/') ||
            bytes.indexOf("\r\n\r\n") > WebViewRequest::maxHeaderBlock)
            std::abort();
        break;
    case WebViewRequest::State::Incomplete:
        if (bytes.contains("\r\n\r\n") || bytes.size() > WebViewRequest::maxHeaderBlock)
            std::abort();
        break;
    case WebViewRequest::State::TooLarge:
        if (bytes.size() <= qMin(WebViewRequest::maxRequestLine, WebViewRequest::maxHeaderBlock))
            std::abort();
        break;
    case WebViewRequest::State::Bad:
        if (!request.path.isEmpty())
            std::abort();
        break;
    }
    // Bytes after the head's end change nothing that was read.
    if (request.state == WebViewRequest::State::Complete || request.state == WebViewRequest::State::Bad) {
        if (!same(WebViewRequest::read(bytes + "GET /x HTTP/1.1\r\n\r\n"), request))
            std::abort();
    }
    return 0;
}
