/*
 * Builds the cover, opens and closes its staff panel, and hands what the user asks for on to the
 * FlipperSlideSource. initalizeViewsWithInterfaceOrientation has to run first, because layout and
 * button handlers work on the views it makes. The panel is built anew at each opening and deleted
 * after each closing, so its views are held in QPointers, which turn null when the widgets go.
 * Login and configuration are asked of StaffAccess each time and not stored here.
 */
#include "menubook/FlipperSlide.h"

#include "menubook/FlipperSlideSource.h"
#include "menubook/SetPOPOViewController.h"
#include "menubook/StaffAccess.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Picture.h"
#include "platform/Popover.h"
#include "platform/Scheduler.h"
#include "platform/TextField.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"

using platform::Animator;
using platform::Button;
using platform::Fonts;
using platform::ImageView;
using platform::Label;
using platform::Picture;
using platform::Popover;
using platform::View;

namespace {

// Orientations 1 and 2 are upright; any other value, 0 included, is laid out as landscape.
bool isPortrait(int orientation) {
    return orientation == 1 || orientation == 2;
}

// While the panel is open the menu button stands at x 60, just clear of the 56 wide panel.
const QRectF homePageButtonFrame(20, 20, 35, 35);
const QRectF homePageButtonOpenFrame(60, 20, 35, 35);
// The panel's buttons are 37 wide at x 10, so they end at 47, inside this width.
constexpr qreal leftViewWidth = 56;
constexpr qreal panelSeconds = 0.3;

// The cover picture of an orientation: the restaurant's own from the picture
// folder, else the one among the resources.
QPixmap coverPicture(const QString& name) {
    // A file that exists but yields a null pixmap does not count, so a damaged picture still
    // leaves the cover with the bundled one.
    if (BaseHelper::existsImageWithName(name)) {
        const QPixmap own = QPixmap::fromImage(BaseHelper::loadImageWithName(name));
        if (!own.isNull())
            return own;
    }
    return Picture::named(name);
}

} // namespace

// The child views are made later; the recognizer is there from the start, but panned drops its
// swipes until setIsPan(true).
FlipperSlide::FlipperSlide(const QRectF& frame, QWidget* parent)
    : View(frame, parent), m_swipe(new platform::SwipeRecognizer(this)) {
    setBackgroundColor(QColor(128, 128, 128));
    connect(m_swipe, &platform::SwipeRecognizer::swiped, this, &FlipperSlide::panned);
}

FlipperSlide::~FlipperSlide() {
    // The popover lives in the window, not in the cover.
    delete m_popoverController;
}

// Follows the stored orientation and not the widget's own frame, so m_interfaceOrientation must be
// set before anything is measured.
QSizeF FlipperSlide::screenSize() const {
    return isPortrait(m_interfaceOrientation) ? QSizeF(768, 1004) : QSizeF(1024, 748);
}

