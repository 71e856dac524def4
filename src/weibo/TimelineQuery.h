#pragma once

#include "weibo/Status.h"
#include "weibo/WeiboQuery.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

// Timelines and topic searches, read into statuses on a worker thread. The
// completion runs on the main thread with either the statuses or the error.
class TimelineQuery : public WeiboQuery {
public:
    using Statuses = QList<std::shared_ptr<const Status>>;
    // (the request or none, the statuses or none, the error or none): on
    // success (none, statuses, none), the request having been dropped; on
    // failure (the request, none, the error).
    using CompletionBlock =
        std::function<void(WeiboRequest*, const std::optional<Statuses>&, const std::optional<WeiboError>&)>;

    static std::shared_ptr<TimelineQuery> query();
    void setCompletionBlock(CompletionBlock block) { m_completionBlock = std::move(block); }

    // 1 gives the mentions, anything else the friends timeline.
    static QString apiUrl(int type);
    // "since_id", "max_id" and "count" are always sent, 0 included.
    void queryTimeline(int type, qint64 sinceId, qint64 maxId, int count);
    // queryTimeline:sinceId:count: and queryTimeline:maxId:count:
    void queryTimelineSinceId(int type, qint64 sinceId, int count);
    void queryTimelineMaxId(int type, qint64 maxId, int count);
    void queryTimeline(int type, int count);
    // The signed-in user's own statuses.
    void queryUsertimelineWithPage(int page, int count);
    // The statuses of a topic search.
    void queryCount(int count, const QString& q, int page);

    void requestFinishedWithObject(const QJsonDocument& reply) override;
    void requestFailedWithError(const WeiboError& error) override;
    // On a worker thread: reads the reply into statuses and hands them, with
    // the hold on the query, to the main thread without waiting.
    static void handleResponseObject(std::shared_ptr<TimelineQuery> query, const QJsonDocument& reply,
                                     quint64 generation);
    // Main thread: the completion, unless the query was cancelled or given
    // another operation since.
    void responseToDelegate(const Statuses& statuses, quint64 generation);

    // The statuses of a reply; none when it is not an object or has no "statuses" array.
    static Statuses statusesOf(const QJsonDocument& reply);

private:
    TimelineQuery() = default;

    CompletionBlock m_completionBlock;
};
