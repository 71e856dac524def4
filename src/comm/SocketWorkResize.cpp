// After a picture download the pictures are written again at the sizes the
// menu book shows them in: page pictures at the page canvas, dish pictures
// at the sizes of their slot and as thumbnails, and a thumbnail of every page
// of the layout copy. The work is cut into delayed steps on the main thread,
// resetImageTime apart, and ends the operation.
#include "comm/DishSlotSizes.h"
#include "comm/PageThumbnailRenderer.h"
#include "comm/PictureResizer.h"
#include "comm/SocketWork.h"
#include "platform/Device.h"
#include "platform/Scheduler.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "store/DBSettingsPage.h"
#include "store/ImageHelper.h"

#include <QFile>
#include <QLoggingCategory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcPos)

namespace {

constexpr QSizeF kPageCanvas(674, 910);
constexpr QSizeF kPageCanvasLandscape(928, 656);
constexpr QSizeF kDishThumbnail(87, 87);

// A file of the documents folder, where the download puts every picture (the
// show folder has no server). Names built from outside codes are checked.
std::optional<QString> documentsFile(const QString& name, const char* sender) {
    if (!BaseHelper::acceptFileName(name, QStringLiteral("SocketWork ") + QLatin1String(sender)))
        return std::nullopt;
    return BaseHelper::documentsPath() + '/' + name;
}

bool exists(const std::optional<QString>& path) {
    return path && QFile::exists(*path);
}

QSizeF slotSize(int pageMode, int slot, int orientation) {
    return BaseHelper::getPageModeRectWithPageMode(pageMode, slot, orientation).size();
}

// How long (in time units) a page thumbnail waits for the next one.
int thumbnailWeight(int pageMode) {
    switch (pageMode) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
        return 2;
    case 4:
    case 5:
    case 8:
        return 5;
    default:
        return 1;
    }
}

} // namespace

void SocketWork::resetImageSizeWithFromPath(const QString& fromPath, const QString& toPath,
                                            const QSizeF& size) {
    PictureResizer::resize(fromPath, {{toPath, size}});
}

void SocketWork::resetPagePictures() {
    const QSizeF portrait = slotSize(7, 1, 1);
    const QSizeF landscape = slotSize(7, 1, 2);
    for (int n = 1; n <= 30; ++n) {
        const auto page = documentsFile(QString("p%1.jpg").arg(n), "resetPagePictures");
        const auto pageH = documentsFile(QString("ph%1.jpg").arg(n), "resetPagePictures");
        if (exists(pageH)) {
            if (exists(page))
                resetImageSizeWithFromPath(*page, *page, portrait);
            resetImageSizeWithFromPath(*pageH, *pageH, landscape);
        } else if (exists(page)) {
            // The landscape page comes from the portrait one; decoded once for both.
            PictureResizer::resize(*page, {{*page, portrait}, {*pageH, landscape}});
        }
    }
}

void SocketWork::resetImages() {
    if (m_resetImageGroupNumber == 1) {
        const auto page0 = documentsFile("p0.jpg", "resetImages");
        const auto page0H = documentsFile("ph0.jpg", "resetImages");
        if (exists(page0))
            resetImageSizeWithFromPath(*page0, BaseHelper::documentsPath() + "/pp0.jpg", kPageCanvas);
        if (exists(page0H))
            resetImageSizeWithFromPath(*page0H, BaseHelper::documentsPath() + "/pph0.jpg",
                                       kPageCanvasLandscape);
        else if (exists(page0))
            resetImageSizeWithFromPath(*page0, BaseHelper::documentsPath() + "/pph0.jpg",
                                       kPageCanvasLandscape);
        m_resetImageGroupNumber = 3;
        m_pageArray = DBPage::findAll();
        m_resetImageCount = int(m_pageArray.size());
        m_resetImageIndex = 0;
        scheduleUnits(2, [this] { resetImages(); });
        return;
    }
    if (m_resetImageGroupNumber != 3)
        return;
    if (m_resetImageIndex < m_resetImageCount) {
        const int wait = resetImageSizes(m_pageArray.at(m_resetImageIndex));
        ++m_resetImageIndex;
        beginWork(QString("优化页图片 %1 / %2").arg(m_resetImageIndex).arg(m_resetImageCount));
        scheduleUnits(wait, [this] { resetImages(); });
        return;
    }
    beginWork("设置页图片, 请稍候 . . . ");
    int at = 1;
    for (const ESettingsPage& page : DBSettingsPage::findAll()) {
        scheduleUnits(at, [this, page] { createSettingsPageImage(page); });
        at += thumbnailWeight(BaseHelper::intValue(page.mode));
    }
    scheduleUnits(at + 10, [this] { showUserDownLoadOver(); });
}