// To be called once, since a second call would lay another set of views over the first.
void FlipperSlide::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;

    m_dhImageView = new ImageView(this);
    m_hdhImageView = new ImageView(this);

    m_slidelogoImageView = new ImageView(this);
    QList<QPixmap> frames;
    // Frames s01.png to s20.png, the number padded to two digits, are followed by 15 copies of the
    // rest picture, so the logo stands still for 15 of the 35 frames in each round.
    for (int i = 1; i <= 20; ++i)
        frames.append(Picture::named(QString("s%1.png").arg(i, 2, 10, QChar('0'))));
    const QPixmap rest = Picture::named("s00.png");
    for (int i = 0; i < 15; ++i)
        frames.append(rest);
    m_slidelogoImageView->setAnimationImages(frames, 3.0);
    m_slidelogoImageView->startAnimating();
    // A picture takes no touches by itself; the logo's button needs them.
    View::setTouchable(m_slidelogoImageView, true);
    m_button = new Button(m_slidelogoImageView);
    connect(m_button, &Button::touchUpInside, this, &FlipperSlide::buttonClick);

    // With no dishes stored, a hint near the menu button takes the logo's place. Otherwise both
    // hint pointers stay null, and the layout tests for that.
    const bool noDishes = DBFees::count() < 1;
    if (noDishes) {
        auto* hint = new ImageView(this);
        hint->setImageNamed("loginTextImage.png");
        m_helpImageView = hint;
        m_helpLabel = new Label(QStringLiteral("从这里开始!"), this);
        m_helpLabel->setFont(Fonts::boldSystem(20));
        m_helpLabel->setTextColor(Qt::white);
        m_helpLabel->setNumberOfLines(0);
    }

    m_homePageButton = new Button(this);
    m_homePageButton->setBackgroundImage("homePageButton.png");
    View::setFrame(m_homePageButton, homePageButtonFrame);
    connect(m_homePageButton, &Button::touchUpInside, this, &FlipperSlide::_homePageButtonClick);

    reSetFrameWithInterfaceOrientation(orientation);
    // Hiding the logo hides its child button too, so a tap cannot open a book without dishes. The
    // layout method leaves this visibility alone, so it holds through later rotations.
    m_slidelogoImageView->setVisible(!noDishes);

    // Each cover picture has one fixed frame; a rotation only swaps which of the two is shown.
    View::setFrame(m_dhImageView, QRectF(0, 0, 768, 1004));
    View::setFrame(m_hdhImageView, QRectF(0, 0, 1024, 748));

    // The result is not needed, because opening the panel checks the configuration again.
    if (!BaseHelper::getShowMode())
        existsIPAndCode();
}

// Also called whenever the panel opens, and it may run while some children do not exist, hence the
// null tests. The cover picture is asked for again on each call.
void FlipperSlide::reSetFrameWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    const bool portrait = isPortrait(orientation);
    ImageView* shown = portrait ? m_dhImageView : m_hdhImageView;
    ImageView* hidden = portrait ? m_hdhImageView : m_dhImageView;
    if (shown) {
        shown->setImage(coverPicture(portrait ? "home.jpg" : "homeh.jpg"));
        shown->setVisible(true);
    }
    if (hidden)
        hidden->setVisible(false);

    if (m_slidelogoImageView) {
        View::setFrame(m_slidelogoImageView,
                       portrait ? QRectF(640, 666, 132, 52) : QRectF(896, 500, 132, 52));
        View::setFrame(m_button, View::bounds(m_slidelogoImageView));
    }
    if (m_helpImageView) {
        View::setFrame(m_helpImageView, portrait ? QRectF(40, 30, 150, 120) : QRectF(40, 30, 150, 100));
        View::setFrame(m_helpLabel, QRectF(63, 68, 120, 50));
    }

    const QSizeF screen = screenSize();
    // An open panel follows a rotation. The cancel button takes everything from x 50 rightwards,
    // which is 974 by 748 in landscape.
    if (m_leftView)
        View::setFrame(m_leftView, QRectF(0, 0, leftViewWidth, screen.height()));
    if (m_cancelButton)
        View::setFrame(m_cancelButton, QRectF(50, 0, screen.width() - 50, screen.height()));
    // Raised last, so that the logo lies above the cancel button and can still be tapped while the
    // panel is open.
    if (m_slidelogoImageView)
        View::bringToFront(m_slidelogoImageView);
}

bool FlipperSlide::loggedIn() const {
    return StaffAccess::loggedIn();
}

bool FlipperSlide::configured() {
    return StaffAccess::configured();
}

bool FlipperSlide::CheckInput(const QString& text) {
    return StaffAccess::CheckInput(text);
}

bool FlipperSlide::existsIPAndCode() {
    return StaffAccess::existsIPAndCode();
}

// The tap goes straight to the source; the configuration check belongs to the swipe in panned.
void FlipperSlide::buttonClick() {
    if (m_flipperSlideSource)
        m_flipperSlideSource->nextPageFromFlipperSlide();
}

// The flag and the direction are tested first, so configured() is asked only for a swipe that
// would open the book.
void FlipperSlide::panned(platform::SwipeRecognizer::Direction direction) {
    if (!m_isPan || direction != platform::SwipeRecognizer::Direction::Left)
        return;
    if (configured() && m_flipperSlideSource)
        m_flipperSlideSource->nextPageFromFlipperSlide();
}

