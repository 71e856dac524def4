#include "InputEvents.h"
#include "platform/PanRecognizer.h"
#include "platform/SwipeRecognizer.h"
#include "platform/TapRecognizer.h"

#include <QTouchEvent>

using platform::GestureRecognizer;
using platform::PanRecognizer;
using platform::SwipeRecognizer;
using Direction = SwipeRecognizer::Direction;

TEST(SwipeRule, DirectionsAtTheThirtyFivePointThreshold) {
    const struct {
        QPointF translation, velocity;
        std::optional<Direction> expected;
    } cases[] = {
        {{-40, 10}, {-300, 0}, Direction::Left},
        {{30, 0}, {100, 0}, std::nullopt},
        {{36, 0}, {100, 0}, Direction::Right},
        {{5, 50}, {20, 300}, Direction::Down},
        {{-5, 50}, {-20, 300}, Direction::Down},
        {{35, 0}, {100, 0}, std::nullopt}, // strictly above the threshold
        {{0, -35}, {0, -100}, std::nullopt},
        {{-40, -40}, {-10, -10}, Direction::Up}, // ties count as vertical
        {{40, 0}, {-10, 0}, std::nullopt},       // moved right, now moving back left
        {{50, 10}, {100, -5}, std::nullopt},     // vertical senses disagree
        {{0, 36}, {0, 0}, Direction::Down},      // zero counts for both senses
        {{-36, 0}, {-5, 0}, Direction::Left},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SwipeRecognizer::classify(c.translation, c.velocity, 35), c.expected)
            << c.translation.x() << "," << c.translation.y() << " v " << c.velocity.x() << ","
            << c.velocity.y();
    }
}

TEST(PanRecognizer, TranslationFromThePressAndVelocityFromTheRecentMoves) {
    QWidget view;
    view.resize(400, 400);
    PanRecognizer pan(&view);
    QList<GestureRecognizer::State> states;
    QObject::connect(&pan, &PanRecognizer::panned, [&](GestureRecognizer::State s) { states.append(s); });

    input::press(&view, {100, 100}, 1000);
    input::move(&view, {102, 100}, 1005); // within the start distance
    EXPECT_TRUE(states.isEmpty());
    input::move(&view, {90, 101}, 1010);
    input::move(&view, {70, 105}, 1020);
    ASSERT_EQ(states, (QList<GestureRecognizer::State>{GestureRecognizer::State::Began,
                                                       GestureRecognizer::State::Changed}));
    EXPECT_EQ(pan.translation(), QPointF(-30, 5));
    // 30 points left and 5 down in 20 ms.
    EXPECT_DOUBLE_EQ(pan.velocity().x(), -1500);
    EXPECT_DOUBLE_EQ(pan.velocity().y(), 250);
    // Only the last tenth of a second counts: a slow start does not dilute a fast finish.
    input::move(&view, {70, 105}, 1300);
    input::move(&view, {80, 105}, 1310);
    EXPECT_DOUBLE_EQ(pan.velocity().x(), 1000);
    input::release(&view, {80, 105}, 1320);
    EXPECT_EQ(states.last(), GestureRecognizer::State::Ended);
}

TEST(SwipeRecognizer, ReportsOncePerGestureAndLooksAgainBelowTheThreshold) {
    QWidget view;
    view.resize(400, 400);
    SwipeRecognizer swipe(&view);
    QList<Direction> seen;
    QObject::connect(&swipe, &SwipeRecognizer::swiped, [&](Direction d) { seen.append(d); });

    input::press(&view, {200, 200}, 0);
    input::move(&view, {210, 200}, 10);
    input::move(&view, {230, 200}, 20); // 30 points: nothing yet
    EXPECT_TRUE(seen.isEmpty());
    input::move(&view, {236, 200}, 30); // 36 points: rightward
    input::move(&view, {300, 200}, 40);
    input::release(&view, {300, 200}, 50);
    EXPECT_EQ(seen, QList<Direction>{Direction::Right});

    // A new gesture is classified afresh: upward drifting left.
    input::press(&view, {200, 200}, 1000);
    input::move(&view, {199, 190}, 1010);
    input::move(&view, {195, 150}, 1020);
    input::release(&view, {195, 150}, 1030);
    EXPECT_EQ(seen, (QList<Direction>{Direction::Right, Direction::Up}));

    swipe.setEnabled(false);
    input::press(&view, {200, 200}, 2000);
    input::move(&view, {150, 200}, 2010);
    input::move(&view, {100, 200}, 2020);
    EXPECT_EQ(seen.size(), 2);
}

