#include "comm/SocketHelper.h"

#include "comm/PosRequest.h"
#include "comm/SocketDelegate.h"
#include "store/BaseHelper.h"

#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(lcPos, "terminal.pos")

namespace {

const QString kCommunicationFailed = QStringLiteral("与服务器通讯失败");

QString fieldOf(const QString& text, int index) {
    return text.section(QLatin1Char('|'), index, index);
}

// Field 0, the time id, without a copy: it is compared at every request and reply.
QStringView timeIdOf(const QString& text) {
    const qsizetype end = text.indexOf(QLatin1Char('|'));
    return end < 0 ? QStringView(text) : QStringView(text).left(end);
}

} // namespace

SocketHelper::SocketHelper(QObject* parent)
    : QObject(parent),
      m_clientFactory([](platform::TcpClientDelegate* d) { return platform::TcpClient::create(d); }) {}

SocketHelper::~SocketHelper() {
    stopWatchdog();
}

bool SocketHelper::isResumableCode(const QString& code) {
    static const QSet<QString> codes = {
        "TB_",    "TBMC",   "TBGS",   "TBQY", "TBCTZT", "TBCT", "TBZDBZ", "TBKWLB", "TBKW",
        "TBZFLB", "TBZF",   "TBYQLB", "TBYQ", "TBQC",   "TBYY", "TBLB",   "TBDL",   "TBPG",
        "TBPP",   "TBTCMX", "TBCALL", "TB__", "UP_",    "UPPG", "UPPP",   "UP__",
    };
    return codes.contains(code);
}

void SocketHelper::setSendSocket(platform::TcpClientPtr socket) {
    m_sendSocket = std::move(socket);
    m_received.reset();
    forgetRequests();
}

void SocketHelper::sendMessage(const QString& text) {
    qCDebug(lcPos).noquote() << "send: " + PosRequest::maskedForLog(text);
    m_sendString = text;
    if (!m_sendTimer) {
        m_sendIndex = 0;
        m_sendTimer = platform::Scheduler::repeatEvery(this, 1.0, [this] { loopSend(); });
    }
    if (BaseHelper::getIP().isEmpty()) {
        stopWatchdog();
        if (m_socketDelegate)
            m_socketDelegate->connectErrorWithSender("conn", "未设置服务器IP");
        return;
    }
    const QByteArray bytes = PosWireCodec::encode(text);
    if (!m_sendSocket) {
        const int port = BaseHelper::intValue(BaseHelper::getIPPost());
        if (port < 0 || port > 65535) {
            // No connection can ever start; waiting for the watchdog would only
            // keep the user waiting. Never cut the value down to 16 bits: that
            // would reach some other service.
            qCWarning(lcPos) << "server port" << port << "is outside 0-65535";
            stopWatchdog();
            giveUp("call");
            return;
        }
        setSendSocket(m_clientFactory(this));
        m_connectAccepted = m_sendSocket->connectToHost(BaseHelper::getIP(), port);
    }
    if (!m_connectAccepted)
        return; // nothing goes out; the watchdog ends the request
    if (!sendsOnce(text)) {
        // Only a reply taken for the wrong request can ask for a request again:
        // a page sent twice may be stored twice, so the operation ends here.
        qCWarning(lcPos) << "request would go out a second time; giving up";
        stopWatchdog();
        giveUp("call");
        return;
    }
    // A request starts with an empty receive buffer; its reply is the message
    // that carries its time id, whatever comes in front of it.
    m_received.expectMessage(timeIdOf(text).toString());
    m_sendSocket->write(bytes);
}

bool SocketHelper::sendsOnce(const QString& text) {
    const QStringView timeId = timeIdOf(text);
    if (timeId != m_sentTimeId) {
        m_sentTimeId = timeId.toString();
        m_sent.clear();
    }
    // The text itself is kept: it shares its data with the request in flight.
    const qsizetype before = m_sent.size();
    m_sent.insert(text);
    return m_sent.size() != before;
}

void SocketHelper::forgetRequests() {
    m_sentTimeId.clear();
    m_sent.clear();
}

void SocketHelper::disconnectSocket() {
    // The request in flight is abandoned with its connection, so the next
    // request is watched from zero.
    stopWatchdog();
    setSendSocket(nullptr);
}

void SocketHelper::loopSend() {
    if (m_sendIndex++ < kWatchdogTicks)
        return;
    m_sendIndex = 0;
    stopWatchdog();
    forgetRequests(); // the request is given up: what follows starts afresh
    const QString code = fieldOf(m_sendString, 2);
    if (isResumableCode(code)) {
        if (m_socketDelegate)
            m_socketDelegate->discontinue();
    } else {
        giveUp("call");
    }
}

void SocketHelper::stopWatchdog() {
    platform::Scheduler::cancel(m_sendTimer);
    m_sendTimer = 0;
}

void SocketHelper::giveUp(const QString& code) {
    if (m_socketDelegate)
        m_socketDelegate->connectErrorWithSender(code, kCommunicationFailed);
}

void SocketHelper::tcpReceived(const QByteArray& bytes) {
    const PosReceiveBuffer::Result result = m_received.append(bytes);
    switch (result.status) {
    case PosReceiveBuffer::Status::Ignored:
    case PosReceiveBuffer::Status::Waiting:
        return;
    case PosReceiveBuffer::Status::Overflow:
        qCWarning(lcPos) << "no whole reply within" << PosReceiveBuffer::kLimit << "bytes; closing";
        stopWatchdog();
        setSendSocket(nullptr);
        giveUp("call");
        return;
    case PosReceiveBuffer::Status::Complete:
        break;
    }
    if (result.skipped > 0)
        qCDebug(lcPos) << "skipped" << result.skipped << "bytes in front of the reply";
    qCDebug(lcPos).noquote() << "read: " + result.message;
    if (timeIdOf(result.message) == timeIdOf(m_sendString))
        stopWatchdog();
    if (m_socketDelegate)
        m_socketDelegate->readMessage(result.message);
}

void SocketHelper::tcpFailed(int errorNumber, const QString& description) {
    // Only these failures end a connection; anything else, the server closing
    // its end included, is left to the watchdog.
    if (errorNumber != platform::TcpClient::kTimedOut &&
        errorNumber != platform::TcpClient::kConnectionRefused &&
        errorNumber != platform::TcpClient::kHostUnreachable)
        return;
    stopWatchdog();
    const QString socketDescription = m_sendSocket ? m_sendSocket->description() : QString();
    // Forget the socket before telling anyone: the delegate may start the next request at once.
    setSendSocket(nullptr);
    if (!m_socketDelegate)
        return;
    m_socketDelegate->connectErrorWithSender(QString::number(errorNumber), description);
    m_socketDelegate->connected(socketDescription);
}
