#include "platform/ActivityOverlay.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "platform/SettingsApp.h"
#include "support/HttpsFixture.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/RenderPath.h"
#include "support/TestEnvironment.h"
#include "support/TestPorts.h"
#include "support/TestWait.h"
#include "weibo/WeiboSignIn.h"
#include "weibo/WeiboSignInDelegate.h"
#include "weibo/WeiboSignInViewController.h"

#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The address test spells this value out in its expected text, so the two have to change together.
const QString appKey = QStringLiteral("1234567890");
// Tests search the log and the settings file for this text, so it has to be one that would not
// turn up there by chance.
const QString appSecret = QStringLiteral("0123456789abcdef0123456789abcdef");

// Keeps results in order of arrival, so a test can tell no result from one, and one from several.
// The fixture owns it, and it outlives the sign-ins, which are local to the tests and are given
// its address.
struct RecordingDelegate : WeiboSignInDelegate {
    struct Result {
        WeiboAuthentication authentication;
        std::optional<WeiboSignInError> error;
    };
    void finishedWithAuth(const WeiboAuthentication& authentication,
                          const std::optional<WeiboSignInError>& error) override {
        results.append({authentication, error});
    }
    QList<Result> results;
};

// The user's browser: follows the service's redirect to our listener.
class FakeBrowser : public QObject {
public:
    // The authorities are set on this browser's own copy of the TLS configuration, so the
    // process-wide default stays as it was.
    explicit FakeBrowser(const QList<QSslCertificate>& trusted) {
        m_tls = QSslConfiguration::defaultConfiguration();
        m_tls.setCaCertificates(trusted);
    }
    // The address is recorded before the flags are looked at, so a failed start counts as an
    // attempt too. With works false the caller is told that no browser started. With
    // followRedirect false it is told of success, but nothing is fetched and the sign-in is left
    // waiting.
    bool open(const QUrl& url) {
        opened.append(url);
        if (!works)
            return false;
        if (followRedirect)
            fetch(url);
        return true;
    }
    // Calls itself once for each Location header and records the page that has none. A connection
    // that fails has neither header nor status, so it ends up in pages with status 0.
    void fetch(const QUrl& url) {
        QNetworkRequest request(url);
        request.setSslConfiguration(m_tls);
        // The redirect leads from the https service to an http listener, a step down that Qt's
        // no-less-safe policy refuses, so each hop is taken by hand.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = m_network.get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
            // The reply is still sending its signal here, so it is deleted later from the event
            // loop; until then its headers and body can be read.
            reply->deleteLater();
            const QUrl next = reply->header(QNetworkRequest::LocationHeader).toUrl();
            // Resolving against the current address lets a Location be relative as well as
            // absolute.
            if (!next.isEmpty())
                fetch(url.resolved(next));
            else
                pages.append(
                    {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()});
        });
    }
    QList<QUrl> opened;
    QList<QPair<int, QByteArray>> pages; // the last page of each fetch
    bool works = true;
    bool followRedirect = true;

private:
    QNetworkAccessManager m_network;
    QSslConfiguration m_tls;
};

