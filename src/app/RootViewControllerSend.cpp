// The order road (the send of the current bill, its "DC" and "DCSB" ends),
// temporary dishes, the open-table form and the table operations of the
// table board.
#include "app/RootViewController.h"
#include "comm/SocketWork.h"
#include "menubook/FlipperPage.h"
#include "platform/AlertPresenter.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBSetting.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)

namespace {
void alert(const char* title, const QString& message) {
    platform::AlertPresenter::showMessage(QString::fromUtf8(title), message, QStringLiteral("好"));
}
// The server writes its line breaks as "^".
QString withLineBreaks(QString message) {
    return message.replace(QLatin1Char('^'), QLatin1Char('\n'));
}
} // namespace

// ---- The order road ----

void RootViewController::sendChooseFeesWithDeskCode(const QString& deskCode, const QString& userCode,
                                                    const QString& userPWD, const QString& manCount,
                                                    const QString& billRemark, const QString& giftFlag,
                                                    const QString& attorneyCode) {
    if (BaseHelper::getShowMode()) {
        // No server: the bill counts as sent, and keeps its name.
        if (!billAccepted(false)) {
            alert("提示", QStringLiteral("保存失败"));
            return;
        }
        alert("通知", QStringLiteral("发送成功!"));
        return;
    }
    DBSetting::updateWithItem(QStringLiteral("弹出开台界面"), QStringLiteral("1"));
    openLockView(QStringLiteral("请等候..."), true);
    socketWork()->lookDeskStaticWithDeskCode(deskCode, userCode, userPWD, manCount, billRemark, giftFlag,
                                             attorneyCode);
}

bool RootViewController::billAccepted(bool backToWorkingBill) {
    // Lines and set-meal parts go together or not at all: a bill half gone
    // could be sent again without anyone noticing.
    if (!DBChooseFees::deleteBillWithSelections(DBSetting::value("已点菜品账单名称")))
        return false;
    DBSetting::updateWithItem(QStringLiteral("当前选择已点菜品编号"), QStringLiteral("0"));
    if (backToWorkingBill)
        DBSetting::updateWithItem(QStringLiteral("已点菜品账单名称"), DBSetting::value("已点菜品账单默认名称"));
    if (FlipperPage* book = flipperPage()) {
        refreshlViewWithFlipperPage();
        book->gotoMov();
    }
    if (m_screens.isOpen(Screen::fullImageView))
        fullImageResetShowChooseFeesSumNumber();
    m_screens.remove(Screen::chooseFeesView);
    return true;
}

void RootViewController::orderEndedBeforeHeader() {
    if (DBSetting::value("弹出开台界面") != QLatin1String("1"))
        return; // no order road under way
    // The road is over: a new send starts it again, with the lock.
    DBSetting::updateWithItem(QStringLiteral("弹出开台界面"), QStringLiteral("0"));
    m_screens.remove(Screen::openDeskView);
    // The lock is there because an order may stand on the server. The time
    // spot is stamped as an order header goes out: without one, no header of
    // this bill ever went out, and the bill is the waiter's to change again.
    const QString bill = DBSetting::value("已点菜品账单名称");
    if (!DBChooseFees::findTimeSpotWithBillName(bill).isEmpty())
        return;
    DBChooseFees::changeTimeSpotWithBillName(bill, QString());
    DBChooseFees::lockFeesWithBillName(bill, false);
}

void RootViewController::endOrderWithSender(const QString& sender, bool succes, const QString& message) {
    qCDebug(lcApp) << "endOrderWithSender" << sender << succes;
    // Every end of an order takes the open-table form of its send away.
    if (DBSetting::value("弹出开台界面") == QLatin1String("1")) {
        m_screens.remove(Screen::openDeskView);
        DBSetting::updateWithItem(QStringLiteral("弹出开台界面"), QStringLiteral("0"));
    }
    if (sender == QLatin1String("DCSB")) {
        closeLockView();
        DBChooseFees::lockFeesWithBillName(DBSetting::value("已点菜品账单名称"), false);
        alert("警告", message);
        return;
    }
    if (!succes) {
        closeLockView();
        alert("通知", withLineBreaks(message));
        return;
    }
    // The server has the order: its message comes first, a store failure after it.
    const bool deleted = billAccepted(true);
    closeLockView();
    alert("通知", withLineBreaks(message));
    if (!deleted)
        alert("提示", QStringLiteral("保存失败"));
}

// ---- Temporary dishes ----

void RootViewController::newTempFeesWithName(const QString& name, const QString& price, const QString& type,
                                             const QString& unit) {
    if (BaseHelper::getShowMode()) {
        if (m_screens.isOpen(Screen::chooseFeesView))
            chooseFeesShowTempView();
        return;
    }
    openLockView(QStringLiteral("新建临时菜"), true);
    if (m_screens.isOpen(Screen::chooseFeesView))
        chooseFeesLockWithNet(true);
    socketWork()->newTempFeesWithName(name, price, type, unit);
}

void RootViewController::refreshTempFeesList() {
    openLockView(QStringLiteral("刷新临时菜列表"), true);
    socketWork()->refreshTempFeesList();
}

// ---- The open-table form and the table operations ----

void RootViewController::closeWithOpenDesk() {
    m_screens.remove(Screen::openDeskView);
    orderEndedBeforeHeader();
}

void RootViewController::returnOpenDeskWithOper(const QString& oper, const QString& p1, const QString& p2,
                                                const QString& p3, const QString& p4, const QString& p5) {
    if (BaseHelper::getShowMode()) {
        alert("提示", QStringLiteral("开台成功"));
        return;
    }
    openLockView(QString(), true);
    socketWork()->operationWithOper(oper, p1, p2, p3, p4, p5);
}

void RootViewController::returnOperationWithOper(const QString& oper, const QString& p1, const QString& p2,
                                                 const QString& p3, const QString& p4, const QString& p5) {
    if (BaseHelper::getShowMode()) {
        deskStatusFullData(oper, true, QStringLiteral("操作已完成"));
        if (m_screens.isOpen(Screen::operationView))
            operationViewFullData(oper, true, QStringLiteral("操作已完成"));
        return;
    }
    openLockView(QString(), true);
    socketWork()->operationWithOper(oper, p1, p2, p3, p4, p5);
}

void RootViewController::closeOperation() {
    m_screens.remove(Screen::operationView);
}

void RootViewController::theDeskAddFees(const QString& deskCode) {
    DBSetting::updateWithItem(QStringLiteral("加单桌台号"), deskCode);
    closeWithDeskStatus();
    nextPageFromFlipperSlide();
}
