/*
 * Checks the popover keypad at two levels: the bare text rules of DigitalKeys, called directly,
 * and the same rules reached by tapping the buttons of DigitalKeyboardPOPOController. The taps run
 * once with the mouse and once with touch, and what the controller hands out lands in a recording
 * delegate. Both levels begin with an untyped "1". The last test pins the frames and titles of a
 * sample of the keys.
 */
#include "order/DigitalKeyboardPOPOController.h"
#include "order/DigitalKeyboardPOPODelegate.h"
#include "order/DigitalKeys.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "support/InputDriver.h"

namespace {
// Keeps the answers in the order they came, so a test can check how many there were as well as
// their text.
class RecordingKeypadDelegate : public DigitalKeyboardPOPODelegate {
public:
    void returnDigitalKeyboardPOPO(const QString& text) override { answers.append(text); }
    QStringList answers;
};

// Keys written as the keypad's titles show them: digits, "." and "<" for back.
void press(DigitalKeys& keys, const QString& sequence) {
    // digitValue() gives -1 for a character that is no digit, so a sequence may hold nothing but
    // digits and the two special signs.
    for (QChar c : sequence) {
        if (c == '.')
            keys.point();
        else if (c == '<')
            keys.back();
        else
            keys.digit(c.digitValue());
    }
}
} // namespace

TEST(DigitalKeys, KeySequencesFromTheStartingOne) {
    struct Case {
        QString keys;
        QString display;
        bool typed;
        std::optional<QString> ok; // what OK hands over; nothing: the keypad stays
    };
    // Four characters is the limit and the point counts: "12.56" stops at "12.5". A typed "0"
    // takes a point but no further digit, while "0.5<<" goes "0.5", "0.", "0" and ends untyped. OK
    // hands over nothing for a value of zero, even as "0.0".
    const Case cases[] = {
        {"5", "5", true, "5"},
        {".", "1.", true, "1."},
        {"<", "0", false, std::nullopt},
        {"12345", "1234", true, "1234"},
        {"12.56", "12.5", true, "12.5"},
        {"12..", "12.", true, "12."},
        {"07", "0", true, std::nullopt},
        {"0.5", "0.5", true, "0.5"},
        {"0.0", "0.0", true, std::nullopt},
        {"12<5", "15", true, "15"},
        {"0.5<<", "0", false, std::nullopt},
        // After a back to "0" the next digit replaces it.
        {"<7", "7", true, "7"},
        {"2.50", "2.50", true, "2.50"},
    };
    for (const Case& c : cases) {
        DigitalKeys keys;
        press(keys, c.keys);
        EXPECT_EQ(keys.display(), c.display) << c.keys.toStdString();
        EXPECT_EQ(keys.typed(), c.typed) << c.keys.toStdString();
        EXPECT_EQ(keys.accepted(), c.ok) << c.keys.toStdString();
    }
}

TEST(DigitalKeys, PointAndBackOnAShownValue) {
    DigitalKeys keys;
    keys.show("");
    keys.point(); // nothing to extend
    EXPECT_EQ(keys.display(), "");
    EXPECT_FALSE(keys.accepted());
    keys.back();
    EXPECT_EQ(keys.display(), "0");
    keys.show("1234");
    keys.point(); // already four characters
    EXPECT_EQ(keys.display(), "1234");
    keys.back(); // shortened, still shown
    EXPECT_EQ(keys.display(), "123");
    EXPECT_FALSE(keys.typed());
    // An untyped value is replaced, not extended, so "123" becomes "4" and not "1234".
    keys.digit(4);
    EXPECT_EQ(keys.display(), "4");
}

class DigitalKeyboardTest : public ::testing::TestWithParam<InputDriver::Pointer> {
protected:
    DigitalKeyboardTest() { keypad.setDigitalKeyboardPOPODelegate(&delegate); }
    void tap(const QString& sequence) {
        for (QChar c : sequence) {
            if (c == '.')
                input.tap(keypad.digitald());
            else if (c == '<')
                input.tap(keypad.backDigital());
            else
                input.tap(keypad.digital(c.digitValue()));
        }
    }
    QString display() const { return keypad.inputDigital()->text(); }

    // The order matters: input is built on keypad, and the keypad is destroyed before the delegate
    // it points to.
    RecordingKeypadDelegate delegate;
    DigitalKeyboardPOPOController keypad;
    InputDriver input{&keypad, GetParam()};
};

TEST_P(DigitalKeyboardTest, KeysTypeOkAnswersAndCloseAnswersEmpty) {
    EXPECT_EQ(keypad.digitalString(), "1");
    EXPECT_EQ(display(), "1");
    EXPECT_FALSE(keypad.aflag());

    tap("0");
    input.tap(keypad.okDigital()); // 0 is refused; the keypad stays
    EXPECT_TRUE(delegate.answers.isEmpty());
    // The back turns the typed "0" into an untyped one that "2" can replace; without it the "0"
    // would refuse the "2".
    tap("<2.50");
    EXPECT_EQ(display(), "2.50");
    input.tap(keypad.okDigital());
    EXPECT_EQ(delegate.answers, QStringList{"2.50"});
    EXPECT_EQ(keypad.digitalString(), "2.50");

    input.tap(keypad.returnDigital());
    EXPECT_EQ(delegate.answers, QStringList({"2.50", ""}));
    EXPECT_EQ(delegate.answers.last(), QString()); // the empty text, not a null one
}

TEST_P(DigitalKeyboardTest, TheDisplayIsNotTypedInto) {
    input.tap(keypad.inputDigital());
    input.type("99");
    EXPECT_EQ(display(), "1");
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, DigitalKeyboardTest,
                         ::testing::Values(InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch));

TEST(DigitalKeyboardLayout, KeysStandWhereTheirTitlesSay) {
    DigitalKeyboardPOPOController keypad;
    EXPECT_EQ(platform::View::frame(&keypad), QRectF(0, 0, 300, 405));
    EXPECT_EQ(platform::View::frame(keypad.inputDigital()), QRectF(26, 30, 254, 50));
    struct Key {
        platform::Button* button;
        QString title;
        QRectF frame;
    };
    // Keys sit on a grid with steps of 93 across and 60 down from (20, 90): 8 is in the third row,
    // second column, so 20 + 93 = 113 and 90 + 2 * 60 = 210.
    const Key keys[] = {
        {keypad.digital(1), "  1  ", {20, 90, 73, 50}},
        {keypad.digital(6), "  6  ", {206, 150, 73, 50}},
        {keypad.digital(8), "  8  ", {113, 210, 73, 50}},
        {keypad.digital(0), "  0  ", {20, 270, 73, 50}},
        {keypad.digitald(), "  .  ", {113, 270, 73, 50}},
        {keypad.backDigital(), " ← ", {206, 270, 73, 50}},
        {keypad.returnDigital(), " 关 闭 ", {40, 340, 90, 40}},
        {keypad.okDigital(), " 确 定 ", {170, 340, 90, 40}},
    };
    for (const auto& [button, title, frame] : keys) {
        EXPECT_EQ(button->title(), title);
        EXPECT_EQ(platform::View::frame(button), frame) << title.toStdString();
    }
}
