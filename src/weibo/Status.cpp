/*
 * Converts statuses between the service's JSON, the in-memory struct and the archive JSON, and
 * words their times for display. A reply goes through fromJson, which also reads the nested
 * author, place and repost. toArchive writes the fields under the struct's own names, and
 * fromArchive reads them back once the version is accepted. Reposts recurse through the same
 * functions, so an inner status is built like the outer one. Both readers fill m_statusKey from
 * statusId after that field has been read, because the key itself is not archived.
 */
#include "weibo/Status.h"

#include "platform/Clock.h"
#include "weibo/ArchiveFields.h"
#include "weibo/JsonAdditions.h"

#include <QLocale>

namespace {
using J = JsonAdditions;
using A = ArchiveFields;
} // namespace

// Moves the finished value into shared, const storage. fromJson calls back here for a repost, so
// the inner status is held the same way as a timeline entry.
std::shared_ptr<const Status> Status::statusWithJson(const QJsonObject& json) {
    return std::make_shared<const Status>(fromJson(json));
}

// Member names here are the service's and differ from the archive's: "idstr" fills statusIdString
// and "bmiddle_pic" fills middleImageUrl. A stored status therefore has to go through fromArchive
// instead.
Status Status::fromJson(const QJsonObject& json) {
    Status status;
    status.statusIdString = J::stringValueForKey(json, QStringLiteral("idstr"));
    status.createdAt = J::timeValueForKey(json, QStringLiteral("created_at"));
    status.statusId = J::longLongValueForKey(json, QStringLiteral("id"));
    status.text = J::stringValueForKey(json, QStringLiteral("text"));
    status.favorited = J::boolValueForKey(json, QStringLiteral("favorited"));
    status.truncated = J::boolValueForKey(json, QStringLiteral("truncated"));
    status.inReplyToStatusId = J::longLongValueForKey(json, QStringLiteral("in_reply_to_status_id"));
    status.inReplyToUserId = J::longLongValueForKey(json, QStringLiteral("in_reply_to_user_id"));
    status.inReplyToScreenName = J::stringValueForKey(json, QStringLiteral("in_reply_to_screen_name"));
    status.mid = J::longLongValueForKey(json, QStringLiteral("mid"));
    status.middleImageUrl = J::stringValueForKey(json, QStringLiteral("bmiddle_pic"));
    status.originalImageUrl = J::stringValueForKey(json, QStringLiteral("original_pic"));
    status.thumbnailImageUrl = J::stringValueForKey(json, QStringLiteral("thumbnail_pic"));
    status.repostsCount = J::intValueForKey(json, QStringLiteral("reposts_count"));
    status.commentsCount = J::intValueForKey(json, QStringLiteral("comments_count"));
    if (const auto geo = J::dictionaryValueForKey(json, QStringLiteral("geo")))
        status.geo = GeoInfo::fromJson(*geo);
    // Each status parses its own User, so two statuses by the same author hold two separate
    // objects.
    if (const auto user = J::dictionaryValueForKey(json, QStringLiteral("user")))
        status.user = std::make_shared<const User>(User::fromJson(*user));
    // Recursion goes one level deeper for each nested repost and ends at a status without one.
    if (const auto reposted = J::dictionaryValueForKey(json, QStringLiteral("retweeted_status")))
        status.retweetedStatus = statusWithJson(*reposted);
    // A null source leaves both fields null. An empty one that is not null still goes to
    // splitSource, which makes the link "" as well.
    const QString source = J::stringValueForKey(json, QStringLiteral("source"));
    if (!source.isNull())
        splitSource(source, &status.source, &status.sourceUrl);
    // The key is a copy of the id, so it has to be made after statusId is read and would not
    // follow a later change to it.
    status.m_statusKey = QVariant::fromValue(status.statusId);
    return status;
}

