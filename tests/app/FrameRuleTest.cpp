/*
 * Checks how the lock setting and an orientation number from 1 to 4 decide a screen's frame, which
 * turns are allowed, and how the root controller passes a rotation on to its open screens. The
 * first two tests call the rule directly with tables. The others build a real controller on the
 * app fixture, and put mode, data, settings rows and held orientation in place before constructing
 * it, because the cover is already built when the constructor returns. The animation tests switch
 * the animator from instant to timed so that the state in the middle of a slide can be seen.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "menubook/FlipperPage.h"
#include "menubook/FlipperSlide.h"
#include "menubook/FlipperType.h"
#include "platform/View.h"
#include "support/InputDriver.h"

using platform::Device;
using platform::View;

namespace {
// The two frames are not each other with the sides swapped: 1004 stands against 1024 and 748
// against 768. A landscape frame can't be had by transposing the portrait one.
const QRectF portrait(0, 0, 768, 1004);
const QRectF landscape(0, 0, 1024, 748);
} // namespace

TEST(ScreenFrameRule, FrameAndOrientationForEachLockAndOrientation) {
    // Lock 1 lets 1 and 2 through and turns 3 and 4 into 1; lock 2 lets 3 and 4 through and turns
    // 1 and 2 into 4. Lock 3 follows the status, and so do 0 and 7, which stand for values outside
    // 1 to 3.
    const struct {
        int lock, status;
        QRectF frame;
        int forced; // the orientation passed with the forced orientation
    } cases[] = {
        {1, 1, portrait, 1},  {1, 2, portrait, 2},  {1, 3, portrait, 1},  {1, 4, portrait, 1},
        {2, 1, landscape, 4}, {2, 2, landscape, 4}, {2, 3, landscape, 3}, {2, 4, landscape, 4},
        {3, 1, portrait, 1},  {3, 2, portrait, 2},  {3, 3, landscape, 3}, {3, 4, landscape, 4},
        {0, 2, portrait, 2},  {7, 4, landscape, 4},
    };
    for (const auto& c : cases) {
        // The flag changes the orientation handed on, not the frame. With lock 2 and status 1 both
        // calls give the landscape frame, but the forced one reports 4 and the plain one still
        // reports 1.
        const ScreenFrame forced = ScreenFrameRule::apply(c.status, c.lock, true);
        const ScreenFrame plain = ScreenFrameRule::apply(c.status, c.lock, false);
        EXPECT_EQ(forced.frame, c.frame) << "lock " << c.lock << " status " << c.status;
        EXPECT_EQ(plain.frame, c.frame) << "lock " << c.lock << " status " << c.status;
        EXPECT_EQ(forced.orientation, c.forced) << "lock " << c.lock << " status " << c.status;
        EXPECT_EQ(plain.orientation, c.status) << "lock " << c.lock << " status " << c.status;
    }
    // The overlay follows the plain orientation only.
    EXPECT_EQ(ScreenFrameRule::overlayFrame(2), portrait);
    EXPECT_EQ(ScreenFrameRule::overlayFrame(4), landscape);
}

TEST(ScreenFrameRule, RotationAllowedByTheLock) {
    const struct {
        int lock;
        QList<int> allowed;
        // One bit per orientation number: 1 and 2 give 2 + 4 = 6, 3 and 4 give 8 + 16 = 24, and
        // all four give 30.
        int mask;
    } cases[] = {{1, {1, 2}, 6}, {2, {3, 4}, 24}, {3, {1, 2, 3, 4}, 30}, {0, {1, 2, 3, 4}, 30}};
    for (const auto& c : cases) {
        // Walks all four targets, so a refused orientation is checked as well as an allowed one.
        for (int target = 1; target <= 4; ++target)
            EXPECT_EQ(ScreenFrameRule::allows(c.lock, target), c.allowed.contains(target))
                << c.lock << " " << target;
        EXPECT_EQ(ScreenFrameRule::supportedOrientations(c.lock), c.mask);
    }
}

// The cover takes the frame of the lock but the status bar's orientation as it is.
TEST_F(AppTest, FirstCoverFollowsTheLockButKeepsTheHeldOrientation) {
    // In the first two rows the held orientation contradicts the lock, so a cover that took both
    // values from the same source would fail one of the two checks.
    const struct {
        QString lock;
        int held;
        QRectF frame;
    } cases[] = {{"1", 3, portrait}, {"2", 1, landscape}, {"3", 4, landscape}};
    useNormalMode();
    createData();
    for (const auto& c : cases) {
        DBSetting::updateWithItem("方向调整", c.lock);
        Device::instance().requestOrientation(c.held);
        RootViewController root;
        ASSERT_NE(root.flipperSlide(), nullptr);
        EXPECT_EQ(View::frame(root.flipperSlide()), c.frame) << c.lock.toStdString();
        EXPECT_EQ(root.flipperSlide()->interfaceOrientation(), c.held) << c.lock.toStdString();
    }
}

namespace {
// A stand-in screen that notes when it is laid out again, and what the
// rotation state row said at that moment.
struct Relayouts {
    QStringList order;
    QStringList rotationState;
    QList<int> orientations;
};

// Registers a view under a screen with a callback that records each relayout. Without a view it
// makes a plain one owned by root, in the portrait frame, so that a landscape frame seen later
// must come from the rotation. The callback copies the name but holds the record by reference, so
// no rotation may reach root once the record is gone.
QWidget* watch(RootViewController& root, Screen screen, const QString& name, Relayouts& seen,
               QWidget* view = nullptr) {
    if (!view) {
        view = new QWidget(&root);
        View::setFrame(view, QRectF(0, 0, 768, 1004));
    }
    root.screens().set(screen, view, [&seen, name](int orientation) {
        seen.order.append(name);
        // Read inside the callback because the row changes in the middle of a rotation; reading it
        // afterwards would show just the final value. A missing row is noted as an empty text.
        seen.rotationState.append(DBSetting::find("旋转状态").value_or(""));
        seen.orientations.append(orientation);
    });
    return view;
}
} // namespace

TEST_F(AppTest, RotationReframesTheOpenScreensInTheirFixedOrder) {
    useNormalMode();
    RootViewController root;
    Relayouts seen;
    // Opened in another order than the rotation order.
    QWidget* form = watch(root, Screen::openDeskView, "openDeskView", seen);
    QWidget* bill = watch(root, Screen::chooseFeesView, "chooseFeesView", seen);
    QWidget* lock = watch(root, Screen::lockView, "lockView", seen);
    QWidget* book = watch(root, Screen::flipperPage, "flipperPage", seen);
    // Passes the controller's own cover, so that the real widget is reframed while its relayout is
    // recorded.
    watch(root, Screen::flipperSlide, "flipperSlide", seen, root.flipperSlide());

    // Asking the device is enough to reach the controller, and all the relayouts have run by the
    // time the call returns.
    ASSERT_TRUE(Device::instance().requestOrientation(3));
    EXPECT_EQ(seen.order,
              QStringList({"flipperSlide", "flipperPage", "chooseFeesView", "lockView", "openDeskView"}));
    // "旋转状态" turns "1" just before the menu book is laid out.
    EXPECT_EQ(seen.rotationState, QStringList({"0", "1", "1", "1", "1"}));
    for (QWidget* view : {form, bill, lock, book, static_cast<QWidget*>(root.flipperSlide())})
        EXPECT_EQ(View::frame(view), landscape);

    // Under lock 1 a landscape target changes no frame; the screens still hear it.
    DBSetting::updateWithItem("方向调整", "1");
    EXPECT_FALSE(root.shouldAutorotateToInterfaceOrientation(4));
    // The first rotation left the book in landscape. Back in portrait, it would show an unwanted
    // reframe.
    View::setFrame(book, portrait);
    // Empties the same object the callbacks refer to, so they go on recording into it.
    seen = {};
    // Called directly, past the refusal just checked, to see what the rotation step itself does
    // under the lock.
    root.willRotateToInterfaceOrientation(4);
    EXPECT_EQ(View::frame(book), portrait);
    EXPECT_EQ(seen.orientations, QList<int>({4, 4, 4, 4, 4}));
}

TEST_F(AppTest, RotationWithoutTheMenuBookLeavesTheRotationStateAlone) {
    useNormalMode();
    RootViewController root;
    // No menu book is registered here, so the step that writes "1" to the row has no occasion to
    // run, yet the cover is still reframed.
    root.willRotateToInterfaceOrientation(3);
    EXPECT_EQ(DBSetting::find("旋转状态"), "0");
    EXPECT_EQ(View::frame(root.flipperSlide()), landscape);
    EXPECT_EQ(root.flipperSlide()->interfaceOrientation(), 3);
}

TEST_F(AppTest, SlideAndFadeTransitions) {
    useNormalMode();
    RootViewController root;
    // With instant animation the start frame could not be observed. The switch is static and
    // outlives this controller, so it is turned back on after the slides.
    platform::Animator::setInstant(false);
    auto* view = new QWidget(&root);
    View::setFrame(view, portrait);

    root.donghuaWithView(view, 2); // starts off to the left
    // The start lies one and a half widths to the left: -1.5 * 768 = -1152. Kind 1 below runs the
    // other way and ends at this same place.
    EXPECT_EQ(View::frame(view), QRectF(-1152, 0, 768, 1004));
    platform::Animator::finish(view);
    EXPECT_EQ(View::frame(view), portrait);

    root.donghuaWithView(view, 1);
    platform::Animator::finish(view);
    EXPECT_EQ(View::frame(view), QRectF(-1152, 0, 768, 1004));
    platform::Animator::setInstant(true);

    // The fade exchanges the two views' places in the stacking order.
    auto* below = new QWidget(&root);
    auto* above = new QWidget(&root);
    auto stacking = [&root](QWidget* w) {
        // Qt draws later children over earlier ones, so a higher index means nearer the front.
        return root.children().indexOf(w);
    };
    ASSERT_LT(stacking(below), stacking(above));
    root.jiandandonghuaWithView(below, above, 2);
    EXPECT_GT(stacking(below), stacking(above));
    root.jiandandonghuaWithView(below, nullptr, 2); // the category home screen is never there
    EXPECT_GT(stacking(below), stacking(above));

    // Cleared first, so that the true read below can only come from the clean-up.
    root.flipperSlide()->setIsPan(false);
    root.donghuaend2();
    EXPECT_TRUE(root.flipperSlide()->isPan());
}

// The clean-ups that would end a change to the category home screen: the
// screen it replaced goes, the other stays, and the home screen may be swiped.
TEST_F(AppTest, TheHomeScreensCleanUpsDropTheScreenItReplacedAndTurnItsSwipeOn) {
    useNormalMode();
    createData();
    const struct {
        const char* what;
        void (RootViewController::*step)();
        Screen dropped, kept;
    } cases[] = {
        {"donghuaend1", &RootViewController::donghuaend1, Screen::flipperSlide, Screen::flipperPage},
        {"jiandandonghuaend", &RootViewController::jiandandonghuaend, Screen::flipperPage,
         Screen::flipperSlide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each clean-up also runs without a home screen, where it must still drop the old screen
        // and has no swipe to turn on.
        for (const bool withHome : {true, false}) {
            RootViewController root;
            ASSERT_NE(root.flipperSlide(), nullptr);
            root.screens().put(Screen::flipperPage, new FlipperPage(portrait, &root));
            auto* home = withHome ? new FlipperType(portrait, &root) : nullptr;
            if (home)
                root.screens().put(Screen::flipperType, home);
            // A QPointer turns null when its widget is deleted, so both screens can be examined
            // after the step without touching freed memory.
            QPointer<QWidget> dropped = root.screens().view(c.dropped);
            QPointer<QWidget> kept = root.screens().view(c.kept);

            (root.*c.step)();
            // The dropped screen is deleted later through the event queue, so its pointer is null
            // only after this.
            flushDeletes();
            EXPECT_FALSE(root.screens().isOpen(c.dropped));
            EXPECT_TRUE(dropped.isNull());
            EXPECT_EQ(root.screens().view(c.kept), kept.data());
            // Needed beside the comparison above, which would also hold if both sides were null.
            EXPECT_FALSE(kept.isNull());
            if (home) {
                EXPECT_EQ(root.flipperType(), home);
                EXPECT_TRUE(home->isPan());
            }
        }
    }
}

// In landscape the menu button's panel slides in for 0.3 s; the terminal is
// turned (Ctrl+R) before it has arrived.
TEST_F(AppTest, RotationDuringThePanelsSlideEndsItBeforeTheNewLayout) {
    useNormalMode();
    createData();
    Device::instance().requestOrientation(3);
    RootViewController root;
    Device::instance().setWindow(&root);
    root.show();
    FlipperSlide* cover = root.flipperSlide();
    ASSERT_NE(cover, nullptr);
    ASSERT_EQ(View::frame(cover), landscape);

    platform::Animator::setInstant(false);
    InputDriver input(&root);
    input.tap(cover->homePageButton());
    ASSERT_NE(cover->leftView(), nullptr);
    auto sliding = [](QWidget* view) {
        // Looks through all descendants, so an animation owned by a nested child counts too.
        const auto animations = view->findChildren<QAbstractAnimation*>();
        return std::any_of(animations.begin(), animations.end(),
                           [](QAbstractAnimation* a) { return a->state() == QAbstractAnimation::Running; });
    };
    // Without a slide still running at this point the checks after the turn would prove nothing.
    ASSERT_TRUE(sliding(cover->leftView()));
    ASSERT_TRUE(Device::instance().toggleOrientation());

    const QRectF panel(0, 0, 56, 1004);
    EXPECT_EQ(View::frame(cover), portrait);
    EXPECT_EQ(View::frame(cover->leftView()), panel);
    // 50 + 718 = 768, so the button reaches the right edge and overlaps the 56 wide panel by 6.
    EXPECT_EQ(View::frame(cover->cancelButton()), QRectF(50, 0, 718, 1004));
    EXPECT_EQ(View::frame(cover->homePageButton()), QRectF(60, 20, 35, 35));
    // Nothing of the old slide is left to overwrite the new layout later.
    EXPECT_FALSE(sliding(&root));
    platform::Animator::finishAll(&root);
    EXPECT_EQ(View::frame(cover->leftView()), panel);
    EXPECT_EQ(View::frame(cover->homePageButton()), QRectF(60, 20, 35, 35));
}
