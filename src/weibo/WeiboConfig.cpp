/*
 * Gathers the client's settings and judges whether they can be used. read() takes the texts as
 * they stand, trimmed but unchecked. serviceUrl() and loopbackRedirect() check a text when it is
 * turned into an address, and problem() relies on both to name the first setting that stands in
 * the way.
 */
#include "weibo/WeiboConfig.h"

#include "platform/SecretStore.h"
#include "platform/SettingsApp.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(configLog, "terminal.weibo")

QString setting(const char* key) {
    return platform::SettingsApp::value(QLatin1String(key)).toString().trimmed();
}
} // namespace

WeiboConfig WeiboConfig::read() {
    WeiboConfig config;
    config.apiHost = setting(apiHostKey);
    config.appKey = setting(appKeyKey);
    config.redirectUri = setting(redirectUriKey);
    const QString written = setting(appSecretKey);
    if (!written.isEmpty()) {
        // The secret belongs in the store, not in a file anyone can read.
        platform::SecretStore::instance().write(QLatin1String(appSecretKey), written);
        if (platform::SettingsApp::remove(QLatin1String(appSecretKey)))
            qCInfo(configLog) << "moved" << appSecretKey << "from the settings file into the secret store";
        else
            qCWarning(configLog) << "cannot remove" << appSecretKey << "from the settings file";
    }
    // Read after the move above, so that a secret just taken from the file is picked up in the
    // same call.
    config.appSecret = platform::SecretStore::instance().read(QLatin1String(appSecretKey));
    return config;
}

QUrl WeiboConfig::serviceUrl(const QString& path) const {
    if (apiHost.isEmpty())
        return {};
    QUrl url(QStringLiteral("https://") + apiHost, QUrl::StrictMode);
    // Whatever exceeds a host and port lands in another component of the parsed address: "host/v2"
    // has the path "/v2" and is turned down, while "host:8443" passes.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        !(url.path().isEmpty() || url.path() == QLatin1String("/")) || url.hasQuery() || url.hasFragment())
        return {};
    url.setPath(path);
    return url;
}

QUrl WeiboConfig::loopbackRedirect() const {
    const QUrl url(redirectUri, QUrl::StrictMode);
    // port() is -1 when the address names none, so a redirect without an explicit port is turned
    // down.
    if (!url.isValid() || url.scheme() != QLatin1String("http") || url.port() <= 0 || url.hasQuery() ||
        url.hasFragment() || !url.userInfo().isEmpty())
        return {};
    if (url.host() != QLatin1String("127.0.0.1") && url.host().toLower() != QLatin1String("localhost"))
        return {};
    return url;
}

QString WeiboConfig::problem() const {
    if (!serviceUrl(QStringLiteral("/")).isValid())
        return QLatin1String(apiHostKey);
    if (appKey.isEmpty())
        return QLatin1String(appKeyKey);
    if (!loopbackRedirect().isValid())
        return QLatin1String(redirectUriKey);
    if (appSecret.isEmpty())
        return QLatin1String(appSecretKey);
    return {};
}