class SignInTest : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs. The time is fixed at
    // 1700000000 so that expiry dates can be compared to the second.
    void SetUp() override {
        platform::Scheduler::useClock(platform::Scheduler::ClockKind::Manual);
        platform::Clock::setNowFunction([] { return QDateTime::fromSecsSinceEpoch(1700000000); });
        ASSERT_TRUE(service.start()) << service.error().toStdString();
        redirect = QStringLiteral("http://127.0.0.1/weibo_redirect_page.html");
        moveRedirectToAFreePort();
        env.setSettingsApp("microblog/apiHost", service.host());
        env.setSettingsApp("microblog/appKey", appKey);
        env.secrets.write("microblog/appSecret", appSecret);
        // The service sends the browser back with a code and the state it was given.
        service.route("/oauth2/authorize", [this](const HttpsFixture::Request& request) {
            // The handler reaches redirect and authorizeAnswer through the fixture at the time of
            // the request, so values set after SetUp take effect. The state is fully decoded and
            // put in place of %1.
            const QString state = request.query.queryItemValue("state", QUrl::FullyDecoded);
            return HttpsFixture::Answer{
                302, {}, {{"Location", (redirect + "?" + authorizeAnswer.arg(state)).toUtf8()}}};
        });
        // This answer is built once, so a test that wants another token reply routes the path
        // again.
        service.route("/oauth2/access_token", HttpsFixture::Answer{200, tokenReply, {}});
        // The rendering test expects a picture of exactly this size.
        screen.resize(768, 1004);
        screen.show();
    }
    // The clock and the scheduler are set through static calls and would otherwise stay fixed and
    // manual for the tests that follow.
    void TearDown() override {
        platform::Clock::reset();
        platform::Scheduler::reset();
    }

    // A port the last sign-in let go of may be handed to another program
    // at once, so each sign-in that listens gets its own.
    void moveRedirectToAFreePort() {
        // The new port goes into both the fixture's copy, which the service sends the browser to,
        // and the setting, which the sign-in listens by. If only one changed, the browser would
        // knock at the wrong port. The path stays as it was.
        QUrl url(redirect);
        url.setPort(portForListening());
        redirect = url.toString();
        env.setSettingsApp("microblog/redirectUri", redirect);
    }
    // Settings have to be in place before this is called, as the authentication of the new sign-in
    // already carries host, key and redirect. The opener keeps a pointer to the fixture and takes
    // the place of a real browser.
    std::unique_ptr<WeiboSignIn> makeSignIn() {
        auto signIn = std::make_unique<WeiboSignIn>();
        signIn->setDelegate(&delegate);
        signIn->http().setTrustedAuthorities(HttpsFixture::authority());
        signIn->setOpener([this](const QUrl& url) { return browser.open(url); });
        return signIn;
    }
    // The service records the authorisation request too, so the list is filtered by path. It holds
    // copies.
    QList<HttpsFixture::Request> tokenRequests() const {
        QList<HttpsFixture::Request> found;
        for (const auto& request : service.requests) {
            if (request.path == "/oauth2/access_token")
                found.append(request);
        }
        return found;
    }

    TestEnvironment env;
    HttpsFixture service;
    FakeBrowser browser{HttpsFixture::authority()};
    RecordingDelegate delegate;
    QString redirect;
    QString authorizeAnswer = QStringLiteral("code=goodcode42&state=%1");
    // A readable reply: the token and a non-empty uid are texts, and expires_in is a number of
    // seconds counted from now.
    QByteArray tokenReply =
        R"({"access_token":"2.00secrettoken","remind_in":"86400","expires_in":86400,"uid":"1404376560"})";
    QWidget screen;
};

} // namespace

// Follows one sign-in through all its steps. The work is asynchronous, so the test waits for the
// delegate's result before it looks at what was sent on the way.
TEST_F(SignInTest, AUserSignsInThroughTheBrowserAndTheLoopbackRedirect) {
    auto signIn = makeSignIn();
    signIn->signInOnViewController(&screen);
    ASSERT_TRUE(waitUntil([&] { return !delegate.results.isEmpty(); }));

    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.first().toString(), signIn->authentication().authorizeRequestUrl());
    ASSERT_EQ(tokenRequests().size(), 1);
    // Copied, not bound by reference, because the list it comes from is a temporary that is gone
    // after this line.
    const HttpsFixture::Request token = tokenRequests().first();
    EXPECT_EQ(token.method, "POST");
    EXPECT_EQ(token.form.queryItemValue("grant_type"), "authorization_code");
    EXPECT_EQ(token.form.queryItemValue("code"), "goodcode42");
    EXPECT_EQ(token.form.queryItemValue("client_id"), appKey);
    EXPECT_EQ(token.form.queryItemValue("client_secret"), appSecret);
    // Decoded in full, so the comparison does not depend on which characters were escaped on the
    // way.
    EXPECT_EQ(token.form.queryItemValue("redirect_uri", QUrl::FullyDecoded), redirect);

    const auto& result = delegate.results.first();
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.authentication.accessToken, "2.00secrettoken");
    EXPECT_EQ(result.authentication.userId, "1404376560");
    // The lifetime is added to the fixed clock: 1700000000 + 86400 is 1700086400, one day later.
    EXPECT_EQ(result.authentication.expirationDate, QDateTime::fromSecsSinceEpoch(1700000000 + 86400));
    // The screen closed when the code came back, and the browser got our page.
    EXPECT_FALSE(signIn->viewController() && !signIn->viewController()->isClosed());
    // The token result and the browser's page travel on separate connections, so the result may be
    // there while the page is still on its way.
    ASSERT_TRUE(waitUntil([&] { return !browser.pages.isEmpty(); }));
    EXPECT_EQ(browser.pages.first().first, 200);
}

