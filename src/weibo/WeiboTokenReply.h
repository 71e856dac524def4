#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The service's answer to the token request, read apart from the request so
// that the reading can be tested and fuzzed alone.
struct WeiboTokenReply {
    QString accessToken;
    QString userId;
    // Seconds the token lasts from now; 0 when the answer gives none.
    qint64 expiresIn = 0;

    // None unless the body is a JSON object with a token and a user id, both
    // non-empty texts.
    static std::optional<WeiboTokenReply> read(const QByteArray& body);
};
