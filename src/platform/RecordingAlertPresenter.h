#pragma once

#include "platform/AlertPresenter.h"

#include <QList>

namespace platform {

// The tests' presenter: it records every alert and answers when told to.
// It takes the place of the current presenter while it lives.
class RecordingAlertPresenter : public AlertPresenter {
public:
    RecordingAlertPresenter();
    ~RecordingAlertPresenter() override;

    void show(const Alert& alert) override;

    const QList<Alert>& shown() const { return m_shown; }
    // The newest alert not yet answered nor closed with the object it was
    // bound to; nullptr when there is none.
    const Alert* open() const;
    // Answers the newest open alert with the button at `index`; false when
    // no alert is open or it has no such button.
    bool answer(int index);
    // Answers the newest open alert with the button of that title.
    bool answer(const QString& button);
    void clear();

    // The alerts still open, oldest first.
    QList<const Alert*> openAlerts() const;

private:
    bool isOpen(qsizetype i) const;

    QList<Alert> m_shown;
    QList<bool> m_answered;
    QList<bool> m_bound;
    AlertPresenter* m_previous;
};

} // namespace platform
