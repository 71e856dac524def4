/*
 * Sums the turning of the line between two touches into a rotation in radians and tells it through
 * rotated(). A press starts from zero; track() takes the first angle as reference and adds the
 * change at each later call, clockwise counting as positive since y points down. report() emits
 * only when setState() returns true.
 */
#include "platform/RotationRecognizer.h"

#include <QLineF>
#include <cmath>

namespace platform {

RotationRecognizer::RotationRecognizer(QWidget* view) : GestureRecognizer(view) {
    setMaximumTouches(2);
}

void RotationRecognizer::press(const QPointF&, qint64) {
    m_haveAngle = false;
    m_rotation = 0;
    setState(State::Possible);
    track();
}

void RotationRecognizer::move(const QPointF&, qint64) {
    track();
}

void RotationRecognizer::release(const QPointF&, qint64) {
    if (hasRecognizedValidGesture())
        report(State::Ended);
    else
        setState(State::Possible);
}

void RotationRecognizer::cancel() {
    m_haveAngle = false;
    // Owners hear of the cancel like of any other end.
    if (hasRecognizedValidGesture())
        report(State::Cancelled);
    else
        setState(State::Possible);
}

void RotationRecognizer::track() {
    if (touches().size() < 2) {
        // A finger lifted: the turn is over.
        if (hasRecognizedValidGesture())
            report(State::Ended);
        // The next pair of touches then starts from its own angle instead of adding a jump.
        m_haveAngle = false;
        return;
    }
    const QPointF a = touches().at(0);
    const QPointF b = touches().at(1);
    m_centre = (a + b) / 2;
    const qreal angle = std::atan2(b.y() - a.y(), b.x() - a.x());
    if (!m_haveAngle) {
        m_haveAngle = true;
        m_lastAngle = angle;
        return;
    }
    // Summed step by step, so turning past a half turn keeps counting.
    qreal step = angle - m_lastAngle;
    // atan2 wraps at half a turn: from 3.1 to -3.1 the difference is -6.2, which becomes about
    // 0.08, the short way round.
    if (step > M_PI)
        step -= 2 * M_PI;
    else if (step < -M_PI)
        step += 2 * M_PI;
    m_lastAngle = angle;
    // Movement before the start counts too, so the rotation already exceeds startAngle when Began
    // is told.
    m_rotation += step;
    if (hasRecognizedValidGesture())
        report(State::Changed);
    else if (state() == State::Possible && qAbs(m_rotation) > startAngle)
        report(State::Began);
}

void RotationRecognizer::report(State state) {
    if (setState(state))
        Q_EMIT rotated(state);
}

} // namespace platform
