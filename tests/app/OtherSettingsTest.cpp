/*
 * Checks how the root controller opens and closes the other-settings page and how it closes an
 * open page editor. Each test writes its settings or rows to the store first and then builds its
 * own controller on the stack, calling refreshData() before anything else. Closed pages are
 * deleted later, so flushDeletes() comes before checks that an object is gone.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "editor/OtherSetView.h"
#include "editor/PageEditorView.h"
#include "editor/PageSettingsView.h"
#include "platform/SegmentedControl.h"
#include "store/DBFees.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "store/DBType.h"
#include "store/EFees.h"

// Where the controller opens and closes the other-settings page, and how it
// closes an open page editor before the background clean-up.
class OtherSettingsTest : public AppTest {
protected:
    // One dish is in the store before a test builds its controller.
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        createData();
        EFees fees;
        fees.code = "1001";
        fees.name = "菜";
        DBFees::insert(fees);
    }
};

TEST_F(OtherSettingsTest, OpensOverTheEditorFramedByTheOrientationLock) {
    const struct {
        QString lock;
        QSizeF size;
        int orientation;
    } cases[] = {{"1", {768, 1004}, 1}, {"2", {1024, 748}, 4}};
    for (const auto& c : cases) {
        // Written before the controller exists, so it starts under this lock: "1" gives a page of
        // 768 by 1004, "2" one of 1024 by 748.
        DBSetting::updateWithItem("方向调整", c.lock);
        RootViewController root;
        root.refreshData();
        root.pageSettingsView()->setButtonClick();
        OtherSetView* page = root.otherSetView();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->otherSetDelegate(), static_cast<OtherSetDelegate*>(&root));
        EXPECT_EQ(platform::View::frame(page), QRectF(QPointF(0, 0), c.size));
        EXPECT_EQ(platform::View::frame(page->aview()).center(), QRectF(QPointF(0, 0), c.size).center());
        EXPECT_EQ(page->parentWidget(), &root);
        // Over the editor.
        const QObjectList children = root.children();
        // Qt paints later children over earlier siblings, so a higher index means that the page
        // covers the editor.
        EXPECT_GT(children.indexOf(page), children.indexOf(root.pageSettingsView()));
        flushDeletes();
    }
}

TEST_F(OtherSettingsTest, ClosingRestartsOneCategoryPictureTimerOnlyWhenAnimationIsOn) {
    for (const QString& animation : {"0", "1"}) {
        DBSetting::updateWithItem("目录动画", animation);
        RootViewController root;
        root.refreshData();
        // Counts the pending timers without the category timer, so the base is the same whether or
        // not the controller has started one. After closing, "0" must give before + 1 and "1"
        // exactly before.
        const int before = platform::Scheduler::pendingCount() - (root.hasTypeChangeTimer() ? 1 : 0);
        // The second round finds the timer restarted by the first. If closing started another
        // without stopping that one, the count would reach before + 2.
        for (int round = 0; round < 2; ++round) {
            root.otherSetWithPageSettings();
            const QPointer<OtherSetView> page(root.otherSetView());
            ASSERT_FALSE(page.isNull());
            page->canceledButton();
            flushDeletes();
            EXPECT_TRUE(page.isNull());
            EXPECT_EQ(root.otherSetView(), nullptr);
            EXPECT_EQ(root.hasTypeChangeTimer(), animation == "0") << animation.toStdString();
            EXPECT_EQ(platform::Scheduler::pendingCount(), before + (animation == "0" ? 1 : 0));
        }
    }
}

// Follows one dish's page code through the store: "0" at first, "1" once the dish is put on the
// new page, and "0" again after the page has been thrown away.
TEST_F(OtherSettingsTest, GoingToTheBackgroundClosesAnOpenPageEditorFirst) {
    DBType::insert({"T1", "小炒", "B1", "1"});
    ESettingsFees fees;
    fees.code = "U1";
    fees.name = "菜U1";
    fees.hasImage = "1";
    fees.typeCode = "T1";
    fees.paketFlag = "0";
    fees.pageCode = "0";
    fees.sortno = "0";
    DBSettingsFees::insert(fees);
    RootViewController root;
    root.refreshData();
    PageSettingsView* editor = root.pageSettingsView();
    ASSERT_EQ(editor->selectedType(), "T1");
    // A new two-picture page with one dish: incomplete.
    editor->selectPageMode(1001);
    ASSERT_NE(editor->fullView(), nullptr);
    // Picks the place on page "1" first, then the dish for it. The choice is stored at once, as
    // the next check reads it back from the database.
    editor->fullView()->touchPage("1", "1");
    editor->fullView()->chooseFees(fees);
    ASSERT_EQ(DBSettingsFees::findCode("U1")->pageCode, "1");
    root.testSettingsPage();
    flushDeletes();
    EXPECT_EQ(editor->fullView(), nullptr);
    // The unfinished page is gone from the store, and the dish is released from it rather than
    // left pointing at a missing page.
    EXPECT_FALSE(DBSettingsPage::findCode("1").has_value());
    EXPECT_EQ(DBSettingsFees::findCode("U1")->pageCode, "0");
}
