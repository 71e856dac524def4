// The server operations the controller runs itself (login, table states,
// sold-out refresh, waiter call, one dish's pictures), their show-mode
// answers, the login panel, and the places where later screens plug in.
#include "app/LoginView.h"
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "comm/SocketWork.h"
#include "menubook/FlipperPage.h"
#include "menubook/FlipperSlide.h"
#include "overlay/LockView.h"
#include "platform/AlertPresenter.h"
#include "platform/Random.h"
#include "store/BaseHelper.h"
#include "store/DBDesk.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "store/DBUser.h"
#include "tables/CallWaiterView.h"
#include "tables/DeskStatusView.h"
#include "tables/DeskValueForm.h"
#include "tables/OpenDeskView.h"
#include "tables/OperationView.h"

#include <QLoggingCategory>

// Runs the login, the table board, the sold-out refresh, the waiter call and the picture download,
// and opens the panels that belong to them. Where show mode has an answer of its own, it is given
// locally and no request goes out; otherwise the request is handed to socketWork() and the
// function returns without waiting for the result. Screens are kept in m_screens under their key,
// which is how they are found again, replaced and closed. Results for a screen that is no longer
// open are dropped.
Q_DECLARE_LOGGING_CATEGORY(lcApp)

namespace {
// Where a screen of a later part of the program opens, with its place.
void opensHere(const char* screen, const QRectF& frame, int orientation) {
    qCDebug(lcApp).nospace() << screen << " opens at " << frame << " orientation " << orientation;
}
void reached(const char* step) {
    qCDebug(lcApp) << step;
}
} // namespace

// Callers take a null result to mean that the panel is not open.
LoginView* RootViewController::loginview() const {
    return m_screens.get<LoginView>(Screen::loginview);
}

void RootViewController::loggingin() {
    // A panel already open is replaced, so a repeated request never leaves two on top of each
    // other.
    m_screens.remove(Screen::loginview);
    const ScreenFrame place = ScreenFrameRule::current(true);
    auto* login = new LoginView(place.frame, this);
    m_screens.put(Screen::loginview, login);
    login->initalizeViewsWithInterfaceOrientation(place.orientation);
    login->setLoginSource(this);
    login->show();
    login->raise();
}

void RootViewController::loginClose() {
    m_screens.remove(Screen::loginview);
}

// Stores the entries first and then either logs in locally or asks the server. On the server path
// the user rows are written before the answer, so filled rows show what was typed, not that the
// login was accepted.
void RootViewController::loginUser(const QString& user, const QString& password) {
    DBUser::setUserName(user);
    DBUser::setPassWord(password);
    if (BaseHelper::getShowMode()) {
        m_screens.remove(Screen::loginview);
        DBSetting::updateWithItem(QStringLiteral("系统用户编号"), user);
        DBSetting::updateWithItem(QStringLiteral("系统用户密码"), password);
        DBSetting::updateWithItem(QStringLiteral("系统用户名"), QStringLiteral("演示用户"));
        // Comes after the user name row is written, so the button is refreshed with the new user
        // already in place.
        if (FlipperSlide* slide = flipperSlide())
            slide->refreshSettingsButton();
        // With the bill screen open, the guest stays there and the table board is not opened.
        if (!m_screens.isOpen(Screen::chooseFeesView))
            openationFormFlipperType();
        return;
    }
    SocketWork* work = socketWork();
    // The panel stays open but locked while the request is out, whereas show mode removes it at
    // once.
    if (LoginView* login = loginview())
        login->lockView(true);
    DBSetting::updateWithItem(QStringLiteral("系统用户编号"), user);
    DBSetting::updateWithItem(QStringLiteral("系统用户密码"), password);
    work->landedWithUser(user, password);
}

void RootViewController::openationFormFlipperType() {
    refreshWithDeskStatus();
}

// Show mode draws new table states and then refreshes the open board or opens one. Otherwise the
// overlay goes up and the server is asked.
void RootViewController::refreshWithDeskStatus() {
    if (BaseHelper::getShowMode()) {
        // After a failed store the board is neither refreshed nor opened, and the message is the
        // only answer.
        if (!drawDeskStates()) {
            platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                                  QStringLiteral("好"));
            return;
        }
        if (m_screens.isOpen(Screen::deskStaticView)) {
            refreshDeskViewForNet();
        } else {
            const ScreenFrame place = ScreenFrameRule::current(true);
            openDeskStatusView(place.frame, place.orientation);
        }
        return;
    }
    openLockView(QStringLiteral("同步包房状态"), true);
    refreshDeskStatic();
}

bool RootViewController::drawDeskStates() {
    const QList<EDesk> desks = DBDesk::findAll();
    // All tables or none: a board never shows half an old, half a new draw.
    DBHelper::Transaction transaction;
    // States are stored as text of at least two digits: a drawn 3 becomes "03".
    for (const EDesk& desk : desks)
        DBDesk::updataDeskCode(desk.code, QString::asprintf("%.2d", platform::Random::uniform(1, 5)));
    // The result of the commit is the result of the whole draw, and refreshWithDeskStatus() relies
    // on it before it touches the board.
    return transaction.commit();
}

// Sends the request without an overlay; a caller that wants one raises it first, as
// refreshWithDeskStatus() does.
void RootViewController::refreshDeskStatic() {
    socketWork()->reLoadDeskStatic();
}

