/*
 * Turns the body of a token reply into a WeiboTokenReply, or into nothing when either required
 * text is missing, empty or of another JSON type.
 */
#include "weibo/WeiboTokenReply.h"

#include "weibo/JsonAdditions.h"

#include <QJsonDocument>
#include <QJsonObject>

std::optional<WeiboTokenReply> WeiboTokenReply::read(const QByteArray& body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // Broken JSON gives a document whose object is empty, so the lookups find nothing and the
    // check refuses it. A numeric uid such as 12345 is refused too.
    const QJsonObject reply = document.object();
    const QJsonValue token = reply.value(QStringLiteral("access_token"));
    const QJsonValue uid = reply.value(QStringLiteral("uid"));
    if (!document.isObject() || !token.isString() || token.toString().isEmpty() || !uid.isString() ||
        uid.toString().isEmpty())
        return std::nullopt;
    return WeiboTokenReply{token.toString(), uid.toString(),
                           JsonAdditions::intValueForKey(reply, QStringLiteral("expires_in"))};
}
