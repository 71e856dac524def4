#pragma once

#include "weibo/GeoInfo.h"
#include "weibo/User.h"

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// One status of a timeline. Built once from a reply or an archive and not
// changed afterwards, so statuses share their author and repost freely.
struct Status {
    QString statusIdString;
    qint64 createdAt = 0; // seconds since 1970
    qint64 statusId = 0;
    QString text;
    QString source;    // the posting client's name; none when the reply has no "source"
    QString sourceUrl; // its link
    bool favorited = false;
    bool truncated = false;
    qint64 inReplyToStatusId = 0;
    qint64 inReplyToUserId = 0;
    QString inReplyToScreenName;
    qint64 mid = 0;
    QString middleImageUrl;
    QString originalImageUrl;
    QString thumbnailImageUrl;
    int repostsCount = 0;
    int commentsCount = 0;
    std::optional<GeoInfo> geo;
    std::shared_ptr<const User> user;
    std::shared_ptr<const Status> retweetedStatus;

    static std::shared_ptr<const Status> statusWithJson(const QJsonObject& json);
    static Status fromJson(const QJsonObject& json);
    QJsonObject toArchive() const;
    static std::optional<Status> fromArchive(const QJsonObject& archive);

    // The status id as the key of lists and maps, made once with the status.
    const QVariant& statusKey() const { return m_statusKey; }

    // Splits the service's "source" link into the client's name and link.
    static void splitSource(const QString& html, QString* source, QString* sourceUrl);

    // How long ago the moment was, relative to platform::Clock's now.
    static QString timestamp(qint64 seconds);
    QString statusTimeString() const { return timestamp(createdAt); }
    // The creation time in the locale's short date and time.
    QString statusDateTimeString() const;

private:
    QVariant m_statusKey;
};
