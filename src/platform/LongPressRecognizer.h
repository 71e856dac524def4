#pragma once

#include "platform/GestureRecognizer.h"

#include <QTimer>

namespace platform {

// A finger held still: Began once it has been down for the minimum duration,
// Changed while it moves a little, Ended when it lifts.
class LongPressRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    explicit LongPressRecognizer(QWidget* view, qreal minimumSeconds = 0.5);

    void setMinimumDuration(qreal seconds);
    static constexpr qreal allowedMovement = 10;

Q_SIGNALS:
    void longPressed(platform::GestureRecognizer::State state, QPointF location);

protected:
    void press(const QPointF& position, qint64 time) override;
    void move(const QPointF& position, qint64 time) override;
    void release(const QPointF& position, qint64 time) override;
    void cancel() override;

private:
    void report(State state);

    QTimer m_timer;
    QPointF m_start;
};

} // namespace platform
