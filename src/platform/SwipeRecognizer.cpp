/*
 * Turns a pan on a view into at most one swipe signal. Each change of the pan is classified by its
 * distance and velocity until one gives a direction; the rest of that pan is then ignored, until
 * the next one begins.
 */
#include "platform/SwipeRecognizer.h"

#include <cmath>

namespace platform {

SwipeRecognizer::SwipeRecognizer(QWidget* view, qreal threshold)
    : QObject(view), m_pan(new PanRecognizer(view)), m_threshold(threshold) {
    m_pan->setParent(this);
    connect(m_pan, &PanRecognizer::panned, this, &SwipeRecognizer::panned);
}

std::optional<SwipeRecognizer::Direction> SwipeRecognizer::classify(const QPointF& t, const QPointF& v,
                                                                    qreal threshold) {
    bool rightward;
    // Movement and velocity must agree on both axes, or there is no swipe: (80, 5) moving at (300,
    // -20) is refused for its vertical part alone.
    if (t.x() >= 0 && v.x() >= 0)
        rightward = true;
    else if (t.x() <= 0 && v.x() <= 0)
        rightward = false;
    else
        return std::nullopt;
    bool downward;
    if (t.y() >= 0 && v.y() >= 0)
        downward = true;
    else if (t.y() <= 0 && v.y() <= 0)
        downward = false;
    else
        return std::nullopt;
    const qreal dx = std::abs(t.x());
    const qreal dy = std::abs(t.y());
    // The longer axis decides and must exceed the threshold; a tie counts as vertical, so (60, 60)
    // with threshold 50 is Down.
    if (dx > dy) {
        if (dx > threshold)
            return rightward ? Direction::Right : Direction::Left;
    } else if (dy > threshold) {
        return downward ? Direction::Down : Direction::Up;
    }
    return std::nullopt;
}

void SwipeRecognizer::panned(GestureRecognizer::State state) {
    if (state == GestureRecognizer::State::Began) {
        m_reported = false;
        return;
    }
    if (state != GestureRecognizer::State::Changed || m_reported)
        return;
    if (const auto direction = classify(m_pan->translation(), m_pan->velocity(), m_threshold)) {
        // Set before the signal, so a slot that lets further pan events in cannot cause a second
        // report.
        m_reported = true;
        Q_EMIT swiped(*direction);
    }
}

} // namespace platform
