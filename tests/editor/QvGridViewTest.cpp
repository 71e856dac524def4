/*
 * Drives a real grid view with mouse or touch input and checks the cells it shows against what its
 * data source was asked and told. The fixture takes over the clock, makes animations instant and
 * joins a fake source, the grid and an input driver; a test then presses, moves and releases, and
 * advances time by hand. Layout and recycling are deferred work, so after an insertion, a deletion
 * or a jump in offset a test settles the grid before it reads the loaded cells. Cells are found by
 * position through their tags, and the checks on moved cells depend on that link.
 */
#include "editor/QvGridView.h"
#include "FakeGridSource.h"
#include "editor/QvGridScrollArea.h"
#include "editor/QvGridViewCellButton.h"
#include "editor/QvGridViewLayoutVerticalStrategy.h"
#include "platform/Animator.h"
#include "platform/Device.h"
#include "platform/LongPressRecognizer.h"
#include "platform/Scheduler.h"
#include "platform/Shake.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TestWait.h"

#include <QGraphicsScene>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using platform::Animator;
using platform::Scheduler;
using Pointer = InputDriver::Pointer;

namespace {

// A grid three items a row in a 588 x 748 window, on the manual clock with
// instant animations.
class GridTest : public ::testing::TestWithParam<Pointer> {
protected:
    // The clock and the instant flag are static switches, not settings of one grid, so they are
    // set before a test builds its grid and TearDown has to undo them for the next test.
    void SetUp() override {
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        Animator::setInstant(true);
    }
    // The driver goes first because it holds a plain pointer to the grid. The source is left
    // standing until the fixture itself is destroyed, since the grid was given plain pointers to
    // it as data source and delegate.
    void TearDown() override {
        driver.reset();
        grid.reset();
        Animator::setInstant(false);
        Scheduler::reset();
    }

    // The source adds an add cell after the pages, so make(119) gives 120 items. With the default
    // insets of 5 and column gap of 10, three columns need 3 x 182 - 10 = 536 of the 578
    // available, and a fourth would need 718.
    void make(int pages, bool sorting = true, QSize size = {588, 748}) {
        source = std::make_unique<FakeGridSource>(pages);
        grid = std::make_unique<QvGridView>(QRectF(QPointF(), size), nullptr);
        // Sorting is optional so that a test can show that a long press lifts nothing without this
        // delegate.
        if (sorting)
            grid->setSortingDelegate(source.get());
        grid->setActionDelegate(source.get());
        grid->setDataSource(source.get());
        grid->show();
        settle();
        // Made only after the grid is shown and laid out, so the first press meets cells in their
        // final places. GetParam() decides here whether the whole test runs with mouse or touch.
        driver = std::make_unique<InputDriver>(grid.get(), GetParam());
    }
    // The pending layout pass and the queued recycling.
    void settle() {
        // The layout comes first because it is what leaves cells to recycle. Advancing by zero
        // then runs work already due without bringing the long-press or edge-scroll delays any
        // nearer.
        grid->layoutIfNeeded();
        Scheduler::advance(0);
    }
    QWidget* area() const { return grid->scrollView()->viewport(); }
    // Where an item is on screen, in the scroll area's view.
    QPointF centreOf(int position) const {
        // Origins are in content coordinates, so the scroll offset has to be taken off before the
        // driver can use the point. 86 is half the width of 172; 120 is a little below half the
        // height, well clear of the strip at the top of lower rows that the hit test gives to no
        // item.
        const QPointF origin = grid->layoutStrategy()->originForItemAtPosition(position);
        return grid->scrollView()->fromContent(origin + QPointF(86, 120));
    }
    // A tag is the position plus 50. A dragged cell has tag 0, which is no position, so this list
    // is meant for a grid at rest.
    QList<int> loadedPositions() {
        QList<int> positions;
        for (QvGridViewCell* cell : grid->itemSubviews())
            positions.append(cell->tag() - QvGridView::kTagOffset);
        // Recycled cells come back in for other positions, so the order of the subviews says
        // nothing about the order on screen.
        std::sort(positions.begin(), positions.end());
        return positions;
    }
    // A dash marks a position without a loaded cell, such as the slot of a dragged one. An empty
    // string is a loaded cell without a label, which is how the add cell shows up.
    QStringList labels() {
        QStringList shown;
        for (int i = 0; i < grid->numberOfItems(); ++i) {
            QvGridViewCell* cell = grid->cellForItemAtIndex(i);
            shown.append(cell ? cell->showLabelString() : "-");
        }
        return shown;
    }
    // Lifts the item and moves the finger through the points, one move each.
    void dragItem(int position, const QList<QPointF>& path) {
        // The finger is still down when this returns, so a test can look at the grid in mid-drag
        // and must release it itself.
        const QPointF start = centreOf(position);
        driver->press(area(), start);
        // 0.3 seconds is longer than the default press duration of 0.2, so the cell is already
        // lifted when the first move arrives. Without the hold the moves would be an ordinary
        // scroll.
        driver->hold(0.3);
        for (const QPointF& at : path)
            driver->move(area(), at);
    }

