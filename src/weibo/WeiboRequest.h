#pragma once

#include "platform/HttpClient.h"
#include "weibo/WeiboError.h"

#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class WeiboRequestDelegate;

// One call of the service's REST interface at a time: the token goes in, a GET
// carries its parameters in the query text and a POST sends a form (multipart
// when a parameter holds a picture or bytes); the reply is decoded on a worker
// thread and the result reaches the delegate on the main thread. Used on the
// main thread only.
class WeiboRequest {
public:
    // Parameters in the order they are sent. A value is a text (or anything
    // with a text form), bytes (QByteArray) or a picture (QImage); bytes and
    // pictures only travel in a POST.
    using Params = QList<QPair<QString, QVariant>>;

    // init: with the current account's token, when there is a current account.
    WeiboRequest();
    // initWithDelegate:
    explicit WeiboRequest(WeiboRequestDelegate* delegate);
    // initWithAccessToken:delegate: the accounts store is not consulted.
    WeiboRequest(const QString& accessToken, WeiboRequestDelegate* delegate);
    ~WeiboRequest();
    WeiboRequest(const WeiboRequest&) = delete;
    WeiboRequest& operator=(const WeiboRequest&) = delete;

    WeiboRequestDelegate* delegate() const { return m_delegate; }
    void setDelegate(WeiboRequestDelegate* delegate);
    // The error of the last decoded reply.
    const std::optional<WeiboError>& error() const { return m_error; }
    // Set when the service refused the token.
    bool sessionDidExpire() const { return m_sessionDidExpire; }
    const QString& accessToken() const { return m_accessToken; }
    void setAccessToken(const QString& accessToken) { m_accessToken = accessToken; }
    // The service gives up after WeiboConfig::timeoutMs unless told otherwise.
    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }
    // Whether an HTTP request is in flight.
    bool isLoading() const { return m_httpRequest != 0; }

    // The path is taken from the REST base ("https://" + the API host + "/2/").
    void getFromPath(const QString& apiPath, const Params& params);
    void postToPath(const QString& apiPath, const Params& params);
    void getFromUrl(const QString& url, Params params);
    void postToUrl(const QString& url, Params params);

    // The address with the text parameters appended as a query text.
    static QString serializeURL(const QString& url, const Params& params);
    // The picture type the bytes start with, or the empty text.
    static QString contentTypeForImageData(const QByteArray& data);
    // The REST base joined with the path; an invalid address without a usable
    // API host setting.
    static QString restUrl(const QString& apiPath);

    // Detaches the request in flight, so that it reports nothing, and cancels it.
    void cancel();

    // The HTTP client's answers.
    void requestFinished(const platform::HttpResponse& response);
    void requestFailed(const platform::HttpResponse& response);

    static WeiboError formError(int code, const QJsonObject& userInfo);
    // The decoded reply, or the error it stands for.
    static std::optional<WeiboError> parseJsonResponse(const QByteArray& data, QJsonDocument* reply);
    void failWithError(const WeiboError& error);
    void loadSuccess(const QJsonDocument& reply);
    void processParams(Params& params) const;

    // Whether the error is one of the service's refusals of the token.
    static bool isRefusedToken(const WeiboError& error);
    // The client every request of the microblog client goes through.
    static platform::HttpClient& http();

private:
    // Decodes on a worker thread; the result comes back to the main thread.
    void handleResponseData(const QByteArray& data);
    // The HTTP client's completion for the call being started.
    platform::HttpClient::Completion answerHandler();
    // Forgets the request in flight and anything still under way for it.
    void detach();
    bool delegateAlive() const;
    void trace(const char* what, const QString& url) const;

    WeiboRequestDelegate* m_delegate = nullptr;
    std::weak_ptr<void> m_delegateLifetime;
    std::optional<WeiboError> m_error;
    bool m_sessionDidExpire = false;
    QString m_accessToken;
    int m_timeoutMs;
    platform::HttpClient::RequestId m_httpRequest = 0;
    // Grows with every call and cancel: a result under way for an older one is dropped.
    quint64 m_generation = 0;
    // Expires with this object, for results that come back after it is gone.
    std::shared_ptr<char> m_lifetime = std::make_shared<char>();
};
