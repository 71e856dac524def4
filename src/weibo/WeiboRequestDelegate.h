#pragma once

#include "weibo/WeiboError.h"

#include <QJsonDocument>
#include <memory>

class WeiboRequest;

// Receives the result of a WeiboRequest, always on the main thread. A delegate
// that has been destroyed receives nothing.
class WeiboRequestDelegate {
public:
    virtual ~WeiboRequestDelegate() = default;
    // request:didFailWithError:
    virtual void request(WeiboRequest* request, const WeiboError& error) {
        Q_UNUSED(request);
        Q_UNUSED(error);
    }
    // request:didLoad: with the decoded reply.
    virtual void request(WeiboRequest* request, const QJsonDocument& reply) {
        Q_UNUSED(request);
        Q_UNUSED(reply);
    }

    // Expires when the delegate goes, so that a result still under way finds
    // nobody to tell.
    std::weak_ptr<void> lifetime() const { return m_lifetime; }

private:
    std::shared_ptr<char> m_lifetime = std::make_shared<char>();
};
