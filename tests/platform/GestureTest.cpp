#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/LongPressRecognizer.h"
#include "platform/PanRecognizer.h"
#include "platform/Scheduler.h"
#include "platform/SwipeRecognizer.h"
#include "platform/TapRecognizer.h"
#include "platform/View.h"
#include "support/InputDriver.h"

#include <QLineF>
#include <QPointer>
#include <QTouchEvent>

using platform::GestureRecognizer;
using platform::PanRecognizer;
using platform::SwipeRecognizer;
using platform::View;
using Direction = SwipeRecognizer::Direction;
using Pointer = InputDriver::Pointer;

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
    InputDriver input(&view);

    input.setStep(5);
    input.press(&view, {100, 100});
    input.move(&view, {108, 100}); // as far as a tap may wander: no pan yet
    EXPECT_TRUE(states.isEmpty());
    input.move(&view, {90, 101});
    input.setStep(10);
    input.move(&view, {70, 105});
    ASSERT_EQ(states, (QList<GestureRecognizer::State>{GestureRecognizer::State::Began,
                                                       GestureRecognizer::State::Changed}));
    EXPECT_EQ(pan.translation(), QPointF(-30, 5));
    // 30 points left and 5 down in 20 ms.
    EXPECT_DOUBLE_EQ(pan.velocity().x(), -1500);
    EXPECT_DOUBLE_EQ(pan.velocity().y(), 250);
    // Only the last tenth of a second counts: a slow start does not dilute a fast finish.
    input.pause(270);
    input.move(&view, {71, 105});
    input.move(&view, {81, 105});
    EXPECT_DOUBLE_EQ(pan.velocity().x(), 1000);
    input.release(&view, {81, 105});
    EXPECT_EQ(states.last(), GestureRecognizer::State::Ended);
}

TEST(SwipeRecognizer, ReportsOncePerGestureAndLooksAgainBelowTheThreshold) {
    QWidget view;
    view.resize(400, 400);
    SwipeRecognizer swipe(&view);
    QList<Direction> seen;
    QObject::connect(&swipe, &SwipeRecognizer::swiped, [&](Direction d) { seen.append(d); });
    InputDriver input(&view);

    input.press(&view, {200, 200});
    input.move(&view, {210, 200});
    input.move(&view, {230, 200}); // 30 points: nothing yet
    EXPECT_TRUE(seen.isEmpty());
    input.move(&view, {236, 200}); // 36 points: rightward
    input.move(&view, {300, 200});
    input.release(&view, {300, 200});
    EXPECT_EQ(seen, QList<Direction>{Direction::Right});

    // A new gesture is classified afresh: upward drifting left.
    input.drag(&view, {{200, 200}, {199, 185}, {195, 150}});
    EXPECT_EQ(seen, (QList<Direction>{Direction::Right, Direction::Up}));

    swipe.setEnabled(false);
    input.swipe(&view, {200, 200}, {100, 200});
    EXPECT_EQ(seen.size(), 2);
}

TEST(SwipeRecognizer, OneFingerTouchesCountAndASecondFingerEndsTheGesture) {
    QWidget view;
    view.resize(400, 400);
    SwipeRecognizer swipe(&view);
    QList<Direction> seen;
    QObject::connect(&swipe, &SwipeRecognizer::swiped, [&](Direction d) { seen.append(d); });
    InputDriver input(&view, Pointer::Touch);

    input.swipe(&view, {200, 200}, {200, 260});
    EXPECT_EQ(seen, QList<Direction>{Direction::Down});

    input.press(&view, {200, 200});
    input.move(&view, {192, 200});
    input.press(&view, {300, 300}, 1);
    input.move(&view, {100, 200});
    input.release(&view, {300, 300}, 1);
    input.move(&view, {50, 200});
    input.release(&view, {50, 200});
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
    InputDriver input(&view);

    input.press(&view, {50, 50});
    input.release(&view, {52, 51});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(doubles, 0);
    input.pause(100);
    input.tap(&view, {51, 50});
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(doubles, 1);
    // A finger that wanders off is not a tap.
    input.drag(&view, {{50, 50}, {80, 50}});
    EXPECT_EQ(taps, 2);
    // Two taps too far apart in time are two single taps.
    input.tap(&view, {50, 50});
    input.tap(&view, {50, 50});
    EXPECT_EQ(taps, 4);
    EXPECT_EQ(doubles, 1);
    input.doubleTap(&view, {50, 50});
    EXPECT_EQ(doubles, 2);
}

namespace {

// Takes touches itself and notes how far apart the fingers of each event are.
class TouchProbe : public QWidget {
public:
    using QWidget::QWidget;
    QList<QPair<QEvent::Type, qreal>> seen;

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            const auto& points = static_cast<QTouchEvent*>(event)->points();
            const qreal apart =
                points.size() == 2 ? QLineF(points[0].position(), points[1].position()).length() : -1;
            seen.append({event->type(), apart});
            event->accept();
            return true;
        }
        default:
            return QWidget::event(event);
        }
    }
};

} // namespace

