#include "PictureLinkTest.h"

#include "comm/PictureResizer.h"
#include "store/DBLog.h"
#include "store/ImageHelper.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>

namespace {

// The IEEE CRC-32 that PNG chunks carry.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header claims width x height pixels.
QByteArray pngClaiming(quint32 width, quint32 height) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Signature (8), length (4), "IHDR" (4), width, height, ...
    qToBigEndian(width, bytes.data() + 16);
    qToBigEndian(height, bytes.data() + 20);
    qToBigEndian(crc32(bytes.mid(12, 17)), bytes.data() + 29);
    return bytes;
}

} // namespace

class PictureResizeTest : public PictureLinkTest {};

// Each dish picture at the sizes of its slot: V from the portrait and H from
// the landscape rectangle, exchanged in four slots, doubled on a 1536x2048
// screen; the thumbnail is always 87x87.
TEST_F(PictureResizeTest, DishPicturesTakeTheSizesOfTheirSlot) {
    const struct {
        int style, slot, flag;
        QSize f, fh;
    } cases[] = {
        {1, 1, 2, {459, 656}, {674, 450}}, {1, 2, 2, {459, 656}, {674, 450}},
        {0, 1, 1, {674, 910}, {928, 656}}, {2, 1, 2, {459, 656}, {674, 450}},
        {3, 3, 2, {459, 656}, {674, 450}}, {5, 9, 1, {218, 297}, {303, 212}},
        {8, 2, 1, {332, 297}, {302, 323}},
    };
    for (const QSize screen : {QSize(800, 600), QSize(1536, 2048)}) {
        platform::Device::setMainScreenPixelSize(screen);
        const int factor = screen == QSize(1536, 2048) ? 2 : 1;
        for (const auto& c : cases) {
            SCOPED_TRACE(
                QString("style %1 slot %2 screen %3").arg(c.style).arg(c.slot).arg(factor).toStdString());
            DBFees::clear();
            DBFees::insert(dish("101", "1", "4", c.slot));
            writePicture(documents("101.jpg"), QSize(1024, 768), Qt::red);
            QFile::remove(documents("h101.jpg"));
            work->resetOneImageSizes("4", c.style, c.slot, c.flag);
            EXPECT_EQ(sizeOf("f101.jpg"), c.f * factor);
            EXPECT_EQ(sizeOf("fh101.jpg"), c.fh * factor);
            EXPECT_EQ(sizeOf("fa101.jpg"), QSize(87, 87));
        }
    }
}

TEST_F(PictureResizeTest, EachResizedPictureComesFromTheSourceThePartNames) {
    const QColor portrait(220, 30, 30), landscape(30, 30, 220);
    const struct {
        bool hasPortrait, hasLandscape;
        std::optional<QColor> f, fh, fa;
    } cases[] = {
        {true, true, portrait, landscape, portrait},
        {true, false, portrait, portrait, portrait},
        {false, true, std::nullopt, landscape, landscape}, // no "f" from a landscape source
        {false, false, std::nullopt, std::nullopt, std::nullopt},
    };
    DBFees::insert(dish("101", "3", "1", 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.hasPortrait).arg(c.hasLandscape).toStdString());
        for (const QString name : {"101.jpg", "h101.jpg", "f101.jpg", "fh101.jpg", "fa101.jpg"})
            QFile::remove(documents(name));
        if (c.hasPortrait)
            writePicture(documents("101.jpg"), QSize(300, 200), portrait);
        if (c.hasLandscape)
            writePicture(documents("h101.jpg"), QSize(300, 200), landscape);
        work->resetOneImageSizes("1", 4, 1, 1);
        const std::pair<QString, std::optional<QColor>> outputs[] = {
            {"f101.jpg", c.f}, {"fh101.jpg", c.fh}, {"fa101.jpg", c.fa}};
        for (const auto& [name, colour] : outputs) {
            EXPECT_EQ(QFile::exists(documents(name)), colour.has_value()) << name.toStdString();
            if (colour) {
                EXPECT_TRUE(near(centreColour(name), *colour)) << name.toStdString();
            }
        }
    }
    // An empty slot writes nothing.
    work->resetOneImageSizes("1", 4, 2, 1);
    EXPECT_EQ(QDir(BaseHelper::documentsPath()).entryList({"f*", "fh*", "fa*"}).size(), 0);
}

