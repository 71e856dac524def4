// The other-settings page: the default table and its lock, and the three
// segmented settings, each written at once.
#include "editor/OtherSetView.h"
#include "editor/OtherSetDelegate.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/SegmentedControl.h"
#include "platform/TextField.h"
#include "store/DBSetting.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TestEnvironment.h"
#include "support/TextContrast.h"

#include <QAbstractButton>
#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using platform::View;
using Pointer = InputDriver::Pointer;

namespace {

// Counts the calls, so a test can tell one close from a repeated one.
struct RecordingOtherSetDelegate : OtherSetDelegate {
    void closeOtherSetView() override { ++closed; }
    int closed = 0;
};

} // namespace

// Each test runs once per pointer kind; the parameter decides whether the driver acts as mouse or
// touch.
class OtherSetViewTest : public DatabaseTest, public ::testing::WithParamInterface<Pointer> {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        DBSetting::create();
    }
    // The driver works on the page through a plain pointer, so it has to go first.
    void TearDown() override {
        driver.reset();
        page.reset();
    }
    // Rows that the page should show must be stored before this call, because the controls are
    // preset while the page is built. A size taller than wide is passed on as orientation 1,
    // otherwise as 3. A test that calls this again resets the driver first, since assigning the
    // new page destroys the old one.
    void make(const QSizeF& size = {768, 1004}) {
        page = std::make_unique<OtherSetView>(QRectF(QPointF(0, 0), size));
        page->setOtherSetDelegate(&delegate);
        page->initalizeViewsWithInterfaceOrientation(size.width() < size.height() ? 1 : 3);
        page->show();
        driver = std::make_unique<InputDriver>(page.get(), GetParam());
    }
    // Segments are found as the control's button children, in child order. An index past the end
    // gives a null pointer.
    QAbstractButton* segment(platform::SegmentedControl* control, int index) {
        return control->findChildren<QAbstractButton*>().value(index);
    }
    // The tap gives the field the focus, and the typing is left open, so a test can check what
    // ends it.
    void typeIntoField(const QString& text) {
        driver->tap(page->memoryTextField());
        driver->type(text);
    }

    // Members are destroyed in reverse order, so the delegate, declared before the page, outlives
    // the page that points to it.
    RecordingOtherSetDelegate delegate;
    std::unique_ptr<OtherSetView> page;
    std::unique_ptr<InputDriver> driver;
};

TEST_P(OtherSetViewTest, TheTableFieldTakesAtMostFourTypedCharacters) {
    make();
    platform::TextField* field = page->memoryTextField();
    EXPECT_EQ(field->text(), "");
    // The fifth character is refused, and the first four stay as they were.
    typeIntoField("12345");
    EXPECT_EQ(field->text(), "1234");
    // Two selected and one typed: a replacement is taken.
    field->setSelection(1, 2);
    // Of "1234" the selection covers "23", so the 9 leaves three characters. A limit that looked
    // just at the full length before the key would refuse it.
    driver->type("9");
    EXPECT_EQ(field->text(), "194");
    // A table code may hold letters.
    driver->key(Qt::Key_End);
    // After the replacement the caret stands behind the 9; without the End key the letter would
    // give "19A4".
    driver->type("A");
    EXPECT_EQ(field->text(), "194A");
    // The lock button ends the typing, which stores the field as it stands.
    driver->tap(page->memoryYesButton());
    // No separate save step exists: the tap alone stores the table code and sets the lock.
    EXPECT_EQ(DBSetting::value("记忆餐台号"), "194A");
    EXPECT_EQ(DBSetting::value("是否锁定餐台号"), "1");
    EXPECT_EQ(page->memoryImageName(), "memoryImage1.png");
}

TEST_P(OtherSetViewTest, TheLockPictureShowsTheStoredLockAndTheRightHalfUnlocks) {
    // An empty setting counts as unlocked, while a value other than "1", "0" or empty has no
    // picture at all.
    const struct {
        QString stored;
        QString picture;
    } cases[] = {{"1", "memoryImage1.png"}, {"0", "memoryImage0.png"}, {"", "memoryImage0.png"}, {"2", ""}};
    for (const auto& c : cases) {
        DBSetting::updateWithItem("是否锁定餐台号", c.stored);
        make();
        EXPECT_EQ(page->memoryImageName(), c.picture) << c.stored.toStdString();
        driver.reset();
    }
    DBSetting::updateWithItem("是否锁定餐台号", "1");
    make();
    // The x positions lie 5 pixels inside each half: 238 falls in the right one and 122 in the
    // left one, which locks again.
    driver->tap(page->memoryImageView(), QPointF(233 + 5, 30));
    EXPECT_EQ(DBSetting::value("是否锁定餐台号"), "0");
    EXPECT_EQ(page->memoryImageName(), "memoryImage0.png");
    driver->tap(page->memoryImageView(), QPointF(117 + 5, 30));
    EXPECT_EQ(DBSetting::value("是否锁定餐台号"), "1");
}

