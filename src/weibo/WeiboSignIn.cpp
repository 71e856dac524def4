/*
 * Drives the OAuth code exchange around one WeiboAuthentication, which starts with the
 * application's settings and is filled in as the sign-in goes on. The screen it presents reads the
 * address and the state from there and hands back a code or a refusal. A code is posted for a
 * token, and tokenReply reads the answer. Refusals, failures and successes end in finish, which
 * tells the delegate.
 */
#include "weibo/WeiboSignIn.h"

#include "platform/Clock.h"
#include "weibo/JsonAdditions.h"
#include "weibo/WeiboRedaction.h"
#include "weibo/WeiboSignInDelegate.h"
#include "weibo/WeiboSignInViewController.h"
#include "weibo/WeiboTokenReply.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

// An unguessable value per sign-in: it is what ties the redirect to our request.
QString newState() {
    QByteArray bytes(16, Qt::Uninitialized);
    // fillRange counts 32-bit words, so 16 bytes make 4 of them and the state comes out as 32 hex
    // digits; a size that is not a multiple of 4 would leave its tail unset.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

WeiboSignIn::WeiboSignIn(const WeiboConfig& config, QObject* parent)
    : QObject(parent), m_config(config),
      m_opener([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    m_authentication.appKey = config.appKey;
    m_authentication.appSecret = config.appSecret;
    m_authentication.redirectURI = config.redirectUri;
    m_authentication.authorizeURL = config.serviceUrl(QStringLiteral("/oauth2/authorize")).toString();
    m_authentication.accessTokenURL = config.serviceUrl(QStringLiteral("/oauth2/access_token")).toString();
    m_authentication.state = newState();
}

WeiboSignIn::~WeiboSignIn() {
    if (m_viewController)
        m_viewController->dismiss();
}

void WeiboSignIn::signInOnViewController(QWidget* screen) {
    if (m_viewController)
        m_viewController->dismiss();
    // The state must be renewed before the screen is presented, because presenting builds the
    // address from it at once. A redirect from an earlier attempt then carries an old state and is
    // refused.
    m_authentication.state = newState();
    m_viewController = WeiboSignInViewController::present(screen, this);
}

void WeiboSignIn::didReceiveAuthorizeCode(const QString& code) {
    if (code == QLatin1String("21330")) {
        didReceiveRefusal();
        return;
    }
    accessTokenWithAuthorizeCode(code);
}

void WeiboSignIn::didReceiveRefusal() {
    finish(WeiboSignInError{WeiboSignInError::AccessDenied, QStringLiteral("Access denied")});
}

void WeiboSignIn::accessTokenWithAuthorizeCode(const QString& code) {
    m_http.cancel(m_tokenRequest);
    const QList<QPair<QString, QString>> form{
        {QStringLiteral("client_id"), m_authentication.appKey},
        {QStringLiteral("client_secret"), m_authentication.appSecret},
        {QStringLiteral("redirect_uri"), m_authentication.redirectURI},
        {QStringLiteral("code"), code},
        {QStringLiteral("grant_type"), QStringLiteral("authorization_code")}};
    m_tokenRequest = m_http.postForm(
        QUrl(m_authentication.accessTokenURL), form,
        [this](const platform::HttpResponse& response) { tokenReply(response); }, WeiboConfig::timeoutMs);
}

void WeiboSignIn::tokenReply(const platform::HttpResponse& response) {
    m_tokenRequest = 0;
    // Status 0 means that no answer came; any other status is judged by the body alone, so an
    // error reply in JSON without a token ends as UnreadableReply.
    if (response.status == 0) {
        WeiboSignInError error{WeiboSignInError::RequestFailed, QStringLiteral("The token request failed")};
        error.failure = response.failure;
        error.failureText = response.error;
        finish(error);
        return;
    }
    const std::optional<WeiboTokenReply> reply = WeiboTokenReply::read(response.body);
    if (!reply) {
        // A reply can fail for want of a user id and still hold a token, hence the masking before
        // it enters the text.
        finish(WeiboSignInError{
            WeiboSignInError::UnreadableReply,
            QStringLiteral("Failed to parse response data: \r\n%1").arg(maskedReply(response.body))});
        return;
    }
    m_authentication.accessToken = reply->accessToken;
    m_authentication.userId = reply->userId;
    // The lifetime becomes a fixed moment: 3600 seconds received at 12:00 gives 13:00, and a reply
    // without a lifetime counts as expiring now.
    m_authentication.expirationDate = platform::Clock::now().addSecs(reply->expiresIn);
    finish(std::nullopt);
}

void WeiboSignIn::finish(const std::optional<WeiboSignInError>& error) {
    if (m_delegate)
        m_delegate->finishedWithAuth(m_authentication, error);
}

QString WeiboSignIn::maskedReply(const QByteArray& reply) {
    return WeiboRedaction::redacted(QString::fromUtf8(reply));
}
