/*
 * Drives single grid cells through their setters and checks the delete button, the page label, the
 * wobble, edit mode and the full-size view. The order of calls is part of what is tested: the
 * label text is made when its value is set, from the action flag of that moment, and the label
 * takes its width from the content view when its offset is set. Animations are switched to
 * instant, so end states can be read right after a call. Reuse clears some of a cell's state and
 * keeps the rest.
 */
#include "editor/QvGridViewCell.h"
#include "editor/QvGridViewCellButton.h"
#include "editor/QvGridViewCellLabel.h"
#include "platform/Animator.h"
#include "platform/Shake.h"

#include <QGraphicsScene>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace {

class GridCellTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Animator::setInstant(true); }
    void TearDown() override { platform::Animator::setInstant(false); }

    // The widget is created without a parent. Once a cell has taken it as a child item, Qt deletes
    // it together with the cell.
    static QGraphicsWidget* content(const QSizeF& size = {172, 204.6}) {
        auto* view = new QGraphicsWidget;
        view->setGeometry(QRectF(QPointF(), size));
        return view;
    }
    // Counts the animations that hang directly on the item. A result of 2 would mean that a second
    // wobble was stacked on the first instead of being ignored or replacing it.
    static int wobbles(const QObject* item) {
        return int(
            item->findChildren<QVariantAnimation*>("shakeAnimation", Qt::FindDirectChildrenOnly).size());
    }

    QGraphicsScene scene;
};

TEST_F(GridCellTest, ANewCellHasAHiddenGreyXButtonAndAnEmptyLabelOfNoWidth) {
    QvGridViewCell cell;
    EXPECT_FALSE(cell.isAction());
    EXPECT_FALSE(cell.isEditing());
    QvGridViewCellButton* button = cell.deleteButton();
    EXPECT_EQ(button->frame(), QRectF(-10, -10, 45, 45));
    EXPECT_EQ(button->title(), "X");
    EXPECT_EQ(button->backgroundColor(), QColor(Qt::red));
    EXPECT_EQ(button->opacity(), 0);
    EXPECT_FALSE(button->isVisible());
    // The cell starts with a string that the label does not show; the label stays empty until the
    // setter runs.
    EXPECT_EQ(cell.showLabelString(), "edrfdd");
    EXPECT_EQ(cell.showLabel()->text(), "");
    EXPECT_EQ(cell.showLabel()->frame(), QRectF(25, 25, 0, 30));
    EXPECT_EQ(cell.showLabel()->font().pixelSize(), 19);
}

TEST_F(GridCellTest, TheLabelShowsOnlyForAnActionCellWithAValueSetAfterTheFlag) {
    struct Case {
        const char* name;
        bool actionFirst;
        bool action;
        QString value;
        QString shown;
    } cases[] = {
        {"value before the flag", false, true, "12", ""},
        {"flag then value", true, true, "12", "12 页"},
        {"no action cell", true, false, "12", ""},
        {"no value", true, true, QString(), ""},
    };
    for (const Case& c : cases) {
        QvGridViewCell cell;
        // The same two setters run in either order. Setting the flag later does not bring up a
        // label text that was refused earlier, but the delete button follows the flag in both
        // orders.
        if (c.actionFirst)
            cell.setIsAction(c.action);
        cell.setShowLabelString(c.value);
        if (!c.actionFirst)
            cell.setIsAction(c.action);
        EXPECT_EQ(cell.showLabel()->text(), c.shown) << c.name;
        EXPECT_EQ(cell.deleteButton()->isVisible(), c.action) << c.name;
    }
}

