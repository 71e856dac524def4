#pragma once

#include "platform/PanRecognizer.h"

#include <optional>

namespace platform {

// A one-finger swipe reported once per gesture as a direction. The rule is
// the one our screens share: translation and velocity must agree in sense on
// each axis (zero counts for both senses, rightward and downward decided
// first); the larger component (ties count as vertical) must exceed the
// threshold strictly. A move that does not qualify is looked at again on the
// next move of the same gesture.
class SwipeRecognizer : public QObject {
    Q_OBJECT
public:
    // The values are the direction codes the screens report.
    enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3 };
    Q_ENUM(Direction)

    static constexpr qreal defaultThreshold = 35;

    explicit SwipeRecognizer(QWidget* view, qreal threshold = defaultThreshold);

    static std::optional<Direction> classify(const QPointF& translation, const QPointF& velocity,
                                             qreal threshold = defaultThreshold);

    void setEnabled(bool enabled) { m_pan->setEnabled(enabled); }
    bool isEnabled() const { return m_pan->isEnabled(); }
    PanRecognizer* pan() const { return m_pan; }

Q_SIGNALS:
    void swiped(platform::SwipeRecognizer::Direction direction);

private:
    void panned(GestureRecognizer::State state);

    PanRecognizer* m_pan;
    qreal m_threshold;
    bool m_reported = false;
};

} // namespace platform
