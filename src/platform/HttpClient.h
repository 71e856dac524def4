#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

// What came back from one request. A server's error answer (status 4xx or
// 5xx) still carries its body.
struct HttpResponse {
    int status = 0; // 0 when no answer came
    QByteArray body;
    QString error; // empty on a 2xx answer
    bool timedOut = false;
    bool succeeded() const { return status >= 200 && status < 300 && error.isEmpty(); }
};

// Asynchronous GET and POST. Every call returns at once; its completion runs
// later on the main thread, exactly once, unless the client is destroyed or
// cancelAll() is called first.
class HttpClient : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const HttpResponse&)>;
    static constexpr int defaultTimeout = 30000; // ms

    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    void get(const QUrl& url, Completion done, int timeoutMs = defaultTimeout);
    // A raw body sent as it is.
    void post(const QUrl& url, const QByteArray& body, const QByteArray& contentType, Completion done,
              int timeoutMs = defaultTimeout);
    // Fields sent as application/x-www-form-urlencoded.
    void postForm(const QUrl& url, const QList<QPair<QString, QString>>& fields, Completion done,
                  int timeoutMs = defaultTimeout);

    static QByteArray formBody(const QList<QPair<QString, QString>>& fields);

    int pending() const { return m_pending; }
    void cancelAll();

private:
    void send(const QByteArray& method, const QUrl& url, const QByteArray& body,
              const QByteArray& contentType, Completion done, int timeoutMs);
    void finish(QNetworkReply* reply, const Completion& done);

    QNetworkAccessManager* m_network;
    int m_pending = 0;
};

} // namespace platform
