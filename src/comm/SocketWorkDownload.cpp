// The menu download "DOWN": the synchronisation chain from "TB_" to "TBCALL",
// then the closing "TB__", the layout copy and the end (or the pictures).
#include "comm/PageRange.h"
#include "comm/PosRequest.h"
#include "comm/SocketWork.h"
#include "comm/SyncStep.h"
#include "platform/Scheduler.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBHelper.h"
#include "store/DBLanguage.h"
#include "store/DBPackageSelected.h"
#include "store/DBSetting.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "store/DBTemFees.h"

#include <QLoggingCategory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcPos)

using PosPaging::countedOn;
using PosPaging::nextPageRange;
using PosPaging::PageRange;

namespace {

// A page reply's records start after its range and status.
constexpr qsizetype kSyncRecordsFrom = 6;

// Further pages of the set-meal contents are spaced out for the server.
constexpr double kSetMealPageSpacing = 0.2;

// Pages are written into a batch that commits at the end of each step and
// after this many pages within one: a commit per page would cost the dish
// step (one dish to a page) more than reading the wire does.
constexpr int kPagesPerCommit = 128;

// The settings rows a download keeps: the logged-in waiter, the remembered
// table and its lock, the dish tile display, the orientation lock, the
// catalogue animation and the full-picture swipe.
const char* const kKeptSettings[] = {"系统用户编号", "系统用户密码",   "系统用户名",
                                     "记忆餐台号",   "是否锁定餐台号", "显示模式",
                                     "方向调整",     "目录动画",       "全图点击作用"};

// Every settings row back at its default except the kept ones; the bills on
// the device, their set-meal choices and the temporary dishes go. All of it
// or, when the store fails, none of it (the secrets of the settings rows
// included: they change only with the commit).
bool recreateSettings() {
    QList<std::optional<QString>> kept;
    for (const char* item : kKeptSettings)
        kept.append(DBSetting::find(item));
    DBHelper::Transaction reset;
    DBSetting::clear();
    DBSetting::create();
    for (qsizetype i = 0; i < kept.size(); ++i) {
        // A row that was missing keeps its default.
        if (kept[i])
            DBSetting::updateWithItem(kKeptSettings[i], *kept[i]);
    }
    DBLanguage::clear();
    DBLanguage::create();
    DBTemFees::clear();
    DBPackageSelected::clear();
    DBChooseFees::clear();
    return reset.commit();
}

// The layout editor works on a copy of the downloaded pages and dishes; every
// download replaces it, edits since the last upload included.
bool seedLayoutCopy() {
    DBHelper::Transaction seed;
    DBSettingsFees::clear();
    DBSettingsFees::copyTable();
    DBSettingsPage::clear();
    DBSettingsPage::copyTable();
    return seed.commit();
}

} // namespace

void SocketWork::downLoadWithMode(int mode) {
    // The FTP server is probed beside the handshake (SocketWorkPictures.cpp).
    startFtpProbe();
    startOperation("DOWN", QString::number(mode));
}

bool SocketWork::replySyncStep(const PosReply& reply) {
    // The reply's code names the step, whatever request is in flight.
    const SyncStep* step = SyncStep::find(reply.code());
    if (!step)
        return false;
    const qsizetype statusField = step->isPaged() ? 5 : 3;
    if (!reply.has(statusField))
        return false;
    if (reply.field(statusField) != "1") {
        // Nothing stored so far is undone.
        if (reply.has(step->failureField))
            endWork(false, reply.field(step->failureField));
        else
            failCommunication();
        return true;
    }
    return step->isPaged() ? replySyncPage(*step, reply) : replySyncPlain(*step, reply);
}

bool SocketWork::replySyncPlain(const SyncStep& step, const PosReply& reply) {
    if (step.kind == SyncStep::Kind::Start) {
        if (!recreateSettings()) {
            failStore();
            return true;
        }
    } else {
        if (!reply.has(4))
            return false;
        DBSetting::updateWithItem(step.settingItem, reply.field(4));
    }
    startSyncStep(*SyncStep::next(step));
    return true;
}

