// Lists fetched again between two menu downloads: table states, sold-out and
// limited dishes, temporary-dish templates; and the waiter call.
#include "comm/SocketWork.h"
#include "comm/SocketWorkSteps.h"
#include "store/DBDesk.h"
#include "store/DBFees.h"
#include "store/DBTemFees.h"

using namespace SocketWorkSteps;

namespace {

constexpr int kRecordsFrom = 6;
const QString kNoCode = QStringLiteral("000000000");
const QString kNewTempFeesName = QStringLiteral("新建临时菜名称");

// Whole records of `width` fields in a list page.
int recordCount(const PosReply& reply, int width) {
    return int(reply.size() - kRecordsFrom) / width;
}

// "%0.2d" of the state number; a text that is no number stays as it came.
QString deskState(const QString& field) {
    if (field.isEmpty())
        return "01";
    bool ok = false;
    const int state = field.toInt(&ok);
    return ok ? QString::asprintf("%02d", state) : field;
}

QString range(int first, int last) {
    return QString::number(first) + '|' + QString::number(last);
}

} // namespace

// ---- builders ----

void SocketWork::reLoadDeskStatic() {
    startOperation("BFZT", range(1, 9));
}

void SocketWork::refreshGuQingFeesList() {
    startOperation("GQ", range(1, 3));
}

void SocketWork::refreshXianLiangFeesList() {
    startOperation("XL", range(1, 3));
}

void SocketWork::refreshTempFeesList() {
    DBSetting::updateWithItem(kNewTempFeesName, "");
    startOperation("TEMPITEM", range(1, 3));
}

void SocketWork::newTempFeesWithName(const QString& name, const QString& price, const QString& type,
                                     const QString& unit) {
    // The bill screen finds the new template by this name in the reloaded
    // list, so it keeps the name as the server receives it.
    DBSetting::updateWithItem(kNewTempFeesName, WireText::field(name));
    startOperation("NEWTEMPITEM", QStringList{WireText::field(name), WireText::field(unit),
                                              WireText::field(type), WireText::field(price)}
                                      .join('|'));
}

void SocketWork::huJiaoFuWuYuanWithCode(const QString& code, const QString& aValue) {
    startOperation("KHFW", WireText::field(code) + '|' + WireText::field(aValue));
}

// ---- replies ----

void SocketWork::askForPage(const QString& pageCode, int first, int last) {
    m_operationing = pageCode;
    m_parametering = '|' + range(first, last);
    m_outTime = 30;
    sendParameterRequest();
}

bool SocketWork::replyDeskStates(const PosReply& reply) {
    if (m_operationing != "BFZT" || !reply.has(3))
        return false;
    if (reply.field(3) == "1") {
        askForPage("BFZT_", 1, 9);
        return true;
    }
    return endRefused(reply, 4);
}

bool SocketWork::replyDeskStatesPage(const PosReply& reply) {
    if (m_operationing != "BFZT_" || !reply.has(5))
        return false;
    if (reply.field(5) != "1")
        return endRefused(reply, 6);
    const int records = recordCount(reply, 4);
    for (int k = 0; k < records; ++k) {
        const int b = kRecordsFrom + 4 * k;
        const QString code = reply.field(b).isEmpty() ? kNoCode : reply.field(b);
        DBDesk::updataDeskCode(code, deskState(reply.field(b + 3)));
    }
    if (records == 9)
        askForPage("BFZT_", number(reply.field(3)) + 9, number(reply.field(4)) + 9);
    else
        endWork(true, "StaticOK");
    return true;
}

bool SocketWork::replySoldOut(const PosReply& reply) {
    if (m_operationing != "GQ" || !reply.has(3))
        return false;
    if (reply.field(3) == "1") {
        // Every dish is back to normal until the lists say otherwise.
        DBFees::updataRankings("-1", "");
        askForPage("GQ_", 1, 3);
        return true;
    }
    return endRefused(reply, 4);
}

bool SocketWork::replySoldOutPage(const PosReply& reply) {
    if (m_operationing != "GQ_" || !reply.has(5))
        return false;
    if (reply.field(5) != "1")
        return endRefused(reply, 6);
    for (int i = kRecordsFrom; i < reply.size(); ++i) {
        if (!reply.field(i).isEmpty())
            DBFees::updataRankings("0", reply.field(i));
    }
    if (recordCount(reply, 1) == 3) {
        askForPage("GQ_", number(reply.field(3)) + 3, number(reply.field(4)) + 3);
        return true;
    }
    // The sold-out list is complete; the limited list follows under a new time id.
    m_operationing = "XL";
    m_parametering = m_parameterStart;
    renewTimeId();
    m_outTime = 30;
    sendPlainRequest();
    return true;
}

bool SocketWork::replyLimited(const PosReply& reply) {
    if (m_operationing != "XL" || !reply.has(3))
        return false;
    if (reply.field(3) == "1") {
        askForPage("XL_", 1, 3);
        return true;
    }
    return endRefused(reply, 4);
}

bool SocketWork::replyLimitedPage(const PosReply& reply) {
    if (m_operationing != "XL_" || !reply.has(5))
        return false;
    if (reply.field(5) != "1")
        return endRefused(reply, 6);
    const int pairs = recordCount(reply, 2);
    for (int k = 0; k < pairs; ++k) {
        const int b = kRecordsFrom + 2 * k;
        // An empty code would set every dish's quantity.
        if (!reply.field(b).isEmpty())
            DBFees::updataRankings(reply.field(b + 1), reply.field(b));
    }
    if (pairs == 3)
        askForPage("XL_", number(reply.field(3)) + 3, number(reply.field(4)) + 3);
    else
        endWork(true, "XL");
    return true;
}

bool SocketWork::replyTempFees(const PosReply& reply) {
    if (m_operationing != "TEMPITEM" || !reply.has(3))
        return false;
    if (reply.field(3) == "1") {
        DBTemFees::clear();
        askForPage("TEMPITEM_", 1, 3);
        return true;
    }
    return endRefused(reply, 4);
}

bool SocketWork::replyTempFeesPage(const PosReply& reply) {
    if (m_operationing != "TEMPITEM_" || !reply.has(5))
        return false;
    if (reply.field(5) != "1")
        return endRefused(reply, 6);
    const int first = number(reply.field(3));
    const int records = recordCount(reply, 7);
    for (int k = 0; k < records; ++k) {
        const int b = kRecordsFrom + 7 * k;
        ETemFees fees;
        fees.myid = reply.field(b);
        fees.code = reply.field(b + 1).isEmpty() ? kNoCode : reply.field(b + 1);
        fees.temValue = reply.field(b + 2);
        fees.unit = reply.field(b + 3);
        fees.price = reply.field(b + 4);
        fees.temType = reply.field(b + 5);
        fees.shortening = reply.field(b + 6);
        fees.sortno = QString::number(first + k);
        DBTemFees::insert(fees);
    }
    if (records == 3)
        askForPage("TEMPITEM_", first + 3, number(reply.field(4)) + 3);
    else
        endWork(true, "TEMPFEESOK");
    return true;
}

bool SocketWork::replyNewTempFees(const PosReply& reply) {
    if (m_operationing != "NEWTEMPITEM" || !reply.has(3))
        return false;
    if (reply.field(3) == "1") {
        // The new dish is on the server: reload the templates under a new time id.
        m_operationing = "TEMPITEM";
        m_parametering = m_parameterStart;
        renewTimeId();
        m_outTime = 30;
        sendPlainRequest();
        return true;
    }
    return endRefused(reply, 4);
}