// A refusal that carries the right state ends the sign-in with an error. A redirect with a wrong
// or missing state, or to another path, is answered with 404 and leaves the sign-in waiting, so a
// stray page can neither finish nor break it.
TEST_F(SignInTest, RedirectsThatAreNotOursOrRefusalsGetNoToken) {
    struct Case {
        const char* name;
        QString answer; // the query the service sends the browser back with; %1 is the state
        QString path;   // the listener path it goes to, when not the redirect's own
        int error;      // 0: no result at all, the sign-in goes on waiting
    };
    // QString::arg fills the lowest numbered marker. In the refused answer %2F also looks like a
    // marker, but %1 is lower and is the one replaced; an answer without a marker goes out
    // unchanged. The refusal is reported under the sign-in's own code -1006, not the 21330 of the
    // query.
    const Case cases[] = {
        {"refused", "error_uri=%2Foauth2%2Fauthorize&error=access_denied&error_code=21330&state=%1", "",
         -1006},
        {"wrong state", "code=goodcode42&state=forged", "", 0},
        {"no state", "code=goodcode42", "", 0},
        {"foreign page with a code", "code=goodcode42&state=%1", "/other", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moveRedirectToAFreePort();
        // What the last case left behind would satisfy the wait below at once, so the lists are
        // emptied first.
        delegate.results.clear();
        service.requests.clear();
        browser.pages.clear();
        authorizeAnswer = c.answer;
        // Only the fixture's copy gets the other path. The setting written by
        // moveRedirectToAFreePort keeps the page's own path, so the browser reaches the right port
        // with a path the listener does not expect.
        if (!c.path.isEmpty())
            redirect = QUrl(redirect).resolved(QUrl(c.path)).toString();
        auto signIn = makeSignIn();
        signIn->signInOnViewController(&screen);
        ASSERT_TRUE(waitUntil([&] { return !browser.pages.isEmpty(); }));
        // Something that should not happen cannot be waited for, so pending events are run before
        // the lists are checked for being empty.
        settleEvents();
        EXPECT_TRUE(tokenRequests().isEmpty());
        if (c.error == 0) {
            EXPECT_TRUE(delegate.results.isEmpty());
            EXPECT_EQ(browser.pages.first().first, 404);
            ASSERT_TRUE(signIn->viewController());
            EXPECT_FALSE(signIn->viewController()->isClosed());
        } else {
            ASSERT_EQ(delegate.results.size(), 1);
            ASSERT_TRUE(delegate.results.first().error);
            EXPECT_EQ(delegate.results.first().error->code, c.error);
            EXPECT_EQ(delegate.results.first().error->description, "Access denied");
        }
        // The next case changes the port alone, so a path set by this one would be carried along
        // if it were not put back.
        redirect = QUrl(redirect).resolved(QUrl("/weibo_redirect_page.html")).toString();
    }
}

// The code is handed over directly, without browser or listener, so no new port is needed. An
// empty uid, a numeric uid, a form-encoded body and an error object all count as unreadable,
// although the service answers with status 200.
TEST_F(SignInTest, TokenRepliesThatCannotBeReadNeverShowTheToken) {
    const QByteArray replies[] = {
        R"({"access_token":"2.00secrettoken","expires_in":86400,"uid":""})",
        R"({"access_token":"2.00secrettoken","expires_in":86400,"uid":1404376560})",
        R"(access_token=2.00secrettoken&uid=1404376560)",
        R"({"error":"invalid_grant","error_code":21325})",
    };
    // Opened before the first sign-in and read after the last, so it covers the lines of each
    // reply.
    LogCapture log("terminal.weibo");
    for (const QByteArray& reply : replies) {
        SCOPED_TRACE(reply.toStdString());
        delegate.results.clear();
        service.route("/oauth2/access_token", HttpsFixture::Answer{200, reply, {}});
        auto signIn = makeSignIn();
        signIn->accessTokenWithAuthorizeCode("goodcode42");
        ASSERT_TRUE(waitUntil([&] { return !delegate.results.isEmpty(); }));
        const auto& result = delegate.results.first();
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->code, -1003)
            << result.error->failureText.toStdString() << int(result.error->failure);
        EXPECT_TRUE(result.error->description.startsWith("Failed to parse response data: \r\n"));
        // The error text may quote the reply, but with the token masked. Searching for the token's
        // tail would also catch a token that was cut short at the front.
        EXPECT_FALSE(result.error->description.contains("secrettoken"));
        EXPECT_TRUE(result.authentication.accessToken.isEmpty());
    }
    EXPECT_FALSE(log.lines().join('\n').contains("secrettoken"));
    // The app secret goes out in the form of the same request, so it is looked for too.
    EXPECT_FALSE(log.lines().join('\n').contains(appSecret));
}

