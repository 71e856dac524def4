#include "PictureLinkTest.h"

#include "store/DBLog.h"
#include "support/fakepos/FakePosMenu.h"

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

// A whole menu download with pictures: the small menu of the fake POS server,
// then its pictures from pyftpdlib.
class PictureDownloadTest : public PictureLinkTest {
protected:
    void SetUp() override {
        PictureLinkTest::SetUp();
        for (const QString& name : kFixedFiles)
            ftp.put(name, pictureBytes(QSize(64, 48), Qt::gray));
        // The small menu: a static page with picture 3, dishes 1001 (portrait),
        // 9001 (both) and 1003 (both and a video) with pictures.
        ftp.put("p3.jpg", pictureBytes(QSize(300, 400), Qt::red));
        for (const QString& name : kDishFiles)
            ftp.put(name,
                    name.endsWith(".mp4") ? QByteArray("video") : pictureBytes(QSize(640, 480), Qt::blue));
    }
    // A dish of the small menu under another code and picture kind, on no page.
    void addDish(const QString& code, const QString& hasImage) {
        QStringList record = server.menu().records("TBPP").first();
        record[0] = code;
        record[16] = hasImage;
        record[25] = "0";
        record[26] = "0";
        server.menu().records("TBPP").append(record);
    }
    // No download leaves a temporary file behind.
    void expectNoTemporaryFiles() {
        for (const QString& name : QDir(BaseHelper::documentsPath()).entryList(QDir::Files)) {
            const bool known = name.endsWith(".jpg") || name.endsWith(".png") || name.endsWith(".mp3") ||
                               name.endsWith(".mp4") || name.contains(".sqlite");
            EXPECT_TRUE(known && !name.startsWith("tmp-")) << name.toStdString();
        }
    }
    QString countOf(const QString& name) const {
        return QString("%1/%2")
            .arg(work->ftpdownloadarray().indexOf(name))
            .arg(work->ftpdownloadarray().size());
    }

    const QStringList kDishFiles = {"1001.jpg", "9001.jpg", "h9001.jpg", "1003.jpg", "h1003.jpg", "1003.mp4"};
};

TEST_F(PictureDownloadTest, DataThenPicturesEndOnceWithEverythingResized) {
    // A dish whose code cannot be a file name: skipped with a log line.
    addDish("../9", "1");
    work->downLoadWithMode(2);
    ASSERT_TRUE(driveToEnd());
    settleEvents();

    // The data came first.
    EXPECT_EQ(DBFees::count(), 6);
    EXPECT_EQ(DBSettingsPage::count(), 3);
    // Then the list: nine fixed files, 90 page files, the dishes' files.
    QStringList pages = kFixedFiles;
    for (int n = 1; n <= 30; ++n)
        pages << QString("p%1.jpg").arg(n) << QString("ph%1.jpg").arg(n) << QString("p%1.mp4").arg(n);
    EXPECT_EQ(work->ftpdownloadarray().mid(0, 99), pages);
    QStringList dishFiles = work->ftpdownloadarray().mid(99);
    dishFiles.sort();
    QStringList expectedDishFiles = kDishFiles;
    expectedDishFiles.sort();
    EXPECT_EQ(dishFiles, expectedDishFiles);
    EXPECT_EQ(DBSetting::find("MinFtpFeesIndex"), "99");
    EXPECT_TRUE(ftp.retrieved().filter("../9").isEmpty());
    bool logged = false;
    for (const ELog& entry : DBLog::findAll())
        logged = logged || entry.logValue.contains("../9.jpg");
    EXPECT_TRUE(logged);

    const QStringList progress = runingMessages(timed);
    const qsizetype first = progress.indexOf("YES   准备下载图片 . . . ");
    ASSERT_GE(first, 0);
    EXPECT_EQ(progress.value(first + 1), "YES 下载 home.jpg 0/105");
    // Missing page files are only reported, and skipped.
    EXPECT_TRUE(progress.contains("NO 下载 p1.jpg 9/105"));
    EXPECT_EQ(progress.last(), "YES 下载 " + work->ftpdownloadarray().last() + " 104/105");
    EXPECT_TRUE(timed.ofKind("again").isEmpty());

    const auto end = onlyEnd();
    EXPECT_EQ(end.sender, "DOWN");
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, "下载完成!");
    // The download re-created the settings, so the slots are those of set B.
    // The static page's pictures, the dishes in slots 1 and 3 of the
    // nine-picture page 2, and a thumbnail of each page of the layout copy.
    EXPECT_EQ(DBSetting::find("大类小类选择"), "0");
    EXPECT_EQ(sizeOf("p3.jpg"), QSize(700, 902));
    EXPECT_EQ(sizeOf("ph3.jpg"), QSize(955, 650));
    for (const QString code : {"1001", "1003"}) {
        EXPECT_EQ(sizeOf("f" + code + ".jpg"), QSize(226, 294));
        EXPECT_EQ(sizeOf("fh" + code + ".jpg"), QSize(311, 210));
        EXPECT_EQ(sizeOf("fa" + code + ".jpg"), QSize(87, 87));
    }
    EXPECT_FALSE(QFile::exists(documents("f9001.jpg"))); // on no page
    EXPECT_EQ(renderer.pages, QStringList({"1", "2", "3"}));
    for (const QString code : {"1", "2", "3"})
        EXPECT_EQ(sizeOf("sp" + code + ".jpg"), QSize(674, 910));
    expectNoTemporaryFiles();
}

