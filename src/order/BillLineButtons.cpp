/*
 * Makes, fills and places the buttons of an expanded bill row and passes their presses to the
 * row's delegate. Each button is bound at construction to one delegate operation, but the delegate
 * is looked up only when the button is pressed, so it can be set, replaced or gone after the
 * buttons are made. A raw pointer does the calling and a weak pointer beside it tells whether the
 * delegate still exists.
 */
#include "order/BillLineButtons.h"

#include "order/BillLineView.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "store/BaseHelper.h"
#include "store/EChooseFees.h"

#include <QWidget>

using platform::Button;
using platform::View;
using Delegate = BillLineActionsDelegate;

BillLineButtons::BillLineButtons(QWidget* row)
    : m_addOneButton(button(row, QStringLiteral("＋1"), &Delegate::amountAddChooseFeesHight)),
      m_subOneButton(button(row, QStringLiteral("-1"), &Delegate::amountSubChooseFeesHight)),
      m_quantityButton(button(row, QStringLiteral("只数"), &Delegate::quantityChooseFeesHight)),
      m_deleteButton(button(row, QStringLiteral(" 删 除 "), &Delegate::deleteChooseFeesHight)),
      m_alertButton(button(row, QStringLiteral(" 修 改 "), &Delegate::alertChooseFeesHight)),
      m_servingModeButton(button(row, QString(), &Delegate::servingModeChooseFeesHight)),
      m_changeButton(button(row, QStringLiteral("改价"), &Delegate::changeChooseFeesHight)),
      m_nowPriceLabel(new platform::Label(row)) {
    m_quantityButton->hide();
    m_servingModeButton->hide();
    m_nowPriceLabel->setFont(BillLineView::font());
    m_nowPriceLabel->setTextAlignment(Qt::AlignHCenter);
}

// Runs from the constructor's initialiser list, so it may use only its arguments and members
// declared before the buttons.
Button* BillLineButtons::button(QWidget* row, const QString& title, void (Delegate::*operation)()) {
    auto* b = new Button(row);
    b->setTitle(title);
    static const QFont titleFont = platform::Fonts::named(QStringLiteral("Futura"), 23);
    b->setTitleFont(titleFont);
    b->setTitleColor(Qt::white);
    b->setBackgroundImage(QStringLiteral("ChooseFeesHightCell1.png"));
    b->setBackgroundImage(QStringLiteral("ChooseFeesHightCell2.png"), Button::State::Highlighted);
    // The handler keeps a pointer to this object, so the object must stay at its address for as
    // long as its buttons can be pressed.
    QObject::connect(b, &Button::touchUpInside, b, [this, operation] { report(operation); });
    return b;
}

void BillLineButtons::fill(const EChooseFees& line, const QString& servingModeName) {
    if (!line.servingMode.isEmpty())
        m_servingModeButton->setTitle(servingModeName);
    // Any flag other than "1" clears the price and hides it together with its button.
    const bool changeable = line.changeFlag == QLatin1String("1");
    m_nowPriceLabel->setText(changeable ? BaseHelper::stringSubtractionZero(line.price) : QString());
    m_nowPriceLabel->setVisible(changeable);
    m_changeButton->setVisible(changeable);
}

void BillLineButtons::place(bool portrait, qreal y) {
    const qreal h = portrait ? 40 : 50;
    View::setFrame(m_addOneButton, portrait ? QRectF(250, y, 60, h) : QRectF(345, y, 60, h));
    View::setFrame(m_subOneButton, portrait ? QRectF(315, y, 60, h) : QRectF(410, y, 60, h));
    View::setFrame(m_quantityButton, portrait ? QRectF(383, y, 60, h) : QRectF(500, y, 80, h));
    // This frame overlaps the next one (518 to 598 against 570 to 650 in portrait), which does not
    // show while the serving-mode button stays hidden.
    View::setFrame(m_servingModeButton, portrait ? QRectF(518, y, 80, h) : QRectF(714, y, 100, h));
    View::setFrame(m_alertButton, portrait ? QRectF(570, y, 80, h) : QRectF(730, y, 100, h));
    View::setFrame(m_deleteButton, portrait ? QRectF(660, y, 80, h) : QRectF(840, y, 100, h));
    View::setFrame(m_nowPriceLabel, QRectF(105, y, 80, 40));
    View::setFrame(m_changeButton, QRectF(185, y, 60, 40));
}

void BillLineButtons::setDelegate(Delegate* delegate) {
    m_delegate = delegate;
    // Both members change together. A null delegate gets an empty weak pointer, which counts as
    // expired, so delegate() needs just one test.
    m_delegateLifetime = delegate ? delegate->lifetime() : std::weak_ptr<void>();
}

Delegate* BillLineButtons::delegate() const {
    return m_delegateLifetime.expired() ? nullptr : m_delegate;
}

void BillLineButtons::report(void (Delegate::*operation)()) const {
    if (Delegate* d = delegate())
        (d->*operation)();
}
