// The grid's two-finger transformation on a test grid with full size on,
// driven by two-point touch sequences on the manual clock.
#include "FakeGridSource.h"
#include "editor/QvGridScrollArea.h"
#include "editor/QvGridView.h"
#include "editor/QvGridViewCell.h"
#include "editor/QvGridViewCellLabel.h"
#include "editor/QvGridViewTransformationDelegate.h"
#include "platform/Animator.h"
#include "platform/PanRecognizer.h"
#include "platform/PinchRecognizer.h"
#include "platform/RotationRecognizer.h"
#include "platform/Scheduler.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"

#include <QDir>
#include <QGraphicsView>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

using platform::Animator;
using platform::Scheduler;
using Pointer = InputDriver::Pointer;
using Pair = InputDriver::FingerPair;

namespace {

// Answers with a yellow card of `size` (none without `givesView`) and
// records what it was told.
class RecordingTransformDelegate : public QvGridViewTransformationDelegate {
public:
    // Only the position is recorded, so the tests can compare the order and number of questions
    // with plain strings.
    QSizeF sizeInFullSizeForCell(QvGridView*, QvGridViewCell*, int atIndex) override {
        calls << QString("size %1").arg(atIndex);
        return size;
    }
    // The delegate keeps no pointer to the view it makes, so the view belongs to whoever asked.
    // Null is an allowed answer and stands for a cell without a full-size view.
    QGraphicsWidget* fullSizeViewForCell(QvGridView*, QvGridViewCell*, int atIndex) override {
        calls << QString("view %1").arg(atIndex);
        return givesView ? new GridSwatch(Qt::yellow, "full size") : nullptr;
    }
    void didStartTransformingCell(QvGridView*, QvGridViewCell*) override { calls << "start"; }
    void didEnterFullSizeForCell(QvGridView*, QvGridViewCell*) override { calls << "enter"; }
    void didEndTransformingCell(QvGridView*, QvGridViewCell*) override { calls << "end"; }

