/*
 * Runs an HTTP client against a small server in the same process and checks what its completions
 * receive: bodies, status codes, time-outs and failures. The server has no thread of its own and
 * depends on the test's event loop, so a test has to wait with waitUntil before it checks an
 * answer. The server records a request before it decides on a reply, which lets a test check what
 * was sent or wait for a request that gets no answer.
 */
#include "platform/HttpClient.h"
#include "support/HttpRequestReader.h"
#include "support/TestPorts.h"
#include "support/TestWait.h"

#include <QTcpServer>
#include <QTcpSocket>

using platform::HttpClient;
using platform::HttpResponse;

namespace {

// A small HTTP server on 127.0.0.1 that keeps each request and answers by path:
// /ok 200 "hello", /echo 200 with the request body, /fail 500 with a JSON body,
// /silent never.
class HttpFixture : public QObject {
public:
    HttpFixture() {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                // Moves the socket from the server to the fixture. It is not deleted before the
                // fixture goes, so its address stays a unique key in buffers.
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }
    QUrl url(const QString& path) const {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path));
    }

    struct Request {
        QByteArray method, path, contentType, body;
    };
    QList<Request> requests;
    QTcpServer server;

private:
    void read(QTcpSocket* socket) {
        // A request may arrive in pieces. The bytes gather per socket, and until a request can be
        // taken from them the method returns and waits for the next readyRead.
        buffers[socket] += socket->readAll();
        const std::optional<HttpRequestHead> head = takeHttpRequest(buffers[socket]);
        if (!head)
            return;
        Request request{head->method, head->target, head->headers.value("content-type"), head->body};
        requests.append(request);
        // The connection stays open without an answer, so the client has to run into its time-out
        // or be destroyed.
        if (request.path == "/silent")
            return;
        // A path without a case below gets this answer too, not just /ok.
        int status = 200;
        QByteArray body = "hello";
        if (request.path == "/echo")
            body = request.body;
        if (request.path == "/fail") {
            status = 500;
            body = R"({"errorCode":500})";
        }
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Qt writes the pending bytes before it closes the socket, so the answer is not cut off.
        socket->disconnectFromHost();
    }
    QHash<QTcpSocket*, QByteArray> buffers;
};

} // namespace

TEST(HttpClient, GetAndRawPostAnswerLaterOnTheMainThread) {
    HttpFixture server;
    HttpClient client;
    QList<HttpResponse> answers;
    client.get(server.url("/ok"), [&](const HttpResponse& r) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        answers.append(r);
    });
    EXPECT_TRUE(answers.isEmpty()); // never before the call returns
    const QByteArray json = R"({"machineId":"ABC+2024-05","type":"iPad"})";
    client.post(
        server.url("/echo"), json, "application/json", [&](const HttpResponse& r) { answers.append(r); },
        5000);
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(client.pending(), 0);

    // The two answers may arrive in either order; the body tells them apart.
    const HttpResponse& got = answers[0].body == "hello" ? answers[0] : answers[1];
    const HttpResponse& echoed = answers[0].body == "hello" ? answers[1] : answers[0];
    EXPECT_TRUE(got.succeeded());
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(echoed.body, json);
    ASSERT_EQ(server.requests.size(), 2);
    for (const auto& request : server.requests) {
        if (request.path == "/echo") {
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.contentType, "application/json");
        } else {
            EXPECT_EQ(request.method, "GET");
        }
    }
}

TEST(HttpClient, FormBodiesAreEncodedAndErrorBodiesPassThrough) {
    HttpFixture server;
    HttpClient client;
    std::optional<HttpResponse> form, failed;
    client.postForm(server.url("/echo"), {{"name", "张 三"}, {"a&b", "1=2"}},
                    [&](const HttpResponse& r) { form = r; });
    client.get(server.url("/fail"), [&](const HttpResponse& r) { failed = r; });
    ASSERT_TRUE(waitUntil([&] { return form && failed; }));
    // Separators stay bare while the same characters inside a name or value are escaped: a&b
    // becomes a%26b. The space becomes %20, not a plus sign, and 张 becomes its three UTF-8 bytes.
    EXPECT_EQ(form->body, "name=%E5%BC%A0%20%E4%B8%89&a%26b=1%3D2");
    EXPECT_FALSE(failed->succeeded());
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(failed->body, R"({"errorCode":500})");
    EXPECT_FALSE(failed->error.isEmpty());
}

TEST(HttpClient, RefusedConnectionsTimeOutsAndOtherSchemesAreAnsweredAsFailures) {
    HttpFixture server;
    RefusingPort closed;
    const quint16 port = closed.port();

    HttpClient client;
    std::optional<HttpResponse> refused, silent, file;
    client.get(QUrl(QString("http://127.0.0.1:%1/").arg(port)), [&](const HttpResponse& r) { refused = r; });
    client.get(
        server.url("/silent"), [&](const HttpResponse& r) { silent = r; }, 200);
    client.get(QUrl("file:///etc/hostname"), [&](const HttpResponse& r) { file = r; });
    // Even a scheme that can only fail is answered after the call returns, like a real request.
    EXPECT_FALSE(file.has_value());
    ASSERT_TRUE(waitUntil([&] { return refused && silent && file; }));
    EXPECT_FALSE(refused->succeeded());
    EXPECT_EQ(refused->status, 0);
    EXPECT_TRUE(silent->timedOut);
    EXPECT_FALSE(silent->succeeded());
    EXPECT_FALSE(file->succeeded());
    EXPECT_TRUE(file->body.isEmpty());
}

TEST(HttpClient, NoCompletionAfterTheClientIsGone) {
    HttpFixture server;
    int calls = 0;
    {
        HttpClient client;
        client.get(server.url("/silent"), [&](const HttpResponse&) { ++calls; });
        // The request must have reached the server, so that it is under way when the client is
        // destroyed.
        ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 1; }));
    }
    // The condition never holds, so this just gives a late completion time to show itself.
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(calls, 0);
}
