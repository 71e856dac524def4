/*
 * Draws the number pad and turns taps on its keys into edits of m_keys, which holds the text and
 * the typing rules. Each digit, point or back tap changes m_keys first and then calls showDisplay,
 * so the field is a copy of that text and must not be written to directly. The close and OK
 * buttons are built here but left unconnected; whoever owns the pad connects them and reads the
 * result through keys().
 */
#include "order/DigitalKeyPad.h"

#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/TextField.h"

using platform::Button;
using platform::Fonts;
using platform::TextField;
using platform::View;

namespace {
// Keys are 73 by 50, so these offsets leave gaps of 20 across and 10 down.
constexpr qreal kColumns[] = {20, 113, 206};
constexpr qreal kRows[] = {90, 150, 210, 270};

QFont futura(qreal size) {
    return Fonts::named(QStringLiteral("Futura"), size);
}
} // namespace

DigitalKeyPad::DigitalKeyPad(const QRectF& displayFrame, QWidget* parent) : View(parent) {
    setBackgroundPattern(QStringLiteral("DigitalKeyboardbake.png"));
    setCornerRadius(8);

    m_inputDigital = new TextField(this);
    View::setFrame(m_inputDigital, displayFrame);
    m_inputDigital->setFont(futura(30));
    m_inputDigital->setTextColor(Qt::black);
    m_inputDigital->setBackgroundColor(Qt::transparent);
    m_inputDigital->setFrame(false);
    m_inputDigital->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the keys below change the display.
    m_inputDigital->setReadOnly(true);
    m_inputDigital->setFocusPolicy(Qt::NoFocus);
    View::setTouchable(m_inputDigital, false);

    // Digits 1 to 9 in three rows, then 0, the point and the back key.
    for (int d = 0; d <= 9; ++d)
        m_digits.append(nullptr);
    // The list already holds ten nulls, so each key can be stored at its own digit although 0 is
    // built last.
    for (int d = 1; d <= 9; ++d) {
        // Counting from d - 1 fills the rows from the left: 6 gives column 5 % 3 = 2 and row 5 / 3
        // = 1, so it stands at 206, 150.
        const QRectF frame(kColumns[(d - 1) % 3], kRows[(d - 1) / 3], 73, 50);
        m_digits[d] = key(QStringLiteral("  %1  ").arg(d), frame, 20);
        connect(m_digits[d], &Button::touchUpInside, this, [this, d] { digitalClick(d); });
    }
    m_digits[0] = key(QStringLiteral("  0  "), QRectF(kColumns[0], kRows[3], 73, 50), 20);
    connect(m_digits[0], &Button::touchUpInside, this, [this] { digitalClick(0); });
    m_digitald = key(QStringLiteral("  .  "), QRectF(kColumns[1], kRows[3], 73, 50), 20);
    connect(m_digitald, &Button::touchUpInside, this, &DigitalKeyPad::digtaldClick);
    m_backDigital = key(QStringLiteral(" ← "), QRectF(kColumns[2], kRows[3], 73, 50), 23);
    connect(m_backDigital, &Button::touchUpInside, this, &DigitalKeyPad::backClick);

    m_returnDigital =
        bar(QStringLiteral(" 关 闭 "), QRectF(40, 340, 90, 40), QStringLiteral("DigitalKeyboardc"));
    m_okDigital =
        bar(QStringLiteral(" 确 定 "), QRectF(170, 340, 90, 40), QStringLiteral("DigitalKeyboardok"));
    showDisplay();
}

Button* DigitalKeyPad::key(const QString& title, const QRectF& frame, qreal fontSize) {
    auto* button = new Button(this);
    View::setFrame(button, frame);
    button->setTitle(title);
    button->setTitleColor(Qt::black);
    button->setTitleFont(futura(fontSize));
    button->setBackgroundImage(QStringLiteral("DigitalKey.png"));
    button->setBackgroundImage(QStringLiteral("DigitalKey_.png"), Button::State::Highlighted);
    return button;
}

// `picture` is a name without its ending: DigitalKeyboardok stands for DigitalKeyboardok.png and,
// while pressed, DigitalKeyboardok_.png.
Button* DigitalKeyPad::bar(const QString& title, const QRectF& frame, const QString& picture) {
    auto* button = new Button(this);
    View::setFrame(button, frame);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(futura(20));
    button->setBackgroundImage(picture + QStringLiteral(".png"));
    button->setBackgroundImage(picture + QStringLiteral("_.png"), Button::State::Highlighted);
    return button;
}

void DigitalKeyPad::showDisplay() {
    m_inputDigital->setText(m_keys.display());
}

void DigitalKeyPad::showValue(const QString& value) {
    m_keys.show(value);
    showDisplay();
}

void DigitalKeyPad::digitalClick(int d) {
    m_keys.digit(d);
    showDisplay();
}

void DigitalKeyPad::digtaldClick() {
    m_keys.point();
    showDisplay();
}

void DigitalKeyPad::backClick() {
    m_keys.back();
    showDisplay();
}