// For an anchor with href u and the text Web, the opening is 9 characters long, so the link starts
// at 9 and its closing quote is at 10, which gives "u". The tag ends with the quote and bracket at
// 10 and the closing tag starts at 15, so the name is the 3 characters from 12: "Web".
void Status::splitSource(const QString& html, QString* source, QString* sourceUrl) {
    // Text without an anchor is the client's name as it stands, with "" for the link.
    if (!html.contains(QLatin1String("<a href"))) {
        *source = html;
        *sourceUrl = QLatin1String("");
        return;
    }
    const QLatin1String opening("<a href=\"");
    *sourceUrl = QLatin1String("");
    // This search wants the double quote too, so an anchor that quotes its href in another way
    // passes the test above but leaves the link "".
    const qsizetype open = html.indexOf(opening);
    if (open >= 0) {
        const qsizetype start = open + opening.size();
        const qsizetype close = html.indexOf(QLatin1Char('"'), start, Qt::CaseInsensitive);
        if (close >= 0)
            *sourceUrl = html.mid(start, close - start);
    }
    *source = QLatin1String("");
    // Looks for a quote directly followed by the bracket, which skips further attributes standing
    // between the href and the end of the tag.
    const qsizetype tagEnd = html.indexOf(QLatin1String("\">"));
    const qsizetype end = html.indexOf(QLatin1String("</a>"));
    // The lower bound keeps the length from going negative, which matters because mid takes -1 as
    // everything up to the end. An end exactly at tagEnd + 2 gives an empty name.
    if (tagEnd >= 0 && end >= tagEnd + 2)
        *source = html.mid(tagEnd + 2, end - tagEnd - 2);
}

QJsonObject Status::toArchive() const {
    // The 64-bit values go through int64Text because a JSON number read as a double is exact only
    // up to 2^53; the two counts are plain int and fit.
    QJsonObject a{{QStringLiteral("version"), A::version},
                  {QStringLiteral("statusId"), A::int64Text(statusId)},
                  {QStringLiteral("inReplyToStatusId"), A::int64Text(inReplyToStatusId)},
                  {QStringLiteral("inReplyToUserId"), A::int64Text(inReplyToUserId)},
                  {QStringLiteral("mid"), A::int64Text(mid)},
                  {QStringLiteral("createdAt"), A::int64Text(createdAt)},
                  {QStringLiteral("repostsCount"), repostsCount},
                  {QStringLiteral("commentsCount"), commentsCount},
                  {QStringLiteral("favorited"), favorited},
                  {QStringLiteral("truncated"), truncated}};
    // The keys must match those in fromArchive letter for letter, or the field is lost on the way
    // back.
    A::putText(a, QStringLiteral("statusIdString"), statusIdString);
    A::putText(a, QStringLiteral("text"), text);
    A::putText(a, QStringLiteral("source"), source);
    A::putText(a, QStringLiteral("sourceUrl"), sourceUrl);
    A::putText(a, QStringLiteral("inReplyToScreenName"), inReplyToScreenName);
    A::putText(a, QStringLiteral("middleImageUrl"), middleImageUrl);
    A::putText(a, QStringLiteral("originalImageUrl"), originalImageUrl);
    A::putText(a, QStringLiteral("thumbnailImageUrl"), thumbnailImageUrl);
    // Absent parts are left out altogether, and fromArchive leaves a part unset when its member is
    // not an object.
    if (geo)
        a.insert(QStringLiteral("geo"), geo->toArchive());
    if (user)
        a.insert(QStringLiteral("user"), user->toArchive());
    if (retweetedStatus)
        a.insert(QStringLiteral("retweetedStatus"), retweetedStatus->toArchive());
    return a;
}

