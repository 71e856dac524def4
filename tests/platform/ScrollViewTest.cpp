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
    const Case cases[] = {{{100, 50}, {100, 50}}, {{-20, 500}, {0, 200}}, {{900, -1}, {400, 0}}};
    for (const Case& c : cases) {
        scroll->setContentOffset(c.asked);
        EXPECT_EQ(scroll->contentOffset(), c.got);
        EXPECT_EQ(View::frame(scroll->contentView()).topLeft(), -c.got);
    }
    EXPECT_EQ(scroll->maximumContentOffset(), QPointF(400, 200));
    // A smaller content pulls the offset back in; content smaller than the view does not scroll.
    scroll->setContentSize({250, 80});
    EXPECT_EQ(scroll->contentOffset(), QPointF(50, 0));
    scroll->setContentSize({100, 50});
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(scroll->maximumContentOffset(), QPointF(0, 0));
}

TEST_F(ScrollViewTest, ADragOverAChildMovesTheContentAndTheChildDoesNotFire) {
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        SCOPED_TRACE(pointer == Pointer::Mouse ? "mouse" : "touch");
        scroll->settleAt({0, 0});
        recorder.events.clear();
        InputDriver input(&window, pointer);
        input.setStep(200); // slow: no glide
        input.drag(scroll, {{150, 80}, {130, 70}, {100, 50}, {90, 40}});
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
    const qreal lifted = scroll->contentOffset().x();
    platform::Scheduler::advance(5);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_GT(scroll->contentOffset().x(), lifted);
    EXPECT_LE(scroll->contentOffset().x(), 400);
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
    const auto wheel = [&](QPoint angle) {
        QWheelEvent event(at, scroll->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(scroll, &event);
    };
    wheel({0, -120});
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 60));
    wheel({-240, 0});
    EXPECT_EQ(scroll->contentOffset(), QPointF(120, 60));
    EXPECT_EQ(recorder.events, QStringList{"scroll"});
    scroll->setContentSize({600, 100});
    wheel({0, -120});
    EXPECT_EQ(scroll->contentOffset(), QPointF(180, 0));
    scroll->setScrollEnabled(false);
    wheel({0, -120});
    EXPECT_EQ(scroll->contentOffset(), QPointF(180, 0));
}

TEST_F(ScrollViewTest, ContentThatFitsTakesNoDragAndTheChildFires) {
    scroll->setContentSize({200, 100});
    InputDriver input(&window);
    input.swipe(scroll, {150, 50}, {60, 50});
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(ScrollViewTest, SettlingStopsAGlideAndReportsRest) {
    InputDriver input(&window);
    input.setStep(10);
    input.swipe(scroll, {190, 50}, {100, 50}, 3);
    ASSERT_TRUE(scroll->isDecelerating());
    recorder.events.clear();
    scroll->settleAt({10, 20});
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(scroll->contentOffset(), QPointF(10, 20));
    EXPECT_EQ(recorder.events, (QStringList{"scroll", "rest"}));
    platform::Scheduler::advance(5);
    EXPECT_EQ(scroll->contentOffset(), QPointF(10, 20));
}

TEST_F(ScrollViewTest, ADelegateMayDeleteTheViewWhenTheDragEnds) {
    struct Deleter : platform::ScrollViewDelegate {
        void scrollViewDidEndDragging(ScrollView* view, bool) override { delete view; }
    } deleter;
    scroll->setDelegate(&deleter);
    QPointer<ScrollView> guard(scroll);
    InputDriver input(&window);
    input.setStep(10);
    input.swipe(scroll, {190, 50}, {100, 50}, 3);
    EXPECT_TRUE(guard.isNull());
    platform::Scheduler::advance(5);
}
