/*
 * Turns gestures into synthetic window-system events for one top-level window. The composite
 * gestures map their points to window coordinates once, then mostly run through press(), move()
 * and release() into step(), which checks the finger and branches to mouse() or touch(). The
 * mouse's state is one flag and a position; touch state is the m_fingers map, which sendTouches()
 * sends as a whole and then tidies, and which twoFingers() fills directly. A handler may destroy
 * the window during an event, so the native handle is looked up afresh between events and a
 * missing one ends the input quietly.
 */
#include "support/InputDriver.h"

#include "platform/Scheduler.h"

#include <QCoreApplication>
#include <QEventPoint>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QWindow>
#include <QtGui/qtestsupport_gui.h>
#include <gtest/gtest.h>

// Qt's entry points for synthetic window-system input, declared as QtTest
// declares them.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace {

// One clock for every driver: Qt compares the times of successive presses
// (double clicks) across the whole program.
int driverTime = 1'000'000;

// Created on first use and shared by all drivers, so touches and their cancels name the same
// device.
QPointingDevice* touchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// Letters give the same key in either case: 'c' is Key_A + 2, which is Key_C. Qt's codes for
// printable Latin-1 keys equal the upper-case character, so '7' falls through to 0x37, Key_7.
int keyCode(QChar c) {
    if (c >= 'a' && c <= 'z')
        return Qt::Key_A + (c.unicode() - 'a');
    if (c == '\n' || c == '\r')
        return Qt::Key_Return;
    return c.toUpper().unicode();
}

} // namespace

InputDriver::InputDriver(QWidget* anyWidgetOfTheWindow, Pointer pointer)
    : m_window(anyWidgetOfTheWindow->window()), m_pointer(pointer) {
    // The native window behind handle() exists once the widget has been shown; while it is null,
    // usable() turns input away without a failure.
    if (!m_window->isVisible())
        m_window->show();
}

// A driver has one kind of pointer for life, so at most one of the two branches below finds
// something to lift.
InputDriver::~InputDriver() {
    if (!m_window)
        return;
    if (m_mouseDown)
        mouse(QEvent::MouseButtonRelease, m_mousePos);
    if (!m_fingers.isEmpty()) {
        for (Finger& f : m_fingers)
            f.state = int(QEventPoint::State::Released);
        sendTouches();
    }
}

// Null once the widget is destroyed (m_window is a QPointer) or while it has no native window.
// Callers treat both as the end of input.
QWindow* InputDriver::handle() const {
    return m_window ? m_window->windowHandle() : nullptr;
}

QPointF InputDriver::inWindow(QWidget* view, const QPointF& at) const {
    // Composite gestures map first and then pass m_window as the view, so their points come
    // through here unchanged.
    if (view == m_window)
        return at;
    // mapTo() requires the target to be an ancestor of the view, so a foreign view must not reach
    // it. The failure is not fatal: the point is used unmapped and the test runs on.
    if (!view || view->window() != m_window) {
        ADD_FAILURE() << "the view is not in the driver's window";
        return at;
    }
    // For a view placed at (20, 30) in the window, (5, 5) becomes (25, 35).
    return view->mapTo(m_window.data(), at);
}

bool InputDriver::usable(int finger) {
    if (!handle())
        return false; // the window has gone, with whatever was down on it
    if (m_pointer == Pointer::Mouse && finger != 0) {
        ADD_FAILURE() << "a mouse has one finger";
        return false;
    }
    return true;
}

void InputDriver::pause(int ms) {
    driverTime += ms;
}

// Qt wants the buttons held after the event and, separately, the one that changed. A press has
// Left for both, a release has no button held but Left changed, and a move has no changed button.
void InputDriver::mouse(QEvent::Type type, const QPointF& windowPos) {
    driverTime += m_step;
    Qt::MouseButtons buttons = Qt::LeftButton;
    Qt::MouseButton button = Qt::LeftButton;
    if (type == QEvent::MouseMove) {
        button = Qt::NoButton;
        buttons = m_mouseDown ? Qt::LeftButton : Qt::NoButton;
    } else if (type == QEvent::MouseButtonRelease) {
        buttons = Qt::NoButton;
    }
    // A press sets the flag, a release clears it, and a move leaves it as it was, since its
    // buttons were taken from the flag.
    m_mouseDown = buttons != Qt::NoButton;
    m_mousePos = windowPos;
    const QPointF global = m_window->mapToGlobal(windowPos);
    qt_handleMouseEvent(handle(), windowPos, global, buttons, button, type, Qt::NoModifier, driverTime);
}

