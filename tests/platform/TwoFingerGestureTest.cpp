// Pinch, rotation and two-finger pan fed by two-point touch sequences.
#include "platform/PanRecognizer.h"
#include "platform/PinchRecognizer.h"
#include "platform/RotationRecognizer.h"
#include "support/InputDriver.h"

#include <QtMath>
#include <gtest/gtest.h>

using platform::GestureRecognizer;
using platform::PanRecognizer;
using platform::PinchRecognizer;
using platform::RotationRecognizer;
using State = GestureRecognizer::State;
using Pointer = InputDriver::Pointer;
using Pair = InputDriver::FingerPair;

namespace {

// The three recognisers on one view, recognising together, with what each reported.
struct TwoFingerProbe {
    TwoFingerProbe() : pinch(&view), rotation(&view), pan(&view) {
        view.resize(500, 500);
        // With the minimum and the maximum both at 2, a pan needs exactly two fingers to begin.
        pan.setMinimumTouches(2);
        pan.setMaximumTouches(2);
        for (GestureRecognizer* r :
             {static_cast<GestureRecognizer*>(&pinch), static_cast<GestureRecognizer*>(&rotation),
              static_cast<GestureRecognizer*>(&pan)})
            r->setRecognizesSimultaneously([](const GestureRecognizer*) { return true; });
        QObject::connect(&pinch, &PinchRecognizer::pinched, [this](State s) { pinched.append(s); });
        QObject::connect(&rotation, &RotationRecognizer::rotated, [this](State s) { rotated.append(s); });
        QObject::connect(&pan, &PanRecognizer::panned, [this](State s) {
            // The translation is copied while the signal is handled, and a cancelled pan leaves
            // the last copy as it was.
            panned.append(s);
            if (s == State::Changed || s == State::Ended)
                lastTranslation = pan.translation();
        });
    }
    // Declared before the recognisers, which take its address: it is built before them and
    // destroyed after them.
    QWidget view;
    PinchRecognizer pinch;
    RotationRecognizer rotation;
    PanRecognizer pan;
    QList<State> pinched, rotated, panned;
    QPointF lastTranslation;
};

// Two fingers `distance` apart at `angle` (radians) about `centre`.
Pair fingersAt(QPointF centre, qreal distance, qreal angle) {
    // Each finger lies half the distance from the centre, on opposite sides. For distance 100 and
    // angle 0 about (250, 250) that gives (200, 250) and (300, 250).
    const QPointF half(std::cos(angle) * distance / 2, std::sin(angle) * distance / 2);
    return {centre - half, centre + half};
}

} // namespace

TEST(TwoFingerGestures, EachRecogniserReportsOnlyWhatTheFingersDid) {
    const QPointF c(250, 250);
    const struct {
        const char* name;
        QList<Pair> path;
        bool pinch, rotation, pan;
        // The scale is the last distance over the first, as in 200 / 100 = 2.0. The turn is the
        // sum in radians and must not wrap: 1.5 pi stays 1.5 pi and does not become -pi / 2.
        qreal scale, turned;
        // The shift of the midpoint from the first pair to the last: from (250, 250) to (310, 230)
        // is (60, -20).
        QPointF moved;
    } cases[] = {
        {"apart",
         {fingersAt(c, 100, 0), fingersAt(c, 150, 0), fingersAt(c, 200, 0)},
         true,
         false,
         false,
         2.0,
         0,
         {}},
        {"together",
         {fingersAt(c, 200, 0), fingersAt(c, 150, 0), fingersAt(c, 100, 0)},
         true,
         false,
         false,
         0.5,
         0,
         {}},
        {"a quarter turn",
         {fingersAt(c, 100, 0), fingersAt(c, 100, M_PI / 8), fingersAt(c, 100, M_PI / 4),
          fingersAt(c, 100, M_PI / 2)},
         false,
         true,
         false,
         1,
         M_PI / 2,
         {}},
        {"past a half turn",
         {fingersAt(c, 100, 0), fingersAt(c, 100, M_PI / 2), fingersAt(c, 100, M_PI),
          fingersAt(c, 100, 1.5 * M_PI)},
         false,
         true,
         false,
         1,
         1.5 * M_PI,
         {}},
        {"slid together",
         {fingersAt(c, 100, 0), fingersAt(c + QPointF(30, 0), 100, 0),
          fingersAt(c + QPointF(60, -20), 100, 0)},
         false,
         false,
         true,
         1,
         0,
         {60, -20}},
    };
    // A new probe for each case, so no state or scale carries over from the one before.
    for (const auto& k : cases) {
        TwoFingerProbe probe;
        InputDriver input(&probe.view, Pointer::Touch);
        input.twoFingers(&probe.view, k.path);
        EXPECT_EQ(!probe.pinched.isEmpty(), k.pinch) << k.name;
        EXPECT_EQ(!probe.rotated.isEmpty(), k.rotation) << k.name;
        EXPECT_EQ(!probe.panned.isEmpty(), k.pan) << k.name;
        for (const QList<State>* states : {&probe.pinched, &probe.rotated, &probe.panned}) {
            // A recogniser that rightly kept silent has no first or last state to look at.
            if (states->isEmpty())
                continue;
            EXPECT_EQ(states->first(), State::Began) << k.name;
            EXPECT_EQ(states->last(), State::Ended) << k.name;
        }
        if (k.pinch) {
            // Read after the fingers have been lifted, so the value must outlast the Ended state.
            // The tolerance is there because the positions come from cosines and sines.
            EXPECT_NEAR(probe.pinch.scale(), k.scale, 1e-9) << k.name;
        }
        if (k.rotation) {
            EXPECT_NEAR(probe.rotation.rotation(), k.turned, 1e-9) << k.name;
        }
        if (k.pan) {
            EXPECT_EQ(probe.lastTranslation, k.moved) << k.name;
        }
    }
}