// After a download the page pictures are resized in place, the landscape one
// made from the portrait one when the server had none; the default page
// picture gets its two copies.
TEST_F(PictureResizeTest, PagePicturesAreResizedToThePageCanvas) {
    for (const QString set : {"1", "0"}) {
        SCOPED_TRACE(set.toStdString());
        DBSetting::updateWithItem("大类小类选择", set);
        const QSize portrait = set == "1" ? QSize(674, 910) : QSize(700, 902);
        const QSize landscape = set == "1" ? QSize(928, 656) : QSize(955, 650);
        writePicture(documents("p1.jpg"), QSize(500, 500), Qt::red);
        writePicture(documents("p2.jpg"), QSize(500, 500), Qt::red);
        writePicture(documents("ph2.jpg"), QSize(400, 300), Qt::blue);
        writePicture(documents("ph3.jpg"), QSize(400, 300), Qt::blue);
        writePicture(documents("p0.jpg"), QSize(100, 100), Qt::green);
        QFile::remove(documents("ph1.jpg"));
        runMenuDownload();
        DBSetting::updateWithItem("FTP下载内容模式", "0");
        work->FTPDownLoadEnd();
        EXPECT_EQ(sizeOf("p1.jpg"), portrait);
        EXPECT_EQ(sizeOf("ph1.jpg"), landscape);
        EXPECT_TRUE(near(centreColour("ph1.jpg"), Qt::red));
        EXPECT_EQ(sizeOf("p2.jpg"), portrait);
        EXPECT_EQ(sizeOf("ph2.jpg"), landscape);
        EXPECT_TRUE(near(centreColour("ph2.jpg"), Qt::blue));
        EXPECT_EQ(sizeOf("ph3.jpg"), landscape);
        EXPECT_FALSE(QFile::exists(documents("p3.jpg")));
        EXPECT_EQ(sizeOf("pp0.jpg"), QSize(674, 910));
        EXPECT_EQ(sizeOf("pph0.jpg"), QSize(928, 656));
        work.reset();
        makeWork();
        work->setSocketWorkDelegate(&timed);
    }
}

// A corrupt or oversized download is a failed file: nothing is decoded or
// written, and what was there before stays.
TEST_F(PictureResizeTest, UndecodablePicturesLeaveTheOldFiles) {
    DBFees::insert(dish("101", "1", "1", 1));
    const QByteArray bad[] = {QByteArray("<html>not found</html>"), pngClaiming(20000, 20000),
                              pictureBytes(QSize(100, 100), Qt::red).left(40)};
    for (const QByteArray& bytes : bad) {
        writePicture(documents("f101.jpg"), QSize(10, 10), Qt::green);
        QFile source(documents("101.jpg"));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write(bytes);
        source.close();
        work->resetOneImageSizes("1", 0, 1, 1);
        EXPECT_EQ(sizeOf("f101.jpg"), QSize(10, 10));
        EXPECT_FALSE(QFile::exists(documents("fa101.jpg")));
    }
    EXPECT_TRUE(PictureResizer::load(documents("101.jpg")).isNull());
    const QStringList left = QDir(BaseHelper::documentsPath()).entryList(QDir::Files);
    EXPECT_EQ(left.filter(".jpg").size(), 2) << left.join(",").toStdString();
}

TEST_F(PictureResizeTest, APageThumbnailIsTheRenderedPageAtThePageCanvas) {
    work->createSettingsPageImage(layoutPage("3", "1"));
    EXPECT_EQ(sizeOf("sp3.jpg"), QSize(674, 910));
    EXPECT_TRUE(near(centreColour("sp3.jpg"), QColor(0, 128, 255)));
    // A page code that is no part of a file name is never written.
    work->createSettingsPageImage(layoutPage("../3", "1"));
    EXPECT_EQ(renderer.pages, QStringList({"3"}));
    EXPECT_FALSE(DBLog::findAll().isEmpty());
}

