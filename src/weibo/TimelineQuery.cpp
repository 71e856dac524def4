/*
 * Sends timeline and topic requests and turns their replies into statuses.
 * requestFinishedWithObject hands the reply to a pool thread, handleResponseObject parses it there
 * and posts the list to the main thread, and responseToDelegate runs the completion if the
 * generation is still the same. A result that finds no completion set is dropped, so the block
 * belongs before the request.
 */
#include "weibo/TimelineQuery.h"

#include "weibo/MainThreadPost.h"

#include <QJsonArray>
#include <QThreadPool>

// The private constructor is out of reach for make_shared. The query has to live in a shared_ptr
// because requestFinishedWithObject calls shared_from_this.
std::shared_ptr<TimelineQuery> TimelineQuery::query() {
    return std::shared_ptr<TimelineQuery>(new TimelineQuery);
}

QString TimelineQuery::apiUrl(int type) {
    return type == 1 ? QStringLiteral("statuses/mentions.json")
                     : QStringLiteral("statuses/friends_timeline.json");
}

void TimelineQuery::queryTimeline(int type, qint64 sinceId, qint64 maxId, int count) {
    getWithAPIPath(apiUrl(type), {{QStringLiteral("since_id"), QString::number(sinceId)},
                                  {QStringLiteral("max_id"), QString::number(maxId)},
                                  {QStringLiteral("count"), QString::number(count)}});
}

// The bound that is not in use goes out as 0.
void TimelineQuery::queryTimelineSinceId(int type, qint64 sinceId, int count) {
    queryTimeline(type, sinceId, 0, count);
}

void TimelineQuery::queryTimelineMaxId(int type, qint64 maxId, int count) {
    queryTimeline(type, 0, maxId, count);
}

void TimelineQuery::queryTimeline(int type, int count) {
    queryTimeline(type, 0, 0, count);
}

void TimelineQuery::queryUsertimelineWithPage(int page, int count) {
    getWithAPIPath(
        QStringLiteral("statuses/user_timeline.json"),
        {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("count"), QString::number(count)}});
}

void TimelineQuery::queryCount(int count, const QString& q, int page) {
    getWithAPIPath(QStringLiteral("search/topics.json"), {{QStringLiteral("q"), q},
                                                          {QStringLiteral("page"), QString::number(page)},
                                                          {QStringLiteral("count"), QString::number(count)}});
}

void TimelineQuery::requestFinishedWithObject(const QJsonDocument& reply) {
    auto self = std::static_pointer_cast<TimelineQuery>(shared_from_this());
    // Taken before the work is queued, so that an operation started during parsing makes this
    // result stale.
    const quint64 current = generation();
    QThreadPool::globalInstance()->start(
        [self, reply, current]() mutable { handleResponseObject(std::move(self), reply, current); });
}

void TimelineQuery::handleResponseObject(std::shared_ptr<TimelineQuery> query, const QJsonDocument& reply,
                                         quint64 generation) {
    Statuses statuses = statusesOf(reply);
    // The hold goes with the result, so that the query never ends on a worker.
    postToMainThread([query = std::move(query), statuses = std::move(statuses), generation] {
        query->responseToDelegate(statuses, generation);
    });
}

TimelineQuery::Statuses TimelineQuery::statusesOf(const QJsonDocument& reply) {
    Statuses statuses;
    if (!reply.isObject())
        return statuses;
    const QJsonArray list = reply.object().value(QLatin1String("statuses")).toArray();
    statuses.reserve(list.size());
    for (const QJsonValue& entry : list) {
        // Entries that are not objects are skipped, so the list can be shorter than the reply's
        // array.
        if (entry.isObject())
            statuses.append(Status::statusWithJson(entry.toObject()));
    }
    return statuses;
}

// An empty list still counts as success and is passed on as a present value; only a failure passes
// nullopt for the statuses.
void TimelineQuery::responseToDelegate(const Statuses& statuses, quint64 generation) {
    if (generation != this->generation() || !m_completionBlock)
        return;
    m_completionBlock(nullptr, statuses, std::nullopt);
}

// Runs directly in the callback, without the worker or the generation check.
void TimelineQuery::requestFailedWithError(const WeiboError& error) {
    if (m_completionBlock)
        m_completionBlock(currentRequest(), std::nullopt, error);
}
