/*
 * Runs whole operations of the link against a fake server, from the call that starts them to the
 * event that ends them. An operation opens a connection, sends the HI handshake and, once that is
 * answered, its own request under a new time id; the reply or a failure then reaches the recording
 * delegate. Network traffic is real and has to be waited for, while the watchdog moves only with
 * the clock the test controls. A test therefore lets the traffic settle before it advances the
 * clock. Where only the connection matters, fake clients replace the network.
 */
#include "comm/SocketWork.h"
#include "platform/Clock.h"
#include "store/DBSetting.h"
#include "support/FakeTcpClient.h"
#include "support/LogCapture.h"
#include "support/PosLinkTest.h"
#include "support/RecordingSocketWorkDelegate.h"
#include "support/TestEnvironment.h"
#include "support/TestPorts.h"
#include "support/TestWait.h"
#include "support/fakepos/FakePosServer.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <memory>

using platform::Scheduler;

namespace {

// One text covers several failures: a timeout, a reply that cannot be handled, an endless reply
// and a port out of range.
const QString kCommunicationFailed = "与服务器通讯失败";

// A time id is 36 characters of identifier, 9 of time and one digit 0-8.
bool looksLikeTimeId(const QString& id) {
    // The identifier is 32 upper-case hex digits and 4 hyphens, so a whole time id has 46
    // characters. The expression is static, so it is built once.
    static const QRegularExpression shape(
        "^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\d{9}[0-8]$");
    return shape.match(id).hasMatch();
}

} // namespace

// The link against the fake POS server on 127.0.0.1, with the manual clock:
// the watchdog only ticks when a test advances it.
class SocketWorkTest : public PosLinkTest {};

TEST_F(SocketWorkTest, LoginAndAdministratorPasswordOnAFreshConnectionEach) {
    // The third case shows that '|' and '^' are taken out of the input: "0|01" is sent as 001 and
    // "12^34" as 1234. Left in, a '|' would shift all later fields of the request.
    const struct {
        std::function<void(SocketWork&)> start;
        QString code;
        QStringList parameters;
        bool ok;
        QString message;
    } cases[] = {
        {[](SocketWork& w) { w.landedWithUser("001", "1234"); }, "DL", {"001", "1234", "1.1"}, true, "张三"},
        {[](SocketWork& w) { w.landedWithUser("001", "9"); },
         "DL",
         {"001", "9", "1.1"},
         false,
         "用户名或密码错误"},
        {[](SocketWork& w) { w.landedWithUser("0|01", "12^34"); },
         "DL",
         {"001", "1234", "1.1"},
         true,
         "张三"},
        {[](SocketWork& w) { w.setWithPassword("8888"); }, "SET", {"8888", "1.1"}, true, "ok"},
        {[](SocketWork& w) { w.setWithPassword("1"); }, "SET", {"1", "1.1"}, false, "管理员密码错误"},
    };
    int connection = 0;
    for (const auto& c : cases) {
        // onlyEnd looks at the recorded events, so those of the previous case have to go first.
        delegate.events.clear();
        c.start(*work);
        ASSERT_TRUE(waitForEnd());
        const auto end = onlyEnd();
        EXPECT_EQ(end.sender, c.code);
        EXPECT_EQ(end.succes, c.ok);
        EXPECT_EQ(end.message, c.message);

        ++connection;
        // An operation makes two requests, the handshake and the request itself, so the last two
        // belong to this case.
        const QList<FakePosRequest> requests = server.requests().mid(server.requests().size() - 2);
        ASSERT_EQ(requests.size(), 2);
        const FakePosRequest& hi = requests[0];
        const FakePosRequest& request = requests[1];
        // The counter rises by one per case, so this checks both that each operation opens a
        // connection of its own and that its two requests share it.
        EXPECT_EQ(hi.connection, connection);
        EXPECT_EQ(request.connection, connection);
        EXPECT_EQ(hi.fields, QStringList({hi.timeId(), "0107", "HI"}));
        EXPECT_EQ(request.fields, QStringList({request.timeId(), "0307", c.code}) + c.parameters);
        EXPECT_TRUE(looksLikeTimeId(hi.timeId())) << hi.timeId().toStdString();
        EXPECT_TRUE(looksLikeTimeId(request.timeId()));
        EXPECT_NE(hi.timeId(), request.timeId());
    }
}

