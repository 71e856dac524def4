#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace platform {

// The common part of our gesture recognisers. It watches one view and turns
// its mouse events and, where the view accepts touch events
// (Qt::WA_AcceptTouchEvents), its touches into press, move and release steps
// with positions in the view's coordinates and event times in milliseconds.
// By default a view takes no touch events: a touch screen then reaches it
// through the mouse events Qt makes from the touches, and buttons inside it
// stay usable. A view that takes touch events sees a second finger (which
// ends a one-finger gesture), but its children get no mouse events made
// from those touches.
class GestureRecognizer : public QObject {
    Q_OBJECT
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized };
    Q_ENUM(State)

    explicit GestureRecognizer(QWidget* view);

    QWidget* view() const { return m_view; }
    State state() const { return m_state; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // The last position seen, in the view's coordinates.
    QPointF location() const { return m_location; }
    // Further fingers than this end the gesture (touch events only).
    void setMaximumTouches(int touches) { m_maximumTouches = touches; }

Q_SIGNALS:
    // Began, Changed, Ended and Cancelled of a continuous gesture; Recognized of a discrete one.
    void stateChanged(platform::GestureRecognizer::State state);

protected:
    virtual void press(const QPointF& position, qint64 time) = 0;
    virtual void move(const QPointF& position, qint64 time) = 0;
    virtual void release(const QPointF& position, qint64 time) = 0;
    // The touch sequence ended without a release (more fingers, window lost, disabled).
    virtual void cancel();
    void setState(State state);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool touch(QEvent* event);

    QPointer<QWidget> m_view;
    State m_state = State::Possible;
    bool m_enabled = true;
    bool m_down = false;
    bool m_touching = false;
    int m_maximumTouches = 1;
    QPointF m_location;
};

} // namespace platform
