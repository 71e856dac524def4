/*
 * Turns a press into a long press with a single Scheduler wait: press() starts it, and Began is
 * reported when it runs out. Lifting or moving too far before that cancels the wait and fails the
 * gesture.
 */
#include "platform/LongPressRecognizer.h"

#include <QLineF>

namespace platform {

LongPressRecognizer::LongPressRecognizer(QWidget* view, qreal minimumSeconds)
    : GestureRecognizer(view), m_minimumSeconds(minimumSeconds) {}

void LongPressRecognizer::report(State state) {
    if (setState(state))
        Q_EMIT longPressed(state, location());
}

void LongPressRecognizer::stopWaiting() {
    Scheduler::cancel(m_wait);
    m_wait = 0;
}

void LongPressRecognizer::press(const QPointF& position, qint64) {
    m_start = position;
    setState(State::Possible);
    stopWaiting();
    m_wait = Scheduler::callAfter(this, m_minimumSeconds, [this] {
        // Zero means that no wait is pending, so move() stops measuring the distance.
        m_wait = 0;
        report(State::Began);
    });
}

void LongPressRecognizer::move(const QPointF& position, qint64) {
    // Once the press has begun, distance no longer matters: a move of 50 reports Changed, where
    // before Began it would have failed.
    if (state() == State::Began || state() == State::Changed) {
        report(State::Changed);
    } else if (m_wait && QLineF(position, m_start).length() > allowedMovement) {
        stopWaiting();
        setState(State::Failed);
    }
}

void LongPressRecognizer::release(const QPointF&, qint64) {
    stopWaiting();
    if (state() == State::Began || state() == State::Changed)
        report(State::Ended);
    else
        setState(State::Failed);
}

void LongPressRecognizer::cancel() {
    stopWaiting();
    if (state() == State::Began || state() == State::Changed)
        report(State::Cancelled);
    else
        setState(State::Possible);
}

} // namespace platform
