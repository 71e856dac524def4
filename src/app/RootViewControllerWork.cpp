// The progress overlay of a server operation and the POS link's events.
#include "app/LoginView.h"
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "comm/SocketWork.h"
#include "menubook/FlipperSlide.h"
#include "overlay/LockView.h"
#include "platform/AlertPresenter.h"
#include "store/DBOldFees.h"
#include "store/DBSetting.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"

#include <QLoggingCategory>

// Debug lines (the places later screens fill) are off unless asked for.
Q_LOGGING_CATEGORY(lcApp, "terminal.app", QtInfoMsg)

namespace {
// One dish's pictures are being fetched again.
bool oneDishPictures() {
    // A missing row counts as "0", so the mode is off until another value has been stored.
    return DBSetting::find(QStringLiteral("FTP下载内容模式")).value_or(QStringLiteral("0")) !=
           QLatin1String("0");
}
bool isChain(const QString& sender) {
    return sender == QLatin1String("DOWN") || sender == QLatin1String("UP");
}
void warn(const QString& message) {
    platform::AlertPresenter::showMessage(QStringLiteral("警告"), message, QStringLiteral("好"));
}
void notify(const QString& message) {
    platform::AlertPresenter::showMessage(QStringLiteral("通知"), message, QStringLiteral("好"));
}
bool among(const QString& sender, std::initializer_list<const char*> codes) {
    for (const char* code : codes) {
        if (sender == QLatin1String(code))
            return true;
    }
    return false;
}
// The table operations whose success goes to the table board alone.
bool isTableOperation(const QString& sender) {
    // "KT" is left out although "YDKT" is in: its success has a branch of its own in
    // endSucceeded() and does not get as far as this test.
    return among(sender, {"YDKT", "HT", "KHYQ", "DYDC", "BT", "CT", "XGTT", "ZZCC", "CLCC", "CC", "ZZQC",
                          "CLQC", "QC", "TC", "KXHZ", "YDHZ", "THYD"});
}
// The panel's operations whose success goes to the board alone; with no
// board open the panel hears of them, or its form would wait for ever.
bool panelHearsWithoutBoard(const QString& sender) {
    return among(sender, {"KT", "HT", "BT", "CT", "XGTT", "ZZCC", "CLCC", "TC", "DYDC", "KHYQ"});
}
// The operations whose failure is answered with "警告" whatever is open.
bool failureWarned(const QString& sender) {
    return among(sender, {"KHFW", "KT",   "YDKT", "HT",   "BT",   "CT",   "XGTT", "ZZCC", "CLCC", "CPCC",
                          "TC",   "KXHZ", "YDHZ", "THYD", "KHYQ", "DYDC", "CC",   "CLQC", "CXZD", "QC"});
}
} // namespace

void RootViewController::openLockView(const QString& state, bool showAVT, bool retry) {
    // An overlay still there is dropped as it is, without unlocking it.
    m_screens.remove(Screen::lockView);
    const int orientation = ScreenFrameRule::statusBarOrientation();
    auto* lock = new LockView(ScreenFrameRule::overlayFrame(orientation), this);
    lock->show();
    lock->raise();
    m_screens.put(Screen::lockView, lock);
    if (retry)
        lock->setLockDelegate(this);
    lock->initalizeViewsWithInterfaceOrientation(orientation);
    lock->lock(true, showAVT);
    // An empty state leaves the overlay's text alone. The false marks the text as no failure;
    // runingWorkWithSender() passes !succes in the same place.
    if (!state.isEmpty())
        lock->updateState(state, false);
}

// Does nothing when no overlay is open, so it may be called twice for one operation. The handlers
// rely on this: several close the overlay before they show something, and endWorkWithSender()
// closes it again after them.
void RootViewController::closeLockView() {
    LockView* lock = lockView();
    if (!lock)
        return;
    lock->lock(false, false);
    m_screens.remove(Screen::lockView);
}

// Only the download and the upload announce their steps; for other codes the overlay keeps the
// text it has.
void RootViewController::beginWorkWithSender(const QString& sender, const QString& message) {
    if (isChain(sender) && lockView())
        lockView()->updateState(message, false);
}

void RootViewController::runingWorkWithSender(const QString& sender, bool succes, const QString& message) {
    if ((oneDishPictures() || isChain(sender)) && lockView())
        lockView()->updateState(message, !succes);
}

// Both outcomes of an operation end here: the picture refresh is settled first, then
// endSucceeded() or endFailed() reacts, then the overlay goes. The refresh flag is cleared before
// the handlers run, so it counts for this one end and not for a later operation.
void RootViewController::endWorkWithSender(const QString& sender, bool succes, const QString& message) {
    // Read before the rows: the editor's refresh turns it back to "0".
    const bool pictureMode = oneDishPictures();
    const bool pictureRefresh = m_pictureRefresh;
    m_pictureRefresh = false;
    if (pictureRefresh) {
        // Whatever the end, the refresh this controller started is over; a mode
        // left set would take the next success, a sent order included.
        DBSetting::updateWithItem(QStringLiteral("FTP下载内容模式"), QStringLiteral("0"));
    }
    if (succes) {
        endSucceeded(sender, message, pictureMode);
        // Only a finished upload keeps its overlay, into the download after it.
        if (pictureMode || sender != QLatin1String("UP"))
            closeLockView();
        return;
    }
    const bool answered = endFailed(sender, message);
    closeLockView();
    if (pictureRefresh && !answered)
        warn(message);
}

