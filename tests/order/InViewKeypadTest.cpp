/*
 * Tests the keypad that is laid over an owner's screen as a child view filling it. The fixture
 * plays the owner: it is the delegate, and when the keypad closes it reads digitalString() and
 * keeps the text. Each case runs open(), then key taps, then perhaps a closing key; until such a
 * key takes effect the typed text lives in the display alone and digitalString() keeps the
 * starting value. The layout tests at the end need no pointer and check panel, undo key, rotation
 * and rendering.
 */
#include "order/DigitalKeyPad.h"
#include "order/DigitalKeyboard.h"
#include "order/DigitalKeyboardDelegate.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"

#include <QImage>
#include <memory>

using platform::View;
using Pointer = InputDriver::Pointer;

// The keypad over an owner screen that has a button of its own under the dimmed part.
class InViewKeypadTest : public ::testing::TestWithParam<Pointer>, public DigitalKeyboardDelegate {
protected:
    // What the owner reads when it is told.
    void digitalKeyboardClose() override { answers << keypad->digitalString(); }

    void open(const QString& start, int mode = 1, bool isZero = false, int orientation = 3) {
        // The keypad is a child of the owner and is also held by a unique_ptr, so it must go
        // first. Replacing the owner while it exists would delete it as a child and later a second
        // time through the pointer. The members are declared owner first for the same reason.
        keypad.reset();
        owner = std::make_unique<View>(QRectF(0, 0, 1024, 748), nullptr);
        ownerButton = new platform::Button(owner.get());
        View::setFrame(ownerButton, QRectF(20, 20, 100, 100));
        QObject::connect(ownerButton, &platform::Button::touchUpInside, [this] { ++ownerTaps; });
        keypad = std::make_unique<DigitalKeyboard>(View::bounds(owner.get()), owner.get());
        // What the owner chooses is set before the views are built; the layout tests keep the same
        // order.
        keypad->setMode(mode);
        keypad->setIsZero(isZero);
        keypad->setDigitalString(start);
        keypad->initalizeViewsWithInterfaceOrientation(orientation);
        keypad->setDigitalKeyboardDelegate(this);
        owner->show();
        keypad->show();
    }
    // Keys as the titles show them: digits, "." and "<" for back.
    void press(const QString& keys) {
        InputDriver input(owner.get(), GetParam());
        for (QChar c : keys) {
            if (c == '.')
                input.tap(keypad->digitald());
            else if (c == '<')
                input.tap(keypad->backDigital());
            else
                input.tap(keypad->digital(c.digitValue()));
        }
    }
    void tap(QWidget* view) { InputDriver(owner.get(), GetParam()).tap(view); }
    QString display() const { return keypad->inputDigital()->text(); }

    std::unique_ptr<View> owner;
    std::unique_ptr<DigitalKeyboard> keypad;
    QStringList answers;
    platform::Button* ownerButton = nullptr;
    int ownerTaps = 0;
};