TEST_P(OtherSetViewTest, SegmentsArePresetAndWriteTheirRows) {
    // The rows are written before the page is made, and each tap below picks the segment that is
    // not preset, so a passing check means that the tap wrote the row.
    DBSetting::updateWithItem("显示模式", "0");
    DBSetting::updateWithItem("全图点击作用", "1");
    DBSetting::updateWithItem("大类小类选择", "1");
    make();
    EXPECT_EQ(page->showFeesNamePriceSegmentedControl()->selectedIndex(), 0);
    EXPECT_EQ(page->fuilImageClickActionSegmentedControl()->selectedIndex(), 1);
    EXPECT_EQ(page->bigOrSmallTypeSegmentedControl()->selectedIndex(), 1);
    const struct {
        platform::SegmentedControl* control;
        int index;
        QString item;
        QString value;
    } cases[] = {
        {page->showFeesNamePriceSegmentedControl(), 1, "显示模式", "1"},
        {page->bigOrSmallTypeSegmentedControl(), 0, "大类小类选择", "0"},
        {page->fuilImageClickActionSegmentedControl(), 0, "全图点击作用", "0"},
    };
    // The field is left in the middle of typing. The first segment tap must end that and store the
    // "7", which is checked after the loop.
    typeIntoField("7");
    for (const auto& c : cases) {
        driver->tap(segment(c.control, c.index));
        EXPECT_EQ(DBSetting::value(c.item), c.value) << c.item.toStdString();
        EXPECT_EQ(c.control->titleWidth(), 175);
    }
    EXPECT_EQ(DBSetting::value("记忆餐台号"), "7");
    EXPECT_EQ(page->showFeesNamePriceSegmentedControl()->title(1), "标准");
    EXPECT_EQ(page->bigOrSmallTypeSegmentedControl()->title(0), "禁止小类");
}

TEST_P(OtherSetViewTest, ClosingWhileTypingStoresTheNumberAndTellsTheDelegate) {
    make();
    typeIntoField("12");
    // Closing has to end the typing before the page goes away, or the number would be lost.
    driver->tap(page->closeFullButton());
    EXPECT_EQ(delegate.closed, 1);
    EXPECT_EQ(DBSetting::value("记忆餐台号"), "12");
}

TEST_P(OtherSetViewTest, TheBoxStaysCentredAndTheCloseButtonAtTheRightEnd) {
    make();
    for (const QSizeF size : {QSizeF(768, 1004), QSizeF(1024, 748)}) {
        // The frame is changed first, because the layout call receives just the orientation and
        // places the parts by the page's current size.
        View::setFrame(page.get(), QRectF(QPointF(0, 0), size));
        page->reSetFrameWithInterfaceOrientation(size.width() < size.height() ? 1 : 3);
        EXPECT_EQ(View::frame(page->aview()).size(), QSizeF(500, 420));
        EXPECT_EQ(View::frame(page->aview()).center(), QRectF(QPointF(0, 0), size).center());
        // At a width of 768 the button starts at 707 and ends at 763, which leaves 5 pixels to the
        // right edge; at 1024 it starts at 963.
        EXPECT_EQ(View::frame(page->closeFullButton()), QRectF(size.width() - 61, 3, 56, 54));
        EXPECT_EQ(View::frame(page->ttooppview()), QRectF(0, 0, size.width(), 54));
        const QString suffix = size.width() < size.height() ? "portrait" : "landscape";
        // The saved pictures are for looking at; the contrast check below works on a grab of its
        // own.
        page->grab().toImage().save(lookAtPath("other-settings-" + suffix + ".png"));
        const QList<TextContrast> unreadable = unreadableTexts(page.get(), page->grab().toImage());
        EXPECT_TRUE(unreadable.isEmpty()) << describe(unreadable);
    }
}

// The typed table code sits whole inside its outlined field, whichever
// half of the padlock is lit.
TEST_P(OtherSetViewTest, TheTypedDigitsSitInsideTheField) {
    // Both lock states are drawn, since the field must stay readable beside either picture.
    for (const char* lock : {"1", "0"}) {
        DBSetting::updateWithItem("是否锁定餐台号", lock);
        make();
        // Four characters are the most the field takes, so this is the longest text typing can
        // produce.
        typeIntoField("1088");
        ASSERT_EQ(page->memoryTextField()->text(), "1088");
        page->grab().toImage().save(lookAtPath(QStringLiteral("other-settings-typed-%1.png").arg(lock)));
        // Grabbing the field alone makes its own edges the image edges, so the checks below need
        // no page coordinates.
        const QImage field = page->memoryTextField()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRect ink;
        // Pixels with a grey value under 100 count as ink, and their united rectangle is the
        // extent of the dark text. With no such pixel the rectangle stays null, which would mean
        // that no text was drawn.
        for (int y = 0; y < field.height(); ++y)
            for (int x = 0; x < field.width(); ++x)
                if (qGray(field.pixel(x, y)) < 100)
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isNull()) << lock;
        // Not cut at any edge: a row or column of ink stays clear of the border.
        EXPECT_GT(ink.top(), 0) << lock;
        EXPECT_LT(ink.bottom(), field.height() - 1) << lock;
        EXPECT_GT(ink.left(), 0) << lock;
        EXPECT_LT(ink.right(), field.width() - 1) << lock;
        // Both go before the next pass writes its lock setting, the driver first as in TearDown.
        driver.reset();
        page.reset();
    }
}

// The generated test names end in Mouse or Touch instead of a number, so a failure shows at once
// which pointer it concerns.
INSTANTIATE_TEST_SUITE_P(Pointers, OtherSetViewTest, ::testing::Values(Pointer::Mouse, Pointer::Touch),
                         [](const auto& info) { return info.param == Pointer::Mouse ? "Mouse" : "Touch"; });
