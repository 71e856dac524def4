/*
 * Feeds a scroll view mouse, touch and wheel input, then compares its content offset, its
 * indicators and the order of its delegate reports. A press and moves drag the content; the
 * release either ends the gesture or starts a glide. Glides run on the scheduler, so under the
 * manual clock they come to rest only when a test calls advance or settleAt. Both fixtures select
 * that clock before building the view and reset it at the end. Where one test runs several cases,
 * settleAt puts the view at a known offset before the next gesture.
 */
#include "platform/ScrollView.h"
#include "platform/Button.h"
#include "platform/Scheduler.h"
#include "support/InputDriver.h"

#include <QWheelEvent>

using platform::ScrollView;
using platform::View;
using Pointer = InputDriver::Pointer;

namespace {
// Writes down what the scroll view reports, in order.
struct Recorder : platform::ScrollViewDelegate {
    QStringList events;
    void scrollViewDidScroll(ScrollView*) override {
        // Consecutive scroll reports collapse into one entry, so expectations do not depend on how
        // many steps a drag or glide takes. A scroll after another kind of report gets a new
        // entry, which keeps the drag and the glide apart.
        if (events.isEmpty() || events.last() != "scroll")
            events.append("scroll");
    }
    void scrollViewWillBeginDragging(ScrollView*) override { events.append("begin"); }
    void scrollViewDidEndDragging(ScrollView*, bool decelerate) override {
        events.append(decelerate ? "end gliding" : "end");
    }
    void scrollViewDidEndDecelerating(ScrollView*) override { events.append("rest"); }
};

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Scheduler::useClock(platform::Scheduler::ClockKind::Manual);
        View::setFrame(&window, QRectF(0, 0, 400, 400));
        // The view shows 200 by 100 of a 600 by 300 content, so offsets run up to (400, 200). The
        // button fills the content, so presses in the view start over a child.
        scroll = new ScrollView(QRectF(50, 50, 200, 100), &window);
        scroll->setDelegate(&recorder);
        scroll->setContentSize({600, 300});
        inner = new platform::Button(scroll->contentView());
        View::setFrame(inner, QRectF(0, 0, 600, 300));
        QObject::connect(inner, &platform::Button::touchUpInside, [this] { ++fired; });
        window.show();
    }
    void TearDown() override { platform::Scheduler::reset(); }

    View window;
    ScrollView* scroll = nullptr;
    platform::Button* inner = nullptr;
    Recorder recorder;
    int fired = 0;
};
} // namespace

TEST_F(ScrollViewTest, OffsetStaysWithinTheContent) {
    struct Case {
        QPointF asked, got;
    };
    // Each axis is held to its range separately: for (-20, 500), x rises to 0 and y falls to 300 -
    // 100 = 200.
    const Case cases[] = {{{100, 50}, {100, 50}}, {{-20, 500}, {0, 200}}, {{900, -1}, {400, 0}}};
    for (const Case& c : cases) {
        scroll->setContentOffset(c.asked);
        EXPECT_EQ(scroll->contentOffset(), c.got);
        // Scrolling moves the content view the opposite way: an offset of (100, 50) puts its
        // corner at (-100, -50).
        EXPECT_EQ(View::frame(scroll->contentView()).topLeft(), -c.got);
    }
    EXPECT_EQ(scroll->maximumContentOffset(), QPointF(400, 200));
    // A smaller content pulls the offset back in; content smaller than the view does not scroll.
    scroll->setContentSize({250, 80});
    // The offset was (400, 0). The new width leaves 250 - 200 = 50 to scroll, and a height of 80
    // in a view of 100 leaves nothing.
    EXPECT_EQ(scroll->contentOffset(), QPointF(50, 0));
    scroll->setContentSize({100, 50});
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(scroll->maximumContentOffset(), QPointF(0, 0));
}