TEST(InputDriver, APinchIsTwoFingersMovingApartAndEndsAOneFingerPan) {
    QWidget window;
    window.resize(400, 400);
    auto* probe = new TouchProbe(&window);
    probe->setGeometry(50, 50, 300, 300);
    probe->setAttribute(Qt::WA_AcceptTouchEvents);
    PanRecognizer pan(&window);
    QList<GestureRecognizer::State> panned;
    QObject::connect(&pan, &PanRecognizer::panned, [&](GestureRecognizer::State s) { panned.append(s); });
    InputDriver input(&window, Pointer::Touch);

    input.pinch(probe, {150, 150}, 100, 220, 4);
    ASSERT_EQ(probe->seen.size(), 6);
    EXPECT_EQ(probe->seen.first(), qMakePair(QEvent::TouchBegin, qreal(100)));
    EXPECT_EQ(probe->seen.at(2), qMakePair(QEvent::TouchUpdate, qreal(160)));
    EXPECT_EQ(probe->seen.last(), qMakePair(QEvent::TouchEnd, qreal(220)));
    // Two fingers are no pan of one.
    EXPECT_TRUE(panned.isEmpty());
    input.swipe(probe, {150, 150}, {250, 150});
    EXPECT_EQ(panned.first(), GestureRecognizer::State::Began);
    EXPECT_EQ(panned.last(), GestureRecognizer::State::Ended);
}

namespace {

// A test pager: a page of tiles that turns on a sideways swipe. Each tile is
// an order button; one holds a picture.
struct Pager {
    explicit Pager(QWidget* window) : page(new View(QRectF(0, 0, 400, 300), window)), swipe(page) {
        for (int i = 0; i < 2; ++i) {
            auto* tile = new platform::Button(page);
            View::setFrame(tile, QRectF(20 + i * 200, 20, 160, 200));
            QObject::connect(tile, &platform::Button::touchUpInside, [this, i] { fired.append(i); });
            tiles.append(tile);
        }
        picture = new platform::ImageView(tiles[1]);
        View::setFrame(picture, QRectF(10, 10, 140, 140));
        QObject::connect(&swipe, &SwipeRecognizer::swiped, [this](Direction d) {
            if (d == Direction::Left)
                ++turned;
        });
    }
    View* page;
    SwipeRecognizer swipe;
    QList<platform::Button*> tiles;
    platform::ImageView* picture;
    QList<int> fired;
    int turned = 0;
};

} // namespace

TEST(GesturesAcrossChildViews, ASwipeStartingOnAChildTurnsThePageAndTheChildDoesNotFire) {
    for (const Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        const char* kind = pointer == Pointer::Mouse ? "mouse" : "touch";
        QWidget window;
        window.resize(400, 300);
        Pager pager(&window);
        InputDriver input(&window, pointer);

        // On the button, on the picture inside the other one, and on the page between them.
        input.swipe(pager.tiles[0], {100, 100}, {20, 100});
        input.swipe(pager.picture, {100, 70}, {10, 70});
        input.swipe(pager.page, {190, 250}, {100, 250});
        EXPECT_EQ(pager.turned, 3) << kind;
        EXPECT_TRUE(pager.fired.isEmpty()) << kind;
        EXPECT_FALSE(pager.tiles[0]->isDown()) << kind;

        // Dragged away and back onto the button: no page, and still no tap.
        input.drag(pager.tiles[0], {{80, 100}, {80, 140}, {80, 100}});
        EXPECT_TRUE(pager.fired.isEmpty()) << kind;

        // A tap, and a wobble smaller than a pan, are the button's.
        input.tap(pager.tiles[1]);
        input.drag(pager.tiles[0], {{80, 100}, {86, 103}, {82, 100}});
        EXPECT_EQ(pager.fired, QList<int>({1, 0})) << kind;
        EXPECT_EQ(pager.turned, 3) << kind;
    }
}

TEST(GesturesAcrossChildViews, ALongPressTakesTheTouchFromTheChildAndTapsOnTheChildFail) {
    platform::Scheduler::useClock(platform::Scheduler::ClockKind::Manual);
    QWidget window;
    window.resize(400, 300);
    Pager pager(&window);
    platform::LongPressRecognizer hold(pager.page, 0.5);
    platform::TapRecognizer childTap(pager.tiles[0]);
    QList<GestureRecognizer::State> held;
    int childTaps = 0;
    QObject::connect(&hold, &platform::LongPressRecognizer::longPressed,
                     [&](GestureRecognizer::State s) { held.append(s); });
    QObject::connect(&childTap, &platform::TapRecognizer::tapped, [&] { ++childTaps; });
    InputDriver input(&window);

    input.longPress(pager.tiles[0], 0.6);
    EXPECT_EQ(held, (QList<GestureRecognizer::State>{GestureRecognizer::State::Began,
                                                     GestureRecognizer::State::Ended}));
    EXPECT_TRUE(pager.fired.isEmpty());
    EXPECT_EQ(childTaps, 0);

    // Too short for the long press: the child's tap and the button both have it.
    input.longPress(pager.tiles[0], 0.2);
    EXPECT_EQ(held.size(), 2);
    EXPECT_EQ(childTaps, 1);
    EXPECT_EQ(pager.fired, QList<int>{0});
    platform::Scheduler::reset();
}

TEST(GesturesAcrossChildViews, AHandlerMayDeleteItsViewOrAnAncestor) {
    // Run under AddressSanitizer: nothing may touch the deleted views afterwards.
    for (const Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        QWidget window;
        window.resize(400, 300);
        QPointer<QWidget> outer = new QWidget(&window);
        outer->setGeometry(0, 0, 400, 300);
        QPointer<QWidget> view = new QWidget(outer);
        view->setGeometry(50, 50, 200, 200);
        auto* tap = new platform::TapRecognizer(view);
        auto* swipe = new SwipeRecognizer(outer);
        QObject::connect(tap, &platform::TapRecognizer::tapped, [&] { delete view; });
        QObject::connect(swipe, &SwipeRecognizer::swiped, [&] { delete outer; });
        InputDriver input(&window, pointer);

        input.tap(&window, {100, 100});
        EXPECT_FALSE(view);
        // The swipe's handler deletes the page mid-gesture; the finger moves on and lifts.
        input.swipe(&window, {300, 100}, {100, 100});
        EXPECT_FALSE(outer);
    }
}
