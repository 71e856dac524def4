/*
 * Tests the small HTTP listener that a web view keeps open on the loopback address while it waits
 * for a redirect. The fixture starts it by loading a page under a manual clock, so the request
 * time-out passes when a test advances the scheduler. Socket traffic still needs the real event
 * loop, which is why the tests mix Scheduler::advance with waitUntil. The address of a whole
 * request reaches the delegate, and the tests read it from there.
 */
#include "platform/Scheduler.h"
#include "platform/WebView.h"
#include "support/TestPorts.h"
#include "support/TestWait.h"

#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using platform::Scheduler;
using platform::WebView;

namespace {

struct Navigations : platform::WebViewDelegate {
    bool webViewShouldStartLoad(WebView*, const QUrl& url) override {
        urls.append(url);
        return true;
    }
    void webViewDidStartLoad(WebView*) override {}
    void webViewDidFinishLoad(WebView*) override {}
    void webViewDidFailLoad(WebView*, const platform::WebViewError&) override {}
    QList<QUrl> urls;
};

// The redirect listener of a view whose page went to a browser that does
// nothing; the test's sockets play the browser, or a stranger, on 127.0.0.1.
class WebViewListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the load, so that what the load schedules runs on the manual clock from the
        // start.
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        view.setDelegate(&navigations);
        view.setOpener([](const QUrl&) { return true; });
        QUrl back(QStringLiteral("http://127.0.0.1/back.html"));
        back.setPort(portForListening());
        view.setLoopback(back, "<p>ok</p>");
        view.loadRequest(QUrl(QStringLiteral("https://sign-in.invalid/authorize")));
        // Port 0 stands for no listener. A fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_NE(view.listeningPort(), 0);
        navigations.urls.clear(); // the sign-in page itself
    }
    void TearDown() override {
        clients.clear();
        Scheduler::reset();
    }
    // The socket belongs to clients and lives until TearDown. Growing the vector moves the
    // unique_ptrs and not the sockets, so pointers handed out earlier stay valid.
    QTcpSocket* connectClient() {
        clients.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket* socket = clients.back().get();
        socket->connectToHost(QHostAddress::LocalHost, view.listeningPort());
        // This waits on the client's side alone; the listener may not have accepted yet, so the
        // tests go on to wait for pendingConnections().
        EXPECT_TRUE(socket->waitForConnected(30000));
        return socket;
    }
    static bool closed(QTcpSocket* socket) {
        return waitUntil([socket] { return socket->state() == QAbstractSocket::UnconnectedState; });
    }

    Navigations navigations;
    WebView view;
    std::vector<std::unique_ptr<QTcpSocket>> clients;
};

} // namespace

TEST_F(WebViewListenerTest, ARequestNotWholeWithinTheTimeOutIsClosed) {
    QTcpSocket* slow = connectClient();
    // The blank line that ends the headers is left out, so the request stays unfinished.
    slow->write("GET /back.html?code=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    slow->flush();
    ASSERT_TRUE(waitUntil([&] { return view.pendingConnections() == 1; }));
    settleEvents(20);
    // Its bytes came in time; the rest never does.
    Scheduler::advance(WebView::requestTimeout - 0.1);
    settleEvents(20);
    EXPECT_EQ(slow->state(), QAbstractSocket::ConnectedState);
    // Now 0.1 past the limit: requestTimeout - 0.1 + 0.2.
    Scheduler::advance(0.2);
    EXPECT_TRUE(closed(slow));
    EXPECT_EQ(view.pendingConnections(), 0);
    EXPECT_TRUE(navigations.urls.isEmpty());

    // A browser's whole request is still answered.
    QTcpSocket* browser = connectClient();
    browser->write("GET /back.html?code=2 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    browser->flush();
    QByteArray reply;
    ASSERT_TRUE(waitUntil([&] {
        // The answer may arrive in several pieces, so they are gathered over the polls.
        reply += browser->readAll();
        return reply.contains("<p>ok</p>");
    }));
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 200 OK"));
    ASSERT_EQ(navigations.urls.size(), 1);
    EXPECT_EQ(navigations.urls.first().query(), "code=2");
}

TEST_F(WebViewListenerTest, UnfinishedConnectionsAreBoundedAndClosedWhenTheListenerStops) {
    for (int i = 0; i < 300; ++i) {
        connectClient()->write("GET /");
        // The listener takes each connection as it comes, as it would in the program.
        QCoreApplication::processEvents();
    }
    settleEvents();
    ASSERT_TRUE(waitUntil([&] { return view.pendingConnections() == WebView::maxPendingConnections; }));
    int open = 0;
    ASSERT_TRUE(waitUntil([&] {
        // Counted anew on each poll, and declared outside so that a failure can print the last
        // count.
        open = 0;
        for (const auto& client : clients)
            open += client->state() == QAbstractSocket::ConnectedState ? 1 : 0;
        return open == WebView::maxPendingConnections;
    })) << open;

    view.stopListening();
    EXPECT_EQ(view.listeningPort(), 0);
    EXPECT_EQ(view.pendingConnections(), 0);
    for (const auto& client : clients)
        EXPECT_TRUE(closed(client.get()));
}
