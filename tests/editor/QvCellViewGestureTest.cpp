// The page view under edit: taps, the download button of a missing-picture
// mark, dragging a dish onto another slot and swiping a list row away, with
// the mouse and with a finger.
#include "editor/QvCellView.h"
#include "editor/QvCellViewDelegate.h"
#include "platform/Animator.h"
#include "platform/Scheduler.h"
#include "platform/Shake.h"
#include "platform/Spinner.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "support/InputDriver.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

using platform::Animator;
using platform::Scheduler;
using platform::View;
using Pointer = InputDriver::Pointer;

namespace {

// Each callback becomes one string, so a single list comparison checks the kind, the arguments,
// the order and the number of reports. A drop of slot 2 on slot 4 of page 3 reads "change 3 2 4".
struct RecordingCellDelegate : QvCellViewDelegate {
    void touchPage(const QString& page, const QString& sortno) override { calls << "touch " + page + " " + sortno; }
    void changePage(const QString& page, const QString& a, const QString& o) override {
        calls << "change " + page + " " + a + " " + o;
    }
    void touchDelPage(const QString& page, const QString& sortno) override { calls << "del " + page + " " + sortno; }
    void downImageWithFeesName(const QString& code, int mode) override {
        calls << "down " + code + " " + QString::number(mode);
    }
    QStringList calls;
};

// The slot number goes into sortno as text, which is how a dish finds its place on the page. With
// hasImage left at "0" the dish expects no picture file, so it gets no missing-picture mark.
ESettingsFees dish(const QString& code, const QString& pageCode, int slot, const QString& hasImage = "0") {
    ESettingsFees fees;
    fees.code = code;
    fees.name = "菜" + code;
    fees.oName = "";
    fees.price = "8";
    fees.hasImage = hasImage;
    fees.recommend = "0";
    fees.pageCode = pageCode;
    fees.sortno = QString::number(slot);
    fees.typeCode = "01";
    fees.paketFlag = "0";
    return fees;
}

// ASSERT_TRUE in a void helper only leaves the helper. A failed save is recorded as a failure, but
// the calling test runs on.
void writePicture(const QString& name) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(BaseHelper::pictureFolder() + '/' + name, "JPG"));
}

} // namespace

class CellGestureTest : public DatabaseTest, public ::testing::WithParamInterface<Pointer> {
protected:
    // The base set-up comes first because the settings written next go into the store. The manual
    // clock keeps the long press independent of real time, and instant animations let a test read
    // final frames right after a gesture.
    void SetUp() override {
        DatabaseTest::SetUp();
        DBSetting::create();
        DBSetting::updateWithItem("大类小类选择", "1");
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        Animator::setInstant(true);
    }
    // The driver was built on the raw view pointer, so it goes before the view. The animation
    // switch and the scheduler clock are static state and would leak into later tests if they were
    // not put back.
    void TearDown() override {
        driver.reset();
        view.reset();
        Animator::setInstant(false);
        Scheduler::reset();
    }
    // An edit-mode page view of the style as the page editor makes it, in a window of its own.
    void make(const QString& style, const QString& imageName = "") {
        // The page code is always "3", which is why that number leads each expected report. The
        // second field is the style, and slot() reads it back from the view as the mode.
        const ESettingsPage page{"3", style, "3", "01", imageName};
        DBSettingsPage::insert(page);
        view = std::make_unique<QvCellView>();
        view->setESettingsPage(page);
        view->setMode(1);
        view->setQvCellViewDelegate(&delegate);
        // Page, mode and delegate are set before the subviews are built, and the frame is set
        // before the layout call that places the slots in it.
        view->initalizeViewsWithInterfaceOrientation(1);
        View::setFrame(view.get(), QRectF(0, 0, 674, 910));
        view->reSetFrameWithInterfaceOrientation(1);
        view->show();
        driver = std::make_unique<InputDriver>(view.get(), GetParam());
    }
    // The rectangle is computed from the style of the current view, so make() must have run.
    // Orientation is fixed at 1, the same value make() lays out with.
    QRectF slot(int n) const {
        return BaseHelper::getPageModeRectWithPageMode(BaseHelper::intValue(view->eSettingsPage().mode), n, 1);
    }
    // The lookup goes by tag, and an exchange swaps tags. After a drag this returns the view that
    // now stands in slot n, not the one that stood there before.
    QWidget* slotView(int n) const { return View::viewWithTag(view.get(), QvCellView::slotTagBase + n); }
    // Held for the long press, then moved to `to` in a few steps and lifted there.
    void dragSlot(const QPointF& from, const QPointF& to) {
        driver->press(view.get(), from);
        driver->hold(0.3);
        // The steps are quarters of the way. From (100, 100) to (300, 500) the moves go to (150,
        // 200), (200, 300), (250, 400) and (300, 500), so the pointer is already at the target
        // when it lifts.
        for (int i = 1; i <= 4; ++i)
            driver->move(view.get(), from + (to - from) * i / 4.0);
        driver->release(view.get(), to);
    }

