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
                                              WireText::field(type), WireText::decimal(price)}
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

void SocketWork::startStep(const QString& code) {
    m_operationing = code;
    m_parametering = m_parameterStart;
    renewTimeId();
    m_outTime = 30;
}

bool SocketWork::replyListStart(const PosReply& reply, int pageSize, const std::function<void()>& accepted) {
    if (reply.code() != m_operationing || !reply.has(3))
        return false;
    if (reply.field(3) != "1")
        return endRefused(reply, 4);
    if (accepted)
        accepted();
    askForPage(reply.code() + '_', 1, pageSize);
    return true;
}

bool SocketWork::replyListPage(const PosReply& reply, int pageSize, int width,
                               const std::function<void(int base, int k)>& store,
                               const std::function<void()>& finish) {
    if (reply.code() != m_operationing || !reply.has(5))
        return false;
    if (reply.field(5) != "1")
        return endRefused(reply, 6);
    const int records = int(reply.size() - kRecordsFrom) / width;
    const int first = number(reply.field(3));
    const std::optional<PageRange> next = nextPageRange(first, number(reply.field(4)), pageSize);
    // The records are numbered on from the echoed first one: a page whose
    // numbers, or whose next range, leave int's range is not followed.
    if ((records > 0 && !countedOn(first, records - 1)) || (records == pageSize && !next)) {
        failCommunication();
        return true;
    }
    for (int k = 0; k < records; ++k)
        store(kRecordsFrom + width * k, k);
    if (records == pageSize)
        askForPage(reply.code(), next->first, next->last);
    else
        finish();
    return true;
}

bool SocketWork::replyDeskStates(const PosReply& reply) {
    return replyListStart(reply, 9);
}

bool SocketWork::replyDeskStatesPage(const PosReply& reply) {
    return replyListPage(
        reply, 9, 4,
        [&reply](int b, int) {
            const QString code = reply.field(b).isEmpty() ? kNoCode : reply.field(b);
            DBDesk::updataDeskCode(code, deskState(reply.field(b + 3)));
        },
        [this] { endWork(true, "StaticOK"); });
}

bool SocketWork::replySoldOut(const PosReply& reply) {
    // Every dish is back to normal until the lists say otherwise.
    return replyListStart(reply, 3, [] { DBFees::updataRankings("-1", ""); });
}

bool SocketWork::replySoldOutPage(const PosReply& reply) {
    return replyListPage(
        reply, 3, 1,
        [&reply](int b, int) {
            if (!reply.field(b).isEmpty())
                DBFees::updataRankings("0", reply.field(b));
        },
        [this] {
            // The limited list follows under a new time id.
            startStep("XL");
            sendPlainRequest();
        });
}

bool SocketWork::replyLimited(const PosReply& reply) {
    return replyListStart(reply, 3);
}

bool SocketWork::replyLimitedPage(const PosReply& reply) {
    return replyListPage(
        reply, 3, 2,
        [&reply](int b, int) {
            // An empty code would set every dish's quantity.
            if (!reply.field(b).isEmpty())
                DBFees::updataRankings(reply.field(b + 1), reply.field(b));
        },
        [this] { endWork(true, "XL"); });
}

bool SocketWork::replyTempFees(const PosReply& reply) {
    return replyListStart(reply, 3, [] { DBTemFees::clear(); });
}

bool SocketWork::replyTempFeesPage(const PosReply& reply) {
    const int first = number(reply.field(3));
    return replyListPage(
        reply, 3, 7,
        [&reply, first](int b, int k) {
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
        },
        [this] { endWork(true, "TEMPFEESOK"); });
}

bool SocketWork::replyNewTempFees(const PosReply& reply) {
    if (m_operationing != "NEWTEMPITEM" || !reply.has(3))
        return false;
    if (reply.field(3) == "1") {
        // The new dish is on the server: reload the templates under a new time id.
        startStep("TEMPITEM");
        sendPlainRequest();
        return true;
    }
    return endRefused(reply, 4);
}
