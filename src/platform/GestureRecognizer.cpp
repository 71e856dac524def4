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
    m_tracking = false;
    cancel();
}

void GestureRecognizer::cancel() {
    if (m_state == State::Began || m_state == State::Changed)
        setState(State::Cancelled);
    else
        m_state = State::Possible;
}

bool GestureRecognizer::setState(State state) {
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
    if (fingers.size() > m_maximumTouches) {
        endSequence();
        return;
    }
    QWidget* window = m_view->window();
    const QPointF position = m_view == window ? fingers.first() : m_view->mapFrom(window, fingers.first());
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
        m_tracking = false;
        release(position, time);
        break;
    }
}

} // namespace platform
