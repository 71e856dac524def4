/*
 * Drives one RootViewController as a paired terminal and checks what it shows, stores and sends
 * when either side acts. GameKitHelper gets its link from a factory set here, which joins a new
 * loopback link to a second, bare link that the tests steer by hand. Commands going out are read
 * from the record of `self`; commands coming in are sent by `other` and take effect after the
 * event loop has turned. `self` is null until the root has asked for a link, so the flipper or
 * download entry has to run before a test touches it. Results are read from the settings, the
 * GameKitHelper singleton, the alerts and the root's open views.
 */
#include "AppFixture.h"
#include "app/GameKitHelper.h"
#include "app/RootViewController.h"
#include "menubook/FlipperPage.h"
#include "menubook/FlipperSlide.h"
#include "menubook/FullImageView.h"
#include "platform/Button.h"
#include "platform/LoopbackPeerLink.h"
#include "platform/PeerPicker.h"
#include "platform/Spinner.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/RenderPath.h"

#include <QDir>
#include <QImage>
#include <memory>

using platform::LoopbackPeerLink;
using platform::Scheduler;

namespace {
// It records and never answers, so a reply from the other terminal is one that a test gives
// explicitly through `other`.
struct PeerRecorder : platform::PeerLinkDelegate {
    void peerConnectFailed(const QString& reason) override { failed.append(reason); }
    void peerLost() override { ++lost; }
    void peerReceived(const QByteArray& message) override { received.append(message); }
    QStringList failed;
    int lost = 0;
    QList<QByteArray> received;
};
} // namespace