    RecordingCellDelegate delegate;
    std::unique_ptr<QvCellView> view;
    std::unique_ptr<InputDriver> driver;
};

TEST_P(CellGestureTest, TapsReportTheirSlotAndAStaticPageReportsZero) {
    DBSettingsFees::insert(dish("A", "3", 1));
    DBSettingsFees::insert(dish("B", "3", 9));
    make("5");
    // Only slots 1 and 9 hold a dish, yet all nine taps must report, because an empty slot is
    // touched in the same way as a filled one. The tap lands 12 points inside the slot's corner.
    for (int n = 1; n <= 9; ++n)
        driver->tap(view.get(), slot(n).topLeft() + QPointF(12, 12));
    QStringList expected;
    for (int n = 1; n <= 9; ++n)
        expected << QString("touch 3 %1").arg(n);
    EXPECT_EQ(delegate.calls, expected);

    view.reset();
    delegate.calls.clear();
    make("7");
    // One tap near the corner and one at the centre of the 674x910 canvas: wherever a static page
    // is touched, the slot number is 0.
    driver->tap(view.get(), QPointF(3, 3));
    driver->tap(view.get(), QPointF(337, 455));
    EXPECT_EQ(delegate.calls, QStringList({"touch 3 0", "touch 3 0"}));
}

TEST_P(CellGestureTest, AStyleOutsideTheTableReportsNoGesture) {
    make("9");
    // The same view gets a tap, a long press and a leftward swipe of 100 points, so each kind of
    // gesture is tried on a style that has no slots.
    driver->tap(view.get(), QPointF(337, 455));
    driver->longPress(view.get(), QPointF(337, 455), 0.5);
    driver->swipe(view.get(), QPointF(400, 100), QPointF(300, 100));
    EXPECT_TRUE(delegate.calls.isEmpty());
}

TEST_P(CellGestureTest, TheMarksButtonAsksForTheMissingPictureAndTheSameAreaElsewhereIsATap) {
    // Slot 1 misses "%@.jpg"; slot 2 has its picture and so no mark.
    DBSettingsFees::insert(dish("M", "3", 1, "3"));
    // The dish has hasImage "3", which asks for both pictures. Only the landscape one, with the
    // "h" prefix, is written, so the portrait one is missing and the button must report mode 1.
    writePicture("hM.jpg");
    DBSettingsFees::insert(dish("P", "3", 2, "1"));
    writePicture("P.jpg");
    make("1");
    QWidget* mark = View::viewWithTag(slotView(1), QvCellView::missingMarkTag);
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(View::viewWithTag(slotView(2), QvCellView::missingMarkTag), nullptr);
    EXPECT_TRUE(View::viewWithTag(mark, QvCellView::portraitMissingTag)->isVisible());
    EXPECT_FALSE(View::viewWithTag(mark, QvCellView::landscapeMissingTag)->isVisible());

    // After the request the mark itself stays. Its portrait part is hidden and a spinner runs in
    // its place.
    driver->tap(view.get(), view->downloadButtonArea(1).center());
    EXPECT_EQ(delegate.calls, QStringList({"down M 1"}));
    EXPECT_FALSE(View::viewWithTag(mark, QvCellView::portraitMissingTag)->isVisible());
    auto* spinner = mark->findChild<platform::Spinner*>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(View::frame(spinner), QRectF(30, 0, 84, 84));

    delegate.calls.clear();
    // Slot 2 has no mark, so the place where its button would be counts as a plain tap. The second
    // tap is 5 points outside the button of slot 1 and must also fall through to the slot.
    driver->tap(view.get(), view->downloadButtonArea(2).center());
    driver->tap(view.get(), view->downloadButtonArea(1).topLeft() - QPointF(5, 5));
    EXPECT_EQ(delegate.calls, QStringList({"touch 3 2", "touch 3 1"}));
}

TEST_P(CellGestureTest, DraggingADishOntoAnotherSlotExchangesTheViews) {
    for (int n = 1; n <= 4; ++n)
        DBSettingsFees::insert(dish(QString("D%1").arg(n), "3", n));
    make("4");
    // Both pointers are taken before the drag, since a tag lookup afterwards finds the exchanged
    // views. Frames and tags must swap together, or later taps would report the wrong slot.
    QWidget* two = slotView(2);
    QWidget* four = slotView(4);
    dragSlot(slot(2).center(), slot(4).center());
    EXPECT_EQ(delegate.calls, QStringList({"change 3 2 4"}));
    EXPECT_EQ(View::frame(two), slot(4));
    EXPECT_EQ(View::frame(four), slot(2));
    EXPECT_EQ(slotView(4), two);
    EXPECT_EQ(slotView(2), four);
    // The view still remembers the dragged slot and the rectangle it started from after the drop,
    // while the wobble and the action state have ended.
    EXPECT_EQ(view->shakeView(), two);
    EXPECT_EQ(view->shakeRect(), slot(2));
    EXPECT_FALSE(platform::Shake::isShaking(two));
    EXPECT_FALSE(view->isAction());
}

