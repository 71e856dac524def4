/*
 * Follows the layout editor through the controller that owns it: opening it from the cover or by a
 * refresh, replacing it, and closing it with a number. The dishes in the store decide whether its
 * content or the download hint is shown, so they are inserted before the editor opens.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "editor/PageSettingsView.h"
#include "platform/ImageView.h"
#include "store/DBFees.h"
#include "store/EFees.h"

// Where the controller opens and closes the layout editor.
class LayoutEditorTest : public AppTest {};

TEST_F(LayoutEditorTest, OpensFromTheCoverInShowModeAndReplacesAnOpenEditor) {
    useShowMode();
    createData();
    // With one dish stored the editor's content is visible; the next test leaves the dish out and
    // gets the hint instead.
    EFees fees;
    fees.code = "1001";
    fees.name = "菜";
    DBFees::insert(fees);
    RootViewController root;
    root.setPassWordFlipperSlide("");
    PageSettingsView* first = root.pageSettingsView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pageSettingsSource(), static_cast<PageSettingsSource*>(&root));
    EXPECT_EQ(first->parentWidget(), &root);
    EXPECT_EQ(platform::View::frame(first).topLeft(), QPointF(0, 0));
    EXPECT_FALSE(first->rootView()->isHidden());
    EXPECT_TRUE(first->helpDownLoadImageView()->isHidden());

    // Watches for deletion, since a new editor could be given the old one's address.
    const QPointer<PageSettingsView> old(first);
    root.refreshData();
    flushDeletes();
    EXPECT_TRUE(old.isNull());
    EXPECT_NE(root.pageSettingsView(), nullptr);
}

TEST_F(LayoutEditorTest, WithoutDishesTheEditorOpensHiddenWithTheDownloadHint) {
    useNormalMode();
    createData();
    RootViewController root;
    root.refreshData();
    PageSettingsView* editor = root.pageSettingsView();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->rootView()->isHidden());
    EXPECT_FALSE(editor->helpDownLoadImageView()->isHidden());
    EXPECT_FALSE(editor->topView()->isHidden());
}

TEST_F(LayoutEditorTest, ClosingWithMinusOneRemovesTheEditorOrBuildsTheCover) {
    useNormalMode();
    createData();
    RootViewController root;
    root.refreshData();
    ASSERT_NE(root.pageSettingsView(), nullptr);
    // Values other than -1 leave the editor open.
    for (int value : {0, -5}) {
        root.closeWithPageSettings(value);
        EXPECT_NE(root.pageSettingsView(), nullptr) << value;
    }
    const QPointer<PageSettingsView> editor(root.pageSettingsView());
    root.closeWithPageSettings(-1);
    flushDeletes();
    EXPECT_EQ(root.pageSettingsView(), nullptr);
    EXPECT_TRUE(editor.isNull());

    // With neither editor nor cover open, the same call has to build the cover.
    root.screens().remove(Screen::flipperSlide);
    flushDeletes();
    ASSERT_FALSE(root.screens().isOpen(Screen::flipperSlide));
    root.closeWithPageSettings(-1);
    EXPECT_TRUE(root.screens().isOpen(Screen::flipperSlide));
}
