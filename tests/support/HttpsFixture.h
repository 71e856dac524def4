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

    struct Request {
        QByteArray method;
        QString path;
        QUrlQuery query;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QUrlQuery form;                        // the body of a form post
        QByteArray body;
    };
    struct Answer {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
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

private:
    void read(QSslSocket* socket);

    Kind m_kind;
    QSslServer m_server;
    QHash<QString, Route> m_routes;
    QHash<QSslSocket*, QByteArray> m_buffers;
    QString m_error;
};
