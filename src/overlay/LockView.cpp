/*
 * Shows and hides a translucent box with a state line and a spinner, and swaps the spinner for
 * retry and skip buttons after a failure. initalizeViewsWithInterfaceOrientation must run before
 * lock, updateState, hideShowIP or showReDownLoadButton, because these use the child views without
 * a null check. The stored "SocketOrFtp" setting selects the button layout and is read afresh on
 * each placement. Button taps go to the lock delegate and change nothing in the overlay.
 */
#include "overlay/LockView.h"

#include "overlay/LockDelegate.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/Spinner.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"

#include <QMouseEvent>

using platform::Button;
using platform::Fonts;
using platform::Label;
using platform::Spinner;
using platform::View;

namespace {
const QSizeF boxSize(280, 180);
const QSizeF buttonSize(100, 50);
const QSizeF boxButtonSize(90, 40);
constexpr qreal spinnerSize = 100;

Button* failureButton(const QString& title, QWidget* parent) {
    auto* button = new Button(parent, Button::Style::RoundedRect);
    button->setTitle(title);
    button->setTitleColor(Qt::black);
    // The frame gives only the size here; placeButtons sets the position later.
    View::setFrame(button, QRectF(QPointF(), buttonSize));
    button->hide();
    return button;
}
} // namespace

LockView::LockView(const QRectF& frame, QWidget* parent) : View(frame, parent) {}

LockView::~LockView() {
    setIdleTimerHeld(false);
}

// Calls the device only when the held state changes, so destroying an overlay that holds nothing
// leaves the device-wide idle timer setting alone.
void LockView::setIdleTimerHeld(bool held) {
    if (held == m_holdsIdleTimer)
        return;
    m_holdsIdleTimer = held;
    platform::Device::instance().setIdleTimerDisabled(held);
}

// A missing setting counts as no socket failure and so leads to the two-button layout. The match
// is exact, including the spelling of socketFailure.
bool LockView::socketFailed() {
    return DBSetting::find(QStringLiteral("SocketOrFtp")).value_or(QString()) == QLatin1String(socketFailure);
}

void LockView::initalizeViewsWithInterfaceOrientation(int orientation) {
    setBackgroundColor(Qt::transparent);

    m_showView = new View(QRectF(QPointF(), boxSize), this);
    // Dark enough that white text on it stays readable over the lightest screen beneath.
    m_showView->setBackgroundColor(QColor::fromRgbF(0.2f, 0.2f, 0.2f, 0.8f));
    m_showView->setCornerRadius(20);
    m_showView->setClipsToBounds(true);
    m_showView->hide();

    // Without a server address (show mode) there is nothing to name: the line stays out.
    const QString serverIP = BaseHelper::getIP();
    m_hasServerIP = !serverIP.isEmpty();
    m_showServerIP = new Label(QStringLiteral(" 从 %1 :").arg(serverIP), m_showView);
    View::setFrame(m_showServerIP, QRectF(0, 2, boxSize.width(), 50));
    m_showServerIP->setFont(Fonts::named("Chalkboard SE", 17));
    m_showServerIP->setTextAlignment(Qt::AlignHCenter);
    m_showServerIP->setTextColor(Qt::white);
    m_showServerIP->hide();

    m_showNowStateLable = new Label(m_showView);
    View::setFrame(m_showNowStateLable, QRectF(0, boxSize.height() - 50, boxSize.width(), 50));
    m_showNowStateLable->setFont(Fonts::named("Chalkboard SE", 20));
    m_showNowStateLable->setTextAlignment(Qt::AlignHCenter);
    m_showNowStateLable->setTextColor(Qt::white);
    m_showNowStateLable->hide();

    m_reDownLoadButton = failureButton(QStringLiteral("下载重试"), this);
    connect(m_reDownLoadButton, &Button::touchUpInside, this, &LockView::reDownLoadButtonclick);
    m_notDownLoadButton = failureButton(QStringLiteral(" 跳  过 "), this);
    connect(m_notDownLoadButton, &Button::touchUpInside, this, &LockView::notDownLoadButtonclick);

    reSetFrameWithInterfaceOrientation(orientation);
}

