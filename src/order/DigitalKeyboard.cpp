/*
 * Lays the number pad over a screen and turns its close, OK and undo keys into one result string.
 * The owner sets the value and mode first and then calls initalizeViewsWithInterfaceOrientation,
 * which copies the value into the pad; a later setDigitalString does not reach the display. All
 * three keys end in close, which stores the result and tells the delegate.
 */
#include "order/DigitalKeyboard.h"

#include "order/DigitalKeyPad.h"
#include "order/DigitalKeyboardDelegate.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "store/BaseHelper.h"

using platform::Button;
using platform::View;

DigitalKeyboard::DigitalKeyboard(const QRectF& frame, QWidget* parent) : View(frame, parent) {
    // Touches beside the panel stop here: the screen below is out of reach.
    setAttribute(Qt::WA_NoMousePropagation);
}

void DigitalKeyboard::setTitle(const QString& title) {
    if (!m_titleLabel) {
        m_titleLabel = new platform::Label(this);
        m_titleLabel->setFont(platform::Fonts::boldSystem(22));
        m_titleLabel->setTextColor(Qt::white);
        m_titleLabel->setBackgroundColor(QColor(45, 52, 54));
        m_titleLabel->setTextAlignment(Qt::AlignHCenter);
    }
    m_titleLabel->setText(title);
    // An empty title hides the label but keeps it for the next call.
    m_titleLabel->setVisible(!title.isEmpty());
    // Gives a new label its place. Before the pad exists the layout returns early, and the title
    // is placed when the views are built.
    reSetFrameWithInterfaceOrientation(m_interfaceOrientation);
}

void DigitalKeyboard::initalizeViewsWithInterfaceOrientation(int orientation) {
    setBackgroundColor(QColor(0, 0, 0, 77));
    m_beijingView = new DigitalKeyPad(QRectF(20, 30, 258, 50), this);
    connect(m_beijingView->returnDigital(), &Button::touchUpInside, this, &DigitalKeyboard::returnClick);
    connect(m_beijingView->okDigital(), &Button::touchUpInside, this, &DigitalKeyboard::okClick);
    m_revocationDigital = new Button(m_beijingView);
    m_revocationDigital->setTitle(QStringLiteral(" 撤   销 "));
    m_revocationDigital->setTitleColor(Qt::black);
    m_revocationDigital->setTitleFont(platform::Fonts::named(QStringLiteral("Futura"), 20));
    m_revocationDigital->setBackgroundImage(QStringLiteral("digitalback.png"));
    connect(m_revocationDigital, &Button::touchUpInside, this, &DigitalKeyboard::revocationClick);
    m_beijingView->showValue(m_digitalString);
    // Must come after the undo key is made: the layout checks only the pad for null and then uses
    // both.
    reSetFrameWithInterfaceOrientation(orientation);
}

void DigitalKeyboard::reSetFrameWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    const bool portrait = orientation == 1 || orientation == 2;
    View::setFrame(this, portrait ? QRectF(0, 0, 768, 1004) : QRectF(0, 0, 1024, 748));
    if (!m_beijingView)
        return;
    // Centres the 300 wide panel: (768 - 300) / 2 = 234 and (1024 - 300) / 2 = 362. The origin is
    // the same in every mode, so the undo row adds its 60 at the bottom.
    const QPointF origin = portrait ? QPointF(234, 312) : QPointF(362, 171.5);
    View::setFrame(m_beijingView, QRectF(origin, QSizeF(300, m_mode == 2 ? 465 : 405)));
    const bool undo = m_mode == 2;
    View::setFrame(m_revocationDigital, undo ? QRectF(20, 395, 260, 50) : QRectF(20, 395, 0, 0));
    m_revocationDigital->setVisible(undo);
    // The title sits on the panel's top edge, as its header.
    if (m_titleLabel)
        View::setFrame(m_titleLabel, QRectF(origin.x(), origin.y() - 44, 300, 44));
}

void DigitalKeyboard::close(const QString& value) {
    // Stored before the call because the delegate reads it from there. The owner may remove the
    // keypad in answer, so nothing here touches it afterwards.
    m_digitalString = value;
    if (m_digitalKeyboardDelegate)
        m_digitalKeyboardDelegate->digitalKeyboardClose();
}

void DigitalKeyboard::okClick() {
    const QString shown = m_beijingView->keys().display();
    // A value reading as zero, such as 0.0, leaves the keypad open unless m_isZero is set.
    // Otherwise the text goes out as displayed, so 2. keeps its point.
    if (BaseHelper::doubleValue(shown) == 0 && !m_isZero)
        return;
    close(shown);
}

void DigitalKeyboard::returnClick() {
    close(QStringLiteral(""));
}

void DigitalKeyboard::revocationClick() {
    // Passes 0 straight to close, past the zero check in okClick, hence the test for the mode that
    // offers undo.
    if (m_mode == 2)
        close(QStringLiteral("0"));
}

platform::TextField* DigitalKeyboard::inputDigital() const {
    return m_beijingView ? m_beijingView->inputDigital() : nullptr;
}
Button* DigitalKeyboard::digital(int d) const {
    return m_beijingView ? m_beijingView->digital(d) : nullptr;
}
Button* DigitalKeyboard::digitald() const {
    return m_beijingView ? m_beijingView->digitald() : nullptr;
}
Button* DigitalKeyboard::backDigital() const {
    return m_beijingView ? m_beijingView->backDigital() : nullptr;
}
Button* DigitalKeyboard::returnDigital() const {
    return m_beijingView ? m_beijingView->returnDigital() : nullptr;
}
Button* DigitalKeyboard::okDigital() const {
    return m_beijingView ? m_beijingView->okDigital() : nullptr;
}
bool DigitalKeyboard::aflag() const {
    return m_beijingView && m_beijingView->keys().typed();
}
