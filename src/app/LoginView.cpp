/*
 * Builds the login panel and carries what is typed to the login source.
 * initalizeViewsWithInterfaceOrientation has to run first, as it creates the fields, buttons and
 * spinner that layout, login and locking use. Return in the user-code field leads to the password
 * field; return there, like the login button, leads to myDL, which hands both texts over. The
 * panel does not lock itself: the owner calls lockView around its request.
 */
#include "app/LoginView.h"

#include "app/LoginSource.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Spinner.h"
#include "platform/TextField.h"

using platform::Animator;
using platform::Button;
using platform::TextField;
using platform::View;

namespace {
const QSizeF panelSize(400, 300);
// The frames are in the panel's own coordinates: the cancel button ends at 350 + 50 = 400, the
// panel's right edge.
const QRectF userFieldFrame(30, 115, 340, 30);
const QRectF passwordFieldFrame(30, 164, 340, 30);
const QRectF okButtonFrame(15, 215, 375, 50);
const QRectF cancelButtonFrame(350, 0, 50, 50);
constexpr qreal spinnerSize = 50;
constexpr int userFieldTag = 1;

// Replacing or deleting characters always works; an insertion only while the
// field holds fewer than eight characters. The return key is no text: it
// always reaches the return flow.
bool allowChange(const platform::TextChange& change, const QString& before) {
    if (change.length > 0 || change.replacement == QLatin1String("\n"))
        return true;
    // The size is the one before the change: typed singly, the eighth character goes in at size 7
    // and a ninth is refused at size 8.
    return before.size() < LoginView::maxLength;
}

Button* invisibleButton(const QRectF& frame, QWidget* parent) {
    auto* button = new Button(parent);
    button->setBackgroundColor(Qt::transparent);
    View::setFrame(button, frame);
    return button;
}
} // namespace

LoginView::LoginView(const QRectF& frame, QWidget* parent) : View(frame, parent) {}

void LoginView::initalizeViewsWithInterfaceOrientation(int orientation) {
    setBackgroundColor(QColor(0, 0, 0, 128));

    m_loginBackGroundView = new View(QRectF(QPointF(), panelSize), this);
    m_loginBackGroundView->setBackgroundColor(Qt::transparent);
    // Created before the fields and buttons, because Qt stacks later siblings on top and this
    // picture fills the whole panel.
    m_backImageView = new platform::ImageView(m_loginBackGroundView);
    m_backImageView->setContentMode(platform::ImageView::ContentMode::ScaleToFill);
    m_backImageView->setImageNamed(QStringLiteral("loginBackImage.png"));
    View::setFrame(m_backImageView, QRectF(QPointF(), panelSize));

    m_userTextField = makeField(userFieldFrame, QStringLiteral("用户名"));
    View::setTag(m_userTextField, userFieldTag);
    m_passwordTextField = makeField(passwordFieldFrame, QStringLiteral("密码"));
    m_passwordTextField->setSecureEntry(true);

    m_oKButton = invisibleButton(okButtonFrame, m_loginBackGroundView);
    connect(m_oKButton, &Button::touchUpInside, this, &LoginView::myDL);
    m_canceledButton = invisibleButton(cancelButtonFrame, m_loginBackGroundView);
    connect(m_canceledButton, &Button::touchUpInside, this, &LoginView::myclose);

    m_avt = new platform::Spinner(platform::Spinner::Style::LargeWhite, m_oKButton);
    // x is 375 - 65 = 310, so the 50-wide spinner ends at 360, 15 short of the button's right
    // edge.
    View::setFrame(m_avt, QRectF(okButtonFrame.width() - 65, 0, spinnerSize, spinnerSize));
    m_avt->setHidesWhenStopped(true);
    m_avt->hide();

    reSetFrameWithInterfaceOrientation(orientation);
}

TextField* LoginView::makeField(const QRectF& frame, const QString& placeholder) {
    auto* field = new TextField(m_loginBackGroundView);
    View::setFrame(field, frame);
    field->setPlaceholderText(placeholder);
    field->setFont(platform::Fonts::named(QStringLiteral("Arial Rounded MT Bold"), 21));
    field->setFrame(false);
    field->setBackgroundColor(Qt::transparent);
    // A hint for an on-screen keyboard only: codes and passwords may hold letters.
    field->setNumberPad(true);
    field->setClearButtonEnabled(true);
    field->setChangeVeto(allowChange);
    connect(field, &TextField::returnKeyPressed, this, [this, field] { textFieldShouldReturn(field); });
    return field;
}

void LoginView::reSetFrameWithInterfaceOrientation(int orientation) {
    const bool portrait = platform::Device::isPortrait(orientation);
    // The centre comes from this view's own bounds, so the view must have its new frame before
    // this is called. In a 1024 × 748 landscape view the centre is (512, 374): the panel starts
    // centred at y = 374 + 748 = 1122, its top at 972 and out of sight, and comes to rest at y =
    // 374 - 140 = 234, covering 84 to 384.
    const QPointF c = View::bounds(this).center();
    const qreal below = portrait ? 1004 : 748;
    const QPointF rest = portrait ? c : QPointF(c.x(), c.y() - landscapeLift);
    QRectF frame(QPointF(), panelSize);
    frame.moveCenter(QPointF(c.x(), c.y() + below));
    View::setFrame(m_loginBackGroundView, frame);
    frame.moveCenter(rest);
    Animator::move(m_loginBackGroundView, frame, slideSeconds);
    // Every layout puts the focus back on the user-code field, even when the password was being
    // typed.
    showJianPan();
}

void LoginView::showJianPan() {
    m_userTextField->setFocus(Qt::OtherFocusReason);
}

void LoginView::textFieldShouldReturn(TextField* field) {
    // Both fields share this handler; the tag set at creation tells the user-code field from the
    // password field.
    if (View::tag(field) == userFieldTag) {
        m_passwordTextField->setFocus(Qt::TabFocusReason);
        return;
    }
    field->clearFocus();
    myDL();
}

void LoginView::myDL() {
    const QString user = m_userTextField->text();
    const QString password = m_passwordTextField->text();
    // An incomplete login is dropped without a message, and the panel stays as it is.
    if (user.isEmpty() || password.isEmpty() || !m_loginSource)
        return;
    m_loginSource->loginUser(user, password);
}

void LoginView::myclose() {
    if (m_loginSource)
        m_loginSource->loginClose();
}

void LoginView::lockView(bool locked) {
    // The cancel button is locked too, so the panel cannot be closed from here while the owner
    // waits. Unlocking sets no focus; showJianPan does that.
    for (QWidget* input : {static_cast<QWidget*>(m_userTextField), static_cast<QWidget*>(m_passwordTextField),
                           static_cast<QWidget*>(m_oKButton), static_cast<QWidget*>(m_canceledButton)})
        input->setEnabled(!locked);
    if (locked)
        m_avt->startAnimating();
    else
        m_avt->stopAnimating();
}
