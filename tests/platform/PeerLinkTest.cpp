#include "platform/PeerLink.h"
#include "platform/LoopbackPeerLink.h"
#include "platform/Scheduler.h"
#include "support/LogCapture.h"
#include "support/RawPeer.h"
#include "support/TestWait.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUdpSocket>
#include <gtest/gtest.h>

using peertest::loopback;
using peertest::RawPeer;
using platform::PeerInfo;
using platform::PeerLink;
using platform::PeerLinkConfig;
using platform::Scheduler;

namespace {

struct Recorder : platform::PeerLinkDelegate {
    void peerListChanged() override { ++listChanges; }
    void peerConnectionAsked(const PeerInfo& peer, int request) override {
        asked.append(peer.name);
        requests.append(request);
    }
    void peerConnectionWithdrawn(int request) override { withdrawn.append(request); }
    void peerConnected(const PeerInfo& peer) override { connected.append(peer.name); }
    void peerConnectFailed(const QString& reason) override { failed.append(reason); }
    void peerLost() override { ++lost; }
    void peerReceived(const QByteArray& message) override { received.append(message); }

    int listChanges = 0;
    QStringList asked, connected, failed;
    int lost = 0;
    QList<QByteArray> received;
    QList<int> requests, withdrawn;
};

// Links on 127.0.0.1 announce to one another's discovery port instead of
// broadcasting. The manual clock keeps announcements and time-outs in hand.
class PeerLinkTest : public ::testing::Test {
protected:
    void SetUp() override { Scheduler::useClock(Scheduler::ClockKind::Manual); }
    void TearDown() override {
        links.clear();
        flushDeletes();
        Scheduler::reset();
    }

    PeerLinkConfig config(const QString& session, const QString& name, quint16 hearOn, quint16 announceTo) {
        return peertest::loopbackConfig(session, name, hearOn, announceTo);
    }
    PeerLink* make(const PeerLinkConfig& c, Recorder* recorder) {
        links.push_back(PeerLink::create(c, recorder));
        EXPECT_TRUE(links.back()->start());
        return links.back().get();
    }

    // Two links of one session that know each other.
    void makePair() {
        const quint16 portA = portForListening(), portB = portForListening();
        a = make(config("S", "甲", portA, portB), &ra);
        b = make(config("S", "乙", portB, portA), &rb);
        Scheduler::advance(1.0); // both announce once more, now that both listen
        ASSERT_TRUE(waitUntil([&] { return a->peers().size() == 1 && b->peers().size() == 1; }));
    }
    void pairUp() {
        makePair();
        ASSERT_TRUE(a->connectToPeer(a->peers().first().peerId));
        ASSERT_TRUE(waitUntil([&] { return !rb.asked.isEmpty(); }));
        b->answerConnection(rb.requests.last(), true);
        ASSERT_TRUE(waitUntil([&] { return a->isConnected() && b->isConnected(); }));
    }

    std::vector<std::unique_ptr<PeerLink>> links;
    Recorder ra, rb;
    PeerLink* a = nullptr;
    PeerLink* b = nullptr;
};

} // namespace

TEST_F(PeerLinkTest, DiscoveryListsOnlyTerminalsOfTheSameSession) {
    const quint16 portA = portForListening(), portB = portForListening(), portC = portForListening();
    PeerLink* a = make(config("zX", "甲", portA, portB), &ra);
    make(config("zX", "乙 <b>粗</b>", portB, portA), &rb);
    Recorder rc;
    make(config("other", "丙", portC, portA), &rc);
    Scheduler::advance(1.0);
    ASSERT_TRUE(waitUntil([&] { return !a->peers().isEmpty(); }));
    settleEvents();
    ASSERT_EQ(a->peers().size(), 1);
    EXPECT_EQ(a->peers().first().name, QStringLiteral("乙 <b>粗</b>"));
    EXPECT_GE(ra.listChanges, 1);

    // Announcements that are not ours or not readable change nothing.
    QUdpSocket udp;
    udp.writeDatagram("garbage", loopback, portA);
    udp.writeDatagram(QByteArray(2000, '{'), loopback, portA);
    udp.writeDatagram(R"({"session":"zX","id":"x","port":0})", loopback, portA);
    settleEvents();
    EXPECT_EQ(a->peers().size(), 1);

    // A terminal that stops announcing leaves the list.
    links.erase(links.begin() + 1);
    Scheduler::advance(6.0);
    EXPECT_TRUE(a->peers().isEmpty());
}

