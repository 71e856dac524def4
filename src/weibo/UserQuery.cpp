/*
 * Requests one user by id or by screen name from the same service path, and runs the completion
 * directly in the request's callback, with the parsed user or the error.
 */
#include "weibo/UserQuery.h"

std::shared_ptr<UserQuery> UserQuery::query() {
    return std::shared_ptr<UserQuery>(new UserQuery);
}

void UserQuery::queryWithUserId(qint64 userId) {
    getWithAPIPath(QStringLiteral("users/show.json"), {{QStringLiteral("uid"), QString::number(userId)}});
}

void UserQuery::queryWithScreenName(const QString& screenName) {
    getWithAPIPath(QStringLiteral("users/show.json"), {{QStringLiteral("screen_name"), screenName}});
}

// Passes the current request on success too, where TimelineQuery passes none.
void UserQuery::requestFinishedWithObject(const QJsonDocument& reply) {
    if (m_completionBlock)
        m_completionBlock(currentRequest(), User::fromJson(reply.object()), std::nullopt);
}

void UserQuery::requestFailedWithError(const WeiboError& error) {
    if (m_completionBlock)
        m_completionBlock(currentRequest(), std::nullopt, error);
}
