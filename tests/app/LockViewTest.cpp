/*
 * Checks the overlay that blocks the terminal during an operation: its box, spinner, state text
 * and failure buttons, and the device's idle timer, which it holds while spinning. Most tests
 * build the overlay alone and drive it through lock, state update and button calls; others go
 * through the root controller, which opens, replaces and closes it as work messages arrive. The
 * last ones render it to pictures. The settings rows that choose the buttons and the server line
 * are written before the overlay is built.
 */
#include "overlay/LockView.h"
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "overlay/LockDelegate.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Spinner.h"
#include "store/ImageHelper.h"
#include "support/RenderPath.h"
#include "support/TextContrast.h"

#include <memory>

using platform::Device;
using platform::View;

namespace {

// Keeps the answers in the order of the presses: true for retry, false for skip.
class RecordingLockDelegate : public LockDelegate {
public:
    void clickShowReDownLoadButton(bool retry) override { answers.append(retry); }
    QList<bool> answers;
};

// The constructor only gets the frame; the second call lays out the views for the same
// orientation, so both must be given matching values. The overlay has no parent and belongs to the
// caller.
std::unique_ptr<LockView> makeOverlay(int orientation = 1) {
    auto overlay = std::make_unique<LockView>(QRectF(QPointF(), Device::screenSize(orientation)));
    overlay->initalizeViewsWithInterfaceOrientation(orientation);
    return overlay;
}

// Asks whether the view would be seen if the ancestor were shown. These overlays are often never
// shown themselves, and plain isVisible would then be false for everything in them. A null view
// counts as not shown.
bool shown(QWidget* view, QWidget* in) {
    return view && view->isVisibleTo(in);
}

} // namespace

class LockViewTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        createData();
    }
};

TEST_F(LockViewTest, LockingWithoutSpinnerShowsNothingAndLeavesTheIdleTimer) {
    auto overlay = makeOverlay();
    EXPECT_FALSE(shown(overlay->showView(), overlay.get()));
    // The second flag asks for the spinner. Without it the overlay is locked, but has neither box
    // nor spinner and leaves the device alone.
    overlay->lock(true, false);
    EXPECT_TRUE(overlay->isLock());
    EXPECT_FALSE(shown(overlay->showView(), overlay.get()));
    EXPECT_EQ(overlay->avt(), nullptr);
    EXPECT_FALSE(Device::instance().isIdleTimerDisabled());
}

TEST_F(LockViewTest, SpinningShowsTheBoxAndKeepsTheScreenAwakeUntilUnlocked) {
    auto overlay = makeOverlay();
    overlay->lock(true, true);
    EXPECT_TRUE(shown(overlay->showView(), overlay.get()));
    // Centred in the 768 x 1004 overlay: (768 - 280) / 2 = 244 and (1004 - 180) / 2 = 412. The
    // spinner sits at the box's middle, 244 + 140 = 384 and 412 + 90 = 502.
    EXPECT_EQ(View::frame(overlay->showView()), QRectF(244, 412, 280, 180));
    EXPECT_EQ(overlay->showServerIP()->text(), " 从 10.0.0.5 :");
    ASSERT_NE(overlay->avt(), nullptr);
    EXPECT_TRUE(overlay->avt()->isAnimating());
    EXPECT_EQ(View::frame(overlay->avt()).center(), QPointF(384, 502));
    EXPECT_TRUE(Device::instance().isIdleTimerDisabled());

    // The second argument marks a failure and turns the text red; the next call checks that an
    // ordinary message turns it white again.
    overlay->updateState("连接失败", true);
    EXPECT_EQ(overlay->showNowStateLable()->text(), "连接失败");
    EXPECT_EQ(overlay->showNowStateLable()->textColor(), QColor(Qt::red));
    overlay->updateState("TBMC", false);
    EXPECT_EQ(overlay->showNowStateLable()->textColor(), QColor(Qt::white));

    // Unlocking hides the box but not these buttons, so they can't be children of the box: a
    // hidden parent would make them count as hidden too.
    overlay->showReDownLoadButton(true);
    overlay->lock(false, true);
    EXPECT_FALSE(overlay->isLock());
    EXPECT_EQ(overlay->avt(), nullptr);
    EXPECT_FALSE(shown(overlay->showView(), overlay.get()));
    EXPECT_FALSE(Device::instance().isIdleTimerDisabled());
    // The failure buttons keep their state.
    EXPECT_TRUE(shown(overlay->reDownLoadButton(), overlay.get()));
}

TEST_F(LockViewTest, AnOverlayThatGoesAwaySpinningGivesTheIdleTimerBack) {
    auto overlay = makeOverlay();
    overlay->lock(true, true);
    // Destroyed without an unlock. The idle timer belongs to the device, so a flag left set would
    // outlast the overlay and keep the screen awake.
    overlay.reset();
    EXPECT_FALSE(Device::instance().isIdleTimerDisabled());
}

