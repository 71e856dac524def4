/*
 * Runs BaseHelper's picture functions on real files: loading, scaling, renaming, swapping,
 * clearing and refusing names. The fixture's write and read go to the disk directly, so they do
 * not depend on the functions under test. Most tests lay out files, call one function and compare
 * the folder's names and bytes with contents(). For refused names the log is checked as well,
 * which is why the fixture creates the settings table first.
 */
#include "platform/Paths.h"
#include "store/BaseHelper.h"
#include "store/DBHelper.h"
#include "store/DBLog.h"
#include "store/DBSetting.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDateTime>
#include <QFile>

namespace {

class PictureFolder : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        DBSetting::create(); // the log ring keeps its file name there
    }

    // Asked anew on each call, because show mode moves the picture folder in the middle of a test.
    QString folder() const { return BaseHelper::pictureFolder(); }

    // An empty dir means the picture folder. A failed ASSERT leaves just this helper: the failure
    // is recorded, but the calling test runs on.
    void write(const QString& name, const QByteArray& bytes, const QString& dir = {}) {
        QFile file((dir.isEmpty() ? folder() : dir) + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(bytes);
    }

    // Returns no value for a file that cannot be opened, so a missing file differs from an empty
    // one.
    std::optional<QByteArray> read(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    // Leaves exactly these pictures in the folder.
    void lay(const QMap<QString, QByteArray>& files) {
        // Removes names ending in .jpg, .png or .mp4. A file with another ending would survive
        // into the next case, so the maps passed to lay should use these endings.
        BaseHelper::clearSystemImage();
        for (auto it = files.begin(); it != files.end(); ++it)
            write(it.key(), it.value());
    }

    // Name -> content of every file in the folder but the database.
    QMap<QString, QByteArray> contents(const QString& dir = {}) {
        QMap<QString, QByteArray> files;
        const QDir d(dir.isEmpty() ? folder() : dir);
        // Hidden files are listed too, since a name like ".jpg" counts as hidden on Unix systems.
        // Subfolders are left out.
        for (const QString& name : d.entryList(QDir::Files | QDir::Hidden)) {
            if (!name.startsWith("Pelican2"))
                files[name] = read(d.filePath(name)).value_or("?");
        }
        return files;
    }

    static QByteArray png(const QSize& size, Qt::GlobalColor colour) {
        QImage image(size, QImage::Format_RGB32);
        // A new QImage has undefined pixels; without the fill, two calls with the same arguments
        // could give different bytes.
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
};

// Size of the built-in placeholder. The pictures drawn in these tests are far smaller, so this
// size alone shows that a load fell back to it.
const QSize kPlaceholderSize(400, 300);

} // namespace

TEST_F(PictureFolder, LoadingTestsAndReadsFilesOfTheFolder) {
    // The bytes are PNG although the name ends in .jpg, so the load below succeeds only if the
    // content decides the format.
    write("1001.jpg", png(QSize(7, 5), Qt::red));
    write("notapicture.jpg", "plain text");

    EXPECT_TRUE(BaseHelper::existsImageWithName("1001.jpg"));
    EXPECT_FALSE(BaseHelper::existsImageWithName("1002.jpg"));
    EXPECT_EQ(BaseHelper::loadImageWithName("1001.jpg").size(), QSize(7, 5));
    EXPECT_EQ(BaseHelper::loadImageDataWithName("1001.jpg"), png(QSize(7, 5), Qt::red));

    // Bytes that are no picture: no image, but the bytes are there.
    EXPECT_TRUE(BaseHelper::loadImageWithName("notapicture.jpg").isNull());
    EXPECT_EQ(BaseHelper::loadImageDataWithName("notapicture.jpg"), QByteArray("plain text"));

    EXPECT_FALSE(BaseHelper::loadImageDataWithName("1002.jpg").has_value());
}

// Pictures decoded at a size are kept for the next list row or page; a
// picture written anew on disk (as a download does) is decoded anew.
TEST_F(PictureFolder, APictureDecodedAtASizeIsKeptUntilItsFileChanges) {
    write("2001.jpg", png(QSize(40, 20), Qt::red));
    // 40 x 20 and 8 x 4 have the same proportions, so the result fills the requested size exactly.
    const QImage red = BaseHelper::loadImageWithName("2001.jpg", QSize(8, 4));
    EXPECT_EQ(red.size(), QSize(8, 4));
    EXPECT_EQ(red.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(BaseHelper::loadImageWithName("2001.jpg", QSize(8, 4)), red);

    write("2001.jpg", png(QSize(40, 20), Qt::green));
    QFile file(folder() + "/2001.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Both writes can fall into the same tick of the file clock. Moving the time five seconds
    // ahead makes the change certain to be seen; setFileTime needs the file to be open.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(BaseHelper::loadImageWithName("2001.jpg", QSize(8, 4)).pixelColor(2, 2), QColor(Qt::green));
    // Another size is another picture.
    EXPECT_EQ(BaseHelper::loadImageWithName("2001.jpg", QSize(4, 2)).size(), QSize(4, 2));
}

TEST_F(PictureFolder, AMissingPictureLoadsOurOwnPlaceholder) {
    // A downloaded "mydefault.jpg" in the folder is not the placeholder.
    write("mydefault.jpg", png(QSize(3, 3), Qt::blue));
    const QImage missing = BaseHelper::loadImageWithName("nosuch.jpg");
    EXPECT_EQ(missing.size(), kPlaceholderSize);
    // The ":/" path reads from the resources built into the program, so the blue 3 x 3 file of the
    // same name cannot take its place.
    EXPECT_EQ(missing, QImage(":/mydefault.jpg"));
    EXPECT_EQ(BaseHelper::loadImageWithName("mydefault.jpg").size(), QSize(3, 3));
}

TEST_F(PictureFolder, ShowModeWorksInTheShowFolder) {
    // Taken before show mode is switched on, because folder() answers with the "show" subfolder
    // afterwards.
    const QString documents = folder();
    env.setSettingsApp("showmode", "YES");
    BaseHelper::createShowDirectory();
    BaseHelper::createShowDirectory(); // again: nothing happens
    EXPECT_EQ(folder(), documents + "/show");
    ASSERT_TRUE(QDir(folder()).exists());

    // The same name in both folders with different bytes reveals which folder a call really used.
    write("a.jpg", "show", documents + "/show");
    write("a.jpg", "normal", documents);
    EXPECT_EQ(BaseHelper::loadImageDataWithName("a.jpg"), QByteArray("show"));
    BaseHelper::clearSystemImage();
    EXPECT_TRUE(contents(documents + "/show").isEmpty());
    EXPECT_EQ(contents(documents).value("a.jpg"), QByteArray("normal"));
}

TEST_F(PictureFolder, ClearSystemImageDeletesOnlyExactMediaEndings) {
    const QStringList gone = {"a.jpg", "b.png", "c.mp4", ".jpg", "sp12.jpg"};
    // Endings count only in lower case and at the very end of the name: "D.JPG" and "g.jpg.bak"
    // stay, while the bare ".jpg" above goes.
    const QStringList kept = {"D.JPG", "e.Jpg", "f.jpeg", "g.jpg.bak", "h.mp3", "i.PNG"};
    for (const QString& name : gone + kept)
        write(name, name.toUtf8());
    // A folder whose own name ends in .jpg must survive together with its content.
    QDir(folder()).mkpath("sub.jpg");
    write("x.jpg", "deep", folder() + "/sub.jpg");

    BaseHelper::clearSystemImage();

    QStringList remaining = contents().keys();
    QStringList expected = kept;
    // QMap returns its keys sorted, so the expected names need the same order.
    expected.sort();
    EXPECT_EQ(remaining, expected);
    EXPECT_EQ(read(folder() + "/sub.jpg/x.jpg"), QByteArray("deep")); // no subfolders
    // contents() skips the database, so its survival is checked on its own.
    EXPECT_TRUE(QFile::exists(DBHelper::databasePath()));
}

TEST_F(PictureFolder, RenameNeverReplacesItsTarget) {
    struct Case {
        const char* name;
        QMap<QString, QByteArray> before, after;
    };
    const Case cases[] = {
        {"target free", {{"sp1.jpg", "A"}}, {{"sp2.jpg", "A"}}},
        {"target taken", {{"sp1.jpg", "A"}, {"sp2.jpg", "B"}}, {{"sp1.jpg", "A"}, {"sp2.jpg", "B"}}},
        {"source missing", {{"sp2.jpg", "B"}}, {{"sp2.jpg", "B"}}},
    };
    for (const Case& c : cases) {
        lay(c.before);
        BaseHelper::reNameFileWithAName("sp1.jpg", "sp2.jpg");
        EXPECT_EQ(contents(), c.after) << c.name;
    }
}

TEST_F(PictureFolder, SwapExchangesBothOrNothing) {
    using Files = QMap<QString, QByteArray>;
    struct Case {
        const char* name;
        Files before, after;
    };
    // With one side missing, nothing may move: a lone sp1.jpg keeps its name instead of becoming
    // sp2.jpg.
    const Case cases[] = {
        {"both", {{"sp1.jpg", "A"}, {"sp2.jpg", "B"}}, {{"sp1.jpg", "B"}, {"sp2.jpg", "A"}}},
        {"only a", {{"sp1.jpg", "A"}}, {{"sp1.jpg", "A"}}},
        {"only b", {{"sp2.jpg", "B"}}, {{"sp2.jpg", "B"}}},
        {"none", {}, {}},
        // Left over from an interrupted swap: neither blocks a step nor is touched.
        {"stale temporaries",
         {{"sp1.jpg", "A"}, {"sp2.jpg", "B"}, {"lssp1.jpg", "old1"}, {"lssp2.jpg", "old2"}},
         {{"sp1.jpg", "B"}, {"sp2.jpg", "A"}, {"lssp1.jpg", "old1"}, {"lssp2.jpg", "old2"}}},
    };
    for (const Case& c : cases) {
        lay(c.before);
        BaseHelper::changeFileNameWithAName("sp1.jpg", "sp2.jpg");
        EXPECT_EQ(contents(), c.after) << c.name;
    }

    lay({{"sp1.jpg", "A"}});
    // Swapping a name with itself must leave the file and its bytes as they were.
    BaseHelper::changeFileNameWithAName("sp1.jpg", "sp1.jpg");
    EXPECT_EQ(contents(), (Files{{"sp1.jpg", "A"}}));
}

TEST_F(PictureFolder, NamesThatLeaveTheFolderAreRefusedAndLogged) {
    // A picture beside the documents folder, and one in a subfolder.
    const QString outside = QDir(folder()).absoluteFilePath("..");
    // The files behind the refused paths really exist, so a call that followed such a path would
    // find something to read, move or delete.
    write("outside.jpg", "outside", outside);
    QDir(folder()).mkpath("sub");
    write("in.jpg", "sub", folder() + "/sub");
    write("sp1.jpg", "A");
    const QString absolute = outside + "/outside.jpg";

    // The explicit length 8 keeps the NUL and the "x" after it; without it the text would end at
    // "in.jpg" and be a valid name. Character 0x7f is the control character DEL.
    const QString refused[] = {
        "",
        ".",
        "..",
        "../outside.jpg",
        "sub/in.jpg",
        absolute,
        "sub\\in.jpg",
        QString::fromLatin1("in.jpg\0x", 8),
        "in\n.jpg",
        QString("in.jpg") + QChar(0x7f),
    };
    using Op = std::function<void(const QString&)>;
    // The text is the function name expected in the log sender. Functions with two names are
    // listed twice, so that each argument is the refused one once while the other is acceptable.
    const std::pair<const char*, Op> operations[] = {
        {"existsImageWithName",
         [](const QString& n) {
             EXPECT_FALSE(BaseHelper::existsImageWithName(n));
         }},
        {"loadImageWithName",
         [](const QString& n) {
             EXPECT_EQ(BaseHelper::loadImageWithName(n).size(), kPlaceholderSize);
         }},
        {"loadImageDataWithName",
         [](const QString& n) {
             EXPECT_FALSE(BaseHelper::loadImageDataWithName(n).has_value());
         }},
        {"deleteFileWithName",
         [](const QString& n) {
             BaseHelper::deleteFileWithName(n);
         }},
        {"reNameFileWithAName",
         [](const QString& n) {
             BaseHelper::reNameFileWithAName(n, "taken.jpg");
         }},
        {"reNameFileWithAName",
         [](const QString& n) {
             BaseHelper::reNameFileWithAName("sp1.jpg", n);
         }},
        {"changeFileNameWithAName",
         [](const QString& n) {
             BaseHelper::changeFileNameWithAName(n, "sp1.jpg");
         }},
        {"changeFileNameWithAName",
         [](const QString& n) {
             BaseHelper::changeFileNameWithAName("sp1.jpg", n);
         }},
    };
    for (const auto& [operation, run] : operations) {
        for (const QString& name : refused) {
            // Each call must add exactly one entry, also when two names are passed. Eight
            // operations with ten names make 80 entries, and first() has to be the newest.
            const auto logged = DBLog::findAll().size();
            run(name);
            const auto log = DBLog::findAll();
            ASSERT_EQ(log.size(), logged + 1) << operation << " " << name.toStdString();
            EXPECT_EQ(log.first().sender, QString("BaseHelper ") + operation);
            EXPECT_TRUE(log.first().logValue.startsWith("refused file name"));
        }
    }
    EXPECT_EQ(read(absolute), QByteArray("outside"));
    EXPECT_EQ(read(folder() + "/sub/in.jpg"), QByteArray("sub"));
    // After all the calls sp1.jpg is still the sole picture here, so no rename or swap was carried
    // out halfway.
    EXPECT_EQ(contents(), (QMap<QString, QByteArray>{{"sp1.jpg", "A"}}));
    EXPECT_FALSE(QFile::exists(outside + "/taken.jpg"));
}

TEST_F(PictureFolder, ARefusedNameIsLoggedLegibly) {
    // The second argument becomes the sender of the log entry. An accepted name writes nothing.
    EXPECT_TRUE(BaseHelper::acceptFileName("p12.mp4", "SocketWork test"));
    EXPECT_TRUE(DBLog::findAll().isEmpty());

    EXPECT_FALSE(BaseHelper::acceptFileName(QString::fromLatin1("a\nb\0c", 5), "SocketWork test"));
    const auto log = DBLog::findAll();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().sender, "SocketWork test");
    // Control characters are logged as \x and two hex digits: the newline becomes \x0a and the NUL
    // \x00, so the entry stays on one line and is not cut off.
    EXPECT_EQ(log.first().logValue, "refused file name \"a\\x0ab\\x00c\"");
}
