#pragma once

#include <QDateTime>
#include <QString>

// One sign-in's OAuth values: the application's credentials, the service's
// endpoints, and once signed in the token with its user and expiry.
struct WeiboAuthentication {
    QString appKey;
    QString appSecret;
    QString redirectURI;
    QString authorizeURL;
    QString accessTokenURL;
    QString accessToken; // empty until signed in
    QString userId;
    QDateTime expirationDate;
    // Sent with the authorisation request and expected back unchanged with
    // the redirect, so that no other page can hand us a code.
    QString state;

    // The address of the service's authorisation page.
    QString authorizeRequestUrl() const;
    // Escapes only what an address cannot hold.
    static QString escaped(const QString& text);
};
