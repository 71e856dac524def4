#pragma once

#include "weibo/WeiboError.h"

#include <QJsonDocument>

class WeiboRequest;

// Hears how the compose screen's post ended. The request is always none: the
// compose screen has let it go by then.
class ComposeViewDelegate {
public:
    virtual ~ComposeViewDelegate() = default;
    // request:didFailWithError:
    virtual void request(WeiboRequest* request, const WeiboError& error) = 0;
    // request:didLoad: with the decoded reply.
    virtual void request(WeiboRequest* request, const QJsonDocument& reply) = 0;
};
