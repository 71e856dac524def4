#pragma once

#include "comm/FTPWork.h"
#include "comm/PageThumbnailRenderer.h"
#include "platform/Device.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBPage.h"
#include "store/DBSettingsPage.h"
#include "support/FtpTestServer.h"
#include "support/PosLinkTest.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

// Draws every page as one flat colour and notes when (manual clock) and which.
class RecordingThumbnailRenderer : public PageThumbnailRenderer {
public:
    QImage renderPageThumbnail(const ESettingsPage& page, const QSizeF& size) override {
        pages << page.code;
        times << platform::Scheduler::manualNow();
        QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0, 128, 255));
        return image;
    }
    QStringList pages;
    QList<double> times;
};

// Notes the manual clock of every begin event as well.
class TimedDelegate : public RecordingSocketWorkDelegate {
public:
    void beginWorkWithSender(const QString& sender, const QString& message) override {
        RecordingSocketWorkDelegate::beginWorkWithSender(sender, message);
        beginTimes << platform::Scheduler::manualNow();
    }
    void endWorkWithSender(const QString& sender, bool succes, const QString& message) override {
        RecordingSocketWorkDelegate::endWorkWithSender(sender, succes, message);
        endTimes << platform::Scheduler::manualNow();
    }
    QList<double> beginTimes;
    QList<double> endTimes;
};

// The picture part of the POS link: set A of the slot geometry (674x910
// portrait canvas), a thumbnail renderer, and a real FTP server on 127.0.0.1.
class PictureLinkTest : public PosLinkTest {
protected:
    void SetUp() override {
        PosLinkTest::SetUp();
        DBSetting::updateWithItem("大类小类选择", "1");
        work->setSocketWorkDelegate(&timed);
        work->setPageThumbnailRenderer(&renderer);
        ASSERT_TRUE(ftp.start()) << ftp.error().toStdString();
        work->setFtpPort(ftp.port());
    }
    void TearDown() override {
        platform::Device::setMainScreenPixelSize(QSize());
        PosLinkTest::TearDown();
    }

    // A menu download whose first synchronisation step stays unanswered:
    // the operation runs while a test drives its picture part.
    void runMenuDownload() {
        server.on("TB_", [](const FakePosRequest&) { return FakePosAction::noReply(); });
        m_requestUnanswered = true;
        work->startOperation("DOWN", "2");
        ASSERT_TRUE(waitForRequests("TB_"));
    }

    // Runs the event loop, and moves the manual clock on by 0.2 s whenever no
    // file and no request is in flight, until the condition holds.
    bool drive(const std::function<bool()>& done, double maxSeconds = 60) {
        const double until = platform::Scheduler::manualNow() + maxSeconds;
        waitUntil(
            [&] {
                if (done())
                    return true;
                const bool transferring = work->ftpwork() && work->ftpwork()->client().pending() > 0 &&
                                          !work->ftpwork()->isWaiting();
                if (transferring || (work->sockethelper().isWatching() && !m_requestUnanswered))
                    return false;
                if (platform::Scheduler::manualNow() >= until)
                    return true; // out of time: only done() says whether it worked
                platform::Scheduler::advance(0.2);
                return false;
            },
            60000);
        return done();
    }
    // The operation's only end, once the events due have run.
    RecordingSocketWorkDelegate::Event onlyEnd() {
        settleEvents();
        EXPECT_EQ(timed.ends().size(), 1);
        return timed.ends().value(0);
    }
    bool driveToEnd(int count = 1) {
        return drive([&] { return timed.ends().size() >= count; });
    }
    // Lets every delayed step of the next seconds run.
    void advance(double seconds) {
        settleEvents();
        platform::Scheduler::advance(seconds);
        settleEvents();
    }

    static QString documents(const QString& name) { return BaseHelper::documentsPath() + '/' + name; }
    static void writePicture(const QString& path, const QSize& size, const QColor& colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "JPG", 95));
    }
    static QByteArray pictureBytes(const QSize& size, const QColor& colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 95);
        return bytes;
    }
    static QSize sizeOf(const QString& name) { return QImageReader(documents(name)).size(); }
    static QColor centreColour(const QString& name) {
        const QImage image(documents(name));
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    }
    static bool near(const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 &&
               qAbs(a.blue() - b.blue()) < 16;
    }

    static EFees dish(const QString& code, const QString& hasImage, const QString& pageCode, int slot) {
        EFees fees;
        fees.code = code;
        fees.name = "菜" + code;
        fees.price = "10";
        fees.hasImage = hasImage;
        fees.pageCode = pageCode;
        fees.sortno = QString::number(slot);
        fees.typeCode = "01";
        fees.rankings = "-1";
        return fees;
    }
    static EPage livePage(const QString& code, const QString& mode) {
        return EPage{code, mode, code, "01", ""};
    }
    static ESettingsPage layoutPage(const QString& code, const QString& mode) {
        return ESettingsPage{code, mode, code, "01", ""};
    }

    FtpTestServer ftp;
    TimedDelegate timed;
    bool m_requestUnanswered = false;
    RecordingThumbnailRenderer renderer;
};