TEST(SwipeRecognizer, OneFingerTouchesCountAndASecondFingerEndsTheGesture) {
    QWidget view;
    view.resize(400, 400);
    view.setAttribute(Qt::WA_AcceptTouchEvents);
    SwipeRecognizer swipe(&view);
    QList<Direction> seen;
    QObject::connect(&swipe, &SwipeRecognizer::swiped, [&](Direction d) { seen.append(d); });
    const QPointingDevice* screen = QPointingDevice::primaryPointingDevice();
    auto touch = [&](QEvent::Type type, QList<QEventPoint> points, quint64 time) {
        QTouchEvent e(type, screen, Qt::NoModifier, points);
        e.setTimestamp(time);
        QCoreApplication::sendEvent(&view, &e);
    };
    auto point = [](int id, QEventPoint::State state, QPointF pos) {
        return QEventPoint(id, state, pos, pos);
    };

    touch(QEvent::TouchBegin, {point(1, QEventPoint::Pressed, {200, 200})}, 0);
    touch(QEvent::TouchUpdate, {point(1, QEventPoint::Updated, {200, 210})}, 10);
    touch(QEvent::TouchUpdate, {point(1, QEventPoint::Updated, {200, 250})}, 20);
    touch(QEvent::TouchEnd, {point(1, QEventPoint::Released, {200, 250})}, 30);
    EXPECT_EQ(seen, QList<Direction>{Direction::Down});

    touch(QEvent::TouchBegin, {point(1, QEventPoint::Pressed, {200, 200})}, 100);
    touch(QEvent::TouchUpdate, {point(1, QEventPoint::Updated, {190, 200})}, 110);
    touch(QEvent::TouchUpdate,
          {point(1, QEventPoint::Updated, {185, 200}), point(2, QEventPoint::Pressed, {300, 300})}, 120);
    touch(QEvent::TouchUpdate, {point(1, QEventPoint::Updated, {100, 200})}, 130);
    EXPECT_EQ(seen.size(), 1);
}

TEST(TapRecognizer, TapsDoubleTapsAndMovesThatAreNoTaps) {
    QWidget view;
    view.resize(200, 200);
    platform::TapRecognizer tap(&view);
    platform::TapRecognizer doubleTap(&view, 2);
    int taps = 0, doubles = 0;
    QObject::connect(&tap, &platform::TapRecognizer::tapped, [&] { ++taps; });
    QObject::connect(&doubleTap, &platform::TapRecognizer::tapped, [&] { ++doubles; });

    input::press(&view, {50, 50}, 0);
    input::release(&view, {52, 51}, 80);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(doubles, 0);
    input::press(&view, {51, 50}, 200);
    input::release(&view, {51, 50}, 260);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(doubles, 1);
    // A finger that wanders off is not a tap.
    input::press(&view, {50, 50}, 2000);
    input::move(&view, {80, 50}, 2050);
    input::release(&view, {80, 50}, 2100);
    EXPECT_EQ(taps, 2);
    // Two taps too far apart in time are two single taps.
    input::press(&view, {50, 50}, 5000);
    input::release(&view, {50, 50}, 5050);
    input::press(&view, {50, 50}, 6000);
    input::release(&view, {50, 50}, 6050);
    EXPECT_EQ(taps, 4);
    EXPECT_EQ(doubles, 1);
}
