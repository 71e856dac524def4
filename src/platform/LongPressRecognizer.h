#pragma once

#include "platform/GestureRecognizer.h"
#include "platform/Scheduler.h"

namespace platform {

// A finger held still: Began once it has been down for the minimum duration,
// Changed while it moves a little, Ended when it lifts. The wait runs on
// platform::Scheduler, so tests hold a finger on the manual clock.
class LongPressRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    explicit LongPressRecognizer(QWidget* view, qreal minimumSeconds = 0.5);

    void setMinimumDuration(qreal seconds) { m_minimumSeconds = seconds; }
    qreal minimumDuration() const { return m_minimumSeconds; }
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
    void stopWaiting();

    qreal m_minimumSeconds;
    Scheduler::Id m_wait = 0;
    QPointF m_start;
};

} // namespace platform