// Masking covers JSON and form-encoded text and replaces the value alone, keeping names, spaces
// and other fields. The name is matched without regard to case (Token=9 is masked), and an escaped
// quote does not end a value, so d\"e disappears whole. Text without a token field comes back
// unchanged.
TEST_F(SignInTest, MaskingKeepsTheReplyFormWithoutItsTokens) {
    EXPECT_EQ(WeiboSignIn::maskedReply(R"({"access_token":"abc","uid":"","refresh_token": "d\"e"})"),
              R"({"access_token":"***","uid":"","refresh_token": "***"})");
    EXPECT_EQ(WeiboSignIn::maskedReply("access_token=abc&uid=1&Token=9"), "access_token=***&uid=1&Token=***");
    EXPECT_EQ(WeiboSignIn::maskedReply("<html>busy</html>"), "<html>busy</html>");
}

// Both cases report code -1005, and the failure field tells them apart: one server shows a
// certificate the sign-in's authorities do not vouch for, the other port refuses the connection.
// The host setting is written before each sign-in is made.
TEST_F(SignInTest, ATokenRequestThatGetsNoTrustedAnswerFails) {
    HttpsFixture selfSigned(HttpsFixture::Kind::SelfSigned);
    ASSERT_TRUE(selfSigned.start());
    selfSigned.route("/oauth2/access_token", HttpsFixture::Answer{200, tokenReply, {}});
    RefusingPort closed;
    const QString refusedHost = QStringLiteral("127.0.0.1:%1").arg(closed.port());
    struct Case {
        QString host;
        platform::HttpFailure failure;
    };
    const Case cases[] = {{selfSigned.host(), platform::HttpFailure::Certificate},
                          {refusedHost, platform::HttpFailure::Connection}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        delegate.results.clear();
        env.setSettingsApp("microblog/apiHost", c.host);
        auto signIn = makeSignIn();
        signIn->accessTokenWithAuthorizeCode("goodcode42");
        ASSERT_TRUE(waitUntil([&] { return !delegate.results.isEmpty(); }));
        ASSERT_TRUE(delegate.results.first().error);
        EXPECT_EQ(delegate.results.first().error->code, -1005);
        EXPECT_EQ(delegate.results.first().error->failure, c.failure);
        EXPECT_TRUE(delegate.results.first().authentication.accessToken.isEmpty());
    }
    // The TLS handshake fails before a request is sent, so neither the code nor the app secret
    // reached this server.
    EXPECT_TRUE(selfSigned.requests.isEmpty());
}

