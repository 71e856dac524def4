#pragma once

#include "app/RootViewControllerSource.h"
#include "platform/ShareService.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <memory>

class RootViewController;

namespace platform {
class OverlayAlertPresenter;
class View;
} // namespace platform

// The application: it creates the window and the root controller, registers
// with the messaging service for sharing, sets the badge and cleans the layout
// copy when the program goes to the background, and on return rebuilds the
// root controller when the reset switch, the settings table or the show-mode
// switch calls for it.
class AppDelegate : public QObject, public RootViewControllerSource, public platform::ShareServiceDelegate {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The launch, in a window of the orientation's size (1 portrait, 3 landscape).
    bool didFinishLaunching(int orientation);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    // Addresses handed over by the messaging app go to its share SDK.
    bool handleOpenURL(const QUrl& url);

    // The selected dish's thumbnail, titled with its name, to the messaging
    // service in the scene sendMode; where there is no such service an alert
    // says so. The message text is not used.
    void sendWeiXinWithMessage(const QString& message, int sendMode) override;
    // Requests from the messaging app are recognised and left alone; the
    // answers to a sent message or an authorisation are logged.
    void onReq(const platform::ShareRequest& request) override;
    void onResp(const platform::ShareResponse& response) override;

    platform::View* window() const;
    RootViewController* rootViewController() const;
    bool nowShowMode() const { return m_nowShowMode; }
    void setNowShowMode(bool showMode) { m_nowShowMode = showMode; }

private:
    void installRootViewController();
    // An alert and a log line when the Settings-app file cannot be read, once
    // for each new problem.
    void tellSettingsProblem();

    QPointer<platform::View> m_window;
    std::unique_ptr<platform::OverlayAlertPresenter> m_alerts;
    QPointer<RootViewController> m_root;
    bool m_nowShowMode = false;
    QString m_toldSettingsProblem;
};
