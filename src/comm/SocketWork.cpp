#include "comm/SocketWork.h"

#include "comm/FTPWork.h"
#include "comm/PosRequest.h"
#include "comm/SocketWorkDelegate.h"
#include "platform/Clock.h"
#include "store/BaseHelper.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "store/WireText.h"

#include <QLoggingCategory>
#include <QRandomGenerator>

Q_DECLARE_LOGGING_CATEGORY(lcPos)

namespace {

const QString kCommunicationFailed = QStringLiteral("与服务器通讯失败");
const QString kStoreFailed = QStringLiteral("数据保存失败, 请重新下载");

QString settingText(const QString& item) {
    return DBSetting::find(item).value_or(QString(""));
}

} // namespace

SocketWork::SocketWork(QObject* parent) : QObject(parent) {
    m_sockethelper.setSocketDelegate(this);
    // Only the last two characters of the device number travel in a request.
    m_interSysComProtocol = BaseHelper::getDeviceIndex().right(2);
}

SocketWork::~SocketWork() {
    m_sockethelper.setSocketDelegate(nullptr);
    DBHelper::commitBatch();
}

// ---- request operations ----

void SocketWork::landedWithUser(const QString& user, const QString& password) {
    startOperation("DL", WireText::field(user) + '|' + WireText::field(password) + "|1.1");
}

void SocketWork::setWithPassword(const QString& password) {
    startOperation("SET", WireText::field(password) + "|1.1");
}

void SocketWork::startOperation(const QString& code, const QString& parameters) {
    m_operationStart = code;
    m_parameterStart = parameters;
    m_isReDown = false;
    hai();
}

void SocketWork::reDownLoad() {
    m_isReDown = true;
    m_operationStart = settingText("operationStart");
    m_parameterStart = settingText("parameterStart");
    hai();
}

void SocketWork::hai() {
    // What a download stored before it was given up stays. Pages that did
    // not reach the file leave nothing to resume: a resumption would skip them.
    const bool stored = DBHelper::commitBatch();
    m_phase = Phase::Running;
    m_operationing = "HI";
    m_parametering = "";
    renewTimeId();
    m_outTime = 10;
    m_sockethelper.disconnectSocket();
    if (!stored) {
        failStore();
        return;
    }
    sendPlainRequest();
}

QString SocketWork::localId() const {
    return BaseHelper::getUDID();
}

QString SocketWork::timePoint() const {
    return platform::Clock::now().toString("HHmmsszzz") +
           QString::number(QRandomGenerator::global()->bounded(9));
}

// ---- replies ----

void SocketWork::readMessage(const QString& message) {
    if (message.isEmpty() || m_phase != Phase::Running)
        return;
    const PosReply reply(message);
    if (reply.timeId() != m_timeId)
        return;
    const auto route = replyRoutes().constFind(reply.code());
    if (route == replyRoutes().constEnd() || !(this->*route.value())(reply)) {
        qCWarning(lcPos) << "reply cannot be handled:" << reply.code() << "with" << reply.size() << "fields";
        failCommunication();
    }
}

bool SocketWork::replyHandshake(const PosReply& reply) {
    if (m_isReDown) {
        // A resumption resends the saved step whatever the handshake says;
        // outTime stays at the handshake's 10.
        renewTimeId();
        m_operationing = settingText("operationing");
        m_parametering = settingText("parametering");
        sendParameterRequest();
        return true;
    }
    if (!reply.has(3))
        return false;
    if (reply.field(3) != "1") {
        if (!reply.has(4))
            return false;
        endWork(false, reply.field(4));
        return true;
    }
    renewTimeId();
    m_outTime = 30;
    if (m_operationStart == "DOWN") {
        m_operationing = "TB_";
        m_parametering = "";
        beginWork("准备下载 . . . ");
        sendPlainRequest();
    } else if (m_operationStart == "UP") {
        m_operationing = "UP_";
        m_parametering = "";
        beginWork("开始上传数据");
        sendPlainRequest();
    } else if (m_operationStart == "BFZT" || m_operationStart == "TEMPITEM" || m_operationStart == "GQ" ||
               m_operationStart == "XL") {
        // The list keeps its parameters for its paging; the first request goes without.
        m_operationing = m_operationStart;
        m_parametering = m_parameterStart;
        sendPlainRequest();
    } else {
        m_operationing = m_operationStart;
        m_parametering = m_parameterStart;
        sendParameterRequest();
    }
    return true;
}