// One terminal under test, paired over the loopback fake with a bare link
// that stands in for the other terminal. The book: pages "1" to "3", page 1
// with dish A1, page 2 with B1, page 3 with D1 and D2 (all with pictures).
class PeerMirroringTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        createData();
        root = std::make_unique<RootViewController>();
        root->initalizeViews();
        flushDeletes();
        platform::View::setFrame(root.get(), QRectF(0, 0, 768, 1004));
        platform::Device::instance().setWindow(root.get());
        insertPage("1", "1", "4", "T1");
        insertPage("2", "2", "4", "T1");
        insertPage("3", "3", "4", "T1");
        addDish("A1", "1", "1");
        addDish("B1", "2", "1");
        addDish("D1", "3", "1");
        addDish("D2", "3", "2");
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(200, 120, 40));
        for (const char* name : {"A1.jpg", "D1.jpg", "D2.jpg"})
            picture.save(BaseHelper::pictureFolder() + '/' + name, "JPEG");

        // Created before the factory is installed, because the factory dereferences `other` to
        // join the two ends.
        other = std::make_unique<LoopbackPeerLink>("other", "另一台", &otherEvents);
        other->start();
        GameKitHelper::sharedInstance().setLinkFactory(
            [this](const platform::PeerLinkConfig& config, platform::PeerLinkDelegate* delegate) {
                // One entry for each link created: `first()` belongs to a test's first link,
                // `last()` to its newest.
                configs.append(config);
                auto link = std::make_unique<LoopbackPeerLink>("self", config.displayName, delegate);
                LoopbackPeerLink::join(link.get(), other.get());
                // The pointer is taken before ownership passes to the caller with the return. It
                // is replaced whenever a new link is made and must not be used once the link has
                // been dropped.
                self = link.get();
                return link;
            });
    }
    // The order matters. The disconnect comes while both ends still exist, then the factory goes
    // because it captures this fixture and the singleton outlives it. The two turns let a pending
    // loss reach the recorder before the root and the other link are destroyed.
    void TearDown() override {
        GameKitHelper::sharedInstance().disconnect();
        GameKitHelper::sharedInstance().setLinkFactory({});
        settleEvents(2);
        root.reset();
        // Reset by hand: `otherEvents` is declared after `other`, so plain member destruction
        // would end the recorder first, while the link had been given its address.
        other.reset();
        AppTest::TearDown();
    }
    // `sortno` matters to the tests: on page 3, D1 has "1" and D2 has "2", and a goto to that page
    // selects D1.
    static void addDish(const QString& code, const QString& pageCode, const QString& sortno) {
        EFees fees;
        fees.code = code;
        fees.name = "菜" + code;
        fees.price = "18";
        fees.unit = "份";
        fees.rankings = "-1";
        fees.pluralFlag = fees.paketFlag = "0";
        fees.typeCode = "T1";
        fees.pageCode = pageCode;
        fees.sortno = sortno;
        fees.hasImage = "1";
        DBFees::insert(fees);
    }
    // Writes straight to the named bill, whichever bill is current, so a test can fill two bills
    // side by side. Amount 1 at price 18 gives the money 18.
    static void addLine(const QString& bill, const QString& dish) {
        EChooseFees line;
        line.feesCode = dish;
        line.feesName = "菜" + dish;
        line.amount = "1";
        line.price = "18";
        line.money = "18";
        line.paketFlag = "0";
        line.billName = bill;
        DBChooseFees::insert(line);
    }
    static void set(const QString& item, const QString& value) { DBSetting::updateWithItem(item, value); }
    // A missing item reads as an empty string, so a comparison with "0" fails for it too.
    static QString get(const QString& item) { return DBSetting::find(item).value_or(QString()); }

    // Opens the link, asks from this side and accepts on the other. An ASSERT in here leaves the
    // helper but not the calling test. The record is cleared last, so that later checks of sent()
    // see the test's own commands and nothing recorded during pairing.
    void pair() {
        root->connectionFormFlipperType();
        ASSERT_NE(self, nullptr);
        ASSERT_TRUE(self->connectToPeer("other"));
        other->answerConnection(other->request(), true);
        ASSERT_TRUE(GameKitHelper::sharedInstance().isConnected());
        self->clearSent();
    }
    // The other terminal sends; the message arrives on a later turn.
    void receive(const QByteArray& message) {
        QString error;
        other->send(message, &error);
        // The turns deliver the message; flushing the deletes afterwards lets a viewer closed by
        // it really go before the test looks.
        settleEvents(2);
        flushDeletes();
    }
    QList<QByteArray> sent() const { return self ? self->sent() : QList<QByteArray>{}; }
    // False covers two states, an open viewer that is unlocked and no viewer at all; a test that
    // cares checks the viewer first.
    bool viewerLocked() const { return root->fullImageView() && root->fullImageView()->isLocked(); }

    std::unique_ptr<RootViewController> root;
    std::unique_ptr<LoopbackPeerLink> other;
    PeerRecorder otherEvents;
    LoopbackPeerLink* self = nullptr;
    QList<platform::PeerLinkConfig> configs;
};

TEST_F(PeerMirroringTest, ACommandGoesOncePerLocalActionAndTheFlagFallsWithoutAPeer) {
    set("当前选择页编号", "3");
    set("是否发送蓝牙指令", "1");
    // Without a peer the flag is still used up, so a command cannot wait in it and go out at some
    // later pairing.
    root->gotoPageWithFoldSource();
    EXPECT_EQ(get("是否发送蓝牙指令"), "0");

    pair();
    set("当前选择页编号", "3");
    set("是否发送蓝牙指令", "1");
    root->gotoPageWithFoldSource();
    // The first call has already lowered the flag, so this one sends nothing and the record keeps
    // a single entry.
    root->gotoPageWithFoldSource();
    EXPECT_EQ(sent(), QList<QByteArray>{"goto|3"});

    // No page, no command; the flag falls all the same.
    set("当前选择页编号", "0");
    set("是否发送蓝牙指令", "1");
    root->gotoPageWithFoldSource();
    EXPECT_EQ(get("是否发送蓝牙指令"), "0");
    EXPECT_EQ(sent().size(), 1);
}

