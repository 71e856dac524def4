#include "PictureLinkTest.h"

#include "store/DBLog.h"

namespace {

const QStringList kFixedFiles = {"home.jpg", "homeh.jpg", "ipad.mp3",        "softlogo.png", "userlogo.png",
                                 "p0.jpg",   "ph0.jpg",   "typedefault.jpg", "mydefault.jpg"};

QStringList runingMessages(const RecordingSocketWorkDelegate& delegate) {
    QStringList messages;
    for (const auto& e : delegate.ofKind("runing"))
        messages << (e.succes ? "YES " : "NO ") + e.message;
    return messages;
}

} // namespace

// The picture part of a menu download against pyftpdlib.
class PictureDownloadTest : public PictureLinkTest {
protected:
    // A small menu: one two-picture page with a dish that has portrait,
    // landscape and video, and a dish without pictures.
    void SetUp() override {
        PictureLinkTest::SetUp();
        DBPage::insert(livePage("1", "1"));
        DBSettingsPage::insert(layoutPage("1", "1"));
        DBFees::insert(dish("101", "31", "1", 1));
        DBFees::insert(dish("102", "4", "1", 2));
        for (const QString& name : kFixedFiles)
            ftp.put(name, pictureBytes(QSize(64, 48), Qt::gray));
        ftp.put("p1.jpg", pictureBytes(QSize(300, 400), Qt::red));
        ftp.put("101.jpg", pictureBytes(QSize(640, 480), Qt::red));
        ftp.put("h101.jpg", pictureBytes(QSize(640, 480), Qt::blue));
        ftp.put("101.mp4", "video");
    }
    void startPictures() {
        runMenuDownload();
        work->startDownLoadImage();
    }
    // No download leaves a temporary file behind.
    void expectNoTemporaryFiles() {
        for (const QString& name : QDir(BaseHelper::documentsPath()).entryList(QDir::Files)) {
            const bool known = name.endsWith(".jpg") || name.endsWith(".png") || name.endsWith(".mp3") ||
                               name.endsWith(".mp4") || name.contains(".sqlite");
            EXPECT_TRUE(known && !name.startsWith("tmp-")) << name.toStdString();
        }
    }
};

TEST_F(PictureDownloadTest, AMenuDownloadFetchesResizesAndEndsOnce) {
    // A dish whose code cannot be a file name: skipped with a log line.
    DBFees::insert(dish("../103", "1", "0", 0));
    startPictures();
    ASSERT_TRUE(driveToEnd());
    settleEvents();

    QStringList expected = kFixedFiles;
    for (int n = 1; n <= 30; ++n)
        expected << QString("p%1.jpg").arg(n) << QString("ph%1.jpg").arg(n) << QString("p%1.mp4").arg(n);
    expected << "101.jpg"
             << "h101.jpg"
             << "101.mp4";
    EXPECT_EQ(work->ftpdownloadarray(), expected);
    EXPECT_EQ(DBSetting::find("MinFtpFeesIndex"), "99");
    EXPECT_EQ(ftp.retrieved().filter("101"), QStringList({"101.jpg", "h101.jpg", "101.mp4"}));
    EXPECT_TRUE(ftp.retrieved().filter("103").isEmpty());
    bool logged = false;
    for (const ELog& entry : DBLog::findAll())
        logged = logged || entry.logValue.contains("103");
    EXPECT_TRUE(logged);

    const QStringList progress = runingMessages(timed);
    ASSERT_GE(progress.size(), 3);
    EXPECT_EQ(progress[0], "YES   准备下载图片 . . . ");
    EXPECT_EQ(progress[1], "YES 下载 home.jpg 0/102");
    // Missing page files are only reported, and skipped.
    EXPECT_TRUE(progress.contains("NO 下载 ph1.jpg 10/102"));
    EXPECT_EQ(progress.last(), "YES 下载 101.mp4 101/102");
    EXPECT_TRUE(timed.ofKind("again").isEmpty());

    const auto end = onlyEnd();
    EXPECT_EQ(end.sender, "DOWN");
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, "下载完成!");
    // Resized: the page pictures, the dish in slot 1 of a two-picture page,
    // and the page thumbnail of the layout copy.
    EXPECT_EQ(sizeOf("p1.jpg"), QSize(674, 910));
    EXPECT_EQ(sizeOf("ph1.jpg"), QSize(928, 656));
    EXPECT_EQ(sizeOf("f101.jpg"), QSize(459, 656));
    EXPECT_EQ(sizeOf("fh101.jpg"), QSize(674, 450));
    EXPECT_EQ(sizeOf("fa101.jpg"), QSize(87, 87));
    EXPECT_EQ(sizeOf("sp1.jpg"), QSize(674, 910));
    expectNoTemporaryFiles();
}

