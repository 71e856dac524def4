/*
 * Feeds a real PeerLink with datagrams over loopback, hands the peers it gathers to a PeerPicker
 * in a window, and drives the picker with drags and taps as a user would. The second test needs no
 * link: it sets the picker's status directly and measures where the spinner and the text land.
 * Both judge the picker by widget geometry mapped into a common frame.
 */
#include "platform/PeerPicker.h"
#include "platform/Button.h"
#include "platform/PeerLink.h"
#include "platform/Scheduler.h"
#include "platform/ScrollView.h"
#include "platform/Spinner.h"
#include "support/InputDriver.h"
#include "support/RawPeer.h"
#include "support/RenderPath.h"
#include "support/TestWait.h"
#include "support/TextContrast.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using platform::PeerInfo;
using platform::PeerLink;
using platform::Scheduler;

namespace {

// The row lies wholly inside the visible part of the list.
bool shown(platform::PeerPicker* picker, QWidget* row) {
    // mapTo gives the row's present place in the list's own coordinates, so the answer changes as
    // the list scrolls. A row cut by any edge counts as not shown.
    const QRect inList(row->mapTo(picker->list(), QPoint(0, 0)), row->size());
    return picker->list()->rect().contains(inList);
}

} // namespace

// Terminals announced over 127.0.0.1 fill the picker; every one of them can
// be reached by scrolling the list and picked by a tap.
TEST(PeerPicker, EveryListedTerminalCanBeReachedAndPicked) {
    Scheduler::useClock(Scheduler::ClockKind::Manual);
    // Even seven rows must overflow the list, since the last one has to start out of view; 300
    // tries the limit on listed peers.
    for (const int announced : {7, 300}) {
        SCOPED_TRACE(announced);
        const quint16 hear = portForListening();
        std::unique_ptr<PeerLink> link =
            PeerLink::create(peertest::loopbackConfig("S", "乙", hear, portForListening()), nullptr);
        ASSERT_TRUE(link->start());
        QUdpSocket udp;
        for (int i = 0; i < announced; ++i) {
            // The id is padded to three digits, so i = 7 gives "t007", name "终端 7" and port 40007.
            // Three digits are enough up to 299, and text order then equals number order.
            const QJsonObject note{{"session", "S"},
                                   {"id", QStringLiteral("t%1").arg(i, 3, 10, QChar('0'))},
                                   {"name", QStringLiteral("终端 %1").arg(i)},
                                   {"port", 40000 + i}};
            udp.writeDatagram(QJsonDocument(note).toJson(QJsonDocument::Compact), peertest::loopback, hear);
            // UDP drops what the receiver's buffer can't hold, so events run after every fiftieth
            // datagram (i = 49, 99 and so on) to let the link drain its socket.
            if (i % 50 == 49)
                settleEvents(5);
        }
        // The link keeps at most maxListedPeers, so the wait below is for the capped count, not
        // for the number announced.
        const int expected = qMin(announced, PeerLink::maxListedPeers);
        ASSERT_TRUE(waitUntil([&] { return link->peers().size() == expected; }));

        QWidget window;
        window.resize(768, 1004);
        window.show();
        auto* picker = new platform::PeerPicker(&window);
        QStringList picked;
        // The callback holds picked by reference, so it may run only within this pass of the loop.
        picker->chosen = [&](const PeerInfo& peer) {
            picked.append(peer.peerId);
        };
        picker->setPeers(link->peers());
        picker->show();
        ASSERT_EQ(picker->rows().size(), expected);
        EXPECT_TRUE(shown(picker, picker->rows().first()));
        EXPECT_FALSE(shown(picker, picker->rows().last()));

        InputDriver input(&window);
        input.setStep(200); // slow drags: no glide
        QWidget* last = picker->rows().last();
        const qreal x = picker->list()->width() / 2;
        // One drag moves the finger up 270 points, from y 290 to 20. The bound of 40 drags makes a
        // list that won't scroll fail the assertion below instead of looping forever.
        for (int i = 0; i < 40 && !shown(picker, last); ++i)
            input.drag(picker->list(), {{x, 290}, {x, 200}, {x, 100}, {x, 20}});
        ASSERT_TRUE(shown(picker, last));
        if (announced == 300) {
            const QString dir = renderDir();
            QDir().mkpath(dir);
            EXPECT_TRUE(window.grab().toImage().save(dir + "/picker-scrolled-768x1004.png"));
            // Turning to the landscape size must not push the scrolled row out of view; the tap
            // below then lands in this new layout.
            window.resize(1024, 748);
            EXPECT_TRUE(shown(picker, last));
            EXPECT_TRUE(window.grab().toImage().save(dir + "/picker-scrolled-1024x748.png"));
        }
        input.tap(last);
        // Comparing the whole list catches a missed tap as well as a drag wrongly taken for a
        // pick, which would add an id.
        EXPECT_EQ(picked, QStringList{link->peers().last().peerId});
    }
    Scheduler::reset();
}

// While the picker searches, and while it connects, a spinner turns beside
// the status line, clear of its text and centred with it on the panel, in
// both orientations; a failure stops it and the line stands alone.
TEST(PeerPicker, ASpinnerTurnsBesideTheStatusWhileItIsBusy) {
    for (const QSize size : {QSize(768, 1004), QSize(1024, 748)}) {
        SCOPED_TRACE(size.width());
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(size);
        window.show();
        auto* picker = new platform::PeerPicker(&window);
        picker->show();
        // The steps run in order on one picker, so the failure step also proves that a spinner
        // already turning is stopped.
        const struct {
            const char* status; // nullptr: as the picker opens
            bool busy;
        } steps[] = {{nullptr, true}, {"正在连接...", true}, {"连接失败", false}};
        for (const auto& step : steps) {
            if (step.status)
                picker->setStatus(step.status, step.busy);
            SCOPED_TRACE(picker->status().toStdString());
            platform::Spinner* spinner = picker->spinner();
            ASSERT_NE(spinner, nullptr);
            // A busy picker needs a spinner both visible and animating; for the idle step it is
            // enough that one of the two is false.
            EXPECT_EQ(spinner->isVisibleTo(&window) && spinner->isAnimating(), step.busy);
            // Stays empty unless a drawn text equals the status, so the assertion after the loop
            // fails when the line isn't drawn at all.
            QRect status;
            for (const ShownText& t : shownTexts(&window)) {
                if (t.text == picker->status())
                    status = t.where;
            }
            ASSERT_FALSE(status.isEmpty());
            const QRect panel(picker->panel()->mapTo(&window, QPoint()), picker->panel()->size());
            if (step.busy) {
                const QRect wheel(spinner->mapTo(&window, QPoint()), spinner->size());
                EXPECT_FALSE(wheel.intersects(status));
                EXPECT_LT(wheel.right(), status.left());
                EXPECT_NEAR(wheel.center().y(), status.center().y(), 3);
                // Equal margins mean that spinner and text are centred as one group. With a panel
                // from 100 to 499 and the wheel starting at 200, the text must end at 399, give or
                // take 3.
                EXPECT_NEAR(wheel.left() - panel.left(), panel.right() - status.right(), 3);
                if (!step.status)
                    window.grab().save(
                        renderDir() +
                        QString("/picker-searching-%1x%2.png").arg(size.width()).arg(size.height()));
            } else {
                // With the spinner gone the text alone takes the centre, so it must move from
                // where it stood beside the wheel.
                EXPECT_NEAR(status.center().x(), panel.center().x(), 2);
            }
        }
    }
}