TEST_F(SocketWorkTest, DeviceNumberTravelsAsItsLastTwoCharacters) {
    const std::pair<QString, QString> cases[] = {{"7", "7"}, {"123", "23"}, {"", ""}, {"45", "45"}};
    for (const auto& [setting, suffix] : cases) {
        env.setSettingsApp("deviceindex", setting);
        // The work object is made anew after the setting has changed, so it cannot still hold the
        // previous device number.
        makeWork();
        work->setWithPassword("8888");
        ASSERT_TRUE(waitForEnd());
        delegate.events.clear();
        const QList<FakePosRequest> requests = server.requests().mid(server.requests().size() - 2);
        // The suffix follows a three-digit number: "123" gives 01023 for the handshake and 03023
        // for the request, and an empty setting leaves just 010 and 030.
        EXPECT_EQ(requests[0].outTimeField(), "010" + suffix);
        EXPECT_EQ(requests[1].outTimeField(), "030" + suffix);
    }
}

TEST_F(SocketWorkTest, RefusedHandshakeEndsWithTheServersMessage) {
    server.on("HI", [](const FakePosRequest& r) {
        return FakePosAction::reply(FakePosServer::answer(r, {"0", "服务器忙"}));
    });
    work->landedWithUser("001", "1234");
    ASSERT_TRUE(waitForEnd());
    const auto end = onlyEnd();
    // The failure is reported under the operation the user started, not under HI, and the login
    // itself is never sent.
    EXPECT_EQ(end.sender, "DL");
    EXPECT_FALSE(end.succes);
    EXPECT_EQ(end.message, "服务器忙");
    EXPECT_TRUE(server.requestsWithCode("DL").isEmpty());
}

TEST_F(SocketWorkTest, AReplySplitOverTwoWritesIsReadWhole) {
    // The cuts fall near the start, further into the message and on either side of the end marker.
    // In the last case the second write holds nothing but filler.
    for (const int at : {1, 12, FakePosAction::kBeforeEndMarker, FakePosAction::kAfterEndMarker}) {
        delegate.events.clear();
        // The cut position is captured by value because the server calls the handler later, when
        // the request arrives.
        server.on("DL", [at](const FakePosRequest& r) {
            return FakePosAction::splitReply(FakePosServer::answer(r, {"1", "张三"}), at);
        });
        work->landedWithUser("001", "1234");
        ASSERT_TRUE(waitForEnd()) << at;
        const auto end = onlyEnd();
        EXPECT_TRUE(end.succes) << at;
        EXPECT_EQ(end.message, "张三") << at;
    }
}

TEST_F(SocketWorkTest, OfTwoRepliesInOneWriteOnlyTheFirstCounts) {
    // The two replies contradict each other, one refusing and one accepting, so the result shows
    // which was used.
    server.on("DL", [](const FakePosRequest& r) {
        return FakePosAction::twoRepliesOneWrite(FakePosServer::answer(r, {"0", "第一"}),
                                                 FakePosServer::answer(r, {"1", "第二"}));
    });
    work->landedWithUser("001", "1234");
    ASSERT_TRUE(waitForEnd());
    const auto end = onlyEnd();
    EXPECT_FALSE(end.succes);
    EXPECT_EQ(end.message, "第一");
}

