// The progress overlay of a server operation and the POS link's events.
#include "app/LockView.h"
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "comm/SocketWork.h"
#include "platform/AlertPresenter.h"
#include "store/DBSetting.h"

namespace {
bool isChain(const QString& sender) {
    return sender == QLatin1String("DOWN") || sender == QLatin1String("UP");
}
void warn(const QString& message) {
    platform::AlertPresenter::showMessage(QStringLiteral("警告"), message, QStringLiteral("好"));
}
} // namespace

void RootViewController::openLockView(const QString& state, bool showAVT) {
    // An overlay still there is dropped as it is, without unlocking it.
    m_screens.remove(Screen::lockView);
    const int orientation = ScreenFrameRule::statusBarOrientation();
    auto* lock = new LockView(ScreenFrameRule::overlayFrame(orientation), this);
    lock->show();
    lock->raise();
    m_screens.put(Screen::lockView, lock);
    lock->setLockDelegate(this);
    lock->initalizeViewsWithInterfaceOrientation(orientation);
    lock->lock(true, showAVT);
    if (!state.isEmpty())
        lock->updateState(state, false);
}

void RootViewController::closeLockView() {
    LockView* lock = lockView();
    if (!lock)
        return;
    lock->lock(false, false);
    m_screens.remove(Screen::lockView);
}

void RootViewController::beginWorkWithSender(const QString& sender, const QString& message) {
    if (isChain(sender) && lockView())
        lockView()->updateState(message, false);
}

void RootViewController::runingWorkWithSender(const QString& sender, bool succes, const QString& message) {
    const bool singleDish =
        DBSetting::find(QStringLiteral("FTP下载内容模式")).value_or(QStringLiteral("0")) !=
        QLatin1String("0");
    if ((singleDish || isChain(sender)) && lockView())
        lockView()->updateState(message, !succes);
}

void RootViewController::endWorkWithSender(const QString& sender, bool succes, const QString& message) {
    if (sender == QLatin1String("SET")) {
        if (succes)
            refreshData();
        else
            warn(message);
        return;
    }
    // An operation without a result of its own closes the overlay; a failure
    // is shown under "警告", so the overlay never stays without an answer.
    closeLockView();
    if (!succes)
        warn(message);
}

void RootViewController::againConnWorkWithMessage() {
    if (LockView* lock = lockView())
        lock->showReDownLoadButton(true);
}

void RootViewController::clickShowReDownLoadButton(bool retry) {
    // A suspended step of the POS connection can only be retried; a failed
    // picture can be retried or skipped.
    const bool socket = DBSetting::find(QStringLiteral("SocketOrFtp")).value_or(QString()) ==
                        QLatin1String("Sockect");
    if (LockView* lock = lockView())
        lock->showReDownLoadButton(false);
    if (socket)
        socketWork()->reDownLoad();
    else
        socketWork()->downLoadFailed(retry);
}