TEST_F(PeerLinkTest, PairsWhenAcceptedAndCarriesWholeMessagesBothWays) {
    pairUp();
    EXPECT_EQ(ra.connected, QStringList{"乙"});
    EXPECT_EQ(rb.connected, QStringList{"甲"});
    EXPECT_EQ(rb.asked, QStringList{"甲"});

    QString error;
    ASSERT_TRUE(a->send("goto|3", &error));
    ASSERT_TRUE(a->send("jump|F01", &error));
    ASSERT_TRUE(b->send("goto|7", &error));
    ASSERT_TRUE(waitUntil([&] { return rb.received.size() == 2 && ra.received.size() == 1; }));
    EXPECT_EQ(rb.received, (QList<QByteArray>{"goto|3", "jump|F01"}));
    EXPECT_EQ(ra.received, QList<QByteArray>{"goto|7"});

    // What the link does not carry is refused before it leaves.
    EXPECT_FALSE(a->send(QByteArray(1025, 'x'), &error));
    EXPECT_FALSE(a->send("\xff\xfe", &error));

    // A disconnect here is quiet here and a loss there.
    a->disconnect();
    EXPECT_FALSE(a->isConnected());
    ASSERT_TRUE(waitUntil([&] { return rb.lost == 1; }));
    EXPECT_FALSE(b->isConnected());
    EXPECT_EQ(ra.lost, 0);
    EXPECT_FALSE(a->send("goto|1", &error));
    EXPECT_EQ(error, QStringLiteral("not connected"));
}

// The other user decides in their own time, though not for ever.
TEST_F(PeerLinkTest, ARequestWaitsForTheOtherUsersAnswerUpToAMinute) {
    makePair();
    ASSERT_TRUE(a->connectToPeer(a->peers().first().peerId));
    ASSERT_TRUE(waitUntil([&] { return !rb.asked.isEmpty(); }));
    Scheduler::advance(30);
    EXPECT_TRUE(ra.failed.isEmpty());
    b->answerConnection(rb.requests.last(), true);
    ASSERT_TRUE(waitUntil([&] { return a->isConnected() && b->isConnected(); }));
    a->disconnect();
    ASSERT_TRUE(waitUntil([&] { return rb.lost == 1; }));

    ASSERT_TRUE(a->connectToPeer(a->peers().first().peerId));
    ASSERT_TRUE(waitUntil([&] { return rb.asked.size() == 2; }));
    Scheduler::advance(61);
    ASSERT_TRUE(waitUntil([&] { return !ra.failed.isEmpty(); }));
    EXPECT_EQ(ra.failed, QStringList{"timed out"});
    EXPECT_FALSE(a->isConnected());
}

TEST_F(PeerLinkTest, ARefusedRequestFailsAndLeavesBothUnpaired) {
    makePair();
    ASSERT_TRUE(a->connectToPeer(a->peers().first().peerId));
    ASSERT_TRUE(waitUntil([&] { return !rb.asked.isEmpty(); }));
    // One request at a time.
    EXPECT_FALSE(a->connectToPeer(a->peers().first().peerId));
    b->answerConnection(rb.requests.last(), false);
    ASSERT_TRUE(waitUntil([&] { return !ra.failed.isEmpty(); }));
    EXPECT_EQ(ra.failed, QStringList{"refused"});
    EXPECT_FALSE(a->isConnected());
    EXPECT_FALSE(b->isConnected());
    EXPECT_TRUE(ra.connected.isEmpty());
    EXPECT_TRUE(rb.connected.isEmpty());
    EXPECT_FALSE(a->connectToPeer("nobody"));
}

// A raw peer that went through the handshake with link b.
class PairedRawPeerTest : public PeerLinkTest {
protected:
    void SetUp() override {
        PeerLinkTest::SetUp();
        const quint16 hearB = portForListening(), hearRaw = portForListening();
        QUdpSocket ears;
        ASSERT_TRUE(ears.bind(loopback, hearRaw));
        b = make(config("S", "乙", hearB, hearRaw), &rb);
        tcpB = peertest::listenPortOf(ears);
        ASSERT_NE(tcpB, 0);
        this->hearB = hearB;
        raw.announce(hearB);
        ASSERT_EQ(b->peers().size(), 1);
    }
    void handshake() {
        ASSERT_TRUE(raw.connectTo(tcpB));
        raw.hello();
        ASSERT_TRUE(waitUntil([&] { return !rb.asked.isEmpty(); }));
        b->answerConnection(rb.requests.last(), true);
        ASSERT_TRUE(
            waitUntil([&] { return raw.readAll() == PeerLink::frame(PeerLink::FrameKind::Accept, {}); }));
        raw.in.clear();
        ASSERT_TRUE(b->isConnected());
    }

    RawPeer raw;
    quint16 tcpB = 0;
    quint16 hearB = 0;
};

