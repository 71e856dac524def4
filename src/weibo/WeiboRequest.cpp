/*
 * Sends one call at a time to the service and reports its outcome to the delegate. A path becomes
 * an address, the token joins the parameters, and the shared HTTP client gets the call with
 * answerHandler() as its completion. A reply is parsed on a pool thread and returns to the main
 * thread, ending in loadSuccess() or failWithError(). Every start or cancel raises m_generation,
 * and m_lifetime ends with the request; late work compares both and drops out when it no longer
 * belongs to the current call.
 */
#include "weibo/WeiboRequest.h"

#include "weibo/JsonAdditions.h"
#include "weibo/MainThreadPost.h"
#include "weibo/WeiboAccounts.h"
#include "weibo/WeiboConfig.h"
#include "weibo/WeiboNotifications.h"
#include "weibo/WeiboRedaction.h"
#include "weibo/WeiboRequestDelegate.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QThreadPool>

namespace {
Q_LOGGING_CATEGORY(requestLog, "terminal.weibo")

const platform::HttpClient::Headers& headers() {
    static const platform::HttpClient::Headers userAgent{{"User-Agent", "BirchPost"}};
    return userAgent;
}

bool isPicture(const QVariant& value) {
    return value.typeId() == QMetaType::QImage;
}

bool isBytes(const QVariant& value) {
    return value.typeId() == QMetaType::QByteArray;
}
} // namespace

WeiboRequest::WeiboRequest() : m_timeoutMs(WeiboConfig::timeoutMs) {
    // The token is taken once, when the request is made; without a current account it stays empty
    // and processParams() adds nothing.
    if (const std::optional<WeiboAccount> current = WeiboAccounts::shared().currentAccount())
        m_accessToken = current->accessToken;
}

WeiboRequest::WeiboRequest(WeiboRequestDelegate* delegate) : WeiboRequest() {
    setDelegate(delegate);
}

WeiboRequest::WeiboRequest(const QString& accessToken, WeiboRequestDelegate* delegate)
    : m_accessToken(accessToken), m_timeoutMs(WeiboConfig::timeoutMs) {
    setDelegate(delegate);
}

WeiboRequest::~WeiboRequest() {
    detach();
    m_delegate = nullptr;
}

void WeiboRequest::setDelegate(WeiboRequestDelegate* delegate) {
    m_delegate = delegate;
    // The bare pointer cannot tell whether the delegate still exists, so a weak hold on its
    // lifetime is kept beside it and delegateAlive() asks for both.
    m_delegateLifetime = delegate ? delegate->lifetime() : std::weak_ptr<void>();
}

bool WeiboRequest::delegateAlive() const {
    return m_delegate && !m_delegateLifetime.expired();
}

namespace {
platform::HttpClient* sharedClient = nullptr;
} // namespace

platform::HttpClient& WeiboRequest::http() {
    if (!sharedClient) {
        sharedClient = new platform::HttpClient;
        // Goes while the application is still there, as its network access needs.
        qAddPostRoutine([] {
            delete sharedClient;
            sharedClient = nullptr;
        });
    }
    return *sharedClient;
}

QString WeiboRequest::restUrl(const QString& apiPath) {
    // An unusable host setting gives the empty text here. The path is set as a path, so a "?" in
    // it would be encoded and start no query; parameters belong in params.
    return WeiboConfig::read().serviceUrl(QStringLiteral("/2/") + apiPath).toString();
}

void WeiboRequest::getFromPath(const QString& apiPath, const Params& params) {
    getFromUrl(restUrl(apiPath), params);
}

void WeiboRequest::postToPath(const QString& apiPath, const Params& params) {
    postToUrl(restUrl(apiPath), params);
}

void WeiboRequest::processParams(Params& params) const {
    if (m_accessToken.isEmpty())
        return;
    // An access_token given by the caller is overwritten in place, so that the parameter does not
    // go out twice.
    for (auto& [key, value] : params) {
        if (key == QLatin1String("access_token")) {
            value = m_accessToken;
            return;
        }
    }
    params.append({QStringLiteral("access_token"), m_accessToken});
}