// A dish file missing on the server stops the download; the user's retry
// fetches the same file again, a skip goes on without it.
TEST_F(PictureDownloadTest, AMissingDishFileStopsUntilRetryOrSkip) {
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "skip");
        QFile::remove(ftp.root() + "/h101.jpg");
        startPictures();
        ASSERT_TRUE(drive([&] { return !timed.ofKind("again").isEmpty(); }));
        settleEvents();
        EXPECT_EQ(DBSetting::find("SocketOrFtp"), "Ftp");
        EXPECT_TRUE(timed.ends().isEmpty());
        EXPECT_EQ(runingMessages(timed).last(), "NO 下载 h101.jpg 100/102");
        // Pressing again while it waits is harmless; nothing moves meanwhile.
        const int asked = ftp.retrieved().size();
        settleEvents();
        EXPECT_EQ(ftp.retrieved().size(), asked);
        const int askedForIt = ftp.retrieved().count("h101.jpg");

        ftp.put("h101.jpg", pictureBytes(QSize(640, 480), Qt::blue));
        work->downLoadFailed(retry);
        ASSERT_TRUE(driveToEnd());
        // A file the server lacks is refused before it is asked for.
        EXPECT_EQ(ftp.retrieved().count("h101.jpg") - askedForIt, retry ? 1 : 0);
        EXPECT_EQ(QFile::exists(documents("h101.jpg")), retry);
        EXPECT_TRUE(onlyEnd().succes);
        // Answering once more after the end changes nothing.
        work->downLoadFailed(true);
        settleEvents();
        EXPECT_EQ(timed.ends().size(), 1);

        timed.events.clear();
        timed.endTimes.clear();
        QFile::remove(documents("h101.jpg"));
    }
}

// A transfer cut in the middle of a file fails that file: the copy from the
// previous download stays and no partial file is left.
TEST_F(PictureDownloadTest, ACutTransferKeepsTheOldFile) {
    DBFees::insert(dish("cut7", "1", "0", 0));
    ftp.put("cut7.jpg", pictureBytes(QSize(1500, 1500), Qt::green) + QByteArray(400000, 'x'));
    writePicture(documents("cut7.jpg"), QSize(20, 20), Qt::yellow);
    startPictures();
    ASSERT_TRUE(drive([&] { return !timed.ofKind("again").isEmpty(); }));
    EXPECT_EQ(sizeOf("cut7.jpg"), QSize(20, 20));
    expectNoTemporaryFiles();
    work->downLoadFailed(false);
    ASSERT_TRUE(driveToEnd());
    EXPECT_TRUE(onlyEnd().succes);
    EXPECT_EQ(sizeOf("cut7.jpg"), QSize(20, 20));
}

// With no FTP server the listing probe fails and the menu download ends with
// the FTP message, once, whatever its probe file and chain do afterwards.
TEST_F(PictureDownloadTest, NoFtpServerEndsTheMenuDownloadOnce) {
    ftp.stop();
    server.on("TB_", [](const FakePosRequest&) { return FakePosAction::noReply(); });
    work->startFtpProbe();
    work->startOperation("DOWN", "2");
    ASSERT_TRUE(drive([&] { return !timed.ends().isEmpty(); }));
    // What the chain would do next starts nothing.
    work->startDownLoadImage();
    drive([] { return false; }, 5);
    const auto end = onlyEnd();
    EXPECT_EQ(end.sender, "DOWN");
    EXPECT_FALSE(end.succes);
    EXPECT_EQ(end.message, "FTP服务器连接失败! \n\n 127.0.0.1");
    EXPECT_FALSE(work->istestxml());
}

// The layout editor's refresh of one dish's pictures, and one whose code is
// no file name.
TEST_F(PictureDownloadTest, ASingleDishRefreshFetchesAndResizesTheDish) {
    DBSetting::updateWithItem("MinFtpFeesIndex", "99");
    work->downImageWithFeesName("101", 3);
    ASSERT_TRUE(driveToEnd());
    EXPECT_EQ(DBSetting::find("FTP下载内容模式"), "101");
    EXPECT_EQ(ftp.retrieved(), QStringList({"101.jpg", "h101.jpg"}));
    EXPECT_EQ(runingMessages(timed).mid(1), QStringList({"YES 下载图片  101.jpg", "YES 下载图片  101.jpg"}));
    const auto end = onlyEnd();
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, "下载完成!");
    EXPECT_EQ(sizeOf("f101.jpg"), QSize(459, 656));
    EXPECT_EQ(sizeOf("fh101.jpg"), QSize(674, 450));

    timed.events.clear();
    work->downImageWithFeesName("../101", 1);
    ASSERT_TRUE(driveToEnd());
    EXPECT_EQ(ftp.retrieved().size(), 2);
    EXPECT_TRUE(onlyEnd().succes);
}
