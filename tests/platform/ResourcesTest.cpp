/*
 * Checks picture files against their sizes in points at one and two pixels a point, then the
 * naming of double-size copies and the fallback without one, and last the leading bytes of two
 * sounds. Picture's cache outlives a single test, so the fallback test clears it before and after
 * working in its own resource folder.
 */
#include "platform/Paths.h"
#include "platform/Picture.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QImageReader>

TEST(Resources, InterfacePicturesHaveTheirSizesAndExactNames) {
    // Sizes are in points. The names must match to the letter, including capitals, spaces,
    // trailing signs and missing extensions, because a case-sensitive file system finds nothing
    // otherwise.
    const struct {
        const char* name;
        QSize size;
    } samples[] = {
        {"redone.png", {28, 28}},
        {"redtwo.png", {35, 28}},
        {"redtwo1-.png", {80, 35}},
        {"recommend.png", {68, 72}},
        {"Replace Background.png", {500, 600}},
        {"button1", {70, 40}},
        {"inquirecelljadd", {39, 28}},
        {"cesllSelect.png", {37, 33}},
        {"s00.png", {132, 52}},
        {"s20.png", {132, 52}},
        {"home.jpg", {768, 1004}},
        {"homeh.jpg", {1024, 748}},
        {"helpshow111.png", {768, 1004}},
        {"helpshow422.png", {1024, 748}},
        {"feesdefault.jpg", {130, 130}},
        {"top33.png", {600, 50}},
        {"customTab5.png", {500, 40}},
        {"aButton8-.png", {32, 32}},
        {"smallTypeButton+.png", {28, 90}},
        {"homePageButton.png", {35, 35}},
        {"typedefault.jpg", {244, 202}},
        {"alertviewbj.png", {300, 220}},
        {"DigitalKey_.png", {73, 50}},
        {"barItemRefresh.png", {30, 30}},
        {"barItemEdit.png", {64, 30}},
    };
    for (const auto& sample : samples) {
        const QString name = QString::fromUtf8(sample.name);
        // Drawn at the size in points, and again at twice it for screens of two pixels a point.
        for (const int scale : {1, 2}) {
            // The reader opens the scaled file directly, so a missing double copy can't hide
            // behind Picture's fallback. For "redone.png" at scale 2 the file must be 56 by 56
            // pixels.
            QImageReader reader(platform::Paths::resourcePath(platform::Picture::scaledName(name, scale)));
            // Names such as "button1" carry no extension, so the format has to come from the
            // bytes.
            reader.setDecideFormatFromContent(true);
            EXPECT_EQ(reader.size(), sample.size * scale) << sample.name << " at " << scale;
            // The loaded picture must also carry its pixel ratio: 56 pixels at ratio 2 still
            // measure 28 points.
            const QPixmap picture = platform::Picture::named(name, scale);
            EXPECT_EQ(picture.size(), sample.size * scale) << sample.name << " at " << scale;
            EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(sample.size)) << sample.name << " at " << scale;
        }
        // Loaded for the screens at hand: as many pixels a point as they have.
        const qreal ratio = qApp->devicePixelRatio();
        const QPixmap shown = platform::Picture::named(name);
        // Any ratio above 1 takes the double copy: at 1.5 "home.jpg" loads as 1536 by 2008 pixels
        // and still measures 768 by 1004 points.
        EXPECT_EQ(shown.size(), sample.size * (ratio > 1 ? 2 : 1)) << sample.name << " at ratio " << ratio;
        EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(sample.size)) << sample.name;
    }
    // Pictures that are shown in JPEG form are JPEG.
    QImageReader jpeg(platform::Paths::resourcePath("home.jpg"));
    // Without this the ".jpg" suffix could settle the format, and the check would say little about
    // the content.
    jpeg.setDecideFormatFromContent(true);
    EXPECT_EQ(jpeg.format(), "jpeg");
    EXPECT_TRUE(platform::Picture::named("no-such-picture.png").isNull());
    EXPECT_TRUE(platform::Picture::named("no-such-picture.png", 2).isNull());
}

TEST(Resources, DoubleSizeNamesAndTheirFallback) {
    using platform::Picture;
    // The mark goes before the extension, or at the end when there is none; scale 1 leaves the
    // name alone.
    EXPECT_EQ(Picture::scaledName("home.jpg", 2), "home@2x.jpg");
    EXPECT_EQ(Picture::scaledName("Replace Background.png", 2), "Replace Background@2x.png");
    EXPECT_EQ(Picture::scaledName("button1", 2), "button1@2x");
    EXPECT_EQ(Picture::scaledName("button1", 1), "button1");

    // A picture without a double copy is shown from its single one.
    TestEnvironment env;
    const QString folder = env.useEmptyResources();
    // Pictures loaded from the former folder must not answer for this one.
    Picture::clearCache();
    QImage single(10, 8, QImage::Format_ARGB32);
    single.fill(Qt::red);
    ASSERT_TRUE(single.save(folder + "/only.png"));
    const QPixmap shown = Picture::named("only.png", 2);
    // The single copy keeps ratio 1 and so its size of 10 by 8 points; marked as ratio 2 it would
    // be drawn at 5 by 4.
    EXPECT_EQ(shown.size(), QSize(10, 8));
    EXPECT_EQ(shown.devicePixelRatio(), 1);
    // Keeps "only.png" from lingering for tests that run later in the same process.
    Picture::clearCache();
}

TEST(Resources, SoundsAreAShortWaveAndAnMp3) {
    QFile wav(platform::Paths::resourcePath("glass.wav"));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    const QByteArray w = wav.readAll();
    EXPECT_TRUE(w.startsWith("RIFF"));
    // Bytes 4 to 7 hold the RIFF length and are skipped. The eight after them cover the form type
    // and the first chunk's name, so the format chunk must come first.
    EXPECT_EQ(w.mid(8, 8), "WAVEfmt ");
    // At 44100 samples of two bytes a second, half a second is 44100 bytes; the header counts
    // towards the limit.
    EXPECT_LT(w.size(), 44100 * 2 / 2); // under half a second of 16-bit mono

    QFile mp3(platform::Paths::resourcePath("ipad.mp3"));
    ASSERT_TRUE(mp3.open(QIODevice::ReadOnly));
    const QByteArray m = mp3.readAll();
    // Also guards the indexing of the first two bytes below.
    ASSERT_GT(m.size(), 1000);
    // An ID3 tag or straight away an MPEG audio frame sync.
    const bool frameSync = quint8(m[0]) == 0xFF && (quint8(m[1]) & 0xE0) == 0xE0;
    // A frame sync is eleven set bits: 0xFF, then the top three of the next byte, as in 0xFB &
    // 0xE0 == 0xE0. The casts matter because a signed char 0xFF would compare as -1.
    EXPECT_TRUE(m.startsWith("ID3") || frameSync);
}
