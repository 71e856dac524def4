#include "platform/FtpClient.h"
#include "support/FtpTestServer.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using platform::FtpClient;
using platform::FtpResult;

namespace {

QByteArray bytesOf(int size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class FtpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start()) << server.error().toStdString();
        client = std::make_unique<FtpClient>(server.port());
        client->setServerUrl("ftp://127.0.0.1");
        client->setTargetFolder(target.path());
    }

    // Runs one download to its completion.
    FtpResult download(const QString& name) {
        std::optional<FtpResult> result;
        client->download(name, [&](const FtpResult& r) {
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            result = r;
        });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result.value_or(FtpResult{false, "no completion"});
    }
    FtpResult list() {
        std::optional<FtpResult> result;
        client->list(client->serverUrl(), [&](const FtpResult& r) { result = r; });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result.value_or(FtpResult{false, "no completion"});
    }
    QStringList targetFiles() const { return QDir(target.path()).entryList(QDir::Files | QDir::Hidden); }

    FtpTestServer server;
    QTemporaryDir target;
    std::unique_ptr<FtpClient> client;
};

TEST_F(FtpClientTest, DownloadsIntoTheTargetFolderAndReplacesAnOlderFile) {
    const QByteArray photo = bytesOf(300000, 3);
    server.put("1001.jpg", photo);
    server.put("菜 单.jpg", "chinese name");
    QFile old(target.filePath("1001.jpg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older picture");
    old.close();

    EXPECT_TRUE(download("1001.jpg").ok);
    EXPECT_EQ(readFile(target.filePath("1001.jpg")), photo);
    // The name travels percent-escaped as UTF-8.
    EXPECT_TRUE(download("菜 单.jpg").ok);
    EXPECT_EQ(readFile(target.filePath("菜 单.jpg")), "chinese name");
    EXPECT_EQ(targetFiles(), QStringList({"1001.jpg", "菜 单.jpg"}));
    EXPECT_EQ(client->pending(), 0);
}

TEST_F(FtpClientTest, AFailedDownloadLeavesTheOldFileAndNoTemporaryFile) {
    server.put("cut.jpg", bytesOf(200000, 5));
    // 550 from the server; half the bytes and then an aborted transfer.
    for (const QString name : {"missing.jpg", "cut.jpg"}) {
        SCOPED_TRACE(name.toStdString());
        QFile old(target.filePath(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
        old.close();
        const FtpResult result = download(name);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(readFile(target.filePath(name)), "old content");
        EXPECT_EQ(targetFiles(), QStringList({name}));
        QFile::remove(target.filePath(name));
    }
    EXPECT_TRUE(server.retrieved().contains("cut.jpg"));
}

TEST_F(FtpClientTest, NamesThatAreNoFileNamesAreNeverFetched) {
    for (const QString& name : {QString(""), QString("."), QString("dir/.."), QString("a/")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(download(name).ok);
    }
    EXPECT_TRUE(server.retrieved().isEmpty());
    EXPECT_TRUE(targetFiles().isEmpty());
}

TEST_F(FtpClientTest, ListingSucceedsAndFailsWithTheServer) {
    EXPECT_TRUE(list().ok);
    server.stop();
    const FtpResult listing = list();
    EXPECT_FALSE(listing.ok);
    EXPECT_FALSE(download("1001.jpg").ok);
    EXPECT_TRUE(targetFiles().isEmpty());
}

TEST_F(FtpClientTest, AnAddressThatIsNoFtpAddressFailsWithoutATransfer) {
    for (const QString& url : {QString(""), QString("http://127.0.0.1"), QString("ftp://"),
                               QString("ftp://user:secret@127.0.0.1")}) {
        SCOPED_TRACE(url.toStdString());
        client->setServerUrl(url);
        EXPECT_FALSE(download("1001.jpg").ok);
        EXPECT_FALSE(list().ok);
    }
    EXPECT_TRUE(server.retrieved().isEmpty());
}

// The listing lane does not wait behind a download that hangs, and a client
// that goes away stops its transfers without calling back.
TEST_F(FtpClientTest, ListingRunsBesideAHangingDownloadWhichEndsWithTheClient) {
    server.put("stall.jpg", "never sent");
    bool called = false;
    client->download("stall.jpg", [&](const FtpResult&) { called = true; });
    ASSERT_TRUE(waitUntil([&] { return server.retrieved().contains("stall.jpg"); }));
    EXPECT_TRUE(list().ok);
    EXPECT_EQ(client->pending(), 1);
    client.reset();
    settleEvents();
    EXPECT_FALSE(called);
    EXPECT_TRUE(targetFiles().isEmpty());
}

// A server that stops answering fails the transfer after the stall limit
// instead of holding it for ever (the terminal uses 30 s; here 1 s).
TEST_F(FtpClientTest, AStalledServerFailsTheTransfer) {
    server.put("stall.jpg", "never sent");
    client->setStallSeconds(1);
    const FtpResult result = download("stall.jpg");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(targetFiles().isEmpty());
    // The client goes on with the next file.
    server.put("next.jpg", "next");
    EXPECT_TRUE(download("next.jpg").ok);
}