TEST_P(CellGestureTest, ADishDroppedOnItsOwnSlotOrOutsideGoesBack) {
    for (int n = 1; n <= 4; ++n)
        DBSettingsFees::insert(dish(QString("D%1").arg(n), "3", n));
    make("4");
    const QRectF home = View::frame(slotView(2));
    dragSlot(slot(2).center(), slot(2).center() + QPointF(20, 15));
    EXPECT_EQ(View::frame(slotView(2)), home);
    // Outside every slot: the gap between slots or beyond the canvas.
    QPointF outside(-1, -1);
    // Scans the canvas in steps of 2 points for the first one that belongs to no slot. The break
    // leaves only the inner loop; the outer one stops because outside.x() is no longer negative.
    for (int y = 0; y < 910 && outside.x() < 0; y += 2) {
        for (int x = 0; x < 674; x += 2) {
            if (view->slotAtPoint(QPointF(x, y)) == 0) {
                outside = QPointF(x, y);
                break;
            }
        }
    }
    ASSERT_GE(outside.x(), 0);
    dragSlot(slot(2).center(), outside);
    EXPECT_EQ(View::frame(slotView(2)), home);
    EXPECT_TRUE(delegate.calls.isEmpty()) << delegate.calls.join(", ").toStdString();
}

TEST_P(CellGestureTest, OnePictureAndStaticPagesStartNoDrag) {
    DBSettingsFees::insert(dish("D1", "3", 1));
    for (const char* style : {"0", "7"}) {
        view.reset();
        make(style);
        dragSlot(slot(1).center(), slot(1).center() + QPointF(0, 200));
        // A null shake view proves that the drag never began. The frame check alone would also
        // pass for a drag that began and went back.
        EXPECT_EQ(view->shakeView(), nullptr) << style;
        EXPECT_EQ(View::frame(View::viewWithTag(view.get(), 1000)), slot(1)) << style;
    }
    EXPECT_TRUE(delegate.calls.isEmpty()) << delegate.calls.join(", ").toStdString();
}

TEST_P(CellGestureTest, ListRowColoursStayWithTheirPlacesAfterAnExchange) {
    DBSettingsFees::insert(dish("R1", "3", 1));
    DBSettingsFees::insert(dish("R2", "3", 2));
    make("6");
    auto colourAt = [&](int n) { return static_cast<View*>(slotView(n))->backgroundColor(); };
    const QColor odd = colourAt(1), even = colourAt(2);
    // If both rows had the same colour, the checks after the exchange could not tell a moved
    // colour from one that stayed.
    ASSERT_NE(odd, even);
    dragSlot(slot(1).center(), slot(2).center());
    EXPECT_EQ(delegate.calls, QStringList({"change 3 1 2"}));
    EXPECT_EQ(colourAt(1), odd);
    EXPECT_EQ(colourAt(2), even);
}

TEST_P(CellGestureTest, AListRowSwipedLeftFurtherThan35PointsIsReportedOnce) {
    DBSettingsFees::insert(dish("R1", "3", 1));
    DBSettingsFees::insert(dish("R2", "3", 2));
    make("6");
    const QPointF start = slot(2).center();
    // The limit is on the leftward distance alone and is exclusive: 36 points count and 35 do not.
    // The last case travels 50 points in all but only 30 to the left, so it reports nothing.
    const struct {
        QPointF by;
        QStringList calls;
    } cases[] = {
        {{-36, 10}, {"del 3 2"}},
        {{-80, -6}, {"del 3 2"}}, // once, however far it goes
        {{36, 0}, {}},
        {{-35, 0}, {}},
        {{-30, 40}, {}},
    };
    for (const auto& c : cases) {
        delegate.calls.clear();
        driver->swipe(view.get(), start, start + c.by, 6);
        EXPECT_EQ(delegate.calls, c.calls) << c.by.x() << "," << c.by.y();
    }
}

// Every test in the fixture runs once per pointer kind, and the lambda gives the two runs readable
// name suffixes.
INSTANTIATE_TEST_SUITE_P(Pointers, CellGestureTest, ::testing::Values(Pointer::Mouse, Pointer::Touch),
                         [](const auto& info) { return info.param == Pointer::Mouse ? "Mouse" : "Touch"; });