// The address is compared as a whole, so the order of its parameters counts as well.
TEST_F(SignInTest, TheAuthorisationAddressCarriesKeyRedirectAndState) {
    auto signIn = makeSignIn();
    const WeiboAuthentication& auth = signIn->authentication();
    // The three values are filled in by one arg call, so a percent sign inside one of them would
    // not be taken for another marker. The redirect stands unescaped, as ':' and '/' may appear in
    // a query.
    EXPECT_EQ(
        auth.authorizeRequestUrl(),
        QStringLiteral("https://%1/oauth2/authorize?client_id=1234567890&response_type=code&redirect_uri=%2"
                       "&display=mobile&state=%3")
            .arg(service.host(), redirect, auth.state));
    EXPECT_EQ(auth.state.size(), 32);
    // The state ties a redirect to the sign-in that asked for it, so two sign-ins must not share
    // one.
    EXPECT_NE(makeSignIn()->authentication().state, auth.state);
    EXPECT_EQ(auth.accessTokenURL, QStringLiteral("https://%1/oauth2/access_token").arg(service.host()));
    EXPECT_EQ(WeiboAuthentication::escaped("a b\"<>"), "a%20b%22%3C%3E");
}

// Reading the configuration has a side effect here: a secret found in the settings file is written
// to the secret store and removed from the file, while the app key stays.
TEST_F(SignInTest, TheSecretMovesFromTheSettingsFileIntoTheSecretStore) {
    // Clears what SetUp stored, so the first read can get the secret only from the settings file.
    env.secrets.write("microblog/appSecret", "");
    env.setSettingsApp("microblog/appSecret", appSecret);
    LogCapture log("terminal.weibo");
    const WeiboConfig config = WeiboConfig::read();
    EXPECT_EQ(config.appSecret, appSecret);
    EXPECT_EQ(env.secrets.read("microblog/appSecret"), appSecret);
    // The file itself is read, so the check is about what is on disk and not about what the
    // settings object reports.
    QFile ini(platform::SettingsApp::iniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_FALSE(text.contains(appSecret.toUtf8()));
    EXPECT_TRUE(text.contains(appKey.toUtf8()));
    EXPECT_FALSE(log.lines().join('\n').contains(appSecret));
    // The file no longer holds the secret, so this second read has to find it in the store.
    EXPECT_EQ(WeiboConfig::read().appSecret, appSecret);
}

// A bad setting fails during the call that starts the sign-in, so the title is checked without
// waiting. The log has to name the setting at fault.
TEST_F(SignInTest, AMissingOrUnusableSettingFailsTheLoadAndContactsNobody) {
    struct Case {
        const char* key;
        QString value;
    };
    // The host may not contain a path. The redirect has to be plain http to the loopback address
    // with an explicit port and without a query; each of the later values breaks one of these.
    const Case cases[] = {
        {"microblog/apiHost", ""},
        {"microblog/apiHost", "host.example/path"},
        {"microblog/appKey", ""},
        {"microblog/redirectUri", ""},
        {"microblog/redirectUri", "http://app.example:8080/weibo_redirect_page.html"},
        {"microblog/redirectUri", "https://127.0.0.1:8080/weibo_redirect_page.html"},
        {"microblog/redirectUri", "http://127.0.0.1/weibo_redirect_page.html"},
        {"microblog/redirectUri", "http://127.0.0.1:8080/page.html?x=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.toStdString());
        // Good values come first and the bad one last, so one setting is wrong at a time and
        // nothing is left over from the case before.
        env.setSettingsApp("microblog/apiHost", service.host());
        env.setSettingsApp("microblog/appKey", appKey);
        env.setSettingsApp("microblog/redirectUri", redirect);
        env.setSettingsApp(c.key, c.value);
        LogCapture log("terminal.weibo");
        auto signIn = makeSignIn();
        signIn->signInOnViewController(&screen);
        WeiboSignInViewController* view = signIn->viewController();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->navigation()->title(), QStringLiteral("网页加载失败"));
        EXPECT_TRUE(log.lines().join('\n').contains(c.key));
        EXPECT_TRUE(browser.opened.isEmpty());
    }
    settleEvents();
    EXPECT_TRUE(service.requests.isEmpty());
}

TEST_F(SignInTest, TheScreensButtonsWorkWithMouseAndTouch) {
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        SCOPED_TRACE(int(pointer));
        moveRedirectToAFreePort();
        browser.opened.clear();
        // With nobody coming back to the listener, the screen stays open long enough for its
        // buttons to be tried.
        browser.followRedirect = false;
        auto signIn = makeSignIn();
        signIn->signInOnViewController(&screen);
        WeiboSignInViewController* view = signIn->viewController();
        ASSERT_TRUE(view);
        platform::NavigationController* navigation = view->navigation();
        // The address went to the browser and the load finished at once.
        EXPECT_EQ(browser.opened.size(), 1);
        EXPECT_EQ(navigation->rightButton(), view->refreshButton());
        EXPECT_EQ(navigation->leftButton(), view->cancelButton());
        EXPECT_EQ(navigation->title(), "");

        InputDriver input(&screen, pointer);
        input.tap(view->refreshButton());
        EXPECT_EQ(browser.opened.size(), 2);

        // While a browser will not start, the load fails and says so for 2 s.
        browser.works = false;
        input.tap(view->refreshButton());
        EXPECT_EQ(navigation->title(), QStringLiteral("网页加载失败"));
        ASSERT_TRUE(view->overlay());
        EXPECT_EQ(view->overlay()->labelText(), QStringLiteral("网页加载失败"));
        EXPECT_TRUE(view->overlay()->isShowing());
        // The scheduler is manual, so no real time passes: 1.9 s is just short of the 2 s, and
        // another 0.2 s makes 2.1 s, when the message has to be gone.
        platform::Scheduler::advance(1.9);
        EXPECT_TRUE(view->overlay() && view->overlay()->isShowing());
        platform::Scheduler::advance(0.2);
        EXPECT_FALSE(view->overlay());
        browser.works = true;

        // "停止" does nothing; "取消" closes the screen without a result.
        navigation->setRightButton(view->stopButton());
        input.tap(view->stopButton());
        EXPECT_FALSE(view->isClosed());
        // Closing may delete the view and its navigation. These pointers turn null in that case,
        // and the checks below accept either a deleted object or a closed one.
        QPointer<WeiboSignInViewController> closing(view);
        QPointer<platform::NavigationController> closingNavigation(navigation);
        input.tap(view->cancelButton());
        EXPECT_TRUE(!closing || closing->isClosed());
        EXPECT_TRUE(!closingNavigation || closingNavigation->isDismissed());
        EXPECT_TRUE(!closingNavigation || closingNavigation->isHidden());
        // A failure that arrives after "取消" shows nothing.
        if (closing && closingNavigation) {
            closingNavigation->setTitle("");
            // The earlier failure left its text in the title, so the title is emptied first;
            // otherwise the old text would look like a reaction to this late call.
            closing->webViewDidFailLoad(closing->webView(), {-1, "late"});
            EXPECT_EQ(closingNavigation->title(), "");
            EXPECT_FALSE(closing->overlay());
        }
        // Deferred deletions run now, while the screen still belongs to this round, so the next
        // pointer kind starts without the old view.
        flushDeletes();
        EXPECT_TRUE(delegate.results.isEmpty());
        browser.followRedirect = true;
    }
}

