/*
 * Sends HTTP requests through one QNetworkAccessManager and hands each result to its completion as
 * an HttpResponse. The public get and post calls only prepare a body and headers; send() builds
 * the request, and finish() turns the finished reply into the response. What belongs to one
 * request, such as its id and whether it was cancelled or timed out, is kept as dynamic properties
 * on its reply, so there is no separate table to keep in step. An address that cannot be sent gets
 * a plain QObject in place of a reply, and the cancel functions look through both kinds. m_pending
 * goes up once in send() and must come down once on whichever path ends the request.
 */
#include "platform/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrlQuery>

namespace platform {

namespace {
constexpr const char* timedOutProperty = "platformTimedOut";
constexpr const char* cancelledProperty = "platformCancelled";
constexpr const char* idProperty = "platformRequestId";
constexpr const char* certificateProperty = "platformCertificateFailed";

// Used by finish() only when there is neither a status nor a certificate flag nor a timeout. An
// aborted reply would fall under Other here, which is why the timeout is sorted out beforehand.
HttpFailure failureOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::NoError:
        return HttpFailure::None;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::TimeoutError:
        return HttpFailure::Connection;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpFailure::Certificate;
    default:
        return HttpFailure::Other;
    }
}
} // namespace

HttpClient::HttpClient(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

HttpClient::~HttpClient() {
    // Done while the manager and the members still exist, because aborting a reply leads straight
    // into finish(), which changes m_pending.
    cancelAll();
}

HttpClient::RequestId HttpClient::get(const QUrl& url, Completion done, int timeoutMs) {
    return send("GET", url, {}, {}, {}, std::move(done), timeoutMs);
}

HttpClient::RequestId HttpClient::get(const QUrl& url, const Headers& headers, Completion done,
                                      int timeoutMs) {
    return send("GET", url, {}, {}, headers, std::move(done), timeoutMs);
}

HttpClient::RequestId HttpClient::post(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                                       Completion done, int timeoutMs) {
    return send("POST", url, body, contentType, {}, std::move(done), timeoutMs);
}

HttpClient::RequestId HttpClient::postForm(const QUrl& url, const QList<QPair<QString, QString>>& fields,
                                           Completion done, int timeoutMs) {
    return postForm(url, fields, {}, std::move(done), timeoutMs);
}

HttpClient::RequestId HttpClient::postForm(const QUrl& url, const QList<QPair<QString, QString>>& fields,
                                           const Headers& headers, Completion done, int timeoutMs) {
    return send("POST", url, formBody(fields), "application/x-www-form-urlencoded", headers, std::move(done),
                timeoutMs);
}

HttpClient::RequestId HttpClient::postMultipart(const QUrl& url, const QList<HttpFormPart>& parts,
                                                const Headers& headers, Completion done, int timeoutMs) {
    // A random boundary, so that no part's bytes can end the form early.
    QByteArray boundary = "----platformform";
    // Four 32-bit numbers in hex add at most 32 characters to the 16 of the prefix; 48 stays below
    // the 70 that a multipart boundary may have.
    for (int i = 0; i < 4; ++i)
        boundary += QByteArray::number(QRandomGenerator::global()->generate(), 16);
    return send("POST", url, multipartBody(parts, boundary), "multipart/form-data; boundary=" + boundary,
                headers, std::move(done), timeoutMs);
}

// With boundary B, a plain part named a with value 1 gives the lines --B, Content-Disposition:
// form-data; name="a", an empty line, 1 and --B--. An empty list gives just the closing line.
QByteArray HttpClient::multipartBody(const QList<HttpFormPart>& parts, const QByteArray& boundary) {
    // Quotes and line breaks would end a header value early.
    const auto quoted = [](const QString& text) -> QByteArray {
        QByteArray bytes = text.toUtf8();
        bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
        return '"' + bytes + '"';
    };
    QByteArray body;
    for (const HttpFormPart& part : parts) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(part.name);
        if (part.isFile) {
            const QString fileName =
                part.fileName.isEmpty() ? QString::fromLatin1(defaultFileName) : part.fileName;
            const QByteArray type =
                part.contentType.isEmpty() ? QByteArray(defaultFileType) : part.contentType;
            body += "; filename=" + quoted(fileName) + "\r\nContent-Type: " + type;
        }
        // The first line break ends the last header and the second makes the empty line before the
        // value. The break after the value belongs to the next boundary, so the receiver does not
        // count it as part of the value.
        body += "\r\n\r\n" + part.value + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

int HttpClient::errorCode(const HttpResponse& response) {
    // The status is looked at before the failure, so an answer such as 404 gives 0 although its
    // failure is Server.
    if (response.status != 0)
        return 0;
    switch (response.failure) {
    case HttpFailure::TimedOut:
        return RequestTimedOut;
    case HttpFailure::Connection:
    case HttpFailure::Certificate:
        return ConnectionFailure;
    case HttpFailure::None:
    case HttpFailure::Server:
        return 0;
    case HttpFailure::Other:
        break;
    }
    return UnableToCreateRequest;
}

// Fields keep their order and repeated names are all sent. The name "a b" with the value "1&2"
// becomes a%20b=1%262, so a separator inside a value cannot split the field.
QByteArray HttpClient::formBody(const QList<QPair<QString, QString>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        // Even a field with an empty name and value adds "=", so the body is empty only before the
        // first field.
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

void HttpClient::setHeader(const QByteArray& name, const QByteArray& value) {
    // Appended, not replaced: when a name is set twice, send() applies both in order and the later
    // value wins. Requests already sent are not affected.
    m_headers.append({name, value});
}

void HttpClient::setTrustedAuthorities(const QList<QSslCertificate>& authorities) {
    m_authorities = authorities;
}

HttpClient::RequestId HttpClient::send(const QByteArray& method, const QUrl& url, const QByteArray& body,
                                       const QByteArray& contentType, const Headers& headers, Completion done,
                                       int timeoutMs) {
    // Counted up before use, so the first id is 1.
    const RequestId id = ++m_lastId;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) {
        // Still answered later, like every other request; a holder object
        // lets cancel() reach it.
        ++m_pending;
        auto* holder = new QObject(this);
        holder->setProperty(idProperty, id);
        // The zero timer runs the completion from the event loop, after the caller has received
        // the id. The holder is the timer's context, so deleting it before then drops the call.
        QTimer::singleShot(0, holder, [this, holder, url, done = std::move(done)] {
            --m_pending;
            // Without its id the holder is passed over by cancelAll(). Otherwise a completion that
            // calls it would lower m_pending a second time and delete the holder in the middle of
            // this call.
            holder->setProperty(idProperty, QVariant());
            holder->deleteLater();
            HttpResponse response;
            response.error = QStringLiteral("not an http address: %1").arg(url.toString());
            response.failure = HttpFailure::Other;
            if (done)
                done(response);
        });
        return id;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // setRawHeader() replaces an earlier value of the same name, so the order sets the rank: the
    // content type first, then the client's headers, then those of this request, which win.
    for (const auto& [name, value] : m_headers)
        request.setRawHeader(name, value);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    if (!m_authorities.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(m_authorities);
        request.setSslConfiguration(tls);
    }
    QNetworkReply* reply =
        method == "GET" ? m_network->get(request) : m_network->sendCustomRequest(request, method, body);
    reply->setProperty(idProperty, id);
    // The errors are only noted, not ignored, so the handshake still fails; the flag lets finish()
    // report Certificate whatever error code the reply ends with.
    connect(reply, &QNetworkReply::sslErrors, reply, [reply] { reply->setProperty(certificateProperty, true); });
    ++m_pending;
    // Zero or a negative value means no time limit. The timer starts once and is not restarted by
    // arriving data, so it limits the whole request; as a child of the reply it goes away with it.
    if (timeoutMs > 0) {
        auto* timer = new QTimer(reply);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, reply, [reply] {
            // Set before abort(), which emits finished() and so runs finish() before it returns.
            reply->setProperty(timedOutProperty, true);
            reply->abort();
        });
        timer->start(timeoutMs);
    }
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, done = std::move(done)] { finish(reply, done); });
    return id;
}