void LockView::placeButtons() {
    const QPointF centre = View::bounds(this).center();
    if (socketFailed()) {
        View::setCenter(m_reDownLoadButton, centre);
        return;
    }
    // The buttons are children of the overlay, not of the box, so the box's origin is added.
    // Within the 280-wide box they span x 40 to 130 and 150 to 240, leaving 40 at each side and 20
    // between; they end at y 125, above the state line that starts at 130.
    const QPointF box = View::frame(m_showView).topLeft();
    View::setFrame(m_reDownLoadButton, QRectF(box + QPointF(40, 85), boxButtonSize));
    View::setFrame(m_notDownLoadButton, QRectF(box + QPointF(150, 85), boxButtonSize));
}

void LockView::reSetFrameWithInterfaceOrientation(int) {
    if (!m_showView)
        return;
    // The box is centred first because placeButtons reads its frame.
    View::setCenter(m_showView, View::bounds(this).center());
    placeButtons();
    if (m_avt)
        View::setCenter(m_avt, View::frame(m_showView).center());
}

void LockView::lock(bool lock, bool showAVT) {
    m_isLock = lock;
    // A lock without the spinner only sets the flag; the box, labels and idle timer stay as they
    // were.
    if (lock && !showAVT)
        return;
    if (lock) {
        m_showView->show();
        m_showServerIP->setVisible(m_hasServerIP);
        m_showNowStateLable->show();
        // Locking again while spinning replaces the old spinner, so there is only ever one.
        delete m_avt;
        m_avt = new Spinner(Spinner::Style::LargeWhite, this);
        View::setFrame(m_avt, QRectF(0, 0, spinnerSize, spinnerSize));
        View::setCenter(m_avt, View::bounds(this).center());
        m_avt->show();
        m_avt->raise();
        m_avt->startAnimating();
        setIdleTimerHeld(true);
        return;
    }
    delete m_avt;
    // The overlay never holds the screen awake once it stops spinning.
    m_holdsIdleTimer = false;
    platform::Device::instance().setIdleTimerDisabled(false);
    m_showView->hide();
    m_showServerIP->hide();
    m_showNowStateLable->hide();
}

void LockView::updateState(const QString& state, bool isRedColor) {
    m_showNowStateLable->setText(state);
    m_showNowStateLable->setTextColor(isRedColor ? Qt::red : Qt::white);
}

// Lasts until the next lock with a spinner, which shows the address again if there is one.
void LockView::hideShowIP() {
    m_showServerIP->hide();
}

void LockView::showReDownLoadButton(bool show) {
    const bool socket = socketFailed();
    // The setting may have changed since the last layout, so the buttons are placed again before
    // they appear.
    placeButtons();
    m_reDownLoadButton->setVisible(show);
    if (socket)
        m_notDownLoadButton->hide();
    else
        m_notDownLoadButton->setVisible(show);
    if (show) {
        m_reDownLoadButton->raise();
        m_notDownLoadButton->raise();
    }
    // The spinner is hidden, not deleted, so passing false brings it back; the idle timer stays
    // held meanwhile.
    if (m_avt)
        m_avt->setVisible(!show);
}

void LockView::reDownLoadButtonclick() {
    if (m_lockDelegate)
        m_lockDelegate->clickShowReDownLoadButton(true);
}

void LockView::notDownLoadButtonclick() {
    if (m_lockDelegate)
        m_lockDelegate->clickShowReDownLoadButton(false);
}

// The screens below never see a touch while the overlay is there.
void LockView::mousePressEvent(QMouseEvent* event) {
    // Qt passes an ignored mouse event on to the parent widget; accepting it ends it here.
    event->accept();
}

void LockView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void LockView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
