/*
 * Drives the socket helper without a network or real time. A fake client records what is written
 * and hands in bytes as if the server had sent them, and a manual clock moves the watchdog one
 * tick at a time. Requests are encoded onto the fake socket, replies are matched by time id, and
 * outcomes reach a recording delegate whose event list the tests compare. The settings must be in
 * place before a request opens a connection, because address and port are taken from there.
 */
#include "comm/SocketHelper.h"
#include "comm/SocketDelegate.h"
#include "support/FakeTcpClient.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

using platform::Scheduler;

namespace {

// Turns each callback into one string in a single list, so a test checks the kind, the text, the
// number and the order of the calls in one comparison.
class RecordingSocketDelegate : public SocketDelegate {
public:
    void connected(const QString&) override { events << "connected"; }
    void connectErrorWithSender(const QString& sender, const QString& message) override {
        events << "error " + sender + " " + message;
    }
    void readMessage(const QString& message) override { events << "read " + message; }
    void discontinue() override { events << "discontinue"; }
    QStringList events;
};

// The first field, T1, is the time id a reply must repeat to be accepted.
const QString kRequest = "T1|0307|DL|001|1234|1.1";

// Wire symbols of these columns (0-9 digits, 10 separator, 11 end marker), rows taken in turn.
QByteArray symbols(std::initializer_list<int> columns) {
    QByteArray bytes;
    // Each symbol comes from the next row, so the bytes vary as in real traffic while their
    // meaning is set by the column alone.
    int row = 0;
    for (const int column : columns)
        bytes +=
            PosWireCodec::symbolTable().at((row++ % PosWireCodec::kRows) * PosWireCodec::kColumns + column);
    return bytes;
}

} // namespace

class SocketHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is switched before any request can start a watchdog. From then on time passes
        // only through Scheduler::advance.
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        // The sign and the blanks around the address are deliberate: the helper has to strip them,
        // and the first test expects 10.0.0.9.
        env.setSettingsApp("serverip", "+ 10.0.0.9 ");
        env.setSettingsApp("serverippost", "2011");
        helper.setSocketDelegate(&delegate);
        helper.setClientFactory(clients.factory());
    }
    // The scheduler is shared by the whole process, so the manual clock must not leak into the
    // next test.
    void TearDown() override { Scheduler::reset(); }

    // This is the client created last, so after a reconnect it means the new connection. It needs
    // at least one client to exist.
    FakeTcpClient& socket() { return *clients.last(); }

    // Members are destroyed in reverse order, so the helper goes first, while the delegate and the
    // client factory it was given are still alive. Keep it last.
    TestEnvironment env;
    RecordingSocketDelegate delegate;
    FakeTcpClientFactory clients;
    SocketHelper helper;
};

TEST_F(SocketHelperTest, ConnectsOnceAndWritesEachRequestEncoded) {
    helper.sendMessage(kRequest);
    ASSERT_EQ(clients.created.size(), 1);
    EXPECT_EQ(socket().host, "10.0.0.9");
    EXPECT_EQ(socket().port, 2011);
    ASSERT_EQ(socket().writes.size(), 1);
    EXPECT_EQ(PosWireCodec::decodeWire(socket().writes[0]), kRequest);
    EXPECT_EQ(helper.sendString(), kRequest);

    socket().receive(PosWireCodec::encode("T1|0|DL|1|张三"));
    // The second request reuses the open connection: still one client, now with two writes.
    helper.sendMessage("T2|0307|SET|8888|1.1");
    EXPECT_EQ(clients.created.size(), 1);
    EXPECT_EQ(socket().writes.size(), 2);
    EXPECT_EQ(delegate.events, QStringList({"read T1|0|DL|1|张三"}));
}

