#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/OverlayAlertPresenter.h"
#include "platform/Popover.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/View.h"
#include "support/InputDriver.h"
#include "support/TestWait.h"

using platform::Alert;
using platform::AlertPresenter;

TEST(RecordingAlertPresenter, AnswersTheNewestOpenAlertByIndex) {
    QList<QString> answers;
    {
        platform::RecordingAlertPresenter alerts;
        EXPECT_EQ(&AlertPresenter::current(), &alerts);
        AlertPresenter::showMessage("提示", "请设置服务器IP", "好");
        Alert sheet;
        sheet.title = "确定要注销当前用户吗?";
        sheet.buttons = {"注销!", "取消"};
        sheet.style = Alert::Style::ActionSheet;
        sheet.answered = [&](int i) {
            answers.append(QString("sheet %1").arg(i));
        };
        AlertPresenter::current().show(sheet);

        ASSERT_EQ(alerts.shown().size(), 2);
        EXPECT_EQ(alerts.shown().first().message, "请设置服务器IP");
        EXPECT_FALSE(alerts.answer(2)); // no such button
        EXPECT_TRUE(alerts.answer(0));
        EXPECT_EQ(answers, QList<QString>{"sheet 0"});
        // The sheet is answered; the message below it is next.
        ASSERT_NE(alerts.open(), nullptr);
        EXPECT_EQ(alerts.open()->title, "提示");
        EXPECT_TRUE(alerts.answer(QString("好")));
        EXPECT_EQ(alerts.open(), nullptr);
        EXPECT_FALSE(alerts.answer(0));
    }
    // Gone again with the fake.
    EXPECT_EQ(dynamic_cast<platform::RecordingAlertPresenter*>(&AlertPresenter::current()), nullptr);
}

TEST(OverlayAlertPresenter, ShowsInTheWindowAndAnswersWithTheButtonTapped) {
    QWidget window;
    window.resize(768, 1004);
    window.show();
    platform::OverlayAlertPresenter presenter(&window);
    int answer = -1;
    Alert alert;
    alert.title = "通知";
    alert.message = "发送成功!";
    alert.buttons = {"取消", "好"};
    alert.answered = [&](int i) {
        answer = i;
    };
    presenter.show(alert);

    auto* overlay = window.findChild<QWidget*>(platform::OverlayAlertPresenter::overlayName);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), window.rect());
    window.resize(1024, 748);
    EXPECT_EQ(overlay->geometry(), window.rect());
    InputDriver input(&window);
    // Beside the box nothing happens for an alert.
    input.tap(&window, {5, 5});
    EXPECT_EQ(answer, -1);
    input.tap(overlay->findChild<platform::Button*>("platformAlertButton1"));
    EXPECT_EQ(answer, 1);
    flushDeletes();
    EXPECT_EQ(window.findChild<QWidget*>(platform::OverlayAlertPresenter::overlayName), nullptr);

    // An action sheet answers its cancel index when tapped beside it.
    alert.style = Alert::Style::ActionSheet;
    alert.cancelIndex = 0;
    presenter.show(alert);
    overlay = window.findChild<QWidget*>(platform::OverlayAlertPresenter::overlayName);
    ASSERT_NE(overlay, nullptr);
    input.tap(&window, {5, 5});
    EXPECT_EQ(answer, 0);
}

// A question bound to an object leaves the screen, unanswered, with it.
TEST(OverlayAlertPresenter, ABoundAlertClosesUnansweredWhenItsObjectGoes) {
    QWidget window;
    window.resize(768, 1004);
    window.show();
    platform::OverlayAlertPresenter presenter(&window);
    auto* question = new QObject;
    int answers = 0;
    Alert alert;
    alert.title = "互动";
    alert.buttons = {"拒绝", "接受"};
    alert.boundTo = question;
    alert.answered = [&](int) {
        ++answers;
    };
    presenter.show(alert);
    ASSERT_NE(window.findChild<QWidget*>(platform::OverlayAlertPresenter::overlayName), nullptr);
    delete question;
    flushDeletes();
    EXPECT_EQ(window.findChild<QWidget*>(platform::OverlayAlertPresenter::overlayName), nullptr);
    EXPECT_EQ(answers, 0);
}

// A portrait window that platform::Device turns.
class TurningWindow : public ::testing::Test {
protected:
    void SetUp() override {
        device.reset();
        window.resize(768, 1004);
        window.show();
        device.setWindow(&window);
    }
    void TearDown() override { device.reset(); }

    platform::Device& device = platform::Device::instance();
    QWidget window;
};

TEST_F(TurningWindow, StackedAlertsKeepTheirOrder) {
    platform::OverlayAlertPresenter presenter(&window);
    QStringList answers;
    // Two alerts of the same shape: their buttons lie on the same spot.
    for (const QString name : {"older", "newer"}) {
        Alert alert;
        alert.title = "提示";
        alert.buttons = {"好"};
        alert.answered = [&answers, name](int) {
            answers.append(name);
        };
        presenter.show(alert);
    }
    ASSERT_TRUE(device.requestOrientation(3));
    ASSERT_TRUE(device.requestOrientation(1));
    window.resize(1024, 748);

    InputDriver input(&window);
    auto topButton = [this] {
        return window.findChildren<QWidget*>(platform::OverlayAlertPresenter::overlayName)
            .last()
            ->findChild<platform::Button*>("platformAlertButton0");
    };
    input.tap(topButton());
    EXPECT_EQ(answers, QStringList{"newer"});
    flushDeletes();
    input.tap(topButton());
    EXPECT_EQ(answers, QStringList({"newer", "older"}));
}