int SocketWork::resetImageSizes(const EPage& page) {
    const int pageMode = BaseHelper::intValue(page.mode);
    int wait = 1;
    switch (pageMode) {
    case 0:
        // The one slot after one time unit, not after a second.
        scheduleUnits(1, [this, code = page.code] { resetOneImageSizes(code, 0, 1, 1); });
        return 5;
    case 1:
        wait = 17;
        break;
    case 2:
        wait = 40;
        break;
    case 3:
        wait = 60;
        break;
    case 4:
        wait = 26;
        break;
    case 5:
        wait = 53;
        break;
    case 8:
        wait = 37;
        break;
    default:
        return 1;
    }
    for (const DishSlotSizes::Slot& s : DishSlotSizes::slotsOfPageMode(pageMode)) {
        // Slot s after (s - 1) x 5 units and one second: a second apart.
        const double seconds = (s.slot - 1) * 5 * m_resetImageTime + 1.0;
        platform::Scheduler::callAfter(this, seconds, [this, code = page.code, pageMode, s] {
            resetOneImageSizes(code, pageMode, s.slot, s.flag);
        });
    }
    return wait;
}

void SocketWork::resetOneImageSizes(const QString& pageCode, int pageMode, int slot, int flag) {
    const auto fees = DBFees::findFeesWithPageCode(pageCode, QString::number(slot));
    if (!fees)
        return;
    const DishSlotSizes::Sizes sizes = DishSlotSizes::sizesOf(pageMode, slot, flag);
    resetImageSizeWithEFees(*fees, sizes.v, sizes.h);
}

void SocketWork::resetImageSizeWithEFees(const EFees& fees, QSizeF sizeV, QSizeF sizeH) {
    if (platform::Device::mainScreenPixelSize() == QSize(1536, 2048)) {
        sizeV *= 2;
        sizeH *= 2;
    }
    const char* sender = "resetImageSizeWithEFees";
    const auto portrait = documentsFile(fees.code + ".jpg", sender);
    const auto landscape = documentsFile("h" + fees.code + ".jpg", sender);
    const auto resized = documentsFile("f" + fees.code + ".jpg", sender);
    const auto resizedH = documentsFile("fh" + fees.code + ".jpg", sender);
    const auto thumbnail = documentsFile("fa" + fees.code + ".jpg", sender);
    if (!portrait || !landscape || !resized || !resizedH || !thumbnail)
        return;
    // Each source is decoded once for every file made from it.
    const bool hasPortrait = exists(portrait);
    const bool hasLandscape = exists(landscape);
    if (hasPortrait) {
        QList<PictureResizer::Target> targets = {{*resized, sizeV}, {*thumbnail, kDishThumbnail}};
        if (!hasLandscape)
            targets.append({*resizedH, sizeH});
        PictureResizer::resize(*portrait, targets);
    }
    if (hasLandscape) {
        QList<PictureResizer::Target> targets = {{*resizedH, sizeH}};
        if (!hasPortrait)
            targets.append({*thumbnail, kDishThumbnail});
        PictureResizer::resize(*landscape, targets);
    }
}

void SocketWork::resetAFeesImage() {
    const QString feesCode = DBSetting::find("FTP下载内容模式").value_or(QString());
    if (const auto fees = DBFees::findCode(feesCode)) {
        if (const auto page = DBPage::findCode(fees->pageCode))
            resetImageSizes(*page);
    }
    // The end comes while later slots of the page are still being resized.
    platform::Scheduler::callAfter(this, 1.0, [this] { showUserDownLoadOver(); });
}

void SocketWork::createSettingsPageImage(const ESettingsPage& page) {
    const auto path = documentsFile("sp" + page.code + ".jpg", "createSettingsPageImage");
    if (!path)
        return;
    if (!m_pageThumbnailRenderer) {
        qCWarning(lcPos) << "no page thumbnail renderer; thumbnail of page" << page.code << "not drawn";
        return;
    }
    const QImage drawn = m_pageThumbnailRenderer->renderPageThumbnail(page, kPageCanvas);
    ImageHelper::writeJpeg(ImageHelper::imageFillSize(drawn, kPageCanvas), *path);
}