TEST_F(PeerMirroringTest, PairingStartsTheLinkWithTheSessionAndResetsTheBook) {
    const struct Case {
        const char* what;
        QString current; // the current bill; "临时账单" is the working bill
        // Each entry adds one line to the bill it names, so a name given twice means two lines.
        QList<QString> lines;
        QString currentAfter;
        int workingLinesAfter, savedLinesAfter;
    } cases[] = {
        {"working bill with lines", "临时账单", {"临时账单", "临时账单"}, "临时账单", 0, 0},
        {"saved bill with lines", "午餐", {"午餐", "临时账单"}, "临时账单", 1, 1},
        {"saved bill without lines", "午餐", {}, "午餐", 0, 0},
    };
    // Pairing empties the working bill when that is current: two lines become none. A current
    // saved bill with lines is left as it is and the working bill becomes current, so one line in
    // each stays one in each. A saved bill without lines simply stays current.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DBChooseFees::clear();
        set("已点菜品账单名称", c.current);
        for (const QString& bill : c.lines)
            addLine(bill, "D1");
        set("当前选择页编号", "3");
        set("当前选择菜品编号", "D2");
        pair();
        EXPECT_EQ(get("已点菜品账单名称"), c.currentAfter);
        EXPECT_EQ(DBChooseFees::countBillName("临时账单"), c.workingLinesAfter);
        EXPECT_EQ(DBChooseFees::countBillName("午餐"), c.savedLinesAfter);
        EXPECT_EQ(get("蓝牙连接状态"), "1");
        EXPECT_EQ(get("当前选择页编号"), "1");
        EXPECT_EQ(get("当前选择菜品编号"), "A1");
        EXPECT_EQ(get("当前选择已点菜品编号"), "0");
        ASSERT_NE(root->flipperPage(), nullptr);
        // Ends the round unpaired. While paired, the next pair() would bring up the question about
        // disconnecting instead of creating a link.
        GameKitHelper::sharedInstance().disconnect();
        flushDeletes();
    }
    ASSERT_FALSE(configs.isEmpty());
    EXPECT_EQ(configs.first().sessionId, "zXgcafBmhllGmwQpyuAqafUjvh");
    EXPECT_EQ(configs.first().displayName, BaseHelper::getName());

    // The identifier is a Settings-app value.
    env.setSettingsApp("peersessionid", "kitchen-2");
    // Three links were made before the value changed, yet the new one carries it: the identifier
    // is read for each link, not once at the start.
    root->connectionFormFlipperType();
    EXPECT_EQ(configs.last().sessionId, "kitchen-2");
}

TEST_F(PeerMirroringTest, AGotoClosesTheViewerShowsThePageAndTellsThePeer) {
    pair();
    set("当前选择菜品编号", "D2");
    root->selectFees();
    ASSERT_NE(root->fullImageView(), nullptr);
    // Drops whatever opening the viewer sent, so the check below sees just the reaction to the
    // goto.
    self->clearSent();
    receive("goto|3");
    EXPECT_EQ(root->fullImageView(), nullptr);
    EXPECT_EQ(get("当前选择页编号"), "3");
    // D2 was selected and is on page 3 as well, but a goto selects the page's first dish.
    EXPECT_EQ(get("当前选择菜品编号"), "D1");
    ASSERT_NE(root->flipperPage(), nullptr);
    EXPECT_EQ(sent(), QList<QByteArray>{"goto|3"});
}

TEST_F(PeerMirroringTest, AJumpOpensTheViewerAnswersAndLocksTheViewerThatSentIt) {
    set("全图点击作用", "1");
    pair();
    // The message names the dish alone; page 3 is looked up from it.
    receive("jump|D2");
    ASSERT_NE(root->fullImageView(), nullptr);
    EXPECT_EQ(get("当前选择菜品编号"), "D2");
    EXPECT_EQ(get("当前选择页编号"), "3");
    EXPECT_EQ(sent(), QList<QByteArray>{"jump|D2"});
    EXPECT_TRUE(viewerLocked());

    // The answer reaches a terminal whose viewer is open: it stays on the
    // dish, sends nothing back and is locked for ten ticks.
    self->clearSent();
    receive("jump|D2");
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(viewerLocked());
    // The countdown is bracketed from both sides: still locked after 3.0 seconds, free after 3.3.
    Scheduler::advance(3.0);
    EXPECT_TRUE(viewerLocked());
    Scheduler::advance(0.3);
    EXPECT_FALSE(viewerLocked());
    // Unlocking does not end the timer, which is still there afterwards.
    EXPECT_TRUE(root->hasConLockTimer());
}

