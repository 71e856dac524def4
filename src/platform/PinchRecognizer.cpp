/*
 * Turns the distance between two touches into a scale and tells it through pinched(). A press
 * resets everything; track() then does the work for presses and moves: the first measurement with
 * two touches sets the reference distance, later ones the scale. report() emits only when
 * setState() returns true.
 */
#include "platform/PinchRecognizer.h"

#include <QLineF>

namespace platform {

PinchRecognizer::PinchRecognizer(QWidget* view) : GestureRecognizer(view) {
    setMaximumTouches(2);
}

void PinchRecognizer::setScale(qreal scale) {
    m_scale = scale;
    m_baseScale = scale;
    // The distance now becomes the new reference, so the scale goes on smoothly: set to 2 with the
    // fingers 150 apart, it reaches 4 at 300.
    if (m_lastDistance > 0)
        m_startDistance = m_lastDistance;
}

void PinchRecognizer::press(const QPointF&, qint64) {
    m_startDistance = 0;
    m_lastDistance = 0;
    m_baseScale = 1;
    m_scale = 1;
    setState(State::Possible);
    track();
}

void PinchRecognizer::move(const QPointF&, qint64) {
    track();
}

void PinchRecognizer::release(const QPointF&, qint64) {
    if (hasRecognizedValidGesture())
        report(State::Ended);
    else
        setState(State::Possible);
}

void PinchRecognizer::cancel() {
    m_startDistance = 0;
    // Owners hear of the cancel like of any other end.
    if (hasRecognizedValidGesture())
        report(State::Cancelled);
    else
        setState(State::Possible);
}

void PinchRecognizer::track() {
    if (touches().size() < 2) {
        // A finger lifted: the pinch is over.
        if (hasRecognizedValidGesture())
            report(State::Ended);
        return;
    }
    const QLineF between(touches().at(0), touches().at(1));
    m_centre = between.center();
    // At least 1, because the reference distance taken from it is a divisor below.
    m_lastDistance = qMax<qreal>(between.length(), 1);
    // The distance counts from the moment both fingers are down.
    if (m_startDistance <= 0) {
        m_startDistance = m_lastDistance;
        return;
    }
    // With a base of 1, fingers 100 apart at first and 150 now give 1.5.
    m_scale = m_baseScale * m_lastDistance / m_startDistance;
    if (hasRecognizedValidGesture())
        report(State::Changed);
    else if (state() == State::Possible && qAbs(between.length() - m_startDistance) > startDistance)
        report(State::Began);
}

void PinchRecognizer::report(State state) {
    if (setState(state))
        Q_EMIT pinched(state);
}

} // namespace platform
