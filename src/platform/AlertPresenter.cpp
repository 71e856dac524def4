/*
 * Hands out the presenter in use, an installed one or else an overlay built on first need, and
 * wraps plain messages as alerts for it.
 */
#include "platform/AlertPresenter.h"

#include "platform/OverlayAlertPresenter.h"

namespace platform {

namespace {
// Not owned: whoever installs a presenter must take it out again before deleting it.
AlertPresenter* installed = nullptr;
} // namespace

AlertPresenter& AlertPresenter::current() {
    if (installed)
        return *installed;
    static OverlayAlertPresenter overlay;
    return overlay;
}

void AlertPresenter::setCurrent(AlertPresenter* presenter) {
    installed = presenter;
}

void AlertPresenter::showMessage(const QString& title, const QString& message, const QString& button) {
    Alert alert;
    alert.title = title;
    alert.message = message;
    alert.buttons = {button};
    current().show(alert);
}

} // namespace platform