TEST_F(GridCellTest, TheLabelTakesTheContentWidthOnlyWhenPlacedAfterIt) {
    QvGridViewCell cell;
    cell.setContentView(content({172, 204.6}));
    // Setting the content does not touch the label, so its width is still 0. Only the offset call
    // below takes over the 172 points.
    EXPECT_EQ(cell.showLabel()->frame().width(), 0);
    cell.setShowLabelOffset({0, 160});
    EXPECT_EQ(cell.showLabel()->frame(), QRectF(0, 160, 172, 30));
    // A new content view keeps the old one's frame.
    QGraphicsWidget* second = content({10, 10});
    cell.setContentView(second);
    EXPECT_EQ(second->geometry(), QRectF(0, 0, 172, 204.6));
    EXPECT_EQ(second->parentItem(), &cell);
}

TEST_F(GridCellTest, DeleteButtonWithAndWithoutAnIcon) {
    QvGridViewCell cell;
    cell.setDeleteButtonOffset({4, 6});
    QPixmap icon(30, 32);
    icon.fill(Qt::blue);
    cell.setDeleteButtonIcon(icon);
    EXPECT_EQ(cell.deleteButton()->frame(), QRectF(4, 6, 30, 32));
    EXPECT_EQ(cell.deleteButton()->title(), "");
    EXPECT_EQ(cell.deleteButton()->backgroundColor().alpha(), 0);
    // An empty pixmap brings back the title and the 45x45 size at the same offset. The background
    // is then light grey, not the red of a new cell.
    cell.setDeleteButtonIcon({});
    EXPECT_EQ(cell.deleteButton()->frame(), QRectF(4, 6, 45, 45));
    EXPECT_EQ(cell.deleteButton()->title(), "X");
    EXPECT_EQ(cell.deleteButton()->backgroundColor(), QColor(Qt::lightGray));
    EXPECT_EQ(cell.deleteButtonOffset(), QPointF(4, 6));
}

TEST_F(GridCellTest, ShakingIsAddedOnceAndANewContentViewStopsIt) {
    QvGridViewCell cell;
    QGraphicsWidget* first = content();
    cell.setContentView(first);
    cell.shake(true);
    cell.shake(true);
    EXPECT_TRUE(cell.isInShakingMode());
    EXPECT_EQ(wobbles(first), 1);
    // Starting the wobble again directly replaces it.
    platform::Shake::setShaking(first, true);
    EXPECT_EQ(wobbles(first), 1);
    // The cell's shaking flag and the animation on the old content must end together, or the
    // replaced view would go on wobbling.
    cell.setContentView(content());
    EXPECT_FALSE(cell.isInShakingMode());
    EXPECT_EQ(wobbles(first), 0);
}

TEST_F(GridCellTest, EditingFadesTheButtonAndWobblesOnlyActionCells) {
    for (bool action : {false, true}) {
        QvGridViewCell cell;
        cell.setContentView(content());
        cell.setIsAction(action);
        cell.setEditing(true);
        // The opacity changes for both kinds of cell, although the button is only visible on an
        // action cell. The wobble is what depends on the flag here.
        EXPECT_EQ(cell.deleteButton()->opacity(), 1);
        EXPECT_EQ(platform::Shake::isShaking(&cell), action);
        // While editing, the content takes no mouse buttons, so presses on it are left to the
        // cell. Leaving edit mode gives it the left button back.
        EXPECT_EQ(cell.contentView()->acceptedMouseButtons(), Qt::NoButton);
        cell.setEditing(false);
        EXPECT_EQ(cell.deleteButton()->opacity(), 0);
        EXPECT_FALSE(platform::Shake::isShaking(&cell));
        EXPECT_EQ(cell.contentView()->acceptedMouseButtons(), Qt::LeftButton);
    }
}