// The handshake's filler arrives after the login request went out, in front
// of the login's reply.
TEST_F(SocketWorkTest, ALateFillerNeverEatsTheNextReply) {
    server.setLateFiller(30, 20);
    work->landedWithUser("001", "1234");
    const auto end = theEnd();
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, "张三");
    // A single login request shows that the reply was found behind the filler and not obtained by
    // asking again.
    EXPECT_EQ(server.requestsWithCode("DL").size(), 1);
}

// A stale copy of the handshake's reply, in front of the login's reply or
// after it, carries another time id: it is skipped and the login succeeds.
TEST_F(SocketWorkTest, AStaleCopyUnderAnotherTimeIdNeverAnswersTheLogin) {
    for (const auto where : {FakePosServer::StaleCopy::Before, FakePosServer::StaleCopy::After}) {
        SCOPED_TRACE(int(where));
        delegate.events.clear();
        server.setStaleCopy(where);
        work->landedWithUser("001", "1234");
        const auto end = theEnd();
        EXPECT_TRUE(end.succes);
        EXPECT_EQ(end.message, "张三");
    }
    // One login for each of the two rounds, so the stale copy caused no repetition.
    EXPECT_EQ(server.requestsWithCode("DL").size(), 2);
}

TEST_F(SocketWorkTest, APortNoSocketCanReachEndsTheOperationAtOnce) {
    FakeTcpClientFactory clients;
    // With the fake factory the test can prove that no socket was even created for port 70000.
    work->sockethelper().setClientFactory(clients.factory());
    env.setSettingsApp("serverippost", "70000");
    work->landedWithUser("001", "1234");
    // The end is there as soon as the call returns, so nothing has to be waited for.
    ASSERT_EQ(delegate.ends().size(), 1);
    EXPECT_EQ(delegate.ends()[0].sender, "DL");
    EXPECT_FALSE(delegate.ends()[0].succes);
    EXPECT_EQ(delegate.ends()[0].message, kCommunicationFailed);
    EXPECT_TRUE(clients.created.isEmpty());
    Scheduler::advance(60);
    EXPECT_EQ(onlyEnd().message, kCommunicationFailed);
}

TEST_F(SocketWorkTest, ASilentServerEndsInTheTimeOutMessage) {
    // Replaces the manual clock, so waiting for the end is enough to reach the timeout and no
    // advance call is needed.
    Scheduler::useClock(Scheduler::ClockKind::Instant);
    server.on("HI", [](const FakePosRequest&) { return FakePosAction::noReply(); });
    work->landedWithUser("001", "1234");
    ASSERT_TRUE(waitForEnd());
    const auto end = onlyEnd();
    EXPECT_EQ(end.sender, "DL");
    EXPECT_FALSE(end.succes);
    EXPECT_EQ(end.message, kCommunicationFailed);
}

TEST_F(SocketWorkTest, ForeignTimeIdIsIgnoredAndTheWatchdogGoesOn) {
    server.on("DL", [](const FakePosRequest&) { return FakePosAction::reply("OTHER|0|DL|1|张三"); });
    work->landedWithUser("001", "1234");
    ASSERT_TRUE(waitForRequests("DL"));
    // Lets the foreign reply arrive before the clock moves. Otherwise the timeout could come first
    // and the test would not show that the reply was ignored.
    settleEvents();
    Scheduler::advance(20);
    EXPECT_TRUE(delegate.ends().isEmpty());
    Scheduler::advance(1);
    EXPECT_EQ(onlyEnd().message, kCommunicationFailed);
}

TEST_F(SocketWorkTest, ASlowReplyInsideTheLimitIsTaken) {
    server.on("DL", [](const FakePosRequest&) { return FakePosAction::noReply(); });
    work->landedWithUser("001", "1234");
    ASSERT_TRUE(waitForRequests("DL"));
    // Tick 20 is the last one on which a reply still counts; the next would end the operation.
    Scheduler::advance(20);
    // The answer needs the connection and the time id of the request as it was received, so the
    // request is looked up first.
    const FakePosRequest dl = server.requestsWithCode("DL").first();
    server.send(dl.connection, FakePosServer::answer(dl, {"1", "张三"}));
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(onlyEnd().succes);
    // The reply must have stopped the watchdog, or a second end would follow here.
    Scheduler::advance(30);
    EXPECT_EQ(delegate.ends().size(), 1);
}