void HttpClient::finish(QNetworkReply* reply, const Completion& done) {
    // Lowered before the completion runs, so pending() no longer counts this request there.
    // Cancelled replies come through here too, which is why cancel() leaves the count of a reply
    // alone.
    --m_pending;
    // A reply must not be deleted directly in a slot of its own finished() signal.
    reply->deleteLater();
    if (reply->property(cancelledProperty).toBool())
        return;
    HttpResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply may be closed already, and reading a closed device yields only a warning.
    if (reply->isOpen())
        response.body = reply->readAll();
    response.timedOut = reply->property(timedOutProperty).toBool();
    // The timeout comes first because its abort() also leaves an error on the reply, which would
    // otherwise be reported as Other.
    if (response.timedOut) {
        response.error = QStringLiteral("The request timed out");
        response.failure = HttpFailure::TimedOut;
    } else if (reply->error() != QNetworkReply::NoError) {
        response.error = reply->errorString();
        if (reply->property(certificateProperty).toBool())
            response.failure = HttpFailure::Certificate;
        else if (response.status != 0)
            response.failure = HttpFailure::Server;
        else
            response.failure = failureOf(reply->error());
    }
    // Comes last, as the completion may destroy the client; no member is used after it.
    if (done)
        done(response);
}

void HttpClient::cancel(RequestId id) {
    for (QNetworkReply* reply : m_network->findChildren<QNetworkReply*>()) {
        // A finished reply can linger until its deferred deletion; its completion has had its
        // turn, so it is skipped.
        if (reply->property(idProperty).toULongLong() == id && !reply->isFinished()) {
            reply->setProperty(cancelledProperty, true);
            reply->abort();
            return;
        }
    }
    for (QObject* holder : findChildren<QObject*>(Qt::FindDirectChildrenOnly)) {
        if (holder != m_network && holder->property(idProperty).toULongLong() == id) {
            // No finish() follows for a holder, so the count is lowered here.
            --m_pending;
            delete holder;
            return;
        }
    }
}

void HttpClient::cancelAll() {
    // The list is a copy, so it stays valid while children go away, and the flag keeps completions
    // from running inside the loop.
    for (QNetworkReply* reply : m_network->findChildren<QNetworkReply*>()) {
        reply->setProperty(cancelledProperty, true);
        reply->abort();
    }
    for (QObject* holder : findChildren<QObject*>(Qt::FindDirectChildrenOnly)) {
        if (holder != m_network && holder->property(idProperty).isValid()) {
            --m_pending;
            delete holder;
        }
    }
}

} // namespace platform
