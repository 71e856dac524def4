/*
 * Builds page views from stored pages, dishes and picture files, then checks the widgets found by
 * tag, their frames and the pixels they render. Each test fills the store and the picture folder
 * first, because a view takes its content from there when it is built and laid out. Mode 0 gives
 * the thumbnail look and mode 1 the edit look with its marks. Slot n carries the tag 999 + n, and
 * the parts inside a slot have fixed tags of their own. Some renderings are also saved as PNG
 * files to look at.
 */
#include "editor/QvCellView.h"
#include "editor/QvCellThumbnailRenderer.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Paths.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "store/ImageHelper.h"
#include "support/RenderPath.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using platform::View;

namespace {

// Quality 100 keeps the decoded colour close to the one asked for, but JPEG is still lossy, so the
// tests compare through near() instead of for equality.
void writePicture(const QString& name, const QColor& colour, const QSize& size = QSize(120, 90)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(BaseHelper::pictureFolder() + '/' + name, "JPG", 100));
}

void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(BaseHelper::pictureFolder() + '/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The default hasImage "1" only says that a portrait picture is expected. No file exists until the
// test writes one, so the flag and the folder can be made to disagree on purpose.
ESettingsFees dish(const QString& code, const QString& pageCode, int slot, const QString& hasImage = "1") {
    ESettingsFees fees;
    fees.code = code;
    fees.name = "菜" + code;
    fees.oName = "";
    fees.price = "12.50";
    fees.hasImage = hasImage;
    fees.recommend = "0";
    fees.pageCode = pageCode;
    fees.sortno = QString::number(slot);
    fees.typeCode = "01";
    fees.rankings = "-1";
    return fees;
}

ESettingsPage page(const QString& code, const QString& mode, const QString& imageName = "") {
    return ESettingsPage{code, mode, code, "01", imageName};
}

// Each colour channel may differ by the tolerance, but alpha must match exactly. (200, 30, 30) and
// (190, 40, 35) are near with the default 12, while a transparent pixel is never near an opaque
// one.
bool near(const QColor& a, const QColor& b, int tolerance = 12) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance && a.alpha() == b.alpha();
}

// A missing label gives a marker text instead of an empty one, so a check for an empty label
// cannot pass just because the label is not there.
QString textOf(QWidget* root, int tag) {
    auto* label = qobject_cast<QLabel*>(View::viewWithTag(root, tag));
    return label ? label->text() : QString("<no label>");
}

// Where rendered pictures go for a person to look at.

} // namespace

// Pages of the layout copy in set A (674x910 portrait canvas).
class QvCellViewTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        DBSetting::create();
        DBSetting::updateWithItem("大类小类选择", "1");
    }

    // A cell built and laid out as the page editor or the thumbnail does it.
    std::unique_ptr<QvCellView> cell(const ESettingsPage& p, int mode, int orientation = 1) {
        // The order matters: page and mode decide which subviews are built, and the final layout
        // call needs the frame that was set just before it.
        auto view = std::make_unique<QvCellView>();
        view->setESettingsPage(p);
        view->setMode(mode);
        view->initalizeViewsWithInterfaceOrientation(orientation);
        // Orientations 1 and 2 get the portrait canvas of 674x910, and other values the landscape
        // canvas of 928x656.
        View::setFrame(view.get(), orientation <= 2 ? QRectF(0, 0, 674, 910) : QRectF(0, 0, 928, 656));
        view->reSetFrameWithInterfaceOrientation(orientation);
        return view;
    }
};

