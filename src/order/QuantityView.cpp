/*
 * Edits the piece count of one bill line in a small panel that pops in over the screen. The line
 * is found by the code kept in the settings, its quantity fills the text field, and the plus and
 * minus buttons rewrite that text, which is the only place the running count lives. Confirm turns
 * the text into a count and hands it to the delegate; nothing here writes to the bill or removes
 * the view. The panel is built by initalizeViewsWithInterfaceOrientation, so that call has to come
 * before any button method runs.
 */
#include "order/QuantityView.h"

#include "order/QuantityDelegate.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBSetting.h"

using platform::Button;
using platform::View;

namespace {
QFont futura(qreal size) {
    return platform::Fonts::named(QStringLiteral("Futura"), size);
}

Button* roundedButton(const QString& title, qreal fontSize, QWidget* parent) {
    auto* button = new Button(parent, Button::Style::RoundedRect);
    button->setTitle(title);
    button->setTitleColor(Qt::black);
    button->setTitleFont(futura(fontSize));
    button->setBackgroundColor(Qt::transparent);
    return button;
}
} // namespace

QuantityView::QuantityView(const QRectF& frame, QWidget* parent) : View(frame, parent) {
    // The editor has no cancel: the screen below takes no touch meanwhile.
    setAttribute(Qt::WA_NoMousePropagation);
}

// Compares spellings, not values: "0.00" is zero, while "00" and an empty text are not. The
// callers test this before parsing because they take a parsed 0 from any other text for no number.
bool QuantityView::isZeroText(const QString& text) {
    return text == QLatin1String("0") || text == QLatin1String("0.0") || text == QLatin1String("0.00") ||
           text == QLatin1String("0.000");
}

void QuantityView::initalizeViewsWithInterfaceOrientation(int orientation) {
    // With no line for the stored code the panel still opens, with an empty title and an empty
    // count.
    const std::optional<EChooseFees> line =
        DBChooseFees::findCode(DBSetting::value(QStringLiteral("当前选择已点菜品编号")));

    m_showview = new View(QRectF(0, 0, 300, 220), this);
    m_showview->setCornerRadius(8);
    m_showview->setBorder(2, Qt::lightGray);
    m_showview->setClipsToBounds(true);
    m_bejingImage = new platform::ImageView(m_showview);
    m_bejingImage->setImageNamed(QStringLiteral("alertviewbj.png"));
    m_titleLable = new platform::Label(line ? line->feesName : QString(), m_showview);
    m_titleLable->setTextColor(Qt::white);
    m_titleLable->setTextAlignment(Qt::AlignHCenter);
    m_titleLable->setFont(futura(25));
    m_shuliangView = new View(m_showview);

    m_inputShuLiang = new platform::TextField(m_shuliangView);
    m_inputShuLiang->setText(line ? line->quantity : QString());
    m_inputShuLiang->setTextColor(Qt::black);
    m_inputShuLiang->setBackgroundColor(Qt::white);
    m_inputShuLiang->setFont(futura(30));
    // A count is whole pieces: the keyboard types digits only.
    m_inputShuLiang->setNumberInput(platform::TextField::NumberInput::Count);
    m_inputShuLiang->setReturnKey(platform::TextField::ReturnKey::Done);
    m_inputShuLiang->setReturnKeyNeedsText(true);
    m_inputShuLiang->setClearButtonEnabled(true);

    m_addOneButton = roundedButton(QStringLiteral("+"), 25, m_shuliangView);
    connect(m_addOneButton, &Button::touchUpInside, this, &QuantityView::addOneClick);
    m_subOneButton = roundedButton(QStringLiteral("-"), 25, m_shuliangView);
    connect(m_subOneButton, &Button::touchUpInside, this, &QuantityView::subOneClick);
    m_shuliangokButton = roundedButton(QStringLiteral("  确   定  "), 30, m_shuliangView);
    connect(m_shuliangokButton, &Button::touchUpInside, this, &QuantityView::shuliangok);

    // Runs after the last child is made, since it places all of them.
    reSetFrameWithInterfaceOrientation(orientation);
    platform::Animator::keyFrameScale(m_showview, {0.1, 1.2, 0.9, 1}, popInSeconds);
}

void QuantityView::reSetFrameWithInterfaceOrientation(int) {
    // A call before the panel is built does nothing; m_showview is created first and stands for
    // the rest.
    if (!m_showview)
        return;
    View::setCenter(m_showview, View::bounds(this).center());
    View::setFrame(m_bejingImage, QRectF(0, 0, 300, 220));
    View::setFrame(m_titleLable, QRectF(0, 0, 300, 50));
    // Reaches down to 245, past the panel's 220, where the panel clips it. The confirm button ends
    // at 50 + 100 + 50 = 200 and stays whole.
    View::setFrame(m_shuliangView, QRectF(0, 50, 300, 195));
    View::setFrame(m_inputShuLiang, QRectF(10, 20, 150, 50));
    View::setFrame(m_addOneButton, QRectF(175, 20, 50, 50));
    View::setFrame(m_subOneButton, QRectF(240, 20, 50, 50));
    View::setFrame(m_shuliangokButton, QRectF(10, 100, 280, 50));
}

void QuantityView::addOneClick() {
    const QString text = m_inputShuLiang->text();
    // "0.00" becomes "1" here, and "7" goes on to be parsed and becomes "8".
    if (isZeroText(text)) {
        m_inputShuLiang->setText(QStringLiteral("1"));
        return;
    }
    const int n = BaseHelper::intValue(text);
    m_inputShuLiang->setText(n != 0 ? QString::number(n + 1) : QStringLiteral("0"));
}

void QuantityView::subOneClick() {
    const QString text = m_inputShuLiang->text();
    // Tapping stops at zero: "1" becomes "0", and the next tap changes nothing.
    if (isZeroText(text))
        return;
    const int n = BaseHelper::intValue(text);
    m_inputShuLiang->setText(n != 0 ? QString::number(n - 1) : QStringLiteral("0"));
}

void QuantityView::shuliangok() {
    const QString text = m_inputShuLiang->text();
    QString count;
    if (isZeroText(text)) {
        // Zero is a valid answer, and its four spellings leave as plain "0".
        count = QStringLiteral("0");
    } else if (const int n = BaseHelper::intValue(text); n != 0) {
        count = QString::number(n);
        m_inputShuLiang->setText(count);
    } else {
        // Neither zero nor a number: the delegate hears nothing and the panel stays for another
        // try.
        platform::AlertPresenter::showMessage(QString(), QStringLiteral("只数格式错误!"),
                                              QStringLiteral("我知道了!"));
        return;
    }
    if (m_quantityDelegate)
        m_quantityDelegate->returnQuantity(count);
}
