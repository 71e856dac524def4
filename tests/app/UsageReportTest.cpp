/*
 * Checks the monthly usage report from its text up to the HTTP exchange. Plain tests cover the
 * JSON body, the address and the judging of an answer; the fixture tests start a
 * RootViewController against a small loopback server and look at what arrives and what is stored.
 * The "Statistics" user default holds the last month reported with success: a start in that month
 * sends nothing, and a refused answer leaves the value alone so that the next start tries again.
 * The endpoint setting must be written before the controller is built.
 */
#include "app/UsageReport.h"
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "platform/DeviceIdentity.h"
#include "platform/UserDefaults.h"
#include "support/TestWait.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

using platform::UserDefaults;

namespace {

// The statistics endpoint on 127.0.0.1: keeps each request and answers every
// one with the same JSON text.
class StatisticsServer : public QObject {
public:
    explicit StatisticsServer(QByteArray answer) : m_answer(std::move(answer)) {
        // Port 0 lets the system pick a free port, so endpoint() is meaningful only after this
        // call.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so the loop takes
            // them until none is left.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // Counted before any byte is read, so a client that connects without completing a
                // request still shows up.
                ++connections;
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }
    QString endpoint() const { return QString("127.0.0.1:%1").arg(m_server.serverPort()); }

    struct Request {
        QByteArray head, body;
    };
    QList<Request> requests;
    int connections = 0;

private:
    // TCP may deliver a request in pieces. They are gathered per socket, and nothing is recorded
    // or answered until the head and the whole body are there.
    void read(QTcpSocket* socket) {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        // Header names ignore case, so the search uses a lower-case copy; its positions hold for
        // the original too. The name with its colon is 15 characters long: from "Content-Length:
        // 87" the rest is " 87", trimmed to 87. Without the header the body counts as empty.
        const qsizetype at = head.toLower().indexOf("content-length:");
        const qsizetype length =
            at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        // The 4 is the blank line after the head: a head of 200 bytes with a body of 87 is
        // complete at 291.
        if (buffer.size() < end + 4 + length)
            return;
        requests.append({head, buffer.mid(end + 4, length)});
        buffer.clear();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(m_answer.size()) + "\r\nConnection: close\r\n\r\n" + m_answer);
        // Closes only after the bytes still waiting have been written, so the answer is not cut
        // off.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_answer;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace

TEST(UsageReport, BodyKeepsItsMembersInOrderWithoutBlanks) {
    // Compared as bytes, because parsing would hide a changed order or added blanks.
    EXPECT_EQ(UsageReport::body("5C1A-77", "2024-05"),
              QByteArray("{\"machineId\":\"5C1A-77+2024-05\",\"canal\":\"Korvo电子菜谱v3.36Code\","
                         "\"shop\":\"Korvo电子菜谱v3.36Code\",\"version\":\"3.0\"}"));
    // Whatever the stored identifier holds, the body stays one valid object.
    for (const QString& identifier : {QString("a\"b\\c"), QString("line\nbreak\t\x01"), QString("菜谱👍")}) {
        const QByteArray body = UsageReport::body(identifier, "2024-05");
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(body, &error).object();
        EXPECT_EQ(error.error, QJsonParseError::NoError) << body.toStdString();
        EXPECT_EQ(object.value("machineId").toString(), identifier + "+2024-05");
        // A quote in the identifier that slipped through unescaped could end the string early and
        // break the object or add members.
        EXPECT_EQ(object.keys().size(), 4);
    }
}

TEST(UsageReport, EndpointAddressAndAnswer) {
    EXPECT_TRUE(UsageReport::url("").isEmpty());
    EXPECT_TRUE(UsageReport::url("   ").isEmpty());
    EXPECT_TRUE(UsageReport::url("ftp://stats.example").isEmpty());
    EXPECT_TRUE(UsageReport::url("http://").isEmpty());
    // An address without a scheme gets http, and the path is fixed: in the next case "/x?y" is
    // dropped.
    EXPECT_EQ(UsageReport::url("127.0.0.1:8080").toString(),
              "http://127.0.0.1:8080/dunmore/ipad/insertmachineid");
    EXPECT_EQ(UsageReport::url("https://stats.example/x?y").toString(),
              "https://stats.example/dunmore/ipad/insertmachineid");

    EXPECT_TRUE(UsageReport::accepted(R"({"errorCode":200})"));
    EXPECT_TRUE(UsageReport::accepted(R"({"errorCode":"200","msg":"ok"})"));
    EXPECT_FALSE(UsageReport::accepted(R"({"errorCode":500})"));
    EXPECT_FALSE(UsageReport::accepted(R"({"code":200})"));
    EXPECT_FALSE(UsageReport::accepted("<html>200</html>"));
    EXPECT_FALSE(UsageReport::accepted(""));
    // Numbers far outside int's range are compared as numbers, never wrapped.
    for (const char* answer :
         {R"({"errorCode":4294967496})", R"({"errorCode":1e300})", R"({"errorCode":-1e300})",
          R"({"errorCode":-4294967096})", R"({"errorCode":199.99})", R"({"errorCode":201})"})
        EXPECT_FALSE(UsageReport::accepted(answer)) << answer;
    // The fraction is cut off, so 200.5 passes while 199.99 and 201 do not. Among the rejected
    // values, 4294967496 is 2^32 + 200 and would become 200 if squeezed into 32 bits.
    EXPECT_TRUE(UsageReport::accepted(R"({"errorCode":200.5})"));
}

TEST_F(AppTest, ReportIsSentOnceAMonthAndRememberedWhenAccepted) {
    useNormalMode();
    StatisticsServer server(R"({"errorCode":200})");
    env.setSettingsApp("statisticsendpoint", server.endpoint());
    env.secrets.write("QuillonAppID", "KEPT-DEVICE-ID");
    {
        RootViewController root;
        // The month is stored after the accepted answer, so this waits for the whole exchange and
        // not just for the request to arrive.
        ASSERT_TRUE(waitUntil([&] { return UserDefaults::value("Statistics").toString() == "2024-05"; }));
    }
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests.first().head.startsWith("POST /dunmore/ipad/insertmachineid HTTP/1.1"));
    EXPECT_EQ(server.requests.first().body, UsageReport::body("KEPT-DEVICE-ID", "2024-05"));