// The overlay goes up in both modes. Show mode has nothing to fetch and takes it down again after
// two seconds.
void RootViewController::guqingxianling() {
    openLockView(QStringLiteral("刷新数据"), true);
    if (BaseHelper::getShowMode()) {
        // Only the overlay it was opened with: a newer one stays.
        QPointer<LockView> lock = lockView();
        platform::Scheduler::callAfter(lock.data(), 2.0, [this, lock] {
            // Both tests are needed: once the overlay is gone the guarded pointer is null, and if
            // no other has been opened the comparison alone would match null with null.
            if (lock && lockView() == lock)
                closeLockView();
        });
        return;
    }
    socketWork()->refreshGuQingFeesList();
}

void RootViewController::hujiaoFWY() {
    const ScreenFrame place = ScreenFrameRule::current(true);
    openCallWaiterView(place.frame, place.orientation);
}

// Takes the answer of the waiter list. The list closes first whatever was chosen, and an empty
// text then ends the matter without a call.
void RootViewController::selectCallWaiter(const QString& text) {
    m_screens.remove(Screen::callWaiterView);
    if (text.isEmpty())
        return;
    if (BaseHelper::getShowMode()) {
        platform::AlertPresenter::showMessage(QStringLiteral("通知"), QStringLiteral("呼叫成功"),
                                              QStringLiteral("好"));
        return;
    }
    openLockView(QStringLiteral("呼叫:%1").arg(text), true);
    // A missing row gives an empty table code, and the call still goes out with it.
    const QString desk = DBSetting::find(QStringLiteral("记忆餐台号")).value_or(QString());
    socketWork()->huJiaoFuWuYuanWithCode(desk, text);
}

// Has no show-mode branch: the request goes to socketWork() in either mode.
void RootViewController::downImageWithFeesName(const QString& feesCode, int mode) {
    openLockView(QString(), false, true);
    // Set before the request, so that an answer finds the mark already in place.
    m_pictureRefresh = true;
    socketWork()->downImageWithFeesName(feesCode, mode);
}

// ---- Places that later screens fill ----

DeskStatusView* RootViewController::deskStaticView() const {
    return m_screens.get<DeskStatusView>(Screen::deskStaticView);
}

// Does not remove an earlier board itself; refreshWithDeskStatus() calls it only when none is open
// and refreshes the existing one otherwise.
void RootViewController::openDeskStatusView(const QRectF& frame, int orientation) {
    opensHere("deskStaticView", frame, orientation);
    auto* board = new DeskStatusView(frame, this);
    m_screens.put(Screen::deskStaticView, board);
    board->initalizeViewsWithInterfaceOrientation(orientation);
    // Set before the board is shown, so the guest's first touch already has a receiver.
    board->setDeskStatusSource(this);
    board->show();
    board->raise();
}

void RootViewController::closeWithDeskStatus() {
    m_screens.remove(Screen::deskStaticView);
}

OpenDeskView* RootViewController::openDeskView() const {
    return m_screens.get<OpenDeskView>(Screen::openDeskView);
}

// Unlike the table board, the form is rebuilt at each request, and entries in an earlier one are
// lost with it.
void RootViewController::openOpenDeskView(const QRectF& frame, int orientation) {
    opensHere("openDeskView", frame, orientation);
    m_screens.remove(Screen::openDeskView);
    auto* form = new OpenDeskView(frame, this);
    m_screens.put(Screen::openDeskView, form);
    form->initalizeViewsWithInterfaceOrientation(orientation);
    form->setOpenDeskSource(this);
    form->show();
    form->raise();
}

void RootViewController::openCallWaiterView(const QRectF& frame, int orientation) {
    opensHere("callWaiterView", frame, orientation);
    auto* list = new CallWaiterView(frame, this);
    m_screens.put(Screen::callWaiterView, list);
    list->initalizeViewsWithInterfaceOrientation(orientation);
    list->setCallWaiterDelegate(this);
    list->show();
    list->raise();
}

// Does nothing without a board, so it may be called whether or not one is open.
void RootViewController::refreshDeskViewForNet() {
    reached("refreshDeskViewForNet");
    if (DeskStatusView* board = deskStaticView())
        board->refreshDeskViewForNet();
}

// Passes the result of a table operation to the board. The sender is the operation's name; in show
// mode returnOperationWithOper() calls this directly with a made-up success.
void RootViewController::deskStatusFullData(const QString& sender, bool succes, const QString& message) {
    qCDebug(lcApp) << "deskStatusFullData" << sender << succes;
    if (DeskStatusView* board = deskStaticView())
        board->fullDataWithSender(sender, succes, message);
}

// The same hand-over for the operation panel. Board and panel are told separately, because either
// can be open without the other.
void RootViewController::operationViewFullData(const QString& sender, bool succes, const QString& message) {
    qCDebug(lcApp) << "operationViewFullData" << sender << succes;
    if (OperationView* panel = operationView())
        panel->fullDataWithSender(sender, succes, message);
}

// Passes no page to the book, so callers write the page and dish rows before they call it.
void RootViewController::refreshlViewWithFlipperPage() {
    reached("refreshlViewWithFlipperPage");
    if (FlipperPage* book = flipperPage())
        book->refreshlViewWithFlipperPage();
}