TEST_F(SocketHelperTest, PortSettingIsReadAsANumber) {
    // Blanks are removed first and then the leading digits count: "80x" gives 80 and " 2 0 1 2"
    // gives 2012. Text without leading digits gives 0, which still opens a socket.
    const std::pair<QString, int> cases[] = {
        {"", 0}, {"80x", 80}, {"abc", 0}, {" 2 0 1 2", 2012}, {"65535", 65535}};
    for (const auto& [text, port] : cases) {
        env.setSettingsApp("serverippost", text);
        // Without the disconnect the request would go out on the open connection and the new port
        // would never be read.
        helper.disconnectSocket();
        helper.sendMessage(kRequest);
        EXPECT_EQ(socket().port, port) << text.toStdString();
    }
}

TEST_F(SocketHelperTest, APortNoSocketCanReachEndsTheRequestAtOnce) {
    // Cut to 16 bits, 70000 would become 4464, 65536 would become 0 and -1 would become 65535, so
    // a plain conversion would connect to a wrong port.
    for (const QString port : {"70000", "65536", "-1"}) {
        delegate.events.clear();
        env.setSettingsApp("serverippost", port);
        helper.sendMessage(kRequest);
        // Never a port cut to 16 bits: no socket at all.
        EXPECT_TRUE(clients.created.isEmpty()) << port.toStdString();
        EXPECT_FALSE(helper.isWatching());
        EXPECT_EQ(delegate.events, QStringList({"error call 与服务器通讯失败"})) << port.toStdString();
        // Well past the 21 ticks of the watchdog, so a forgotten one would add a second event
        // here.
        Scheduler::advance(60);
        EXPECT_EQ(delegate.events.size(), 1);
    }
}

TEST_F(SocketHelperTest, NoServerAddressSendsNothingAndLeavesNoWatchdog) {
    // A blank address counts as none. The sender "conn" tells this case apart from "call", which
    // stands for a failed exchange.
    env.setSettingsApp("serverip", " ");
    helper.sendMessage(kRequest);
    EXPECT_TRUE(clients.created.isEmpty());
    EXPECT_FALSE(helper.isWatching());
    EXPECT_EQ(delegate.events, QStringList({"error conn 未设置服务器IP"}));
    Scheduler::advance(60);
    EXPECT_EQ(delegate.events.size(), 1);
}

TEST_F(SocketHelperTest, WatchdogIsSilentForTwentyTicksAndGivesUpOnceOnTheNext) {
    // The request's code decides how the watchdog reports: DL and HI end in an error, while TBKW,
    // TB__ and UPPP end in discontinue.
    const std::pair<QString, QString> cases[] = {
        {kRequest, "error call 与服务器通讯失败"}, {"T1|0307|HI", "error call 与服务器通讯失败"},
        {"T1|0307|TBKW|4|6", "discontinue"},       {"T1|0307|TB__", "discontinue"},
        {"T1|0307|UPPP|1|3^x", "discontinue"},
    };
    for (const auto& [request, report] : cases) {
        delegate.events.clear();
        // Starts each case on a new connection, with the count at zero and no requests remembered.
        helper.disconnectSocket();
        helper.sendMessage(request);
        Scheduler::advance(20);
        EXPECT_TRUE(delegate.events.isEmpty()) << request.toStdString();
        Scheduler::advance(1);
        EXPECT_EQ(delegate.events, QStringList({report})) << request.toStdString();
        EXPECT_FALSE(helper.isWatching());
        Scheduler::advance(100);
        EXPECT_EQ(delegate.events.size(), 1);
    }
}

