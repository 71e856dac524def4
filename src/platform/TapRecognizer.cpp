/*
 * Counts taps across presses: press() starts or continues a series, move() fails it when the
 * finger strays, and release() counts it and emits tapped() once enough have come. The start
 * point, the tap count and the last release time link one tap to the next.
 */
#include "platform/TapRecognizer.h"

#include <QLineF>

namespace platform {

TapRecognizer::TapRecognizer(QWidget* view, int tapsRequired)
    : GestureRecognizer(view), m_tapsRequired(qMax(1, tapsRequired)) {}

void TapRecognizer::setTouchesRequired(int touches) {
    m_touchesRequired = qMax(1, touches);
    setMaximumTouches(m_touchesRequired);
}

void TapRecognizer::press(const QPointF& position, qint64 time) {
    m_touchesSeen = int(touches().size());
    const bool continues = m_taps > 0 && time - m_lastRelease <= tapInterval &&
                           QLineF(position, m_start).length() <= allowedMovement;
    if (!continues) {
        m_taps = 0;
        // Set only for a new series, so later taps are measured from the first one. After a
        // release at 1000, a press up to 1350 can continue.
        m_start = position;
    }
    m_failed = false;
    setState(State::Possible);
    Q_EMIT touchedDown(position);
}

void TapRecognizer::move(const QPointF& position, qint64) {
    m_touchesSeen = qMax(m_touchesSeen, int(touches().size()));
    if (QLineF(position, m_start).length() > allowedMovement) {
        m_failed = true;
        m_taps = 0;
        setState(State::Failed);
    }
}

void TapRecognizer::release(const QPointF& position, qint64 time) {
    // The peak finger count must match exactly.
    if (m_failed || qMax(m_touchesSeen, int(touches().size())) != m_touchesRequired) {
        m_taps = 0;
        return;
    }
    m_lastRelease = time;
    if (++m_taps < m_tapsRequired)
        return;
    m_taps = 0;
    if (setState(State::Recognized))
        Q_EMIT tapped(position);
}

void TapRecognizer::cancel() {
    // A touch taken over by another gesture breaks a double tap as well.
    m_taps = 0;
    m_failed = true;
    GestureRecognizer::cancel();
}

} // namespace platform