TEST(Popover, OpensBesideItsAnchorAndATapOutsideDismissesIt) {
    QWidget window;
    window.resize(768, 1004);
    window.show();
    auto* panel = new QWidget(&window);
    platform::View::setFrame(panel, QRectF(0, 0, 56, 1004));
    auto* content = new QWidget;
    platform::Popover popover(content);
    popover.setTitle("本机: 127.0.0.1");
    popover.setContentSize({210, 150});
    int dismissed = 0;
    QObject::connect(&popover, &platform::Popover::dismissedByOutsideTap, [&] { ++dismissed; });

    popover.presentFromRect(QRectF(10, 20, 37, 45), panel);
    ASSERT_TRUE(popover.isVisible());
    EXPECT_EQ(popover.geometry(), window.rect());
    const QRectF frame = popover.panelFrame();
    EXPECT_EQ(popover.arrowDirection(), platform::Popover::ArrowUp);
    EXPECT_GT(frame.top(), 65); // below the anchor
    EXPECT_GE(frame.left(), 0);
    EXPECT_EQ(content->size(), QSize(210, 150));
    EXPECT_GE(frame.height(), 150 + platform::Popover::titleBarHeight);

    // A tap on the panel keeps it; a tap beside it dismisses it.
    InputDriver input(&window);
    input.tap(&window, frame.center());
    EXPECT_TRUE(popover.isPresented());
    input.tap(&window, {700, 900});
    EXPECT_FALSE(popover.isPresented());
    EXPECT_FALSE(popover.isVisible());
    EXPECT_EQ(dismissed, 1);

    // Near the bottom edge it opens above the anchor; dismiss() tells nobody.
    popover.presentFromRect(QRectF(300, 950, 100, 40), &window, platform::Popover::ArrowDown);
    EXPECT_EQ(popover.arrowDirection(), platform::Popover::ArrowDown);
    EXPECT_LT(popover.panelFrame().bottom(), 950);
    popover.dismiss();
    EXPECT_EQ(dismissed, 1);
}

TEST_F(TurningWindow, APopoverFollowsTheViewItWasPresentedFrom) {
    using platform::View;
    // A button at the bottom right in portrait and at the top left in
    // landscape, laid out anew on rotation as the screens do: before the
    // window has its new size, or after.
    const QRectF portraitFrame(700, 900, 40, 40), landscapeFrame(20, 20, 40, 40);
    for (const bool afterTheNewSize : {false, true}) {
        SCOPED_TRACE(afterTheNewSize ? "laid out after the new size" : "laid out before it");
        auto* button = new QWidget(&window);
        View::setFrame(button, portraitFrame);
        const auto place = [=](int orientation) {
            View::setFrame(button,
                           platform::Device::isPortrait(orientation) ? portraitFrame : landscapeFrame);
        };
        if (afterTheNewSize)
            QObject::connect(&device, &platform::Device::didRotate, button,
                             [this, place] { place(device.interfaceOrientation()); });
        else
            QObject::connect(&device, &platform::Device::willRotate, button, place);
        platform::Popover popover(new QWidget);
        popover.setContentSize({200, 150});
        popover.presentFromRect(View::bounds(button), button);
        EXPECT_EQ(popover.arrowDirection(), platform::Popover::ArrowDown);
        EXPECT_LT(popover.panelFrame().bottom(), 900);

        ASSERT_TRUE(device.requestOrientation(3));
        EXPECT_EQ(popover.geometry(), window.rect());
        EXPECT_EQ(popover.arrowDirection(), platform::Popover::ArrowUp);
        EXPECT_GT(popover.panelFrame().top(), 60);
        EXPECT_LT(popover.panelFrame().left(), 200);
        // Still dismissed by a tap beside it, where the panel stood before.
        InputDriver input(&window);
        input.tap(&window, {700, 600});
        EXPECT_FALSE(popover.isPresented());

        // Presented again after the rotation, and turned back.
        popover.presentFromRect(View::bounds(button), button);
        EXPECT_EQ(popover.arrowDirection(), platform::Popover::ArrowUp);
        ASSERT_TRUE(device.requestOrientation(1));
        EXPECT_EQ(popover.arrowDirection(), platform::Popover::ArrowDown);
        EXPECT_GT(popover.panelFrame().bottom(), 700);
        EXPECT_LT(popover.panelFrame().bottom(), 900);

        // Once the view is gone the panel keeps to where the view was last.
        delete button;
        window.resize(1024, 748);
        window.resize(768, 1004);
        EXPECT_EQ(popover.arrowDirection(), platform::Popover::ArrowDown);
        EXPECT_LT(popover.panelFrame().bottom(), 900);
    }
}
