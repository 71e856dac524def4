#pragma once

#include "platform/GestureRecognizer.h"

namespace platform {

// Two fingers moved apart or together. Began once their distance has changed
// by more than a tap may wander, then Changed at every move and Ended when a
// finger lifts or is lost. The scale is the fingers' distance now over their
// distance when the second finger came down (or, after setScale(), the set
// scale times their distance now over their distance at that moment).
class PinchRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    explicit PinchRecognizer(QWidget* view);
    qreal scale() const { return m_scale; }
    // The gesture goes on from this scale.
    void setScale(qreal scale);
    // The point between the two fingers, in the view's coordinates.
    QPointF centre() const { return m_centre; }

    static constexpr qreal startDistance = 10;

Q_SIGNALS:
    void pinched(platform::GestureRecognizer::State state);

protected:
    void press(const QPointF& position, qint64 time) override;
    void move(const QPointF& position, qint64 time) override;
    void release(const QPointF& position, qint64 time) override;
    void cancel() override;

private:
    void track();
    void report(State state);

    qreal m_startDistance = 0;
    qreal m_lastDistance = 0;
    qreal m_baseScale = 1;
    qreal m_scale = 1;
    QPointF m_centre;
};

} // namespace platform
