#pragma once

#include <QEvent>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

class QPointingDevice;
class QWindow;

// Input for widget tests as a user gives it. Mouse, touch and key events
// enter through the window (Qt's window-system interface), so Qt hit-tests
// the widgets, grabs the pointer, turns unhandled touches into mouse events,
// and runs the application's event filters exactly as on a device.
//
// Positions are given in the coordinates of a view; without one, its centre.
// The driver shows the window when it is not shown yet. Each event comes
// step() milliseconds after the one before on the driver's own clock, so a
// drag has a speed; pause() lets more time pass. Mouse events carry that
// clock; touch events carry Qt's (Qt offers no other), so velocities are
// only exact with the mouse. As on a device, Qt drops a mouse move that
// does not move. Waiting never takes wall-clock time: a long press runs
// platform::Scheduler's manual or instant clock.
class InputDriver {
public:
    enum class Pointer { Mouse, Touch };

    explicit InputDriver(QWidget* anyWidgetOfTheWindow, Pointer pointer = Pointer::Mouse);
    // Lifts whatever is still down, so the next test starts clean.
    ~InputDriver();
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    QWidget* window() const { return m_window; }
    Pointer pointer() const { return m_pointer; }

    // One finger (or the left mouse button) down, moved and lifted. Further
    // fingers of a touch have their own numbers; the mouse has only finger 0.
    void press(QWidget* view, const QPointF& at, int finger = 0);
    void move(QWidget* view, const QPointF& to, int finger = 0);
    void release(QWidget* view, const QPointF& at, int finger = 0);
    void press(QWidget* view) { press(view, centre(view)); }
    void release(QWidget* view) { release(view, centre(view)); }

    // Down and up without moving; a tap is followed by enough time that the
    // next one is not part of a double tap.
    void tap(QWidget* view, const QPointF& at);
    void tap(QWidget* view) { tap(view, centre(view)); }
    void doubleTap(QWidget* view, const QPointF& at);
    // Down at the first point, through the others one step each, up at the last.
    void drag(QWidget* view, const QList<QPointF>& path);
    // A straight drag from `from` to `to` in `steps` moves.
    void swipe(QWidget* view, const QPointF& from, const QPointF& to, int steps = 6);
    // Down, held still for `seconds`, up.
    void longPress(QWidget* view, const QPointF& at, double seconds);
    void longPress(QWidget* view, double seconds) { longPress(view, centre(view), seconds); }
    // Two fingers on a horizontal line through `centre`, moved from
    // `fromDistance` to `toDistance` apart in `steps` moves (touch only).
    void pinch(QWidget* view, const QPointF& centre, qreal fromDistance, qreal toDistance, int steps = 6);
    // Fingers 0 and 1 down together at the first pair of points, through the
    // other pairs one step each, and lifted together at the last pair; or,
    // with `cancel`, the system cancels the touches there instead (touch only).
    using FingerPair = QPair<QPointF, QPointF>;
    void twoFingers(QWidget* view, const QList<FingerPair>& path, bool cancel = false);
    // The system takes the touches that are down away (an incoming call, a
    // lost window): the window gets a touch cancel, and the fingers are gone.
    void cancelTouches();

    // The mouse wheel turned by `notches` (positive: away from the user) over
    // the point, with the keys held (Ctrl with the wheel zooms on desktops).
    void wheel(QWidget* view, const QPointF& at, qreal notches,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Lets time pass with the finger where it is: the driver's clock moves on
    // and so does platform::Scheduler's manual or instant clock.
    void hold(double seconds);
    // Lets time pass on the driver's clock only, between two events.
    void pause(int ms);
    void setStep(int ms) { m_step = ms; }
    int step() const { return m_step; }

    // A key with its text, to the window's focus widget (a shortcut takes it
    // first, where the window is the active one, as Qt has it).
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
    // Each character as a key.
    void type(const QString& text);

    static QPointF centre(const QWidget* view) { return QRectF(view->rect()).center(); }

private:
    QPointF inWindow(QWidget* view, const QPointF& at) const;
    QWindow* handle() const;
    // Press, move or release (a QEventPoint::State) of a finger or the mouse.
    void step(int state, QWidget* view, const QPointF& at, int finger);
    void mouse(QEvent::Type type, const QPointF& windowPos);
    void touch(int finger, int state, const QPointF& windowPos);
    void sendTouches();
    bool usable(int finger);

    QPointer<QWidget> m_window;
    Pointer m_pointer;
    int m_step = 10;
    bool m_mouseDown = false;
    QPointF m_mousePos;
    // Fingers on the glass: window position and the state of the next event.
    struct Finger {
        QPointF position;
        int state = 0;
    };
    QMap<int, Finger> m_fingers;
};