// An address that already has a "?" is continued with "&". The parameters count = 20 and q = "a b"
// append "?count=20&q=a%20b" to a plain address; keys are written as they are. Pictures and bytes
// are skipped, as they only travel in a post.
QString WeiboRequest::serializeURL(const QString& url, const Params& params) {
    const QString separator = url.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?");
    QStringList pairs;
    for (const auto& [key, value] : params) {
        if (isPicture(value) || isBytes(value))
            continue;
        // Everything but letters, digits and "-._~" is encoded, the
        // delimiters "!*'();:@&=+$,/?%#[]" included.
        pairs.append(key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value.toString())));
    }
    return url + separator + pairs.join(QLatin1Char('&'));
}

QString WeiboRequest::contentTypeForImageData(const QByteArray& data) {
    if (data.isEmpty())
        return {};
    // The first byte alone decides. The cast matters where char is signed: 0xFF would then be -1
    // and match no case.
    switch (static_cast<unsigned char>(data.at(0))) {
    case 0xFF:
        return QStringLiteral("image/jpeg");
    case 0x89:
        return QStringLiteral("image/png");
    case 0x47:
        return QStringLiteral("image/gif");
    case 0x49:
    case 0x4D:
        return QStringLiteral("image/tiff");
    default:
        return {};
    }
}

void WeiboRequest::trace(const char* what, const QString& url) const {
    qCDebug(requestLog).noquote() << what << WeiboRedaction::redacted(url);
}

void WeiboRequest::getFromUrl(const QString& url, Params params) {
    processParams(params);
    const QString address = serializeURL(url, params);
    // Ends a call still running and raises the generation before answerHandler() records it, so
    // this call's answer is accepted and an earlier one's is not.
    detach();
    trace("GET", address);
    m_httpRequest = http().get(QUrl::fromEncoded(address.toUtf8()), headers(), answerHandler(), m_timeoutMs);
}

void WeiboRequest::postToUrl(const QString& url, Params params) {
    processParams(params);
    detach();
    QList<platform::HttpFormPart> parts;
    bool multipart = false;
    for (const auto& [key, value] : params) {
        platform::HttpFormPart part{key, {}, false, {}, {}};
        if (isBytes(value)) {
            part.isFile = true;
            part.value = value.toByteArray();
            const QString type = contentTypeForImageData(part.value);
            if (!type.isEmpty()) {
                part.contentType = type.toLatin1();
                // "image/png" becomes "image from birchpost.png", the same name a QImage gets
                // below.
                part.fileName = QString(type).replace(QLatin1Char('/'), QLatin1String(" from birchpost."));
            }
        } else if (isPicture(value)) {
            part.isFile = true;
            // The buffer writes straight into the part's own bytes, so the picture has to be saved
            // before the part is appended.
            QBuffer buffer(&part.value);
            buffer.open(QIODevice::WriteOnly);
            value.value<QImage>().save(&buffer, "PNG");
            part.contentType = "image/png";
            part.fileName = QStringLiteral("image from birchpost.png");
        } else {
            part.value = value.toString().toUtf8();
        }
        // A single file part turns the whole post into a multipart one.
        multipart = multipart || part.isFile;
        parts.append(part);
    }
    trace("POST", url);
    platform::HttpClient::Completion done = answerHandler();
    if (multipart) {
        m_httpRequest = http().postMultipart(QUrl(url), parts, headers(), std::move(done), m_timeoutMs);
        return;
    }
    // Without a file part, each value was made from text above and can be turned back into text.
    QList<QPair<QString, QString>> fields;
    for (const platform::HttpFormPart& part : parts)
        fields.append({part.name, QString::fromUtf8(part.value)});
    m_httpRequest = http().postForm(QUrl(url), fields, headers(), std::move(done), m_timeoutMs);
}

platform::HttpClient::Completion WeiboRequest::answerHandler() {
    return [this, alive = std::weak_ptr<char>(m_lifetime),
            generation = m_generation](const platform::HttpResponse& response) {
        // The lifetime is tested first, because m_generation may be read only while the request
        // exists. A call started at generation 3 and then cancelled finds 4 here, and its answer
        // is dropped.
        if (alive.expired() || generation != m_generation)
            return;
        m_httpRequest = 0;
        // Status 0 means that no HTTP answer came. Any other status, an HTTP error included, goes
        // on to the parser, since the service's refusal is read from the body.
        if (response.status == 0)
            requestFailed(response);
        else
            requestFinished(response);
    };
}

void WeiboRequest::detach() {
    ++m_generation;
    if (m_httpRequest != 0) {
        const platform::HttpClient::RequestId running = m_httpRequest;
        // Number and generation are settled before cancel(), so a completion run from inside it
        // would find itself outdated.
        m_httpRequest = 0;
        http().cancel(running);
    }
}

