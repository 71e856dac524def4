#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <functional>

namespace platform {

// What the program knows of the device it runs on: the interface orientation
// (1 and 2 portrait, 3 and 4 landscape) taken from the window's shape,
// rotation on request, going to the background (the window minimised or
// hidden, or the application suspended) and coming back, the application
// badge and the idle timer.
class Device : public QObject {
    Q_OBJECT
public:
    static Device& instance();

    // The screen size of an orientation: 768×1004 portrait, 1024×748 landscape.
    static QSizeF screenSize(int orientation);
    static bool isPortrait(int orientation) { return orientation == 1 || orientation == 2; }
    // The main screen's size in pixels (its current mode); an invalid size
    // when there is no screen. Tests may pretend another screen.
    static QSize mainScreenPixelSize();
    static void setMainScreenPixelSize(const QSize& pixels); // invalid: the real screen again

    // The window the program shows; its title carries the badge.
    void setWindow(QWidget* window);
    QWidget* window() const { return m_window; }

    // The last orientation asked for while it agrees with the window's shape,
    // otherwise 1 for an upright window and 3 for a wide one.
    int interfaceOrientation() const;

    // Asked before every rotation; a rotation it refuses does not happen.
    void setRotationPolicy(std::function<bool(int target)> policy) { m_policy = std::move(policy); }
    // Turns the window to the orientation: the running animations of the
    // window end, then willRotate, the new window size, didRotate.
    bool requestOrientation(int orientation);
    // Portrait to landscape (3) and back (1).
    bool toggleOrientation();

    bool isInBackground() const { return m_background; }

    // Shown in the window title and kept for the next start.
    void setApplicationBadge(int count);
    int applicationBadge() const;

    // Nothing dims this screen; the flag is there for the screens that ask.
    void setIdleTimerDisabled(bool disabled) { m_idleTimerDisabled = disabled; }
    bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }

    // Back to the state of a fresh start (tests).
    void reset();

Q_SIGNALS:
    void willRotate(int target);
    void didRotate(int from);
    void enteredBackground();
    void enteringForeground();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Device();
    void goBackground(bool background);
    void updateTitle();

    QPointer<QWidget> m_window;
    QString m_title;
    int m_requested = 1;
    std::function<bool(int)> m_policy;
    bool m_background = false;
    bool m_idleTimerDisabled = false;
};

} // namespace platform
