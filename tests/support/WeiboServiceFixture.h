#pragma once

#include "support/HttpsFixture.h"

#include <QJsonObject>

// The microblog service on 127.0.0.1: the REST routes under "/2/" that the
// client uses, an avatar picture, and failures scripted per route.
class WeiboServiceFixture {
public:
    // Above 2^53: a double would not hold it.
    static constexpr qint64 bigStatusId = 9007199254740993LL;
    static constexpr qint64 knownUserId = 1404376560;
    static constexpr const char* knownScreenName = "食客";
    static constexpr int statusesPerTimeline = 3;

    enum class Failure {
        ErrorCode, // HTTP 400 with an "error_code" body
        NotJson,   // 200 with a body that is not JSON
        Slow,      // the usual answer, later than any test's time-out
        Close,     // the connection closed without an answer
    };

    explicit WeiboServiceFixture(HttpsFixture::Kind kind = HttpsFixture::Kind::SignedByTestAuthority);
    bool start() { return server.start(); }
    QString host() const { return server.host(); }
    // Answers the route (a path under "/2/", or the avatar's) with the failure
    // from now on.
    void fail(const QString& apiPath, Failure failure, int errorCode = 20019);
    // The path of the known user's large avatar, served as a JPEG picture.
    static QString avatarPath() { return QStringLiteral("/avatar/180/1404376560.jpg"); }

    // A small picture in the format ("JPEG", "PNG").
    static QByteArray pictureBytes(const char* format);
    static QJsonObject userJson(qint64 id, const QString& screenName, const QString& avatarLarge);
    // Statuses of the known user with the given avatar address.
    static QJsonObject statusJson(qint64 id,
                                  const QString& avatar = QStringLiteral("http://avatar.example/1.jpg"));
    // A timeline reply of the given number of statuses, the first one's id
    // bigStatusId. The routes of the fixture give the avatar it serves.
    static QByteArray timelineReply(int count,
                                    const QString& avatar = QStringLiteral("http://avatar.example/1.jpg"));

    HttpsFixture server;
};