// Picks the reaction by code, but pictureMode is tested first and wins over the sender: a "DC"
// that ends while the mode is set refreshes the settings page, and its own branch is not run.
void RootViewController::endSucceeded(const QString& sender, const QString& message, bool pictureMode) {
    const auto is = [&sender](const char* code) {
        return sender == QLatin1String(code);
    };
    if (pictureMode) {
        closeLockView();
        pageSettingsRefreshPage();
    } else if (is("SET")) {
        refreshData();
    } else if (is("DL")) {
        m_screens.remove(Screen::loginview);
        // For a login the message is the user's name, to be stored rather than shown.
        DBSetting::updateWithItem(QStringLiteral("系统用户名"), message);
        if (FlipperSlide* slide = flipperSlide())
            slide->refreshSettingsButton();
        if (m_screens.isOpen(Screen::chooseFeesView))
            chooseFeesRefreshlView();
    } else if (is("DOWN")) {
        closeLockView();
        askAfterDownload(message);
    } else if (is("THKX")) {
        closeLockView();
        // The message is an answer here, not a text: "1" opens the open-desk view, anything else
        // writes a debug line, which the default log level leaves out.
        if (message == QLatin1String("1")) {
            const ScreenFrame place = ScreenFrameRule::current(true);
            openOpenDeskView(place.frame, place.orientation);
        } else {
            qCDebug(lcApp) << "直接落单";
        }
    } else if (is("KT")) {
        // The receivers are tried in order: the open-desk view if the setting is "1", else the
        // board, else the panel. The setting goes back to "0" once used, so the next "KT" is
        // passed to the board or the panel again.
        if (DBSetting::find(QStringLiteral("弹出开台界面")).value_or(QString()) == QLatin1String("1")) {
            m_screens.remove(Screen::openDeskView);
            DBSetting::updateWithItem(QStringLiteral("弹出开台界面"), QStringLiteral("0"));
        } else if (m_screens.isOpen(Screen::deskStaticView)) {
            closeLockView();
            deskStatusFullData(sender, true, message);
        } else if (m_screens.isOpen(Screen::operationView)) {
            operationViewFullData(sender, true, message);
        }
        closeLockView();
    } else if (is("DC")) {
        endOrderWithSender(sender, true, message);
    } else if (is("UP")) {
        if (LockView* lock = lockView())
            lock->updateState(QStringLiteral("验证上传信息, 请稍后 . . . "), false);
        // Bound to this controller: a rebuilt one never hears it.
        platform::Scheduler::callAfter(this, 5.0, [this] { autoDownLoad(); });
    } else if (is("BFZT")) {
        closeLockView();
        if (m_screens.isOpen(Screen::deskStaticView)) {
            refreshDeskViewForNet();
        } else {
            const ScreenFrame place = ScreenFrameRule::current(true);
            openDeskStatusView(place.frame, place.orientation);
        }
    } else if (is("TEMPITEM")) {
        closeLockView();
        if (m_screens.isOpen(Screen::chooseFeesView))
            chooseFeesShowTempView();
    } else if (is("NEWTEMPITEM")) {
        closeLockView();
        if (m_screens.isOpen(Screen::chooseFeesView)) {
            // Also called after a failure, so the view is released however the request ends.
            chooseFeesLockWithNet(false);
            chooseFeesShowTempView();
        }
    } else if (is("GQ") || is("XL")) {
        closeLockView();
        if (m_screens.isOpen(Screen::flipperPage))
            refreshlViewWithFlipperPage();
    } else if (is("KHFW")) {
        closeLockView();
        notify(message);
    } else {
        // With board and panel both open, "HT" goes to the board alone, while "CPCC", which is no
        // table operation, goes to the panel and then to the board. With only the panel open, "HT"
        // reaches it through panelHearsWithoutBoard(). The board is looked up again afterwards, in
        // case the panel's handler changed what is open.
        const bool board = m_screens.isOpen(Screen::deskStaticView);
        if (m_screens.isOpen(Screen::operationView) &&
            (!isTableOperation(sender) || (!board && panelHearsWithoutBoard(sender))))
            operationViewFullData(sender, true, message);
        if (m_screens.isOpen(Screen::deskStaticView)) {
            closeLockView();
            deskStatusFullData(sender, true, message);
        }
    }
}

