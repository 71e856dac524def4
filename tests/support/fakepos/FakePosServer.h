#pragma once

#include "comm/PosReceiveBuffer.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class FakePosMenu;
class QTcpServer;
class QTcpSocket;

// One decoded request as the server received it.
struct FakePosRequest {
    int connection = 0; // 1 for the first connection accepted, and so on
    QString text;
    QStringList fields; // text split on "|"

    QString field(int index) const { return fields.value(index, QString("")); }
    QString timeId() const { return field(0); }
    // outTime (three digits) and the device suffix: "0107".
    QString outTimeField() const { return field(1); }
    QString code() const { return field(2); }
    // The text before the first "^", split on "|".
    QStringList header() const;
    // The "^"-separated records after the header, each split on "|"; a trailing empty piece is dropped.
    QList<QStringList> records() const;
};

// What the server does with one request.
struct FakePosAction {
    enum class Kind { Reply, NoReply, Close, RawBytes, SplitReply, TwoReplies };
    // Split points for splitReply besides a byte offset.
    static constexpr int kBeforeEndMarker = -2; // the second write starts with the end marker
    static constexpr int kAfterEndMarker = -1;  // the second write is the filler alone

    static FakePosAction reply(const QString& text) { return {Kind::Reply, text}; }
    static FakePosAction replyAfter(int ms, const QString& text) { return {Kind::Reply, text, {}, {}, ms}; }
    static FakePosAction noReply() { return {Kind::NoReply}; }
    static FakePosAction close() { return {Kind::Close}; }
    static FakePosAction rawBytes(const QByteArray& bytes) { return {Kind::RawBytes, {}, {}, bytes}; }
    // One reply in two writes, `ms` apart; splitAt is a byte offset or one of the constants.
    static FakePosAction splitReply(const QString& text, int splitAt, int ms = 30) {
        return {Kind::SplitReply, text, {}, {}, 0, splitAt, ms};
    }
    // One reply `ms` after the request, written up to its end marker; its
    // filler follows `fillerMs` later, as a slow network may deliver it.
    static FakePosAction replyWithLateFiller(const QString& text, int ms, int fillerMs) {
        return {Kind::SplitReply, text, {}, {}, ms, kAfterEndMarker, fillerMs};
    }
    // Both encoded replies in one write.
    static FakePosAction twoRepliesOneWrite(const QString& first, const QString& second) {
        return {Kind::TwoReplies, first, second};
    }

    Kind kind = Kind::NoReply;
    QString text;
    QString second;
    QByteArray bytes;
    int delayMs = 0; // before the (first) write
    int splitAt = 0;
    int splitDelayMs = 0; // between the two writes of a split reply
};

// A POS server for tests and for trying the terminal by hand. It speaks the
// real wire encoding, keeps a receive buffer per connection, records every
// request and answers each by a handler chosen by the request's code. The
// default handlers play a small restaurant: "HI", "DL" against a user list,
// "SET" against an administrator password, "TB__", the menu download from
// menu(); any other code is refused.
class FakePosServer : public QObject {
public:
    using Handler = std::function<FakePosAction(const FakePosRequest&)>;

    explicit FakePosServer(QObject* parent = nullptr);
    ~FakePosServer() override;

    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const;
    // Stops listening and drops every connection.
    void close();

    // Replaces the handler of one code.
    void on(const QString& code, Handler handler);
    // Back to the default handlers.
    void resetHandlers();

    const QList<FakePosRequest>& requests() const { return m_requests; }
    QList<FakePosRequest> requestsWithCode(const QString& code) const;
    int connectionCount() const { return m_connectionCount; }

    // Writes a reply (or raw bytes) on a connection outside the request flow:
    // a late answer, a stray one.
    void send(int connection, const QString& text);
    void sendRaw(int connection, const QByteArray& bytes);

    // Turns every reply (Reply actions, default handlers included) into one
    // written `ms` after its request with its filler `fillerMs` after its end
    // marker. With fillerMs < ms the filler of one reply arrives after the
    // client's next request and in front of that request's reply. 0, 0 turns it off.
    void setLateFiller(int ms, int fillerMs) {
        m_lateFillerReplyMs = ms;
        m_lateFillerMs = fillerMs;
    }

    // Writes with every reply (Reply actions, default handlers included) a
    // stale copy of the reply written before it on that connection, in the
    // same write: in front of the reply or after it. Off turns it off.
    enum class StaleCopy { Off, Before, After };
    void setStaleCopy(StaleCopy where) { m_staleCopy = where; }

    // Prints every request (secrets masked) and what was done with it.
    void setLogging(bool on) { m_logging = on; }

    // The fixture of the default handlers.
    void addUser(const QString& code, const QString& password, const QString& name);
    void setAdminPassword(const QString& password) { m_adminPassword = password; }
    // The menu that the download steps are answered from (FakePosMenu::small() at first).
    FakePosMenu& menu() { return *m_menu; }

    // "timeId|0|CODE|" + fields: the usual reply to a request.
    static QString answer(const FakePosRequest& request, const QStringList& fields);
    static QString answer(const FakePosRequest& request, const QString& code, const QStringList& fields);

private:
    struct Connection {
        QPointer<QTcpSocket> socket;
        PosReceiveBuffer buffer;
        QString lastReply; // the reply written last, for stale copies
    };
    struct User {
        QString password;
        QString name;
    };

    void accept();
    void readFrom(int connection);
    void handle(int connection, const QString& text);
    void perform(int connection, const FakePosAction& action);
    void write(int connection, const QByteArray& bytes);
    void writeLater(int connection, int ms, const QByteArray& bytes);
    FakePosAction defaultAnswer(const FakePosRequest& request) const;

    QTcpServer* m_server = nullptr;
    std::map<int, Connection> m_connections;
    int m_connectionCount = 0;
    QHash<QString, Handler> m_handlers;
    QList<FakePosRequest> m_requests;
    QHash<QString, User> m_users;
    QString m_adminPassword = "8888";
    bool m_logging = false;
    int m_lateFillerReplyMs = 0;
    int m_lateFillerMs = 0;
    StaleCopy m_staleCopy = StaleCopy::Off;
    std::unique_ptr<FakePosMenu> m_menu;
};
