#pragma once

#include "platform/HttpClient.h"
#include "weibo/WeiboAuthentication.h"
#include "weibo/WeiboConfig.h"
#include "weibo/WeiboSignInError.h"

#include <QPointer>
#include <functional>

class QWidget;
class WeiboSignInDelegate;
class WeiboSignInViewController;

// The OAuth 2.0 authorisation-code sign-in: the service's page opens in the
// user's own browser, its redirect comes back to a listener of ours on this
// machine, and the code is exchanged for a token over https.
class WeiboSignIn : public QObject {
    Q_OBJECT
public:
    // Opens an address in the system's web browser; false when it cannot.
    using Opener = std::function<bool(const QUrl&)>;

    explicit WeiboSignIn(const WeiboConfig& config = WeiboConfig::read(), QObject* parent = nullptr);
    ~WeiboSignIn() override;

    const WeiboAuthentication& authentication() const { return m_authentication; }
    const WeiboConfig& config() const { return m_config; }
    void setDelegate(WeiboSignInDelegate* delegate) { m_delegate = delegate; }
    // The product opens the system's browser; tests follow the address themselves.
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    const Opener& opener() const { return m_opener; }
    platform::HttpClient& http() { return m_http; }

    // Shows the sign-in screen modally over the given screen.
    void signInOnViewController(QWidget* screen);
    WeiboSignInViewController* viewController() const { return m_viewController; }

    // The code caught from the redirect: "21330" is a refusal, anything else
    // is exchanged for a token.
    void didReceiveAuthorizeCode(const QString& code);
    // A refusal the redirect reported as an error parameter.
    void didReceiveRefusal();
    void accessTokenWithAuthorizeCode(const QString& code);

    // The reply text with the value of every member named like a token or a
    // secret replaced by "***".
    static QString maskedReply(const QByteArray& reply);

private:
    void finish(const std::optional<WeiboSignInError>& error);
    void tokenReply(const platform::HttpResponse& response);

    WeiboConfig m_config;
    WeiboAuthentication m_authentication;
    WeiboSignInDelegate* m_delegate = nullptr;
    Opener m_opener;
    platform::HttpClient m_http;
    platform::HttpClient::RequestId m_tokenRequest = 0;
    QPointer<WeiboSignInViewController> m_viewController;
};
