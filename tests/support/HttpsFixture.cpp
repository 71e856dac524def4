#include "support/HttpsFixture.h"

#include "support/HttpRequestReader.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>

namespace {

struct Certificates {
    QString folder;
    QString error;
};

bool openssl(const QString& folder, const QStringList& arguments, QString* error) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("openssl %1: %2").arg(arguments.join(' '), process.readAllStandardError());
        return false;
    }
    return true;
}

// Made once per test program: an authority, a server certificate it signs for
// 127.0.0.1, and a self-signed one for the same address.
const Certificates& certificates() {
    static QTemporaryDir dir;
    static const Certificates made = [] {
        Certificates c;
        c.folder = dir.path();
        const QStringList key{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        const QString san = QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost");
        QFile ext(c.folder + "/server.ext");
        if (!ext.open(QIODevice::WriteOnly) || ext.write(san.toUtf8() + "\n") < 0) {
            c.error = QStringLiteral("cannot write the extension file");
            return c;
        }
        ext.close();
        const bool ok =
            openssl(c.folder,
                    QStringList{"req", "-x509"} + key +
                        QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Test Authority"},
                    &c.error) &&
            openssl(c.folder,
                    QStringList{"req"} + key +
                        QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"},
                    &c.error) &&
            openssl(c.folder,
                    {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                     "-out", "server.pem", "-days", "2", "-extfile", "server.ext"},
                    &c.error) &&
            openssl(c.folder,
                    QStringList{"req", "-x509"} + key +
                        QStringList{"-keyout", "self.key", "-out", "self.pem", "-days", "2", "-subj", "/CN=127.0.0.1",
                                    "-addext", san},
                    &c.error);
        if (!ok && c.error.isEmpty())
            c.error = QStringLiteral("openssl failed");
        return c;
    }();
    return made;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

HttpsFixture::HttpsFixture(Kind kind) : m_kind(kind) {}

QList<QSslCertificate> HttpsFixture::authority() {
    return QSslCertificate::fromData(readFile(certificates().folder + "/ca.pem"));
}

bool HttpsFixture::start() {
    const Certificates& c = certificates();
    if (!c.error.isEmpty()) {
        m_error = c.error;
        return false;
    }
    const QString name = m_kind == Kind::SelfSigned ? QStringLiteral("self") : QStringLiteral("server");
    const QList<QSslCertificate> chain = QSslCertificate::fromData(readFile(c.folder + "/" + name + ".pem"));
    const QSslKey key(readFile(c.folder + "/" + name + ".key"), QSsl::Ec);
    if (chain.isEmpty() || key.isNull()) {
        m_error = QStringLiteral("cannot read the certificate");
        return false;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(tls);
    const auto accept = [this] {
        while (auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection())) {
            socket->setParent(this);
            connect(socket, &QSslSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QObject::destroyed, this, [this, socket] { m_buffers.remove(socket); });
            // The request may have come with the end of the handshake, before readyRead was connected.
            if (socket->bytesAvailable() > 0)
                QMetaObject::invokeMethod(
                    this,
                    [this, alive = QPointer<QSslSocket>(socket)] {
                        if (alive)
                            read(alive);
                    },
                    Qt::QueuedConnection);
        }
    };
    // Either signal may tell of a connection whose handshake is done.
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, accept);
    connect(&m_server, &QTcpServer::newConnection, this, accept);
    if (!m_server.listen(QHostAddress::LocalHost, 0)) {
        m_error = m_server.errorString();
        return false;
    }
    return true;
}

QUrl HttpsFixture::url(const QString& pathAndQuery) const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(pathAndQuery));
}

void HttpsFixture::route(const QString& path, Route route) {
    m_routes.insert(path, std::move(route));
}

void HttpsFixture::route(const QString& path, const Answer& answer) {
    route(path, [answer](const Request&) { return answer; });
}

void HttpsFixture::read(QSslSocket* socket) {
    m_buffers[socket] += socket->readAll();
    const std::optional<HttpRequestHead> received = takeHttpRequest(m_buffers[socket]);
    if (!received)
        return;
    Request request;
    request.method = received->method;
    const QUrl target(QString::fromUtf8(received->target));
    request.path = target.path();
    request.query = QUrlQuery(target);
    request.headers = received->headers;
    request.body = received->body;
    if (request.headers.value("content-type").startsWith("application/x-www-form-urlencoded")) {
        // Form bodies encode spaces as "+"; QUrlQuery reads "%20".
        QByteArray body = request.body;
        body.replace('+', "%20");
        request.form = QUrlQuery(QString::fromUtf8(body));
    }
    requests.append(request);
    Answer answer{404, "not found", {}};
    if (const auto it = m_routes.constFind(request.path); it != m_routes.constEnd())
        answer = it.value()(request);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) +
                      "\r\nContent-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    socket->write(head + "\r\n" + answer.body);
    socket->disconnectFromHost();
}
