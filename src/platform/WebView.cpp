#include "platform/WebView.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTcpSocket>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(webLog, "terminal.web")
constexpr const char* bufferProperty = "webViewBuffer";
} // namespace

WebView::WebView(QWidget* parent) : QWidget(parent), m_page(new QLabel(this)) {
    m_page->setTextFormat(Qt::RichText);
    m_page->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_page->setWordWrap(true);
    m_page->setContentsMargins(8, 8, 8, 8);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

WebView::~WebView() {
    stopListening();
}

void WebView::setLoopback(const QUrl& address, const QByteArray& answerPage) {
    if (address != m_loopback)
        stopListening();
    m_loopback = address;
    m_answerPage = answerPage;
}

void WebView::stopListening() {
    m_server.close();
}

void WebView::loadHTMLString(const QString& html) {
    m_html = html;
    static const QRegularExpression titleTag(QStringLiteral("<title>(.*?)</title>"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
    m_title = titleTag.match(html).captured(1);
    m_page->setText(html);
}

void WebView::resizeEvent(QResizeEvent*) {
    m_page->setGeometry(rect());
}

void WebView::loadRequest(const QUrl& url) {
    QPointer<WebView> alive(this);
    if (m_delegate && !m_delegate->webViewShouldStartLoad(this, url))
        return;
    if (!alive)
        return;
    m_title.clear();
    if (m_delegate)
        m_delegate->webViewDidStartLoad(this);
    if (!alive)
        return;
    QString why;
    if (!m_loopback.isEmpty() && !listen(&why)) {
        fail(WebViewError::cannotOpen, why);
        return;
    }
    if (!m_opener || !m_opener(url)) {
        fail(WebViewError::cannotOpen, QStringLiteral("the web browser cannot be started"));
        return;
    }
    if (alive && m_delegate)
        m_delegate->webViewDidFinishLoad(this);
}

void WebView::fail(int code, const QString& message) {
    qCWarning(webLog) << "load failed:" << message;
    if (m_delegate)
        m_delegate->webViewDidFailLoad(this, WebViewError{code, message});
}

bool WebView::listen(QString* why) {
    if (m_server.isListening())
        return true;
    if (m_loopback.scheme() != QLatin1String("http") || m_loopback.port() <= 0) {
        *why = QStringLiteral("the return address is not an http address with a port");
        return false;
    }
    // Only this machine can reach the listener, whichever name the address uses.
    if (!m_server.listen(QHostAddress::LocalHost, quint16(m_loopback.port()))) {
        *why = QStringLiteral("cannot listen on port %1: %2").arg(m_loopback.port()).arg(m_server.errorString());
        return false;
    }
    return true;
}

void WebView::read(QTcpSocket* socket) {
    QByteArray buffer = socket->property(bufferProperty).toByteArray() + socket->readAll();
    const qsizetype lineEnd = buffer.indexOf("\r\n");
    const qsizetype blockEnd = buffer.indexOf("\r\n\r\n");
    // A request that will not end within the limits is not a browser's
    // redirect; drop it before it costs memory.
    if ((lineEnd < 0 ? buffer.size() : lineEnd) > maxRequestLine ||
        (blockEnd < 0 ? buffer.size() : blockEnd) > maxHeaderBlock) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (blockEnd < 0) {
        socket->setProperty(bufferProperty, buffer);
        return;
    }
    socket->setProperty(bufferProperty, QVariant());
    const QList<QByteArray> request = buffer.left(lineEnd).split(' ');
    const QByteArray target = request.value(1);
    if (request.size() != 3 || !target.startsWith('/')) {
        answer(socket, 400, "bad request");
        return;
    }
    QUrl url(m_loopback);
    const qsizetype query = target.indexOf('?');
    url.setPath(QUrl::fromPercentEncoding(target.left(query < 0 ? target.size() : query)), QUrl::DecodedMode);
    url.setQuery(query < 0 ? QString() : QString::fromLatin1(target.mid(query + 1)));
    QPointer<QTcpSocket> guard(socket);
    const bool taken = m_delegate && m_delegate->webViewShouldStartLoad(this, url);
    if (!guard)
        return;
    if (taken && url.path() == m_loopback.path())
        answer(socket, 200, m_answerPage);
    else
        answer(socket, 404, "not found");
}

void WebView::answer(QTcpSocket* socket, int status, const QByteArray& body) {
    const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Bad Request";
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                  "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body);
    // The answer outlives the view: a redirect usually closes the screen at
    // once, and the browser should still get its page.
    socket->setParent(nullptr);
    socket->disconnectFromHost();
}

} // namespace platform
