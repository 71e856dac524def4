#pragma once

#include "platform/HttpClient.h"

#include <QString>

// Why a sign-in ended without a token. The texts never hold the secret, the
// code or a token.
struct WeiboSignInError {
    static constexpr const char* domain = "org.orderingterminal.weibo.signin";
    enum Code {
        UnreadableReply = -1003, // the token reply was not what the service sends
        RequestFailed = -1005,   // the token request got no answer (network, time-out, certificate)
        AccessDenied = -1006,    // the user or the service refused
    };

    int code = 0;
    QString description;
    // For RequestFailed: what the HTTP client reported.
    platform::HttpFailure failure = platform::HttpFailure::None;
    QString failureText;
};
