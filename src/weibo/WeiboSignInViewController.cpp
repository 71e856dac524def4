/*
 * Shows the progress of a sign-in and decides which addresses may be followed. Once presented, it
 * wires its buttons and calls refresh, which checks the settings, sets up the loopback redirect
 * and sends the authorisation address to the web view. The web view then asks about an address
 * before following it; the redirect with the right state gives its code or refusal to the
 * WeiboSignIn and closes the screen. The load callbacks drive the title, the right-hand button and
 * a single overlay, while m_closed keeps late redirects and failures from having an effect.
 */
#include "weibo/WeiboSignInViewController.h"

#include "platform/ActivityOverlay.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "weibo/WeiboSignIn.h"

#include <QLoggingCategory>
#include <QUrlQuery>

namespace {
Q_LOGGING_CATEGORY(signInLog, "terminal.weibo")

const QString loading = QStringLiteral("加载中...");
const QString loadFailed = QStringLiteral("网页加载失败");

// What the browser shows once it has brought the code back.
const QByteArray answerPage =
    "<html><head><meta charset=\"utf-8\"><title>OK</title></head><body><div align=center>"
    "\xe7\x99\xbb\xe5\xbd\x95\xe5\xb7\xb2\xe5\xae\x8c\xe6\x88\x90\xef\xbc\x8c\xe8\xaf\xb7\xe5\x9b\x9e\xe5\x88\xb0"
    "\xe7\x82\xb9\xe8\x8f\x9c\xe7\xbb\x88\xe7\xab\xaf\xe3\x80\x82</div></body></html>";

// The query is left out of the comparison, since the redirect brings its code and state there.
// port() is -1 when the address names none, so an address with :80 and one without a port do not
// match.
bool sameEndpoint(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port() == b.port() && a.path() == b.path();
}
} // namespace

WeiboSignInViewController::WeiboSignInViewController(WeiboSignIn* signIn)
    : m_signIn(signIn), m_webView(new platform::WebView(this)) {}

WeiboSignInViewController* WeiboSignInViewController::present(QWidget* screen, WeiboSignIn* signIn) {
    auto* controller = new WeiboSignInViewController(signIn);
    controller->m_navigation = platform::NavigationController::presentModally(screen, controller);
    // The bar buttons are made by m_navigation, so it has to be set before viewDidLoad runs.
    controller->viewDidLoad();
    return controller;
}

void WeiboSignInViewController::resizeEvent(QResizeEvent*) {
    // The page and the overlay fill the screen and follow its size.
    platform::View::setFrame(m_webView, platform::View::bounds(this));
    if (m_hud)
        platform::View::setFrame(m_hud, platform::View::bounds(this));
}

void WeiboSignInViewController::viewDidLoad() {
    m_cancelButton = m_navigation->makeBarButton(QStringLiteral("取消"));
    m_stopButton = m_navigation->makeBarButton(QStringLiteral("停止"));
    m_refreshButton = m_navigation->makeBarButton(QStringLiteral("同步"));
    connect(m_cancelButton, &platform::Button::touchUpInside, this, &WeiboSignInViewController::cancel);
    connect(m_stopButton, &platform::Button::touchUpInside, this, &WeiboSignInViewController::stop);
    connect(m_refreshButton, &platform::Button::touchUpInside, this, &WeiboSignInViewController::refresh);

    m_webView->setDelegate(this);
    // The opener is handed over once, before the first load; refresh does not hand it over again.
    if (m_signIn)
        m_webView->setOpener(m_signIn->opener());
    platform::View::setFrame(m_webView, platform::View::bounds(this));
    m_webView->loadHTMLString(QStringLiteral("<html><body><div align=center>%1</div></body></html>").arg(loading));
    m_navigation->setLeftButton(m_cancelButton);
    m_navigation->setRightButton(m_refreshButton);
    refresh();
}

