#pragma once

#include <QString>
#include <QUrl>

// The microblog client's settings: the service's API host, the application's
// key and redirect address from the Settings-app file, and the application
// secret from the secret store. Nothing is built in: without them the client
// contacts nobody.
struct WeiboConfig {
    static constexpr const char* apiHostKey = "microblog/apiHost";
    static constexpr const char* appKeyKey = "microblog/appKey";
    static constexpr const char* redirectUriKey = "microblog/redirectUri";
    static constexpr const char* appSecretKey = "microblog/appSecret";
    // Every call to the service gives up after this long.
    static constexpr int timeoutMs = 10000;

    QString apiHost; // host, optionally ":port"
    QString appKey;
    QString redirectUri;
    QString appSecret;

    // Reads the settings. A secret that staff wrote into the Settings-app file
    // goes into the secret store and its line leaves the file.
    static WeiboConfig read();

    // "https://<apiHost>" with the path, or an invalid address when the host
    // setting is missing or is more than a host and port.
    QUrl serviceUrl(const QString& path) const;
    // The redirect address when it is an http address of this machine
    // (127.0.0.1 or localhost) with a port, no query and no fragment;
    // otherwise an invalid address.
    QUrl loopbackRedirect() const;
    // The setting that is missing or unusable for a sign-in, or the empty text.
    QString problem() const;
};
