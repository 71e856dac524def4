#pragma once

#include "CoverFixture.h"
#include "menubook/FlipperPage.h"
#include "menubook/FlipperPageDelegate.h"
#include "platform/RecordingSystemSound.h"
#include "store/DBBigType.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "store/DBType.h"

#include <QStringList>
#include <memory>

// The root controller as the book sees it: it records each request. The
// music button's request turns "音乐状态" over, as the controller does.
class RecordingBookDelegate : public FlipperPageDelegate {
public:
    void backTypeView() override { calls.append("backTypeView"); }
    void inquireChooseFeesFromPage() override { calls.append("inquireChooseFeesFromPage"); }
    void lookupFromePage() override { calls.append("lookupFromePage"); }
    void soundFromePage() override {
        calls.append("soundFromePage");
        const bool on = DBSetting::findInt("音乐状态") != 0;
        DBSetting::updateWithItem("音乐状态", on ? "0" : "1");
    }
    void selectFeesFromePage() override { calls.append("selectFeesFromePage"); }
    void clickfeesAddOrAlertFromFlipperPage() override { calls.append("clickfeesAddOrAlertFromFlipperPage"); }
    void gotoPageBFromFlipperPage() override { calls.append("gotoPageBFromFlipperPage"); }
    void guqingxianlingFromFlipperPage() override { calls.append("guqingxianlingFromFlipperPage"); }
    void hujiaoFWYFromFlipperPage() override { calls.append("hujiaoFWYFromFlipperPage"); }
    void stopMusicIfMoving() override { calls.append("stopMusicIfMoving"); }

    QStringList calls;
};

// A configured terminal in normal mode with its settings rows and no menu;
// animations end at once, delayed calls wait for the manual clock, sounds
// are recorded.
class BookTest : public CoverTest {
protected:
    static void addBigType(const QString& code, const QString& name, int sortno) {
        EBigType big;
        big.code = code;
        big.name = name;
        big.sortno = QString::number(sortno);
        DBBigType::insert(big);
    }
    static void addType(const QString& code, const QString& name, const QString& bigCode, int sortno) {
        EType type;
        type.code = code;
        type.name = name;
        type.oName = bigCode;
        type.sortno = QString::number(sortno);
        DBType::insert(type);
    }
    // A page whose Code is its Sortno, as the store keeps them.
    static void addPage(int sortno, const QString& typeCode, int mode = 4) {
        EPage page;
        page.code = QString::number(sortno);
        page.sortno = page.code;
        page.mode = QString::number(mode);
        page.typeCode = typeCode;
        DBPage::insert(page);
    }

    std::unique_ptr<FlipperPage> makeBook(int orientation = 1) {
        const QSizeF size = orientation <= 2 ? QSizeF(768, 1004) : QSizeF(1024, 748);
        auto book = std::make_unique<FlipperPage>(QRectF(QPointF(), size));
        book->setFlipperPageDelegate(&delegate);
        book->initalizeViewsWithInterfaceOrientation(orientation);
        return book;
    }

    platform::RecordingSystemSound sounds;
    RecordingBookDelegate delegate;
};