TEST_F(GridCellTest, DeleteRunsTheBlockAndReuseDropsItAndLeavesEditMode) {
    QvGridViewCell cell;
    cell.setIsAction(true);
    QvGridViewCell* reported = nullptr;
    cell.actionDelete(); // no block: nothing
    cell.setDeleteBlock([&](QvGridViewCell* c) { reported = c; });
    cell.actionDelete();
    EXPECT_EQ(reported, &cell);
    cell.setEditing(true);
    cell.setShowLabelString("7");
    // Reuse drops the block and ends edit mode, but it keeps the label text and the action flag,
    // as the checks below show.
    cell.prepareForReuse();
    EXPECT_FALSE(cell.hasDeleteBlock());
    EXPECT_FALSE(cell.isEditing());
    // The data source sets the rest again.
    EXPECT_EQ(cell.showLabel()->text(), "7 页");
    EXPECT_TRUE(cell.isAction());
}

TEST_F(GridCellTest, FullSizeModeTradesTheContentForTheFullSizeViewAndReuseDropsIt) {
    using Cell = QvGridViewCell;
    // The cell is on the heap because addItem() gives it to the scene, which deletes it.
    auto* cell = new Cell(QRectF(0, 0, 768, 1004));
    scene.addItem(cell);
    cell->setContentView(content());
    auto* full = content({10, 10});
    Cell::setResizingMask(full, 1);
    cell->setFullSizeView(full);
    // Outside the mode: invisible over the whole cell, under the delete button.
    EXPECT_EQ(full->geometry(), cell->rect());
    EXPECT_EQ(full->opacity(), 0);
    // The view's own mask of 1 is merged into the cell's default, and the view is left with mask 0
    // until the mode is entered.
    EXPECT_EQ(cell->defaultFullsizeViewResizingMask(), 1u | Cell::FlexibleWidth | Cell::FlexibleHeight);
    EXPECT_EQ(Cell::resizingMask(full), 0u);
    EXPECT_GT(cell->deleteButton()->zValue(), full->zValue());

    cell->setFullSize({500, 600});
    cell->switchToFullSizeMode(true);
    EXPECT_TRUE(cell->isInFullSizeMode());
    // The full size is centred in the cell: (768 - 500) / 2 = 134 and (1004 - 600) / 2 = 202.
    EXPECT_EQ(full->geometry(), QRectF(134, 202, 500, 600));
    EXPECT_EQ(full->opacity(), 1);
    EXPECT_EQ(cell->contentView()->opacity(), 0);
    EXPECT_EQ(Cell::resizingMask(full), cell->defaultFullsizeViewResizingMask());

    // A new view in the mode takes the old one's place, alpha and mask.
    auto* next = content({20, 20});
    cell->setFullSizeView(next);
    EXPECT_EQ(next->geometry(), QRectF(134, 202, 500, 600));
    EXPECT_EQ(next->opacity(), 1);
    EXPECT_EQ(Cell::resizingMask(next), 1u | Cell::FlexibleWidth | Cell::FlexibleHeight);
    EXPECT_FALSE(full->isVisible());
    // The layout pass keeps it in the middle of a resized cell.
    cell->resize(1024, 748);
    cell->layoutIfNeeded();
    // Centred again after the resize: (1024 - 500) / 2 = 262 and (748 - 600) / 2 = 74.
    EXPECT_EQ(next->geometry(), QRectF(262, 74, 500, 600));

    cell->switchToFullSizeMode(false);
    EXPECT_FALSE(cell->isInFullSizeMode());
    EXPECT_EQ(next->geometry(), cell->rect());
    EXPECT_EQ(next->opacity(), 0);
    EXPECT_DOUBLE_EQ(cell->contentView()->opacity(), 1);
    // Outside the mode the view just follows the cell in width and height, without the extra bit
    // it had inside.
    EXPECT_EQ(Cell::resizingMask(next), unsigned(Cell::FlexibleWidth | Cell::FlexibleHeight));

    cell->prepareForReuse();
    // A default QSizeF is -1 by -1, so this means that no size is set, which differs from a size
    // of zero.
    EXPECT_EQ(cell->fullSize(), QSizeF());
    EXPECT_EQ(cell->fullSizeView(), nullptr);
    EXPECT_FALSE(next->isVisible());
}

} // namespace