    // Centred on the portrait screen of 768 x 1004 this size lands at (134, 202). Tests that want
    // another answer change these fields before the gesture, since make() clears only the calls.
    QSizeF size{500, 600};
    bool givesView = true;
    QStringList calls;
};

// A screen of 768 x 1004 with a grid of eight pages and the add cell, three
// a row, at (90, 128): mainSuperView is the screen.
class GridTransformationTest : public ::testing::Test {
public:
    void SetUp() override {
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        Animator::setInstant(true);
        make({768, 1004});
    }
    // The grid has no reset of its own: it is a child of the screen and is deleted with it. The
    // driver points at the screen and so has to go before it.
    void TearDown() override {
        driver.reset();
        screen.reset();
        Animator::setInstant(false);
        Scheduler::reset();
    }
    // Can be called again within a test for a fresh grid. The driver goes first, then the new
    // screen replaces the old one and takes the old grid with it, so cell pointers from before
    // must not be used afterwards.
    void make(QSize size) {
        driver.reset();
        delegate.calls.clear();
        screen = std::make_unique<QWidget>();
        screen->resize(size);
        grid = new QvGridView(QRectF(90, 128, 588, 600), screen.get());
        // A lifted cell is spread over this view, not over the grid, so it can grow past the
        // grid's edges.
        grid->setMainSuperView(screen.get());
        grid->setEnableFullSize(true);
        grid->setTransformDelegate(&delegate);
        grid->setSortingDelegate(&source);
        grid->setDataSource(&source);
        screen->show();
        settle();
        // The driver works on the whole screen because fingers may land or move outside the grid
        // once a cell is lifted.
        driver = std::make_unique<InputDriver>(screen.get(), Pointer::Touch);
    }
    void settle() {
        grid->layoutIfNeeded();
        Scheduler::advance(0);
    }
    QWidget* area() const { return grid->scrollView()->viewport(); }
    // An item's centre on screen.
    QPointF centreOf(int position) const {
        // Goes from content to viewport and from there to the screen, since the grid itself sits
        // at (90, 128). The point is half the width across and a little below half the height.
        const QPointF origin = grid->layoutStrategy()->originForItemAtPosition(position);
        return area()->mapTo(screen.get(), grid->scrollView()->fromContent(origin + QPointF(86, 110)));
    }
    // The fingers lie level and equally far from the centre, so changing the distance alone
    // neither turns nor slides the content.
    static Pair apart(QPointF centre, qreal distance) {
        return {centre - QPointF(distance / 2, 0), centre + QPointF(distance / 2, 0)};
    }
    // Two fingers 60 apart over the point, spread in even steps until they
    // are `scale` times as far apart, and lifted.
    void pinchAt(QPointF centre, qreal scale, int steps = 5, qreal from = 60) {
        // For a scale of 2.1 the distance goes from 60 to 126 in five steps of 13.2. The finish is
        // still pending on return, so a test can look at the lifted cell before it advances the
        // clock.
        QList<Pair> path;
        for (int i = 0; i <= steps; ++i)
            path.append(apart(centre, from + (from * scale - from) * i / steps));
        driver->twoFingers(screen.get(), path);
    }
    QGraphicsWidget* content(QvGridViewCell* cell) const { return cell->contentView(); }
    // Turning by an angle t and scaling by s gives m11 = s cos t and m12 = s sin t, so the
    // hypotenuse is the scale however far the content is turned.
    static qreal scaleOf(const QGraphicsItem* view) {
        const QTransform t = QvGridViewCell::centredTransform(view);
        return std::hypot(t.m11(), t.m12());
    }
    // The cast gives null while the pinch watches something other than a graphics view, so callers
    // check the result first.
    QGraphicsView* fullSizeLayer() const {
        return qobject_cast<QGraphicsView*>(grid->pinchGesture()->view());
    }
    // Goes through what a transformation changes: tag and frame, content, full-size view,
    // background, label and the views the recognisers watch. Something left over here would show
    // up in the next gesture.
    void expectBackInSlot(QvGridViewCell* cell, int position) {
        EXPECT_FALSE(grid->isInTransformingState());
        EXPECT_EQ(grid->cellForItemAtIndex(position), cell);
        EXPECT_EQ(cell->frame(),
                  QRectF(grid->layoutStrategy()->originForItemAtPosition(position), source.itemSize));
        EXPECT_EQ(content(cell)->geometry(), QRectF(QPointF(), source.itemSize));
        EXPECT_TRUE(QvGridViewCell::centredTransform(content(cell)).isIdentity());
        EXPECT_EQ(cell->fullSizeView(), nullptr);
        EXPECT_EQ(cell->backgroundColor().alpha(), 0);
        EXPECT_TRUE(cell->showLabel()->isVisible());
        // The casts give the list a single element type; two different recogniser pointers would
        // not compile.
        for (platform::GestureRecognizer* r :
             {static_cast<platform::GestureRecognizer*>(grid->pinchGesture()),
              static_cast<platform::GestureRecognizer*>(grid->panGesture())})
            EXPECT_EQ(r->view(), grid);
    }

