#pragma once

// The layout editor on a small layout copy: three categories under two big
// categories, five pages, placed and unplaced dishes, set meals, and page
// thumbnails "sp%d.jpg" told apart by their bytes.
#include "editor/PageEditorView.h"
#include "editor/PageSettingsSource.h"
#include "editor/PageSettingsView.h"
#include "editor/PageThumbnailItem.h"
#include "editor/QvGridScrollArea.h"
#include "editor/QvGridView.h"
#include "editor/QvGridViewCell.h"
#include "editor/QvGridViewCellButton.h"
#include "editor/QvGridViewLayoutStrategy.h"
#include "menubook/TwoListView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/IndexPath.h"
#include "platform/Label.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/Scheduler.h"
#include "platform/TextView.h"
#include "store/BaseHelper.h"
#include "store/DBBigType.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "store/DBType.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

using platform::Animator;
using platform::Scheduler;
using platform::View;
using Pointer = InputDriver::Pointer;

namespace pagesettings {

struct RecordingPageSettingsSource : PageSettingsSource {
    void closeWithPageSettings(int value) override { calls << QString("close %1").arg(value); }
    void otherSetWithPageSettings() override { calls << "otherSet"; }
    void downloadWithMode(int mode) override { calls << QString("download %1").arg(mode); }
    void downImageWithFeesName(const QString& code, int mode) override {
        calls << QString("downImage %1 %2").arg(code).arg(mode);
    }
    QStringList calls;
};

inline ESettingsFees dish(const QString& code, const QString& type, const QString& pageCode, int slot,
                          const QString& hasImage = "1", const QString& paket = "0") {
    ESettingsFees fees;
    fees.code = code;
    fees.name = "菜" + code;
    fees.oName = "";
    fees.price = "10";
    fees.hasImage = hasImage;
    fees.recommend = "0";
    fees.typeCode = type;
    fees.paketFlag = paket;
    fees.pageCode = pageCode;
    fees.sortno = QString::number(slot);
    fees.rankings = "-1";
    return fees;
}

inline QString picturePath(const QString& name) {
    return BaseHelper::pictureFolder() + '/' + name;
}

inline QByteArray bytesOf(const QString& name) {
    QFile file(picturePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A thumbnail whose colour and bytes tell it apart.
inline QByteArray writeThumbnail(const QString& name, const QColor& colour) {
    QImage image(67, 91, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(picturePath(name), "JPG"));
    return bytesOf(name);
}

// One text per row: the query's column "r".
inline QStringList rows(const QString& sql) {
    QStringList out;
    DBHelper::select(sql, {}, [&](const DBRow& row) {
        out << row.text("r");
        return true;
    });
    return out;
}

// Pages in book order as "code:type:mode".
inline QStringList book() {
    QStringList out;
    for (const ESettingsPage& p : DBSettingsPage::findAll())
        out << p.code + ":" + p.typeCode + ":" + p.mode;
    return out;
}

} // namespace pagesettings

using namespace pagesettings;

class PageSettingsTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        DBSetting::create();
        DBSetting::updateWithItem("大类小类选择", "1");
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        Animator::setInstant(true);
        // B1 holds T1 (no page yet) and T2 (pages 1 to 3); B2 holds T3 (pages 4 and 5).
        DBBigType::insert({"B1", "热菜", "", "1"});
        DBBigType::insert({"B2", "凉菜", "", "2"});
        DBType::insert({"T1", "小炒", "B1", "1"});
        DBType::insert({"T2", "炖菜", "B1", "2"});
        DBType::insert({"T3", "冷盘", "B2", "3"});
        const char* types[] = {"T2", "T2", "T2", "T3", "T3"};
        for (int i = 1; i <= 5; ++i)
            DBSettingsPage::insert({QString::number(i), "1", QString::number(i), types[i - 1], ""});
        // Two dishes on each page; page 2 holds a set meal.
        for (int i = 1; i <= 5; ++i) {
            DBSettingsFees::insert(
                dish(QString("P%1a").arg(i), types[i - 1], QString::number(i), 1, "1", i == 2 ? "1" : "0"));
            DBSettingsFees::insert(dish(QString("P%1b").arg(i), types[i - 1], QString::number(i), 2, "0"));
        }
        // Unplaced: two of T2 with pictures, one of T2 without, one set meal in "TC" with a picture.
        DBSettingsFees::insert(dish("U1", "T2", "0", 0, "1"));
        DBSettingsFees::insert(dish("U2", "T2", "0", 0, "3"));
        DBSettingsFees::insert(dish("U3", "T2", "0", 0, "0"));
        DBSettingsFees::insert(dish("S1", "TC", "0", 0, "1", "1"));
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
        for (int i = 1; i <= 5; ++i)
            thumbs[i] = writeThumbnail(QString("sp%1.jpg").arg(i), colours[i - 1]);
    }
    void TearDown() override {
        editor.reset();
        Animator::setInstant(false);
        Scheduler::reset();
    }

