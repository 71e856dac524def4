#pragma once

#include "platform/AlertPresenter.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// Shows each alert as a panel over a dimmed window, inside the window: no
// second top-level window and no nested event loop. Alerts shown while one is
// open stack on top of it.
class OverlayAlertPresenter : public AlertPresenter {
public:
    // Without a host the active window, else the first visible window, is used.
    explicit OverlayAlertPresenter(QWidget* host = nullptr);

    void show(const Alert& alert) override;

    static constexpr const char* overlayName = "platformAlertOverlay";

private:
    QWidget* host() const;
    QPointer<QWidget> m_host;
};

} // namespace platform