bool SocketWork::replySyncPage(const SyncStep& step, const PosReply& reply) {
    const int first = BaseHelper::intValue(reply.field(3));
    const int last = BaseHelper::intValue(reply.field(4));
    const qsizetype recordFields = reply.size() - kSyncRecordsFrom;
    const qsizetype records = recordFields / step.fieldsPerRecord;
    if (recordFields % step.fieldsPerRecord)
        qCWarning(lcPos).noquote() << QString("%1 page %2-%3: a record with %4 of its %5 fields skipped")
                                          .arg(step.code)
                                          .arg(first)
                                          .arg(last)
                                          .arg(recordFields % step.fieldsPerRecord)
                                          .arg(step.fieldsPerRecord);
    // Records are numbered on from the echoed first one, and a full page's
    // next range from the echoed range: numbers past int's range end the
    // download before anything of the page is stored.
    const std::optional<PageRange> next = nextPageRange(first, last, step.pageSize);
    if ((records > 0 && !countedOn(first, records - 1)) || (records == step.pageSize && !next)) {
        qCWarning(lcPos).noquote()
            << QString("%1 page %2-%3: the range cannot be followed").arg(step.code).arg(first).arg(last);
        failCommunication();
        return true;
    }
    if (records != step.pageSize) {
        storePage(step, reply, records, first);
        if (!commitStoredPages())
            return true;
        if (step.complete)
            step.complete();
        if (const SyncStep* next = SyncStep::next(step))
            startSyncStep(*next);
        else
            endSyncChain();
        return true;
    }

    // A full page: the next range follows from the numbers the server echoed.
    const int nextFirst = next->first;
    const int nextLast = next->last;
    m_operationing = step.code;
    m_parametering = QString::number(nextFirst) + u'|' + QString::number(nextLast);
    m_outTime = 30;
    runingWork(true, step.progressText.arg(nextFirst).arg(nextLast));
    if (step.code == "TBTCMX") {
        const QString request = PosRequest::withParameters(m_timeId, m_outTime, m_interSysComProtocol,
                                                           m_operationing, m_parametering);
        callAfterInStep(kSetMealPageSpacing, [this, request] { delaySendMessage(request); });
    } else {
        // The request goes out first, so that the server works on the next
        // page while this one is written; its reply is read only after that.
        sendParameterRequest();
    }
    storePage(step, reply, records, first);
    if (++m_pagesSinceCommit >= kPagesPerCommit)
        commitStoredPages();
    return true;
}

void SocketWork::storePage(const SyncStep& step, const PosReply& reply, qsizetype records, int first) {
    // The pages share the batch; any other write meanwhile stands on its own.
    DBHelper::BatchScope pages;
    step.storePage(reply.fields(), kSyncRecordsFrom, records, first);
}

bool SocketWork::commitStoredPages() {
    m_pagesSinceCommit = 0;
    if (DBHelper::commitBatch())
        return true;
    // The pages of the batch are gone: the menu is incomplete.
    failStore();
    return false;
}

void SocketWork::startSyncStep(const SyncStep& step) {
    m_operationing = step.code;
    m_parametering = step.isPaged() ? step.firstRange() : QString("");
    renewTimeId();
    m_outTime = 30;
    beginWork(step.beginText);
    if (step.prepare)
        step.prepare();
    if (step.isPaged())
        sendParameterRequest();
    else
        sendPlainRequest();
}

void SocketWork::endSyncChain() {
    m_operationing = "TB__";
    m_parametering = "";
    renewTimeId();
    m_outTime = 30;
    sendPlainRequest();
    if (!seedLayoutCopy()) {
        failStore();
        return;
    }
    if (m_parameterStart == "1")
        callAfterInStep(m_resetImageTime, [this] { showUserDownLoadOver(); });
    else
        startPictureDownload();
}

void SocketWork::delaySendMessage(const QString& request) {
    m_sockethelper.sendMessage(request);
}

void SocketWork::callAfterInStep(double seconds, std::function<void()> fn) {
    const QString timeId = m_timeId;
    platform::Scheduler::callAfter(this, seconds, [this, timeId, fn = std::move(fn)] {
        if (isRunning() && m_timeId == timeId)
            fn();
    });
}