TEST_F(PeerMirroringTest, TheViewerUnlocksAfterTheCountdownAndSwipesOnlyWhenTheSettingAllows) {
    // Swiping between dishes off: the viewer's buttons come back all the same,
    // or neither terminal could ever leave its viewer.
    set("全图点击作用", "0");
    pair();
    receive("jump|D1");
    ASSERT_TRUE(viewerLocked());
    Scheduler::advance(3.3);
    EXPECT_FALSE(viewerLocked());
    // The buttons and the swiping are separate: the end of the lock gives the buttons back, while
    // scrolling follows the setting.
    EXPECT_TRUE(platform::View::isTouchable(root->fullImageView()->topView()));
    EXPECT_FALSE(root->fullImageView()->scrollView()->isScrollEnabled());

    // Repeated commands keep resetting the countdown.
    set("全图点击作用", "1");
    receive("jump|D1");
    Scheduler::advance(2.7);
    receive("jump|D2");
    // By now 5.6 seconds have passed since the first jump but 2.9 since the second, so a lock
    // still in place proves the restart. Another 0.5 makes 3.4 and releases it.
    Scheduler::advance(2.9);
    EXPECT_TRUE(viewerLocked());
    Scheduler::advance(0.5);
    EXPECT_FALSE(viewerLocked());

    // A third field "0" unlocks at the next tick; anything else counts down.
    receive("jump|D1|7");
    Scheduler::advance(0.3);
    EXPECT_TRUE(viewerLocked());
    receive("jump|D1|0");
    // Even with "0" the viewer is locked on arrival; the release comes from the timer and not from
    // the command itself.
    EXPECT_TRUE(viewerLocked());
    Scheduler::advance(0.3);
    EXPECT_FALSE(viewerLocked());
}

TEST_F(PeerMirroringTest, MalformedCommandsChangeNothing) {
    pair();
    set("当前选择页编号", "3");
    set("当前选择菜品编号", "D2");
    // Among the page numbers, " 2" would reach an existing page if it were trimmed, and
    // 99999999999 is beyond a 32-bit integer, whose largest value is 2147483647. The last message
    // is 1105 bytes long.
    for (const QByteArray& message : QList<QByteArray>{
             QByteArray("goto|abc"), QByteArray("goto|-2"), QByteArray("goto|backtype"), QByteArray("goto|"),
             QByteArray("goto| 2"), QByteArray("goto|99999999999"), QByteArray("jump|"), QByteArray("jump"),
             QByteArray("open|D1"), QByteArray("\xff\xfe"), QByteArray(""),
             QByteArray("jump|") + QByteArray(1100, 'D')}) {
        // Cut to 20 bytes, so that the longest message does not fill the test output.
        SCOPED_TRACE(message.left(20).toStdString());
        receive(message);
        EXPECT_EQ(get("当前选择页编号"), "3");
        EXPECT_EQ(get("当前选择菜品编号"), "D2");
        EXPECT_EQ(root->fullImageView(), nullptr);
    }
    // Checked once after the loop, since the record accumulates: an echo of any one of the
    // messages would show here.
    EXPECT_TRUE(sent().isEmpty());
    // A dish that does not exist is selected, and nothing opens.
    receive("jump|ZZ");
    EXPECT_EQ(get("当前选择菜品编号"), "ZZ");
    EXPECT_EQ(get("当前选择页编号"), "3");
    EXPECT_EQ(root->fullImageView(), nullptr);
}