TEST_F(SocketWorkTest, ALateReplyAfterTheTimeOutIsIgnored) {
    server.on("DL", [](const FakePosRequest&) { return FakePosAction::noReply(); });
    work->landedWithUser("001", "1234");
    ASSERT_TRUE(waitForRequests("DL"));
    settleEvents();
    Scheduler::advance(21);
    ASSERT_EQ(delegate.ends().size(), 1);
    const FakePosRequest dl = server.requestsWithCode("DL").first();
    // This answer would be valid in every respect but its time: it comes on the right connection
    // and with the right time id.
    server.send(dl.connection, FakePosServer::answer(dl, {"1", "张三"}));
    settleEvents();
    EXPECT_EQ(onlyEnd().message, kCommunicationFailed);
}

TEST_F(SocketWorkTest, AClosedOrSilentConnectionIsDetectedByTheWatchdogOnly) {
    server.on("DL", [](const FakePosRequest&) { return FakePosAction::close(); });
    work->landedWithUser("001", "1234");
    ASSERT_TRUE(waitForRequests("DL"));
    settleEvents();
    // The closed connection reports nothing by itself; the failure appears only when the watchdog
    // runs out.
    EXPECT_TRUE(delegate.ends().isEmpty());
    Scheduler::advance(21);
    EXPECT_EQ(onlyEnd().message, kCommunicationFailed);
}

TEST_F(SocketWorkTest, MatchingRepliesThatCannotBeHandledFailOnce) {
    // All these replies are answers to the request itself, so they get past the time id check and
    // fail only when their content is handled.
    const std::pair<QString, QStringList> cases[] = {
        {"XYZ", {"1", "ok"}},  // a code without a handler
        {"DL", {"1"}},         // no message field
        {"TB__", {"1", "ok"}}, // an acknowledgement of another request
        {"DL", {}},
    };
    for (const auto& [code, fields] : cases) {
        delegate.events.clear();
        // The names are captured as copies with an initializer because a plain capture of a
        // structured binding is not allowed before C++20.
        server.on("DL", [code = code, fields = fields](const FakePosRequest& r) {
            // With no fields the last character of the answer is cut off too, so that case is
            // shorter still than the one with a missing message.
            return FakePosAction::reply(
                FakePosServer::answer(r, code, fields).chopped(fields.isEmpty() ? 1 : 0));
        });
        work->landedWithUser("001", "1234");
        ASSERT_TRUE(waitForEnd()) << code.toStdString();
        const auto end = onlyEnd();
        EXPECT_FALSE(end.succes);
        EXPECT_EQ(end.message, kCommunicationFailed);
        // The failure must also have stopped the watchdog, which would otherwise report the same
        // operation a second time.
        Scheduler::advance(30);
        EXPECT_EQ(delegate.ends().size(), 1);
    }
}

TEST_F(SocketWorkTest, AnEndlessReplyFailsTheOperation) {
    server.on("DL", [](const FakePosRequest&) {
        // 1100 KiB is more than the 1024 KiB the buffer accepts, and the digit 5 is never an end
        // marker. The overflow ends the operation without any tick of the clock.
        return FakePosAction::rawBytes(QByteArray(1100 * 1024, PosWireCodec::symbolTable().at(5)));
    });
    work->landedWithUser("001", "1234");
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(onlyEnd().message, kCommunicationFailed);
}