    // The same month again: nothing is sent.
    {
        RootViewController root;
        // Gives an unwanted report time to reach the server; without it the count below could pass
        // too early.
        settleEvents();
    }
    EXPECT_EQ(server.connections, 1);

    // A new month: reported again.
    platform::Clock::setNowFunction([] { return QDateTime(QDate(2024, 6, 1), QTime(8, 0)); });
    RootViewController root;
    ASSERT_TRUE(waitUntil([&] { return UserDefaults::value("Statistics").toString() == "2024-06"; }));
    EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(AppTest, RefusedReportIsTriedAgainAtTheNextStart) {
    useNormalMode();
    StatisticsServer server(R"({"errorCode":500})");
    env.setSettingsApp("statisticsendpoint", server.endpoint());
    // An earlier month makes the report due and would reveal a refused one being stored as done.
    UserDefaults::setValue("Statistics", "2024-04");
    {
        RootViewController root;
        ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 1; }));
        // The request has arrived but its answer may still be on the way; it must be handled
        // before the stored month is checked.
        settleEvents();
    }
    EXPECT_EQ(UserDefaults::value("Statistics").toString(), "2024-04");
    // A device without a stored identifier sends its vendor identifier and keeps it.
    const QString vendor = platform::DeviceIdentity::vendorUuid();
    EXPECT_TRUE(server.requests.first().body.contains(("\"" + vendor + "+2024-05\"").toUtf8()));
    EXPECT_EQ(env.secrets.read("QuillonAppID"), vendor);

    RootViewController root;
    ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 2; }));
}

TEST_F(AppTest, WithoutAnEndpointNothingIsContacted) {
    useNormalMode();
    // Running, but its address is not put into the settings, so any connection would be a mistake.
    StatisticsServer server(R"({"errorCode":200})");
    RootViewController root;
    settleEvents();
    EXPECT_EQ(server.connections, 0);
    EXPECT_FALSE(UserDefaults::value("Statistics").isValid());
    EXPECT_EQ(env.secrets.read("QuillonAppID"), ""); // not even the identifier was made
}