// Callers stack the buttons in steps of 70 (20, 90, 160, 230), which leaves 25 between them. The
// top inset of 30 pushes the title down below the picture's middle. show() is needed because a Qt
// child added to a visible parent stays hidden until shown.
Button* FlipperSlide::addPanelButton(qreal y, const QString& title, const QString& picture) {
    auto* button = new Button(m_leftView);
    View::setFrame(button, QRectF(10, y, 37, 45));
    button->setBackgroundImage(picture);
    button->setTitle(title);
    button->setTitleFont(Fonts::named("Arial", 15));
    button->setTitleInsets(QMarginsF(0, 30, 0, 0));
    button->show();
    return button;
}

void FlipperSlide::_homePageButtonClick() {
    if (!configured())
        return;
    const QSizeF screen = screenSize();
    m_leftView = new View(QRectF(0, 0, leftViewWidth, screen.height()), this);
    m_leftView->setBackgroundColor(QColor(35, 0, 0));
    View::setTag(m_leftView, leftViewTag);
    m_leftView->show();
    View::bringToFront(m_leftView);

    // Both views get their final frames before the animations start, and share side and duration
    // so that they travel together.
    View::setFrame(m_homePageButton, homePageButtonOpenFrame);
    Animator::push(m_leftView, Animator::Side::Left, panelSeconds);
    Animator::push(m_homePageButton, Animator::Side::Left, panelSeconds);

    m_cancelButton = new Button(this);
    View::setTag(m_cancelButton, cancelButtonTag);
    View::setFrame(m_cancelButton, QRectF(50, 0, screen.width() - 50, screen.height()));
    connect(m_cancelButton, &Button::touchUpInside, this, &FlipperSlide::_cancelButtonClick);
    m_cancelButton->show();
    // This also covers the menu button at its open place, so a tap there closes the panel instead
    // of building a second one.
    View::bringToFront(m_cancelButton);

    // Read once, so that the login title, its picture and the visibility of the table button
    // agree.
    const bool user = loggedIn();
    m_setButton = addPanelButton(20, QStringLiteral("设置"), "settingImage.png");
    connect(m_setButton, &Button::touchUpInside, this, &FlipperSlide::setButtonClick);
    m_loginButton = addPanelButton(90, user ? QStringLiteral("注销") : QStringLiteral("登录"),
                                   user ? "login+.png" : "login.png");
    connect(m_loginButton, &Button::touchUpInside, this, &FlipperSlide::_loginButtonButtonClick);
    m_interactionButton = addPanelButton(160, QStringLiteral("互动"), "aButton2-.png");
    connect(m_interactionButton, &Button::touchUpInside, this, &FlipperSlide::_interactionButtonClick);
    m_waiterButton = addPanelButton(230, QStringLiteral("桌台"), "waiterLogin.png");
    connect(m_waiterButton, &Button::touchUpInside, this, &FlipperSlide::waiterButtonClick);
    m_waiterButton->setVisible(user);

    // The pairing button was made with its unpaired look, which is corrected here; the layout call
    // after it raises the logo over the cancel button.
    reSetConState();
    reSetFrameWithInterfaceOrientation(m_interfaceOrientation);
}

// Does nothing while no panel exists. Without a source the button shows as unpaired.
void FlipperSlide::reSetConState() {
    if (!m_interactionButton)
        return;
    const bool connected = m_flipperSlideSource && m_flipperSlideSource->peerConnectedFlipperSlide();
    m_interactionButton->setBackgroundImage(connected ? "aButton2+.png" : "aButton2-.png");
    m_interactionButton->setTitle(connected ? QStringLiteral("断开") : QStringLiteral("互动"));
}

// May be called with no panel open; the menu button is then just sent to its resting place.
void FlipperSlide::_cancelButtonClick() {
    if (m_cancelButton) {
        // It may be the button whose tap is being handled.
        m_cancelButton->hide();
        m_cancelButton->deleteLater();
        m_cancelButton = nullptr;
    }
    const QSizeF screen = screenSize();
    Animator::move(m_homePageButton, homePageButtonFrame, panelSeconds);
    QPointer<View> panel = m_leftView;
    if (!panel)
        return;
    // This panel goes, not one that a quick reopening has laid meanwhile.
    m_leftView = nullptr;
    // The slide takes 0.3 and the deletion waits 0.5, so the panel is out of view before it goes.
    // Until then the panel's button pointers still lead to live widgets.
    Animator::move(panel, QRectF(-leftViewWidth, 0, 50, screen.height()), panelSeconds);
    platform::Scheduler::callAfter(this, 0.5, [panel] { delete panel; });
}

