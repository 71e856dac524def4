#include "app/AppDelegate.h"

#include "app/RootViewController.h"
#include "platform/AlertPresenter.h"
#include "platform/Device.h"
#include "platform/OverlayAlertPresenter.h"
#include "platform/SettingsApp.h"
#include "platform/ShareService.h"
#include "platform/View.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"
#include "store/DBHelper.h"

#include <QDebug>
#include <QVBoxLayout>

using platform::Device;

namespace {

void warn(const QString& message) {
    platform::AlertPresenter::showMessage(QStringLiteral("警告"), message, QStringLiteral("好"));
}

void tellStoreProblem(const DBProblem& problem) {
    if (problem.kind == DBProblem::Kind::damagedFileKept)
        warn(QStringLiteral("数据库文件无法读取, 已另存为 %1, 终端使用新的数据库。").arg(problem.path));
    else
        warn(QStringLiteral("数据文件夹 %1 无法使用 (%2), 终端无法保存数据。").arg(problem.path, problem.detail));
}

} // namespace

AppDelegate::AppDelegate(QObject* parent) : QObject(parent) {}

AppDelegate::~AppDelegate() {
    DBHelper::setProblemHandler({});
    if (m_alerts && &platform::AlertPresenter::current() == m_alerts.get())
        platform::AlertPresenter::setCurrent(nullptr);
    if (m_window)
        Device::instance().setWindow(nullptr);
    Device::instance().setRotationPolicy({});
    delete m_window;
}

platform::View* AppDelegate::window() const {
    return m_window;
}

RootViewController* AppDelegate::rootViewController() const {
    return m_root;
}

void AppDelegate::tellSettingsProblem() {
    const QString problem = platform::SettingsApp::readProblem();
    if (problem == m_toldSettingsProblem)
        return;
    m_toldSettingsProblem = problem;
    if (problem.isEmpty())
        return;
    qWarning().noquote() << "settings file" << platform::SettingsApp::iniPath() << "unreadable:" << problem;
    QString message = QStringLiteral("设置文件无法读取: %1 (%2)。未读到的设置按默认值使用")
                          .arg(platform::SettingsApp::iniPath(), problem);
    message += BaseHelper::getShowMode() ? QStringLiteral(", 终端以演示模式运行。") : QStringLiteral("。");
    warn(message);
}

bool AppDelegate::didFinishLaunching(int orientation) {
    m_nowShowMode = BaseHelper::getShowMode();

    m_window = new platform::View;
    m_window->setWindowTitle(QStringLiteral("点菜终端"));
    m_window->resize(Device::screenSize(orientation).toSize());
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Device& device = Device::instance();
    device.setWindow(m_window);
    device.requestOrientation(orientation);
    device.setRotationPolicy(
        [this](int target) { return m_root && m_root->shouldAutorotateToInterfaceOrientation(target); });
    // Alerts go into this window, also those of the start-up that come
    // before the window is shown (unless a test has its own presenter).
    if (dynamic_cast<platform::OverlayAlertPresenter*>(&platform::AlertPresenter::current())) {
        m_alerts = std::make_unique<platform::OverlayAlertPresenter>(m_window);
        platform::AlertPresenter::setCurrent(m_alerts.get());
    }
    connect(&device, &Device::enteredBackground, this, &AppDelegate::applicationDidEnterBackground);
    connect(&device, &Device::enteringForeground, this, &AppDelegate::applicationWillEnterForeground);

    // Staff hear of an unreadable Settings-app file or database before the
    // program acts on what it could read.
    tellSettingsProblem();
    DBHelper::setProblemHandler(&tellStoreProblem);
    installRootViewController();

    m_window->setBackgroundColor(Qt::black);
    m_window->setBackgroundPattern(QStringLiteral("fengpi.png"));
    m_window->show();

    // Turned the way the orientation lock allows, as the device would.
    const int current = device.interfaceOrientation();
    if (!m_root->shouldAutorotateToInterfaceOrientation(current))
        device.requestOrientation(Device::isPortrait(current) ? 3 : 1);

    if (!platform::ShareService::registerApp(BaseHelper::getShareAppId()))
        qDebug().noquote() << "share:" << platform::ShareService::notInstalledReason();
    return true;
}

void AppDelegate::installRootViewController() {
    m_root = new RootViewController(m_window);
    m_root->setRootViewControllerSource(this);
    m_window->layout()->addWidget(m_root);
    m_root->show();
}

void AppDelegate::applicationDidEnterBackground() {
    Device::instance().setApplicationBadge(DBChooseFees::countNotPaket());
    if (m_root)
        m_root->testSettingsPage();
}

void AppDelegate::applicationWillEnterForeground() {
    // Pages of a running download that do not reach the file end it.
    if (!DBHelper::close() && m_root)
        m_root->storeFailed();
    // Staff may have changed the Settings-app values meanwhile.
    platform::SettingsApp::reload();
    tellSettingsProblem();
    const bool showMode = BaseHelper::getShowMode();
    if (!BaseHelper::getSystemInitialization() && RootViewController::existsSettings() &&
        m_nowShowMode == showMode)
        return;
    m_nowShowMode = showMode;
    // The old controller goes first, with its screens, timers, delayed calls,
    // music player and overlay, so nothing of it runs beside the new one.
    delete m_root;
    installRootViewController();
}

bool AppDelegate::handleOpenURL(const QUrl& url) {
    return platform::ShareService::handleOpenUrl(url, this);
}

void AppDelegate::sendWeiXinWithMessage(const QString&, int sendMode) {
    // The messaging service has no client on this platform: the share SDK
    // says so and the user is told, as when the app is not installed.
    if (platform::ShareService::isInstalled() && platform::ShareService::supportsSharing()) {
        const QString code = DBSetting::value("当前选择菜品编号");
        const std::optional<EFees> dish = DBFees::findCode(code);
        platform::ShareMessage message;
        message.title = dish ? dish->name : QString();
        // The 87 × 87 thumbnail; a missing one sends the message without a picture.
        message.imageData = BaseHelper::loadImageDataWithName(QStringLiteral("fa%1.jpg").arg(code));
        message.scene = sendMode;
        platform::ShareService::send(message);
        return;
    }
    platform::Alert alert;
    alert.message = QStringLiteral(
        "你的iPhone上还没有安装微信,无法使用此功能，使用微信可以方便的把你喜欢的作品分享给好友。");
    alert.buttons = {QStringLiteral("取消"), QStringLiteral("免费下载微信")};
    platform::AlertPresenter::current().show(alert);
}

void AppDelegate::onReq(const platform::ShareRequest& request) {
    switch (request.kind) {
    case platform::ShareRequest::Kind::GetContent:
    case platform::ShareRequest::Kind::ShowContent:
    case platform::ShareRequest::Kind::Other:
        break;
    }
}

void AppDelegate::onResp(const platform::ShareResponse& response) {
    if (response.kind != platform::ShareResponse::Kind::SendMessage &&
        response.kind != platform::ShareResponse::Kind::Authorization)
        return;
    qInfo().noquote() << QStringLiteral("resp  %1    %2").arg(QString::number(response.errorCode), response.errorText);
}
