// Table operations on the POS server, the picked-line pages of return, rush
// and call-up, and the bill queries.
#include "comm/SocketWork.h"
#include "comm/SocketWorkSteps.h"
#include "store/DBFees.h"
#include "store/DBInquireChooseFees.h"

using namespace SocketWorkSteps;

namespace {

// Fields per bill query record and where the records start in a page.
constexpr int kRecordsFrom = 6;
constexpr int kBillLineFields = 13;

// The settings rows of the bill query header, for the reply fields 6 to 18.
const QStringList& billHeaderItems() {
    static const QStringList items = {"餐台号", "餐台名称", "开单pos",  "开单时间", "服务员姓名",
                                      "人数",   "票据张数", "全单备注", "客户名称", "服务费",
                                      "包房费", "客座信息", "合计金额"};
    return items;
}

int pickedLineMode(const QString& code) {
    if (code == "TC")
        return DBInquireChooseFees::ReturnMode;
    if (code == "CC")
        return DBInquireChooseFees::RushMode;
    return DBInquireChooseFees::CallUpMode;
}

EInquireChooseFees billQueryLine(const PosReply& reply, int base) {
    EInquireChooseFees line;
    line.feesCode = reply.field(base + 1);
    // A dish of the local menu shows under the menu's name and category.
    if (const auto fees = DBFees::findCode(line.feesCode)) {
        line.feesName = fees->name;
        line.feesType = fees->typeCode;
    } else {
        line.feesName = reply.field(base + 2);
        line.feesType = "0";
    }
    line.unit = reply.field(base + 3);
    line.amount = reply.field(base + 4);
    line.quantity = reply.field(base + 5);
    line.price = reply.field(base + 6);
    line.money = reply.field(base + 7);
    line.proMode = reply.field(base + 8);
    line.remark = reply.field(base + 9);
    line.affirmFlag = reply.field(base + 11);
    line.upFeesMode = reply.field(base + 12);
    line.colorFlag = "";
    line.selectedFlag = "";
    line.backFeesAmount = "0";
    line.backFeesQuantity = "0";
    line.backFeesWhy = "";
    return line;
}

} // namespace

void SocketWork::operationWithOper(const QString& oper, const QString& pragma1, const QString& pragma2,
                                   const QString& pragma3, const QString& pragma4, const QString& pragma5) {
    if (oper == "CXZD")
        DBInquireChooseFees::clear();
    QStringList values;
    for (const QString& value : {pragma1, pragma2, pragma3, pragma4, pragma5})
        values.append(WireText::field(value));
    // Every value keeps its field, so an empty one cannot shift the later
    // ones; only empty values at the end are left off.
    while (!values.isEmpty() && values.last().isEmpty())
        values.removeLast();
    QString parameters = values.join('|');
    if (oper == "CXZD")
        parameters += "|0|0";
    else if (oper == "TC")
        parameters = "0|0|" + values.value(0) + '|' + values.value(1) + '|' + values.value(2) + '^';
    else if (oper == "CC" || oper == "QC")
        parameters = "0|0|" + values.value(0) + '^';
    startOperation(oper, parameters);
}

bool SocketWork::replySimple(const PosReply& reply) {
    if (reply.code() != m_operationing || !reply.has(4))
        return false;
    endWork(reply.field(3) == "1", reply.field(4));
    return true;
}

bool SocketWork::replyOpenDesk(const PosReply& reply) {
    if (m_operationing != "KT" || !reply.has(3))
        return false;
    const bool opened = reply.field(3) == "1";
    // An order send is waiting for this table: the order follows on this connection.
    if (opened && setting("弹出开台界面") == "1") {
        startSendFees();
        return true;
    }
    if (!reply.has(4))
        return false;
    endWork(opened, reply.field(4));
    return true;
}

bool SocketWork::replyPickedLines(const PosReply& reply) {
    if (reply.code() != m_operationing || !reply.has(3))
        return false;
    const QString status = reply.field(3);
    if (status == "1") {
        if (!reply.has(5))
            return false;
        m_parametering = echo(reply.field(4)) + '|' + echo(reply.field(5)) + '^' +
                         DBInquireChooseFees::sendStringWithIndex(
                             number(reply.field(4)), number(reply.field(5)), pickedLineMode(reply.code()));
        m_outTime = 30;
        sendRecordPageRequest();
        return true;
    }
    if (status == "2") {
        // Done on the server: a missing message must not turn it into a failure.
        endWork(true, reply.field(4));
        return true;
    }
    return endRefused(reply, 4);
}

bool SocketWork::replyBillQuery(const PosReply& reply) {
    if (m_operationing != "CXZD" || !reply.has(3))
        return false;
    if (reply.field(3) != "1")
        return endRefused(reply, 4);
    m_operationing = "CXZD_";
    m_parametering = m_parameterStart;
    m_outTime = 30;
    sendParameterRequest();
    return true;
}

bool SocketWork::replyBillQueryPage(const PosReply& reply) {
    if (m_operationing != "CXZD_" || !reply.has(5))
        return false;
    if (reply.field(5) != "1")
        return endRefused(reply, 4);
    const int first = number(reply.field(3));
    const int last = number(reply.field(4));
    if (first == 0 && last == 0) {
        if (!reply.has(kRecordsFrom + billHeaderItems().size() - 1))
            return false;
        for (int i = 0; i < billHeaderItems().size(); ++i)
            DBSetting::updateWithItem(billHeaderItems().at(i), reply.field(kRecordsFrom + i));
        askForPage("CXZD_", 1, 1);
        return true;
    }
    const int records = int(reply.size() - kRecordsFrom) / kBillLineFields;
    for (int k = 0; k < records; ++k)
        DBInquireChooseFees::insert(billQueryLine(reply, kRecordsFrom + kBillLineFields * k));
    // One record per page: exactly one asks for the next.
    if (records == 1) {
        const std::optional<PageRange> next = nextPageRange(first, last, 1);
        if (!next) {
            failCommunication();
            return true;
        }
        askForPage("CXZD_", next->first, next->last);
    } else {
        endWork(true, reply.field(4));
    }
    return true;
}

bool SocketWork::replyTextLines(const PosReply& reply) {
    // The first request ("ZDCX", "HYCX") is answered with the page code already.
    if ((reply.code() != m_operationing && reply.code() != m_operationing + '_') || !reply.has(5))
        return false;
    if (reply.field(5) != "1")
        return endRefused(reply, 4);
    const int first = number(reply.field(3));
    const int last = number(reply.field(4));
    if (first == 0 && last == 0) {
        askForPage(reply.code(), 1, 3);
        return true;
    }
    const int lines = int(reply.size() - kRecordsFrom);
    if (first == 1 && lines >= 1)
        DBInquireChooseFees::clear();
    for (int i = kRecordsFrom; i < reply.size(); ++i) {
        EInquireChooseFees line;
        line.feesName = reply.field(i);
        line.amount = "";
        line.unit = "";
        DBInquireChooseFees::insert(line);
    }
    if (lines == 3) {
        const std::optional<PageRange> next = nextPageRange(first, last, 3);
        if (!next) {
            failCommunication();
            return true;
        }
        askForPage(reply.code(), next->first, next->last);
    } else {
        endWork(true, reply.field(4));
    }
    return true;
}
