/*
 * Checks which of several gesture recognisers on one widget gets a touch, then how a pan counts
 * its translation and how a shaking view starts and stops. The fixture wires three recognisers to
 * one window and appends each state they report to a list, so a test drives input and then
 * compares the sequences. Its tests run once with the mouse and once with touch. Tests that depend
 * on time switch the scheduler to the manual clock before any input and reset it after the last.
 */
#include "platform/Animator.h"
#include "platform/LongPressRecognizer.h"
#include "platform/PanRecognizer.h"
#include "platform/Scheduler.h"
#include "platform/Shake.h"
#include "platform/TapRecognizer.h"
#include "platform/View.h"
#include "support/InputDriver.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <gtest/gtest.h>

using platform::GestureRecognizer;
using platform::LongPressRecognizer;
using platform::PanRecognizer;
using platform::Scheduler;
using State = GestureRecognizer::State;
using Pointer = InputDriver::Pointer;

namespace {

// A long press that lifts something and a pan that drags it, on one view,
// next to a scrolling pan that waits for the dragging one to fail: the
// arrangement of a sortable grid.
class GestureAdmission : public ::testing::TestWithParam<Pointer> {
protected:
    void SetUp() override {
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        window.resize(400, 400);
        scroll.requireToFail(&drag);
        // The two agree to run side by side; the scrolling pan is left out and gets no such
        // permission.
        for (GestureRecognizer* r :
             {static_cast<GestureRecognizer*>(&lift), static_cast<GestureRecognizer*>(&drag)})
            r->setRecognizesSimultaneously([](const GestureRecognizer*) { return true; });
        // This decides between the two outcomes: without a recognised long press the drag may not
        // begin, so it fails and frees the scrolling pan that waits for it.
        drag.setShouldBegin([this] { return lift.hasRecognizedValidGesture(); });
        QObject::connect(&lift, &LongPressRecognizer::longPressed, [this](State s) { lifted.append(s); });
        QObject::connect(&drag, &PanRecognizer::panned, [this](State s) { dragged.append(s); });
        QObject::connect(&scroll, &PanRecognizer::panned, [this](State s) { scrolled.append(s); });
        input = std::make_unique<InputDriver>(&window, GetParam());
    }
    void TearDown() override {
        input.reset();
        Scheduler::reset();
    }