TEST(TwoFingerGestures, APinchGoesOnFromASetScale) {
    TwoFingerProbe probe;
    QObject::connect(&probe.pinch, &PinchRecognizer::pinched, [&](State s) {
        // Began comes with the first move, at distance 120, and that becomes the base for the set
        // scale. Counted from the first touch at 100, the result would be 2.5 * 1.44 = 3.6.
        if (s == State::Began)
            probe.pinch.setScale(2.5);
    });
    InputDriver input(&probe.view, Pointer::Touch);
    const QPointF c(250, 250);
    input.twoFingers(&probe.view, {fingersAt(c, 100, 0), fingersAt(c, 120, 0), fingersAt(c, 144, 0)});
    // 2.5 where it was set, then 144 / 120 of it.
    EXPECT_NEAR(probe.pinch.scale(), 3.0, 1e-9);
}

TEST(TwoFingerGestures, ALostOrCancelledOrThirdFingerEndsTheGestures) {
    const QPointF c(250, 250);
    enum class End { LiftOne, Cancel, ThirdFinger };
    for (End end : {End::LiftOne, End::Cancel, End::ThirdFinger}) {
        TwoFingerProbe probe;
        InputDriver input(&probe.view, Pointer::Touch);
        const Pair start = fingersAt(c, 100, 0);
        input.press(&probe.view, start.first, 0);
        input.press(&probe.view, start.second, 1);
        // Apart, turned and slid: all three run.
        const Pair running = fingersAt(c + QPointF(40, 0), 160, 0.3);
        // From 100 to 160 apart, turned by 0.3 radians and shifted by 40. The fingers move in two
        // separate events, so there is one for Began and one for Changed before the states are
        // checked.
        input.move(&probe.view, running.first, 0);
        input.move(&probe.view, running.second, 1);
        ASSERT_EQ(probe.pinched.last(), State::Changed);
        ASSERT_EQ(probe.rotated.last(), State::Changed);
        ASSERT_EQ(probe.panned.last(), State::Changed);
        switch (end) {
        case End::LiftOne:
            input.release(&probe.view, running.second, 1);
            // The finger left over moves on, so a pinch or rotation that took up reporting again
            // would show in the last state.
            input.move(&probe.view, running.first + QPointF(5, 5), 0);
            EXPECT_EQ(probe.pinched.last(), State::Ended);
            EXPECT_EQ(probe.rotated.last(), State::Ended);
            // The pan carries on with one finger: its owner ends it.
            EXPECT_EQ(probe.pan.touches().size(), 1);
            // The last finger must be up as well, or the new sequence below would begin with a
            // finger already down.
            input.release(&probe.view, running.first + QPointF(5, 5), 0);
            break;
        case End::Cancel:
            // No release follows: after a cancel the next sequence must be able to start straight
            // away.
            input.cancelTouches();
            EXPECT_EQ(probe.pinched.last(), State::Cancelled);
            EXPECT_EQ(probe.rotated.last(), State::Cancelled);
            EXPECT_EQ(probe.panned.last(), State::Cancelled);
            break;
        case End::ThirdFinger:
            // Two fingers are the most the pan accepts, and a third spoils the pair for the other
            // two as well. The gestures are therefore broken off as Cancelled, not completed as
            // Ended.
            input.press(&probe.view, {100, 400}, 2);
            EXPECT_EQ(probe.pinched.last(), State::Cancelled);
            EXPECT_EQ(probe.rotated.last(), State::Cancelled);
            EXPECT_EQ(probe.panned.last(), State::Cancelled);
            // All three fingers go up, so that the sequence after the switch starts with none
            // down.
            input.release(&probe.view, {100, 400}, 2);
            input.release(&probe.view, running.first, 0);
            input.release(&probe.view, running.second, 1);
            break;
        }
        // A new sequence starts afresh.
        probe.pinched.clear();
        // There is one step after the starting pair, so the pinch begins on it and ends on the
        // release, with no Changed between. Anything left over from the broken gesture would alter
        // this exact list.
        input.twoFingers(&probe.view, {fingersAt(c, 100, 0), fingersAt(c, 200, 0)});
        EXPECT_EQ(probe.pinched, QList<State>({State::Began, State::Ended})) << int(end);
    }
}