TEST_F(SocketWorkTest, NothingListeningAndNoAddressGiveTheirMessages) {
    RefusingPort closed;
    env.setSettingsApp("serverippost", QString::number(closed.port()));
    work->landedWithUser("001", "1234");
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(onlyEnd().message, "请开启QW服务器");

    delegate.events.clear();
    env.setSettingsApp("serverip", "");
    work->landedWithUser("001", "1234");
    // A missing address is reported within the call, unlike the refused port above, which takes a
    // round through the network.
    EXPECT_EQ(onlyEnd().message, "请设置服务器IP");
    Scheduler::advance(60);
    EXPECT_EQ(delegate.ends().size(), 1);
}

TEST_F(SocketWorkTest, ConnectionErrorCodesGiveTheUsersTexts) {
    FakeTcpClientFactory clients;
    work->sockethelper().setClientFactory(clients.factory());
    const std::pair<QString, QString> cases[] = {
        {"54", "连接失败"},
        {"57", "网络连接异常"},
        {"60", "连接超时"},
        {"61", "请开启QW服务器"},
        {"65", "IP地址无效"},
        {"conn", "请设置服务器IP"},
        {"call", kCommunicationFailed},
        {"32", "通讯异常, 稍后重试"},
        {"0", ""},
    };
    for (const auto& [code, text] : cases) {
        delegate.events.clear();
        // Each code meets a running operation, and the handler is called directly, so the texts
        // are checked without having to provoke the errors.
        work->startOperation("KT", "A1|4");
        const QString timeId = work->timeId();
        work->connectErrorWithSender(code, "detail");
        if (text.isEmpty()) {
            // The code "0" reports nothing and leaves the operation open. The next startOperation
            // simply replaces it.
            EXPECT_TRUE(delegate.events.isEmpty());
            continue;
        }
        EXPECT_EQ(onlyEnd().sender, "KT");
        EXPECT_EQ(onlyEnd().message, text) << code.toStdString();
        // Only the timeout, with the sender "call", leaves a new time id behind. The other errors
        // keep the old one.
        EXPECT_EQ(work->timeId() != timeId, code == "call");
        // A late error of a connection already given up sends nothing.
        work->connectErrorWithSender("61", "late");
        EXPECT_EQ(delegate.ends().size(), 1);
    }
    // Through the socket itself.
    delegate.events.clear();
    work->startOperation("KT", "A1|4");
    clients.last()->fail(65);
    EXPECT_EQ(onlyEnd().message, "IP地址无效");
}

