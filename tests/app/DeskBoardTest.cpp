/*
 * Exercises the table board in two settings: in show mode, where the states are drawn at random,
 * and against a fake POS server, where they come from its "BFZT" answers. Time is split in two:
 * the test's own now feeds platform::Clock and gives the elapsed time, while Scheduler::advance
 * makes the ticks that redraw it. A test therefore moves now first and then advances one tick
 * before reading the label. The server fixture builds on the plain one and swaps in normal mode
 * and the server's address before creating the controller.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "menubook/FlipperSlide.h"
#include "overlay/LockView.h"
#include "platform/Button.h"
#include "platform/Random.h"
#include "store/DBDesk.h"
#include "store/DBDeskStatic.h"
#include "store/DBFees.h"
#include "support/InputDriver.h"
#include "support/TestWait.h"
#include "support/fakepos/FakePosRestaurant.h"
#include "support/fakepos/FakePosServer.h"
#include "tables/DeskStatusItemView.h"
#include "tables/DeskStatusView.h"

#include <QLabel>
#include <QRandomGenerator>

using platform::View;

// The table board as the controller opens, refreshes, rotates and closes it.
class DeskBoardTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        now = QDateTime(QDate(2024, 5, 15), QTime(9, 30));
        // The function reads the member on each call, so changing now is enough to move the clock.
        platform::Clock::setNowFunction([this] { return now; });
    }
    void TearDown() override {
        root.reset();
        // A test may have installed a random function that refers to a generator local to its
        // body; resetting it keeps later tests from calling it.
        platform::Random::reset();
        AppTest::TearDown();
    }
    // Twelve tables in status "00", the standard statuses, a logged-in waiter.
    void createTables() {
        createData();
        // One dish, so show mode starts without seeding its sample data.
        EFees dish;
        dish.code = "01001";
        dish.name = "样菜";
        DBFees::insert(dish);
        DBDeskStatic::create();
        for (int i = 1; i <= 12; ++i) {
            EDesk desk;
            // Pads the number to two digits, T01 to T12, matching the codes the fake restaurant
            // uses.
            desk.code = QString("T%1").arg(i, 2, 10, QChar('0'));
            desk.name = QString("%1号桌").arg(i);
            desk.area = "A";
            desk.deskStatic = "00";
            desk.sortno = QString::number(i);
            DBDesk::insert(desk);
        }
    }
    // A waiter is logged in, so the cover's panel offers the tables.
    static void logIn() {
        DBSetting::updateWithItem("系统用户编号", "007");
        DBSetting::updateWithItem("系统用户名", "王五");
        DBSetting::updateWithItem("系统用户密码", "4711");
    }
    // Lists the tiles the board currently shows, after its filter, not all stored tables. It needs
    // an open board.
    QStringList tileStates() const {
        QStringList states;
        for (const DeskStatusModel::Tile& tile : root->deskStaticView()->model().tiles())
            states.append(tile.desk.deskStatic);
        return states;
    }
    // Reads the label as drawn, so it changes only after a tick or a refresh, not when now alone
    // is moved.
    QString elapsed() const {
        return qobject_cast<QLabel*>(
                   View::viewWithTag(root->deskStaticView(), DeskStatusView::elapsedLabelTag))
            ->text();
    }

    QDateTime now;
    std::unique_ptr<RootViewController> root;
};

TEST_F(DeskBoardTest, TheCoversTableButtonOpensABoardInShowModeThatRotatesAndCloses) {
    useShowMode();
    createTables();
    // A fixed seed makes each run draw the same states, which keeps the check for more than one
    // distinct state from failing by chance.
    QRandomGenerator seeded(23);
    platform::Random::setUniformFunction(
        [&](int low, int high) { return int(seeded.bounded(low, high + 1)); });
    root = std::make_unique<RootViewController>();
    // Registers the window with the device, so that the orientation request further down resizes
    // this controller.
    platform::Device::instance().setWindow(root.get());
    root->show();
    logIn();
    FlipperSlide* cover = root->flipperSlide();
    ASSERT_NE(cover, nullptr);
    InputDriver input(root.get());
    // The table button sits in the cover's panel, which has to be opened first.
    input.tap(cover->homePageButton());
    input.tap(cover->waiterButton());

    DeskStatusView* board = root->deskStaticView();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->deskStatusSource(), static_cast<DeskStatusSource*>(root.get()));
    EXPECT_EQ(View::frame(board), QRectF(0, 0, 768, 1004));
    EXPECT_EQ(board->interfaceOrientation(), 1);
    EXPECT_TRUE(board->isVisible());
    const QStringList states = tileStates();
    // The stored tables all start in "00", so states from "01" to "05" show that the draw reached
    // every tile.
    ASSERT_EQ(states.size(), 12);
    for (const QString& state : states)
        EXPECT_TRUE(QStringList({"01", "02", "03", "04", "05"}).contains(state)) << state.toStdString();
    EXPECT_GT(QSet<QString>(states.begin(), states.end()).size(), 1);

    // The board's own refresh draws again and restarts the time.
    now = now.addSecs(20);
    platform::Scheduler::advance(DeskStatusView::tickSeconds);
    EXPECT_EQ(elapsed(), "00:20");
    input.tap(View::viewWithTag(board, DeskStatusView::refreshButtonTag));
    // The refresh works on the board that is open; it does not put a new one in its place.
    EXPECT_EQ(root->deskStaticView(), board);
    EXPECT_EQ(elapsed(), "00:00");

    ASSERT_TRUE(platform::Device::instance().requestOrientation(3));
    EXPECT_EQ(root->size(), QSize(1024, 748));
    EXPECT_EQ(View::frame(board), QRectF(0, 0, 1024, 748));
    EXPECT_EQ(board->interfaceOrientation(), 3);
    // Tiles count from 0, so this is the eighth. In the wide layout it stands at the left edge
    // below the top, where a new row starts.
    EXPECT_EQ(View::frame(board->tile(7)).topLeft(), QPointF(0, 127.6));

    QPointer<DeskStatusView> guard(board);
    input.tap(View::viewWithTag(board, DeskStatusView::closeButtonTag));
    EXPECT_EQ(root->deskStaticView(), nullptr);
    flushDeletes();
    EXPECT_TRUE(guard.isNull());
    // Runs past several ticks after the board is destroyed. A timer still aimed at it would fire
    // here.
    platform::Scheduler::advance(3 * DeskStatusView::tickSeconds);
}

TEST_F(DeskBoardTest, NoTickReachesABoardRemovedOrOfARebuiltController) {
    useShowMode();
    createTables();
    root = std::make_unique<RootViewController>();
    // With no board open, the refresh request creates one.
    root->refreshWithDeskStatus();
    ASSERT_NE(root->deskStaticView(), nullptr);
    EXPECT_TRUE(root->deskStaticView()->isTicking());
    QPointer<DeskStatusView> first(root->deskStaticView());
    root->closeWithDeskStatus();
    EXPECT_EQ(root->deskStaticView(), nullptr);
    ASSERT_FALSE(first.isNull()); // goes when the event loop turns
    // Ticking must stop at the close and not at the deletion, since time can advance while the
    // removed board still waits for the event loop.
    EXPECT_FALSE(first->isTicking());
    flushDeletes();
    EXPECT_TRUE(first.isNull());

    root->refreshWithDeskStatus();
    QPointer<DeskStatusView> second(root->deskStaticView());
    ASSERT_FALSE(second.isNull());
    // The new controller is built before the old one is released. The old board then goes with its
    // parent straight away, so no flushDeletes is needed before the check.
    root = std::make_unique<RootViewController>();
    EXPECT_TRUE(second.isNull());
    platform::Scheduler::advance(3 * DeskStatusView::tickSeconds);
}

// Against the fake POS server: "BFZT" refreshes an open board either way.
class DeskBoardServerTest : public DeskBoardTest {
protected:
    void SetUp() override {
        DeskBoardTest::SetUp();
        useNormalMode();
        ASSERT_TRUE(server.listen());
        env.setSettingsApp("serverip", "127.0.0.1");
        // Read after listen, when the server has its port, and stored before the controller is
        // created.
        env.setSettingsApp("serverippost", QString::number(server.port()));
        createTables();
        for (int i = 1; i <= 12; ++i)
            restaurant.tables.append({QString("T%1").arg(i, 2, 10, QChar('0')), "桌", "1"});
        root = std::make_unique<RootViewController>();
        // Drops whatever was raised during start-up, so that the later check for no alerts speaks
        // only of the reloads.
        alerts.clear();
    }

    FakePosServer server;
    // Declared after server because it is constructed from it; members are initialised in the
    // order they are declared.
    FakePosRestaurant restaurant{server};
};

TEST_F(DeskBoardServerTest, ReloadedStatesRefreshTheOpenBoardAndARefusalStillRefreshesIt) {
    root->refreshWithDeskStatus();
    // In normal mode the answer arrives through the event loop, so the test waits until the board
    // is there and the lock view is gone.
    ASSERT_TRUE(waitUntil([&] { return root->deskStaticView() != nullptr && root->lockView() == nullptr; }));
    DeskStatusView* board = root->deskStaticView();
    EXPECT_EQ(tileStates(), QStringList(12, "01"));

    // The waiter narrows the board; a reload keeps the filter.
    InputDriver input(board, InputDriver::Pointer::Touch);
    input.tap(View::viewWithTag(board, DeskStatusView::firstStatusTag + 3)); // "03"
    // All twelve tables are in "01", so the filter for "03" leaves no tile.
    EXPECT_TRUE(tileStates().isEmpty());
    // Counts by walking the tiles until tile(k) gives null, and asks the controller for the board
    // on each call.
    const auto shadedTiles = [&] {
        int n = 0;
        for (int k = 0; root->deskStaticView()->tile(k); ++k)
            n += root->deskStaticView()->tile(k)->isShaded();
        return n;
    };
    // Changes two tables on the server only. The board must go on showing none until a reload
    // brings the new states in.
    restaurant.tables[4].state = "3";
    restaurant.tables[9].state = "3";
    now = now.addSecs(95);
    platform::Scheduler::advance(DeskStatusView::tickSeconds);
    EXPECT_EQ(elapsed(), "01:35");
    input.tap(View::viewWithTag(board, DeskStatusView::refreshButtonTag));
    // The lock view is up as soon as the button is tapped, so waiting for it to vanish marks the
    // end of the reload.
    ASSERT_NE(root->lockView(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return root->lockView() == nullptr; }));
    EXPECT_EQ(root->deskStaticView(), board);
    // Exactly two tiles: the two changed tables are loaded and the filter still hides the other
    // ten.
    EXPECT_EQ(tileStates(), QStringList({"03", "03"}));
    EXPECT_EQ(elapsed(), "00:00");
    EXPECT_TRUE(alerts.shown().isEmpty());

    // Refused: the warning, and the board rebuilt from what is stored.
    restaurant.fault("BFZT", 3, FakePosRestaurant::Fault::Refuse, "服务器忙");
    input.tap(board->tile(1));
    // The shading is a mark the refused reload has to clear, which shows that the tiles were
    // rebuilt even though no new states came.
    ASSERT_EQ(shadedTiles(), 1);
    // The tap opened the table's operations menu; its close button takes it away.
    ASSERT_NE(board->opeAlertView(), nullptr);
    const QRectF menu = View::frame(View::viewWithTag(board->opeAlertView(), DeskStatusView::opeMenuTag));
    // The point is taken from the menu's corner, 360 across and 52 down, so the tap follows the
    // menu wherever it was placed.
    input.tap(board->opeAlertView(), menu.topLeft() + QPointF(338 + 22, 30 + 22));
    ASSERT_EQ(board->opeAlertView(), nullptr);
    now = now.addSecs(30);
    platform::Scheduler::advance(DeskStatusView::tickSeconds);
    EXPECT_EQ(elapsed(), "00:30");
    input.tap(View::viewWithTag(board, DeskStatusView::refreshButtonTag));
    ASSERT_TRUE(waitUntil([&] { return alerts.open() != nullptr; }));
    EXPECT_EQ(alerts.open()->title, "警告");
    EXPECT_EQ(alerts.open()->message, "服务器忙");
    EXPECT_EQ(root->lockView(), nullptr);
    // The expected number comes from the store, filtered by "03" as the board is, since the
    // refusal brought nothing newer.
    EXPECT_EQ(tileStates().size(), DBDesk::countWithArea("", "", "03"));
    EXPECT_EQ(shadedTiles(), 0);
    // The elapsed time restarts after a refusal just as after a successful reload.
    EXPECT_EQ(elapsed(), "00:00");
    EXPECT_EQ(restaurant.count("BFZT"), 3);
}
