#pragma once

#include "comm/PosReceiveBuffer.h"
#include "comm/PosWireCodec.h"
#include "platform/Scheduler.h"
#include "platform/TcpClient.h"

#include <QObject>
#include <QSet>
#include <QString>

class SocketDelegate;

// The transport of the POS link: one TCP connection at a time to the server of
// the Settings-app values "serverip" and "serverippost", requests and replies
// in the wire encoding, and a 1-second watchdog per request that gives up on
// its 21st tick. It knows nothing of operations except which codes may be
// resumed after a time-out.
class SocketHelper : public QObject, private platform::TcpClientDelegate {
public:
    // Silent ticks of the watchdog; the next one gives up.
    static constexpr int kWatchdogTicks = 20;
    static constexpr int kDefaultPort = 2011;

    explicit SocketHelper(QObject* parent = nullptr);
    ~SocketHelper() override;

    // Sends one request, connecting first when there is no connection.
    void sendMessage(const QString& text);
    // Closes the connection, if any; the next request opens a new one.
    void disconnectSocket();
    // The watchdog's tick.
    void loopSend();

    SocketDelegate* socketDelegate() const { return m_socketDelegate; }
    void setSocketDelegate(SocketDelegate* delegate) { m_socketDelegate = delegate; }
    platform::TcpClient* sendSocket() const { return m_sendSocket.get(); }
    void setSendSocket(platform::TcpClientPtr socket);
    const QString& sendString() const { return m_sendString; }
    int sendIndex() const { return m_sendIndex; }
    bool isWatching() const { return m_sendTimer != 0; }

    // Where new sockets come from (tests substitute a fake).
    void setClientFactory(platform::TcpClient::Factory factory) { m_clientFactory = std::move(factory); }

    // The codes of the menu synchronisation and the layout upload.
    static bool isResumableCode(const QString& code);

    // The wire encoding, step by step.
    static QString codingToUnicode(const QString& plain) { return PosWireCodec::codingToUnicode(plain); }
    static QString coding(const QString& decimal) { return PosWireCodec::coding(decimal); }
    static QString decode(const QString& scrambled) { return PosWireCodec::decode(scrambled); }
    static QString decodeToUnicode(const QString& decimal) { return PosWireCodec::decodeToUnicode(decimal); }
    static QString getChineseChar(int unit) { return PosWireCodec::getChineseChar(unit); }
    static int randIntWithMinVale(int min, int max) { return PosWireCodec::randIntWithMinVale(min, max); }

private:
    void tcpReceived(const QByteArray& bytes) override;
    void tcpFailed(int errorNumber, const QString& description) override;

    // False when this request went out before under its time id.
    bool sendsOnce(const QString& text);
    void forgetRequests();
    void stopWatchdog();
    void giveUp(const QString& code);

    SocketDelegate* m_socketDelegate = nullptr;
    int m_sendIndex = 0;
    QString m_sendString;
    platform::Scheduler::Id m_sendTimer = 0;
    platform::TcpClientPtr m_sendSocket;
    bool m_connectAccepted = false;
    PosReceiveBuffer m_received;
    // The requests sent under m_sentTimeId: the requests of one operation
    // that share a time id never repeat.
    QString m_sentTimeId;
    QSet<QString> m_sent;
    platform::TcpClient::Factory m_clientFactory;
};
