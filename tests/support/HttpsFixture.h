#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslServer>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

// An HTTPS server on 127.0.0.1 for tests, scripted per path. Its certificate
// is signed by a throwaway test authority (made with the openssl command once
// per test program), which a client trusts only when a test hands it
// authority(); the self-signed kind is trusted by nobody.
class HttpsFixture : public QObject {
public:
    enum class Kind { SignedByTestAuthority, SelfSigned };

    // One part of a multipart form body.
    struct FormPart {
        QByteArray name;
        QByteArray fileName; // empty for a plain value
        QByteArray contentType;
        QByteArray value;
        bool isFile = false;
    };
    struct Request {
        QByteArray method;
        QString path;
        QUrlQuery query;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QUrlQuery form;                        // the body of a form post
        QList<FormPart> parts;                 // the body of a multipart form post
        QByteArray target;                     // path and query text as sent
        QByteArray body;
    };
    struct Answer {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        int delayMs = 0;                 // answers this much later (a slow server)
        bool closeWithoutAnswer = false; // drops the connection instead
    };
    using Route = std::function<Answer(const Request&)>;

    explicit HttpsFixture(Kind kind = Kind::SignedByTestAuthority);

    // False (with the reason in error()) when the certificates cannot be made.
    bool start();
    quint16 port() const { return m_server.serverPort(); }
    QUrl url(const QString& pathAndQuery) const;
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
    QString error() const { return m_error; }

    // Answers requests for the path; unknown paths get 404.
    void route(const QString& path, Route route);
    void route(const QString& path, const Answer& answer);

    QList<Request> requests;

    // The test authority, to hand to a client that should trust this server.
    static QList<QSslCertificate> authority();

    // The parts of a multipart/form-data body.
    static QList<FormPart> multipartParts(const QByteArray& contentType, const QByteArray& body);

private:
    void read(QSslSocket* socket);
    void answer(QSslSocket* socket, const Answer& answer);

    Kind m_kind;
    QSslServer m_server;
    QHash<QString, Route> m_routes;
    QHash<QSslSocket*, QByteArray> m_buffers;
    QString m_error;
};
