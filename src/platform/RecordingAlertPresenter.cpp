#include "platform/RecordingAlertPresenter.h"

namespace platform {

RecordingAlertPresenter::RecordingAlertPresenter() : m_previous(&AlertPresenter::current()) {
    AlertPresenter::setCurrent(this);
}

RecordingAlertPresenter::~RecordingAlertPresenter() {
    if (&AlertPresenter::current() == this)
        AlertPresenter::setCurrent(m_previous);
}

void RecordingAlertPresenter::show(const Alert& alert) {
    m_shown.append(alert);
    m_answered.append(false);
}

const Alert* RecordingAlertPresenter::open() const {
    for (qsizetype i = m_shown.size() - 1; i >= 0; --i) {
        if (!m_answered.at(i))
            return &m_shown.at(i);
    }
    return nullptr;
}

bool RecordingAlertPresenter::answer(int index) {
    for (qsizetype i = m_shown.size() - 1; i >= 0; --i) {
        if (m_answered.at(i))
            continue;
        if (index < 0 || index >= m_shown.at(i).buttons.size())
            return false;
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
    return alert && answer(int(alert->buttons.indexOf(button)));
}

void RecordingAlertPresenter::clear() {
    m_shown.clear();
    m_answered.clear();
}

} // namespace platform