TEST_F(PeerMirroringTest, TheToggleAsksWhilePairedAndEndsThePairingOnceFromThisSide) {
    root->connectionFormFlipperType();
    ASSERT_NE(GameKitHelper::sharedInstance().picker(), nullptr);
    EXPECT_TRUE(alerts.shown().isEmpty());
    ASSERT_TRUE(self->connectToPeer("other"));
    other->answerConnection(other->request(), true);
    flushDeletes();
    // Acceptance closes the picker by deferred deletion, hence the flush before this check.
    EXPECT_EQ(GameKitHelper::sharedInstance().picker(), nullptr);

    root->connectionFormFlipperType();
    ASSERT_NE(alerts.open(), nullptr);
    EXPECT_EQ(alerts.open()->title, "确定要断开互动吗?");
    EXPECT_EQ(alerts.open()->buttons, (QStringList{"断开", "取消"}));
    EXPECT_EQ(alerts.open()->tag, 55555);
    ASSERT_TRUE(alerts.answer("取消"));
    EXPECT_TRUE(GameKitHelper::sharedInstance().isConnected());

    root->connectionFormFlipperType();
    ASSERT_TRUE(alerts.answer("断开"));
    EXPECT_FALSE(GameKitHelper::sharedInstance().isConnected());
    EXPECT_EQ(get("蓝牙连接状态"), "0");
    ASSERT_NE(root->flipperSlide(), nullptr);
    settleEvents(2);
    EXPECT_EQ(otherEvents.lost, 1);
    // Ended once: a second disconnect reports nothing more.
    set("蓝牙连接状态", "x");
    // The "x" is a marker: had the second call run the ending again, it would have been
    // overwritten with "0" as before.
    GameKitHelper::sharedInstance().disconnect();
    EXPECT_EQ(get("蓝牙连接状态"), "x");
}

TEST_F(PeerMirroringTest, APairingLostFromTheOtherSideGoesBackToTheCover) {
    pair();
    ASSERT_NE(root->flipperPage(), nullptr);
    // This side learns of the loss through the event loop. It then ends as after a disconnect of
    // its own, with the status "0" and the cover in place of the page.
    other->disconnect();
    settleEvents(2);
    EXPECT_FALSE(GameKitHelper::sharedInstance().isConnected());
    EXPECT_EQ(get("蓝牙连接状态"), "0");
    ASSERT_NE(root->flipperSlide(), nullptr);
    EXPECT_FALSE(root->flipperSlide()->isHidden());
}

TEST_F(PeerMirroringTest, TheDownloadOfferAsksWhilePairedAndStartsTheLinkOtherwise) {
    root->connectionWithDownLoad();
    EXPECT_NE(GameKitHelper::sharedInstance().picker(), nullptr);
    ASSERT_FALSE(configs.isEmpty());
    EXPECT_EQ(configs.last().sessionId, "zXgcafBmhllGmwQpyuAqafUjvh");
    ASSERT_TRUE(self->connectToPeer("other"));
    other->answerConnection(other->request(), true);

    root->connectionWithDownLoad();
    ASSERT_FALSE(alerts.shown().isEmpty());
    const platform::Alert& ask = alerts.shown().last();
    EXPECT_EQ(ask.title, "是否上传您的设置?");
    EXPECT_EQ(ask.buttons, (QStringList{"取消", "开始上传", "以后上传"}));
    EXPECT_EQ(ask.tag, 2000);
    // The pairing is over as soon as the question stands, before a button has been chosen.
    EXPECT_FALSE(GameKitHelper::sharedInstance().isConnected());
}

TEST_F(PeerMirroringTest, AFailedSendIsReportedAndNotRepeated) {
    pair();
    other->disconnect(); // the peer is gone; its loss has not arrived yet
    LogCapture log("terminal.app");
    // No event turns between the disconnect and this call, so the helper still takes itself for
    // connected and the failure comes from the link.
    GameKitHelper::sharedInstance().sendData("goto|2");
    log.stop();
    EXPECT_EQ(log.lines().filter("Error sending data to peers: not connected").size(), 1);
    // The link records the attempt although it failed, so a single entry shows that there was no
    // second try.
    EXPECT_EQ(sent(), QList<QByteArray>{"goto|2"});
}

