#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace platform {

class GestureHub;

// The common part of our gesture recognisers. A recogniser watches one view
// and sees every touch sequence (a finger, or the left mouse button) that
// begins on the view or on any view inside it, in the view's coordinates,
// with event times in milliseconds. The sequences are read where they enter
// the window, before any widget has them, so buttons and pictures inside the
// view do not hide them; views that take no touches (hidden, alpha almost 0,
// touches off) are looked through, as for any tap.
//
// The first recogniser of a sequence that begins a continuous gesture (a
// pan, a long press) takes the sequence over: the widget the finger went
// down on is cancelled (a button goes back up and does not fire) and the
// other recognisers of the sequence see nothing more of it, except those
// that recognise simultaneously with it.
//
// Before a gesture begins (or a discrete one is recognised) it must be
// admitted: each recogniser it requires to fail must have failed in this
// sequence (while one is still undecided the gesture waits, and it fails
// once that one has begun), and the should-begin question must answer yes;
// a refused gesture fails for the rest of the sequence.
//
// Handlers may delete the view or any of its ancestors: nothing of theirs is
// touched once a signal has been sent.
class GestureRecognizer : public QObject {
    Q_OBJECT
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized };
    Q_ENUM(State)

    explicit GestureRecognizer(QWidget* view);
    ~GestureRecognizer() override;

    QWidget* view() const { return m_view; }
    // Watches another view from the next sequence on; a running one ends.
    void setView(QWidget* view);
    State state() const { return m_state; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // The last position seen, in the view's coordinates.
    QPointF location() const { return m_location; }
    // Every finger of the last step, the first finger first, in the view's coordinates.
    const QList<QPointF>& touches() const { return m_touches; }
    // Further fingers than this end the gesture.
    void setMaximumTouches(int touches) { m_maximumTouches = touches; }

    void setShouldBegin(std::function<bool()> question) { m_shouldBegin = std::move(question); }
    // Asked for each pair of recognisers of a sequence; either side's yes counts.
    void setRecognizesSimultaneously(std::function<bool(const GestureRecognizer* other)> answer) {
        m_simultaneous = std::move(answer);
    }
    bool recognizesSimultaneouslyWith(const GestureRecognizer* other) const;
    // This gesture begins only after `other` has failed in the same sequence.
    void requireToFail(GestureRecognizer* other);
    // Ends a running gesture as cancelled; the recogniser stays enabled as it was.
    void end();
    // The gesture has begun and not yet ended.
    bool hasRecognizedValidGesture() const { return m_state == State::Began || m_state == State::Changed; }

Q_SIGNALS:
    // Began, Changed, Ended and Cancelled of a continuous gesture; Recognized of a discrete one.
    void stateChanged(platform::GestureRecognizer::State state);

protected:
    virtual void press(const QPointF& position, qint64 time) = 0;
    virtual void move(const QPointF& position, qint64 time) = 0;
    virtual void release(const QPointF& position, qint64 time) = 0;
    // The sequence ended without a release (more fingers, taken over by
    // another recogniser, view hidden, window lost, disabled).
    virtual void cancel();
    // Began takes the sequence over (see above). False when a handler of the
    // change deleted this recogniser, or when Began or Recognized was not
    // admitted (see above): the caller then returns at once.
    bool setState(State state);

private:
    friend class GestureHub;
    enum class Step { Press, Move, Release };
    // From the hub: one step of the sequence with the positions of its
    // fingers in window coordinates, the first finger first.
    void feed(Step step, const QList<QPointF>& fingers, qint64 time);
    void endSequence();
    // Admission of Began or Recognized; may leave the state Failed.
    bool admitted();

    QPointer<QWidget> m_view;
    State m_state = State::Possible;
    bool m_enabled = true;
    bool m_tracking = false;
    int m_maximumTouches = 1;
    QPointF m_location;
    QList<QPointF> m_touches;
    std::function<bool()> m_shouldBegin;
    std::function<bool(const GestureRecognizer*)> m_simultaneous;
    QList<QPointer<GestureRecognizer>> m_requiredToFail;
};

} // namespace platform
