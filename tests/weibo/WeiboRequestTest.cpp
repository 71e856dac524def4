/*
 * Sends requests and queries to a local HTTPS server and checks both ends: what the server
 * received, and what the delegate or completion block was given. SetUp directs the API host to
 * that server, trusts its certificate authority and installs an account store, so requests carry
 * no token until signIn() adds an account or a test passes one. Replies come in after the starting
 * call has returned, so tests wait for a callback to be counted and often let further events run
 * to catch a second one. Routes and failures set on the server decide the reply.
 */
#include "weibo/WeiboRequest.h"
#include "support/HttpsFixture.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"
#include "support/TestPorts.h"
#include "support/TestWait.h"
#include "support/WeiboServiceFixture.h"
#include "weibo/TimelineQuery.h"
#include "weibo/UserQuery.h"
#include "weibo/WeiboAccounts.h"
#include "weibo/WeiboNotifications.h"
#include "weibo/WeiboRequestDelegate.h"

#include <QImage>
#include <QJsonArray>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

// Made of letters, digits, a dot and an underscore, which percent-encoding leaves alone, so the
// same text can be searched for in addresses, forms and log lines.
const QString token = QStringLiteral("2.00FixtureToken_abc123");
using Failure = WeiboServiceFixture::Failure;

// Keeps what a request reports. The request is given a plain pointer to it, so tests declare the
// delegate first and it outlives the request, except where its early end is the point.
struct RecordingDelegate : WeiboRequestDelegate {
    void request(WeiboRequest*, const QJsonDocument& reply) override { loaded.append(reply); }
    void request(WeiboRequest*, const WeiboError& error) override { failed.append(error); }
    // Counts both kinds, so a test can wait for an outcome before knowing which it will be, and
    // can notice a second one.
    int answers() const { return loaded.size() + failed.size(); }
    QList<QJsonDocument> loaded;
    QList<WeiboError> failed;
};

struct TimelineResult {
    int calls = 0;
    // Compared with null and not followed, since a request may be gone by the time the result is
    // looked at.
    WeiboRequest* request = nullptr;
    // Unset means that no list was delivered; a set but empty list is a proper result.
    std::optional<TimelineQuery::Statuses> statuses;
    std::optional<WeiboError> error;
};

QByteArray pictureBytes(const char* format) {
    return WeiboServiceFixture::pictureBytes(format);
}

class WeiboRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here leaves SetUp at once. GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(service.start()) << service.server.error().toStdString();
        // Request addresses are built from this setting, so it must be in place before a test
        // sends something.
        env.setSettingsApp("microblog/apiHost", service.host());
        // The HTTP client is shared and lives longer than one test, which is why TearDown empties
        // its authorities again.
        WeiboRequest::http().setTrustedAuthorities(HttpsFixture::authority());
        WeiboAccounts::setShared(&accounts);
    }
    void TearDown() override {
        // Cancelling takes a query off the list.
        const QList<std::shared_ptr<WeiboQuery>> running = WeiboQuery::queries();
        // Walks a copy, because cancel() shortens the list of running queries. The copy also
        // shares ownership, so a query cannot be destroyed in the middle of its own cancellation.
        for (const std::shared_ptr<WeiboQuery>& query : running)
            query->cancel();
        WeiboRequest::http().setTrustedAuthorities({});
        WeiboAccounts::setShared(nullptr);
    }

    // Name and picture are filled in so that adding the account fetches nothing; a lookup of its
    // own would show up among the requests that tests count.
    void signIn() {
        WeiboAccount account;
        account.userId = QString::number(WeiboServiceFixture::knownUserId);
        account.accessToken = token;
        account.screenName = QStringLiteral("食客");
        account.profileImageUrl = QStringLiteral("https://127.0.0.1/a.jpg");
        accounts.addAccount(account);
    }

    // Runs a timeline query to its completion.
    TimelineResult timeline(const std::function<void(TimelineQuery&)>& start) {
        // Lives in this function and is captured by reference, so the completion has to run before
        // the return.
        TimelineResult result;
        std::shared_ptr<TimelineQuery> query = TimelineQuery::query();
        query->setCompletionBlock([&result](WeiboRequest* request,
                                            const std::optional<TimelineQuery::Statuses>& list,
                                            const std::optional<WeiboError>& error) {
            ++result.calls;
            result.request = request;
            result.statuses = list;
            result.error = error;
        });
        // The caller picks the operation. The completion block is already set, so it cannot miss
        // the reply.
        start(*query);
        query.reset(); // the running-query list holds it
        // EXPECT rather than ASSERT, because ASSERT needs a void function and this one returns a
        // value.
        EXPECT_TRUE(waitUntil([&] { return result.calls > 0; }));
        // Gives a second completion the chance to arrive, so that calls would show 2 instead of 1.
        settleEvents();
        return result;
    }

    // The order of these members counts: accounts is built last, when the environment it reads
    // from is already there, and is destroyed first.
    TestEnvironment env;
    WeiboServiceFixture service;
    WeiboAccounts accounts;
};