TEST_F(LockViewTest, FailureButtonsForEachLinkThatFailed) {
    const struct {
        const char* socketOrFtp; // nullptr: no such row
        bool skipOffered;
    } cases[] = {{"Sockect", false}, {"Ftp", true}, {"", true}, {nullptr, true}};
    // Only the value "Sockect", spelled like that, withholds the skip button; "Ftp", an empty
    // value and a missing row all offer it.
    for (const auto& c : cases) {
        if (c.socketOrFtp)
            DBSetting::updateWithItem("SocketOrFtp", c.socketOrFtp);
        else
            DBHelper::run("DELETE FROM TabSetting WHERE Item = 'SocketOrFtp'");
        // A std::string can't be made from a null pointer, so the missing row gets a label of its
        // own.
        const std::string label = c.socketOrFtp ? c.socketOrFtp : "(missing)";
        auto overlay = makeOverlay();
        RecordingLockDelegate delegate;
        overlay->setLockDelegate(&delegate);
        overlay->lock(true, true);
        overlay->showReDownLoadButton(true);

        platform::Button* retry = overlay->reDownLoadButton();
        platform::Button* skip = overlay->notDownLoadButton();
        EXPECT_TRUE(shown(retry, overlay.get())) << label;
        EXPECT_EQ(shown(skip, overlay.get()), c.skipOffered) << label;
        EXPECT_FALSE(shown(overlay->avt(), overlay.get())) << label;
        EXPECT_EQ(retry->title(), "下载重试");
        EXPECT_EQ(skip->title(), " 跳  过 ");
        const QRectF box = View::frame(overlay->showView());
        if (c.skipOffered) {
            // Two buttons 90 wide with 20 between them leave 40 at each side: 40 + 90 + 20 + 90 +
            // 40 = 280, the box's width.
            EXPECT_EQ(View::frame(retry), QRectF(box.x() + 40, box.y() + 85, 90, 40)) << label;
            EXPECT_EQ(View::frame(skip), QRectF(box.x() + 150, box.y() + 85, 90, 40)) << label;
        } else {
            // Alone, the button is larger and centred on the box: 384 - 50 = 334 and 502 - 25 =
            // 477.
            EXPECT_EQ(View::frame(retry), QRectF(334, 477, 100, 50)) << label;
        }

        // The recording delegate does nothing but note the answer, so the buttons stay up and skip
        // can still be pressed after retry.
        InputDriver(retry).tap(retry);
        if (c.skipOffered)
            InputDriver(skip).tap(skip);
        EXPECT_EQ(delegate.answers, c.skipOffered ? QList<bool>({true, false}) : QList<bool>{true}) << label;

        // Puts both buttons away and brings the spinner back, as when a retry begins.
        overlay->showReDownLoadButton(false);
        EXPECT_FALSE(shown(retry, overlay.get())) << label;
        EXPECT_FALSE(shown(skip, overlay.get())) << label;
        EXPECT_TRUE(shown(overlay->avt(), overlay.get())) << label;
    }
}

TEST_F(LockViewTest, RotationRecentresTheBoxAndMovesTheButtonsWithIt) {
    DBSetting::updateWithItem("SocketOrFtp", "Ftp");
    auto overlay = makeOverlay(1);
    overlay->lock(true, true);
    overlay->showReDownLoadButton(true);
    // The overlay gets its new size first, because the box is then centred in it: (1024 - 280) / 2
    // = 372 and (748 - 180) / 2 = 284. The buttons keep their offsets in the box, so retry lands
    // at 372 + 40 = 412 and 284 + 85 = 369.
    View::setFrame(overlay.get(), QRectF(0, 0, 1024, 748));
    overlay->reSetFrameWithInterfaceOrientation(3);
    EXPECT_EQ(View::frame(overlay->showView()), QRectF(372, 284, 280, 180));
    EXPECT_EQ(View::frame(overlay->reDownLoadButton()), QRectF(412, 369, 90, 40));
    EXPECT_EQ(View::frame(overlay->notDownLoadButton()), QRectF(522, 369, 90, 40));
    EXPECT_EQ(View::frame(overlay->avt()).center(), QPointF(512, 374));
}