TEST_F(PairedRawPeerTest, MessagesSplitOverReadsOrJoinedInOneReadArriveWhole) {
    handshake();
    const QByteArray one = PeerLink::frame(PeerLink::FrameKind::Message, "goto|12");
    for (char c : one)
        raw.write(QByteArray(1, c));
    raw.write(PeerLink::frame(PeerLink::FrameKind::Message, "jump|A") +
              PeerLink::frame(PeerLink::FrameKind::Message, "jump|B|0"));
    ASSERT_TRUE(waitUntil([&] { return rb.received.size() == 3; }));
    EXPECT_EQ(rb.received, (QList<QByteArray>{"goto|12", "jump|A", "jump|B|0"}));
}

TEST_F(PairedRawPeerTest, MalformedMessagesAreDroppedAndTheLinkGoesOn) {
    handshake();
    using K = PeerLink::FrameKind;
    raw.write(PeerLink::frame(K::Message, "\xc3\x28 not utf-8"));
    raw.write(PeerLink::frame(K::Message, QByteArray(1025, 'g')));
    raw.write(PeerLink::frame(K::Hello, "{}"));
    raw.write(PeerLink::frame(K::Message, "goto|ok"));
    ASSERT_TRUE(waitUntil([&] { return !rb.received.isEmpty(); }));
    EXPECT_EQ(rb.received, QList<QByteArray>{"goto|ok"});
    EXPECT_TRUE(b->isConnected());

    // A length no peer sends ends the link at once.
    raw.write(QByteArray::fromHex("7fffffff4d"));
    ASSERT_TRUE(waitUntil([&] { return rb.lost == 1; }));
    EXPECT_FALSE(b->isConnected());
}

TEST_F(PairedRawPeerTest, APeerThatStopsMidMessageIsDroppedAfterTheTimeOutOnce) {
    handshake();
    raw.write(PeerLink::frame(PeerLink::FrameKind::Message, "goto|5").left(7));
    Scheduler::advance(4.9);
    EXPECT_TRUE(b->isConnected());
    Scheduler::advance(0.2);
    EXPECT_FALSE(b->isConnected());
    EXPECT_EQ(rb.lost, 1);
    settleEvents();
    EXPECT_EQ(rb.lost, 1);
    EXPECT_TRUE(rb.received.isEmpty());
}

TEST_F(PairedRawPeerTest, BytesFromUnpairedPeersAreDropped) {
    // Messages before any pairing are not read.
    ASSERT_TRUE(raw.connectTo(tcpB));
    raw.write(PeerLink::frame(PeerLink::FrameKind::Message, "goto|2"));
    EXPECT_TRUE(rb.received.isEmpty());
    EXPECT_TRUE(rb.asked.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return raw.socket.state() == QAbstractSocket::UnconnectedState; }));

    // A terminal of another session, or one that never announced, cannot ask.
    for (const QString& id : {QStringLiteral("never-announced"), QStringLiteral("raw-peer")}) {
        RawPeer stranger;
        stranger.id = id;
        if (id == QLatin1String("raw-peer"))
            stranger.session = QStringLiteral("other");
        ASSERT_TRUE(stranger.connectTo(tcpB));
        stranger.hello();
        ASSERT_TRUE(waitUntil([&] { return stranger.socket.state() == QAbstractSocket::UnconnectedState; }));
        EXPECT_TRUE(rb.asked.isEmpty());
    }

    // The announced identifier from an address that never announced it.
    RawPeer elsewhere;
    if (elsewhere.connectTo(tcpB, QHostAddress("127.0.0.2"))) {
        elsewhere.hello();
        ASSERT_TRUE(waitUntil([&] { return elsewhere.socket.state() == QAbstractSocket::UnconnectedState; }));
        EXPECT_TRUE(rb.asked.isEmpty());
    }
}

TEST_F(PairedRawPeerTest, ASecondConnectionWhilePairedIsRefused) {
    handshake();
    RawPeer second;
    ASSERT_TRUE(second.connectTo(tcpB));
    second.hello();
    ASSERT_TRUE(
        waitUntil([&] { return second.readAll() == PeerLink::frame(PeerLink::FrameKind::Refuse, {}); }));
    EXPECT_EQ(rb.asked.size(), 1);
    EXPECT_TRUE(b->isConnected());
}