void InputDriver::wheel(QWidget* view, const QPointF& at, qreal notches, Qt::KeyboardModifiers modifiers) {
    if (!handle())
        return;
    driverTime += m_step;
    const QPointF windowPos = inWindow(view, at);
    // childAt() gives the innermost visible child at the point, or null over bare window, where
    // the window itself takes the wheel.
    QWidget* target = m_window->childAt(windowPos.toPoint());
    if (!target)
        target = m_window;
    const QPointF local = target->mapFrom(m_window, windowPos);
    // Qt counts 120 units of angle to a notch: half a notch gives 60 and -2 gives -240. The pixel
    // delta stays null, so a widget has to read the angle.
    QWheelEvent event(local, m_window->mapToGlobal(windowPos), QPoint(), QPoint(0, qRound(notches * 120)),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    event.setTimestamp(ulong(driverTime));
    // As from the platform: the widget under the pointer has it first, then
    // its parents while they leave it unhandled. Qt passes it on to the
    // parents only while it is spontaneous, which sendEvent() would undo.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(target, &event);
}

// Indexing the map adds the finger on its press; step() lets moves and releases through only for a
// finger already in it.
void InputDriver::touch(int finger, int state, const QPointF& windowPos) {
    Finger& f = m_fingers[finger];
    f.position = windowPos;
    f.state = state;
    sendTouches();
}

// A touch event carries every finger on the glass, not just the one that changed. With finger 0
// resting and finger 1 coming down, the event holds 0 as Stationary and 1 as Pressed.
void InputDriver::sendTouches() {
    driverTime += m_step;
    QList<QEventPoint> points;
    for (auto it = m_fingers.cbegin(); it != m_fingers.cend(); ++it) {
        const QPointF global = m_window->mapToGlobal(it->position);
        points.append(QEventPoint(it.key(), QEventPoint::State(it->state), it->position, global));
    }
    qt_handleTouchEvent(handle(), touchScreen(), points);
    // Prepares the map for the next event: lifted fingers leave it and the rest become Stationary
    // until a step changes them. Without this, the next event would repeat the old presses and
    // releases. The loop touches only the map, so it works even if delivery destroyed the window.
    for (auto it = m_fingers.begin(); it != m_fingers.end();) {
        if (it->state == int(QEventPoint::State::Released)) {
            it = m_fingers.erase(it);
        } else {
            it->state = int(QEventPoint::State::Stationary);
            ++it;
        }
    }
}

void InputDriver::press(QWidget* view, const QPointF& at, int finger) {
    step(int(QEventPoint::State::Pressed), view, at, finger);
}

void InputDriver::move(QWidget* view, const QPointF& to, int finger) {
    step(int(QEventPoint::State::Updated), view, to, finger);
}

void InputDriver::release(QWidget* view, const QPointF& at, int finger) {
    step(int(QEventPoint::State::Released), view, at, finger);
}

void InputDriver::step(int state, QWidget* view, const QPointF& at, int finger) {
    if (!usable(finger))
        return;
    const QPointF p = inWindow(view, at);
    const bool pressing = state == int(QEventPoint::State::Pressed);
    const bool down = m_pointer == Pointer::Touch ? m_fingers.contains(finger) : m_mouseDown;
    // Only recorded: the second press is still sent.
    if (pressing && down)
        ADD_FAILURE() << "finger " << finger << " is down already";
    if (m_pointer == Pointer::Touch) {
        // Stops here because touch() would otherwise add the finger to the map, and a later event
        // would carry a finger that was never pressed.
        if (!pressing && !down) {
            ADD_FAILURE() << "finger " << finger << " is not down";
            return;
        }
        touch(finger, state, p);
        return;
    }
    // A mouse may move with its button up; it cannot lift a button that is up.
    if (state == int(QEventPoint::State::Released) && !down)
        ADD_FAILURE() << "the mouse button is not down";
    mouse(pressing                                    ? QEvent::MouseButtonPress
          : state == int(QEventPoint::State::Updated) ? QEvent::MouseMove
                                                      : QEvent::MouseButtonRelease,
          p);
}

void InputDriver::tap(QWidget* view, const QPointF& at) {
    // The view may be gone after the press; map once.
    const QPointF p = inWindow(view, at);
    press(m_window, p);
    release(m_window, p);
    // The pause outlasts the double-click interval on the driver's clock. With an interval of 400
    // ms and a step of 10, the next press comes 510 ms after this release.
    pause(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
}

// All four events are one step apart. With a step of 10 ms the two presses are 20 ms apart, well
// inside the usual double-click interval. The point is mapped once, as in tap().
void InputDriver::doubleTap(QWidget* view, const QPointF& at) {
    const QPointF p = inWindow(view, at);
    press(m_window, p);
    release(m_window, p);
    press(m_window, p);
    release(m_window, p);
    pause(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
}

void InputDriver::drag(QWidget* view, const QList<QPointF>& path) {
    if (path.isEmpty())
        return;
    // Every point is mapped before the press, because handling the press may move or delete the
    // view.
    QList<QPointF> points;
    for (const QPointF& p : path)
        points.append(inWindow(view, p));
    press(m_window, points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        move(m_window, points.at(i));
    // The release repeats the last point one step later: points a, b, c give press a, move b, move
    // c, release c. A single point gives a press and a release.
    release(m_window, points.last());
}

void InputDriver::swipe(QWidget* view, const QPointF& from, const QPointF& to, int steps) {
    QList<QPointF> path{from};
    // At least one step, so the division below is never by zero.
    steps = qMax(1, steps);
    // From x = 0 to 60 in 6 steps the path is 0, 10, 20 and so on to 60: seven points with the
    // start, hence six moves.
    for (int i = 1; i <= steps; ++i)
        path.append(from + (to - from) * (qreal(i) / steps));
    drag(view, path);
}

void InputDriver::longPress(QWidget* view, const QPointF& at, double seconds) {
    const QPointF p = inWindow(view, at);
    press(m_window, p);
    hold(seconds);
    release(m_window, p);
}

void InputDriver::pinch(QWidget* view, const QPointF& centre, qreal fromDistance, qreal toDistance,
                        int steps) {
    QList<FingerPair> path;
    steps = qMax(1, steps);
    for (int i = 0; i <= steps; ++i) {
        // Half the current distance, applied to both sides so the centre stays put. From 100 to 40
        // in 6 steps the halves are 50, 45, 40 and so on down to 20.
        const QPointF half((fromDistance + (toDistance - fromDistance) * (qreal(i) / steps)) / 2, 0);
        path.append({centre - half, centre + half});
    }
    twoFingers(view, path);
}

void InputDriver::twoFingers(QWidget* view, const QList<FingerPair>& path, bool cancel) {
    if (m_pointer != Pointer::Touch) {
        ADD_FAILURE() << "two fingers need touch";
        return;
    }
    if (!usable(0) || path.isEmpty())
        return;
    QList<FingerPair> inWindowPath;
    for (const FingerPair& pair : path)
        inWindowPath.append({inWindow(view, pair.first), inWindow(view, pair.second)});
    // Sets both fingers before sending, so they change in one event. Two calls of touch() would
    // send two events, with one finger ahead of the other.
    auto place = [&](const FingerPair& pair, QEventPoint::State state) {
        m_fingers[0] = {pair.first, int(state)};
        m_fingers[1] = {pair.second, int(state)};
        sendTouches();
    };
    place(inWindowPath.first(), QEventPoint::State::Pressed);
    // The handle is checked before each round because sendTouches() uses m_window without a check
    // of its own.
    for (qsizetype i = 1; i < inWindowPath.size() && handle(); ++i)
        place(inWindowPath.at(i), QEventPoint::State::Updated);
    if (!handle())
        return;
    if (cancel)
        cancelTouches();
    else
        place(inWindowPath.last(), QEventPoint::State::Released);
}

void InputDriver::cancelTouches() {
    if (!handle() || m_fingers.isEmpty())
        return;
    QList<QEventPoint> points;
    for (auto it = m_fingers.cbegin(); it != m_fingers.cend(); ++it)
        points.append(QEventPoint(it.key(), QEventPoint::State::Released, it->position,
                                  m_window->mapToGlobal(it->position)));
    QTouchEvent cancel(QEvent::TouchCancel, touchScreen(), Qt::NoModifier, points);
    QSpontaneKeyEvent::setSpontaneous(&cancel);
    QCoreApplication::sendEvent(handle(), &cancel);
    // Qt's own record of the touch points ends with them; what the window
    // makes of that release comes after the cancel and belongs to no sequence.
    for (Finger& f : m_fingers)
        f.state = int(QEventPoint::State::Released);
    // Besides informing Qt, this empties m_fingers, so the same numbers can be pressed again. The
    // check is repeated because handling the cancel may have destroyed the window.
    if (handle())
        sendTouches();
}

void InputDriver::hold(double seconds) {
    // The driver's clock moves whatever the scheduler's kind: 0.8 seconds adds 800 ms, so a
    // following release is stamped after the hold.
    driverTime += qRound(seconds * 1000);
    using platform::Scheduler;
    switch (Scheduler::clock()) {
    case Scheduler::ClockKind::Manual:
        Scheduler::advance(seconds);
        break;
    case Scheduler::ClockKind::Instant:
        // Every delay is zero: a few turns of the event loop run what falls due.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        break;
    // Fails instead of sleeping; no timers are run.
    case Scheduler::ClockKind::Real:
        ADD_FAILURE() << "holding needs platform::Scheduler's manual or instant clock";
        break;
    }
}

void InputDriver::key(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (!handle())
        return;
    qt_handleKeyEvent(handle(), QEvent::KeyPress, key, modifiers, text, false, 1);
    // The press may have closed the window, as Return or Escape does in a dialog, so the handle is
    // fetched again.
    if (handle())
        qt_handleKeyEvent(handle(), QEvent::KeyRelease, key, modifiers, text, false, 1);
}

void InputDriver::type(const QString& text) {
    // 'A' goes out as Key_A with Shift and the text "A", 'a' as the same key without Shift. Only
    // upper-case letters add Shift; a symbol such as '!' does not.
    for (QChar c : text)
        key(keyCode(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
}
