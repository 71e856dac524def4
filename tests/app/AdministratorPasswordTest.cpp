/*
 * Runs the controller's password check against a real local socket server, once in normal mode and
 * once in show mode. The mode and server address are stored before the controller is built, and
 * replies arrive through the event loop, so each check waits or settles events first.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "support/TestWait.h"
#include "support/fakepos/FakePosServer.h"

// The administrator password of the cover goes to the POS server ("SET"),
// here the fake one on 127.0.0.1, which knows "8888".
class AdministratorPasswordTest : public AppTest {
protected:
    void startServer() {
        ASSERT_TRUE(server.listen());
        env.setSettingsApp("serverip", "127.0.0.1");
        env.setSettingsApp("serverippost", QString::number(server.port()));
    }
    FakePosServer server;
};

TEST_F(AdministratorPasswordTest, CheckedByTheServerOutsideShowMode) {
    useNormalMode();
    startServer();
    RootViewController root;
    alerts.clear();

    root.setPassWordFlipperSlide("1");
    ASSERT_TRUE(waitUntil([&] { return alerts.open() != nullptr; }));
    EXPECT_EQ(alerts.open()->title, "警告");
    EXPECT_EQ(alerts.open()->message, "管理员密码错误");
    alerts.answer(0);

    root.setPassWordFlipperSlide("8888");
    // A right password raises no alert, so the second "SET" request is the only thing to wait for.
    // Settling afterwards gives an unwanted second alert time to appear.
    ASSERT_TRUE(waitUntil([&] { return server.requestsWithCode("SET").size() == 2; }));
    settleEvents();
    EXPECT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(root.lockView(), nullptr); // the check runs without an overlay
}

TEST_F(AdministratorPasswordTest, NoServerIsAskedInShowMode) {
    useShowMode();
    startServer();
    RootViewController root;
    root.setPassWordFlipperSlide("1");
    settleEvents();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(alerts.shown().isEmpty());
}