TEST_F(WeiboRequestTest, UserTimelineOfTheSignedInAccountSendsItsQueryTextAndReadsLargeIds) {
    signIn();
    const TimelineResult result =
        timeline([](TimelineQuery& query) { query.queryUsertimelineWithPage(2, 10); });

    // Exactly one request also shows that signing in sent none. ASSERT protects the first() on the
    // next line.
    ASSERT_EQ(service.server.requests.size(), 1);
    const HttpsFixture::Request& sent = service.server.requests.first();
    EXPECT_EQ(sent.method, "GET");
    // Compares the raw target, so the order is checked too: the operation's own parameters come
    // first and the token is appended last.
    EXPECT_EQ(QString::fromUtf8(sent.target),
              "/2/statuses/user_timeline.json?page=2&count=10&access_token=" + token);
    EXPECT_EQ(sent.headers.value("user-agent"), "BirchPost");

    EXPECT_EQ(result.calls, 1);
    // A timeline completion gets no request, even on success; the user query test below expects
    // one.
    EXPECT_EQ(result.request, nullptr);
    EXPECT_FALSE(result.error);
    ASSERT_TRUE(result.statuses);
    ASSERT_EQ(result.statuses->size(), WeiboServiceFixture::statusesPerTimeline);
    // This id is 9007199254740993, which is 2^53 + 1. A double cannot hold it and would give
    // 9007199254740992, so the check fails if the id passes through floating point on its way.
    EXPECT_EQ(result.statuses->first()->statusId, WeiboServiceFixture::bigStatusId);
    EXPECT_EQ(result.statuses->first()->statusIdString, QString::number(WeiboServiceFixture::bigStatusId));
    // A finished query takes itself off the running list, which was its last owner after
    // timeline() dropped its own reference.
    EXPECT_TRUE(WeiboQuery::queries().isEmpty());
}

TEST_F(WeiboRequestTest, TimelineOperationsSendTheirPathsAndParameters) {
    struct Case {
        std::function<void(TimelineQuery&)> start;
        QString target;
    };
    // The first argument selects the timeline: 1 goes to mentions, while 0, 2 and the out-of-range
    // 7 go to friends_timeline. An id that is not given is sent as 0, and a negative one such as
    // -1 is passed on unchanged. In the search text the space becomes %20 and the & becomes %26,
    // so the & does not start a new parameter.
    const QList<Case> cases{
        {[](TimelineQuery& q) { q.queryTimeline(0, 20); },
         "/2/statuses/friends_timeline.json?since_id=0&max_id=0&count=20"},
        {[](TimelineQuery& q) { q.queryTimelineSinceId(1, WeiboServiceFixture::bigStatusId, 5); },
         "/2/statuses/mentions.json?since_id=9007199254740993&max_id=0&count=5"},
        {[](TimelineQuery& q) { q.queryTimelineMaxId(7, 42, 5); },
         "/2/statuses/friends_timeline.json?since_id=0&max_id=42&count=5"},
        {[](TimelineQuery& q) { q.queryTimeline(2, -1, 3, 9); },
         "/2/statuses/friends_timeline.json?since_id=-1&max_id=3&count=9"},
        {[](TimelineQuery& q) { q.queryCount(15, QStringLiteral("川菜 & 湘菜"), 3); },
         "/2/search/topics.json?q=%E5%B7%9D%E8%8F%9C%20%26%20%E6%B9%98%E8%8F%9C&page=3&count=15"},
    };
    for (const Case& c : cases) {
        // The server collects requests over the whole test, so the list is cleared to let first()
        // mean this case.
        service.server.requests.clear();
        const TimelineResult result = timeline(c.start);
        ASSERT_EQ(service.server.requests.size(), 1) << c.target.toStdString();
        // No account: no token.
        EXPECT_EQ(QString::fromUtf8(service.server.requests.first().target), c.target);
        ASSERT_TRUE(result.statuses) << c.target.toStdString();
        EXPECT_EQ(result.statuses->size(), WeiboServiceFixture::statusesPerTimeline);
    }
}

