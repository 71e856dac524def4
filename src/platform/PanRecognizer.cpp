/*
 * Turns touches into a translation and a velocity and reports them as a pan. press() starts
 * afresh; each move, and the release of a running pan, goes through followed() to find the point
 * to follow and through track() to measure it. The translation is that point less m_origin, so
 * corrections are made by shifting the origin.
 */
#include "platform/PanRecognizer.h"

#include <QLineF>

namespace platform {

PanRecognizer::PanRecognizer(QWidget* view) : GestureRecognizer(view) {}

void PanRecognizer::setTranslation(const QPointF& translation) {
    // Keeps origin plus translation at the finger: with origin 20 and translation 30, setting 0
    // moves the origin to 50.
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
    // Two samples are kept however old they are, so a move after a long rest still has an earlier
    // point to measure from.
    while (m_samples.size() > 2 && time - m_samples.first().time > velocityWindow)
        m_samples.removeFirst();
    const Sample& first = m_samples.first();
    const qint64 elapsed = time - first.time;
    // Events of the same millisecond keep the last velocity.
    if (elapsed > 0)
        m_velocity = (position - first.position) * (1000.0 / elapsed);
}

QPointF PanRecognizer::followed(const QPointF& position) {
    if (m_minimumTouches <= 1)
        return position;
    QPointF sum;
    for (const QPointF& finger : touches())
        sum += finger;
    // When a finger at 100 joins one at 0, the centre goes from 0 to 50; the origin moves by 50
    // too and the translation stays as it was.
    const QPointF centre = touches().isEmpty() ? position : sum / qreal(touches().size());
    // Another finger count moves the centre: the origin moves with it.
    if (m_lastCount != 0 && m_lastCount != touches().size())
        m_origin += centre - m_lastFollowed;
    m_lastCount = int(touches().size());
    m_lastFollowed = centre;
    return centre;
}

void PanRecognizer::press(const QPointF& finger, qint64 time) {
    // Zero tells followed() that there is no earlier centre to compare with.
    m_lastCount = 0;
    const QPointF position = followed(finger);
    m_origin = position;
    m_translation = {};
    m_velocity = {};
    m_samples = {{position, time}};
    setState(State::Possible);
}

void PanRecognizer::move(const QPointF& finger, qint64 time) {
    const QPointF position = followed(finger);
    track(position, time);
    if (state() == State::Began || state() == State::Changed) {
        report(State::Changed);
    } else if (state() == State::Possible && touches().size() >= m_minimumTouches &&
               QLineF(QPointF(), m_translation).length() > startDistance) {
        report(State::Began);
    }
}

void PanRecognizer::release(const QPointF& finger, qint64 time) {
    if (state() != State::Began && state() != State::Changed) {
        setState(State::Possible);
        return;
    }
    track(followed(finger), time);
    report(State::Ended);
}

void PanRecognizer::cancel() {
    if (state() == State::Began || state() == State::Changed)
        report(State::Cancelled);
    else
        setState(State::Possible);
}

} // namespace platform