// The question put to this terminal's user names one terminal; its answer
// must not pair another that asked after the first one left.
TEST_F(PairedRawPeerTest, AnAnswerPairsOnlyTheRequestItWasGivenTo) {
    ASSERT_TRUE(raw.connectTo(tcpB));
    raw.hello();
    ASSERT_TRUE(waitUntil([&] { return rb.requests.size() == 1; }));
    const int first = rb.requests.first();
    raw.socket.abort(); // asks and leaves
    ASSERT_TRUE(waitUntil([&] { return rb.withdrawn == QList<int>{first}; }));

    RawPeer stranger;
    stranger.id = QStringLiteral("stranger");
    stranger.announce(hearB);
    ASSERT_TRUE(stranger.connectTo(tcpB));
    stranger.hello();
    ASSERT_TRUE(waitUntil([&] { return rb.requests.size() == 2; }));
    const int second = rb.requests.last();
    EXPECT_NE(second, first);

    // Staff accept the question that named the first terminal.
    b->answerConnection(first, true);
    EXPECT_FALSE(b->isConnected());
    EXPECT_TRUE(stranger.readAll().isEmpty());
    EXPECT_TRUE(rb.connected.isEmpty());

    // While a question stands, further requests are refused as busy.
    RawPeer third;
    ASSERT_TRUE(third.connectTo(tcpB));
    third.hello();
    ASSERT_TRUE(
        waitUntil([&] { return third.readAll() == PeerLink::frame(PeerLink::FrameKind::Refuse, {}); }));
    EXPECT_EQ(rb.requests.size(), 2);

    // The answer to the open request counts; an answered request is not withdrawn.
    b->answerConnection(second, false);
    ASSERT_TRUE(
        waitUntil([&] { return stranger.readAll() == PeerLink::frame(PeerLink::FrameKind::Refuse, {}); }));
    EXPECT_EQ(rb.withdrawn, QList<int>{first});

    // A question nobody answers lapses when the asker would stop waiting.
    RawPeer patient;
    ASSERT_TRUE(patient.connectTo(tcpB));
    patient.hello();
    ASSERT_TRUE(waitUntil([&] { return rb.requests.size() == 3; }));
    Scheduler::advance(59);
    EXPECT_EQ(rb.withdrawn.size(), 1);
    Scheduler::advance(2);
    EXPECT_EQ(rb.withdrawn, (QList<int>{first, rb.requests.last()}));
    EXPECT_TRUE(patient.closedByOtherSide());
}

// Anyone on the network may repeat a listed identifier; the entry stays
// where it was first heard until it is forgotten.
TEST_F(PairedRawPeerTest, AnAnnouncementMovingAListedTerminalIsDroppedAndLoggedOnce) {
    ASSERT_EQ(b->peers().first().port, 40000);
    LogCapture log("terminal.peer");
    const int changes = rb.listChanges;
    RawPeer impostor; // the same identifier
    impostor.announce(hearB, 40001);
    impostor.announce(hearB, 40002);
    QUdpSocket elsewhere; // and from another address, where the system has one
    if (elsewhere.bind(QHostAddress("127.0.0.2"), 0)) {
        const QJsonObject note{{"session", "S"}, {"id", raw.id}, {"name", "raw"}, {"port", 40000}};
        elsewhere.writeDatagram(QJsonDocument(note).toJson(QJsonDocument::Compact), loopback, hearB);
        settleEvents();
    }
    log.stop();
    ASSERT_EQ(b->peers().size(), 1);
    EXPECT_EQ(b->peers().first().port, 40000);
    EXPECT_EQ(b->peers().first().address, loopback);
    EXPECT_EQ(rb.listChanges, changes);
    EXPECT_EQ(log.lines().filter("moving a listed terminal").size(), 1);

    // The moved announcements do not keep the entry alive; once forgotten,
    // the identifier may be listed anew.
    for (int i = 0; i < 5; ++i) {
        impostor.announce(hearB, 40001);
        Scheduler::advance(1.0);
    }
    EXPECT_TRUE(b->peers().isEmpty());
    impostor.announce(hearB, 40001);
    ASSERT_EQ(b->peers().size(), 1);
    EXPECT_EQ(b->peers().first().port, 40001);
}