TEST_F(SocketHelperTest, OnlyAReplyWithTheRequestsTimeIdStopsTheWatchdog) {
    helper.sendMessage(kRequest);
    Scheduler::advance(5);
    socket().receive(PosWireCodec::encode("OTHER|0|DL|1|x"));
    EXPECT_TRUE(delegate.events.isEmpty());
    EXPECT_TRUE(helper.isWatching());
    // A chained request keeps the running count.
    helper.sendMessage("T1|0307|SET|8888|1.1");
    // 5 + 16 makes 21 ticks since the first request. Had the foreign reply or the second request
    // restarted the count, nothing would be reported yet.
    Scheduler::advance(16);
    EXPECT_EQ(delegate.events.last(), "error call 与服务器通讯失败");

    delegate.events.clear();
    // The same request under T1 is accepted again here, so giving up also clears the record of
    // what was sent.
    helper.sendMessage(kRequest);
    socket().receive(PosWireCodec::encode("T1|0|DL|1|x"));
    EXPECT_FALSE(helper.isWatching());
    Scheduler::advance(30);
    EXPECT_EQ(delegate.events, QStringList({"read T1|0|DL|1|x"}));
}

TEST_F(SocketHelperTest, ANewConnectionRestartsTheWatchdogCount) {
    helper.sendMessage(kRequest);
    Scheduler::advance(15);
    helper.disconnectSocket();
    helper.sendMessage(kRequest);
    // 15 + 20 is 35 ticks in all, far beyond the limit, so silence here proves that the count
    // began again with the new connection.
    Scheduler::advance(20);
    EXPECT_TRUE(delegate.events.isEmpty());
    Scheduler::advance(1);
    EXPECT_EQ(delegate.events.size(), 1);
}

TEST_F(SocketHelperTest, RepliesAreFramedByTheirEndMarker) {
    helper.sendMessage(kRequest);
    const QByteArray wire = PosWireCodec::encode("T1|0|DL|1|张三");
    socket().receive(wire.left(7));
    EXPECT_TRUE(delegate.events.isEmpty());
    EXPECT_TRUE(helper.isWatching());
    // One read brings the rest of the first reply and a whole second one. Only the first is
    // delivered, although both carry the right time id.
    socket().receive(wire.mid(7) + PosWireCodec::encode("T1|0|DL|0|second"));
    EXPECT_EQ(delegate.events, QStringList({"read T1|0|DL|1|张三"}));
    // Until the next request every byte is filler.
    socket().receive(PosWireCodec::encode("T1|0|DL|0|third"));
    EXPECT_EQ(delegate.events.size(), 1);
}

// A reply's filler may come in a later read than its end marker, after the
// next request has gone out: it then lies in front of the next reply.
TEST_F(SocketHelperTest, BytesInFrontOfTheReplyAreSkipped) {
    // These are the hard cases for the search. "784|49" ends in the 84|49 of T1 but no separator
    // follows, and T11 begins 84|49|49, where T1 would have 124 or the end marker after 84|49|.
    // The byte literal needs its length because it contains a zero.
    const struct {
        const char* name;
        QByteArray junk;
    } cases[] = {
        {"filler with end markers", symbols({3, 11, 10, 11, 7, 0, 11})},
        {"filler of digits", symbols({5, 8, 0, 2})},
        {"filler ending like a time id", symbols({7, 8, 4, 10, 4, 9})},
        {"a message with another time id", PosWireCodec::encode("T0|0|TBKW|1|3|1|b")},
        {"a message whose time id begins like ours", PosWireCodec::encode("T11|0|TBKW|1|3|1|b")},
        {"bytes that are no symbols", QByteArray("\r\n \0#", 5) + symbols({11, 2})},
    };
    const QString page = "T1|0|TBKW|1|3|1|a";
    const QByteArray pageWire = PosWireCodec::encode(page);
    const qsizetype pageEnd = PosWireCodec::endMarkerIndex(pageWire);
    // The next page of a list keeps the time id; the next step gets a new one.
    for (const QString next : {"T1|0|TBKW|4|6|1|b", "T2|0|TBZFLB|1|ok"}) {
        const QByteArray nextWire = PosWireCodec::encode(next);
        const qsizetype nextEnd = PosWireCodec::endMarkerIndex(nextWire);
        for (const auto& c : cases) {
            // The reply is cut before its start, inside its first fields, just before the end
            // marker and after its filler. At nextEnd the marker is still missing, so the watchdog
            // must go on.
            for (const qsizetype at : {qsizetype(0), qsizetype(4), qsizetype(9), nextEnd, nextWire.size()}) {
                SCOPED_TRACE(QString("%1 / %2 / split at %3").arg(c.name, next).arg(at).toStdString());
                delegate.events.clear();
                helper.disconnectSocket();
                helper.sendMessage("T1|0307|TBKW|1|3");
                // Only the page up to its end marker arrives, so the junk below can play the part
                // of its late filler.
                socket().receive(pageWire.first(pageEnd + 1));
                // Builds the request that fits the reply: time id and fields 2 to 4, such as
                // T1|0307|TBKW|4|6.
                helper.sendMessage(next.section('|', 0, 0) + "|0307|" + next.section('|', 2, 4));
                socket().receive(c.junk + nextWire.first(at));
                EXPECT_EQ(helper.isWatching(), at <= nextEnd);
                socket().receive(nextWire.sliced(at));
                EXPECT_EQ(delegate.events, QStringList({"read " + page, "read " + next}));
                EXPECT_FALSE(helper.isWatching());
            }
        }
    }
}

