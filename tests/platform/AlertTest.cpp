#include "InputEvents.h"
#include "platform/Button.h"
#include "platform/OverlayAlertPresenter.h"
#include "platform/Popover.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/View.h"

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
    // Beside the box nothing happens for an alert.
    input::press(overlay, {5, 5});
    EXPECT_EQ(answer, -1);
    input::click(overlay->findChild<platform::Button*>("platformAlertButton1"));
    EXPECT_EQ(answer, 1);
    input::flushDeletes();
    EXPECT_EQ(window.findChild<QWidget*>(platform::OverlayAlertPresenter::overlayName), nullptr);

    // An action sheet answers its cancel index when tapped beside it.
    alert.style = Alert::Style::ActionSheet;
    alert.cancelIndex = 0;
    presenter.show(alert);
    overlay = window.findChild<QWidget*>(platform::OverlayAlertPresenter::overlayName);
    ASSERT_NE(overlay, nullptr);
    input::press(overlay, {5, 5});
    EXPECT_EQ(answer, 0);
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
    input::press(&popover, frame.center());
    EXPECT_TRUE(popover.isPresented());
    input::press(&popover, {700, 900});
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
