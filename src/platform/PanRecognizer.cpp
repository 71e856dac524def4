#include "platform/PanRecognizer.h"

#include <QLineF>

namespace platform {

PanRecognizer::PanRecognizer(QWidget* view) : GestureRecognizer(view) {}

void PanRecognizer::setTranslation(const QPointF& translation) {
    m_origin += m_translation - translation;
    m_translation = translation;
}

void PanRecognizer::report(State state) {
    if (setState(state))
        Q_EMIT panned(state);
}

void PanRecognizer::track(const QPointF& position, qint64 time) {
    m_translation = position - m_origin;
    m_samples.append({position, time});
    while (m_samples.size() > 2 && time - m_samples.first().time > velocityWindow)
        m_samples.removeFirst();
    const Sample& first = m_samples.first();
    const qint64 elapsed = time - first.time;
    // Events of the same millisecond keep the last velocity.
    if (elapsed > 0)
        m_velocity = (position - first.position) * (1000.0 / elapsed);
}

void PanRecognizer::press(const QPointF& position, qint64 time) {
    m_origin = position;
    m_translation = {};
    m_velocity = {};
    m_samples = {{position, time}};
    setState(State::Possible);
}

void PanRecognizer::move(const QPointF& position, qint64 time) {
    track(position, time);
    if (state() == State::Began || state() == State::Changed) {
        report(State::Changed);
    } else if (state() == State::Possible && QLineF(QPointF(), m_translation).length() > startDistance) {
        report(State::Began);
    }
}

void PanRecognizer::release(const QPointF& position, qint64 time) {
    if (state() != State::Began && state() != State::Changed) {
        setState(State::Possible);
        return;
    }
    track(position, time);
    report(State::Ended);
}

void PanRecognizer::cancel() {
    if (state() == State::Began || state() == State::Changed)
        report(State::Cancelled);
    else
        setState(State::Possible);
}

} // namespace platform
