#pragma once

#include "platform/ActivityOverlay.h"
#include "platform/WebView.h"

#include <QPointer>
#include <QWidget>

namespace platform {
class ActivityOverlay;
class Button;
class NavigationController;
} // namespace platform
class WeiboSignIn;

// The sign-in screen: presented in a navigation bar over the screen that
// asked for it, it sends the service's page to the browser and waits for the
// redirect with the code. Portrait only.
class WeiboSignInViewController : public QWidget, public platform::WebViewDelegate {
    Q_OBJECT
public:
    // Makes the screen for the sign-in and presents it over the given screen.
    static WeiboSignInViewController* present(QWidget* screen, WeiboSignIn* signIn);

    void refresh();
    void stop() {}
    void cancel();
    // Closes the screen when the sign-in goes before it.
    void dismiss();

    platform::NavigationController* navigation() const { return m_navigation; }
    platform::WebView* webView() const { return m_webView; }
    platform::ActivityOverlay* overlay() const { return m_hud; }
    platform::Button* cancelButton() const { return m_cancelButton; }
    platform::Button* stopButton() const { return m_stopButton; }
    platform::Button* refreshButton() const { return m_refreshButton; }
    bool isClosed() const { return m_closed; }
    // A rotation request: the screen stays upright.
    static bool shouldAutorotateToInterfaceOrientation(int orientation) { return orientation == 1; }

    bool webViewShouldStartLoad(platform::WebView* view, const QUrl& url) override;
    void webViewDidStartLoad(platform::WebView* view) override;
    void webViewDidFinishLoad(platform::WebView* view) override;
    void webViewDidFailLoad(platform::WebView* view, const platform::WebViewError& error) override;
    void hudWasHidden();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit WeiboSignInViewController(WeiboSignIn* signIn);
    void viewDidLoad();
    platform::ActivityOverlay* overlayForLoad();

    QPointer<WeiboSignIn> m_signIn;
    platform::NavigationController* m_navigation = nullptr;
    platform::WebView* m_webView;
    platform::Button* m_cancelButton = nullptr;
    platform::Button* m_stopButton = nullptr;
    platform::Button* m_refreshButton = nullptr;
    QPointer<platform::ActivityOverlay> m_hud;
    bool m_closed = false;
};