// The requests of one operation may share a time id. A server that repeats
// an earlier reply puts a copy of it in front of the reply or after it.
TEST_F(SocketHelperTest, ACopyOfAReplyAlreadyTakenIsNeverTheNextAnswer) {
    // Both replies carry T1, so the time id cannot tell them apart. The copy is recognised only
    // because the page was already taken.
    const QString page = "T1|0|TBKW|1|3|1|a";
    const QString next = "T1|0|TBKW|4|6|1|b";
    const QByteArray pageWire = PosWireCodec::encode(page);
    const QByteArray nextWire = PosWireCodec::encode(next);
    const qsizetype pageEnd = PosWireCodec::endMarkerIndex(pageWire);
    const struct {
        const char* name;
        // The reads cut the copy at different places, since it must be recognised however it
        // arrives, even when its end marker comes in a later read than the rest.
        QList<QByteArray> reads; // after the next request went out
    } cases[] = {
        {"copy in front, one read", {pageWire + nextWire}},
        {"copy in front, split inside the copy", {pageWire.first(5), pageWire.sliced(5) + nextWire}},
        {"copy's end marker alone", {pageWire.first(pageEnd), pageWire.sliced(pageEnd) + nextWire}},
        {"copy twice in front", {pageWire + pageWire, nextWire}},
        {"copy left over from the page's read", {pageWire.sliced(pageEnd + 1) + pageWire, nextWire}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.events.clear();
        helper.disconnectSocket();
        helper.sendMessage("T1|0307|TBKW|1|3");
        socket().receive(pageWire.first(pageEnd + 1));
        helper.sendMessage("T1|0307|TBKW|4|6");
        for (const QByteArray& read : c.reads)
            socket().receive(read);
        EXPECT_EQ(delegate.events, QStringList({"read " + page, "read " + next}));
        EXPECT_FALSE(helper.isWatching());
    }

    // Under a new time id the same text is a new reply.
    delegate.events.clear();
    helper.sendMessage("T2|0307|TBKW|1|3");
    socket().receive(PosWireCodec::encode("T2|0|TBKW|1|3|1|a"));
    EXPECT_EQ(delegate.events, QStringList({"read T2|0|TBKW|1|3|1|a"}));
}

// Only a reply taken for the wrong request could ask for a request again; a
// page sent twice may be stored twice, so nothing goes out and the request fails.
TEST_F(SocketHelperTest, ARequestNeverGoesOutTwiceUnderItsTimeId) {
    helper.sendMessage("T1|0307|DC|1|4^x");
    socket().receive(PosWireCodec::encode("T1|0|DC|1|5|4"));
    helper.sendMessage("T1|0307|DC|1|4^x");
    // The repeated request is held back and its failure is reported within the call, without
    // waiting for the watchdog.
    EXPECT_EQ(socket().writes.size(), 1);
    EXPECT_EQ(delegate.events, QStringList({"read T1|0|DC|1|5|4", "error call 与服务器通讯失败"}));
    EXPECT_FALSE(helper.isWatching());

    // A new time id, or a new connection, starts afresh.
    helper.sendMessage("T2|0307|DC|1|4^x");
    EXPECT_EQ(socket().writes.size(), 2);
    helper.disconnectSocket();
    helper.sendMessage("T2|0307|DC|1|4^x");
    // socket() is now the new connection's client, so the count starts again at one.
    EXPECT_EQ(socket().writes.size(), 1);
}

TEST_F(SocketHelperTest, ConnectionFailuresEndTheConnectionAndTheNextRequestConnectsAgain) {
    for (const int error : {61, 60, 65}) {
        delegate.events.clear();
        helper.sendMessage(kRequest);
        FakeTcpClient* failed = clients.last();
        failed->fail(error);
        // A single arg call fills both places, giving "error 61 error 61": the code as sender,
        // then the message. The connected call follows the error, so on its own it is no sign of a
        // working connection.
        EXPECT_EQ(delegate.events, QStringList({QString("error %1 error %1").arg(error), "connected"}));
        EXPECT_FALSE(helper.isWatching());
        EXPECT_EQ(helper.sendSocket(), nullptr);
    }
    // Each round opened its own client without a disconnect call, because the failure had already
    // dropped the connection.
    EXPECT_EQ(clients.created.size(), 3);
}

TEST_F(SocketHelperTest, OtherFailuresAndTheServerClosingAreLeftToTheWatchdog) {
    helper.sendMessage(kRequest);
    // These codes are not reported and the connection stays, so the user hears of the failure only
    // on tick 21.
    socket().fail(54);
    socket().fail(5);
    EXPECT_TRUE(delegate.events.isEmpty());
    EXPECT_NE(helper.sendSocket(), nullptr);
    Scheduler::advance(21);
    EXPECT_EQ(delegate.events, QStringList({"error call 与服务器通讯失败"}));
}

TEST_F(SocketHelperTest, ARefusedConnectCallWritesNothing) {
    clients.acceptConnect = false;
    helper.sendMessage(kRequest);
    // The refused client is kept and not replaced. Sending the same text again raises no error at
    // once, since the first was never written.
    helper.sendMessage(kRequest);
    EXPECT_EQ(clients.created.size(), 1);
    EXPECT_TRUE(socket().writes.isEmpty());
    Scheduler::advance(21);
    EXPECT_EQ(delegate.events, QStringList({"error call 与服务器通讯失败"}));
}

TEST_F(SocketHelperTest, AnEndlessReplyClosesTheConnection) {
    helper.sendMessage(kRequest);
    // Entry 13 is row 1, column 1, the digit 1, so no end marker ever comes. Four reads make
    // exactly 1 MiB, which is still allowed, and the fifth goes over.
    const QByteArray digits(256 * 1024, PosWireCodec::symbolTable().at(13));
    for (int i = 0; i < 5; ++i)
        socket().receive(digits);
    EXPECT_EQ(delegate.events, QStringList({"error call 与服务器通讯失败"}));
    EXPECT_EQ(helper.sendSocket(), nullptr);
    EXPECT_FALSE(helper.isWatching());
}

TEST_F(SocketHelperTest, LogLinesNeverCarryThePassword) {
    LogCapture log;
    helper.sendMessage("T1|0307|DL|001|s3cret|1.1");
    helper.sendMessage("T2|0307|SET|s3cret|1.1");
    socket().receive(PosWireCodec::encode("T2|0|SET|1|ok"));
    log.stop();

    // The whole log is compared, so an additional line with the password in it would fail the test
    // too.
    EXPECT_EQ(log.lines(), QStringList({"send: T1|0307|DL|001|***|1.1", "send: T2|0307|SET|***|1.1",
                                        "read: T2|0|SET|1|ok"}));
}