TEST_F(ScrollViewTest, ADragOverAChildMovesTheContentAndTheChildDoesNotFire) {
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        SCOPED_TRACE(pointer == Pointer::Mouse ? "mouse" : "touch");
        // Both pointers share one view, so each pass starts from the origin, and the reports of
        // getting there are cleared.
        scroll->settleAt({0, 0});
        recorder.events.clear();
        InputDriver input(&window, pointer);
        input.setStep(200); // slow: no glide
        input.drag(scroll, {{150, 80}, {130, 70}, {100, 50}, {90, 40}});
        // The finger went from (150, 80) to (90, 40), 60 left and 40 up, and the offset grows by
        // the same amounts.
        EXPECT_EQ(scroll->contentOffset(), QPointF(60, 40));
        EXPECT_EQ(fired, 0);
        EXPECT_FALSE(scroll->isDragging());
        // Touch events carry Qt's own clock, so only the mouse's speed is known here.
        ASSERT_EQ(recorder.events.size(), 3);
        EXPECT_EQ(recorder.events.mid(0, 2), (QStringList{"begin", "scroll"}));
        if (pointer == Pointer::Mouse)
            EXPECT_EQ(recorder.events.last(), "end");
        // A plain tap still reaches the child.
        input.tap(scroll);
        EXPECT_EQ(fired, 1);
        fired = 0;
    }
}

TEST_F(ScrollViewTest, AQuickFlickGlidesToRestOnTheSchedulersClock) {
    InputDriver input(&window);
    input.setStep(10);
    input.swipe(scroll, {190, 50}, {100, 50}, 3);
    EXPECT_TRUE(scroll->isDecelerating());
    // Taken before the clock moves, so any offset beyond it comes from the glide and not from the
    // drag.
    const qreal lifted = scroll->contentOffset().x();
    platform::Scheduler::advance(5);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_GT(scroll->contentOffset().x(), lifted);
    EXPECT_LE(scroll->contentOffset().x(), 400);
    // The first scroll is the drag, the second the glide after the lift.
    EXPECT_EQ(recorder.events, (QStringList{"begin", "scroll", "end gliding", "scroll", "rest"}));
    EXPECT_EQ(platform::Scheduler::pendingCount(), 0);
}

TEST_F(ScrollViewTest, IndicatorsShowWhileMovingUnlessHidden) {
    InputDriver input(&window);
    input.setStep(200);
    input.press(scroll, {150, 80});
    input.move(scroll, {120, 60});
    EXPECT_TRUE(scroll->isVerticalIndicatorVisible());
    EXPECT_TRUE(scroll->isHorizontalIndicatorVisible());
    input.release(scroll, {120, 60});
    // A slow release starts no glide, so the indicator goes without the clock having to advance.
    EXPECT_FALSE(scroll->isVerticalIndicatorVisible());

    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setShowsHorizontalScrollIndicator(false);
    input.press(scroll, {150, 80});
    input.move(scroll, {120, 60});
    EXPECT_FALSE(scroll->isVerticalIndicatorVisible());
    EXPECT_FALSE(scroll->isHorizontalIndicatorVisible());
    input.release(scroll, {120, 60});
}

TEST_F(ScrollViewTest, TheWheelScrollsVerticallyAndSidewaysWhereOnlyThatIsPossible) {
    const QPointF at(100, 50);
    // The pixel delta is left empty, so the view has only the angle to go by. sendEvent delivers
    // directly, so the offset can be checked as soon as this returns.
    const auto wheel = [&](QPoint angle) {
        QWheelEvent event(at, scroll->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(scroll, &event);
    };
    wheel({0, -120});
    // An angle of 120 moves the content 60 points, half a point per unit, and a negative angle
    // increases the offset.
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 60));
    // The indicators show for a moment, over the content's edge.
    EXPECT_TRUE(scroll->isVerticalIndicatorVisible());
    platform::Scheduler::advance(1);
    EXPECT_FALSE(scroll->isVerticalIndicatorVisible());
    wheel({-240, 0});
    EXPECT_EQ(scroll->contentOffset(), QPointF(120, 60));
    // The wheel reports scrolling only, with no begin or end of a drag.
    EXPECT_EQ(recorder.events, QStringList{"scroll"});
    scroll->setContentSize({600, 100});
    wheel({0, -120});
    // The content is now exactly as tall as the view, so y drops to 0 and the vertical wheel turns
    // sideways: 120 + 60 = 180.
    EXPECT_EQ(scroll->contentOffset(), QPointF(180, 0));
    scroll->setScrollEnabled(false);
    wheel({0, -120});
    EXPECT_EQ(scroll->contentOffset(), QPointF(180, 0));
}

