/*
 * Builds the address that opens a sign-in from the OAuth values.
 */
#include "weibo/WeiboAuthentication.h"

#include <QUrl>

QString WeiboAuthentication::escaped(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!#$%&'()*+,/:;=?@[]~"));
}

QString WeiboAuthentication::authorizeRequestUrl() const {
    // One arg() call fills all four places in a single pass, so a "%20" from the escaping is not
    // taken for a place marker.
    return QStringLiteral("%1?client_id=%2&response_type=code&redirect_uri=%3&display=mobile&state=%4")
        .arg(authorizeURL, escaped(appKey), escaped(redirectURI), escaped(state));
}