bool SocketWork::replyLogin(const PosReply& reply) {
    if (!reply.has(4))
        return false;
    endWork(reply.field(3) == "1", reply.field(4));
    return true;
}

bool SocketWork::replyAcknowledged(const PosReply& reply) {
    return reply.code() == m_operationing;
}

// ---- SocketDelegate ----

void SocketWork::connected(const QString&) {}

QString SocketWork::connectErrorText(const QString& code) {
    static const QHash<QString, QString> texts = {
        {"54", "连接失败"},
        {"57", "网络连接异常"},
        {"60", "连接超时"},
        {"61", "请开启QW服务器"},
        {"65", "IP地址无效"},
        {"conn", "请设置服务器IP"},
        {"call", kCommunicationFailed},
        {"0", ""},
    };
    return texts.value(code, "通讯异常, 稍后重试");
}

void SocketWork::connectErrorWithSender(const QString& sender, const QString&) {
    // A connection already given up (ended or suspended) has nothing more to say.
    if (m_phase != Phase::Running)
        return;
    if (sender == "call")
        renewTimeId();
    const QString text = connectErrorText(sender);
    if (!text.isEmpty())
        endWork(false, text);
}

void SocketWork::discontinue() {
    if (m_phase != Phase::Running)
        return;
    renewTimeId();
    // The pages stored so far are kept: the resumption asks only for the
    // rest. When they did not reach the file there is no point to resume from.
    if (!DBHelper::commitBatch()) {
        failStore();
        return;
    }
    DBSetting::updateWithItem("operationing", m_operationing);
    DBSetting::updateWithItem("parametering", m_parametering);
    DBSetting::updateWithItem("operationStart", m_operationStart);
    DBSetting::updateWithItem("parameterStart", m_parameterStart);
    DBSetting::updateWithItem("SocketOrFtp", "Sockect");
    m_phase = Phase::Suspended;
    if (m_socketWorkDelegate)
        m_socketWorkDelegate->againConnWorkWithMessage();
}

// ---- shared by every family ----

void SocketWork::renewTimeId() {
    // Never the same id twice in a row, so a late reply cannot match its successor.
    const QString previous = m_timeId;
    do {
        m_timeId = localId() + timePoint();
    } while (m_timeId == previous);
}

void SocketWork::sendPlainRequest() {
    m_sockethelper.sendMessage(PosRequest::plain(m_timeId, m_outTime, m_interSysComProtocol, m_operationing));
}

void SocketWork::sendParameterRequest() {
    m_sockethelper.sendMessage(PosRequest::withParameters(m_timeId, m_outTime, m_interSysComProtocol,
                                                          m_operationing, m_parametering));
}

void SocketWork::beginWork(const QString& message) {
    if (m_phase == Phase::Running && m_socketWorkDelegate)
        m_socketWorkDelegate->beginWorkWithSender(m_operationStart, message);
}

void SocketWork::runingWork(bool succes, const QString& message) {
    if (m_phase == Phase::Running && m_socketWorkDelegate)
        m_socketWorkDelegate->runingWorkWithSender(m_operationStart, succes, message);
}

void SocketWork::endWork(bool succes, const QString& message, const QString& sender) {
    if (m_phase != Phase::Running)
        return;
    // Nothing stored so far is undone, whatever the end; but an end whose
    // pages did not reach the file is a failure to store.
    QString text = message;
    if (!DBHelper::commitBatch()) {
        renewTimeId();
        succes = false;
        text = kStoreFailed;
    }
    m_phase = Phase::Idle;
    if (m_socketWorkDelegate)
        m_socketWorkDelegate->endWorkWithSender(sender.isNull() ? m_operationStart : sender, succes, text);
}

void SocketWork::failCommunication() {
    renewTimeId();
    endWork(false, kCommunicationFailed);
}

void SocketWork::failStore() {
    renewTimeId();
    endWork(false, kStoreFailed);
}

void SocketWork::storeFailed() {
    if (isRunning())
        failStore();
}