// The time line of the resizing chain, on the manual clock: the first page
// step 0.4 s after phase 1, each page waiting by its style, then the page
// thumbnails spaced by their weights and the end ten units after the last.
TEST_F(PictureResizeTest, TheResizingChainKeepsItsTimeLine) {
    DBPage::insert(livePage("1", "5"));
    DBPage::insert(livePage("2", "0"));
    for (const ESettingsPage& p : {layoutPage("1", "0"), layoutPage("2", "4"), layoutPage("3", "7")})
        DBSettingsPage::insert(p);
    runMenuDownload();
    DBSetting::updateWithItem("FTP下载内容模式", "0");
    const double start = platform::Scheduler::manualNow();
    work->FTPDownLoadEnd();
    ASSERT_TRUE(drive([&] { return !timed.ends().isEmpty(); }));

    QStringList begins;
    for (const auto& e : timed.ofKind("begin"))
        begins << e.message;
    EXPECT_EQ(begins.mid(1),
              QStringList({"优化页图片 1 / 2", "优化页图片 2 / 2", "设置页图片, 请稍候 . . . "}));
    const QList<double> t = timed.beginTimes.mid(1);
    ASSERT_EQ(t.size(), 3);
    EXPECT_NEAR(t[0] - start, 0.4, 1e-6);
    EXPECT_NEAR(t[1] - t[0], 10.6, 1e-6); // a nine-picture page
    EXPECT_NEAR(t[2] - t[1], 1.0, 1e-6);  // a one-picture page
    const double phase3End = t[2];
    EXPECT_EQ(renderer.pages, QStringList({"1", "2", "3"}));
    ASSERT_EQ(renderer.times.size(), 3);
    EXPECT_NEAR(renderer.times[0] - phase3End, 0.2, 1e-6);
    EXPECT_NEAR(renderer.times[1] - phase3End, 0.6, 1e-6);
    EXPECT_NEAR(renderer.times[2] - phase3End, 1.6, 1e-6);
    ASSERT_EQ(timed.endTimes.size(), 1);
    EXPECT_NEAR(timed.endTimes[0] - phase3End, 4.0, 1e-6);
    EXPECT_TRUE(timed.ends()[0].succes);
    EXPECT_EQ(timed.ends()[0].message, "下载完成!");
    EXPECT_EQ(timed.ends()[0].sender, "DOWN");
}

TEST_F(PictureResizeTest, AnEmptyLayoutCopyEndsElevenUnitsAfterThePages) {
    runMenuDownload();
    DBSetting::updateWithItem("FTP下载内容模式", "0");
    work->FTPDownLoadEnd();
    ASSERT_TRUE(drive([&] { return !timed.ends().isEmpty(); }));
    EXPECT_NEAR(timed.endTimes[0] - timed.beginTimes.last(), 2.2, 1e-6);
    EXPECT_TRUE(renderer.pages.isEmpty());
}

// The end of a single-dish refresh comes after one second while the later
// slots of the dish's page follow a second apart.
TEST_F(PictureResizeTest, ASingleDishRefreshEndsBeforeItsPageIsDone) {
    DBPage::insert(livePage("6", "4"));
    for (int slot = 1; slot <= 4; ++slot) {
        const QString code = QString::number(700 + slot);
        DBFees::insert(dish(code, "1", "6", slot));
        writePicture(documents(code + ".jpg"), QSize(64, 48), Qt::red);
    }
    runMenuDownload();
    DBSetting::updateWithItem("FTP下载内容模式", "702");
    const double start = platform::Scheduler::manualNow();
    work->FTPDownLoadEnd();
    for (int second = 1; second <= 4; ++second) {
        advance(1.0);
        SCOPED_TRACE(second);
        EXPECT_EQ(timed.ends().size(), 1);
        for (int slot = 1; slot <= 4; ++slot)
            EXPECT_EQ(QFile::exists(documents(QString("f%1.jpg").arg(700 + slot))), slot <= second) << slot;
    }
    EXPECT_NEAR(timed.endTimes.value(0) - start, 1.0, 1e-6);
}