    void make(int orientation = 1) {
        editor = std::make_unique<PageSettingsView>(
            QRectF(QPointF(), PageSettingsView::screenSize(orientation)), nullptr);
        editor->setPageSettingsSource(&source);
        editor->initalizeViewsWithInterfaceOrientation(orientation);
        editor->show();
        settle();
    }
    void settle() {
        if (editor && editor->qvGridView())
            editor->qvGridView()->layoutIfNeeded();
        Scheduler::advance(0);
        if (editor && editor->qvGridView())
            editor->qvGridView()->layoutIfNeeded();
    }
    // Chooses a category in the tree: T1 and T2 by their rows under the
    // open B1, T3 by the header of B2, "0" by the header of B3 (a test adds it).
    void choose(const QString& type) {
        TwoListView* tree = editor->twoListView();
        if (type == "T1" || type == "T2") {
            if (tree->openSection() != 0)
                tree->btnClick(0);
            tree->didSelectRowAtIndexPath(tree->twoLiseTable(), platform::IndexPath{0, type == "T1" ? 0 : 1});
        } else if (type == "T3") {
            tree->btnClick(1);
        } else if (type == "0") {
            tree->btnClick(2); // B3, which has no category
        } else {
            tree->setTwoListString(type);
            editor->selectNode();
        }
        ASSERT_EQ(editor->selectedType(), type);
        settle();
    }
    QStringList labels() {
        QStringList shown;
        QvGridView* grid = editor->qvGridView();
        for (int i = 0; i < grid->numberOfItems(); ++i) {
            QvGridViewCell* cell = grid->cellForItemAtIndex(i);
            shown << (cell ? cell->showLabelString() : "-");
        }
        return shown;
    }
    // Page number → the bytes of its thumbnail (empty: none).
    QMap<int, QByteArray> thumbnails() {
        QMap<int, QByteArray> files;
        for (const QString& name : QDir(BaseHelper::pictureFolder()).entryList({"sp*.jpg"}, QDir::Files))
            files[name.mid(2, name.size() - 6).toInt()] = bytesOf(name);
        return files;
    }
    QStringList snapshot() {
        return rows("SELECT Code||'|'||Mode||'|'||Sortno||'|'||TypeCode AS r FROM TabSettingsPage ORDER BY "
                    "rowid") +
               rows("SELECT Code||'|'||PageCode||'|'||Sortno||'|'||TypeCode AS r FROM TabSettingsFees ORDER "
                    "BY rowid") +
               rows("SELECT NowValue AS r FROM TabSetting WHERE Item='页设置状态'");
    }
    QWidget* chooserButton(int position, int style) {
        return View::viewWithTag(editor->selectPageModeView(), position * 1000 + style + 1000);
    }

    QMap<int, QByteArray> thumbs;
    RecordingPageSettingsSource source;
    platform::RecordingAlertPresenter alerts;
    std::unique_ptr<PageSettingsView> editor;
};
