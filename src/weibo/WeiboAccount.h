#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// One account that signed in on this terminal. Its token is kept in the
// secret store, never in the accounts file.
struct WeiboAccount {
    QString userId; // the service's user id as decimal text; identifies the account
    QString accessToken;
    QDateTime expirationDate; // stored, never compared with the clock
    QString screenName;       // none until a user query has filled it
    QString profileImageUrl;  // the large avatar, filled with the screen name
    bool selected = false;    // the current account

    // The account's entry in the accounts file: everything but the token.
    QJsonObject toArchive() const;
    // Nothing when the entry is not one this program writes.
    static std::optional<WeiboAccount> fromArchive(const QJsonObject& archive);
};