// Only the outer version decides whether there is a result. An author or a repost that its own
// reader refuses is dropped, and the rest of the status is still returned.
std::optional<Status> Status::fromArchive(const QJsonObject& a) {
    if (!A::hasVersion(a))
        return std::nullopt;
    Status status;
    status.statusIdString = A::text(a, QStringLiteral("statusIdString"));
    status.text = A::text(a, QStringLiteral("text"));
    status.source = A::text(a, QStringLiteral("source"));
    status.sourceUrl = A::text(a, QStringLiteral("sourceUrl"));
    status.inReplyToScreenName = A::text(a, QStringLiteral("inReplyToScreenName"));
    status.middleImageUrl = A::text(a, QStringLiteral("middleImageUrl"));
    status.originalImageUrl = A::text(a, QStringLiteral("originalImageUrl"));
    status.thumbnailImageUrl = A::text(a, QStringLiteral("thumbnailImageUrl"));
    status.statusId = A::int64(a, QStringLiteral("statusId"));
    status.inReplyToStatusId = A::int64(a, QStringLiteral("inReplyToStatusId"));
    status.inReplyToUserId = A::int64(a, QStringLiteral("inReplyToUserId"));
    status.mid = A::int64(a, QStringLiteral("mid"));
    status.createdAt = A::int64(a, QStringLiteral("createdAt"));
    status.repostsCount = A::integer(a, QStringLiteral("repostsCount"));
    status.commentsCount = A::integer(a, QStringLiteral("commentsCount"));
    status.favorited = A::flag(a, QStringLiteral("favorited"));
    status.truncated = A::flag(a, QStringLiteral("truncated"));
    if (a.value(QStringLiteral("geo")).isObject())
        status.geo = GeoInfo::fromArchive(a.value(QStringLiteral("geo")).toObject());
    if (a.value(QStringLiteral("user")).isObject()) {
        if (auto user = User::fromArchive(a.value(QStringLiteral("user")).toObject()))
            status.user = std::make_shared<const User>(std::move(*user));
    }
    // The nested archive carries a version of its own, which this call checks again.
    if (a.value(QStringLiteral("retweetedStatus")).isObject()) {
        if (auto reposted = fromArchive(a.value(QStringLiteral("retweetedStatus")).toObject()))
            status.retweetedStatus = std::make_shared<const Status>(std::move(*reposted));
    }
    status.m_statusKey = QVariant::fromValue(status.statusId);
    return status;
}

// Takes the first step whose bound lies above the age and divides by its unit, rounding down. An
// age of 90 seconds misses 60, fits 3600 and gives 90 / 60 = 1, "1 minute ago"; 7200 seconds gives
// "2 hours ago".
QString Status::timestamp(qint64 seconds) {
    // Whole seconds of now; a moment far in the past goes straight to the
    // absolute form, so that the difference cannot overflow.
    const qint64 now = platform::Clock::now().toSecsSinceEpoch();
    // Keeps d between 0 and 2419200, which is 28 days. A moment in the future counts as 0 and
    // reads "0 seconds ago".
    const qint64 d = seconds >= now ? 0 : (seconds < now - 2419200 ? 2419200 : now - seconds);
    struct Step {
        qint64 below;
        qint64 unit;
        const char* one;
        const char* many;
    };
    // The rows must stay in rising order, since the first match wins. Each unit equals the bound
    // of the row before, so from minutes on the number is at least 1.
    static constexpr Step steps[] = {{60, 1, " second ago", " seconds ago"},
                                     {3600, 60, " minute ago", " minutes ago"},
                                     {86400, 3600, " hour ago", " hours ago"},
                                     {604800, 86400, " day ago", " days ago"},
                                     {2419200, 604800, " week ago", " weeks ago"}};
    for (const Step& step : steps) {
        if (d < step.below) {
            const qint64 n = d / step.unit;
            return QString::number(n) + QLatin1String(n == 1 ? step.one : step.many);
        }
    }
    // Reached from 28 days on. It formats the original seconds in local time, not the clamped d.
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString Status::statusDateTimeString() const {
    // Made at the first call and kept, so a default locale set later has no effect here.
    static const QLocale locale;
    return locale.toString(QDateTime::fromSecsSinceEpoch(createdAt), QLocale::ShortFormat);
}
