#pragma once

#include "menubook/FeesItemView.h"
#include "menubook/PageDelegate.h"
#include "menubook/PageFactory.h"
#include "menubook/PageSuper.h"
#include "platform/Animator.h"
#include "platform/ImageView.h"
#include "platform/RecordingMoviePlayer.h"
#include "platform/Scheduler.h"
#include "platform/View.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "store/ImageHelper.h"
#include "support/TestEnvironment.h"
#include "support/TestWait.h"

#include <QDir>
#include <QImage>
#include <QStringList>
#include <memory>

// The page item as a page sees it: it records the events in order.
class RecordingPageDelegate : public PageDelegate {
public:
    void selectFees() override { calls.append("selectFees"); }
    void clickfeesAddOrAlertFromPage() override { calls.append("clickfeesAddOrAlertFromPage"); }
    void stopMusicIfMoving() override { calls.append("stopMusicIfMoving"); }
    QStringList calls;
};

// A configured terminal in normal mode with its settings rows, instant
// animations, a manual clock and recording video players. A page is built in
// the page item's calling order inside a window of the page canvas's size.
class MenuPageTest : public ::testing::Test {
protected:
    static constexpr QSize portraitCanvas{674, 910};
    static constexpr QSize landscapeCanvas{928, 656};

    void SetUp() override {
        platform::Animator::setInstant(true);
        platform::Scheduler::useClock(platform::Scheduler::ClockKind::Manual);
        platform::RecordingMoviePlayer::install();
        env.setSettingsApp("showmode", "NO");
        env.setSettingsApp("serverip", "10.0.0.5");
        env.setSettingsApp("deviceindex", "7");
        DBHelper::createTable();
        DBSetting::create();
        // The slot set of the 674x910 / 928x656 canvas.
        DBSetting::updateWithItem("大类小类选择", "1");
        QDir().mkpath(BaseHelper::pictureFolder());
    }
    void TearDown() override {
        page.reset();
        item.reset();
        flushDeletes();
        platform::Scheduler::reset();
        platform::RecordingMoviePlayer::uninstall();
        platform::Animator::setInstant(false);
    }

    static EFees dish(const QString& code, const QString& pageCode, const QString& slot) {
        EFees fees;
        fees.code = code;
        fees.name = "菜" + code;
        fees.pageCode = pageCode;
        fees.sortno = slot;
        fees.price = "28";
        fees.unit = "份";
        fees.rankings = "-1";
        fees.paketFlag = "0";
        return fees;
    }
    static void addDish(const QString& code, const QString& pageCode, const QString& slot) {
        DBFees::insert(dish(code, pageCode, slot));
    }
    static void addPage(const QString& code, int mode, const QString& imageName = {}) {
        EPage p;
        p.code = code;
        p.mode = QString::number(mode);
        p.sortno = code;
        p.typeCode = "1";
        p.imageName = imageName;
        DBPage::insert(p);
    }
    // A line of the current bill.
    static void order(const QString& feesCode, const QString& amount, const QString& paketFlag = "0") {
        EChooseFees line;
        line.feesCode = feesCode;
        line.amount = amount;
        line.paketFlag = paketFlag;
        line.billName = DBSetting::find("已点菜品账单名称").value_or(QString());
        DBChooseFees::insert(line);
    }
    // A picture file of one colour in the picture folder.
    static void writePicture(const QString& name, const QColor& color, const QSize& size = {200, 150}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(BaseHelper::pictureFolder() + '/' + name, "JPEG", 95));
    }
    static void writeFile(const QString& name) {
        QFile file(BaseHelper::pictureFolder() + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a real video");
    }
    static void setting(const QString& item, const QString& value) { DBSetting::updateWithItem(item, value); }

    // The page item's calling order: create, row, delegate, build, add,
    // frame, lay out. Null when the style has no page.
    PageSuper* build(const QString& pageCode, int orientation = 1) {
        const auto row = DBPage::findCode(pageCode);
        EXPECT_TRUE(row.has_value());
        page = PageFactory::createPage(BaseHelper::intValue(row->mode));
        if (!page)
            return nullptr;
        page->setEpage(*row);
        page->setPageDelegate(&delegate);
        page->initalizeViewsWithInterfaceOrientation(1);
        item = std::make_unique<QWidget>();
        item->setAttribute(Qt::WA_DontShowOnScreen);
        page->setParent(item.get());
        page->show();
        layOut(orientation);
        item->show();
        return page.get();
    }
    // Turns the page item: new size, same page.
    void layOut(int orientation) {
        const QSize size = orientation <= 2 ? portraitCanvas : landscapeCanvas;
        item->resize(size);
        platform::View::setFrame(page.get(), QRectF(QPointF(), size));
        page->reSetFrameWithInterfaceOrientation(orientation);
    }
    QImage render() { return ImageHelper::imageFromView(item.get()); }

    TestEnvironment env;
    RecordingPageDelegate delegate;
    std::unique_ptr<QWidget> item;
    std::unique_ptr<PageSuper> page;
};

// The colour at the middle of a view as it is drawn.
inline QColor colourAtCentre(QWidget* view) {
    const QImage image = ImageHelper::imageFromView(view);
    return image.isNull() ? QColor() : QColor(image.pixel(image.width() / 2, image.height() / 2));
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 24) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}
