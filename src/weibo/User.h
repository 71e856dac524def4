#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// The author of a status as the service describes it.
struct User {
    qint64 userId = 0;
    QString screenName;
    QString name;
    QString province; // the name, looked up from the code
    QString city;     // the name, looked up from the province and city codes
    QString location;
    QString description;
    QString url;
    QString profileImageUrl;
    QByteArray imageData; // the small avatar once a screen has fetched it; never archived
    QString profileLargeImageUrl;
    QString domain;
    QString verifiedReason;
    int gender = 0; // 0 not given, 1 male, 2 female
    int followersCount = 0;
    int friendsCount = 0;
    int statusesCount = 0;
    int favoritesCount = 0;
    int biFollowersCount = 0;
    qint64 createdAt = 0; // seconds since 1970
    bool following = false;
    bool followedBy = false;
    bool verified = false;
    bool allowAllActMsg = false;
    bool geoEnabled = false;
    bool allowComment = false;
    int onlineStatus = 0;

    static User fromJson(const QJsonObject& json);
    QJsonObject toArchive() const;
    // Nothing when the archive is not of a version this program writes.
    static std::optional<User> fromArchive(const QJsonObject& archive);
};
