/*
 * Stands in for a tablet on top of one window: orientation is the window's shape, the badge is
 * part of its title, and background or foreground follows from its being hidden, minimised or
 * shown. Window events arrive through eventFilter() and application states through the
 * constructor's connection; both lead to goBackground(), which reports changes only. Nothing is
 * watched until setWindow() is called.
 */
#include "platform/Device.h"

#include "platform/Animator.h"
#include "platform/UserDefaults.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindowStateChangeEvent>

namespace platform {

namespace {
const QString badgeKey = QStringLiteral("ApplicationBadge");
}

Device& Device::instance() {
    static Device device;
    return device;
}

Device::Device() {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // An application that merely becomes inactive, by losing the focus, matches neither branch
        // and stays in the foreground.
        if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden)
            goBackground(true);
        else if (state == Qt::ApplicationActive && m_window && m_window->isVisible() &&
                 !m_window->isMinimized())
            goBackground(false);
    });
}

namespace {
// A default QSize is invalid, which means that the real screen is asked.
QSize pretendedScreenPixels;
}

QSize Device::mainScreenPixelSize() {
    if (pretendedScreenPixels.isValid())
        return pretendedScreenPixels;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize();
    // Qt gives the size in device-independent units: 1024 by 768 at a ratio of 2 makes 2048 by
    // 1536 pixels.
    return (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
}

void Device::setMainScreenPixelSize(const QSize& pixels) {
    pretendedScreenPixels = pixels;
}

QSizeF Device::screenSize(int orientation) {
    return isPortrait(orientation) ? QSizeF(768, 1004) : QSizeF(1024, 748);
}

void Device::setWindow(QWidget* window) {
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_background = false;
    if (!window)
        return;
    // The bare title is kept so that a new badge replaces the old one: "Name" with 3 becomes "Name
    // (3)", and with 0 it is "Name" again.
    m_title = window->windowTitle();
    window->installEventFilter(this);
    updateTitle();
}

int Device::interfaceOrientation() const {
    if (!m_window)
        return m_requested;
    // The real shape wins over the request: after a request for 1, a window of 1024 by 748 answers
    // 3. A square one counts as upright.
    const bool upright = m_window->height() >= m_window->width();
    if (isPortrait(m_requested) == upright)
        return m_requested;
    return upright ? 1 : 3;
}

bool Device::requestOrientation(int orientation) {
    if (orientation < 1 || orientation > 4)
        return false;
    if (m_policy && !m_policy(orientation))
        return false;
    // Read before the resize, since the answer depends on the window's size.
    const int from = interfaceOrientation();
    // What moves now moves towards the old layout: it ends first, so that the
    // screens lay out the new one over finished frames.
    if (m_window)
        Animator::finishAll(m_window);
    // Listeners to willRotate still find the old orientation and size; m_requested and the window
    // change before didRotate is sent.
    Q_EMIT willRotate(orientation);
    m_requested = orientation;
    if (m_window)
        m_window->resize(screenSize(orientation).toSize());
    Q_EMIT didRotate(from);
    return true;
}

bool Device::toggleOrientation() {
    return requestOrientation(isPortrait(interfaceOrientation()) ? 3 : 1);
}

void Device::setApplicationBadge(int count) {
    UserDefaults::setValue(badgeKey, count);
    updateTitle();
}

int Device::applicationBadge() const {
    return UserDefaults::value(badgeKey, 0).toInt();
}

void Device::updateTitle() {
    if (!m_window)
        return;
    const int badge = applicationBadge();
    m_window->setWindowTitle(badge > 0 ? QStringLiteral("%1 (%2)").arg(m_title).arg(badge) : m_title);
}

void Device::reset() {
    // Also removes the event filter. The stored badge is not cleared by a reset.
    setWindow(nullptr);
    m_requested = 1;
    m_policy = nullptr;
    m_background = false;
    m_idleTimerDisabled = false;
    pretendedScreenPixels = QSize();
}

void Device::goBackground(bool background) {
    // Minimising or hiding can be reported by several events; only the first gets past this, so
    // each change is signalled once.
    if (m_background == background)
        return;
    m_background = background;
    if (background)
        Q_EMIT enteredBackground();
    else
        Q_EMIT enteringForeground();
}

bool Device::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::WindowStateChange:
        goBackground(m_window->isMinimized());
        break;
    case QEvent::Hide:
        goBackground(true);
        break;
    case QEvent::Show:
        if (!m_window->isMinimized())
            goBackground(false);
        break;
    default:
        break;
    }
    // The filter only listens: the window still receives its events.
    return false;
}

} // namespace platform
