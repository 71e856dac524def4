/*
 * Drives the temporary-dish dialog with simulated taps and keys and follows the dish to a fake POS
 * server on the loopback address, into the template table and onto the bill. A test opens the
 * dialog through the bill's button, defines a dish, saves it and waits until the root's lock view
 * is gone, which marks the end of the exchange with the server. After a success a new dialog has
 * taken the place of the old one; after a failure the same dialog object is still open with its
 * values. Show mode skips the server and therefore the lock.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "order/ChooseFeesView.h"
#include "order/TempFeesPOPOViewController.h"
#include "overlay/LockView.h"
#include "platform/Button.h"
#include "platform/Popover.h"
#include "platform/Scheduler.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "store/DBChooseFees.h"
#include "store/DBTemFees.h"
#include "store/DBType.h"
#include "support/InputDriver.h"
#include "support/TestWait.h"
#include "support/fakepos/FakePosRestaurant.h"
#include "support/fakepos/FakePosServer.h"

#include <memory>

using platform::Popover;

// Temporary dishes between the bill screen, the controller and the POS
// server: the template reload before the dialog opens, and a new dish made
// on the server while the dialog waits, locked.
class TempFeesRoundTripTest : public AppTest {
protected:
    // The order matters: the port is known only once the server listens, and the address, the port
    // and the tables must be in place before the controller is built on them. The two dish types
    // give the dialog a real choice, and the single template T901 is what the server hands out
    // first.
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        ASSERT_TRUE(server.listen());
        env.setSettingsApp("serverip", "127.0.0.1");
        env.setSettingsApp("serverippost", QString::number(server.port()));
        createData();
        DBType::insert({"T1", "热菜", "", "1"});
        DBType::insert({"T2", "凉菜", "", "2"});
        restaurant.tempItems = {{"1", "T901", "海鲜拼盘", "盘", "12.5", "T1", ""}};
        root = std::make_unique<RootViewController>();
        root->resize(1024, 748);
        root->show();
        root->inquireChooseFees();
        ASSERT_NE(root->chooseFeesView(), nullptr);
    }
    // The controller goes before the base class takes down the environment it works in. The server
    // and the restaurant are members, so they outlive it.
    void TearDown() override {
        root.reset();
        AppTest::TearDown();
    }
    ChooseFeesView* bill() const { return root->chooseFeesView(); }
    // Null when there is no popover, when it is not presented or when it holds other content, so
    // the same call serves to check that no dialog is open. It goes through the bill screen, which
    // must exist.
    TempFeesPOPOViewController* dialog() const {
        Popover* popover = bill()->popoverController();
        return popover && popover->isPresented()
                   ? qobject_cast<TempFeesPOPOViewController*>(popover->content())
                   : nullptr;
    }
    // The tap gives the field the focus; selecting all and deleting removes a value already there,
    // which the new text would otherwise be added to.
    static void retype(InputDriver& input, platform::TextField* field, const QString& text) {
        input.tap(field);
        input.key(Qt::Key_A, Qt::ControlModifier);
        input.key(Qt::Key_Delete);
        input.type(text);
    }
    // "临时菜": the templates come from the server, then the dialog opens.
    TempFeesPOPOViewController* openFromTheButton(InputDriver& input) {
        // The lock must be up straight after the tap and the dialog must wait for the answer. This
        // needs a server, so the show mode test taps the button itself. The result may be null,
        // and callers check it before use.
        input.tap(bill()->tempFeesButton());
        EXPECT_NE(root->lockView(), nullptr);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_TRUE(waitUntil([&] { return root->lockView() == nullptr; }));
        return dialog();
    }
    // A new dish defined in the dialog and saved.
    void defineAndSave(InputDriver& input, TempFeesPOPOViewController* d, const QString& price = "58") {
        Popover* popover = bill()->popoverController();
        // The left bar button switches the dialog from picking a template to defining one, which
        // createOrCancel reports as 0 and 1.
        input.tap(popover->barButton(Popover::BarSide::Left));
        // The rows of this table open one editor each: 0 the name, 1 the price, 2 the type and 3
        // the unit. A typed value is confirmed with the editor's own button before the next row is
        // tapped.
        input.tap(d->tempNewView()->cellForRowAtIndexPath({0, 0}));
        retype(input, d->inputFeesName(), "清蒸鱼");
        input.tap(d->feesNameButton());
        input.tap(d->tempNewView()->cellForRowAtIndexPath({0, 1}));
        retype(input, d->inputDanJia(), price);
        input.tap(d->danJiaButton());
        input.tap(d->tempNewView()->cellForRowAtIndexPath({0, 2}));
        // Row 1 is the second type, T2, so a dialog that ignored the choice and kept the first
        // type would be noticed. A failing ASSERT leaves only this helper, not the calling test,
        // unless the caller wraps it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(d->printType()->cellForRowAtIndexPath({0, 1}), nullptr);
        input.tap(d->printType()->cellForRowAtIndexPath({0, 1}));
        input.tap(d->tempNewView()->cellForRowAtIndexPath({0, 3}));
        retype(input, d->inputUnit(), "条");
        input.tap(d->feesUnitButton());
        input.tap(popover->barButton(Popover::BarSide::Right));
    }

    // Members are built in this order and destroyed in reverse: the restaurant needs the server to
    // attach to, and the controller is the first to go.
    FakePosServer server;
    FakePosRestaurant restaurant{server};
    std::unique_ptr<RootViewController> root;
};

TEST_F(TempFeesRoundTripTest, ANewDishIsMadeOnTheServerAndTheNextDialogStartsWithIt) {
    InputDriver input(root.get(), InputDriver::Pointer::Touch);
    TempFeesPOPOViewController* first = openFromTheButton(input);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(DBTemFees::findName("海鲜拼盘").has_value());
    // A QPointer turns null when its object is deleted, so the end of the old popover can be
    // checked without touching freed memory.
    QPointer<Popover> firstPopover(bill()->popoverController());

    defineAndSave(input, first);
    // Locked while the server works.
    ASSERT_NE(root->lockView(), nullptr);
    EXPECT_TRUE(first->isLocked());
    EXPECT_TRUE(firstPopover->isLocked());
    ASSERT_TRUE(waitUntil([&] { return root->lockView() == nullptr; }));

    const QList<FakePosRequest> made = server.requestsWithCode("NEWTEMPITEM");
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].field(3), "清蒸鱼");
    EXPECT_EQ(made[0].field(4), "条");
    EXPECT_EQ(made[0].field(5), "T2");
    EXPECT_EQ(made[0].field(6), "58"); // money goes out without trailing zeros
    EXPECT_TRUE(alerts.shown().isEmpty());

    // A new add dialog, unlocked, with the new template chosen.
    flushDeletes();
    EXPECT_TRUE(firstPopover.isNull());
    TempFeesPOPOViewController* next = dialog();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isLocked());
    EXPECT_EQ(next->addOrAlert(), TempFeesPOPOViewController::Add);
    EXPECT_EQ(next->createOrCancel(), 0);
    EXPECT_EQ(next->echooseFees().feesName, "清蒸鱼");
    // No code was typed in the dialog, so T902 shows that the template came back from the server.
    EXPECT_EQ(next->echooseFees().tempFeesCode, "T902");
    EXPECT_EQ(next->echooseFees().price, "58");

    // It goes onto the bill as any template would.
    input.tap(next->okclick()->cellForRowAtIndexPath({0, 0}));
    // Creating the dish raised no alert; putting it on the bill raises exactly one, titled with
    // the dish name.
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].title, "清蒸鱼");
    EXPECT_EQ(DBChooseFees::countBillName("临时账单"), 1);
    EXPECT_EQ(bill()->popoverController(), nullptr);
}

// A whole lobster is dearer than any amount the keypads allow: its price
// goes to the server, comes back as a template and onto the bill as typed.
TEST_F(TempFeesRoundTripTest, ADishAbove9999IsMadeAtItsPrice) {
    InputDriver input(root.get(), InputDriver::Pointer::Mouse);
    TempFeesPOPOViewController* first = openFromTheButton(input);
    ASSERT_NE(first, nullptr);
    // The amount is compared as text at each stop, so rounding, a cap or an added zero would show
    // in the request, in the new template or on the bill line.
    defineAndSave(input, first, "12888.5");
    ASSERT_TRUE(waitUntil([&] { return root->lockView() == nullptr; }));
    EXPECT_TRUE(alerts.shown().isEmpty());
    const QList<FakePosRequest> made = server.requestsWithCode("NEWTEMPITEM");
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].field(6), "12888.5");

    flushDeletes();
    TempFeesPOPOViewController* next = dialog();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->echooseFees().price, "12888.5");
    input.tap(next->okclick()->cellForRowAtIndexPath({0, 0}));
    const QList<EChooseFees> lines = DBChooseFees::findBillName("临时账单");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].price, "12888.5");
    EXPECT_EQ(lines[0].money, "12888.5");
}

// A refusal and a server that never answers: "警告", the dialog unlocked and
// still holding the dish as it was.
TEST_F(TempFeesRoundTripTest, AFailedCreationLeavesTheDialogAsItWas) {
    // Both rounds share one fixture, so the second starts with the dialog the first left open and
    // with one creation request already counted.
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "time-out" : "refused");
        // The handler runs after this statement has ended, so it holds its own copy of the flag.
        // In the answer "0" is the refusal and the text after it is what the user gets to see.
        server.on("NEWTEMPITEM", [silent](const FakePosRequest& r) {
            return silent ? FakePosAction::noReply()
                          : FakePosAction::reply(FakePosServer::answer(r, {"0", "菜名重复"}));
        });
        alerts.clear();
        InputDriver input(root.get(), silent ? InputDriver::Pointer::Mouse : InputDriver::Pointer::Touch);
        // A tap beside a dialog still open only closes it.
        if (dialog())
            input.tap(root.get(), QPointF(20, 700));
        TempFeesPOPOViewController* d = openFromTheButton(input);
        ASSERT_NE(d, nullptr);
        defineAndSave(input, d);
        ASSERT_NE(root->lockView(), nullptr);
        EXPECT_TRUE(d->isLocked());
        if (silent) {
            // Requests add up over both rounds, hence 2. The clock moves only after the request
            // has arrived, so the time-out hits a creation that is really under way; advance
            // spares the test a real minute.
            ASSERT_TRUE(waitUntil([&] { return server.requestsWithCode("NEWTEMPITEM").size() == 2; }));
            platform::Scheduler::advance(60);
        }
        ASSERT_TRUE(waitUntil([&] { return root->lockView() == nullptr; }));
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown()[0].title, "警告");
        if (!silent)
            EXPECT_EQ(alerts.shown()[0].message, "菜名重复");
        // The same object, not a new dialog filled with the same values.
        ASSERT_EQ(dialog(), d);
        EXPECT_FALSE(d->isLocked());
        EXPECT_FALSE(bill()->popoverController()->isLocked());
        EXPECT_EQ(d->createOrCancel(), 1);
        EXPECT_EQ(d->strNewTempName(), "清蒸鱼");
        // The dialog holds the price with two decimals, while the request carries "58"; the zeros
        // are dropped on the way out.
        EXPECT_EQ(d->strNewTempPrice(), "58.00");
        EXPECT_EQ(d->strNewTempTypeCode(), "T2");
        EXPECT_EQ(d->strNewTempUnit(), "条");
        // Still just T901: neither failure may leave a dish on the server.
        EXPECT_EQ(restaurant.tempItems.size(), 1);
    }
}

// Without a server the dialog opens at once and a new dish is made nowhere.
TEST_F(TempFeesRoundTripTest, ShowModeOpensAtOnceAndMakesNothing) {
    // SetUp has already built a controller in normal mode. It is dropped before the mode changes,
    // and the data is created again because show mode has a database of its own.
    root.reset();
    useShowMode();
    createData();
    root = std::make_unique<RootViewController>();
    root->resize(1024, 748);
    root->show();
    // With no server to deliver templates, the test puts one into the table itself.
    DBTemFees::insert({"T901", "海鲜拼盘", "T1", "12.5", "盘", "1", "", "1"});
    DBType::insert({"T1", "热菜", "", "1"});
    DBType::insert({"T2", "凉菜", "", "2"});
    root->inquireChooseFees();
    ASSERT_NE(bill(), nullptr);
    alerts.clear();
    InputDriver input(root.get());
    input.tap(bill()->tempFeesButton());
    TempFeesPOPOViewController* d = dialog();
    ASSERT_NE(d, nullptr);
    ASSERT_NO_FATAL_FAILURE(defineAndSave(input, d));
    EXPECT_FALSE(d->isLocked());
    EXPECT_FALSE(DBTemFees::findName("清蒸鱼").has_value());
    // The server has been listening since SetUp and its address is in the settings, so an empty
    // list means that show mode did not use it.
    EXPECT_TRUE(server.requests().isEmpty());
    // The dialog is opened afresh in pick mode.
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->createOrCancel(), 0);
}
