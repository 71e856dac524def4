/*
 * Presents a popover with two bar buttons and one button in its content, once for mouse and once
 * for touch. Each handler adds a word to one shared list, which thus records which taps got
 * through and in what order. The same three taps are made locked and then unlocked, before a
 * button is removed.
 */
#include "platform/Button.h"
#include "platform/Popover.h"
#include "platform/View.h"
#include "support/InputDriver.h"

using platform::Popover;

// A bar button taken away leaves the other; a locked popover lets no touch
// reach its bar buttons or its content, and an unlocked one all of them.
TEST(Popover, BarButtonsComeAndGoAndALockKeepsEveryTouchFromThem) {
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        QWidget window;
        window.resize(1024, 748);
        window.show();
        auto* content = new QWidget;
        auto* inside = new platform::Button(content);
        platform::View::setFrame(inside, QRectF(10, 10, 100, 40));
        Popover popover(content);
        popover.setContentSize({300, 200});
        QStringList pressed;
        popover.setBarButton(Popover::BarSide::Left, "新建", [&] { pressed << "left"; });
        popover.setBarButton(Popover::BarSide::Right, "保存", [&] { pressed << "right"; });
        QObject::connect(inside, &platform::Button::touchUpInside, [&] { pressed << "content"; });
        popover.presentFromRect(QRectF(425, 0, 1, 54), &window);
        InputDriver input(&window, pointer);

        popover.setLocked(true);
        // A button set while locked is locked too.
        popover.setBarButton(Popover::BarSide::Left, "取消", [&] { pressed << "left"; });
        // The button is asked for afresh at each tap, so the test doesn't depend on whether
        // setting it again reuses the old widget.
        input.tap(popover.barButton(Popover::BarSide::Left));
        input.tap(popover.barButton(Popover::BarSide::Right));
        input.tap(inside);
        EXPECT_TRUE(pressed.isEmpty());
        // Taps on a locked popover must not dismiss it either.
        EXPECT_TRUE(popover.isPresented());

        popover.setLocked(false);
        input.tap(popover.barButton(Popover::BarSide::Left));
        input.tap(popover.barButton(Popover::BarSide::Right));
        input.tap(inside);
        // Exactly one entry per tap: a touch held back during the lock and delivered later would
        // show up as an extra word.
        EXPECT_EQ(pressed, QStringList({"left", "right", "content"}));

        popover.removeBarButton(Popover::BarSide::Right);
        EXPECT_EQ(popover.barButton(Popover::BarSide::Right), nullptr);
        ASSERT_NE(popover.barButton(Popover::BarSide::Left), nullptr);
        // Both left handlers add the same word, so the title is what proves that the button set
        // under the lock took over.
        EXPECT_EQ(popover.barButton(Popover::BarSide::Left)->title(), "取消");
        // Removing a button that is already gone must do no harm.
        popover.removeBarButton(Popover::BarSide::Right);
    }
}
