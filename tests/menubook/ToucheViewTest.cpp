/*
 * Plays touch and mouse gestures on a view and checks the list of gesture codes its delegate
 * receives. Each case supplies a function that drives the input, and a new view and delegate keep
 * the taps of one case from pairing with those of the next. A sequence runs from the first press
 * to the last release and gives one code, so the length of the list also shows how many sequences
 * were seen.
 */
#include "menubook/ToucheView.h"
#include "menubook/ToucheViewDelegate.h"
#include "support/InputDriver.h"

#include <QList>
#include <functional>

namespace {

class RecordingToucheDelegate : public ToucheViewDelegate {
public:
    void toucheMode(int mode) override { modes.append(mode); }
    QList<int> modes;
};

// A drag from the centre through points given as offsets, one move each.
void dragBy(InputDriver& input, QWidget* view, const QList<QPointF>& offsets) {
    const QPointF start(200, 200);
    QList<QPointF> path{start};
    for (const QPointF& offset : offsets)
        path.append(start + offset);
    input.drag(view, path);
}

// Multiples of one step, counted from 1 because the press itself is at offset 0: steps({3, 3}, 6)
// ends at (18, 18).
QList<QPointF> steps(const QPointF& each, int count) {
    QList<QPointF> offsets;
    for (int i = 1; i <= count; ++i)
        offsets.append(each * i);
    return offsets;
}

} // namespace

TEST(ToucheView, EachTouchSequenceReportsOneGestureCodeWhenItEnds) {
    using Pointer = InputDriver::Pointer;
    const QPointF centre(200, 200);
    const struct {
        const char* name;
        // Cases with two fingers need Touch, since a mouse has only one point.
        Pointer pointer;
        std::function<void(InputDriver&, QWidget*)> gesture;
        // 1 is a tap, 2 a double tap, 3 a move, 4 two fingers, 5 the same again, 6 to 9 a swipe
        // left, right, up and down, 10 and 11 a pinch in and out. A double tap gives 1 and then 2,
        // so a delegate hears of the first tap before it can know of the second. Going from 100 to
        // 120 in small steps is no pinch and gives 4, like two resting fingers.
        QList<int> expected;
    } cases[] = {
        {"tap", Pointer::Mouse, [&](InputDriver& in, QWidget* v) { in.tap(v, centre); }, {1}},
        {"tap by touch", Pointer::Touch, [&](InputDriver& in, QWidget* v) { in.tap(v, centre); }, {1}},
        {"two taps apart",
         Pointer::Mouse,
         [&](InputDriver& in, QWidget* v) {
             // Two separate taps at the same point stay two single taps; the double one has to
             // come from doubleTap().
             in.tap(v, centre);
             in.tap(v, centre);
         },
         {1, 1}},
        {"double tap", Pointer::Mouse, [&](InputDriver& in, QWidget* v) { in.doubleTap(v, centre); }, {1, 2}},
        {"one small move is still a tap",
         Pointer::Mouse,
         [](InputDriver& in, QWidget* v) {
             dragBy(in, v, {{2, 2}});
         },
         {1}},
        {"slow move",
         Pointer::Mouse,
         [](InputDriver& in, QWidget* v) {
             dragBy(in, v, steps({3, 3}, 6));
         },
         {3}},
        {"slow move by touch",
         Pointer::Touch,
         [](InputDriver& in, QWidget* v) {
             dragBy(in, v, steps({3, 3}, 6));
         },
         {3}},
        {"swipe left",
         Pointer::Mouse,
         [](InputDriver& in, QWidget* v) {
             // Three moves of 9 end 27 points to the left. The small drift down does not matter,
             // as the longer axis gives the direction.
             dragBy(in, v, steps({-9, 1}, 3));
         },
         {6}},
        {"swipe right",
         Pointer::Touch,
         [](InputDriver& in, QWidget* v) {
             dragBy(in, v, steps({9, -1}, 3));
         },
         {7}},
        {"swipe up",
         Pointer::Mouse,
         [](InputDriver& in, QWidget* v) {
             dragBy(in, v, steps({1, -9}, 3));
         },
         {8}},
        {"swipe down",
         Pointer::Touch,
         [](InputDriver& in, QWidget* v) {
             dragBy(in, v, steps({0, 9}, 3));
         },
         {9}},
        {"a swipe that turns stays a swipe",
         Pointer::Mouse,
         [](InputDriver& in, QWidget* v) {
             // The first move of 20 to the left settles the code, although the finger ends to the
             // right of the start and well below it.
             dragBy(in, v, {{-20, 0}, {-20, 40}, {20, 80}});
         },
         {6}},
        {"a swipe dragged on is a move",
         Pointer::Mouse,
         [](InputDriver& in, QWidget* v) {
             // Twenty moves of 2 end 40 points away, farther than the swipe left above, so
             // distance alone does not make a swipe.
             dragBy(in, v, steps({-2, 0}, 20));
         },
         {3}},
        {"two fingers",
         Pointer::Touch,
         [&](InputDriver& in, QWidget* v) {
             in.press(v, centre, 0);
             in.press(v, centre + QPointF(60, 0), 1);
             // Lifting the second finger reports nothing yet; the code comes once the first is up
             // too.
             in.release(v, centre + QPointF(60, 0), 1);
             in.release(v, centre, 0);
         },
         {4}},
        {"two fingers twice",
         Pointer::Touch,
         [&](InputDriver& in, QWidget* v) {
             for (int i = 0; i < 2; ++i) {
                 in.press(v, centre, 0);
                 in.press(v, centre + QPointF(60, 0), 1);
                 in.release(v, centre + QPointF(60, 0), 1);
                 in.release(v, centre, 0);
             }
         },
         {4, 5}},
        {"pinch in",
         Pointer::Touch,
         [&](InputDriver& in, QWidget* v) { in.pinch(v, centre, 200, 100); },
         {10}},
        {"pinch out",
         Pointer::Touch,
         [&](InputDriver& in, QWidget* v) { in.pinch(v, centre, 100, 200); },
         {11}},
        {"a slow spread is no pinch",
         Pointer::Touch,
         [&](InputDriver& in, QWidget* v) { in.pinch(v, centre, 100, 120, 6); },
         {4}},
    };
    for (const auto& c : cases) {
        ToucheView view;
        view.resize(400, 400);
        RecordingToucheDelegate delegate;
        view.setToucheDelegate(&delegate);
        InputDriver input(&view, c.pointer);
        c.gesture(input, &view);
        EXPECT_EQ(delegate.modes, c.expected) << c.name;
    }
}