// The login button outlives the closing by half a second, so it can still be there to take the new
// picture.
void FlipperSlide::refreshSettingsButton() {
    _cancelButtonClick();
    if (m_loginButton)
        m_loginButton->setBackgroundImage(loggedIn() ? "login+.png" : "login.png");
}

// The anchor is read before the panel closes. The button itself remains until the delayed
// deletion, so the popover can still be placed against it; without a button the cover serves as
// anchor.
void FlipperSlide::setButtonClick() {
    const QRectF anchor = m_setButton ? View::bounds(m_setButton) : QRectF();
    QWidget* anchorView = m_setButton ? static_cast<QWidget*>(m_setButton) : this;
    _cancelButtonClick();
    if (!configured())
        return;
    auto* controller = new SetPOPOViewController;
    controller->setSetPOPOSource(this);
    // An earlier popover must go before the member is overwritten, or the pointer to it would be
    // lost.
    closePOPO();
    auto* popover = new Popover(controller, window());
    popover->setTitle(controller->title());
    popover->setContentSize(SetPOPOViewController::contentSize());
    // After this deletion the QPointer member reads null without further work.
    connect(popover, &Popover::dismissedByOutsideTap, popover, &QObject::deleteLater);
    popover->presentFromRect(anchor, anchorView);
    controller->passwordTextField()->setFocus();
    m_popoverController = popover;
}

SetPOPOViewController* FlipperSlide::passwordController() const {
    return m_popoverController ? qobject_cast<SetPOPOViewController*>(m_popoverController->content())
                               : nullptr;
}

void FlipperSlide::closePOPO() {
    if (!m_popoverController)
        return;
    Popover* popover = m_popoverController;
    // Cleared before dismissing, so that a call coming back here meanwhile finds nothing to close.
    m_popoverController = nullptr;
    popover->dismiss();
    // The popover's own field may be the one asking (its return key).
    popover->deleteLater();
}

// The cover does not judge the password; it closes the popover and passes the text to its source.
void FlipperSlide::setPassWordPOPO(const QString& password) {
    closePOPO();
    if (m_flipperSlideSource)
        m_flipperSlideSource->setPassWordFlipperSlide(password);
}

void FlipperSlide::_loginButtonButtonClick() {
    if (loggedIn()) {
        platform::Alert sheet = StaffAccess::logOutQuestion();
        // The answer may arrive after the cover has been destroyed; the QPointer is then null and
        // the answer is dropped.
        QPointer<FlipperSlide> self = this;
        sheet.answered = [self](int index) {
            if (self)
                self->actionSheetDidDismissWithButtonIndex(index);
        };
        platform::AlertPresenter::current().show(sheet);
        return;
    }
    if (!configured())
        return;
    _cancelButtonClick();
    if (m_flipperSlideSource)
        m_flipperSlideSource->logginginFormFlipperType();
}

// Index 0 confirms the log-out; any other answer leaves the user logged in. The panel closes
// either way, so the login title is not changed here: the next opening builds it from the new
// state.
void FlipperSlide::actionSheetDidDismissWithButtonIndex(int buttonIndex) {
    if (buttonIndex == 0) {
        StaffAccess::logOut();
        if (m_loginButton)
            m_loginButton->setBackgroundImage("login.png");
        if (m_waiterButton)
            m_waiterButton->hide();
    }
    _cancelButtonClick();
}

// The button's look is not updated here, since the next opening asks for the pairing state again.
void FlipperSlide::_interactionButtonClick() {
    _cancelButtonClick();
    if (m_flipperSlideSource)
        m_flipperSlideSource->connectionFormFlipperType();
}

// Leaves the panel open and only passes the request on.
void FlipperSlide::waiterButtonClick() {
    if (m_flipperSlideSource)
        m_flipperSlideSource->waiterLonginFlipperSlideDelegate();
}
