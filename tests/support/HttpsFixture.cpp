/*
 * Serves scripted HTTPS answers from within the test's own event loop, so that loop must run for
 * requests to be handled. start() loads the certificates and listens; each accepted socket feeds
 * read(), which gathers bytes until a request is whole, records it and picks a route. answer()
 * then replies and closes, so a connection carries one request. Certificates are shared by all
 * fixtures of the program, while routes, buffers and recorded requests belong to one fixture.
 */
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
#include <QTimer>

namespace {

struct Certificates {
    QString folder;
    QString error;
};

// Runs one command in the folder, so the file names in its arguments can be relative. A timeout, a
// crash and a non-zero exit code all count as failure, with the command's error output as the
// reason.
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
    // Static, so the files last until the program ends and every fixture can read them. The
    // outcome is static too: after a failure each later start() reports the same error without
    // another try.
    static QTemporaryDir dir;
    static const Certificates made = [] {
        Certificates c;
        c.folder = dir.path();
        // -nodes leaves the private keys unencrypted, so they can be loaded without a passphrase.
        const QStringList key{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        // Clients check the address they connect to against this list. The signed certificate gets
        // it from the extension file, the self-signed one through -addext.
        const QString san = QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost");
        QFile ext(c.folder + "/server.ext");
        if (!ext.open(QIODevice::WriteOnly) || ext.write(san.toUtf8() + "\n") < 0) {
            c.error = QStringLiteral("cannot write the extension file");
            return c;
        }
        ext.close();
        // The order matters: signing needs the authority's key and certificate and the server's
        // request, which the first two commands write. The first failure skips the rest.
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

// A file that cannot be opened reads as empty, which start() then notices as an empty chain or a
// null key.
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
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

HttpsFixture::HttpsFixture(Kind kind) : m_kind(kind) {}

// Makes the certificates if no one has yet, so it may be called before start(). The list is empty
// if they could not be made.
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
    // The algorithm must be named to match the key, which was made on an elliptic curve.
    const QSslKey key(readFile(c.folder + "/" + name + ".key"), QSsl::Ec);
    if (chain.isEmpty() || key.isNull()) {
        m_error = QStringLiteral("cannot read the certificate");
        return false;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(key);
    // The server asks clients for no certificate; whether a client accepts the server's is left to
    // the client.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(tls);
    // One signal may stand for several connections, so the loop takes all that are waiting. When
    // the second signal comes for the same connection, it finds none and does nothing.
    const auto accept = [this] {
        while (auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection())) {
            socket->setParent(this);
            connect(socket, &QSslSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            // Only the address is used here, as a key. Without the removal, a later socket at the
            // same address would begin with leftover bytes.
            connect(socket, &QObject::destroyed, this, [this, socket] { m_buffers.remove(socket); });
            // The request may have come with the end of the handshake, before readyRead was connected.
            if (socket->bytesAvailable() > 0)
                QMetaObject::invokeMethod(
                    this,
                    [this, alive = QPointer<QSslSocket>(socket)] {
                        // The call is queued, so the socket may have been deleted by the time it
                        // runs.
                        if (alive)
                            read(alive);
                    },
                    Qt::QueuedConnection);
        }
    };
    // Either signal may tell of a connection whose handshake is done.
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, accept);
    connect(&m_server, &QTcpServer::newConnection, this, accept);
    // Port 0 lets the system choose a free one; port() and url() are useful only after this
    // succeeds.
    if (!m_server.listen(QHostAddress::LocalHost, 0)) {
        m_error = m_server.errorString();
        return false;
    }
    return true;
}

QUrl HttpsFixture::url(const QString& pathAndQuery) const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(pathAndQuery));
}

// The path is matched exactly and without its query; a second route for the same path replaces the
// first.
void HttpsFixture::route(const QString& path, Route route) {
    m_routes.insert(path, std::move(route));
}

void HttpsFixture::route(const QString& path, const Answer& answer) {
    route(path, [answer](const Request&) { return answer; });
}

