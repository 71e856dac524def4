#pragma once

#include "platform/GestureRecognizer.h"

namespace platform {

// Sorts each touch sequence over a view (fingers or the mouse) into one of
// eleven gestures and reports its code when the last finger lifts:
//   1  one finger that hardly moved (at most one move), first tap
//   2  the same, a later tap of a quick series (double tap and on)
//   3  one finger moved without a swipe, or a swipe dragged on (more than 15 moves)
//   4  two or more fingers, at most eight moves, first tap
//   5  the same, a later tap of a quick series
//   6, 7  swipe left, right: over 16 points across while under 8 up or down
//   8, 9  swipe up, down: over 16 points up or down while under 8 across
//   10, 11  pinch in, out: the first two fingers' distance changed by 8 points
//           or more from one move to the next
// A swipe or a pinch, once seen, stays the sequence's gesture. Two or more
// fingers moved more than eight times without a pinch report nothing.
// The classifier never takes the sequence over: buttons inside still work.
class TouchClassifier : public GestureRecognizer {
    Q_OBJECT
public:
    enum Code {
        Tap = 1,
        RepeatedTap = 2,
        Move = 3,
        MultiTap = 4,
        RepeatedMultiTap = 5,
        SwipeLeft = 6,
        SwipeRight = 7,
        SwipeUp = 8,
        SwipeDown = 9,
        PinchIn = 10,
        PinchOut = 11,
    };

    static constexpr qreal swipeDistance = 16;
    static constexpr qreal swipeDrift = 8;
    static constexpr qreal pinchStep = 8;
    static constexpr qreal tapRadius = 10;
    static constexpr qint64 tapInterval = 350; // ms between the taps of a series

    explicit TouchClassifier(QWidget* view);

    int moveCounter() const { return m_moveCounter; }
    int tapCount() const { return m_tapCount; }
    bool isMultitouch() const { return m_multitouch; }

Q_SIGNALS:
    void classified(int code);

protected:
    void press(const QPointF& position, qint64 time) override;
    void move(const QPointF& position, qint64 time) override;
    void release(const QPointF& position, qint64 time) override;
    void cancel() override;

private:
    int codeAtEnd() const;

    QPointF m_start;
    int m_moveCounter = 0;
    int m_tapCount = 0;
    bool m_multitouch = false;
    bool m_finished = false;
    int m_recognised = 0;
    qreal m_lastDistance = -1;
    QPointF m_lastTapStart;
    qint64 m_lastRelease = -1;
};

} // namespace platform
