#pragma once

#include "platform/GestureRecognizer.h"

namespace platform {

// A tap, or a double tap with setTapsRequired(2): the finger goes down and up
// again without moving away, the taps close together in time.
class TapRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    explicit TapRecognizer(QWidget* view, int tapsRequired = 1);

    void setTapsRequired(int taps) { m_tapsRequired = qMax(1, taps); }
    int tapsRequired() const { return m_tapsRequired; }
    // A tap with this many fingers together (two: a two-finger tap).
    void setTouchesRequired(int touches);
    int touchesRequired() const { return m_touchesRequired; }

    static constexpr qreal allowedMovement = 10;
    static constexpr qint64 tapInterval = 350; // ms between the taps of a double tap

Q_SIGNALS:
    // A finger went down: a tap may follow. The view can note what lies
    // under it, to take the tap only where that still lies there.
    void touchedDown(QPointF location);
    void tapped(QPointF location);

protected:
    void press(const QPointF& position, qint64 time) override;
    void move(const QPointF& position, qint64 time) override;
    void release(const QPointF& position, qint64 time) override;
    void cancel() override;

private:
    int m_tapsRequired;
    int m_touchesRequired = 1;
    // The most fingers down at once in this tap.
    int m_touchesSeen = 0;
    int m_taps = 0;
    bool m_failed = false;
    QPointF m_start;
    qint64 m_lastRelease = 0;
};

} // namespace platform
