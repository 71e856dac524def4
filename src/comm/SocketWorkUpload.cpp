// The layout upload: the server asks for ranges of page and then dish layout
// records of the layout copy, and the client answers with exactly those.
#include "comm/SocketWork.h"
#include "comm/SocketWorkSteps.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"

using namespace SocketWorkSteps;

void SocketWork::upSettings() {
    startOperation("UP", "0|0");
}

bool SocketWork::replyUploadStart(const PosReply& reply) {
    if (m_operationing != "UP_" || !reply.has(3))
        return false;
    if (reply.field(3) != "1")
        return endRefused(reply, 4);
    // 0|0 without records tells the server that the upload begins.
    startStep("UPPG");
    runingWork(true, "准备上传数据。");
    runingWork(true, "上传页信息。");
    sendParameterRequest();
    return true;
}

bool SocketWork::replyUploadRange(const PosReply& reply) {
    if ((m_operationing != "UPPG" && m_operationing != "UPPP") || !reply.has(3))
        return false;
    if (reply.field(3) != "1")
        return endRefused(reply, 4);
    if (!reply.has(5))
        return false;
    const bool pages = reply.code() == "UPPG";
    const int index = number(reply.field(4));
    const int groupNumber = number(reply.field(5));
    m_operationing = reply.code();
    m_parametering = echo(reply.field(4)) + '|' + echo(reply.field(5)) + '^' +
                     (pages ? DBSettingsPage::upStringWithIndex(index, groupNumber)
                            : DBSettingsFees::upStringWithIndex(index, groupNumber));
    m_outTime = 30;
    // Both numbers are the server's: their sum is only shown, in a width that cannot overflow.
    runingWork(true, QString::asprintf(pages ? "上传页信息: %d - %lld" : "上传菜品信息: %d - %lld", index,
                                       qint64(index) + groupNumber));
    // The first dish range starts a new time id; the later ones keep it.
    if (!pages && index == 1)
        renewTimeId();
    sendParameterRequest();
    return true;
}

bool SocketWork::replyUploadEnd(const PosReply& reply) {
    // The server alone decides when the upload ends: its closing reply stands
    // whichever step it answers.
    if ((m_operationing != "UP_" && m_operationing != "UPPG" && m_operationing != "UPPP") || !reply.has(4))
        return false;
    endWork(reply.field(3) == "1", reply.field(4));
    return true;
}
