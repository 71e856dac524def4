/*
 * Takes the customisation screen from opening to saving through the root controller, for one dish
 * kept in the store. The selected dish code in the settings decides what opens, and closing the
 * screen writes a bill line that the test reads back. The same round is made with mouse and with
 * touch, so each round clears what it stored.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "order/CustomFeesView.h"
#include "platform/Button.h"
#include "store/BillRows.h"
#include "store/DBFees.h"
#include "support/InputDriver.h"

#include <memory>

using platform::View;

// The customisation screen as the root controller opens, rotates and closes it.
class CustomFeesScreenTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        createData();
        EFees fees;
        fees.code = "P2";
        fees.name = "菜P2";
        fees.unit = "份";
        fees.price = "18";
        fees.typeCode = "T1";
        fees.change = "0";
        fees.pluralFlag = "2";
        fees.paketFlag = "0";
        fees.rankings = "-1";
        DBFees::insert(fees);
        // The controller is told which dish to open through this row, not through an argument; the
        // second row starts with no ordered line selected.
        DBSetting::updateWithItem("当前选择菜品编号", "P2");
        DBSetting::updateWithItem("当前选择已点菜品编号", "0");
        root = std::make_unique<RootViewController>();
    }
    void TearDown() override {
        root.reset();
        AppTest::TearDown();
    }
    // Looks the screen up afresh and gives null once it is closed, so no test keeps a pointer to a
    // closed view.
    CustomFeesView* screen() const { return root->screens().get<CustomFeesView>(Screen::customFeesView); }

    std::unique_ptr<RootViewController> root;
};

TEST_F(CustomFeesScreenTest, OpensFramedFollowsRotationAndSaveClosesIt) {
    root->show();
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        SCOPED_TRACE(int(pointer));
        root->clickfeesAddOrAlertFromFlipperPage();
        CustomFeesView* view = screen();
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->customFeesSource(), root.get());
        EXPECT_EQ(View::frame(view), QRectF(0, 0, 768, 1004));
        // The panel stays 600 by 560. Upright it is centred both ways: (768 - 600) / 2 = 84 and
        // (1004 - 560) / 2 = 222. Sideways it is centred across, (1024 - 600) / 2 = 212, but sits
        // 20 from the top.
        EXPECT_EQ(View::frame(view->showView()), QRectF(84, 222, 600, 560));
        root->willRotateToInterfaceOrientation(3);
        EXPECT_EQ(View::frame(view), QRectF(0, 0, 1024, 748));
        EXPECT_EQ(View::frame(view->showView()), QRectF(212, 20, 600, 560));
        EXPECT_EQ(view->interfaceOrientation(), 3);
        root->willRotateToInterfaceOrientation(1); // back to the window's own shape
        EXPECT_EQ(View::frame(view->showView()), QRectF(84, 222, 600, 560));

        InputDriver(root.get(), pointer).tap(view->closeButton());
        // The screen is out of the registry at once, before its widget is flushed.
        EXPECT_FALSE(screen());
        const QList<EChooseFees> lines =
            DBChooseFees::findWithFeesCode("P2", DBSetting::value("已点菜品账单名称"));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].amount, "1");
        // Without this the touch round would find the mouse round's line as well and no longer
        // count exactly one.
        DBChooseFees::clear();
        flushDeletes();
    }
}

TEST_F(CustomFeesScreenTest, ADishThatHasGoneOpensNothing) {
    // The settings still name P2 as the selected dish, but the lookup now finds nothing, and the
    // request must end without a screen.
    DBFees::clear();
    root->clickFeesWithFoldSource();
    EXPECT_FALSE(screen());
}
