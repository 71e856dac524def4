// The picture download that follows a menu download, and the single-dish
// refresh of the layout editor: the list of files, FTPWork's reports, and the
// end of the operation.
#include "comm/FTPWork.h"
#include "comm/SocketWork.h"
#include "comm/SocketWorkDelegate.h"
#include "platform/Scheduler.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"

namespace {

const QString kListSender = QStringLiteral("SocketWork downLoadImage");

// The dish's files by picture kind: portrait, landscape, video.
QStringList dishFiles(const QString& code, int hasImage) {
    const QString portrait = code + ".jpg";
    const QString landscape = "h" + code + ".jpg";
    const QString video = code + ".mp4";
    switch (hasImage) {
    case 1:
    case 10:
        return {portrait};
    case 2:
    case 20:
        return {landscape};
    case 3:
    case 30:
        return {portrait, landscape};
    case 11:
        return {portrait, video};
    case 21:
        return {landscape, video};
    case 31:
        return {portrait, landscape, video};
    default:
        return {};
    }
}

// Every name must be a bare file name; a code that makes one unsafe drops
// all of its files (logged once), so nothing is fetched or written for it.
bool acceptAll(const QStringList& names, const QString& sender) {
    for (const QString& name : names) {
        if (!BaseHelper::acceptFileName(name, sender))
            return false;
    }
    return true;
}

} // namespace

void SocketWork::scheduleUnits(double units, std::function<void()> step) {
    platform::Scheduler::callAfter(this, units * m_resetImageTime, std::move(step));
}

void SocketWork::ensureFtpWork() {
    if (!m_ftpwork)
        m_ftpwork = std::make_unique<FTPWork>(this, m_ftpPort);
    m_ftpwork->setFtpWorkDelegate(this);
}

bool SocketWork::picturesRunning() const {
    // A time-out of the closing request may have suspended the link while the
    // pictures are fetched; the operation itself has not ended.
    return m_phase != Phase::Idle;
}

void SocketWork::endPictureWork(bool succes, const QString& message) {
    if (m_phase == Phase::Suspended)
        m_phase = Phase::Running;
    m_pictureRefresh = false;
    endWork(succes, message);
}

void SocketWork::startFtpProbe() {
    m_istestxml = true;
    ensureFtpWork();
    m_ftpwork->downLoadWithArray({"test.xml"});
}

void SocketWork::startPictureDownload() {
    m_ftpdownloadarray.clear();
    m_downImageIndex = 0;
    scheduleUnits(1, [this] { downLoadImage(); });
}

void SocketWork::downLoadImage() {
    // A menu download that has ended (its listing probe failed) builds no list.
    if (!picturesRunning())
        return;
    switch (m_downImageIndex) {
    case 0:
        m_ftpdownloadarray << "home.jpg"
                           << "homeh.jpg"
                           << "ipad.mp3"
                           << "softlogo.png"
                           << "userlogo.png"
                           << "p0.jpg"
                           << "ph0.jpg"
                           << "typedefault.jpg"
                           << "mydefault.jpg";
        break;
    case 1:
        for (int n = 1; n <= 30; ++n)
            m_ftpdownloadarray << QString("p%1.jpg").arg(n) << QString("ph%1.jpg").arg(n)
                               << QString("p%1.mp4").arg(n);
        break;
    case 2:
        // Failures of these fixed and page files are skipped.
        DBSetting::updateWithItem("MinFtpFeesIndex", QString::number(m_ftpdownloadarray.size()));
        break;
    case 3:
        for (const EFees& fees : DBFees::findAll()) {
            const QStringList files = dishFiles(fees.code, BaseHelper::intValue(fees.hasImage));
            if (acceptAll(files, kListSender))
                m_ftpdownloadarray << files;
        }
        break;
    case 4:
        m_istestxml = false;
        DBSetting::updateWithItem("FTP下载内容模式", "0");
        ensureFtpWork();
        m_ftpwork->downLoadWithArray(m_ftpdownloadarray);
        break;
    default:
        return; // the list is built once per start
    }
    ++m_downImageIndex;
    if (m_downImageIndex <= 4)
        scheduleUnits(1, [this] { downLoadImage(); });
}

void SocketWork::downImageWithFeesName(const QString& feesCode, int mode) {
    QStringList names;
    if (mode == 1 || mode == 3)
        names << feesCode + ".jpg";
    if (mode == 2 || mode == 3)
        names << "h" + feesCode + ".jpg";
    m_istestxml = false;
    ensureFtpWork();
    DBSetting::updateWithItem("FTP下载内容模式", feesCode);
    // The refresh is an operation of its own for the end event; a late reply
    // to an earlier request matches nothing.
    renewTimeId();
    m_phase = Phase::Running;
    m_pictureRefresh = true;
    if (names.isEmpty()) {
        // Nothing to fetch: the refresh ends at once.
        scheduleUnits(0, [this] { showUserDownLoadOver(); });
        return;
    }
    if (!acceptAll(names, "SocketWork downImageWithFeesName")) {
        // Nothing was fetched: the refresh must not read as done.
        scheduleUnits(
            0, [this] { endPictureWork(false, QStringLiteral("菜品编号不能作为文件名, 图片未下载")); });
        return;
    }
    m_ftpwork->downLoadWithArray(names);
}

void SocketWork::downLoadFailed(bool retry) {
    if (m_ftpwork)
        m_ftpwork->downLoadFailed(retry);
}

void SocketWork::showUserDownLoadOver() {
    endPictureWork(true, "下载完成!");
}

// ---- FTPWorkDelegate ----

void SocketWork::FTPListingError(const QString& message) {
    // Only a picture operation ends with it: a probe that fails after its
    // menu download ended must not end whatever runs now.
    if (m_operationStart != "DOWN" && !m_pictureRefresh)
        return;
    m_istestxml = false;
    if (picturesRunning())
        endPictureWork(false, message);
}

void SocketWork::FTPDownLoadIngSender(const QString& sender, bool succes, const QString& message) {
    runingWork(succes, sender + ' ' + message);
}

void SocketWork::FTPDownLoadEnd() {
    if (m_istestxml) {
        m_istestxml = false;
        return;
    }
    if (!picturesRunning())
        return;
    resetPagePictures();
    if (DBSetting::find("FTP下载内容模式").value_or(QString()) == "0") {
        m_resetImageGroupNumber = 1;
        resetImages();
    } else {
        resetAFeesImage();
    }
}

void SocketWork::FTPDownLoadError() {
    if (m_istestxml) {
        m_istestxml = false; // a failed probe file is ignored
        return;
    }
    if (!picturesRunning())
        return;
    DBSetting::updateWithItem("SocketOrFtp", "Ftp");
    if (m_socketWorkDelegate)
        m_socketWorkDelegate->againConnWorkWithMessage();
}
