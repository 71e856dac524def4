#include "store/ImageHelper.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A picture whose left half is red and right half blue.
QImage halves(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixelColor(x, y, Qt::red);
    return image;
}

QImage solid(const QSize& size, Qt::GlobalColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// A 674x910 page with one opaque child; the page itself paints nothing.
struct Page {
    QWidget root;
    QWidget* tile;
    Page() : tile(new QWidget(&root)) {
        root.setGeometry(0, 0, 674, 910);
        tile->setGeometry(10, 20, 100, 50);
        tile->setAutoFillBackground(true);
        QPalette palette = tile->palette();
        palette.setColor(QPalette::Window, Qt::green);
        tile->setPalette(palette);
    }
};

void expectRendersAtFrameSize() {
    Page page;
    page.root.show();
    const QImage image = ImageHelper::imageFromView(&page.root);
    EXPECT_EQ(image.size(), QSize(674, 910));
    EXPECT_EQ(image.devicePixelRatio(), 1.0);
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(at(image, 5, 5).alpha(), 0); // nothing covers it
    EXPECT_EQ(at(image, 10, 20), QColor(Qt::green));
    EXPECT_EQ(at(image, 109, 69), QColor(Qt::green));
    EXPECT_EQ(at(image, 110, 70).alpha(), 0);
}

} // namespace

TEST(ImageFill, CoversTheCanvasCentredAndCutsTheRest) {
    // 100x50 into 674x910: scaled by 18.2 to 1820x910, 573 cut off each side,
    // so the colour boundary falls on the canvas' middle (blended a few
    // pixels either side by the smooth scaling).
    const QImage filled = ImageHelper::imageFillSize(halves(QSize(100, 50)), QSizeF(674, 910));
    ASSERT_EQ(filled.size(), QSize(674, 910));
    EXPECT_EQ(filled.devicePixelRatio(), 1.0);
    for (const QPoint p : {QPoint(0, 0), QPoint(320, 0), QPoint(0, 909), QPoint(320, 455)})
        EXPECT_EQ(at(filled, p.x(), p.y()), QColor(Qt::red)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(673, 0), QPoint(355, 909), QPoint(673, 909)})
        EXPECT_EQ(at(filled, p.x(), p.y()), QColor(Qt::blue)) << p.x() << "," << p.y();

    // A tall picture into a wide canvas: cut at top and bottom instead.
    const QImage wide = ImageHelper::imageFillSize(solid(QSize(10, 40), Qt::yellow), QSizeF(87, 87));
    ASSERT_EQ(wide.size(), QSize(87, 87));
    EXPECT_EQ(at(wide, 0, 0), QColor(Qt::yellow));
    EXPECT_EQ(at(wide, 86, 86), QColor(Qt::yellow));
}

TEST(ImageFill, NothingToDrawGivesNoImage) {
    EXPECT_TRUE(ImageHelper::imageFillSize(QImage(), QSizeF(674, 910)).isNull());
    EXPECT_TRUE(
        ImageHelper::imageFillSize(QImage::fromData(QByteArray("not a picture")), QSizeF(10, 10)).isNull());
    EXPECT_TRUE(ImageHelper::imageFillSize(solid(QSize(0, 5), Qt::red), QSizeF(10, 10)).isNull());
    EXPECT_TRUE(ImageHelper::imageFillSize(solid(QSize(5, 5), Qt::red), QSizeF(0, 10)).isNull());
    EXPECT_TRUE(ImageHelper::imageFitInSize(QImage(), QSizeF(10, 10)).isNull());
    EXPECT_TRUE(ImageHelper::imageCenterInSize(QImage(), QSizeF(10, 10)).isNull());
}

