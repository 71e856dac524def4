#pragma once

#include <QString>

// What the bill screen asks of the application: it never talks to the POS
// server itself.
class ChooseFeesSource {
public:
    virtual ~ChooseFeesSource() = default;
    // 退出 on an unlocked bill: the screen is to be removed.
    virtual void closeChooseFees() = 0;
    // The send dialog's seven texts, passed on unchanged.
    virtual void sendChooseFeesWithDeskCode(const QString& deskCode, const QString& userCode,
                                            const QString& userPWD, const QString& manCount,
                                            const QString& billRemark, const QString& giftFlag,
                                            const QString& attorneyCode) = 0;
    // 修改 on a line that is no temporary dish ("当前选择已点菜品编号" holds it).
    virtual void clickfeesAddOrAlertFromChooseFees() = 0;
    // 发送 while no waiter is logged in.
    virtual void loginFromChooseFees() = 0;
    virtual void newTempFeesWithName(const QString& name, const QString& price, const QString& type,
                                     const QString& unit) = 0;
    // 临时菜 outside show mode: the list comes from the POS server first.
    virtual void refreshTempFeesList() = 0;
    // 呼叫.
    virtual void chooseFeesViewCallWaiterDelegate() = 0;
};
