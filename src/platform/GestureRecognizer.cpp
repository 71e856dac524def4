/*
 * Takes the hub's steps of a touch sequence and turns them into press, move and release calls on a
 * subclass, in the view's own coordinates. The subclass answers through setState(), which asks
 * admitted() before a gesture may start, tells the hub of a Began and only then emits the signal.
 * m_tracking marks that this recogniser still takes part in the sequence; once it is cleared,
 * feed() drops every step until the next Press.
 */
#include "platform/GestureRecognizer.h"

#include "platform/GestureHub.h"

namespace platform {

GestureRecognizer::GestureRecognizer(QWidget* view) : QObject(view), m_view(view) {
    if (GestureHub* hub = GestureHub::instance())
        hub->add(this);
}

GestureRecognizer::~GestureRecognizer() {
    if (GestureHub* hub = GestureHub::instance(false))
        hub->remove(this);
}

void GestureRecognizer::setView(QWidget* view) {
    if (view == m_view)
        return;
    // Ended while m_view is still the old view, so a Cancelled handler that asks view() gets the
    // view the gesture ran on.
    endSequence();
    m_view = view;
}

void GestureRecognizer::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        endSequence();
}

void GestureRecognizer::endSequence() {
    if (!m_tracking)
        return;
    // Cleared before cancel(): a handler that disables this recogniser or changes its view then
    // finds no running sequence and does not cancel twice.
    m_tracking = false;
    cancel();
}

void GestureRecognizer::cancel() {
    // Only a gesture that has begun tells its listeners; from any other state it goes back to
    // Possible without a signal.
    if (m_state == State::Began || m_state == State::Changed)
        setState(State::Cancelled);
    else
        m_state = State::Possible;
}

bool GestureRecognizer::recognizesSimultaneouslyWith(const GestureRecognizer* other) const {
    return (m_simultaneous && m_simultaneous(other)) ||
           (other && other->m_simultaneous && other->m_simultaneous(this));
}

void GestureRecognizer::requireToFail(GestureRecognizer* other) {
    if (other && other != this)
        m_requiredToFail.append(other);
}

// Disabling ends the sequence and enabling does not resume it, so the fingers still down are
// ignored. On a disabled recogniser both calls do nothing.
void GestureRecognizer::end() {
    const bool enabled = m_enabled;
    setEnabled(false);
    setEnabled(enabled);
}

bool GestureRecognizer::admitted() {
    for (const QPointer<GestureRecognizer>& other : std::as_const(m_requiredToFail)) {
        if (!other || !other->m_tracking || other->m_state == State::Failed)
            continue;
        // Still undecided: wait for it. Recognised: this one has lost.
        if (other->m_state != State::Possible)
            m_state = State::Failed;
        return false;
    }
    if (m_shouldBegin) {
        // The question is outside code and may delete this recogniser, so the guard is read before
        // m_state is touched.
        QPointer<GestureRecognizer> self(this);
        const bool yes = m_shouldBegin();
        if (!self)
            return false;
        if (!yes) {
            m_state = State::Failed;
            return false;
        }
    }
    return true;
}

bool GestureRecognizer::setState(State state) {
    if ((state == State::Began || state == State::Recognized) && !admitted())
        return false;
    m_state = state;
    QPointer<GestureRecognizer> self(this);
    // Cancelling the others runs their handlers, which may delete this.
    if (state == State::Began) {
        if (GestureHub* hub = GestureHub::instance(false))
            hub->claim(this);
    }
    if (self && state != State::Possible && state != State::Failed)
        Q_EMIT stateChanged(state);
    return !self.isNull();
}

void GestureRecognizer::feed(Step step, const QList<QPointF>& fingers, qint64 time) {
    if (!m_enabled || fingers.isEmpty() || !m_view)
        return;
    if (step != Step::Press && !m_tracking)
        return;
    // With the default maximum of 1, a second finger makes the size 2 and ends the sequence;
    // lifting it again does not revive the gesture.
    if (fingers.size() > m_maximumTouches) {
        endSequence();
        return;
    }
    QWidget* window = m_view->window();
    m_touches.clear();
    // mapFrom() needs a parent of the view, so a view that is itself the window takes the position
    // unchanged.
    for (const QPointF& finger : fingers)
        m_touches.append(m_view == window ? finger : m_view->mapFrom(window, finger));
    const QPointF position = m_touches.first();
    m_location = position;
    // Each step may run handlers that delete this recogniser: it comes last.
    switch (step) {
    case Step::Press:
        m_tracking = true;
        press(position, time);
        break;
    case Step::Move:
        move(position, time);
        break;
    case Step::Release:
        // Cleared first, so that a handler run by release() cannot cancel a sequence that is
        // already over.
        m_tracking = false;
        release(position, time);
        break;
    }
}

} // namespace platform