// It is drawn for portrait alone, so a rotation request gets portrait only.
TEST_F(SignInTest, TheScreenAnswersARotationWithPortraitOnly) {
    for (int orientation : {1, 2, 3, 4})
        EXPECT_EQ(WeiboSignInViewController::shouldAutorotateToInterfaceOrientation(orientation),
                  orientation == 1)
            << orientation;
}

// The pictures are written to the render folder to be looked at; the test itself checks the size
// of the first and the title after the second.
TEST_F(SignInTest, RendersLoadingAndFailedInPortrait) {
    browser.followRedirect = false;
    auto signIn = makeSignIn();
    signIn->signInOnViewController(&screen);
    WeiboSignInViewController* view = signIn->viewController();
    ASSERT_TRUE(view);
    // Loading: what the screen shows while the browser is being started.
    view->webViewDidStartLoad(view->webView());
    // A grab is measured in device pixels, so the size equals the widget's own as long as the
    // device pixel ratio is 1.
    QImage loading = screen.grab().toImage();
    EXPECT_EQ(loading.size(), QSize(768, 1004));
    loading.save(renderDir() + "/terminal-weibo-signin-loading.png");

    // The opener now reports failure, and refresh shows it before it returns, so the picture can
    // be taken at once.
    browser.works = false;
    view->refresh();
    screen.grab().toImage().save(renderDir() + "/terminal-weibo-signin-failed.png");
    EXPECT_EQ(view->navigation()->title(), QStringLiteral("网页加载失败"));
}
