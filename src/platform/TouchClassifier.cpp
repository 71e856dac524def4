/*
 * Gathers facts while fingers are down and turns them into one code at the end. A press resets the
 * sequence and decides whether it continues a tap series, moves are counted and latch the first
 * swipe or pinch, and the release emits the resulting code. The time and start of the last tap
 * outlive their sequence, because the next press is measured against them.
 */
#include "platform/TouchClassifier.h"

#include <QLineF>
#include <QPointer>
#include <QtMath>

namespace platform {

TouchClassifier::TouchClassifier(QWidget* view) : GestureRecognizer(view) {
    setMaximumTouches(10);
}

void TouchClassifier::press(const QPointF& position, qint64 time) {
    const bool series = m_lastRelease >= 0 && time - m_lastRelease <= tapInterval &&
                        QLineF(position, m_lastTapStart).length() <= tapRadius;
    m_tapCount = series ? m_tapCount + 1 : 1;
    m_start = position;
    // The count starts at 1, so a single move makes it 2, which is still a tap.
    m_moveCounter = 1;
    m_multitouch = touches().size() > 1;
    m_finished = false;
    m_recognised = 0;
    // Minus one means no distance is known yet; if the second finger comes later, the first move
    // with both only stores one.
    m_lastDistance = m_multitouch ? QLineF(touches().at(0), touches().at(1)).length() : -1;
}

void TouchClassifier::move(const QPointF& position, qint64) {
    ++m_moveCounter;
    if (touches().size() > 1)
        m_multitouch = true;
    if (m_finished)
        return;
    if (m_multitouch) {
        if (touches().size() < 2)
            return;
        const qreal distance = QLineF(touches().at(0), touches().at(1)).length();
        if (m_lastDistance >= 0 && qAbs(distance - m_lastDistance) >= pinchStep) {
            m_recognised = distance < m_lastDistance ? PinchIn : PinchOut;
            m_finished = true;
        }
        // Distances are compared from move to move, not with the start: 100 to 93 to 86 is no
        // pinch, 100 to 92 is.
        m_lastDistance = distance;
        return;
    }
    const qreal dx = position.x() - m_start.x();
    const qreal dy = position.y() - m_start.y();
    if (qAbs(dx) > swipeDistance && qAbs(dy) < swipeDrift) {
        m_recognised = dx < 0 ? SwipeLeft : SwipeRight;
        m_finished = true;
    } else if (qAbs(dy) > swipeDistance && qAbs(dx) < swipeDrift) {
        m_recognised = dy < 0 ? SwipeUp : SwipeDown;
        m_finished = true;
    }
}

int TouchClassifier::codeAtEnd() const {
    if (m_multitouch) {
        if (m_recognised == PinchIn || m_recognised == PinchOut)
            return m_recognised;
        if (m_moveCounter <= 9)
            return m_tapCount == 1 ? MultiTap : RepeatedMultiTap;
        return 0;
    }
    if (m_recognised)
        return m_moveCounter > 16 ? Move : m_recognised;
    if (m_moveCounter > 2)
        return Move;
    return m_tapCount == 1 ? Tap : RepeatedTap;
}

void TouchClassifier::release(const QPointF&, qint64 time) {
    const int code = codeAtEnd();
    m_lastRelease = time;
    m_lastTapStart = m_start;
    // Only a tap starts a series.
    if (code != Tap && code != RepeatedTap && code != MultiTap && code != RepeatedMultiTap)
        m_lastRelease = -1;
    if (code)
        Q_EMIT classified(code);
}

void TouchClassifier::cancel() {
    m_finished = true;
    // Forgetting the last release makes the next press start a new series.
    m_lastRelease = -1;
    GestureRecognizer::cancel();
}

} // namespace platform
