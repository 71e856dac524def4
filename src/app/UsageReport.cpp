/*
 * Builds the address and JSON body of a report and judges the server's answer; sending it is left
 * to the caller. The three parts share no state: url() turns a configured endpoint into a full
 * address or an empty URL, body() puts the text together through jsonString(), and accepted()
 * parses the reply.
 */
#include "app/UsageReport.h"

#include "store/BaseHelper.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString canal = QStringLiteral("Korvo电子菜谱v3.36Code");
}

QUrl UsageReport::url(const QString& endpoint) {
    const QString text = endpoint.trimmed();
    if (text.isEmpty())
        return {};
    // Without the prefix, "host:8080" would parse with "host" as its scheme. Scheme, host and port
    // survive the steps below, while a path, query or fragment in the setting is replaced or
    // dropped.
    QUrl url(text.contains(QLatin1String("://")) ? text : QStringLiteral("http://") + text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    url.setPath(QLatin1String(path));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QByteArray UsageReport::jsonString(const QString& text) {
    // Plain characters pass as UTF-8 (surrogate pairs stay together); quotes,
    // backslashes and control characters are escaped.
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\')
            escaped += QChar('\\') + c;
        else if (u == '\n')
            escaped += QLatin1String("\\n");
        else if (u == '\r')
            escaped += QLatin1String("\\r");
        else if (u == '\t')
            escaped += QLatin1String("\\t");
        else if (u < 0x20)
            escaped += QStringLiteral("\\u%1").arg(int(u), 4, 16, QChar('0'));
        else
            escaped += c;
    }
    return '"' + escaped.toUtf8() + '"';
}

QByteArray UsageReport::body(const QString& identifier, const QString& month) {
    // Joined by hand because QJsonObject sorts its keys and would lose this member order.
    return "{\"machineId\":" + jsonString(identifier + '+' + month) + ",\"canal\":" + jsonString(canal) +
           ",\"shop\":" + jsonString(canal) + ",\"version\":" + jsonString(QStringLiteral("3.0")) + '}';
}

bool UsageReport::accepted(const QByteArray& answer) {
    const QJsonValue code = QJsonDocument::fromJson(answer).object().value(QLatin1String("errorCode"));
    if (code.isDouble()) {
        // Read as the whole number it starts with, without forcing a double
        // beyond int's range into an int.
        const double value = code.toDouble();
        // 200.7 passes and 199.9 does not. An answer that is not a JSON object yields an undefined
        // value and ends in the final false.
        return value >= 200 && value < 201;
    }
    if (code.isString())
        return BaseHelper::intValue(code.toString()) == 200;
    return false;
}
