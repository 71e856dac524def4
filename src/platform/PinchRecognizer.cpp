#include "platform/PinchRecognizer.h"

#include <QLineF>

namespace platform {

PinchRecognizer::PinchRecognizer(QWidget* view) : GestureRecognizer(view) {
    setMaximumTouches(2);
}

void PinchRecognizer::press(const QPointF&, qint64) {
    m_startDistance = 0;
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
    GestureRecognizer::cancel();
}

void PinchRecognizer::track() {
    if (touches().size() < 2)
        return;
    const QLineF between(touches().at(0), touches().at(1));
    m_centre = between.center();
    // The distance counts from the moment both fingers are down.
    if (m_startDistance <= 0) {
        m_startDistance = qMax<qreal>(between.length(), 1);
        return;
    }
    m_scale = between.length() / m_startDistance;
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