// What is transparent is written as if drawn over black, and a lower quality
// gives a smaller file.
TEST(PictureResizer, TransparentPixelsAreWrittenOverBlack) {
    QTemporaryDir dir;
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y) {
        for (int x = 20; x < 40; ++x)
            image.setPixelColor(x, y, QColor(255, 255, 255, 128));
    }
    ASSERT_TRUE(ImageHelper::writeJpeg(image, dir.path() + "/a.jpg"));
    const QImage written(dir.path() + "/a.jpg");
    ASSERT_EQ(written.size(), QSize(40, 20));
    EXPECT_LT(qGray(written.pixel(5, 10)), 8);
    EXPECT_NEAR(qGray(written.pixel(35, 10)), 128, 8);

    QImage noisy(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x)
            noisy.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + y * 7) % 256));
    }
    ASSERT_TRUE(ImageHelper::writeJpeg(noisy, dir.path() + "/best.jpg"));
    ASSERT_TRUE(ImageHelper::writeJpeg(noisy, dir.path() + "/small.jpg", 30));
    EXPECT_LT(QFileInfo(dir.path() + "/small.jpg").size(), QFileInfo(dir.path() + "/best.jpg").size());
}

namespace {

// A photo-like picture: a gradient, a few soft shapes and fine rings whose
// detail a careless downscale would alias or blur.
QImage photoLike(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(230, 180, 90));
    sky.setColorAt(1, QColor(40, 90, 160));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(250, 250, 240), 5));
    for (int r = 20; r < 400; r += 24)
        painter.drawEllipse(QPointF(size.width() * 0.3, size.height() * 0.4), r, r * 0.8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 40, 60));
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.6), 300, 220);
    return image;
}

// Mean absolute difference per channel, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col])) +
                   std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

// However the resizing gets there (decoding the JPEG at a fraction of its
// size, small sizes made from larger ones), each picture looks like the whole
// decoded source smoothly stretched to its size.
TEST(PictureResizer, ResizedPicturesMatchASmoothStretchOfTheWholeSource) {
    QTemporaryDir dir;
    const QString source = dir.filePath("source.jpg");
    ASSERT_TRUE(photoLike(QSize(2048, 1536)).save(source, "JPG", 90));
    const QImage whole(source);
    ASSERT_FALSE(whole.isNull());
    // Sizes that need the whole source, half, a quarter and an eighth of it;
    // the smaller the decoding scale, the more it may differ (a fast, unsmoothed
    // stretch differs by about 0.85, 1.0, 1.8, 2.0 and 3.1 here).
    const struct {
        QString name;
        QSizeF size;
        double tolerance;
    } cases[] = {{"v.jpg", {674, 910}, 0.6},      {"h.jpg", {928, 656}, 0.6},
                 {"half.jpg", {674, 450}, 0.6},   {"quarter.jpg", {303, 212}, 1.0},
                 {"eighth.jpg", {218, 160}, 1.6}, {"thumb.jpg", {87, 87}, 1.0}};
    QList<PictureResizer::Target> larger;
    for (const auto& c : cases) {
        const PictureResizer::Target target{dir.filePath(c.name), c.size};
        larger.append(target);
        // Alone, and with the larger sizes in the same call.
        for (const QList<PictureResizer::Target>& call : {QList{target}, larger}) {
            SCOPED_TRACE(QString("%1 of %2").arg(c.name).arg(call.size()).toStdString());
            ASSERT_EQ(PictureResizer::resize(source, call), call.size());
            const QImage written(target.path);
            const QSize pixels = PictureResizer::pixelsOf(target.size);
            ASSERT_EQ(written.size(), pixels);
            // Written the same way, so that only the scaling differs.
            const QString referencePath = dir.filePath("reference.jpg");
            ASSERT_TRUE(ImageHelper::writeJpeg(
                whole.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), referencePath));
            EXPECT_LT(meanDifference(written, QImage(referencePath)), c.tolerance);
        }
    }
}