TEST_F(LockViewTest, RootControllerReplacesAndClosesItsOverlay) {
    RootViewController root;
    root.openLockView("同步包房状态", true);
    LockView* first = root.lockView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(View::frame(first), QRectF(0, 0, 768, 1004));
    EXPECT_EQ(first->showNowStateLable()->text(), "同步包房状态");
    EXPECT_TRUE(first->isLock());

    root.openLockView(QString(), true, true); // an operation with retry
    EXPECT_NE(root.lockView(), first);
    // The false marks the step as failed, which shows its message in red; the "GQ" message that
    // follows must not replace it.
    root.runingWorkWithSender("DOWN", false, "TBMC 超时");
    EXPECT_EQ(root.lockView()->showNowStateLable()->text(), "TBMC 超时");
    EXPECT_EQ(root.lockView()->showNowStateLable()->textColor(), QColor(Qt::red));
    root.beginWorkWithSender("GQ", "ignored");
    EXPECT_EQ(root.lockView()->showNowStateLable()->text(), "TBMC 超时");
    root.againConnWorkWithMessage();
    EXPECT_TRUE(shown(root.lockView()->reDownLoadButton(), root.lockView()));
    // The controller hears the buttons; a press puts them away until the next failure.
    EXPECT_EQ(root.lockView()->lockDelegate(), &root);
    DBSetting::updateWithItem("SocketOrFtp", "Ftp");
    root.lockView()->reDownLoadButton()->click();
    EXPECT_FALSE(shown(root.lockView()->reDownLoadButton(), root.lockView()));

    root.closeLockView();
    EXPECT_EQ(root.lockView(), nullptr);
    EXPECT_FALSE(Device::instance().isIdleTimerDisabled());

    // An operation without a result of its own never leaves the overlay up.
    root.openLockView("呼叫:加水", true);
    // A failed end closes the overlay and hands its message to an alert, so the user still learns
    // why.
    root.endWorkWithSender("KHFW", false, "连接失败");
    EXPECT_EQ(root.lockView(), nullptr);
    ASSERT_NE(alerts.open(), nullptr);
    EXPECT_EQ(alerts.open()->title, "警告");
    EXPECT_EQ(alerts.open()->message, "连接失败");
}

TEST_F(LockViewTest, RendersTheOverlayOverTheCover) {
    // With this value both failure buttons appear in the second picture.
    DBSetting::updateWithItem("SocketOrFtp", "Ftp");
    RootViewController root;
    root.show();
    root.openLockView("正在下载 01001.jpg", true);
    QImage busy = ImageHelper::imageFromView(&root);
    ASSERT_EQ(busy.size(), QSize(768, 1004));
    busy.save(renderDir() + "/terminal-lock-busy.png");
    root.lockView()->updateState("下载失败 01001.jpg", true);
    root.againConnWorkWithMessage();
    ImageHelper::imageFromView(&root).save(renderDir() + "/terminal-lock-retry.png");
}

// Over the lightest screen, in both orientations: the box's texts stay
// readable, and without a server address (show mode) no "从 :" line is left.
TEST_F(LockViewTest, TheBoxReadsWellOverAWhiteScreenAndNamesOnlyAServerItHas) {
    const struct {
        const char* serverip;
        const char* line; // empty: no line
    } cases[] = {{"10.0.0.5", " 从 10.0.0.5 :"}, {"", ""}, {"  ", ""}};
    for (const auto& c : cases) {
        // An address of blanks only counts as none, just like an empty one.
        env.setSettingsApp("serverip", c.serverip);
        for (const int orientation : {1, 3}) {
            SCOPED_TRACE(std::string("serverip \"") + c.serverip + "\", orientation " +
                         std::to_string(orientation));
            QWidget screen;
            // Lets Qt show and lay out the widget without putting a window on the display.
            screen.setAttribute(Qt::WA_DontShowOnScreen);
            screen.resize(Device::screenSize(orientation).toSize());
            // Ordinary state text is white, so a white ground behind the overlay is the hardest
            // case for reading it.
            View::setPaletteColor(&screen, QPalette::Window, Qt::white);
            screen.setAutoFillBackground(true);
            // Owned by the screen, so it goes away with it at the end of each turn, still
            // spinning.
            auto* overlay = new LockView(QRectF(QPointF(), Device::screenSize(orientation)), &screen);
            overlay->initalizeViewsWithInterfaceOrientation(orientation);
            overlay->lock(true, true);
            overlay->updateState("刷新数据", false);
            screen.show();
            const bool named = *c.line != 0;
            EXPECT_EQ(shown(overlay->showServerIP(), &screen), named);
            if (named) {
                EXPECT_EQ(overlay->showServerIP()->text(), c.line);
            }
            // Taken from the whole screen, so the text is judged against the overlay as blended
            // with the white behind it.
            const QImage shot = screen.grab().toImage();
            const QList<TextContrast> unreadable = unreadableTexts(&screen, shot);
            EXPECT_TRUE(unreadable.isEmpty()) << describe(unreadable);
            // Only the pictures without a server line are saved. Both blank addresses write to the
            // same two names, so the later one's pictures remain.
            if (named)
                continue;
            shot.save(renderDir() + (orientation == 1 ? "/terminal-lock-noserver-portrait.png"
                                                      : "/terminal-lock-noserver-landscape.png"));
        }
    }
}
