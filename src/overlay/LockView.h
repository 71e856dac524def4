#pragma once

#include "platform/Spinner.h"
#include "platform/View.h"

#include <QPointer>

class LockDelegate;

namespace platform {
class Button;
class Label;
} // namespace platform

// The overlay laid over every screen while a server operation runs. It takes
// every touch meant for the screens below, shows a translucent box with the
// POS server's address (when there is one) and a state line around a large spinner, keeps the
// screen awake while it spins, and after a failed link offers 下载重试 and,
// for a failed picture download, 跳过. It decides nothing itself: the choice
// goes to its lock delegate.
class LockView : public platform::View {
    Q_OBJECT
public:
    explicit LockView(const QRectF& frame, QWidget* parent = nullptr);
    // Gives the idle timer back, however the overlay goes away.
    ~LockView() override;

    void initalizeViewsWithInterfaceOrientation(int orientation);
    // Lays the box and buttons out in the overlay's current bounds.
    void reSetFrameWithInterfaceOrientation(int orientation);
    void lock(bool lock, bool showAVT);
    void updateState(const QString& state, bool isRedColor);
    void hideShowIP();
    void showReDownLoadButton(bool show);

    bool isLock() const { return m_isLock; }
    LockDelegate* lockDelegate() const { return m_lockDelegate; }
    void setLockDelegate(LockDelegate* delegate) { m_lockDelegate = delegate; }

    platform::View* showView() const { return m_showView; }
    platform::Label* showServerIP() const { return m_showServerIP; }
    platform::Label* showNowStateLable() const { return m_showNowStateLable; }
    // The spinner while the overlay spins; nothing otherwise.
    platform::Spinner* avt() const { return m_avt; }
    platform::Button* reDownLoadButton() const { return m_reDownLoadButton; }
    platform::Button* notDownLoadButton() const { return m_notDownLoadButton; }

    static constexpr const char* socketFailure = "Sockect";

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void reDownLoadButtonclick();
    void notDownLoadButtonclick();
    // The retry and skip buttons where "SocketOrFtp" puts them.
    void placeButtons();
    static bool socketFailed();
    void setIdleTimerHeld(bool held);

    LockDelegate* m_lockDelegate = nullptr;
    bool m_isLock = false;
    bool m_holdsIdleTimer = false;
    bool m_hasServerIP = false;
    platform::View* m_showView = nullptr;
    platform::Label* m_showServerIP = nullptr;
    platform::Label* m_showNowStateLable = nullptr;
    QPointer<platform::Spinner> m_avt;
    platform::Button* m_reDownLoadButton = nullptr;
    platform::Button* m_notDownLoadButton = nullptr;
};
