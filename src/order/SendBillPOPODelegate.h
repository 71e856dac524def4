#pragma once

#include <QString>

// Who hears the values of a send confirmed in the send dialog. The dialog
// never closes itself: the receiver dismisses it.
class SendBillPOPODelegate {
public:
    virtual ~SendBillPOPODelegate() = default;
    // Table code, waiter code, waiter password, guest count (always empty),
    // whole-bill remark as sent, gift flag ("1" or "0"), authorisation code.
    virtual void returnSendBillPOPOWithDeskCode(const QString& deskCode, const QString& userCode,
                                                const QString& userPWD, const QString& manCount,
                                                const QString& billRemark, const QString& giftFlag,
                                                const QString& attorneyCode) = 0;
};