// The thumbnail of a two-picture page: one dish with its resized picture,
// one with no picture at all. Rendered offscreen at 674x910 and kept as a PNG.
TEST_F(QvCellViewTest, ThumbnailOfATwoDishPageWithOneDishWithoutPictures) {
    DBSettingsPage::insert(page("1", "1"));
    ESettingsFees pictured = dish("101", "1", 1);
    pictured.recommend = "1";
    DBSettingsFees::insert(pictured);
    DBSettingsFees::insert(dish("102", "1", 2, "0"));
    // Two files in different colours exist for the same dish. Red in slot 1 therefore proves that
    // the "f" picture is preferred to the plain one, which is green.
    writePicture("f101.jpg", QColor(200, 30, 30));
    writePicture("101.jpg", QColor(30, 200, 30));

    QvCellThumbnailRenderer renderer;
    const QImage thumbnail = renderer.renderPageThumbnail(page("1", "1"), QSizeF(674, 910));
    ASSERT_EQ(thumbnail.size(), QSize(674, 910));
    thumbnail.save(lookAtPath("thumbnail-two-dishes.png"));

    // Slot 1 shows the resized picture, stretched over the whole slot and
    // without the recommend mark in its corner (a thumbnail shows none).
    for (const QPoint p : {QPoint(5, 5), QPoint(337, 225), QPoint(668, 444)})
        EXPECT_TRUE(near(thumbnail.pixelColor(p), QColor(200, 30, 30))) << p.x() << "," << p.y();
    // The gap between the slots stays transparent: the cell paints no background.
    EXPECT_EQ(thumbnail.pixelColor(337, 455).alpha(), 0);
    // Slot 2 shows the placeholder picture, stretched over its slot.
    QImage placeholder(":/feesdefault.jpg");
    // The placeholder is looked up as an embedded resource first and then in the resource folder,
    // so the test works with either way of shipping it.
    if (placeholder.isNull())
        placeholder = QImage(platform::Paths::resourcePath("feesdefault.jpg"));
    ASSERT_FALSE(placeholder.isNull());
    // Slot 2 is 450 points high and starts at y = 460, below a gap of 10. Thumbnail pixel (10,
    // 470) is therefore compared with pixel (10, 10) of the scaled placeholder.
    const QImage expected = placeholder.scaled(674, 450, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_TRUE(near(thumbnail.pixelColor(10, 470), expected.pixelColor(10, 10), 30));
    EXPECT_EQ(thumbnail.pixelColor(10, 470).alpha(), 255);
    EXPECT_EQ(thumbnail.pixelColor(673, 909).alpha(), 255);

    // Written as the POS link writes "sp%@.jpg": what is transparent turns black.
    const QString path = BaseHelper::documentsPath() + "/sp1.jpg";
    ASSERT_TRUE(ImageHelper::writeJpeg(ImageHelper::imageFillSize(thumbnail, QSizeF(674, 910)), path));
    const QImage written(path);
    EXPECT_EQ(written.size(), QSize(674, 910));
    // JPEG has no alpha channel, so the transparent gap needs a definite colour. The wide
    // tolerance allows for compression, which smears the neighbouring pictures into a gap only 10
    // pixels high.
    EXPECT_TRUE(near(written.pixelColor(337, 455), Qt::black, 40));
    EXPECT_TRUE(near(written.pixelColor(337, 225), QColor(200, 30, 30), 20));
}

// A thumbnail decodes its pictures at the size they are drawn, through a
// cache: a picture replaced under the same name is drawn with its new
// content, on a picture page and on a static page alike.
TEST_F(QvCellViewTest, AThumbnailDrawsAReplacedPictureAnew) {
    DBSettingsPage::insert(page("1", "0"));
    DBSettingsFees::insert(dish("101", "1", 1));
    // For a static page the last field names the picture: "5" leads to the file p5.jpg. No dish is
    // stored for this page.
    DBSettingsPage::insert(page("2", "7", "5"));
    struct Case {
        ESettingsPage page;
        QString file;
    };
    for (const Case& c : {Case{page("1", "0"), "f101.jpg"}, Case{page("2", "7", "5"), "p5.jpg"}}) {
        writePicture(c.file, QColor(200, 30, 30));
        // The first rendering puts the red picture through the cache. Without it the second one
        // would have nothing stale to pick up, and the test would prove nothing.
        const QImage before = QvCellView::renderThumbnail(c.page, QSizeF(674, 910));
        EXPECT_TRUE(near(before.pixelColor(337, 300), QColor(200, 30, 30))) << c.file.toStdString();
        // Another picture under the same name, of another size as a new download would be.
        writePicture(c.file, QColor(30, 30, 200), QSize(160, 120));
        const QImage after = QvCellView::renderThumbnail(c.page, QSizeF(674, 910));
        EXPECT_TRUE(near(after.pixelColor(337, 300), QColor(30, 30, 200))) << c.file.toStdString();
    }
}

TEST_F(QvCellViewTest, APictureSlotShowsTheFirstPictureThatExists) {
    const QColor f(220, 40, 40), fh(40, 220, 40), portrait(40, 40, 220), landscape(220, 220, 40);
    // Each row drops the file that won the row before, which gives the order "f", "fh", no prefix,
    // "h". With no file left the slot falls back to the placeholder.
    const struct {
        QStringList files;
        std::optional<QColor> shown; // nothing: the placeholder
    } cases[] = {
        {{"f", "fh", "", "h"}, f}, {{"fh", "", "h"}, fh}, {{"", "h"}, portrait},
        {{"h"}, landscape},        {{}, std::nullopt},
    };
    const QHash<QString, QColor> colours = {{"f", f}, {"fh", fh}, {"", portrait}, {"h", landscape}};
    int code = 200;
    for (const auto& c : cases) {
        // Every case gets a new dish code, 201 to 205, because the picture files of earlier cases
        // stay in the folder. The tables are cleared since the page code and the slot are used
        // again.
        ++code;
        const QString dishCode = QString::number(code);
        SCOPED_TRACE(c.files.join(",").toStdString());
        DBSettingsPage::clear();
        DBSettingsFees::clear();
        DBSettingsPage::insert(page("1", "0"));
        DBSettingsFees::insert(dish(dishCode, "1", 1));
        for (const QString& prefix : c.files)
            writePicture(prefix + dishCode + ".jpg", colours[prefix]);
        // The choice of picture must not depend on the orientation; only the frame of the slot
        // changes.
        for (int orientation : {1, 3}) {
            auto view = cell(page("1", "0"), 0, orientation);
            auto* slot = qobject_cast<platform::ImageView*>(View::viewWithTag(view.get(), 1000));
            ASSERT_TRUE(slot);
            EXPECT_EQ(slot->showsFallback(), !c.shown.has_value());
            if (c.shown) {
                EXPECT_TRUE(near(slot->image().toImage().pixelColor(5, 5), *c.shown));
            }
            EXPECT_EQ(View::frame(slot), orientation == 1 ? QRectF(0, 0, 674, 910) : QRectF(0, 0, 928, 656));
        }
    }
}

TEST_F(QvCellViewTest, ANinePicturePageHasNineSlotsAndAnUnknownStyleNone) {
    DBSettingsPage::insert(page("2", "5"));
    for (int slot : {1, 2, 9})
        DBSettingsFees::insert(dish(QString::number(300 + slot), "2", slot));
    writePicture("301.jpg", Qt::red);
    auto view = cell(page("2", "5"), 0);
    for (int slot = 1; slot <= 9; ++slot) {
        auto* picture = qobject_cast<platform::ImageView*>(View::viewWithTag(view.get(), 999 + slot));
        ASSERT_TRUE(picture) << slot;
        // Only dish 301 has a file. Slots 2 and 9 hold dishes without one and the others hold no
        // dish, and both kinds show the same placeholder.
        EXPECT_EQ(picture->showsFallback(), slot != 1) << slot;
        EXPECT_EQ(View::frame(picture), BaseHelper::getPageModeRectWithPageMode(5, slot, 1));
    }
    // Tag 1009 would be a tenth slot, as 999 + 10 = 1009.
    EXPECT_FALSE(View::viewWithTag(view.get(), 1009));

    // Numbers outside the table and text that is no number must both leave the view without a
    // single child widget, even in edit mode.
    for (const QString style : {"9", "-1", "x", ""}) {
        auto unknown = cell(page("2", style), 1);
        EXPECT_TRUE(unknown->findChildren<QWidget*>().isEmpty()) << style.toStdString();
    }
}

TEST_F(QvCellViewTest, ListRowsShowNamePriceAndRecommendMarkInAlternatingColours) {
    DBSettingsPage::insert(page("3", "6"));
    ESettingsFees first = dish("401", "3", 1, "0");
    first.oName = "Fish";
    first.recommend = "1";
    ESettingsFees second = dish("402", "3", 2, "0");
    second.recommend = "2"; // a recommend flag other than "1" shows no mark on a list row
    DBSettingsFees::insert(first);
    DBSettingsFees::insert(second);

    const struct {
        QString language;
        QString firstName;
    } languages[] = {{"1", "菜401"}, {"2", "Fish"}, {"3", ""}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language.toStdString());
        // The language is stored before the cell is built, and each round builds a new cell, so no
        // label can keep the text of the round before.
        DBSetting::updateWithItem("语言模式", l.language);
        auto view = cell(page("3", "6"), 0);
        QWidget* row1 = View::viewWithTag(view.get(), 1000);
        QWidget* row2 = View::viewWithTag(view.get(), 1001);
        ASSERT_TRUE(row1 && row2);
        EXPECT_EQ(textOf(row1, 111), l.firstName);
        EXPECT_EQ(textOf(row2, 111), "菜402"); // no second-language name: always the name
        EXPECT_EQ(textOf(row1, 222), "¥ 12.50");
        // The view has not been shown yet, so isVisible() would be false for all its children.
        // isVisibleTo() asks whether the mark would appear once its row does.
        EXPECT_TRUE(View::viewWithTag(row1, 333)->isVisibleTo(row1));
        EXPECT_FALSE(View::viewWithTag(row2, 333)->isVisibleTo(row2));
    }

    auto view = cell(page("3", "6"), 0);
    view->show();
    const QImage image = ImageHelper::imageFromView(view.get());
    image.save(lookAtPath("thumbnail-list.png"));
    for (int row = 1; row <= 9; ++row) {
        QWidget* rowView = View::viewWithTag(view.get(), 999 + row);
        ASSERT_TRUE(rowView);
        EXPECT_EQ(View::frame(rowView), QRectF(0, 101 * (row - 1), 674, 101));
        // The sample lies 3 pixels below the top edge of each row. Row 4 starts at 101 * 3 = 303,
        // is read at y = 306 and, being even, must have the lighter colour.
        EXPECT_EQ(image.pixelColor(300, 101 * (row - 1) + 3),
                  row % 2 ? QColor(227, 238, 249) : QColor(246, 249, 253))
            << row;
    }
    // Empty rows of a stored page stay empty.
    EXPECT_EQ(textOf(View::viewWithTag(view.get(), 1002), 111), "");
    EXPECT_EQ(textOf(View::viewWithTag(view.get(), 1002), 222), "");
    // A page not stored yet invites its first dish.
    auto fresh = cell(page("99", "6"), 1);
    EXPECT_EQ(textOf(View::viewWithTag(fresh.get(), 1000), 111), "点击添加菜品");
    EXPECT_EQ(textOf(View::viewWithTag(fresh.get(), 1000), 222), "¥ 0");
}

