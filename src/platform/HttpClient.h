#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

// Why a request got no good answer.
enum class HttpFailure {
    None,
    Connection,  // no connection, or it broke before an answer
    Certificate, // the server's certificate did not check out
    TimedOut,
    Server, // an answer with an error status; its body is there
    Other,  // not an http address, or the client's own fault
};

// What came back from one request. A server's error answer (status 4xx or
// 5xx) still carries its body.
struct HttpResponse {
    int status = 0; // 0 when no answer came
    QByteArray body;
    QString error; // empty on a 2xx answer
    bool timedOut = false;
    HttpFailure failure = HttpFailure::None;
    bool succeeded() const { return status >= 200 && status < 300 && error.isEmpty(); }
};

// One part of a multipart form: a plain value, or a file with its name and type.
struct HttpFormPart {
    QString name;
    QByteArray value;
    bool isFile = false;
    QString fileName;       // files only; empty gives the client's default
    QByteArray contentType; // files only; empty gives the client's default
};

// Asynchronous GET and POST. Every call returns at once; its completion runs
// later on the main thread, exactly once, unless the client is destroyed or
// cancelAll() or cancel() of its request is called first.
class HttpClient : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const HttpResponse&)>;
    using RequestId = quint64; // never 0
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    static constexpr int defaultTimeout = 30000; // ms
    // What a file part without a name or a type of its own is sent as.
    static constexpr const char* defaultFileName = "file";
    static constexpr const char* defaultFileType = "application/octet-stream";
    // The domain of the errors made from a failed request, and their codes.
    static constexpr const char* errorDomain = "platform.http";
    enum ErrorCode { ConnectionFailure = 1, RequestTimedOut = 2, UnableToCreateRequest = 5 };

    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    RequestId get(const QUrl& url, Completion done, int timeoutMs = defaultTimeout);
    // With headers of this request besides the client's own.
    RequestId get(const QUrl& url, const Headers& headers, Completion done, int timeoutMs = defaultTimeout);
    // A raw body sent as it is.
    RequestId post(const QUrl& url, const QByteArray& body, const QByteArray& contentType, Completion done,
                   int timeoutMs = defaultTimeout);
    // Fields sent as application/x-www-form-urlencoded.
    RequestId postForm(const QUrl& url, const QList<QPair<QString, QString>>& fields, Completion done,
                       int timeoutMs = defaultTimeout);
    RequestId postForm(const QUrl& url, const QList<QPair<QString, QString>>& fields, const Headers& headers,
                       Completion done, int timeoutMs = defaultTimeout);
    // Parts sent as multipart/form-data.
    RequestId postMultipart(const QUrl& url, const QList<HttpFormPart>& parts, const Headers& headers,
                            Completion done, int timeoutMs = defaultTimeout);

    static QByteArray formBody(const QList<QPair<QString, QString>>& fields);
    static QByteArray multipartBody(const QList<HttpFormPart>& parts, const QByteArray& boundary);
    // The error code of a request that got no answer (0 when it got one).
    static int errorCode(const HttpResponse& response);

    // Headers sent with every request of this client ("User-Agent", ...).
    void setHeader(const QByteArray& name, const QByteArray& value);
    // The certificate authorities this client trusts for https, in place of
    // the system's; an empty list goes back to the system's.
    void setTrustedAuthorities(const QList<QSslCertificate>& authorities);

    int pending() const { return m_pending; }
    // The request's completion will not run; unknown or finished ids are ignored.
    void cancel(RequestId id);
    void cancelAll();

private:
    RequestId send(const QByteArray& method, const QUrl& url, const QByteArray& body,
                   const QByteArray& contentType, const Headers& headers, Completion done, int timeoutMs);
    void finish(QNetworkReply* reply, const Completion& done);

    QNetworkAccessManager* m_network;
    Headers m_headers;
    QList<QSslCertificate> m_authorities;
    RequestId m_lastId = 0;
    int m_pending = 0;
};

} // namespace platform
