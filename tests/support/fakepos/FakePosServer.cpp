/*
 * Takes terminal connections over TCP, decodes their requests and writes back whatever answer a
 * test has chosen, including late, split, doubled or withheld ones. accept() numbers each
 * connection and readFrom() collects its bytes until a message is complete. handle() then records
 * the request, gets an action from the registered handler or from defaultAnswer(), and passes it
 * to perform() for writing. Later steps look a connection up by number instead of holding its
 * socket, since it may be gone by the time a delayed write is due.
 */
#include "support/fakepos/FakePosServer.h"

#include "support/fakepos/FakePosMenu.h"

#include "comm/PosRequest.h"
#include "comm/PosWireCodec.h"

#include <QDebug>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

// Needed beside fields, which splits the whole text: in "t|0107|DC|1|2^a|b^" field 4 is "2^a"
// there but "2" here.
QStringList FakePosRequest::header() const {
    return text.section(QLatin1Char('^'), 0, 0).split(QLatin1Char('|'));
}

QList<QStringList> FakePosRequest::records() const {
    QStringList pieces = text.split(QLatin1Char('^'));
    // split() returns at least one piece even for empty text, so there is a first one to remove.
    pieces.removeFirst();
    if (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.removeLast();
    QList<QStringList> result;
    for (const QString& piece : pieces)
        result.append(piece.split(QLatin1Char('|')));
    return result;
}

FakePosServer::FakePosServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, &FakePosServer::accept);
    addUser("001", "1234", "张三");
    resetHandlers();
    m_menu = std::make_unique<FakePosMenu>(FakePosMenu::small());
}

// Must be defined here, where FakePosMenu is a complete type, for the unique_ptr to delete it.
FakePosServer::~FakePosServer() {
    close();
}

bool FakePosServer::listen(const QHostAddress& address, quint16 port) {
    return m_server->listen(address, port);
}

quint16 FakePosServer::port() const {
    return m_server->serverPort();
}

void FakePosServer::close() {
    m_server->close();
    for (auto& [number, c] : m_connections) {
        if (c.socket) {
            // abort() emits disconnected at once, and that slot would erase the entry this loop
            // stands on. With the signals cut, the loop has to delete the socket itself.
            c.socket->disconnect(this);
            c.socket->abort();
            c.socket->deleteLater();
        }
    }
    m_connections.clear();
}

void FakePosServer::on(const QString& code, Handler handler) {
    m_handlers.insert(code, std::move(handler));
}

void FakePosServer::resetHandlers() {
    // The defaults are not stored in the map; they apply where no handler is found. Clearing also
    // removes the handlers of a FakePosRestaurant, which then needs install() again.
    m_handlers.clear();
}

QList<FakePosRequest> FakePosServer::requestsWithCode(const QString& code) const {
    QList<FakePosRequest> found;
    for (const FakePosRequest& r : m_requests) {
        if (r.code() == code)
            found.append(r);
    }
    return found;
}

void FakePosServer::send(int connection, const QString& text) {
    // Goes past handle(), so this text is not kept as the connection's last reply for stale
    // copies.
    write(connection, PosWireCodec::encode(text));
}

void FakePosServer::sendRaw(int connection, const QByteArray& bytes) {
    write(connection, bytes);
}

void FakePosServer::addUser(const QString& code, const QString& password, const QString& name) {
    m_users.insert(code, {password, name});
}

QString FakePosServer::answer(const FakePosRequest& request, const QStringList& fields) {
    return answer(request, request.code(), fields);
}

QString FakePosServer::answer(const FakePosRequest& request, const QString& code, const QStringList& fields) {
    // The first entry of fields becomes field 3 of the reply. Values are joined as they are, so a
    // "|" or "^" inside one acts as a separator.
    return QStringList{request.timeId(), "0", code}.join('|') + '|' + fields.join('|');
}

void FakePosServer::accept() {
    // One signal may stand for several waiting connections.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        const int number = ++m_connectionCount;
        Connection& c = m_connections[number];
        c.socket = socket;
        c.buffer.expectMessage();
        // The slots capture the number, not the entry, which may have been erased when they run.
        connect(socket, &QTcpSocket::readyRead, this, [this, number] { readFrom(number); });
        connect(socket, &QTcpSocket::disconnected, this, [this, number] {
            auto it = m_connections.find(number);
            if (it == m_connections.end())
                return;
            // The socket is still emitting this signal, so it must not be deleted directly.
            if (it->second.socket)
                it->second.socket->deleteLater();
            m_connections.erase(it);
        });
        if (m_logging)
            qInfo().noquote()
                << QString("#%1 connected from %2").arg(number).arg(socket->peerAddress().toString());
    }
}

void FakePosServer::readFrom(int connection) {
    auto it = m_connections.find(connection);
    if (it == m_connections.end() || !it->second.socket)
        return;
    const QByteArray bytes = it->second.socket->readAll();
    const PosReceiveBuffer::Result result = it->second.buffer.append(bytes);
    if (result.status == PosReceiveBuffer::Status::Overflow) {
        // This can emit disconnected at once and erase the entry, so the iterator must not be used
        // afterwards.
        it->second.socket->disconnectFromHost();
        return;
    }
    if (result.status != PosReceiveBuffer::Status::Complete)
        return;
    // The client writes each request at once: what follows the end marker in
    // this read is filler, the next read starts the next request.
    it->second.buffer.expectMessage();
    // Comes last because a Close action can erase the entry that the iterator points to.
    handle(connection, result.message);
}

