#include "AppFixture.h"
#include "app/RootViewController.h"
#include "order/ChooseFeesView.h"
#include "platform/Button.h"
#include "platform/Popover.h"
#include "platform/View.h"
#include "store/BillRows.h"
#include "store/DBType.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"

#include <memory>

// The bill screen as the controller opens, serves and closes it.
class BillScreenTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        createData();
        DBType::insert({"T1", "热菜", "", "1"});
        root = std::make_unique<RootViewController>();
        root->resize(768, 1004);
    }
    void TearDown() override {
        root.reset();
        AppTest::TearDown();
    }
    std::unique_ptr<RootViewController> root;
};

TEST_F(BillScreenTest, OpensAfreshFromTheBookAndClosesBackToIt) {
    insertLine(billLine("1", "临时账单"));
    DBSetting::updateWithItem("当前选择已点菜品编号", "7");
    DBSetting::updateWithItem("音乐原来状态", "1");
    root->inquireChooseFeesFromPage();
    ChooseFeesView* first = root->chooseFeesView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->chooseFeesSource(), static_cast<ChooseFeesSource*>(root.get()));
    EXPECT_EQ(first->parentWidget(), root.get());
    EXPECT_EQ(platform::View::frame(first), QRectF(0, 0, 768, 1004));
    EXPECT_EQ(DBSetting::find("当前选择已点菜品编号"), "0");
    EXPECT_EQ(DBSetting::find("旋转状态"), "1");
    EXPECT_EQ(first->sections().size(), 4); // 热菜, 其他, 临时菜, 合计

    // Opened again, the screen is a new one, and the send dialog the old one
    // had open goes with it.
    DBSetting::updateWithItem("系统用户名", "张三");
    InputDriver(root.get()).tap(first->sendFeesButton());
    QPointer<platform::Popover> dialog(first->popoverController());
    ASSERT_FALSE(dialog.isNull());
    QPointer<ChooseFeesView> old(first);
    root->inquireChooseFees();
    flushDeletes();
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(dialog.isNull());
    ASSERT_NE(root->chooseFeesView(), nullptr);

    InputDriver input(root.get());
    input.tap(root->chooseFeesView()->returnButton());
    EXPECT_EQ(root->chooseFeesView(), nullptr);
    EXPECT_EQ(DBSetting::find("当前选择已点菜品编号"), "0");
}

TEST_F(BillScreenTest, AlterAndCallGoToTheController) {
    DBSetting::updateWithItem("记忆餐台号", "A01");
    root->inquireChooseFees();
    ASSERT_NE(root->chooseFeesView(), nullptr);
    ASSERT_NE(root->chooseFeesView()->hujiaoFWYButton(), nullptr);
    InputDriver(root.get()).tap(root->chooseFeesView()->hujiaoFWYButton());
    EXPECT_TRUE(root->screens().isOpen(Screen::callWaiterView));

    root->clickfeesAddOrAlertFromChooseFees();
    EXPECT_EQ(root->packetMode(), 2);
}

TEST_F(BillScreenTest, ALockedBillOpensTheBillScreenFromTheBook) {
    EChooseFees sent = billLine("1", "临时账单");
    sent.operationFlag = "11111";
    insertLine(sent);
    DBSetting::updateWithItem("当前选择菜品编号", "1");
    root->clickfeesAddOrAlertFromFlipperPage();
    EXPECT_NE(root->chooseFeesView(), nullptr);
}