    // Members are destroyed from the last to the first, so this order keeps the source alive
    // longer than the grid and the grid longer than the driver.
    std::unique_ptr<FakeGridSource> source;
    std::unique_ptr<QvGridView> grid;
    std::unique_ptr<InputDriver> driver;
};

// Other tests count on these defaults: the spacing of 10 lies between columns, and the one of 20
// between rows makes rows 204.6 + 20 = 224.6 apart.
TEST_P(GridTest, ANewGridHasItsDefaults) {
    QvGridView fresh;
    EXPECT_EQ(fresh.itemSpacing(), 10);
    EXPECT_EQ(fresh.itemHSpacing(), 20);
    EXPECT_EQ(fresh.style(), 1);
    EXPECT_EQ(fresh.minEdgeInsets(), QMarginsF(5, 5, 5, 5));
    EXPECT_DOUBLE_EQ(fresh.minimumPressDuration(), 0.2);
    EXPECT_TRUE(fresh.showFullSizeViewWithAlphaWhenTransforming());
    EXPECT_FALSE(fresh.isEnableFullSize());
    EXPECT_FALSE(fresh.isEditing());
    EXPECT_EQ(fresh.mainSuperView(), &fresh);
    // Null does not clear the main super view; the grid falls back to itself.
    fresh.setMainSuperView(nullptr);
    EXPECT_EQ(fresh.mainSuperView(), &fresh);
    ASSERT_NE(dynamic_cast<QvGridViewLayoutVerticalStrategy*>(fresh.layoutStrategy()), nullptr);
    EXPECT_FALSE(fresh.scrollView()->isPagingEnabled());
    // -1 means that no position is loaded or chosen, since 0 is a real position.
    EXPECT_EQ(fresh.firstPositionLoaded(), -1);
    EXPECT_EQ(fresh.lastPositionLoaded(), -1);
    EXPECT_EQ(fresh.sortFuturePosition(), -1);
    EXPECT_EQ(fresh.numberOfItems(), 0);
    EXPECT_EQ(fresh.dequeueReusableCell(), nullptr);
}

TEST_P(GridTest, KeepsOnlyTheRowsNearTheViewWhileScrollingThrough120Items) {
    make(119);
    ASSERT_EQ(grid->numberOfItems(), 120);
    // Rows 0 to 4 of a 748 high view with rows 224.6 apart.
    EXPECT_EQ(loadedPositions(), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // The swipes back make the offset smaller again, so the largest value is caught while
    // scrolling and proves that the grid really went far down.
    qreal furthest = 0;
    QObject::connect(grid->scrollView(), &QvGridScrollArea::scrolled, grid.get(),
                     [&] { furthest = qMax(furthest, grid->scrollView()->contentOffset().y()); });
    // Down the grid and part of the way back.
    for (int i = 0; i < 12; ++i) {
        // Each swipe drags the content up by 500, so twelve of them pass the 3000 asked for below
        // with room to spare. The advance by zero lets recycling run between swipes; without it
        // the cells that left would pile up and the limit on cells made could fail.
        driver->swipe(area(), {300, 600}, {300, 100}, 5);
        Scheduler::advance(0);
    }
    for (int i = 0; i < 2; ++i) {
        driver->swipe(area(), {300, 100}, {300, 600}, 5);
        Scheduler::advance(0);
    }
    ASSERT_GT(furthest, 3000);
    const QPointF offset = grid->scrollView()->contentOffset();
    ASSERT_LT(offset.y(), furthest);
    // The exact resting offset is not fixed by the test, so the expected positions are worked out
    // from the offset reached. The range may run past the last item, hence the cut at 120.
    const QvGridRange range = grid->layoutStrategy()->rangeOfPositionsInBoundsFromOffset(offset);
    QList<int> expected;
    for (int p = range.location; p < qMin(120, range.location + range.length); ++p)
        expected.append(p);
    EXPECT_EQ(loadedPositions(), expected);
    EXPECT_EQ(grid->firstPositionLoaded(), range.location);
    // The cells that left went to the reuse set and came back from it: as
    // recycling follows loading, at most the cells of two ranges ever exist.
    EXPECT_LE(source->cellsMade, 2 * 21);
    // 21 is the longest range, seven rows of three: one row above, and up to six more when the
    // view starts low in a row. More cells asked for than made means that some were reused.
    EXPECT_GT(source->cellsAsked, source->cellsMade);
    // A cell that is neither in the grid nor waiting for reuse would be lost; this sum shows that
    // none is.
    EXPECT_EQ(grid->reusableCellCount() + grid->itemSubviews().size(), source->cellsMade);

    // A low-memory notice lets the waiting cells go.
    grid->receivedMemoryWarningNotification();
    EXPECT_EQ(grid->reusableCellCount(), 0);
}

// The offset is checked straight after each reload, without settling, so the reload itself must
// keep or clamp it.
TEST_P(GridTest, ReloadKeepsTheOffsetWithinTheNewLimitsOrClampsIt) {
    make(59);
    grid->scrollView()->setContentOffset({0, 1500});
    settle();
    grid->reloadData();
    EXPECT_EQ(grid->scrollView()->contentOffset(), QPointF(0, 1500));
    // Eight pages and the add cell make three rows: 3 x 224.6 rounded up is 674, less 20 plus 10
    // of insets gives 664, which fits the height of 748.
    source->pageCodes = source->pageCodes.mid(0, 8);
    grid->reloadData();
    // Three rows: the content fits, so the only offset left is the top.
    EXPECT_EQ(grid->scrollView()->contentOffset(), QPointF(0, 0));
    settle();
    EXPECT_EQ(loadedPositions(), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_P(GridTest, TapsAreReportedForEveryCellButNotOnEmptySpaceOrWhileEditing) {
    make(4);
    driver->tap(area(), centreOf(2));
    driver->tap(area(), centreOf(4)); // the add cell
    driver->tap(area(), {560, 700});  // below the items
    EXPECT_EQ(source->taps, QList<int>({2, 4}));
    grid->setEditing(true);
    driver->tap(area(), centreOf(1));
    EXPECT_EQ(source->taps, QList<int>({2, 4}));
}

// A finger held on a cell while the grid changes taps, when lifted, only
// the cell it went down on, still in its place: a cell reloaded, or another
// cell moved under the finger, takes no tap.
TEST_P(GridTest, APressHeldWhileTheGridChangesTapsOnlyTheCellItBeganOn) {
    const struct {
        const char* name;
        // The source and grid come in as arguments because each case builds new ones, after this
        // table has been set up.
        std::function<void(FakeGridSource&, QvGridView&)> change;
        QList<int> taps;
    } cases[] = {
        {"a page added after it",
         [](FakeGridSource& s, QvGridView& g) {
             // The source changes before the grid is told, because the grid asks it for the new
             // cell. Position 4 lies behind the pressed cell, which keeps its place and its tap.
             s.pageCodes.insert(4, "new");
             g.insertObjectAtIndex(4);
         },
         {1}},
        {"another page reloaded", [](FakeGridSource&, QvGridView& g) { g.reloadObjectAtIndex(3); }, {1}},
        {"a page added before it",
         [](FakeGridSource& s, QvGridView& g) {
             // Inserting at 0 pushes the pressed cell on to position 2 and brings another under
             // the finger, so neither of them may report a tap.
             s.pageCodes.insert(0, "new");
             g.insertObjectAtIndex(0);
         },
         {}},
        {"it and another swapped", [](FakeGridSource&, QvGridView& g) { g.swapObjectAtIndex(1, 3); }, {}},
        {"it reloaded", [](FakeGridSource&, QvGridView& g) { g.reloadObjectAtIndex(1); }, {}},
        {"the grid reloaded", [](FakeGridSource&, QvGridView& g) { g.reloadData(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The driver points at the grid of the previous case, which make() is about to replace.
        driver.reset();
        make(6);
        // Only zero time passes while the finger is down, so the press stays shorter than 0.2
        // seconds and does not turn into a drag.
        driver->press(area(), centreOf(1));
        c.change(*source, *grid);
        settle();
        driver->release(area(), centreOf(1));
        EXPECT_EQ(source->taps, c.taps);
        // The next tap is taken as ever.
        source->taps.clear();
        // The outcome of the held press must not linger: one new tap gives one report.
        driver->tap(area(), centreOf(1));
        EXPECT_EQ(source->taps, QList<int>{1});
    }
}

TEST_P(GridTest, SwapStyleExchangesAndRelabelsEveryLoadedCell) {
    make(6);
    // The first point is still inside item 0 and exchanges nothing. Crossing item 1 gives 2 1 3 4
    // 5 6, and crossing item 4 then exchanges positions 1 and 4, giving 2 5 3 4 1 6.
    dragItem(0, {centreOf(0) + QPointF(20, 0), centreOf(1), centreOf(4)});
    ASSERT_NE(grid->sortMovingItem(), nullptr);
    EXPECT_EQ(source->started, 1);
    EXPECT_TRUE(grid->sortMovingItem()->isInShakingMode());
    EXPECT_EQ(source->exchanges, (QList<QPair<int, int>>{{0, 1}, {1, 4}}));
    EXPECT_EQ(source->pageCodes, QStringList({"2", "5", "3", "4", "1", "6"}));
    EXPECT_EQ(grid->sortMovingItem()->showLabelString(), "1");
    // Every cell in place shows its position's label; the dragged one floats.
    EXPECT_EQ(labels(), QStringList({"2", "5", "3", "4", "-", "6", ""}));
    driver->release(area(), centreOf(4));
    EXPECT_EQ(grid->sortMovingItem(), nullptr);
    EXPECT_EQ(source->ended, 1);
    EXPECT_EQ(labels(), QStringList({"2", "5", "3", "4", "1", "6", ""}));
    EXPECT_EQ(grid->cellForItemAtIndex(4)->frame(),
              QRectF(grid->layoutStrategy()->originForItemAtPosition(4), QSizeF(172, 204.6)));
    EXPECT_FALSE(grid->cellForItemAtIndex(4)->isInShakingMode());
}

TEST_P(GridTest, PushStyleMovingOneToFourLowersTheCellsBetween) {
    make(6);
    grid->setStyle(0);
    // Pointers are kept because the moves change which cell a position finds, and the test has to
    // follow the cells themselves.
    QvGridViewCell* at[5];
    for (int i = 0; i < 5; ++i)
        at[i] = grid->cellForItemAtIndex(i);
    dragItem(1, {centreOf(1) + QPointF(0, 20), centreOf(4)});
    EXPECT_EQ(source->moves, (QList<QPair<int, int>>{{1, 4}}));
    // With the offset of 50, tag 51 is position 1: the cells from 2 to 4 each drop by one, while
    // the cell before the range keeps its tag.
    EXPECT_EQ(at[2]->tag(), 51);
    EXPECT_EQ(at[3]->tag(), 52);
    EXPECT_EQ(at[4]->tag(), 53);
    EXPECT_EQ(at[0]->tag(), 50);
    // The lifted cell gives up its tag, so a lookup by position cannot find it until the release
    // gives it 54, position 4.
    EXPECT_EQ(at[1]->tag(), 0);
    EXPECT_EQ(at[4]->frame().topLeft(), grid->layoutStrategy()->originForItemAtPosition(3));
    driver->release(area(), centreOf(4));
    EXPECT_EQ(at[1]->tag(), 54);
    EXPECT_EQ(source->pageCodes, QStringList({"1", "3", "4", "5", "2", "6"}));
}

TEST_P(GridTest, DropsOnTheAddCellOnEmptySpaceAndBeyondTheItemsChangeNothing) {
    make(4); // items 0-3, the add cell 4
    const QPointF emptyBelow(300, 700);
    // Left inset, one item and half the column gap of 10: the middle of the gap between the first
    // two columns.
    const QPointF gap = grid->scrollView()->fromContent({5 + 172 + 5, 100});
    // Five items fill positions 0 to 4, so the place of position 5 is empty although it lies in
    // the row of the add cell.
    dragItem(2, {centreOf(2) + QPointF(0, 20), centreOf(4), gap, emptyBelow, centreOf(5)});
    EXPECT_TRUE(source->exchanges.isEmpty());
    // The future position stays at the last valid one, here where the drag began, and that is
    // where the release puts the cell back.
    EXPECT_EQ(grid->sortFuturePosition(), 2);
    driver->release(area(), centreOf(5));
    EXPECT_EQ(source->pageCodes, QStringList({"1", "2", "3", "4"}));
    ASSERT_NE(grid->cellForItemAtIndex(2), nullptr);
    EXPECT_EQ(grid->cellForItemAtIndex(2)->showLabelString(), "3");
    EXPECT_EQ(grid->cellForItemAtIndex(2)->frame().topLeft(),
              grid->layoutStrategy()->originForItemAtPosition(2));
}

TEST_P(GridTest, AFingerInTheLowerEdgeZoneScrollsHalfAnItemAtATimeToTheLimit) {
    make(29); // 30 items, ten rows
    QList<qreal> offsets;
    QObject::connect(grid->scrollView(), &QvGridScrollArea::scrolled, grid.get(),
                     [&] { offsets.append(grid->scrollView()->contentOffset().y()); });
    // Resting mid-grid: the check comes back every half second and scrolls nothing.
    dragItem(0, {centreOf(0) + QPointF(0, 30), {300, 300}});
    driver->hold(2.0);
    EXPECT_TRUE(offsets.isEmpty());
    // Into the zone one item high above the lower edge: nothing until the next check.
    driver->move(area(), {300, 700});
    EXPECT_TRUE(offsets.isEmpty());
    // Half a second reaches the next check. As the animations are instant, this one hold is enough
    // for the whole run of steps down to the limit.
    driver->hold(0.5);
    const qreal limit = grid->maxPossibleContentOffset().y();
    ASSERT_GT(limit, 1000);
    ASSERT_FALSE(offsets.isEmpty());
    EXPECT_DOUBLE_EQ(offsets.last(), limit);
    // The last step is left out because it is cut short. Ten rows give a limit of about 2236 - 748
    // = 1488: fourteen steps of 102.3 reach 1432.2, and a full fifteenth would reach 1534.5.
    for (int i = 0; i + 1 < offsets.size(); ++i)
        EXPECT_NEAR(offsets[i], 102.3 * (i + 1), 1e-6);
    // The dragged cell followed the finger down the grid.
    EXPECT_GT(grid->sortFuturePosition(), 20);
    driver->release(area(), {300, 700});
    EXPECT_EQ(grid->sortMovingItem(), nullptr);
}

TEST_P(GridTest, AGridSmallerThanItsViewNeverScrollsToANegativeOffset) {
    // At this width the three items fit in one row, 205 + 10 = 215 high in a view of 240. A plain
    // difference would be -25, so the limit has to stop at 0, even with the finger in the edge
    // zone.
    make(2, true, {768, 240});
    EXPECT_EQ(grid->maxPossibleContentOffset(), QPointF(0, 0));
    dragItem(0, {centreOf(0) + QPointF(0, 20), {100, 230}});
    driver->hold(1.0);
    EXPECT_EQ(grid->scrollView()->contentOffset(), QPointF(0, 0));
    driver->release(area(), {100, 230});
}

TEST_P(GridTest, NoLongPressWhileEditingOrWithoutASortingDelegate) {
    make(6, false);
    dragItem(1, {centreOf(1) + QPointF(0, 20), centreOf(3)});
    EXPECT_EQ(grid->sortMovingItem(), nullptr);
    driver->release(area(), centreOf(3));

    // The delegate is now there, so from here on only edit mode can be what keeps the cell from
    // lifting.
    grid->setSortingDelegate(source.get());
    grid->setEditing(true);
    dragItem(1, {centreOf(1) + QPointF(0, 20), centreOf(3)});
    EXPECT_EQ(grid->sortMovingItem(), nullptr);
    driver->release(area(), centreOf(3));
    EXPECT_TRUE(source->exchanges.isEmpty());
}

TEST_P(GridTest, NoLongPressWhileTheContentGlides) {
    if (GetParam() == Pointer::Touch)
        GTEST_SKIP() << "a flick's speed is only exact with the mouse's clock";
    make(59);
    // With instant animations the glide would be over before the press; here it has to be still
    // running.
    Animator::setInstant(false);
    driver->swipe(area(), {300, 600}, {300, 200}, 4);
    ASSERT_TRUE(grid->scrollView()->isDecelerating());
    driver->press(area(), centreOf(7));
    driver->hold(0.5);
    EXPECT_EQ(grid->sortMovingItem(), nullptr);
    driver->release(area(), centreOf(7));
    // Ends the glide without waiting for it, so no animation is left running on the grid when the
    // test is torn down.
    Animator::finishAll(grid.get());
    EXPECT_FALSE(grid->scrollView()->isDecelerating());
}

TEST_P(GridTest, EditModeNeedsDeleteSupportAndChangesOnce) {
    make(4);
    // Edit mode is refused as long as the source does not support deleting, and the same call
    // works once it does.
    source->deletes = false;
    grid->setEditing(true);
    EXPECT_FALSE(grid->isEditing());
    source->deletes = true;
    grid->setEditing(true);
    EXPECT_TRUE(grid->isEditing());
    QvGridViewCell* cell = grid->cellForItemAtIndex(1);
    EXPECT_TRUE(cell->isEditing());
    EXPECT_TRUE(platform::Shake::isShaking(cell));
    EXPECT_FALSE(platform::Shake::isShaking(grid->cellForItemAtIndex(4))); // the add cell
    grid->setEditing(true);
    // Counting the animations by object name shows that switching edit mode on twice does not
    // stack a second shake on the cell.
    EXPECT_EQ(cell->findChildren<QObject*>("shakeAnimation").size(), 1);
    grid->setEditing(false);
    EXPECT_FALSE(cell->isEditing());
    EXPECT_FALSE(platform::Shake::isShaking(cell));
}

TEST_P(GridTest, ADeleteInEditModeReportsTheCurrentPositionAndTheCellsCloseUp) {
    make(6);
    // Moved first, so the cell's position is no longer the one it was made for.
    dragItem(5, {centreOf(5) + QPointF(0, 20), centreOf(4)});
    driver->release(area(), centreOf(4));
    ASSERT_EQ(source->pageCodes, QStringList({"1", "2", "3", "4", "6", "5"}));
    grid->setEditing(true);
    QvGridViewCell* going = grid->cellForItemAtIndex(4);
    QvGridViewCell* next = grid->cellForItemAtIndex(5);
    // The button's frame is relative to its cell, so it is moved by the cell's origin into content
    // coordinates before being mapped to the screen.
    const QRectF button = going->deleteButton()->frame().translated(going->frame().topLeft());
    driver->tap(area(), grid->scrollView()->fromContent(button.center()));
    // This cell was made for position 5 and now sits at 4. Reporting the old position would delete
    // page 5 instead of page 6.
    EXPECT_EQ(source->deleted, QList<int>({4}));
    EXPECT_EQ(source->pageCodes, QStringList({"1", "2", "3", "4", "5"}));
    settle();
    EXPECT_EQ(grid->numberOfItems(), 6);
    EXPECT_EQ(next->tag(), 54);
    EXPECT_EQ(next->frame().topLeft(), grid->layoutStrategy()->originForItemAtPosition(4));
    EXPECT_EQ(loadedPositions(), QList<int>({0, 1, 2, 3, 4, 5}));
    // Five pages are left, so position 5 is the add cell, for which isAction() answers false.
    EXPECT_TRUE(grid->cellForItemAtIndex(5) != nullptr && !grid->cellForItemAtIndex(5)->isAction());
}

TEST_P(GridTest, ItemOperationsInsertSwapAndReloadCells) {
    make(6);
    source->pageCodes.insert(2, "new");
    grid->insertObjectAtIndex(2);
    settle();
    EXPECT_EQ(grid->numberOfItems(), 8);
    EXPECT_EQ(grid->cellForItemAtIndex(2)->showLabelString(), "new");
    EXPECT_EQ(grid->cellForItemAtIndex(3)->showLabelString(), "3");
    EXPECT_EQ(grid->cellForItemAtIndex(7)->isAction(), false);

    QvGridViewCell* first = grid->cellForItemAtIndex(0);
    QvGridViewCell* sixth = grid->cellForItemAtIndex(5);
    // Only the cells trade places here; the source is not changed, so the check compares cell
    // pointers and not labels.
    grid->swapObjectAtIndex(0, 5);
    EXPECT_EQ(grid->cellForItemAtIndex(5), first);
    EXPECT_EQ(grid->cellForItemAtIndex(0), sixth);
    EXPECT_EQ(first->frame().topLeft(), grid->layoutStrategy()->originForItemAtPosition(5));

    source->pageCodes[1] = "re";
    QvGridViewCell* old = grid->cellForItemAtIndex(1);
    grid->reloadObjectAtIndex(1);
    // A reload puts another cell in the slot instead of relabelling the old one, so a pointer kept
    // from before no longer belongs to that position.
    ASSERT_NE(grid->cellForItemAtIndex(1), old);
    EXPECT_EQ(grid->cellForItemAtIndex(1)->showLabelString(), "re");
    EXPECT_EQ(grid->cellForItemAtIndex(1)->opacity(), 1);
}

TEST_P(GridTest, ScrollingToAnItemShowsItAndClampsTheIndex) {
    make(59);
    grid->scrollToObjectAtIndex(45, false);
    const QRectF item(grid->layoutStrategy()->originForItemAtPosition(45), QSizeF(172, 204.6));
    const QRectF shown(grid->scrollView()->contentOffset(), QSizeF(588, 748));
    EXPECT_TRUE(shown.contains(item));
    // Indexes out of range are clamped to the first and last item. The animated calls can be
    // checked at once only because animations are instant.
    grid->scrollToObjectAtIndex(-3, true);
    EXPECT_EQ(grid->scrollView()->contentOffset(), QPointF(0, 0));
    grid->scrollToObjectAtIndex(500, true);
    EXPECT_DOUBLE_EQ(grid->scrollView()->contentOffset().y(), grid->maxPossibleContentOffset().y());
}

TEST_P(GridTest, RendersFourteenCellsInEditModeAndWhileDraggingInBothOrientations) {
    const bool mouse = GetParam() == Pointer::Mouse;
    if (!mouse)
        GTEST_SKIP() << "the pictures are drawn once";
    for (const QSize size : {QSize(768, 1004), QSize(1024, 748)}) {
        // Thirteen pages and the add cell. With the gap of 26 set below, the narrow size fits
        // three a row, and the wide one five: 5 x 198 - 26 = 964 of 1004.
        make(13, true, size);
        grid->setItemSpacing(26);
        grid->setItemHSpacing(35);
        grid->setMinEdgeInsets({10, 30, 10, -5});
        settle();
        grid->setEditing(true);
        const QString name = size.width() == 768 ? "portrait" : "landscape";
        grid->grab().save(renderDir() + "/terminal-grid-edit-" + name + ".png");
        grid->setEditing(false);
        dragItem(1, {centreOf(1) + QPointF(0, 20), centreOf(2) + QPointF(40, 30)});
        grid->grab().save(renderDir() + "/terminal-grid-drag-" + name + ".png");
        EXPECT_EQ(grid->grab().size(), size);
        driver->release(area(), centreOf(2));
        driver.reset();
    }
}

TEST_P(GridTest, TheLayoutAfterARotationNoticeCrossFadesOnce) {
    if (GetParam() == Pointer::Touch)
        GTEST_SKIP() << "no input";
    make(20);
    Animator::setInstant(false);
    // The notice comes before the resize and marks the next layout as the one to cross-fade.
    Q_EMIT platform::Device::instance().willRotate(3);
    grid->resize(1024, 748);
    grid->layoutIfNeeded();
    const auto snapshots = [&] {
        return grid->scrollView()->findChildren<QWidget*>("platformSnapshot").size();
    };
    EXPECT_EQ(snapshots(), 1);
    // At 1024 wide five items fit in a row, so item 3 moves up from the second row to the first,
    // under the snapshot of the old layout.
    EXPECT_EQ(grid->cellForItemAtIndex(3)->frame().topLeft(),
              grid->layoutStrategy()->originForItemAtPosition(3));
    Animator::finishAll(grid.get());
    // The finished snapshot is removed by a deferred delete, which has to run before the second
    // count can be zero.
    flushDeletes();
    grid->resize(768, 748);
    grid->layoutIfNeeded();
    EXPECT_EQ(snapshots(), 0);
}

// Runs the whole suite once for each kind of pointer; the function gives the two runs readable
// names.
INSTANTIATE_TEST_SUITE_P(Input, GridTest, ::testing::Values(Pointer::Mouse, Pointer::Touch),
                         [](const auto& info) { return info.param == Pointer::Mouse ? "Mouse" : "Touch"; });

} // namespace
