#pragma once

#include "weibo/User.h"
#include "weibo/WeiboQuery.h"

#include <functional>
#include <memory>
#include <optional>

// One user of the service, by id or by screen name. The completion runs on
// the main thread within the request's answer.
class UserQuery : public WeiboQuery {
public:
    // (the request, the user or none, the error or none).
    using CompletionBlock =
        std::function<void(WeiboRequest*, const std::optional<User>&, const std::optional<WeiboError>&)>;

    static std::shared_ptr<UserQuery> query();
    void setCompletionBlock(CompletionBlock block) { m_completionBlock = std::move(block); }

    void queryWithUserId(qint64 userId);
    void queryWithScreenName(const QString& screenName);

    void requestFinishedWithObject(const QJsonDocument& reply) override;
    void requestFailedWithError(const WeiboError& error) override;

private:
    UserQuery() = default;

    CompletionBlock m_completionBlock;
};