TEST_F(WeiboRequestTest, ATimelineReplyWithoutStatusesGivesAnEmptyListAndNoError) {
    // Three ways to have no list: the top level is an array, "statuses" is an object, or
    // "statuses" is missing. They count as an empty timeline and not as an error.
    for (const QByteArray& body : {QByteArray(R"([{"id":1}])"), QByteArray(R"({"statuses":{"id":1}})"),
                                   QByteArray(R"({"total_number":0})")}) {
        // Replaces the fixture's usual answer for this path, and the answer of the round before.
        service.server.route("/2/statuses/friends_timeline.json", HttpsFixture::Answer{200, body, {}});
        const TimelineResult result = timeline([](TimelineQuery& query) { query.queryTimeline(0, 20); });
        EXPECT_EQ(result.calls, 1) << body.data();
        EXPECT_FALSE(result.error) << body.data();
        ASSERT_TRUE(result.statuses) << body.data();
        EXPECT_TRUE(result.statuses->isEmpty()) << body.data();
    }
}

TEST_F(WeiboRequestTest, SerializedAddressesEncodeValuesAndLeaveOutPicturesAndBytes) {
    struct Case {
        QString url;
        WeiboRequest::Params params;
        QString expected;
    };
    // Of the marks tried here, ~ - . _ stay as they are and the rest are encoded, a space as %20
    // and not as +. An address without a question mark gets one and an address that has one gets
    // &, even when no parameters follow. Pictures and raw bytes are dropped, as they travel in a
    // multipart body. "好" becomes its three UTF-8 bytes, %E5%A5%BD.
    const QList<Case> cases{
        {"https://h/2/a.json", {{"q", "a&b=c/d+e"}}, "https://h/2/a.json?q=a%26b%3Dc%2Fd%2Be"},
        {"https://h/2/a.json",
         {{"q", "!*'();:@$,?%#[] ~-._"}},
         "https://h/2/a.json?q=%21%2A%27%28%29%3B%3A%40%24%2C%3F%25%23%5B%5D%20~-._"},
        {"https://h/x?a=1", {{"b", "2"}, {"c", 3}}, "https://h/x?a=1&b=2&c=3"},
        {"https://h/x", {}, "https://h/x?"},
        {"https://h/x?a=1", {}, "https://h/x?a=1&"},
        {"https://h/x",
         {{"status", "好"}, {"pic", QImage(2, 2, QImage::Format_RGB32)}, {"raw", QByteArray("\xff")}},
         "https://h/x?status=%E5%A5%BD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeiboRequest::serializeURL(c.url, c.params), c.expected) << c.expected.toStdString();
}

TEST_F(WeiboRequestTest, ReservedCharactersArrivePercentEncoded) {
    RecordingDelegate delegate;
    WeiboRequest request(token, &delegate);
    request.getFromPath("statuses/friends_timeline.json", {{"q", "a&b=c/d+e"}});
    ASSERT_TRUE(waitUntil([&] { return delegate.answers() > 0; }));
    ASSERT_EQ(service.server.requests.size(), 1);
    const HttpsFixture::Request& sent = service.server.requests.first();
    // Looks at the target before decoding. Each reserved character has its own escape, and the &
    // in front of access_token is the one real separator.
    EXPECT_TRUE(sent.target.endsWith(QByteArray("?q=a%26b%3Dc%2Fd%2Be&access_token=" + token.toUtf8())))
        << sent.target.data();
    // The value comes back whole as a single parameter. With a bare & in it, the server would have
    // read q as just "a".
    EXPECT_EQ(sent.query.queryItemValue("q", QUrl::FullyDecoded), "a&b=c/d+e");
}

TEST_F(WeiboRequestTest, PictureTypesComeFromTheFirstByte) {
    // The TIFF headers contain a zero byte, so their length is given; without it "MM\0*" would end
    // after "MM". Text matches no known type and gives an empty string, and so do empty bytes,
    // which have no first byte to look at.
    const QList<std::pair<QByteArray, QString>> cases{
        {pictureBytes("JPEG"), "image/jpeg"},
        {pictureBytes("PNG"), "image/png"},
        {QByteArray("GIF89a"), "image/gif"},
        {QByteArray("II*\0", 4), "image/tiff"},
        {QByteArray("MM\0*", 4), "image/tiff"},
        {QByteArray("text"), ""},
        {QByteArray(), ""},
    };
    for (const auto& [bytes, type] : cases)
        EXPECT_EQ(WeiboRequest::contentTypeForImageData(bytes), type) << type.toStdString();
}

TEST_F(WeiboRequestTest, PostsSendFormsAndMultipartParts) {
    QImage picture(6, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // What one multipart part should look like. Plain fields have no file name or content type;
    // isFile tells the two kinds apart.
    struct Part {
        QByteArray name, fileName, contentType;
        bool isFile;
    };
    struct Case {
        QString path;
        WeiboRequest::Params params;
        QList<Part> parts; // empty: a URL-encoded form
    };
    // A parameter with a picture or bytes turns the post into multipart; text alone is sent as a
    // URL-encoded form. A QImage goes out as PNG. Bytes are typed by their first byte, which also
    // gives the file name its ending: image/jpeg leads to ".jpeg". Bytes of unknown type are sent
    // as "file" with application/octet-stream. Parts keep the order of the parameters, and the
    // token comes last.
    const QList<Case> cases{
        {"statuses/upload.json",
         {{"status", "今天的宫保鸡丁 & more"}, {"pic", picture}},
         {{"status", "", "", false},
          {"pic", "image from birchpost.png", "image/png", true},
          {"access_token", "", "", false}}},
        {"statuses/upload.json",
         {{"pic", pictureBytes("JPEG")}, {"status", "x"}},
         {{"pic", "image from birchpost.jpeg", "image/jpeg", true},
          {"status", "", "", false},
          {"access_token", "", "", false}}},
        {"statuses/upload.json",
         {{"pic", QByteArray("plain bytes")}},
         {{"pic", "file", "application/octet-stream", true}, {"access_token", "", "", false}}},
        {"statuses/update.json", {{"status", "今天的宫保鸡丁 & more"}}, {}},
    };
    for (const Case& c : cases) {
        service.server.requests.clear();
        RecordingDelegate delegate;
        WeiboRequest request(token, &delegate);
        request.postToPath(c.path, c.params);
        ASSERT_TRUE(waitUntil([&] { return delegate.answers() > 0; }));
        ASSERT_EQ(delegate.loaded.size(), 1);
        ASSERT_EQ(service.server.requests.size(), 1);
        const HttpsFixture::Request& sent = service.server.requests.first();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.path, "/2/" + c.path);
        EXPECT_EQ(sent.headers.value("user-agent"), "BirchPost");
        // Forms are checked here and leave the round, so the code below may rely on c.parts having
        // a first element.
        if (c.parts.isEmpty()) {
            EXPECT_TRUE(sent.headers.value("content-type").startsWith("application/x-www-form-urlencoded"));
            EXPECT_EQ(sent.form.queryItemValue("status", QUrl::FullyDecoded), "今天的宫保鸡丁 & more");
            EXPECT_EQ(sent.form.queryItemValue("access_token"), token);
            continue;
        }
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(sent.parts.size(), c.parts.size()) << c.parts.first().fileName.data();
        for (int i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(sent.parts[i].name, c.parts[i].name);
            EXPECT_EQ(sent.parts[i].isFile, c.parts[i].isFile);
            EXPECT_EQ(sent.parts[i].fileName, c.parts[i].fileName);
            EXPECT_EQ(sent.parts[i].contentType, c.parts[i].contentType);
        }
        for (const HttpsFixture::FormPart& part : sent.parts) {
            if (part.name == "pic" && part.contentType == "image/png") {
                QImage received;
                // The picture is decoded instead of compared by bytes, because the same image can
                // be encoded as PNG in different ways.
                ASSERT_TRUE(received.loadFromData(part.value, "PNG"));
                EXPECT_EQ(received.size(), picture.size());
            }
            // Finds the text that was passed in, so the expected value need not be repeated in the
            // list of parts.
            for (const auto& [key, value] : c.params) {
                if (part.name == "status" && key == "status") {
                    EXPECT_EQ(QString::fromUtf8(part.value), value.toString());
                }
            }
            if (part.name == "access_token") {
                EXPECT_EQ(QString::fromUtf8(part.value), token);
            }
        }
    }
}

TEST_F(WeiboRequestTest, RepliesAreDecodedIntoResultsAndErrors) {
    struct Case {
        const char* name;
        HttpsFixture::Answer answer;
        int code; // 0: loaded
        bool expired;
    };
    // An error_code of 200 means success, and an array, which has no error_code, is loaded as
    // well. The code is also read when it comes as text, as in "21315". 21332 and 21315 mark the
    // session as expired but 21327 does not, so the whole 213xx range must not be treated alike.
    // With status 500 the code in the body still decides.
    const QList<Case> cases{
        {"service error", {400, R"({"error":"repeated","error_code":20019})", {}}, 20019, false},
        {"error_code 200", {200, R"({"error_code":200,"result":true})", {}}, 0, false},
        {"not JSON", {200, "<html>oops</html>", {}}, WeiboError::notJson, false},
        {"empty body", {200, "", {}}, WeiboError::notJson, false},
        {"an array", {200, "[1,2]", {}}, 0, false},
        {"refused token", {400, R"({"error":"expired_token","error_code":21332})", {}}, 21332, true},
        {"refused token as text", {403, R"({"error_code":"21315"})", {}}, 21315, true},
        {"other 213xx", {400, R"({"error_code":21327})", {}}, 21327, false},
        {"server error with a body", {500, R"({"error_code":10001})", {}}, 10001, false},
    };
    for (const Case& c : cases) {
        service.server.route("/2/statuses/update.json", c.answer);
        QList<WeiboError> authErrors;
        // The notifications object is a single shared instance, while authErrors belongs to this
        // round. The connection is cut below, before the list goes out of scope, or a later signal
        // would write to a dead object.
        const QMetaObject::Connection listening =
            QObject::connect(&WeiboNotifications::instance(), &WeiboNotifications::authError,
                             [&authErrors](const WeiboError& error) { authErrors.append(error); });
        RecordingDelegate delegate;
        WeiboRequest request(token, &delegate);
        request.postToPath("statuses/update.json", {{"status", "hi"}});
        ASSERT_TRUE(waitUntil([&] { return delegate.answers() > 0; })) << c.name;
        // Lets events run on after the first answer, so that a second answer or signal would be
        // counted.
        settleEvents(5);
        QObject::disconnect(listening);
        EXPECT_EQ(delegate.answers(), 1) << c.name;
        EXPECT_EQ(request.sessionDidExpire(), c.expired) << c.name;
        // The signal is sent once for an expired session and not for other errors, which reach the
        // delegate alone.
        EXPECT_EQ(authErrors.size(), c.expired ? 1 : 0) << c.name;
        if (c.code == 0) {
            EXPECT_EQ(delegate.loaded.size(), 1) << c.name;
            EXPECT_FALSE(request.error()) << c.name;
            continue;
        }
        ASSERT_EQ(delegate.failed.size(), 1) << c.name;
        const WeiboError& error = delegate.failed.first();
        EXPECT_EQ(error.code, c.code) << c.name;
        EXPECT_EQ(error.domain, WeiboError::requestDomain) << c.name;
        ASSERT_TRUE(request.error()) << c.name;
        EXPECT_EQ(request.error()->code, c.code) << c.name;
        // For an error from the service, userInfo is the reply object itself. Without JSON there
        // is no such object, and a readable text under "error" takes its place.
        if (c.code != WeiboError::notJson) {
            EXPECT_EQ(error.userInfo, QJsonDocument::fromJson(c.answer.body).object()) << c.name;
        } else {
            EXPECT_FALSE(error.userInfo.value("error").toString().isEmpty()) << c.name;
        }
        if (c.expired) {
            EXPECT_EQ(authErrors.first().code, c.code) << c.name;
        }
    }
}

TEST_F(WeiboRequestTest, TransportFailuresKeepTheClientsCodes) {
    // Its certificate is not issued by the authority that SetUp trusts, so the handshake has to
    // fail although the server is running.
    WeiboServiceFixture selfSigned(HttpsFixture::Kind::SelfSigned);
    ASSERT_TRUE(selfSigned.start());
    RefusingPort closed;
    const quint16 closedPort = closed.port();
    service.fail("statuses/friends_timeline.json", Failure::Slow);
    service.fail("statuses/mentions.json", Failure::Close);
    struct Case {
        const char* name;
        QString url;
        int code;
        // Short only where the time-out is the case: a loaded machine may
        // take longer than that for a handshake that then fails.
        int timeoutMs = 5000;
    };
    // Code 2 stands for the time-out and code 1 for the three connections that fail. The 150 ms
    // apply to the slow route alone; the other cases keep the default of 5000.
    const QList<Case> cases{
        // The slow route answers a minute later.
        {"time-out", service.server.url("/2/statuses/friends_timeline.json").toString(), 2, 150},
        {"closed connection", service.server.url("/2/statuses/mentions.json").toString(), 1},
        {"refused connection", QStringLiteral("https://127.0.0.1:%1/2/a.json").arg(closedPort), 1},
        {"self-signed certificate", selfSigned.server.url("/2/statuses/friends_timeline.json").toString(), 1},
    };
    for (const Case& c : cases) {
        RecordingDelegate delegate;
        WeiboRequest request(token, &delegate);
        request.setTimeoutMs(c.timeoutMs);
        // Takes a complete address, so the request can reach servers other than the configured API
        // host.
        request.getFromUrl(c.url, {});
        ASSERT_TRUE(waitUntil([&] { return delegate.answers() > 0; })) << c.name;
        ASSERT_EQ(delegate.failed.size(), 1) << c.name;
        EXPECT_EQ(delegate.failed.first().code, c.code) << c.name;
        // The domain is the HTTP client's and not WeiboError::requestDomain, which tells a failed
        // transport from an error that the service reported.
        EXPECT_EQ(delegate.failed.first().domain, platform::HttpClient::errorDomain) << c.name;
        EXPECT_FALSE(request.sessionDidExpire()) << c.name;
        // The token is part of a GET address, so a message quoting that address would reveal it.
        EXPECT_FALSE(delegate.failed.first().message.contains(token)) << c.name;
    }
    // The connection ended during the handshake, before a request, and with it the token, could be
    // sent.
    EXPECT_TRUE(selfSigned.server.requests.isEmpty());
}

TEST_F(WeiboRequestTest, ASecondQueryOperationCancelsTheFirst) {
    // One status in this reply marks it as the answer to the second operation; the first goes to
    // friends_timeline, whose answer is not changed.
    service.server.route("/2/statuses/mentions.json",
                         HttpsFixture::Answer{200, WeiboServiceFixture::timelineReply(1), {}});
    const TimelineResult result = timeline([](TimelineQuery& query) {
        query.queryTimeline(0, 20);
        query.queryTimeline(1, 20);
    });
    // The cancelled operation must not run the completion block, although both were started on the
    // same query.
    EXPECT_EQ(result.calls, 1);
    ASSERT_TRUE(result.statuses);
    EXPECT_EQ(result.statuses->size(), 1);
    ASSERT_FALSE(service.server.requests.isEmpty());
    // Looks at the last request and does not count them, as the first one may or may not have
    // reached the server before it was cancelled.
    EXPECT_EQ(service.server.requests.last().path, "/2/statuses/mentions.json");
}

TEST_F(WeiboRequestTest, ACancelledRequestOrAGoneDelegateHearsNothing) {
    // A finished response built by hand. Passing it to requestFinished() starts the decoding
    // without a network, so the test decides what happens before the result is back.
    const platform::HttpResponse reply{
        200, WeiboServiceFixture::timelineReply(2), {}, false, platform::HttpFailure::None};
    {
        // Cancelled while its reply is decoded on the worker.
        RecordingDelegate delegate;
        WeiboRequest request(token, &delegate);
        request.requestFinished(reply);
        // Follows directly, with no events run in between, so the decoded result cannot have been
        // delivered yet.
        request.cancel();
        settleEvents();
        EXPECT_EQ(delegate.answers(), 0);
    }
    {
        // Cancelled while in flight.
        RecordingDelegate delegate;
        WeiboRequest request(token, &delegate);
        request.getFromPath("statuses/friends_timeline.json", {});
        request.cancel();
        // Cancelling takes effect at once and does not wait for the event loop.
        EXPECT_FALSE(request.isLoading());
        settleEvents();
        EXPECT_EQ(delegate.answers(), 0);
    }
    {
        // The delegate or the request itself goes before the result is back.
        auto delegate = std::make_unique<RecordingDelegate>();
        auto request = std::make_unique<WeiboRequest>(token, delegate.get());
        request->requestFinished(reply);
        // Nothing is compared in this block; the test passes if the late result does not touch an
        // object that is gone. First the delegate goes while the request stays, then the request
        // goes with its second reply still being decoded.
        delegate.reset();
        settleEvents();
        request->requestFinished(reply);
        request.reset();
        settleEvents();
    }
    {
        // A cancelled query's completion never runs, and the query leaves the list.
        int calls = 0;
        // Unlike in timeline(), the reference is kept, since cancel() is called on the query
        // later.
        std::shared_ptr<TimelineQuery> query = TimelineQuery::query();
        // Takes whatever arguments the completion is given, as the count is all that matters.
        query->setCompletionBlock([&calls](auto&&...) { ++calls; });
        query->queryTimeline(0, 20);
        EXPECT_EQ(WeiboQuery::queries().size(), 1);
        query->cancel();
        EXPECT_TRUE(WeiboQuery::queries().isEmpty());
        settleEvents();
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(WeiboRequestTest, UserQueriesByIdAndScreenName) {
    struct Case {
        const char* name;
        std::function<void(UserQuery&)> start;
        int errorCode; // 0: the known user
    };
    // The fixture knows one user, who is found by id and by name. Another id gives the service's
    // error 20003 and no user.
    const QList<Case> cases{
        {"by id", [](UserQuery& q) { q.queryWithUserId(WeiboServiceFixture::knownUserId); }, 0},
        {"by screen name", [](UserQuery& q) { q.queryWithScreenName(QStringLiteral("食客")); }, 0},
        {"unknown id", [](UserQuery& q) { q.queryWithUserId(9007199254740993LL); }, 20003},
    };
    for (const Case& c : cases) {
        int calls = 0;
        std::optional<User> user;
        std::optional<WeiboError> error;
        bool hadRequest = false;
        std::shared_ptr<UserQuery> query = UserQuery::query();
        query->setCompletionBlock(
            [&](WeiboRequest* request, const std::optional<User>& u, const std::optional<WeiboError>& e) {
                ++calls;
                // Stores whether there was a request and not the pointer, which may no longer be
                // valid after the callback.
                hadRequest = request != nullptr;
                user = u;
                error = e;
            });
        service.server.requests.clear();
        c.start(*query);
        // The running list is now the query's owner until it completes, and the check below
        // expects that list to be empty afterwards.
        query.reset();
        ASSERT_TRUE(waitUntil([&] { return calls > 0; })) << c.name;
        EXPECT_TRUE(hadRequest) << c.name;
        EXPECT_TRUE(WeiboQuery::queries().isEmpty()) << c.name;
        if (c.errorCode != 0) {
            EXPECT_FALSE(user) << c.name;
            ASSERT_TRUE(error) << c.name;
            EXPECT_EQ(error->code, c.errorCode) << c.name;
            continue;
        }
        ASSERT_TRUE(user) << c.name;
        EXPECT_FALSE(error) << c.name;
        EXPECT_EQ(user->userId, WeiboServiceFixture::knownUserId);
        EXPECT_EQ(user->screenName, QStringLiteral("食客"));
        EXPECT_EQ(user->profileLargeImageUrl,
                  service.server.url(WeiboServiceFixture::avatarPath()).toString());
    }
    // The requests are cleared in each round, so first() is the one for the unknown id. Its number
    // is above 2^53 and must arrive digit for digit; no token follows, because nobody is signed
    // in.
    EXPECT_EQ(QString::fromUtf8(service.server.requests.first().target),
              "/2/users/show.json?uid=9007199254740993");
}

TEST_F(WeiboRequestTest, RequestsTakeTheCurrentAccountsTokenUnlessGivenOne) {
    // Without a current account the token is empty and building the request still works.
    EXPECT_TRUE(WeiboRequest().accessToken().isEmpty());
    signIn();
    EXPECT_EQ(WeiboRequest().accessToken(), token);
    RecordingDelegate delegate;
    EXPECT_EQ(WeiboRequest(&delegate).accessToken(), token);
    // A token passed in wins over the current account's, which is still set here.
    EXPECT_EQ(WeiboRequest(QStringLiteral("other"), &delegate).accessToken(), "other");
    EXPECT_EQ(WeiboRequest::restUrl("users/show.json"), "https://" + service.host() + "/2/users/show.json");
}

TEST_F(WeiboRequestTest, NoLogLineHoldsTheToken) {
    // Starts before signIn(), so that lines logged while the account is added are searched too.
    LogCapture log("terminal.weibo");
    signIn();
    // Makes the second timeline call below fail with a refused token, so the error path writes its
    // log lines as well as the successful one.
    service.fail("statuses/mentions.json", Failure::ErrorCode, 21332);
    timeline([](TimelineQuery& query) { query.queryTimeline(0, 5); });
    timeline([](TimelineQuery& query) { query.queryTimeline(1, 5); });
    RecordingDelegate delegate;
    WeiboRequest request(token, &delegate);
    request.postToPath("statuses/update.json", {{"status", "hi"}});
    ASSERT_TRUE(waitUntil([&] { return delegate.answers() > 0; }));
    // The client's own failure quotes the address it could not use.
    WeiboRequest broken(token, &delegate);
    broken.getFromUrl("notascheme://x/", {});
    // Both requests share one delegate, so its count goes on: the post made it 1 and the failed
    // address makes it 2.
    ASSERT_TRUE(waitUntil([&] { return delegate.answers() > 1; }));
    log.stop();
    // Without captured lines the loop below would pass without having checked anything.
    ASSERT_FALSE(LogCapture::lines().isEmpty());
    bool masked = false;
    for (const QString& line : LogCapture::lines()) {
        EXPECT_FALSE(line.contains(token)) << line.toStdString();
        // At least one line must show the masked form. This proves that addresses were logged and
        // the token was replaced in them, and not that no address was logged at all.
        masked = masked || line.contains("access_token=***");
    }
    EXPECT_TRUE(masked);
}

TEST_F(WeiboRequestTest, SyncingAnAccountFillsItsNameAndLargeAvatar) {
    // Carries an id, a token and an expiry but no name, so the store has to ask the service for
    // the rest.
    WeiboAuthentication authentication;
    authentication.userId = QString::number(WeiboServiceFixture::knownUserId);
    authentication.accessToken = token;
    authentication.expirationDate = QDateTime::fromSecsSinceEpoch(2000000000, Qt::UTC);
    accounts.addAccountWithAuthentication(authentication);
    // The account is in the list as soon as it has been added, which makes first() valid during
    // the wait; the name follows when the lookup returns.
    ASSERT_TRUE(waitUntil([&] { return !accounts.accounts().first().screenName.isEmpty(); }));
    const WeiboAccount account = accounts.accounts().first();
    EXPECT_EQ(account.screenName, QStringLiteral("食客"));
    // The address is the one that the user query reports as profileLargeImageUrl.
    EXPECT_EQ(account.profileImageUrl, service.server.url(WeiboServiceFixture::avatarPath()).toString());
    EXPECT_EQ(account.expirationDate, authentication.expirationDate);
    // The lookup uses the new account's own token.
    EXPECT_EQ(service.server.requests.first().query.queryItemValue("access_token"), token);
    // Saved: a new store reads the names back.
    WeiboAccounts reopened;
    EXPECT_EQ(reopened.accounts().first().screenName, QStringLiteral("食客"));
}

} // namespace