// A terminal that asks and leaves takes its question along; an answer given
// to that question pairs nobody, also not a terminal that asked since.
TEST_F(PeerMirroringTest, AWithdrawnRequestTakesItsQuestionAndItsAnswerPairsNobody) {
    root->connectionFormFlipperType();
    ASSERT_NE(self, nullptr);
    // Many rounds, so that a question left behind by a withdrawal would pile up and break the
    // count of one.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(other->connectToPeer("self"));
        ASSERT_EQ(alerts.openAlerts().size(), 1);
        self->withdrawRequest();
        ASSERT_TRUE(alerts.openAlerts().isEmpty());
    }
    ASSERT_TRUE(other->connectToPeer("self"));
    ASSERT_EQ(alerts.openAlerts().size(), 1);
    EXPECT_EQ(alerts.open()->message, "“另一台”请求与本机互动");
    // Staff's tap on the first question lands after it was withdrawn.
    const auto staleAnswer = alerts.shown().first().answered;
    // This callback belongs to the first round's question. The one now open came from the latest
    // request and has to survive it, still able to be accepted.
    staleAnswer(1);
    EXPECT_FALSE(GameKitHelper::sharedInstance().isConnected());
    EXPECT_FALSE(other->isConnected());
    ASSERT_EQ(alerts.openAlerts().size(), 1);
    ASSERT_TRUE(alerts.answer("接受"));
    EXPECT_TRUE(GameKitHelper::sharedInstance().isConnected());
    EXPECT_TRUE(alerts.openAlerts().isEmpty());
}

// The picker over the root view: searching, listing the other terminal as
// plain text, chosen with mouse or touch, cancelled.
TEST_F(PeerMirroringTest, ThePickerListsTheOtherTerminalAndIsDrivenByMouseAndTouch) {
    root->show();
    for (InputDriver::Pointer pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        SCOPED_TRACE(pointer == InputDriver::Pointer::Mouse ? "mouse" : "touch");
        // Cancelling at the end of a round removes both picker and link, so the touch round starts
        // from a new link like the mouse round.
        root->connectionFormFlipperType();
        platform::PeerPicker* picker = GameKitHelper::sharedInstance().picker();
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(picker->rows().size(), 1);
        EXPECT_TRUE(picker->spinner()->isAnimating());
        InputDriver input(root.get(), pointer);
        input.tap(picker->rows().first());
        EXPECT_TRUE(other->asked());
        EXPECT_EQ(picker->status(), "正在连接...");
        EXPECT_TRUE(picker->spinner()->isAnimating());
        // A refusal leaves the picker open with its status, and the user closes it.
        other->answerConnection(other->request(), false);
        EXPECT_EQ(picker->status(), "连接失败");
        // Nothing turns beside a failure.
        EXPECT_FALSE(picker->spinner()->isAnimating());
        EXPECT_FALSE(GameKitHelper::sharedInstance().isConnected());
        input.tap(picker->cancelButton());
        flushDeletes();
        EXPECT_EQ(GameKitHelper::sharedInstance().picker(), nullptr);
        EXPECT_EQ(GameKitHelper::sharedInstance().link(), nullptr);
    }
}

TEST_F(PeerMirroringTest, ThePickerRendersInBothOrientations) {
    // Replaced before the link is requested, because the factory reads `other` at the moment it is
    // called. The markup in the name would show as formatting if the row took it for rich text.
    other = std::make_unique<LoopbackPeerLink>("other", "<b>前台</b> iPad", &otherEvents);
    other->start();
    root->show();
    root->connectionFormFlipperType();
    platform::PeerPicker* picker = GameKitHelper::sharedInstance().picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->rows().size(), 1);
    const QString dir = renderDir();
    // QImage::save does not create missing folders.
    QDir().mkpath(dir);
    for (const QSize size : {QSize(768, 1004), QSize(1024, 748)}) {
        // The frame changes while the picker is up, so the picker has to follow its parent's size.
        platform::View::setFrame(root.get(), QRectF(QPointF(0, 0), size));
        EXPECT_EQ(picker->size(), size);
        EXPECT_TRUE(picker->panel()->geometry().center().x() - size.width() / 2 <= 1);
        const QImage shot = root->grab().toImage();
        // The size is part of the name, as in terminal-peer-picker-768x1004.png, so one
        // orientation does not overwrite the other.
        EXPECT_TRUE(shot.save(QStringLiteral("%1/terminal-peer-picker-%2x%3.png")
                                  .arg(dir)
                                  .arg(size.width())
                                  .arg(size.height())));
    }
}