// A Hello must arrive whole within the time-out counted from the
// connection, however its bytes are spread, and be of a sane size.
TEST_F(PairedRawPeerTest, ASlowOrHugeHelloCannotHoldThePairingSlot) {
    ASSERT_TRUE(raw.connectTo(tcpB));
    const QByteArray hello = RawPeer::helloFrame(raw.id, raw.session);
    for (int i = 0; i < 4; ++i) {
        raw.write(hello.mid(i, 1));
        Scheduler::advance(1.2);
    }
    EXPECT_EQ(raw.socket.state(), QAbstractSocket::ConnectedState);
    raw.write(hello.mid(4, 1));
    Scheduler::advance(0.3); // 5.1 s after the connection
    EXPECT_TRUE(raw.closedByOtherSide());
    EXPECT_TRUE(rb.asked.isEmpty());

    // The slot is free again: a real request is asked, not refused as busy.
    raw.announce(hearB); // heard again after the seconds that passed
    RawPeer next;
    ASSERT_TRUE(next.connectTo(tcpB));
    next.hello();
    ASSERT_TRUE(waitUntil([&] { return rb.asked.size() == 1; }));
    b->answerConnection(rb.requests.last(), false);
    ASSERT_TRUE(next.closedByOtherSide());

    // A Hello far larger than any real one closes the connection at once.
    RawPeer huge;
    ASSERT_TRUE(huge.connectTo(tcpB));
    QJsonObject padded{{"session", "S"}, {"id", raw.id}, {"name", QString(5000, 'n')}};
    huge.write(PeerLink::frame(PeerLink::FrameKind::Hello, QJsonDocument(padded).toJson()).left(4));
    EXPECT_TRUE(huge.closedByOtherSide());
    EXPECT_EQ(rb.asked.size(), 1);
}

// However many terminals announce, the list stays bounded and those listed
// first stay listed.
TEST_F(PeerLinkTest, TheListIsBoundedAndANewIdentifierPushesOutNone) {
    const quint16 hear = portForListening();
    PeerLink* link = make(config("S", "乙", hear, portForListening()), &ra);
    QUdpSocket udp;
    for (int i = 0; i < 300; ++i) {
        const QJsonObject note{{"session", "S"},
                               {"id", QStringLiteral("t%1").arg(300 - i, 3, 10, QChar('0'))},
                               {"name", QStringLiteral("终端%1").arg(i)},
                               {"port", 40000 + i}};
        udp.writeDatagram(QJsonDocument(note).toJson(QJsonDocument::Compact), loopback, hear);
        if (i % 50 == 49)
            settleEvents(5);
    }
    ASSERT_TRUE(waitUntil([&] { return link->peers().size() == PeerLink::maxListedPeers; }));
    settleEvents();
    const QList<PeerInfo> listed = link->peers();
    ASSERT_EQ(listed.size(), PeerLink::maxListedPeers);
    // The first 64 heard were t300 down to t237: identifiers that sort first
    // and came later did not push them out.
    for (const PeerInfo& peer : listed)
        EXPECT_GE(peer.peerId, QStringLiteral("t237")) << peer.peerId.toStdString();
}

TEST(PeerFrameDecoder, KeepsPartialFramesAndRejectsImpossibleLengths) {
    PeerLink::FrameDecoder decoder;
    const QByteArray two = PeerLink::frame(PeerLink::FrameKind::Message, "a") +
                           PeerLink::frame(PeerLink::FrameKind::Message, "");
    PeerLink::Frame f;
    ASSERT_TRUE(decoder.feed(two.left(3)));
    EXPECT_FALSE(decoder.next(&f));
    ASSERT_TRUE(decoder.feed(two.mid(3)));
    ASSERT_TRUE(decoder.next(&f));
    EXPECT_EQ(f.payload, QByteArray("a"));
    ASSERT_TRUE(decoder.next(&f));
    EXPECT_TRUE(f.payload.isEmpty());
    EXPECT_FALSE(decoder.partial());

    for (const char* hex : {"00000000", "00010001"}) {
        PeerLink::FrameDecoder bad;
        EXPECT_FALSE(bad.feed(QByteArray::fromHex(hex))) << hex;
    }
}

TEST(LoopbackPeerLink, PairsTwoLinksInProcess) {
    Recorder ra, rb;
    platform::LoopbackPeerLink a("a", "甲", &ra), b("b", "乙", &rb);
    platform::LoopbackPeerLink::join(&a, &b);
    a.start();
    EXPECT_TRUE(a.peers().isEmpty());
    b.start();
    ASSERT_EQ(a.peers().size(), 1);
    ASSERT_TRUE(a.connectToPeer("b"));
    EXPECT_EQ(rb.asked, QStringList{"甲"});
    b.answerConnection(rb.requests.last(), true);
    EXPECT_TRUE(a.isConnected() && b.isConnected());
    QString error;
    EXPECT_TRUE(a.send("goto|2", &error));
    EXPECT_FALSE(a.send("\xff", &error));
    EXPECT_TRUE(rb.received.isEmpty()); // a later turn
    settleEvents(2);
    EXPECT_EQ(rb.received, QList<QByteArray>{"goto|2"});
    a.disconnect();
    settleEvents(2);
    EXPECT_EQ(rb.lost, 1);
    EXPECT_EQ(ra.lost, 0);
}
