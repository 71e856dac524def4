#include "platform/LongPressRecognizer.h"

#include <QLineF>

namespace platform {

LongPressRecognizer::LongPressRecognizer(QWidget* view, qreal minimumSeconds) : GestureRecognizer(view) {
    m_timer.setSingleShot(true);
    setMinimumDuration(minimumSeconds);
    connect(&m_timer, &QTimer::timeout, this, [this] { report(State::Began); });
}

void LongPressRecognizer::setMinimumDuration(qreal seconds) {
    m_timer.setInterval(qRound(seconds * 1000));
}

void LongPressRecognizer::report(State state) {
    setState(state);
    Q_EMIT longPressed(state, location());
}

void LongPressRecognizer::press(const QPointF& position, qint64) {
    m_start = position;
    setState(State::Possible);
    m_timer.start();
}

void LongPressRecognizer::move(const QPointF& position, qint64) {
    if (state() == State::Began || state() == State::Changed) {
        report(State::Changed);
    } else if (m_timer.isActive() && QLineF(position, m_start).length() > allowedMovement) {
        m_timer.stop();
        setState(State::Failed);
    }
}

void LongPressRecognizer::release(const QPointF&, qint64) {
    m_timer.stop();
    if (state() == State::Began || state() == State::Changed)
        report(State::Ended);
    else
        setState(State::Failed);
}

void LongPressRecognizer::cancel() {
    m_timer.stop();
    if (state() == State::Began || state() == State::Changed)
        report(State::Cancelled);
    else
        setState(State::Possible);
}

} // namespace platform
