/*
 * Keeps alerts in three lists that run in step: the alert, whether it was answered, and whether it
 * was bound to an object when shown. isOpen() combines them, and open(), openAlerts() and answer()
 * go by its result.
 */
#include "platform/RecordingAlertPresenter.h"

namespace platform {

RecordingAlertPresenter::RecordingAlertPresenter() : m_previous(&AlertPresenter::current()) {
    AlertPresenter::setCurrent(this);
}

RecordingAlertPresenter::~RecordingAlertPresenter() {
    // Steps back only while still current, so a presenter set later is not displaced.
    if (&AlertPresenter::current() == this)
        AlertPresenter::setCurrent(m_previous);
}

void RecordingAlertPresenter::show(const Alert& alert) {
    m_shown.append(alert);
    m_answered.append(false);
    // Noted now, because once the object is gone a null boundTo looks the same as one that was
    // never set.
    m_bound.append(!alert.boundTo.isNull());
}

bool RecordingAlertPresenter::isOpen(qsizetype i) const {
    return !m_answered.at(i) && !(m_bound.at(i) && m_shown.at(i).boundTo.isNull());
}

const Alert* RecordingAlertPresenter::open() const {
    for (qsizetype i = m_shown.size() - 1; i >= 0; --i) {
        if (isOpen(i))
            return &m_shown.at(i);
    }
    return nullptr;
}

QList<const Alert*> RecordingAlertPresenter::openAlerts() const {
    QList<const Alert*> list;
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        if (isOpen(i))
            list.append(&m_shown.at(i));
    }
    return list;
}

bool RecordingAlertPresenter::answer(int index) {
    for (qsizetype i = m_shown.size() - 1; i >= 0; --i) {
        if (!isOpen(i))
            continue;
        if (index < 0 || index >= m_shown.at(i).buttons.size())
            return false;
        // Marked before the callback runs, so a nested answer() goes to another alert.
        m_answered[i] = true;
        // A copy: the answer may show further alerts and grow the list.
        const auto answered = m_shown.at(i).answered;
        if (answered)
            answered(index);
        return true;
    }
    return false;
}

bool RecordingAlertPresenter::answer(const QString& button) {
    const Alert* alert = open();
    // An unknown title gives index -1, which answer() turns down.
    return alert && answer(int(alert->buttons.indexOf(button)));
}

void RecordingAlertPresenter::clear() {
    m_shown.clear();
    m_answered.clear();
    m_bound.clear();
}

} // namespace platform