    // Declared before the recognisers, which take its address, so it is destroyed after them.
    QWidget window;
    LongPressRecognizer lift{&window, 0.2};
    PanRecognizer drag{&window};
    PanRecognizer scroll{&window};
    QList<State> lifted, dragged, scrolled;
    std::unique_ptr<InputDriver> input;
};

TEST_P(GestureAdmission, AHeldFingerDragsAndTheScrollingPanWaitsAndFails) {
    input->press(&window, {100, 100});
    // 0.3 outlasts the recogniser's 0.2, so the long press has begun before the first move. That
    // move then begins the drag and is already a change for the long press.
    input->hold(0.3);
    input->move(&window, {100, 130});
    input->move(&window, {100, 160});
    input->release(&window, {100, 160});
    // The long press went on beside the drag.
    EXPECT_EQ(lifted, (QList<State>{State::Began, State::Changed, State::Changed, State::Ended}));
    EXPECT_EQ(dragged, (QList<State>{State::Began, State::Changed, State::Ended}));
    EXPECT_TRUE(scrolled.isEmpty());
}

TEST_P(GestureAdmission, AQuickMoveIsRefusedToTheDragAndScrolls) {
    input->press(&window, {100, 100});
    // No hold comes first, so the long press is not yet recognised when the drag asks to begin.
    input->move(&window, {100, 130});
    input->move(&window, {100, 160});
    input->move(&window, {100, 190});
    input->release(&window, {100, 190});
    EXPECT_TRUE(lifted.isEmpty());
    EXPECT_TRUE(dragged.isEmpty());
    ASSERT_FALSE(scrolled.isEmpty());
    EXPECT_EQ(scrolled.first(), State::Began);
    EXPECT_EQ(scrolled.last(), State::Ended);
    // The translation still counts from where the finger went down.
    EXPECT_EQ(scroll.translation(), QPointF(0, 90));
}

TEST_P(GestureAdmission, EndingCancelsARunningGestureAndKeepsTheRecogniserEnabled) {
    input->press(&window, {100, 100});
    input->hold(0.3);
    input->move(&window, {100, 130});
    ASSERT_TRUE(drag.hasRecognizedValidGesture());
    drag.end();
    EXPECT_EQ(dragged.last(), State::Cancelled);
    EXPECT_FALSE(drag.hasRecognizedValidGesture());
    EXPECT_TRUE(drag.isEnabled());
    // The finger is still down. This move must not restart the drag, so the last state stays
    // Cancelled until a new press.
    input->move(&window, {100, 160});
    EXPECT_EQ(dragged.last(), State::Cancelled);
    input->release(&window, {100, 160});
    // The next touch has it again.
    input->press(&window, {100, 100});
    input->hold(0.3);
    input->move(&window, {100, 130});
    EXPECT_EQ(dragged.last(), State::Began);
    input->release(&window, {100, 130});
}

TEST_P(GestureAdmission, WithoutSimultaneousRecognitionTheFirstToBeginKeepsTheTouch) {
    // An empty function takes away the permission given in SetUp. The drag loses its begin
    // condition too, so only the long press, begun during the hold, keeps it from the touch.
    lift.setRecognizesSimultaneously({});
    drag.setRecognizesSimultaneously({});
    drag.setShouldBegin({});
    input->press(&window, {100, 100});
    input->hold(0.3);
    input->move(&window, {100, 130});
    input->release(&window, {100, 130});
    EXPECT_EQ(lifted, (QList<State>{State::Began, State::Changed, State::Ended}));
    EXPECT_TRUE(dragged.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Input, GestureAdmission, ::testing::Values(Pointer::Mouse, Pointer::Touch),
                         [](const auto& info) { return info.param == Pointer::Mouse ? "Mouse" : "Touch"; });

TEST(PanTranslation, SettingItMovesTheOriginSoTheFingerKeepsItsPlace) {
    Scheduler::useClock(Scheduler::ClockKind::Manual);
    QWidget window;
    window.resize(300, 300);
    PanRecognizer pan(&window);
    InputDriver input(&window);
    input.press(&window, {50, 50});
    input.move(&window, {80, 50});
    // The finger has moved by (30, 0) so far. Setting (5, 5) replaces that, and the next move of
    // (10, 10) brings it to (15, 15).
    pan.setTranslation({5, 5});
    EXPECT_EQ(pan.translation(), QPointF(5, 5));
    input.move(&window, {90, 60});
    EXPECT_EQ(pan.translation(), QPointF(15, 15));
    pan.resetTranslation();
    input.move(&window, {95, 60});
    EXPECT_EQ(pan.translation(), QPointF(5, 0));
    input.release(&window, {95, 60});
    Scheduler::reset();
}

TEST(ShakingView, WobblesOnceKeepsItsAlphaAndStops) {
    platform::View view;
    view.resize(100, 100);
    platform::View::setAlpha(&view, 0.5);
    platform::Shake::setShaking(&view, true);
    // A repeated start must not add a second animation; the search by name below counts one.
    platform::Shake::setShaking(&view, true);
    EXPECT_TRUE(platform::Shake::isShaking(&view));
    EXPECT_EQ(view.findChildren<QVariantAnimation*>("shakeAnimation").size(), 1);
    EXPECT_DOUBLE_EQ(platform::View::alpha(&view), 0.5);
    platform::Shake::setShaking(&view, false);
    EXPECT_FALSE(platform::Shake::isShaking(&view));
    EXPECT_DOUBLE_EQ(platform::View::alpha(&view), 0.5);
    // At full alpha, no graphics effect may stay on the view once the shaking has stopped.
    platform::View::setAlpha(&view, 1);
    platform::Shake::setShaking(&view, true);
    platform::Shake::setShaking(&view, false);
    EXPECT_EQ(view.graphicsEffect(), nullptr);
}

} // namespace