TEST_F(QvCellViewTest, AStaticPageShowsItsPictureOrTheNameOfItsVideo) {
    writePicture("ph4.jpg", QColor(30, 30, 200));
    auto pictured = cell(page("5", "7", "4"), 0);
    auto* picture = qobject_cast<platform::ImageView*>(View::viewWithTag(pictured.get(), 1000));
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->showsFallback());
    EXPECT_TRUE(near(picture->image().toImage().pixelColor(3, 3), QColor(30, 30, 200)));

    auto missing = cell(page("6", "7", "5"), 0);
    picture = qobject_cast<platform::ImageView*>(View::viewWithTag(missing.get(), 1000));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->showsFallback());

    // The video is added beside ph4.jpg, which is still in the folder, so this also shows that a
    // video takes precedence over a picture. The bytes are no real video; the page shows just the
    // file name.
    writeFile("p4.mp4", "video");
    auto video = cell(page("5", "7", "4"), 0);
    EXPECT_FALSE(View::viewWithTag(video.get(), 1000));
    const auto labels = video->findChildren<platform::Label*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), "p4.mp4");
    video->show();
    ImageHelper::imageFromView(video.get()).save(lookAtPath("thumbnail-video.png"));
}

TEST_F(QvCellViewTest, EditModeMarksMissingPicturesAndRecommendedDishes) {
    DBSettingsPage::insert(page("7", "4"));
    ESettingsFees both = dish("501", "7", 1, "3"); // landscape present, portrait missing
    both.recommend = "2";
    DBSettingsFees::insert(both);
    DBSettingsFees::insert(dish("502", "7", 2, "10")); // no file, but a kind without a mark
    DBSettingsFees::insert(dish("503", "7", 3, "2"));  // landscape missing
    writePicture("h501.jpg", Qt::blue);

    auto view = cell(page("7", "4"), 1);
    QWidget* slot1 = View::viewWithTag(view.get(), 1000);
    QWidget* slot2 = View::viewWithTag(view.get(), 1001);
    QWidget* slot3 = View::viewWithTag(view.get(), 1002);
    QWidget* mark1 = View::viewWithTag(slot1, 55555);
    ASSERT_TRUE(mark1);
    // The mark has one part for each orientation, 1111 for portrait and 2222 for landscape, and
    // only the part whose file is missing is visible. Dish 503 below is the opposite case.
    EXPECT_TRUE(View::viewWithTag(mark1, 1111)->isVisibleTo(mark1));
    EXPECT_FALSE(View::viewWithTag(mark1, 2222)->isVisibleTo(mark1));
    EXPECT_EQ(textOf(mark1, 1111), "501.jpg 缺失");
    EXPECT_EQ(View::frame(mark1).center(), View::bounds(slot1).center());
    EXPECT_TRUE(View::viewWithTag(slot1, 66666)->isVisibleTo(slot1));
    EXPECT_FALSE(View::viewWithTag(slot2, 55555));
    EXPECT_FALSE(View::viewWithTag(slot2, 66666)->isVisibleTo(slot2));
    QWidget* mark3 = View::viewWithTag(slot3, 55555);
    ASSERT_TRUE(mark3);
    EXPECT_FALSE(View::viewWithTag(mark3, 1111)->isVisibleTo(mark3));
    EXPECT_TRUE(View::viewWithTag(mark3, 2222)->isVisibleTo(mark3));
    // The dish is read back from the store, and its code 1, portrait missing, agrees with the part
    // of the mark that is visible.
    EXPECT_EQ(QvCellView::missingPictureCode(DBSettingsFees::findCode("501")), 1);
    view->show();
    ImageHelper::imageFromView(view.get()).save(lookAtPath("edit-marks.png"));

    // The missing picture arrives: the next layout drops the mark.
    writePicture("501.jpg", Qt::green);
    // The same view is laid out again, not rebuilt, so the slot pointers taken above stay usable.
    // Only slot 1 loses its mark, because the landscape picture of dish 503 is still missing.
    view->reSetFrameWithInterfaceOrientation(1);
    EXPECT_FALSE(View::viewWithTag(slot1, 55555));
    EXPECT_TRUE(View::viewWithTag(slot3, 55555));

    // A thumbnail of the same page carries no marks at all.
    auto thumbnail = cell(page("7", "4"), 0);
    EXPECT_FALSE(View::viewWithTag(thumbnail.get(), 55555));
    EXPECT_FALSE(View::viewWithTag(thumbnail.get(), 66666));
}

TEST_F(QvCellViewTest, MissingPictureCodes) {
    writePicture("601.jpg", Qt::red);
    writePicture("h602.jpg", Qt::red);
    // hasImage "1" expects the portrait file, "2" the landscape file and "3" both. The result adds
    // 1 for a missing portrait and 2 for a missing landscape: 603 with "3" has neither, so 1 + 2 =
    // 3, while 601 lacks only the landscape and gives 2. Other kinds give 0 whatever files exist.
    const struct {
        QString code, hasImage;
        int expected;
    } cases[] = {
        {"601", "1", 0},  {"601", "2", 2},  {"601", "3", 2}, {"602", "3", 1}, {"603", "3", 3},
        {"603", "10", 0}, {"603", "31", 0}, {"603", "0", 0}, {"603", "", 0},  {"../x", "1", 1},
    };
    for (const auto& c : cases) {
        ESettingsFees fees = dish(c.code, "1", 1, c.hasImage);
        EXPECT_EQ(QvCellView::missingPictureCode(fees), c.expected)
            << c.code.toStdString() << " " << c.hasImage.toStdString();
    }
    // An empty optional, as for a slot without a dish, counts as nothing missing.
    EXPECT_EQ(QvCellView::missingPictureCode(std::nullopt), 0);
}
