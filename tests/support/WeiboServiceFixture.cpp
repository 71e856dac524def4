/*
 * Plays the microblog service by registering answers on the HttpsFixture it holds. The constructor
 * sets up the timeline, user, posting and avatar routes; start() then starts the server, and
 * fail() puts a scripted failure on one route. The static builders make the JSON of users,
 * statuses and timelines from one another, so a reply and a test's expectation can come from the
 * same place.
 */
#include "support/WeiboServiceFixture.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
HttpsFixture::Answer json(const QJsonObject& object, int status = 200) {
    return {
        status, QJsonDocument(object).toJson(QJsonDocument::Compact), {{"Content-Type", "application/json"}}};
}

} // namespace

// Some routes hold this, so the object must stay at its address while the server answers. They ask
// server.url() when a request comes in, as the server has not been started yet at this point.
WeiboServiceFixture::WeiboServiceFixture(HttpsFixture::Kind kind) : server(kind) {
    for (const char* path : {"statuses/friends_timeline.json", "statuses/mentions.json",
                             "statuses/user_timeline.json", "search/topics.json"})
        server.route(QStringLiteral("/2/") + QLatin1String(path), [this](const HttpsFixture::Request&) {
            // The authors' avatars are served here too, so a screen that shows them stays on this machine.
            return HttpsFixture::Answer{
                200, timelineReply(statusesPerTimeline, server.url(avatarPath()).toString()), {}};
        });
    server.route(QStringLiteral("/2/users/show.json"), [this](const HttpsFixture::Request& request) {
        // Either parameter alone is enough to find the user.
        const bool known =
            request.query.queryItemValue(QStringLiteral("uid")) == QString::number(knownUserId) ||
            request.query.queryItemValue(QStringLiteral("screen_name"), QUrl::FullyDecoded) ==
                QString::fromUtf8(knownScreenName);
        if (!known)
            return json({{"error", "User does not exists!"},
                         {"error_code", 20003},
                         {"request", "/2/users/show.json"}},
                        400);
        return json(
            userJson(knownUserId, QString::fromUtf8(knownScreenName), server.url(avatarPath()).toString()));
    });
    for (const char* path : {"statuses/update.json", "statuses/upload.json"})
        server.route(QStringLiteral("/2/") + QLatin1String(path), [](const HttpsFixture::Request& request) {
            QJsonObject status = statusJson(bigStatusId);
            // The text may come form-encoded or as a part of a multipart body; a part named status
            // wins. It is sent back in the reply, so a test can compare it with what was posted.
            QString text = request.form.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded);
            for (const HttpsFixture::FormPart& part : request.parts) {
                if (part.name == "status")
                    text = QString::fromUtf8(part.value);
            }
            status.insert("text", text);
            return json(status);
        });
    server.route(avatarPath(),
                 HttpsFixture::Answer{200, pictureBytes("JPEG"), {{"Content-Type", "image/jpeg"}}});
}

void WeiboServiceFixture::fail(const QString& apiPath, Failure failure, int errorCode) {
    // A bare path gets the prefix, "statuses/update.json" becoming "/2/statuses/update.json"; one
    // that begins with a slash, such as avatarPath(), is taken as it is.
    const QString path = apiPath.startsWith(QLatin1Char('/')) ? apiPath : QStringLiteral("/2/") + apiPath;
    switch (failure) {
    case Failure::ErrorCode:
        server.route(
            path, json({{"error", "scripted failure"}, {"error_code", errorCode}, {"request", path}}, 400));
        break;
    case Failure::NotJson:
        // The status still says success, so only the body shows the failure.
        server.route(path, HttpsFixture::Answer{200, "<html>502 Bad Gateway</html>", {}});
        break;
    case Failure::Slow:
        // The late body is a timeline of one status, whichever route it stands on.
        server.route(path, HttpsFixture::Answer{200, timelineReply(1), {}, 60000});
        break;
    case Failure::Close:
        server.route(path, HttpsFixture::Answer{200, {}, {}, 0, true});
        break;
    }
}

QByteArray WeiboServiceFixture::pictureBytes(const char* format) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    // Saves through a buffer into memory; a format Qt cannot write leaves the array empty.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

QJsonObject WeiboServiceFixture::userJson(qint64 id, const QString& screenName, const QString& avatarLarge) {
    return {{"id", id},
            {"idstr", QString::number(id)},
            {"screen_name", screenName},
            {"name", screenName},
            {"province", "11"},
            {"city", "5"},
            {"profile_image_url", avatarLarge},
            {"avatar_large", avatarLarge},
            {"followers_count", 12},
            {"created_at", "Fri Aug 28 00:00:00 +0800 2009"}};
}

// The id is also in the text, so that the statuses of one timeline can be told apart by what they
// say.
QJsonObject WeiboServiceFixture::statusJson(qint64 id, const QString& avatar) {
    return {{"created_at", "Tue May 31 17:46:55 +0800 2011"},
            {"id", id},
            {"idstr", QString::number(id)},
            {"mid", QString::number(id)},
            {"text", QStringLiteral("宫保鸡丁 %1").arg(id)},
            {"source", "<a href=\"http://app.example/birch\" rel=\"nofollow\">BirchPost</a>"},
            {"reposts_count", 1},
            {"comments_count", 2},
            {"user", userJson(knownUserId, QString::fromUtf8(knownScreenName), avatar)}};
}

QByteArray WeiboServiceFixture::timelineReply(int count, const QString& avatar) {
    // Ids differ within a reply: three statuses get 9007199254740993, 3500000000000001 and
    // 3500000000000002. A count of 0 gives an empty list.
    QJsonArray statuses;
    for (int i = 0; i < count; ++i)
        statuses.append(statusJson(i == 0 ? bigStatusId : 3500000000000000LL + i, avatar));
    return QJsonDocument(QJsonObject{{"statuses", statuses}, {"total_number", count}})
        .toJson(QJsonDocument::Compact);
}
