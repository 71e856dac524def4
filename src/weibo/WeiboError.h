#pragma once

#include <QJsonObject>
#include <QString>

// A failed call of the service: the service's own refusal (its "error_code"
// with the whole reply as information), a reply that is not JSON, or the HTTP
// client's failure to get an answer.
struct WeiboError {
    // The request layer's own errors: 10000 for a reply that is not JSON,
    // otherwise the service's "error_code".
    static constexpr const char* requestDomain = "org.birchpost.weibo.request";
    static constexpr int notJson = 10000;

    QString domain;
    int code = 0;
    QString message;
    QJsonObject userInfo;
};
