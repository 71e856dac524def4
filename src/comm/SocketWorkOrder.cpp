// The order road: the table check "THKX", the order header "DC" and the pages
// of order lines the server asks for.
#include "comm/PosRequest.h"
#include "comm/PosTimeText.h"
#include "comm/SocketWork.h"
#include "comm/SocketWorkSteps.h"
#include "platform/Clock.h"
#include "store/DBChooseFees.h"

using namespace SocketWorkSteps;

namespace {

const QString kCurrentBill = QStringLiteral("已点菜品账单名称");

// The bill keeps the time spot of its first send attempt, so every later
// attempt sends the same one and the server can tell a repeat.
QString stampBillTimeSpot() {
    QString timeSpot = DBChooseFees::findTimeSpotWithBillName(setting(kCurrentBill));
    if (timeSpot.isEmpty())
        timeSpot = PosTimeText::timeSpot(platform::Clock::now());
    DBChooseFees::changeTimeSpotWithBillName(setting(kCurrentBill), timeSpot);
    return timeSpot;
}

// The order header record: the empty line range, the send form's values and
// the bill's time spot; the authorisation code closes it with "^".
QString orderHeader(const QString& deskCode, const QString& manCount, const QString& billRemark,
                    const QString& userCode, const QString& userPWD, const QString& timeSpot,
                    const QString& giftFlag, const QString& attorneyCode) {
    QString attorney = WireText::field(attorneyCode);
    // The server expects the field filled: no code is one blank.
    if (attorney.isEmpty())
        attorney = " ";
    return QStringList{"0",
                       "0",
                       WireText::field(deskCode),
                       WireText::field(manCount),
                       WireText::field(billRemark),
                       WireText::field(userCode),
                       WireText::field(userPWD),
                       WireText::field(timeSpot),
                       WireText::field(giftFlag),
                       attorney}
               .join('|') +
           '^';
}

} // namespace

void SocketWork::lookDeskStaticWithDeskCode(const QString& deskCode, const QString&, const QString&,
                                            const QString&, const QString&, const QString&, const QString&) {
    // From now on the bill screen only sends, saves or clears this bill; the
    // lock ends when the completed bill is deleted or a refused one unlocked.
    DBChooseFees::lockFeesWithBillName(setting(kCurrentBill), true);
    startOperation("THKX", WireText::field(deskCode));
}

void SocketWork::startSendFees() {
    const QString timeSpot = stampBillTimeSpot();
    m_operationStart = "DC";
    m_parameterStart = orderHeader(
        setting("nowDeskCode"), setting("nowManCount"), setting("nowBillRemarkSend"), setting("nowUserCode"),
        setting("nowUserPWD"), timeSpot, setting("nowGiftFlag"), setting("nowAttorneyCode"));
    m_isReDown = false;
    m_operationing = "DC";
    m_parametering = m_parameterStart;
    renewTimeId();
    m_outTime = 30;
    // Also when called on its own: the order is the running operation now.
    m_phase = Phase::Running;
    sendParameterRequest();
}

void SocketWork::sendBillWithDeskCode(const QString& deskCode, const QString& userCode,
                                      const QString& userPWD, const QString& manCount,
                                      const QString& billRemark, const QString& giftFlag,
                                      const QString& attorneyCode) {
    const QString timeSpot = stampBillTimeSpot();
    startOperation("DC", orderHeader(deskCode, manCount, billRemark, userCode, userPWD, timeSpot, giftFlag,
                                     attorneyCode));
}

bool SocketWork::replyDeskCheck(const PosReply& reply) {
    if (m_operationing != "THKX" || !reply.has(4))
        return false;
    if (reply.field(3) != "1")
        return endRefused(reply, 4);
    if (reply.field(4) == "1")
        endWork(true, "1"); // the table must be opened first: the open-table form continues
    else
        startSendFees();
    return true;
}

bool SocketWork::replyOrder(const PosReply& reply) {
    if (m_operationing != "DC" || !reply.has(3))
        return false;
    const QString status = reply.field(3);
    if (status == "1") {
        if (!reply.has(5))
            return false;
        m_operationing = "DC";
        m_parametering = echo(reply.field(4)) + '|' + echo(reply.field(5)) + '^' +
                         DBChooseFees::sendStringWithBillName(setting(kCurrentBill), number(reply.field(4)),
                                                              number(reply.field(5)), 2);
        m_outTime = 30;
        sendRecordPageRequest();
        return true;
    }
    if (status == "2") {
        DBSetting::updateWithItem("是否重写发送信息", "1");
        // The order stands on the server: a reply without its message still
        // completes it, so the bill is not sent twice.
        endWork(true, reply.field(4));
        return true;
    }
    return endRefused(reply, 4, "DCSB");
}

void SocketWork::sendRecordPageRequest() {
    QString request = PosRequest::withParameters(m_timeId, m_outTime, m_interSysComProtocol, m_operationing,
                                                 m_parametering) +
                      '^';
    m_sockethelper.sendMessage(request.replace("^^", "^"));
}

bool SocketWork::endRefused(const PosReply& reply, int messageField, const QString& sender) {
    if (!reply.has(messageField))
        return false;
    endWork(false, reply.field(messageField), sender);
    return true;
}