// The result tells endWorkWithSender() whether the failure was answered. It is false for "GQ" and
// "XL" without a flipper page, and for an unlisted code without a board, even if the panel heard
// of it. A picture refresh that ends so is still warned of; for other work no alert follows.
bool RootViewController::endFailed(const QString& sender, const QString& message) {
    const auto is = [&sender](const char* code) {
        return sender == QLatin1String(code);
    };
    if (is("SET")) {
        warn(message);
    } else if (is("DL")) {
        if (LoginView* login = loginview())
            login->lockView(false);
        // A failed login leaves no user behind: number, password and name are all blanked.
        for (const char* item : {"系统用户编号", "系统用户密码", "系统用户名"})
            DBSetting::updateWithItem(QString::fromUtf8(item), QString());
        warn(message);
    } else if (is("DOWN")) {
        closeLockView();
        refreshData();
        warn(message);
    } else if (is("THKX") || is("KT")) {
        orderEndedBeforeHeader();
        closeLockView();
        warn(message);
    } else if (is("DC") || is("DCSB")) {
        endOrderWithSender(sender, false, message);
    } else if (is("UP")) {
        closeLockView();
        notify(message);
    } else if (is("BFZT")) {
        closeLockView();
        // An open board is refreshed after a failure too, but unlike after a success no new one is
        // opened.
        if (m_screens.isOpen(Screen::deskStaticView))
            refreshDeskViewForNet();
        warn(message);
    } else if (is("TEMPITEM")) {
        closeLockView();
        warn(message);
    } else if (is("NEWTEMPITEM")) {
        closeLockView();
        if (m_screens.isOpen(Screen::chooseFeesView))
            chooseFeesLockWithNet(false);
        warn(message);
    } else if (is("GQ") || is("XL")) {
        closeLockView();
        if (!m_screens.isOpen(Screen::flipperPage))
            return false;
        platform::AlertPresenter::showMessage(QStringLiteral("提示"), message, QStringLiteral("好"));
    } else if (failureWarned(sender)) {
        closeLockView();
        warn(message);
    } else {
        if (m_screens.isOpen(Screen::operationView))
            operationViewFullData(sender, false, message);
        if (!m_screens.isOpen(Screen::deskStaticView))
            return false;
        closeLockView();
        deskStatusFullData(sender, false, message);
    }
    return true;
}

void RootViewController::askAfterDownload(const QString& message) {
    // Both are asked, though only the first that holds is used.
    const int added = DBSettingsFees::hasNewFees();
    const int deleted = DBSettingsFees::hasDeleteFees();
    if (added < 1 && deleted < 1) {
        initalizeViews();
        refreshData();
        notify(message);
        return;
    }
    // With 2 new dishes and 1 deleted, only the question about the new ones is put; the deleted
    // ones are asked about when nothing is new.
    platform::Alert question;
    question.title = added >= 1 ? QStringLiteral("下载完成。\n\n有新增菜品是否自动配置菜谱")
                                : QStringLiteral("下载完成。\n\n有菜品被删除是否重新自动配置菜谱");
    question.tag = added >= 1 ? newFeesQuestion : deletedFeesQuestion;
    question.buttons = {QStringLiteral("取消"), QStringLiteral("自动配置菜谱")};
    const int tag = question.tag;
    // The alert can outlive this controller, so the callback holds a QPointer, which turns null
    // with the controller, and its own copy of the tag.
    QPointer<RootViewController> self(this);
    question.answered = [self, tag](int index) {
        if (self)
            self->alertView(tag, index);
    };
    platform::AlertPresenter::current().show(question);
}

// Index 0 is "取消", index 1 "自动配置菜谱". The second leaves the rest to autoMakePages(). Cancelling
// falls through to the rebuilding of the views, which askAfterDownload() put off until the answer.
// An unknown tag changes nothing.
void RootViewController::alertView(int tag, int buttonIndex) {
    if (tag == newFeesQuestion) {
        if (buttonIndex > 0) {
            autoMakePages();
            return;
        }
    } else if (tag == deletedFeesQuestion) {
        if (buttonIndex > 0) {
            // The three stores are emptied before autoMakePages() runs, so that the new layout
            // does not mix with rows of the old one.
            DBSettingsFees::clearPages();
            DBSettingsPage::clear();
            DBOldFees::clear();
            autoMakePages();
            return;
        }
        testSettingsPageWithZero();
    } else {
        return;
    }
    initalizeViews();
    refreshData();
}

void RootViewController::againConnWorkWithMessage() {
    if (LockView* lock = lockView())
        lock->showReDownLoadButton(true);
}

void RootViewController::clickShowReDownLoadButton(bool retry) {
    // A suspended step of the POS connection can only be retried; a failed
    // picture can be retried or skipped.
    const bool socket =
        DBSetting::find(QStringLiteral("SocketOrFtp")).value_or(QString()) == QLatin1String("Sockect");
    // The button goes before the work is resumed, so one stop is not answered twice.
    if (LockView* lock = lockView())
        lock->showReDownLoadButton(false);
    if (socket)
        socketWork()->reDownLoad();
    else
        socketWork()->downLoadFailed(retry);
}