TEST(ImageFit, FitSizeShrinksButNeverEnlarges) {
    struct Case {
        QSizeF size, in, expected;
    };
    const Case cases[] = {
        {{200, 100}, {100, 100}, {100, 50}}, // too wide
        {{100, 200}, {100, 100}, {50, 100}}, // too tall
        {{400, 300}, {100, 100}, {100, 75}}, // height first, then width
        {{50, 20}, {100, 100}, {50, 20}},    // small stays small
        {{100, 20}, {100, 100}, {100, 20}},  // exactly as wide
        {{0, 300}, {100, 100}, {0, 100}},    {{300, 0}, {100, 100}, {100, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageHelper::fitSize(c.size, c.in), c.expected)
            << c.size.width() << "x" << c.size.height() << " in " << c.in.width() << "x" << c.in.height();
}

TEST(ImageFit, FitAndCentreLeaveTransparentMargins) {
    const QImage fitted = ImageHelper::imageFitInSize(solid(QSize(200, 100), Qt::red), QSizeF(100, 100));
    ASSERT_EQ(fitted.size(), QSize(100, 100));
    EXPECT_EQ(at(fitted, 50, 10).alpha(), 0);
    EXPECT_EQ(at(fitted, 50, 30), QColor(Qt::red)); // drawn 100x50 at y 25
    EXPECT_EQ(at(fitted, 50, 80).alpha(), 0);

    const QImage centred = ImageHelper::imageCenterInSize(halves(QSize(40, 10)), QSizeF(20, 30));
    ASSERT_EQ(centred.size(), QSize(20, 30));
    EXPECT_EQ(at(centred, 5, 5).alpha(), 0);
    EXPECT_EQ(at(centred, 5, 15), QColor(Qt::red)); // own size, centred, sides cut off
    EXPECT_EQ(at(centred, 15, 15), QColor(Qt::blue));

    QWidget view;
    view.setGeometry(0, 0, 30, 12);
    EXPECT_EQ(ImageHelper::imageFillView(halves(QSize(4, 4)), &view).size(), QSize(30, 12));
    EXPECT_EQ(ImageHelper::imageFitInView(halves(QSize(4, 4)), &view).size(), QSize(30, 12));
    EXPECT_EQ(ImageHelper::imageCenterInView(halves(QSize(4, 4)), &view).size(), QSize(30, 12));
}

TEST(ImageOrientationTest, UnrotateTurnsEachOrientationUpright) {
    // R G    stored bitmap; each case is what the eye should see.
    // B W
    const QColor R(Qt::red), G(Qt::green), B(Qt::blue), W(Qt::white);
    QImage stored(2, 2, QImage::Format_RGB32);
    stored.setPixelColor(0, 0, R);
    stored.setPixelColor(1, 0, G);
    stored.setPixelColor(0, 1, B);
    stored.setPixelColor(1, 1, W);
    struct Case {
        ImageOrientation orientation;
        const char* name;
        std::array<QColor, 4> upright; // top-left, top-right, bottom-left, bottom-right
    };
    const Case cases[] = {
        {ImageOrientation::Up, "up", {R, G, B, W}},
        {ImageOrientation::Down, "down", {W, B, G, R}},
        {ImageOrientation::Left, "left", {G, W, R, B}},
        {ImageOrientation::Right, "right", {B, R, W, G}},
        {ImageOrientation::UpMirrored, "up mirrored", {G, R, W, B}},
        {ImageOrientation::DownMirrored, "down mirrored", {B, W, R, G}},
        {ImageOrientation::LeftMirrored, "left mirrored", {R, B, G, W}},
        {ImageOrientation::RightMirrored, "right mirrored", {W, G, B, R}},
    };
    for (const Case& c : cases) {
        const OrientedImage result =
            ImageHelper::unrotateImage(ImageHelper::imageWithOrientation(stored, c.orientation));
        EXPECT_EQ(result.orientation, ImageOrientation::Up) << c.name;
        const std::array<QColor, 4> seen{at(result.image, 0, 0), at(result.image, 1, 0),
                                         at(result.image, 0, 1), at(result.image, 1, 1)};
        EXPECT_EQ(seen, c.upright) << c.name;
    }

    // Quarter turns exchange width and height; an upright image is kept as it is.
    const QImage wide = solid(QSize(4, 2), Qt::red);
    EXPECT_EQ(ImageHelper::doUnrotateImage({wide, ImageOrientation::Left}).image.size(), QSize(2, 4));
    EXPECT_EQ(ImageHelper::doUnrotateImage({wide, ImageOrientation::RightMirrored}).image.size(),
              QSize(2, 4));
    EXPECT_EQ(ImageHelper::doUnrotateImage({wide, ImageOrientation::Down}).image.size(), QSize(4, 2));
    EXPECT_EQ(ImageHelper::unrotateImage({wide, ImageOrientation::Up}).image.cacheKey(), wide.cacheKey());
    EXPECT_EQ(ImageHelper::imageWithOrientation(wide, ImageOrientation::Left).image.cacheKey(),
              wide.cacheKey());
}

TEST(ImageFromView, RendersTheWidgetTreeAtItsFrameWithAlpha) {
    expectRendersAtFrameSize();

    QWidget empty;
    empty.setGeometry(0, 0, 0, 40);
    EXPECT_TRUE(ImageHelper::imageFromView(&empty).isNull());
}

// The screen's pixel ratio is fixed when the application starts, so the case
// of a high-density screen runs in a child process started with scale 2.
TEST(ImageFromView, IgnoresTheScreensPixelRatio) {
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2") {
        Page page;
        page.root.show();
        ASSERT_EQ(page.root.devicePixelRatio(), 2.0); // the setting took effect
        expectRendersAtFrameSize();
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", "2");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ImageFromView.IgnoresTheScreensPixelRatio"});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

// The JPEG depends on the colours only, not on the format they come in:
// the same pixels give the same bytes, and what is partly transparent is
// written as its colour over black, in three colour channels even from grey.
TEST(WriteJpeg, TheSamePixelsGiveTheSameBytesInEveryFormat) {
    QTemporaryDir dir;
    auto written = [&](const QImage& image) {
        const QString path = dir.filePath("out.jpg");
        EXPECT_TRUE(ImageHelper::writeJpeg(image, path));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    QImage colours(61, 37, QImage::Format_RGB32); // odd sizes: rows with padding
    for (int y = 0; y < colours.height(); ++y) {
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgb(x * 4, y * 7, (x * y) % 256));
    }
    QImage translucent = colours.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < translucent.height(); ++y) {
        for (int x = 0; x < translucent.width(); ++x) {
            const QRgb p = translucent.pixel(x, y);
            translucent.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), (x * 9) % 256));
        }
    }
    QImage overBlack(colours.size(), QImage::Format_RGB32);
    overBlack.fill(Qt::black);
    QPainter(&overBlack).drawImage(0, 0, translucent);
    const QImage grey = colours.convertToFormat(QImage::Format_Grayscale8);
    const struct {
        const char* name;
        QImage image, packed; // packed: the same colours as packed RGB rows
    } cases[] = {
        {"RGB32", colours, colours.convertToFormat(QImage::Format_RGB888)},
        {"ARGB32 opaque", colours.convertToFormat(QImage::Format_ARGB32),
         colours.convertToFormat(QImage::Format_RGB888)},
        {"premultiplied opaque", colours.convertToFormat(QImage::Format_ARGB32_Premultiplied),
         colours.convertToFormat(QImage::Format_RGB888)},
        {"ARGB32 translucent", translucent, overBlack.convertToFormat(QImage::Format_RGB888)},
        {"grey", grey, grey.convertToFormat(QImage::Format_RGB888)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = written(c.image);
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes, written(c.packed));
    }
}
