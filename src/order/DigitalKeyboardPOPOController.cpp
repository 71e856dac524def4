/*
 * Fills a popover with the number pad and reports one string to its delegate. Close reports an
 * empty string and leaves the last accepted value alone, while OK asks the keys for an amount and
 * does nothing if they refuse it.
 */
#include "order/DigitalKeyboardPOPOController.h"

#include "order/DigitalKeyboardPOPODelegate.h"
#include "platform/Button.h"

using platform::Button;
using platform::View;

DigitalKeyboardPOPOController::DigitalKeyboardPOPOController(QWidget* parent)
    : View(QRectF(QPointF(), contentSize()), parent) {
    m_beijingView = new DigitalKeyPad(QRectF(26, 30, 254, 50), this);
    View::setFrame(m_beijingView, QRectF(QPointF(), contentSize()));
    connect(m_beijingView->returnDigital(), &Button::touchUpInside, this,
            &DigitalKeyboardPOPOController::returnClick);
    connect(m_beijingView->okDigital(), &Button::touchUpInside, this,
            &DigitalKeyboardPOPOController::okClick);
    // Starts at 1, which the first digit replaces.
    m_beijingView->showValue(m_digitalString);
}

void DigitalKeyboardPOPOController::returnClick() {
    if (m_digitalKeyboardPOPODelegate)
        m_digitalKeyboardPOPODelegate->returnDigitalKeyboardPOPO(QString());
}

void DigitalKeyboardPOPOController::okClick() {
    const std::optional<QString> amount = m_beijingView->keys().accepted();
    if (!amount)
        return;
    // Stored first, so the delegate can already read it from digitalString.
    m_digitalString = *amount;
    if (m_digitalKeyboardPOPODelegate)
        m_digitalKeyboardPOPODelegate->returnDigitalKeyboardPOPO(*amount);
}