// A dish file missing on the server stops the download; the user's retry
// fetches the same file again, a skip goes on without it.
TEST_F(PictureDownloadTest, AMissingDishFileStopsUntilRetryOrSkip) {
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "skip");
        QFile::remove(ftp.root() + "/h1003.jpg");
        work->downLoadWithMode(2);
        ASSERT_TRUE(drive([&] { return !timed.ofKind("again").isEmpty(); }));
        settleEvents();
        EXPECT_EQ(DBSetting::find("SocketOrFtp"), "Ftp");
        EXPECT_TRUE(timed.ends().isEmpty());
        EXPECT_EQ(runingMessages(timed).last(), "NO 下载 h1003.jpg " + countOf("h1003.jpg"));
        // Nothing moves while it waits.
        const qsizetype asked = ftp.retrieved().size();
        settleEvents();
        EXPECT_EQ(ftp.retrieved().size(), asked);
        const qsizetype askedForIt = ftp.retrieved().count("h1003.jpg");

        ftp.put("h1003.jpg", pictureBytes(QSize(640, 480), Qt::blue));
        work->downLoadFailed(retry);
        ASSERT_TRUE(driveToEnd());
        // A file the server lacks is refused before it is asked for.
        EXPECT_EQ(ftp.retrieved().count("h1003.jpg") - askedForIt, retry ? 1 : 0);
        EXPECT_EQ(QFile::exists(documents("h1003.jpg")), retry);
        EXPECT_TRUE(onlyEnd().succes);
        // Answering once more after the end changes nothing.
        work->downLoadFailed(true);
        settleEvents();
        EXPECT_EQ(timed.ends().size(), 1);

        timed.events.clear();
        timed.endTimes.clear();
        QFile::remove(documents("h1003.jpg"));
    }
}

// A transfer cut in the middle of a file fails that file: the copy from the
// previous download stays and no partial file is left.
TEST_F(PictureDownloadTest, ACutTransferKeepsTheOldFile) {
    addDish("cut7", "1");
    ftp.put("cut7.jpg", pictureBytes(QSize(1500, 1500), Qt::green) + QByteArray(400000, 'x'));
    writePicture(documents("cut7.jpg"), QSize(20, 20), Qt::yellow);
    work->downLoadWithMode(2);
    ASSERT_TRUE(drive([&] { return !timed.ofKind("again").isEmpty(); }));
    EXPECT_TRUE(ftp.retrieved().contains("cut7.jpg"));
    EXPECT_EQ(sizeOf("cut7.jpg"), QSize(20, 20));
    expectNoTemporaryFiles();
    work->downLoadFailed(false);
    ASSERT_TRUE(driveToEnd());
    EXPECT_TRUE(onlyEnd().succes);
    EXPECT_EQ(sizeOf("cut7.jpg"), QSize(20, 20));
}

// With no FTP server the listing probe fails and the menu download ends with
// the FTP message, once, in either mode, whatever the chain does afterwards.
TEST_F(PictureDownloadTest, NoFtpServerEndsTheMenuDownloadOnce) {
    ftp.stop();
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        makeWork();
        work->setSocketWorkDelegate(&timed);
        work->setFtpPort(ftp.port());
        timed.events.clear();
        work->downLoadWithMode(mode);
        ASSERT_TRUE(drive([&] { return !timed.ends().isEmpty(); }));
        drive([] { return false; }, 30);
        const auto end = onlyEnd();
        EXPECT_EQ(end.sender, "DOWN");
        EXPECT_FALSE(end.succes);
        EXPECT_EQ(end.message, "FTP服务器连接失败! \n\n 127.0.0.1");
        EXPECT_FALSE(work->istestxml());
    }
}

// The layout editor's refresh of one dish's pictures, and one whose code is
// no file name.
TEST_F(PictureDownloadTest, ASingleDishRefreshFetchesAndResizesTheDish) {
    DBPage::insert(livePage("1", "1"));
    DBFees::insert(dish("101", "31", "1", 1));
    ftp.put("101.jpg", pictureBytes(QSize(640, 480), Qt::red));
    ftp.put("h101.jpg", pictureBytes(QSize(640, 480), Qt::blue));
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
    // A code that cannot be a file name fetches nothing and says so.
    work->downImageWithFeesName("../101", 1);
    ASSERT_TRUE(driveToEnd());
    EXPECT_EQ(ftp.retrieved().size(), 2);
    const auto refused = onlyEnd();
    EXPECT_FALSE(refused.succes);
    EXPECT_EQ(refused.message, "菜品编号不能作为文件名, 图片未下载");
}