void FakePosServer::handle(int connection, const QString& text) {
    FakePosRequest request{connection, text, text.split(QLatin1Char('|'))};
    // Recorded before the handler runs, so requests() already includes the request being answered.
    m_requests.append(request);
    const auto handler = m_handlers.constFind(request.code());
    FakePosAction action =
        handler != m_handlers.constEnd() ? handler.value()(request) : defaultAnswer(request);
    // The action becomes a split reply, so the stale copy below no longer applies: with both
    // switched on, the late filler wins. A reply due after 10 ms under setLateFiller(50, 20) is
    // written at 60 ms and its filler at 80.
    if (action.kind == FakePosAction::Kind::Reply && (m_lateFillerReplyMs > 0 || m_lateFillerMs > 0))
        action = FakePosAction::replyWithLateFiller(action.text, action.delayMs + m_lateFillerReplyMs,
                                                    m_lateFillerMs);
    const auto c = m_connections.find(connection);
    if (action.kind == FakePosAction::Kind::Reply && m_staleCopy != StaleCopy::Off &&
        c != m_connections.end()) {
        // The first reply finds nothing stored and goes out alone. After A, the reply B is written
        // as A B or B A, and B alone is stored for the next one.
        const QString stale = std::exchange(c->second.lastReply, action.text);
        if (!stale.isEmpty()) {
            const int delayMs = action.delayMs;
            action = m_staleCopy == StaleCopy::Before ? FakePosAction::twoRepliesOneWrite(stale, action.text)
                                                      : FakePosAction::twoRepliesOneWrite(action.text, stale);
            // twoRepliesOneWrite() sets no delay, so the original one is put back.
            action.delayMs = delayMs;
        }
    }
    if (m_logging) {
        // Indexed by FakePosAction::Kind, so the order must follow that enum.
        static const char* kinds[] = {"reply",     "no reply",    "close",
                                      "raw bytes", "split reply", "two replies"};
        qInfo().noquote() << QString("#%1 %2  ->  %3 %4")
                                 .arg(connection)
                                 .arg(PosRequest::maskedForLog(text), kinds[int(action.kind)], action.text);
    }
    perform(connection, action);
}

void FakePosServer::perform(int connection, const FakePosAction& action) {
    switch (action.kind) {
    case FakePosAction::Kind::NoReply:
        return;
    case FakePosAction::Kind::Close: {
        auto it = m_connections.find(connection);
        // Unlike abort(), this lets bytes already queued go out before the link closes.
        if (it != m_connections.end() && it->second.socket)
            it->second.socket->disconnectFromHost();
        return;
    }
    case FakePosAction::Kind::RawBytes:
        // Raw bytes go out at once; delayMs is not applied to them.
        write(connection, action.bytes);
        return;
    case FakePosAction::Kind::Reply:
        writeLater(connection, action.delayMs, PosWireCodec::encode(action.text));
        return;
    case FakePosAction::Kind::TwoReplies:
        writeLater(connection, action.delayMs,
                   PosWireCodec::encode(action.text) + PosWireCodec::encode(action.second));
        return;
    case FakePosAction::Kind::SplitReply: {
        const QByteArray wire = PosWireCodec::encode(action.text);
        const qsizetype end = PosWireCodec::endMarkerIndex(wire);
        qsizetype at = action.splitAt;
        if (at == FakePosAction::kBeforeEndMarker)
            at = end;
        else if (at == FakePosAction::kAfterEndMarker)
            at = end + 1;
        // An offset past the end puts everything in the first write and leaves the second empty.
        at = qBound<qsizetype>(0, at, wire.size());
        writeLater(connection, action.delayMs, wire.left(at));
        // Both delays count from now: 50 and 20 give writes at 50 and 70 ms. Another reply may be
        // written in between.
        writeLater(connection, action.delayMs + action.splitDelayMs, wire.mid(at));
        return;
    }
    }
}

void FakePosServer::write(int connection, const QByteArray& bytes) {
    auto it = m_connections.find(connection);
    if (it == m_connections.end() || !it->second.socket)
        return;
    it->second.socket->write(bytes);
    // Pushes the bytes out now instead of on the next turn of the event loop, which keeps the
    // parts of a split reply from being gathered in the socket's buffer.
    it->second.socket->flush();
}

void FakePosServer::writeLater(int connection, int ms, const QByteArray& bytes) {
    if (ms <= 0) {
        write(connection, bytes);
        return;
    }
    // The timer is bound to this object and does not fire once the server is destroyed. If only
    // the connection has gone, write() drops the bytes.
    QTimer::singleShot(ms, this, [this, connection, bytes] { write(connection, bytes); });
}

FakePosAction FakePosServer::defaultAnswer(const FakePosRequest& request) const {
    const QString code = request.code();
    if (code == "HI" || code == "TB__")
        return FakePosAction::reply(answer(request, {"1", "ok"}));
    if (FakePosMenu::answers(code))
        return m_menu->answer(request);
    if (code == "DL") {
        const auto user = m_users.constFind(request.field(3));
        // An unknown user and a wrong password get the same refusal.
        if (user != m_users.constEnd() && user->password == request.field(4))
            return FakePosAction::reply(answer(request, {"1", user->name}));
        return FakePosAction::reply(answer(request, {"0", "用户名或密码错误"}));
    }
    if (code == "SET") {
        if (request.field(3) == m_adminPassword)
            return FakePosAction::reply(answer(request, {"1", "ok"}));
        return FakePosAction::reply(answer(request, {"0", "管理员密码错误"}));
    }
    // An unknown code is still answered, so the client gets a refusal instead of waiting. "KT",
    // for one, ends here until a handler is registered for it.
    return FakePosAction::reply(answer(request, {"0", "未知请求 " + code}));
}