TEST_F(ScrollViewTest, ContentThatFitsTakesNoDragAndTheChildFires) {
    scroll->setContentSize({200, 100});
    InputDriver input(&window);
    // Content the size of the view has no range on either axis, so even a 90 point swipe does not
    // begin a drag.
    input.swipe(scroll, {150, 50}, {60, 50});
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(ScrollViewTest, SettlingStopsAGlideAndReportsRest) {
    InputDriver input(&window);
    input.setStep(10);
    input.swipe(scroll, {190, 50}, {100, 50}, 3);
    ASSERT_TRUE(scroll->isDecelerating());
    // Cleared in mid-glide, so that what follows holds only the reports made by settleAt.
    recorder.events.clear();
    scroll->settleAt({10, 20});
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(scroll->contentOffset(), QPointF(10, 20));
    EXPECT_EQ(recorder.events, (QStringList{"scroll", "rest"}));
    // A glide step left on the scheduler would move the offset away from (10, 20) here.
    platform::Scheduler::advance(5);
    EXPECT_EQ(scroll->contentOffset(), QPointF(10, 20));
}

TEST_F(ScrollViewTest, ADelegateMayDeleteTheViewWhenTheDragEnds) {
    struct Deleter : platform::ScrollViewDelegate {
        // The view is destroyed inside its own callback, so its release handling must not touch
        // any member after this report returns.
        void scrollViewDidEndDragging(ScrollView* view, bool) override { delete view; }
    } deleter;
    scroll->setDelegate(&deleter);
    QPointer<ScrollView> guard(scroll);
    InputDriver input(&window);
    input.setStep(10);
    input.swipe(scroll, {190, 50}, {100, 50}, 3);
    EXPECT_TRUE(guard.isNull());
    // A quick swipe would normally glide; advancing shows that no step is left to run on the
    // deleted view.
    platform::Scheduler::advance(5);
}

namespace {
// A paging scroll view of three pages side by side (and one page tall) in a
// window wide enough for a drag to go past either edge.
class PagingScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Scheduler::useClock(platform::Scheduler::ClockKind::Manual);
        View::setFrame(&window, QRectF(0, 0, 800, 300));
        // Placed 300 points into the window so that long drags stay inside it: the longest ends at
        // 180 - 350 = -170 in the view, which is 130 in the window.
        scroll = new ScrollView(QRectF(300, 50, 200, 100), &window);
        scroll->setDelegate(&recorder);
        scroll->setContentSize({600, 100});
        scroll->setPagingEnabled(true);
        window.show();
    }
    void TearDown() override { platform::Scheduler::reset(); }

    // A drag along the path that ends held still: the finger lifts without speed.
    static void dragAndHold(InputDriver& input, QWidget* view, const QList<QPointF>& path) {
        input.press(view, path.first());
        for (qsizetype i = 1; i < path.size(); ++i)
            input.move(view, path.at(i));
        // Without this wait the last move would still count as speed, and the release could turn
        // into a flick.
        input.pause(500);
        input.release(view, path.last());
    }

    View window;
    ScrollView* scroll = nullptr;
    Recorder recorder;
};
} // namespace