TEST_F(SocketWorkTest, ATimedOutStepIsSuspendedAndResumedOnANewConnection) {
    // Counts the TB_ requests: the first gets no answer and so times out, the second is refused,
    // which brings the operation to an end.
    int tbCalls = 0;
    server.on("TB_", [&tbCalls](const FakePosRequest& r) {
        return ++tbCalls == 1 ? FakePosAction::noReply()
                              : FakePosAction::reply(FakePosServer::answer(r, {"0", "同步被拒绝"}));
    });
    work->startOperation("DOWN", "1");
    ASSERT_TRUE(waitForRequests("TB_"));
    settleEvents();
    // Only the begin event so far: the handshake and the TB_ request report nothing of their own.
    ASSERT_EQ(delegate.events.size(), 1);
    EXPECT_EQ(delegate.events[0].kind, "begin");
    EXPECT_EQ(delegate.events[0].sender, "DOWN");
    EXPECT_EQ(delegate.events[0].message, "准备下载 . . . ");
    const FakePosRequest lost = server.requestsWithCode("TB_").first();
    EXPECT_EQ(lost.fields, QStringList({lost.timeId(), "0307", "TB_"}));

    Scheduler::advance(21);
    // For this step the timeout gives "again" instead of an end. The operation is suspended, and
    // the rows checked below hold what is needed to go on.
    ASSERT_EQ(delegate.events.size(), 2);
    EXPECT_EQ(delegate.events[1].kind, "again");
    EXPECT_TRUE(work->isSuspended());
    EXPECT_EQ(DBSetting::find("operationing").value_or(""), "TB_");
    // The expected value is empty, so the default has to differ from it; otherwise a missing row
    // would pass as well.
    EXPECT_EQ(DBSetting::find("parametering").value_or("x"), "");
    EXPECT_EQ(DBSetting::find("operationStart").value_or(""), "DOWN");
    EXPECT_EQ(DBSetting::find("parameterStart").value_or(""), "1");
    EXPECT_EQ(DBSetting::find("SocketOrFtp").value_or(""), "Sockect");

    // The answer to the lost request comes too late to matter.
    server.send(lost.connection, FakePosServer::answer(lost, {"1", "ok"}));
    settleEvents();
    EXPECT_TRUE(delegate.ends().isEmpty());

    // A refused handshake does not stop the resumption.
    server.on("HI", [](const FakePosRequest& r) {
        return FakePosAction::reply(FakePosServer::answer(r, {"0", "忙"}));
    });
    makeWork(); // the controller may retry from a new link: the step comes from the settings rows
    work->reDownLoad();
    // The count includes the lost request, so the resent one is the second.
    ASSERT_TRUE(waitForRequests("TB_", 2));
    const FakePosRequest hi = server.requestsWithCode("HI").last();
    const FakePosRequest resent = server.requestsWithCode("TB_").last();
    EXPECT_NE(resent.connection, lost.connection);
    EXPECT_EQ(hi.connection, resent.connection);
    EXPECT_EQ(hi.outTimeField(), "0107");
    // The resent step differs from the first sending: its time field is 0107 instead of 0307, and
    // an empty parameter field follows the code.
    EXPECT_EQ(resent.fields, QStringList({resent.timeId(), "0107", "TB_", ""}));
    EXPECT_NE(resent.timeId(), lost.timeId());
    EXPECT_NE(resent.timeId(), hi.timeId());
    EXPECT_TRUE(work->isReDown());

    ASSERT_TRUE(waitForEnd());
    const auto end = onlyEnd();
    // The end names DOWN, the operation the user started, although the refused step was TB_. The
    // name has survived the change to a new work object.
    EXPECT_EQ(end.sender, "DOWN");
    EXPECT_FALSE(end.succes);
}

TEST_F(SocketWorkTest, ANewOperationDropsTheRunningOne) {
    server.on("DL", [](const FakePosRequest&) { return FakePosAction::noReply(); });
    work->landedWithUser("001", "1234");
    ASSERT_TRUE(waitForRequests("DL"));
    // Leaves the login's watchdog six ticks short of its limit, so one left running would fire
    // during the 30 ticks at the end.
    Scheduler::advance(15);
    work->setWithPassword("8888");
    ASSERT_TRUE(waitForEnd());
    // The dropped login gives no end of its own; the only one recorded belongs to SET, which ran
    // on a new connection.
    EXPECT_EQ(onlyEnd().sender, "SET");
    EXPECT_TRUE(onlyEnd().succes);
    EXPECT_NE(server.requestsWithCode("SET").first().connection,
              server.requestsWithCode("DL").first().connection);
    Scheduler::advance(30);
    EXPECT_EQ(delegate.ends().size(), 1);
}

TEST_F(SocketWorkTest, NeitherEndLogsThePassword) {
    LogCapture log;
    // The server writes its own log lines as well, so the check covers both ends of the link.
    server.setLogging(true);
    server.addUser("009", "s3cret", "王五");
    work->landedWithUser("009", "s3cret");
    // The result is kept and tested only after the capture has stopped, because a failing ASSERT
    // would leave the test at once.
    const bool ended = waitForEnd();
    log.stop();
    const QStringList lines = log.lines();

    ASSERT_TRUE(ended);
    EXPECT_TRUE(onlyEnd().succes);
    // Proves first that the login was logged in masked form. On an empty log the next check would
    // pass without showing anything.
    EXPECT_FALSE(lines.filter("|DL|009|***|1.1").isEmpty()) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter("s3cret").isEmpty()) << lines.join('\n').toStdString();
}