void HttpsFixture::read(QSslSocket* socket) {
    // A request can arrive in several pieces. They collect here, and an incomplete one stays in
    // the buffer until the next readyRead.
    m_buffers[socket] += socket->readAll();
    const std::optional<HttpRequestHead> received = takeHttpRequest(m_buffers[socket]);
    if (!received)
        return;
    Request request;
    request.method = received->method;
    // Parsing the target as a URL splits it: "/list?page=2" gives the path "/list" and the query
    // item page with value 2.
    const QUrl target(QString::fromUtf8(received->target));
    request.path = target.path();
    request.query = QUrlQuery(target);
    request.headers = received->headers;
    request.body = received->body;
    request.target = received->target;
    if (request.headers.value("content-type").startsWith("multipart/form-data"))
        request.parts = multipartParts(request.headers.value("content-type"), request.body);
    if (request.headers.value("content-type").startsWith("application/x-www-form-urlencoded")) {
        // Form bodies encode spaces as "+"; QUrlQuery reads "%20".
        QByteArray body = request.body;
        body.replace('+', "%20");
        request.form = QUrlQuery(QString::fromUtf8(body));
    }
    // Recorded before the route is looked up, so requests for unknown paths are listed too and a
    // route can already see its own request.
    requests.append(request);
    Answer reply{404, "not found", {}};
    if (const auto it = m_routes.constFind(request.path); it != m_routes.constEnd())
        reply = it.value()(request);
    if (reply.delayMs > 0) {
        QTimer::singleShot(reply.delayMs, this, [this, alive = QPointer<QSslSocket>(socket), reply] {
            // The client may give up during the delay, leaving the socket deleted or no longer
            // connected; then nothing is sent.
            if (alive && alive->state() == QAbstractSocket::ConnectedState)
                answer(alive, reply);
        });
        return;
    }
    answer(socket, reply);
}

void HttpsFixture::answer(QSslSocket* socket, const Answer& answer) {
    if (answer.closeWithoutAnswer) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // The length is counted from the body, so a route need not supply Content-Length among its own
    // headers.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) +
                      "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                      "\r\nConnection: close\r\n";
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    socket->write(head + "\r\n" + answer.body);
    // Closes only after the pending bytes are written, unlike abort() above, which discards them.
    // The disconnected signal then deletes the socket.
    socket->disconnectFromHost();
}

// Walks from delimiter to delimiter. For boundary X, the delimiter is "--X" and a part's value
// ends where "\r\n--X" begins, so the line break before the delimiter is not part of the value. A
// body cut short ends the walk and returns the parts completed so far.
QList<HttpsFixture::FormPart> HttpsFixture::multipartParts(const QByteArray& contentType,
                                                           const QByteArray& body) {
    QList<FormPart> parts;
    const qsizetype at = contentType.indexOf("boundary=");
    if (at < 0)
        return parts;
    QByteArray boundary = contentType.mid(at + 9).trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    qsizetype from = body.indexOf(delimiter);
    while (from >= 0) {
        from += delimiter.size();
        // The last delimiter is followed by two more dashes, which mark the end of the body.
        if (body.mid(from, 2) == "--")
            break;
        from += 2; // the line break after the delimiter
        const qsizetype headEnd = body.indexOf("\r\n\r\n", from);
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), from);
        if (headEnd < 0 || next < 0)
            break;
        FormPart part;
        for (const QByteArray& line : body.mid(from, headEnd - from).split('\n')) {
            const QByteArray header = line.trimmed();
            const auto quoted = [&header](const QByteArray& key) {
                const qsizetype start = header.indexOf(QByteArray(key + "=\""));
                if (start < 0)
                    return QByteArray();
                // Skips the key, the equals sign and the opening quote: for name="a" found at 0,
                // that is 0 + 4 + 2 = 6, the position of the a.
                const qsizetype open = start + key.size() + 2;
                return header.mid(open, header.indexOf('"', open) - open);
            };
            if (header.toLower().startsWith("content-disposition:")) {
                part.name = quoted("name");
                // Decided by the presence of the attribute, so a file field sent with an empty
                // file name still counts as a file.
                part.isFile = header.contains("filename=\"");
                part.fileName = quoted("filename");
            } else if (header.toLower().startsWith("content-type:")) {
                part.contentType = header.mid(13).trimmed();
            }
        }
        // The 4 is the blank line's "\r\n\r\n". With headEnd 45 and next 51, the value is the 2
        // bytes from 49.
        part.value = body.mid(headEnd + 4, next - headEnd - 4);
        parts.append(part);
        // Steps over the line break to the delimiter itself, whose length the next round adds.
        from = next + 2;
    }
    return parts;
}
