#include "platform/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

namespace platform {

namespace {
constexpr const char* timedOutProperty = "platformTimedOut";
}

HttpClient::HttpClient(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

HttpClient::~HttpClient() {
    cancelAll();
}

void HttpClient::get(const QUrl& url, Completion done, int timeoutMs) {
    send("GET", url, {}, {}, std::move(done), timeoutMs);
}

void HttpClient::post(const QUrl& url, const QByteArray& body, const QByteArray& contentType, Completion done,
                      int timeoutMs) {
    send("POST", url, body, contentType, std::move(done), timeoutMs);
}

void HttpClient::postForm(const QUrl& url, const QList<QPair<QString, QString>>& fields, Completion done,
                          int timeoutMs) {
    post(url, formBody(fields), "application/x-www-form-urlencoded", std::move(done), timeoutMs);
}

QByteArray HttpClient::formBody(const QList<QPair<QString, QString>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

void HttpClient::send(const QByteArray& method, const QUrl& url, const QByteArray& body,
                      const QByteArray& contentType, Completion done, int timeoutMs) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) {
        // Still answered later, like every other request.
        ++m_pending;
        QTimer::singleShot(0, this, [this, url, done = std::move(done)] {
            --m_pending;
            HttpResponse response;
            response.error = QStringLiteral("not an http address: %1").arg(url.toString());
            if (done)
                done(response);
        });
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkReply* reply =
        method == "GET" ? m_network->get(request) : m_network->sendCustomRequest(request, method, body);
    ++m_pending;
    if (timeoutMs > 0) {
        auto* timer = new QTimer(reply);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, reply, [reply] {
            reply->setProperty(timedOutProperty, true);
            reply->abort();
        });
        timer->start(timeoutMs);
    }
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, done = std::move(done)] { finish(reply, done); });
}

void HttpClient::finish(QNetworkReply* reply, const Completion& done) {
    --m_pending;
    reply->deleteLater();
    if (reply->property("platformCancelled").toBool())
        return;
    HttpResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        response.body = reply->readAll();
    response.timedOut = reply->property(timedOutProperty).toBool();
    if (response.timedOut)
        response.error = QStringLiteral("timed out");
    else if (reply->error() != QNetworkReply::NoError)
        response.error = reply->errorString();
    if (done)
        done(response);
}

void HttpClient::cancelAll() {
    for (QNetworkReply* reply : m_network->findChildren<QNetworkReply*>()) {
        reply->setProperty("platformCancelled", true);
        reply->abort();
    }
}

} // namespace platform