void WeiboRequest::cancel() {
    detach();
}

void WeiboRequest::requestFinished(const platform::HttpResponse& response) {
    m_httpRequest = 0;
    handleResponseData(response.body);
}

void WeiboRequest::requestFailed(const platform::HttpResponse& response) {
    m_httpRequest = 0;
    WeiboError error;
    error.domain = QLatin1String(platform::HttpClient::errorDomain);
    error.code = platform::HttpClient::errorCode(response);
    // The client's text may quote the address, and with it the token.
    error.message = WeiboRedaction::redacted(response.error);
    failWithError(error);
}

WeiboError WeiboRequest::formError(int code, const QJsonObject& userInfo) {
    WeiboError error;
    error.domain = QLatin1String(WeiboError::requestDomain);
    error.code = code;
    error.userInfo = userInfo;
    // For a reply that is not JSON, "error" holds the parser's text; otherwise userInfo is the
    // service's whole reply, and a missing "error" leaves the message empty.
    error.message = code == WeiboError::notJson ? QStringLiteral("The reply is not JSON: %1")
                                                      .arg(userInfo.value(QLatin1String("error")).toString())
                                                : userInfo.value(QLatin1String("error")).toString();
    return error;
}

std::optional<WeiboError> WeiboRequest::parseJsonResponse(const QByteArray& data, QJsonDocument* reply) {
    QJsonParseError parseError;
    *reply = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return formError(WeiboError::notJson, {{QStringLiteral("error"), parseError.errorString()},
                                               {QStringLiteral("offset"), parseError.offset}});
    // Only an object with an "error_code" other than 200 is a refusal: a code of 21315 yields an
    // error with that code and the object as userInfo. An array, or an object without the member,
    // passes as a success.
    if (reply->isObject()) {
        const QJsonObject object = reply->object();
        if (object.contains(QLatin1String("error_code"))) {
            const int code = JsonAdditions::intValueForKey(object, QStringLiteral("error_code"));
            if (code != 200)
                return formError(code, object);
        }
    }
    return std::nullopt;
}

void WeiboRequest::handleResponseData(const QByteArray& data) {
    const quint64 generation = m_generation;
    // The task works on its own copy of the data and carries the generation along, since the
    // request may be cancelled, restarted or destroyed before the parsing is done.
    QThreadPool::globalInstance()->start([this, alive = std::weak_ptr<char>(m_lifetime), generation, data] {
        QJsonDocument reply;
        std::optional<WeiboError> error = parseJsonResponse(data, &reply);
        // Only the main thread touches this request, and only while it lives.
        postToMainThread([this, alive, generation, reply = std::move(reply), error = std::move(error)] {
            if (alive.expired() || generation != m_generation)
                return;
            // Takes the outcome whether or not a delegate is left; a success empties it.
            m_error = error;
            if (!delegateAlive())
                return;
            if (error)
                failWithError(*error);
            else
                loadSuccess(reply);
        });
    });
}

bool WeiboRequest::isRefusedToken(const WeiboError& error) {
    // The HTTP client numbers its errors separately, so a code counts only in the service's own
    // domain.
    if (error.domain != QLatin1String(WeiboError::requestDomain))
        return false;
    switch (error.code) {
    case 21301:
    case 21314:
    case 21315:
    case 21316:
    case 21317:
    case 21332:
        return true;
    default:
        return false;
    }
}

void WeiboRequest::failWithError(const WeiboError& error) {
    qCInfo(requestLog).noquote() << "request failed:" << error.domain << error.code
                                 << WeiboRedaction::redacted(error.message);
    if (isRefusedToken(error)) {
        m_sessionDidExpire = true;
        // A local copy, because m_lifetime itself cannot be read once a receiver of the signal has
        // destroyed this request.
        const std::weak_ptr<char> alive = m_lifetime;
        Q_EMIT WeiboNotifications::instance().authError(error);
        if (alive.expired()) // a receiver ended this request
            return;
    }
    // The delegate may destroy this request during the call, as WeiboQuery does when it clears up,
    // so nothing here may touch a member afterwards. The same holds in loadSuccess().
    if (delegateAlive())
        m_delegate->request(this, error);
}

void WeiboRequest::loadSuccess(const QJsonDocument& reply) {
    if (delegateAlive())
        m_delegate->request(this, reply);
}