TEST_P(InViewKeypadTest, KeysWorkOnTheOwnersValue) {
    struct Case {
        QString start, keys, display;
        bool typed;
    };
    // A value from the owner counts as untyped: a digit replaces it, back shortens it and leaves
    // it untyped, and a point extends it and makes it typed, as "3" to "3.". It may be longer than
    // the four characters typing allows, like "128.5". Four backs take "1234" through "123", "12"
    // and "1" to "0".
    const Case cases[] = {
        {"12.5", "7", "7", true},        {"12.5", ".", "12.5", false}, // a point is there already
        {"12.5", "<", "12.", false},     {"12.5", "<3", "3", true}, // still not typed: the digit replaces it
        {"128.5", ".", "128.5", false},  {"128.5", "<", "128.", false}, {"128.5", "9", "9", true},
        {"128.5", "96.5", "96.5", true}, // typing goes on as on the popover keypad
        {"1234", "<<<<", "0", false},    {"3", ".", "3.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.start + " " + c.keys).toStdString());
        open(c.start);
        EXPECT_EQ(display(), c.start);
        EXPECT_FALSE(keypad->aflag());
        press(c.keys);
        EXPECT_EQ(display(), c.display);
        EXPECT_EQ(keypad->aflag(), c.typed);
        EXPECT_TRUE(answers.isEmpty());
    }
}

TEST_P(InViewKeypadTest, WhatTheOwnerReadsWhenItCloses) {
    struct Case {
        QString start;
        int mode;
        bool isZero;
        QString keys;
        QString button; // ok, close, undo
        QStringList answers;
    };
    // isZero decides whether OK takes a zero. Close reports an empty text and undo reports "0"; in
    // both cases the typed 4 is dropped.
    const Case cases[] = {
        {"10", 1, false, "0", "ok", {}},
        {"10", 1, false, "0.0", "ok", {}},
        {"10", 1, true, "0", "ok", {"0"}},
        {"3", 1, false, ".", "ok", {"3."}},
        {"12.5", 1, false, "", "ok", {"12.5"}},
        {"12.5", 1, false, "4", "close", {""}},
        {"12.5", 2, false, "4", "undo", {"0"}},
        {"12.5", 1, false, "4", "undo", {}}, // no undo key outside mode 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.start + " " + c.keys + " " + c.button).toStdString());
        answers.clear();
        open(c.start, c.mode, c.isZero);
        press(c.keys);
        // Outside mode 2 the undo key is hidden and cannot be tapped, so its handler is called
        // directly to show that it does nothing.
        if (c.button == "ok")
            tap(keypad->okDigital());
        else if (c.button == "close")
            tap(keypad->returnDigital());
        else if (keypad->revocationDigital()->isVisible())
            tap(keypad->revocationDigital());
        else
            keypad->revocationClick();
        EXPECT_EQ(answers, c.answers);
        // With "10" and a refused "0", for example, the owner is told nothing and digitalString()
        // is still "10".
        if (!c.answers.isEmpty())
            EXPECT_EQ(keypad->digitalString(), c.answers.last());
        else
            EXPECT_EQ(keypad->digitalString(), c.start); // unchanged while open
    }
}

TEST_P(InViewKeypadTest, TheScreenBelowTakesNoTouch) {
    open("5");
    tap(ownerButton);
    EXPECT_EQ(ownerTaps, 0);
    // With the keypad gone the same tap arrives, which shows that the overlay had held it back and
    // not a misplaced button.
    keypad.reset();
    tap(ownerButton);
    EXPECT_EQ(ownerTaps, 1);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, InViewKeypadTest, ::testing::Values(Pointer::Mouse, Pointer::Touch));

TEST(InViewKeypadLayout, PanelUndoKeyAndRotation) {
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        View owner(QRectF(0, 0, 1024, 748), nullptr);
        DigitalKeyboard keypad(View::bounds(&owner), &owner);
        keypad.setMode(mode);
        keypad.setDigitalString("8");
        keypad.initalizeViewsWithInterfaceOrientation(3);
        owner.show();
        const qreal height = mode == 2 ? 465 : 405;
        EXPECT_EQ(View::frame(&keypad), QRectF(0, 0, 1024, 748));
        // Across, the panel is centred: (1024 - 300) / 2 = 362. Its top of 171.5 is (748 - 405) /
        // 2 in both modes, so the extra 60 of mode 2 extend it downwards.
        EXPECT_EQ(View::frame(keypad.beijingView()), QRectF(362, 171.5, 300, height));
        EXPECT_EQ(View::frame(keypad.inputDigital()), QRectF(20, 30, 258, 50));
        EXPECT_EQ(View::frame(keypad.okDigital()), QRectF(170, 340, 90, 40));
        EXPECT_EQ(keypad.revocationDigital()->isVisible(), mode == 2);
        EXPECT_EQ(View::frame(keypad.revocationDigital()).size(), mode == 2 ? QSizeF(260, 50) : QSizeF(0, 0));
        EXPECT_EQ(keypad.revocationDigital()->title(), " 撤   销 ");

        // The owner takes its new size before the keypad is told of the rotation. The panel's left
        // edge follows as (768 - 300) / 2 = 234.
        View::setFrame(&owner, QRectF(0, 0, 768, 1004));
        keypad.reSetFrameWithInterfaceOrientation(1);
        EXPECT_EQ(View::frame(&keypad), QRectF(0, 0, 768, 1004));
        EXPECT_EQ(View::frame(keypad.beijingView()), QRectF(234, 312, 300, height));
        EXPECT_EQ(keypad.interfaceOrientation(), 1);
    }
}

TEST(InViewKeypadLayout, RendersInBothOrientations) {
    for (const int orientation : {1, 3}) {
        for (const int mode : {1, 2}) {
            const bool portrait = orientation == 1;
            View owner(portrait ? QRectF(0, 0, 768, 1004) : QRectF(0, 0, 1024, 748), nullptr);
            owner.setBackgroundColor(Qt::white);
            DigitalKeyboard keypad(View::bounds(&owner), &owner);
            keypad.setMode(mode);
            keypad.setDigitalString("12.5");
            keypad.initalizeViewsWithInterfaceOrientation(orientation);
            owner.show();
            const QImage image = owner.grab().toImage();
            // grab() gives device pixels, so these sizes assume a device pixel ratio of 1.
            EXPECT_EQ(image.size(), portrait ? QSize(768, 1004) : QSize(1024, 748));
            image.save(QString(renderDir() + "/terminal-keypad-mode%1-%2.png")
                           .arg(mode)
                           .arg(portrait ? "portrait" : "landscape"));
        }
    }
}