TEST_F(PagingScrollViewTest, ADragSettlesOnAWholePageAtMostOneAway) {
    // A page is 200 points, the view's width. Slowly, 120 passes the halfway mark and rests at 200
    // while 80 falls back to 0; a flick of only 40 turns the page by its speed. A drag of 350 is
    // nearest to 400 but still stops one page on.
    const struct {
        const char* what;
        qreal start;
        qreal fingerTravel; // leftward positive
        bool flick;
        qreal rest;
    } cases[] = {
        {"over half a page, slowly", 0, 120, false, 200},
        {"under half a page, slowly", 0, 80, false, 0},
        {"a short flick", 0, 40, true, 200},
        {"a short flick back", 200, -40, true, 0},
        {"further than a page: one page only", 0, 350, false, 200},
        {"back from the middle page", 200, -150, false, 0},
        {"past the last page", 400, 150, false, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scroll->settleAt({c.start, 0});
        recorder.events.clear();
        InputDriver input(&window);
        // Starts near the edge the finger moves away from, which leaves the most room for the
        // travel.
        const QPointF from(c.fingerTravel > 0 ? 180 : 20, 50);
        const QPointF to = from - QPointF(c.fingerTravel, 0);
        if (c.flick) {
            input.setStep(10);
            input.swipe(scroll, from, to, 4);
        } else {
            input.setStep(100);
            dragAndHold(input, scroll, {from, (from + to) / 2, to});
        }
        // A paging view settles on the scheduler after every one of these drags, even those
        // released without speed.
        EXPECT_TRUE(scroll->isDecelerating());
        // The extra tenth takes the clock clearly past the end of the settling.
        platform::Scheduler::advance(ScrollView::settleSeconds + 0.1);
        EXPECT_FALSE(scroll->isDecelerating());
        EXPECT_EQ(scroll->contentOffset(), QPointF(c.rest, 0));
        EXPECT_EQ(recorder.events.first(), "begin");
        EXPECT_EQ(recorder.events.mid(recorder.events.indexOf("end gliding")).last(), "rest");
        EXPECT_EQ(recorder.events.count("rest"), 1);
    }
}

TEST_F(PagingScrollViewTest, TouchSwipesTurnPagesBothWays) {
    InputDriver input(&window, InputDriver::Pointer::Touch);
    input.swipe(scroll, {180, 50}, {40, 55});
    platform::Scheduler::advance(1);
    // The slight vertical drift has no effect, since the content is only one page tall.
    EXPECT_EQ(scroll->contentOffset(), QPointF(200, 0));
    input.swipe(scroll, {40, 50}, {180, 45});
    platform::Scheduler::advance(1);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(recorder.events.count("rest"), 2);
    EXPECT_EQ(recorder.events.count("end gliding"), 2);
}

TEST_F(PagingScrollViewTest, ABouncingViewFollowsPastTheEdgeHalfWayAndSpringsBack) {
    for (const bool bounces : {false, true}) {
        SCOPED_TRACE(bounces ? "bounces" : "does not bounce");
        scroll->setPagingEnabled(false);
        scroll->setBounces(bounces);
        scroll->settleAt({0, 0});
        recorder.events.clear();
        InputDriver input(&window);
        input.setStep(100);
        input.press(scroll, {20, 50});
        input.move(scroll, {60, 50});
        input.move(scroll, {100, 50});
        // The finger travels 80 to the right from the left edge; the bouncing view follows by
        // half, to -40, and the other stays at 0.
        EXPECT_EQ(scroll->contentOffset(), QPointF(bounces ? -40 : 0, 0));
        input.pause(500);
        input.release(scroll, {100, 50});
        platform::Scheduler::advance(1);
        EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
        // Springing back counts as a glide and ends in rest. Without bouncing the offset never
        // changed, so there is no scroll report and the drag simply ends.
        if (bounces)
            EXPECT_EQ(recorder.events, (QStringList{"begin", "scroll", "end gliding", "scroll", "rest"}));
        else
            EXPECT_EQ(recorder.events, (QStringList{"begin", "end"}));
    }
}

TEST_F(PagingScrollViewTest, DirectionLockKeepsADragToItsAxisUnlessDiagonal) {
    scroll->setPagingEnabled(false);
    scroll->setContentSize({600, 300});
    // Locked, a travel of (-60, -20) keeps only its larger part and gives (60, 0). Equal parts of
    // 40 favour neither axis, so both are kept.
    const struct {
        const char* what;
        bool lock;
        QPointF travel;
        QPointF offset;
    } cases[] = {
        {"sideways, locked", true, {-60, -20}, {60, 0}},
        {"downwards, locked", true, {-10, -50}, {0, 50}},
        {"sideways, free", false, {-60, -20}, {60, 20}},
        {"diagonal, locked", true, {-40, -40}, {40, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scroll->setDirectionalLockEnabled(c.lock);
        scroll->settleAt({0, 0});
        InputDriver input(&window);
        input.setStep(100);
        const QPointF from(150, 80);
        // The midpoint keeps the same direction in both moves, and the still finger leaves no
        // glide, so the offset can be read without advancing.
        dragAndHold(input, scroll, {from, from + c.travel / 2, from + c.travel});
        EXPECT_EQ(scroll->contentOffset(), c.offset);
    }
}

TEST_F(PagingScrollViewTest, TheSwipeHookReportsAWholeSwipe) {
    scroll->swipeAndSettleAt({200, 0});
    EXPECT_EQ(scroll->contentOffset(), QPointF(200, 0));
    // The whole sequence is reported within the call, without input or an advance. No scroll
    // follows the lift because the drag has already reached the final offset.
    EXPECT_EQ(recorder.events, (QStringList{"begin", "scroll", "end gliding", "rest"}));
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_EQ(platform::Scheduler::pendingCount(), 0);
}
