#pragma once

#include "platform/GestureRecognizer.h"

namespace platform {

// Two fingers turned about each other. Began once the line between them has
// turned by more than startAngle, then Changed at every move and Ended when a
// finger lifts or is lost. The rotation, in radians, is the turn of that line
// since the second finger came down; clockwise on screen is positive.
class RotationRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    explicit RotationRecognizer(QWidget* view);
    qreal rotation() const { return m_rotation; }
    // The point between the two fingers, in the view's coordinates.
    QPointF centre() const { return m_centre; }

    static constexpr qreal startAngle = 0.07;

Q_SIGNALS:
    void rotated(platform::GestureRecognizer::State state);

protected:
    void press(const QPointF& position, qint64 time) override;
    void move(const QPointF& position, qint64 time) override;
    void release(const QPointF& position, qint64 time) override;
    void cancel() override;

private:
    void track();
    void report(State state);

    bool m_haveAngle = false;
    qreal m_lastAngle = 0;
    qreal m_rotation = 0;
    QPointF m_centre;
};

} // namespace platform