void WeiboSignInViewController::refresh() {
    // Opens the screen to redirects and failure messages again, as both are ignored while m_closed
    // is set.
    m_closed = false;
    if (!m_signIn)
        return;
    const QString problem = m_signIn->config().problem();
    if (!problem.isEmpty()) {
        qCWarning(signInLog) << "cannot sign in: the setting" << problem << "is missing or unusable";
        // A bad setting takes the path of a failed load, so the user sees the same message and
        // gets the refresh button back.
        webViewDidFailLoad(m_webView, {platform::WebViewError::cannotOpen, problem});
        return;
    }
    // The redirect address and the answer page are set before the load, since the browser may come
    // back soon after it.
    m_webView->setLoopback(m_signIn->config().loopbackRedirect(), answerPage);
    m_webView->loadRequest(QUrl(m_signIn->authentication().authorizeRequestUrl()));
}

bool WeiboSignInViewController::webViewShouldStartLoad(platform::WebView*, const QUrl& url) {
    if (!m_signIn)
        return false;
    const QUrl redirect = m_signIn->config().loopbackRedirect();
    // An address other than the redirect is let through only over https.
    if (!sameEndpoint(url, redirect))
        return url.scheme() == QLatin1String("https");
    const QUrlQuery query(url);
    if (m_closed || query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) !=
                        m_signIn->authentication().state) {
        qCWarning(signInLog) << "refused a return to the sign-in address without the sign-in's state";
        return false;
    }
    QPointer<WeiboSignIn> signIn = m_signIn;
    if (query.hasQueryItem(QStringLiteral("error")) || query.hasQueryItem(QStringLiteral("error_code"))) {
        signIn->didReceiveRefusal();
        cancel();
        return true;
    }
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    // Without a code nothing is reported, and the screen stays open for another redirect.
    if (code.isEmpty())
        return false;
    // The token request belongs to the WeiboSignIn, so closing the screen right afterwards does
    // not stop it.
    signIn->didReceiveAuthorizeCode(code);
    cancel();
    return true;
}

platform::ActivityOverlay* WeiboSignInViewController::overlayForLoad() {
    if (!m_hud) {
        m_hud = new platform::ActivityOverlay(this);
        m_hud->setOnHidden([this] { hudWasHidden(); });
    }
    return m_hud;
}

void WeiboSignInViewController::webViewDidStartLoad(platform::WebView*) {
    m_navigation->setTitle(loading);
    m_navigation->setRightButton(m_stopButton);
    // While an overlay is still up, a further load keeps it instead of stacking a second one.
    if (!m_hud) {
        overlayForLoad()->setLabelText(loading);
        m_hud->show(true);
    }
}

void WeiboSignInViewController::webViewDidFinishLoad(platform::WebView* view) {
    m_navigation->setTitle(view->title());
    m_navigation->setRightButton(m_refreshButton);
    if (m_hud)
        m_hud->hide(true);
}

void WeiboSignInViewController::webViewDidFailLoad(platform::WebView*, const platform::WebViewError& error) {
    // A cancelled load is no failure to report, and a closed screen no longer shows any.
    if (error.code == platform::WebViewError::cancelled || m_closed)
        return;
    m_navigation->setTitle(loadFailed);
    // The overlay carries the failure also when no load got as far as showing it.
    platform::ActivityOverlay* hud = overlayForLoad();
    hud->setLabelText(loadFailed);
    hud->show(true);
    m_navigation->setRightButton(m_refreshButton);
    hud->hideAfter(2);
}

void WeiboSignInViewController::hudWasHidden() {
    // The overlay is still inside its own hidden callback here, so it is deleted later and only
    // the pointer is cleared at once, which lets the next load make a new one.
    if (m_hud)
        m_hud->deleteLater();
    m_hud = nullptr;
}

void WeiboSignInViewController::cancel() {
    if (m_hud)
        m_hud->hide(true);
    m_closed = true;
    dismiss();
}

void WeiboSignInViewController::dismiss() {
    m_closed = true;
    // The port is free again as soon as the screen goes.
    m_webView->stopListening();
    if (m_navigation)
        m_navigation->dismiss();
}
