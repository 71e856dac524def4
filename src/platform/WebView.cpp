/*
 * Shows a short HTML text in a label and turns HTTP requests arriving on a local port into
 * navigations for the delegate. loadRequest asks the delegate, binds the listener if a loopback
 * address is set, then hands the address to the opener. An accepted socket waits in m_pending
 * while read gathers its bytes, until drop aborts it or answer replies and lets it go. A delegate
 * call may destroy the view, so loadRequest and read check a QPointer before going on after one.
 */
#include "platform/WebView.h"

#include "platform/Scheduler.h"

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
    // One newConnection signal can stand for several waiting connections, so the queue is emptied
    // each time.
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            accept(socket);
    });
}

void WebView::accept(QTcpSocket* socket) {
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Sockets whose peer hung up have deleted themselves and left null entries, which would
    // otherwise count against the limit.
    m_pending.removeAll(nullptr);
    if (m_pending.size() >= maxPendingConnections) {
        qCInfo(webLog) << "too many unanswered connections; a new one closed";
        drop(socket);
        return;
    }
    m_pending.append(socket);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    // Bound to the socket: an answered or closed one is not touched again.
    // An answered socket outlives the view, hence the guard on the view.
    Scheduler::callAfter(socket, requestTimeout, [self = QPointer<WebView>(this), socket] {
        if (self && self->m_pending.contains(socket)) {
            qCInfo(webLog) << "a request not completed in time closed";
            self->drop(socket);
        }
    });
}

void WebView::drop(QTcpSocket* socket) {
    m_pending.removeAll(socket);
    // The view is disconnected before the abort, so closing the socket cannot call back into read.
    // The deleteLater link made in accept belongs to the socket itself and stays; a second
    // deleteLater does no harm.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

int WebView::pendingConnections() const {
    int count = 0;
    for (const QPointer<QTcpSocket>& socket : m_pending)
        count += socket ? 1 : 0;
    return count;
}

WebView::~WebView() {
    stopListening();
}

void WebView::setLoopback(const QUrl& address, const QByteArray& answerPage) {
    // Another address may mean another port, so the old listener is closed and the next
    // loadRequest binds again. With the same address only the answer page changes.
    if (address != m_loopback)
        stopListening();
    m_loopback = address;
    m_answerPage = answerPage;
}

void WebView::stopListening() {
    m_server.close();
    // What was accepted and not answered would otherwise stay open for as
    // long as the other end liked.
    const QList<QPointer<QTcpSocket>> pending = m_pending;
    // The loop runs over a copy because drop removes entries from m_pending.
    for (const QPointer<QTcpSocket>& socket : pending) {
        if (socket)
            drop(socket);
    }
    m_pending.clear();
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
    // The listener has to be up before the browser starts, since the redirect may come back at
    // once.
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
    // QUrl::port() gives -1 when the address names no port, so one relying on the http default is
    // refused.
    if (m_loopback.scheme() != QLatin1String("http") || m_loopback.port() <= 0) {
        *why = QStringLiteral("the return address is not an http address with a port");
        return false;
    }
    // Only this machine can reach the listener, whichever name the address uses.
    if (!m_server.listen(QHostAddress::LocalHost, quint16(m_loopback.port()))) {
        *why =
            QStringLiteral("cannot listen on port %1: %2").arg(m_loopback.port()).arg(m_server.errorString());
        return false;
    }
    return true;
}

void WebView::read(QTcpSocket* socket) {
    if (!m_pending.contains(socket))
        return;
    // A request can arrive in several pieces. The bytes so far are kept on the socket and parsed
    // again from the start with each piece, until the limits in WebViewRequest end it.
    const QByteArray buffer = socket->property(bufferProperty).toByteArray() + socket->readAll();
    const WebViewRequest request = WebViewRequest::read(buffer);
    switch (request.state) {
    case WebViewRequest::State::TooLarge:
        drop(socket);
        return;
    case WebViewRequest::State::Incomplete:
        socket->setProperty(bufferProperty, buffer);
        return;
    case WebViewRequest::State::Bad:
        socket->setProperty(bufferProperty, QVariant());
        answer(socket, 400, "bad request");
        return;
    case WebViewRequest::State::Complete:
        break;
    }
    socket->setProperty(bufferProperty, QVariant());
    // Whole: it is answered below, whatever the delegate does meanwhile (a
    // screen that closes stops the listener, which must not drop this one).
    m_pending.removeAll(socket);
    QUrl url(m_loopback);
    url.setPath(request.path, QUrl::DecodedMode);
    url.setQuery(request.query);
    QPointer<QTcpSocket> guard(socket);
    const bool taken = m_delegate && m_delegate->webViewShouldStartLoad(this, url);
    // The socket is still a child of the view here, so a delegate that deletes the view deletes
    // the socket too. A null guard therefore also means that this must not be touched.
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
                  "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // The answer outlives the view: a redirect usually closes the screen at
    // once, and the browser should still get its page.
    m_pending.removeAll(socket);
    socket->disconnect(this);
    socket->setParent(nullptr);
    // Closing waits until the written bytes are sent; the deleteLater link from accept then frees
    // the socket, which has no parent any more.
    socket->disconnectFromHost();
}

} // namespace platform
