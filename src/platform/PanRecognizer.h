#pragma once

#include "platform/GestureRecognizer.h"

#include <QList>

namespace platform {

// A finger dragged over the view. Began once it has moved further than a tap
// may wander (so a touch is a tap or a pan, never both), then Changed at
// every move and Ended when it lifts. The translation
// is measured from where the finger went down; the velocity, in points per
// second, from the moves of the last tenth of a second.
//
// A pan of several fingers (setMinimumTouches) begins only while that many
// are down and follows the point between them; a finger that comes or goes
// does not make it jump.
class PanRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    explicit PanRecognizer(QWidget* view);

    QPointF translation() const { return m_translation; }
    QPointF velocity() const { return m_velocity; }
    // Makes the current position the new origin of the translation.
    void resetTranslation() { setTranslation({}); }
    // The translation from here on is measured as if the finger had gone
    // down `translation` away from where it is now.
    void setTranslation(const QPointF& translation);
    // Fewer fingers than this never begin the pan.
    void setMinimumTouches(int touches) { m_minimumTouches = touches; }
    int minimumTouches() const { return m_minimumTouches; }

    static constexpr qreal startDistance = 10;
    static constexpr qint64 velocityWindow = 100; // ms

Q_SIGNALS:
    void panned(platform::GestureRecognizer::State state);

protected:
    void press(const QPointF& position, qint64 time) override;
    void move(const QPointF& position, qint64 time) override;
    void release(const QPointF& position, qint64 time) override;
    void cancel() override;

private:
    struct Sample {
        QPointF position;
        qint64 time;
    };
    void track(const QPointF& position, qint64 time);
    // The finger followed, or the point between the fingers.
    QPointF followed(const QPointF& position);
    void report(State state);

    QPointF m_origin;
    QPointF m_translation;
    QPointF m_velocity;
    QList<Sample> m_samples;
    int m_minimumTouches = 1;
    int m_lastCount = 0;
    QPointF m_lastFollowed;
};

} // namespace platform