    // Eight pages, so the add cell is at position 8. Source and delegate are declared before the
    // screen and so outlive the grid that points to them.
    FakeGridSource source{8};
    RecordingTransformDelegate delegate;
    std::unique_ptr<QWidget> screen;
    QvGridView* grid = nullptr;
    std::unique_ptr<InputDriver> driver;
};

TEST_F(GridTransformationTest, TwoFingersStartNothingUnlessAdmitted) {
    const struct {
        const char* name;
        std::function<void(QvGridView*, RecordingTransformDelegate*)> prepare;
        // The fingers are a function, not fixed points, because their places depend on the grid
        // that is built anew for each case.
        std::function<Pair(GridTransformationTest*)> fingers;
    } cases[] = {
        {"full size off", [](QvGridView* g, auto*) { g->setEnableFullSize(false); },
         [](auto* t) {
             return apart(t->centreOf(1), 60);
         }},
        {"no delegate", [](QvGridView* g, auto*) { g->setTransformDelegate(nullptr); },
         [](auto* t) {
             return apart(t->centreOf(1), 60);
         }},
        {"editing", [](QvGridView* g, auto*) { g->setEditing(true); },
         [](auto* t) {
             return apart(t->centreOf(1), 60);
         }},
        {"on two cells", [](auto*, auto*) {},
         [](auto* t) {
             return Pair(t->centreOf(0), t->centreOf(1));
         }},
        {"one finger off the items", [](auto*, auto*) {},
         [](auto* t) {
             // 110 to the right of the centre is 24 past the item's edge at 86, in the free space
             // beside the last column.
             return Pair(t->centreOf(2), t->centreOf(2) + QPointF(110, 0));
         }},
        {"on the add cell", [](auto*, auto*) {},
         [](auto* t) {
             return apart(t->centreOf(8), 60);
         }},
    };
    for (const auto& c : cases) {
        make({768, 1004});
        c.prepare(grid, &delegate);
        const Pair start = c.fingers(this);
        // Each finger moves out by 60 in two steps, from 60 apart to 180 in most cases. That is
        // far more than a pinch needs, so a refusal cannot be put down to too little movement.
        driver->twoFingers(screen.get(), {start,
                                          {start.first - QPointF(30, 0), start.second + QPointF(30, 0)},
                                          {start.first - QPointF(60, 0), start.second + QPointF(60, 0)}});
        // A whole second lets a delayed finish run as well, in case a gesture had begun unnoticed.
        Scheduler::advance(1);
        EXPECT_FALSE(grid->isInTransformingState()) << c.name;
        EXPECT_TRUE(delegate.calls.isEmpty()) << c.name << ": " << delegate.calls.join(", ").toStdString();
        EXPECT_EQ(grid->cellForItemAtIndex(1)->frame().topLeft(),
                  grid->layoutStrategy()->originForItemAtPosition(1))
            << c.name;
    }
}

TEST_F(GridTransformationTest, APinchEndingAt2Point1OpensTheFullSizeView) {
    // Fetched before the pinch, because a lifted cell can no longer be found by its position.
    QvGridViewCell* cell = grid->cellForItemAtIndex(4);
    pinchAt(centreOf(4), 2.1);
    // Lifted over the screen, not yet open.
    ASSERT_EQ(grid->transformingItem(), cell);
    EXPECT_EQ(grid->cellForItemAtIndex(4), nullptr);
    EXPECT_EQ(cell->frame(), QRectF(0, 0, 768, 1004));
    // The last scale follows the fingers, 126 / 60, while the content multiplies up one factor per
    // step: about 1.22 five times, or 2.7. That is why the check on the content only asks for more
    // than 2.
    EXPECT_NEAR(grid->lastScale(), 2.1, 1e-9);
    EXPECT_FALSE(cell->showLabel()->isVisible());
    EXPECT_GT(scaleOf(content(cell)), 2);
    EXPECT_EQ(delegate.calls, QStringList({"size 4", "view 4", "start"}));
    EXPECT_EQ(cell->fullSize(), QSizeF(500, 600));

    // The end of a gesture only schedules the finish; it runs 0.1 seconds later and is what opens
    // the view.
    Scheduler::advance(0.1);
    cell->layoutIfNeeded();
    EXPECT_TRUE(grid->isInFullSizeMode());
    EXPECT_TRUE(cell->isInFullSizeMode());
    EXPECT_EQ(delegate.calls.last(), "enter");
    // The size the delegate gave, centred on the screen: (768 - 500) / 2 = 134 and (1004 - 600) /
    // 2 = 202.
    EXPECT_EQ(cell->fullSizeView()->geometry(), QRectF(134, 202, 500, 600));
    EXPECT_DOUBLE_EQ(cell->fullSizeView()->opacity(), 1);
    EXPECT_DOUBLE_EQ(content(cell)->opacity(), 0);
    // The content is hidden and its transform reset, with the last scale back at 1, so the next
    // gesture does not start from the old 2.1.
    EXPECT_TRUE(QvGridViewCell::centredTransform(content(cell)).isIdentity());
    EXPECT_NEAR(cell->backgroundColor().alphaF(), 0.9, 1e-3);
    EXPECT_EQ(grid->lastScale(), 1);
    // The recognisers watch the opened view now.
    ASSERT_NE(fullSizeLayer(), nullptr);
    EXPECT_EQ(grid->rotationGesture()->view(), fullSizeLayer());
    EXPECT_EQ(grid->panGesture()->view(), fullSizeLayer());
    // The layer has to take input itself now, or gestures on the opened view would pass through to
    // what lies below.
    EXPECT_FALSE(fullSizeLayer()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(GridTransformationTest, APinchEndingAt2FliesBackAndTheGridTakesANewGesture) {
    QvGridViewCell* cell = grid->cellForItemAtIndex(4);
    // Exactly 2 is not enough: the scale has to be greater than 2 to open the view.
    pinchAt(centreOf(4), 2.0);
    EXPECT_EQ(grid->lastScale(), 2.0);
    Scheduler::advance(0.1);
    EXPECT_FALSE(grid->isInFullSizeMode());
    expectBackInSlot(cell, 4);
    EXPECT_EQ(delegate.calls, QStringList({"size 4", "view 4", "start", "end"}));

    delegate.calls.clear();
    QvGridViewCell* other = grid->cellForItemAtIndex(1);
    // A second cell can be lifted straight after the first has landed, and the delegate is asked
    // afresh for its size and view.
    pinchAt(centreOf(1), 1.5);
    EXPECT_EQ(grid->transformingItem(), other);
    EXPECT_EQ(delegate.calls, QStringList({"size 1", "view 1", "start"}));
    Scheduler::advance(0.1);
    EXPECT_EQ(delegate.calls.last(), "end");
}

TEST_F(GridTransformationTest, TheFinishRunsOnce0Point1SecondsAfterTheLastGestureEnded) {
    QvGridViewCell* cell = grid->cellForItemAtIndex(0);
    pinchAt(centreOf(0), 1.5);
    // Stops short of the 0.1 seconds, so the finish is still waiting when the next gesture begins.
    Scheduler::advance(0.06);
    ASSERT_EQ(grid->transformingItem(), cell);
    // A turn and a slide on the lifted cell move the finish on.
    const QPointF c = centreOf(0);
    // The line between the fingers tilts to about 11 and then 20 degrees at nearly the same
    // distance, so this is mainly a turn.
    driver->twoFingers(screen.get(), {apart(c, 80),
                                      {c + QPointF(-40, -8), c + QPointF(40, 8)},
                                      {c + QPointF(-38, -14), c + QPointF(38, 14)}});
    EXPECT_NE(grid->lastRotation(), 0);
    // Together with the earlier wait this makes 0.12 seconds since the pinch ended. The cell is
    // still lifted, so the turn must have started the delay again.
    Scheduler::advance(0.06);
    EXPECT_EQ(grid->transformingItem(), cell);
    driver->twoFingers(screen.get(),
                       {apart(c, 80), apart(c + QPointF(20, 0), 80), apart(c + QPointF(40, 0), 80)});
    Scheduler::advance(0.08);
    EXPECT_EQ(grid->transformingItem(), cell);
    EXPECT_FALSE(delegate.calls.contains("end"));
    // 0.08 + 0.03 = 0.11 seconds after the slide, just past the delay. The long wait that follows
    // shows that the postponed finishes do not run as well.
    Scheduler::advance(0.03);
    EXPECT_EQ(delegate.calls.count("end"), 1);
    Scheduler::advance(1);
    EXPECT_EQ(delegate.calls, QStringList({"size 0", "view 0", "start", "end"}));
    EXPECT_EQ(grid->lastRotation(), 0);
    expectBackInSlot(cell, 0);
}

TEST_F(GridTransformationTest, AScalingStepBeyondTheLimitsLeavesTheContentAsItWas) {
    const struct {
        const char* name;
        // Distances between the fingers: the first gesture goes from the first to the second, the
        // next one from the second straight to the third.
        qreal from, to, jump;
    } cases[] = {
        // Spread to twice (1.2 ^ 5 large), then a new pinch to half:
        // 1 - (2 - 0.5), held at 0.5 / 2.49 = 0.2.
        {"too small", 60, 120, 60},
        // Closed to 0.6 (0.9 ^ 4 small), then a new pinch to five times:
        // 1 - (0.6 - 5), held at 3 / 0.66 = 4.6.
        {"too large", 120, 72, 360},
    };
    for (const auto& c : cases) {
        make({768, 1004});
        QvGridViewCell* cell = grid->cellForItemAtIndex(4);
        const QPointF at = centreOf(4);
        QList<Pair> path;
        // Both ways the fingers change by 12 a step, which is 0.2 of a start at 60 but only 0.1 of
        // a start at 120. The products named in the table depend on these step counts.
        const int steps = c.from < c.to ? 5 : 4;
        for (int i = 0; i <= steps; ++i)
            path.append(apart(at, c.from + (c.to - c.from) * i / steps));
        driver->twoFingers(screen.get(), path);
        const QTransform before = QvGridViewCell::centredTransform(content(cell));
        const qreal lastScale = grid->lastScale();
        // A single jump, so the one scaling step is refused as a whole and neither the content nor
        // the last scale moves.
        driver->twoFingers(screen.get(), {apart(at, c.to), apart(at, c.jump)});
        EXPECT_EQ(QvGridViewCell::centredTransform(content(cell)), before) << c.name;
        EXPECT_EQ(grid->lastScale(), lastScale) << c.name;
        Scheduler::advance(0.1);
    }
}

TEST_F(GridTransformationTest, GrippingTheOpenedViewGives2Point5AndAPinchInSendsItHome) {
    QvGridViewCell* cell = grid->cellForItemAtIndex(4);
    pinchAt(centreOf(4), 2.1);
    Scheduler::advance(0.1);
    cell->layoutIfNeeded();
    ASSERT_TRUE(grid->isInFullSizeMode());
    // Taken while the view is open, to show that the content comes back around the same centre
    // when gripped.
    const QPointF middle = cell->fullSizeView()->geometry().center();

    // Taken up where it opened: the pinch goes on from 2.5.
    const QPointF over = centreOf(1);
    // The fingers lie over item 1, but the opened view covers the screen, so they grip the opened
    // cell and do not start another.
    driver->twoFingers(screen.get(), {apart(over, 200), apart(over, 212)});
    EXPECT_FALSE(grid->isInFullSizeMode());
    EXPECT_FALSE(cell->isInFullSizeMode());
    // The fingers alone would give 212 / 200 = 1.06. The gesture's scale is set to 2.5 instead, so
    // the content does not shrink at once when gripped.
    EXPECT_EQ(grid->pinchGesture()->scale(), 2.5);
    EXPECT_NEAR(scaleOf(content(cell)), 2.5, 1e-9);
    EXPECT_LT(QLineF(content(cell)->geometry().center(), middle).length(), 1e-9);
    // The two views trade places again: the content is moved from here on, and the full-size view
    // waits hidden for the next opening.
    EXPECT_DOUBLE_EQ(content(cell)->opacity(), 1);
    EXPECT_DOUBLE_EQ(cell->fullSizeView()->opacity(), 0);
    // Still beyond twice the size: open again.
    Scheduler::advance(0.1);
    EXPECT_TRUE(grid->isInFullSizeMode());

    // The grip starts again from 2.5 at a distance of 212. Closing to 150 takes it down to about
    // 1.8, under the 2 needed to stay open.
    driver->twoFingers(screen.get(), {apart(over, 200), apart(over, 212), apart(over, 190), apart(over, 170),
                                      apart(over, 150)});
    EXPECT_LT(grid->lastScale(), 2);
    Scheduler::advance(0.1);
    expectBackInSlot(cell, 4);
    // The size, the view and the start are reported once for the whole flight, however often it
    // opens, and the end only when the cell is home.
    EXPECT_EQ(delegate.calls, QStringList({"size 4", "view 4", "start", "enter", "enter", "end"}));
}

TEST_F(GridTransformationTest, WhileACellIsTransformedEditingAndASecondCellWait) {
    QvGridViewCell* first = grid->cellForItemAtIndex(0);
    QvGridViewCell* second = grid->cellForItemAtIndex(2);
    pinchAt(centreOf(0), 1.5);
    // Edit mode is refused, not remembered: it has to be asked for again after the cell has
    // landed.
    grid->setEditing(true);
    EXPECT_FALSE(grid->isEditing());
    // A second two-finger gesture on another cell goes on with the first.
    pinchAt(centreOf(2), 1.5);
    EXPECT_EQ(grid->transformingItem(), first);
    EXPECT_EQ(grid->cellForItemAtIndex(2), second);
    EXPECT_EQ(delegate.calls.count("start"), 1);
    // The relayout leaves the lifted cell alone.
    grid->setItemSpacing(20);
    // The new spacing makes the layout place the cells again. The lifted one must keep its frame
    // over the whole screen, or it would jump back in mid-gesture.
    grid->layoutIfNeeded();
    EXPECT_EQ(first->frame(), QRectF(0, 0, 768, 1004));
    Scheduler::advance(0.1);
    grid->setEditing(true);
    EXPECT_TRUE(grid->isEditing());
}

TEST_F(GridTransformationTest, ATwoFingerSlideMovesTheContentAndALostFingerEndsIt) {
    QvGridViewCell* cell = grid->cellForItemAtIndex(4);
    const QPointF at = centreOf(4);
    const QPointF offset = grid->scrollView()->contentOffset();
    const Pair start = apart(at, 60);
    // The fingers are driven one by one, with their own numbers, because one of them has to be
    // lifted before the other.
    driver->press(screen.get(), start.first, 0);
    driver->press(screen.get(), start.second, 1);
    for (int i = 1; i <= 4; ++i) {
        driver->move(screen.get(), start.first + QPointF(15 * i, 10 * i), 0);
        driver->move(screen.get(), start.second + QPointF(15 * i, 10 * i), 1);
    }
    ASSERT_EQ(grid->transformingItem(), cell);
    // Scrolling is off during the gesture so that the same slide does not move the grid under the
    // lifted cell.
    EXPECT_FALSE(grid->scrollView()->isScrollEnabled());
    // Where the fingers went: the point between them moved by (60, 40).
    const QPointF moved = content(cell)->geometry().topLeft() - (at - QPointF(86, 110));
    EXPECT_NEAR(moved.x(), 60, 1e-9);
    EXPECT_NEAR(moved.y(), 40, 1e-9);
    driver->release(screen.get(), start.second + QPointF(60, 40), 1);
    // The pan ends on the next move of the finger that is left, not necessarily on the lift
    // itself, so this move comes before the check of the state.
    driver->move(screen.get(), start.first + QPointF(70, 40), 0);
    EXPECT_EQ(grid->panGesture()->state(), platform::GestureRecognizer::State::Cancelled);
    EXPECT_TRUE(grid->scrollView()->isScrollEnabled());
    const QPointF afterEnd = content(cell)->geometry().topLeft();
    driver->move(screen.get(), start.first + QPointF(120, 90), 0);
    // The remaining finger must neither drag the content on nor, although scrolling is allowed
    // again, scroll the grid.
    EXPECT_EQ(content(cell)->geometry().topLeft(), afterEnd);
    driver->release(screen.get(), start.first + QPointF(120, 90), 0);
    EXPECT_EQ(grid->scrollView()->contentOffset(), offset);
    Scheduler::advance(0.1);
    expectBackInSlot(cell, 4);
}

TEST_F(GridTransformationTest, ADelegateWithoutSizeOrViewStillOpensAndCloses) {
    // An empty size and no view: the cell still goes through opening and closing, just without a
    // full-size view to show.
    delegate.size = {};
    delegate.givesView = false;
    QvGridViewCell* cell = grid->cellForItemAtIndex(3);
    pinchAt(centreOf(3), 2.1);
    Scheduler::advance(0.1);
    EXPECT_TRUE(grid->isInFullSizeMode());
    EXPECT_EQ(cell->fullSizeView(), nullptr);
    const QPointF over = centreOf(0);
    // From 2.5 at 212 apart, closing to 130 leaves about 1.5, so the cell goes home.
    driver->twoFingers(screen.get(),
                       {apart(over, 200), apart(over, 212), apart(over, 170), apart(over, 130)});
    Scheduler::advance(0.1);
    expectBackInSlot(cell, 3);
    // A gesture cancelled by the system ends like a lifted one.
    QList<Pair> path{apart(centreOf(3), 60), apart(centreOf(3), 90)};
    // The last argument ends the touches with a cancel. The cell is lifted all the same and still
    // needs the delayed finish to return.
    driver->twoFingers(screen.get(), path, true);
    ASSERT_TRUE(grid->isInTransformingState());
    Scheduler::advance(0.1);
    expectBackInSlot(cell, 3);
}

// For a person to look at: the test grid with a lifted cell and with an
// opened full-size view, in both orientations.
TEST_F(GridTransformationTest, RendersAnOpenedFullSizeViewInBothOrientations) {
    const QString dir = renderDir();
    QDir().mkpath(dir);
    for (const QSize size : {QSize(768, 1004), QSize(1024, 748)}) {
        make(size);
        const QString name = size.width() == 768 ? "portrait" : "landscape";
        const QPointF c = centreOf(4);
        driver->twoFingers(screen.get(), {apart(c, 60),
                                          {c + QPointF(-40, -5), c + QPointF(40, 5)},
                                          {c + QPointF(-50, -12), c + QPointF(50, 12)}});
        // Grabbed before the clock moves on, while the cell is still lifted and turned.
        QImage lifted = screen->grab().toImage();
        EXPECT_EQ(lifted.size(), size);
        lifted.save(dir + "/grid-transforming-" + name + ".png");
        // The fingers ended about 103 apart from a start of 60, a scale near 1.7, so this wait
        // sends the cell home. Only then can the pinch on the same item start from its slot and
        // open it.
        Scheduler::advance(0.1);
        pinchAt(centreOf(4), 2.1);
        Scheduler::advance(0.1);
        // Lays out the opened cell so that the full-size view is in place before the picture is
        // taken.
        grid->transformingItem()->layoutIfNeeded();
        ASSERT_TRUE(grid->isInFullSizeMode());
        screen->grab().toImage().save(dir + "/grid-full-size-" + name + ".png");
    }
}

} // namespace
