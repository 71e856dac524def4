#pragma once

#include "platform/WebViewRequest.h"

#include <QPointer>
#include <QTcpServer>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QTcpSocket;

namespace platform {

class WebView;

struct WebViewError {
    static constexpr int cancelled = -999; // a load replaced by a newer one
    static constexpr int cannotOpen = -1;  // no browser, no listener, or no usable address
    int code = 0;
    QString message;
};

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // Asked before every load and every navigation; false refuses it.
    virtual bool webViewShouldStartLoad(WebView* view, const QUrl& url) = 0;
    virtual void webViewDidStartLoad(WebView* view) = 0;
    virtual void webViewDidFinishLoad(WebView* view) = 0;
    virtual void webViewDidFailLoad(WebView* view, const WebViewError& error) = 0;
};

// The web view of a sign-in page, without a browser engine of its own: the
// page opens in the user's web browser, and what the browser is sent back
// to on this machine reaches a listener of ours, where each request is a
// navigation the delegate sees. Between loads the view shows a short HTML text.
class WebView : public QWidget {
    Q_OBJECT
public:
    using Opener = std::function<bool(const QUrl&)>;
    // A browser sends its redirect at once: a request not whole within this
    // many seconds of its connection is closed.
    static constexpr double requestTimeout = 5.0;
    // Connections waiting for their request at once; more are closed.
    static constexpr int maxPendingConnections = 16;

    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    void setDelegate(WebViewDelegate* delegate) { m_delegate = delegate; }
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    // Navigations arrive as requests to this http address of this machine
    // (127.0.0.1 or localhost, with a port); its path is answered with
    // `answerPage`, every other path with "not found".
    void setLoopback(const QUrl& address, const QByteArray& answerPage);
    quint16 listeningPort() const { return m_server.isListening() ? m_server.serverPort() : 0; }

    void loadHTMLString(const QString& html);
    QString html() const { return m_html; }
    // Hands the address to the browser. The load starts when it goes and
    // finishes at once; a browser that cannot start or a listener that cannot
    // be bound fails it.
    void loadRequest(const QUrl& url);
    // The shown page's title; the browser's pages have none we can see.
    QString title() const { return m_title; }
    // Stops taking connections and closes those whose request is unanswered.
    void stopListening();
    // Connections accepted whose request has not been answered yet.
    int pendingConnections() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool listen(QString* why);
    void read(QTcpSocket* socket);
    void accept(QTcpSocket* socket);
    void drop(QTcpSocket* socket);
    void answer(QTcpSocket* socket, int status, const QByteArray& body);
    void fail(int code, const QString& message);

    QPointer<QLabel> m_page;
    WebViewDelegate* m_delegate = nullptr;
    Opener m_opener;
    QUrl m_loopback;
    QByteArray m_answerPage;
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_pending;
    QString m_html;
    QString m_title;
};

} // namespace platform
