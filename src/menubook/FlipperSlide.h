#pragma once

#include "menubook/SetPOPOSource.h"
#include "platform/Button.h"
#include "platform/Popover.h"
#include "platform/SwipeRecognizer.h"
#include "platform/View.h"

#include <QPointer>

class FlipperSlideSource;
class SetPOPOViewController;

namespace platform {
class ImageView;
class Label;
} // namespace platform

// The cover: the restaurant's cover picture and an animated logo that opens
// the menu book (so does a leftward swipe), and a menu button that slides in
// the staff panel: 设置 (behind the administrator password), 登录/注销,
// 互动/断开 and, while a waiter is logged in, 桌台. Outside show mode every
// staff action first checks that a server address and a device number are set.
class FlipperSlide : public platform::View, public SetPOPOSource {
    Q_OBJECT
public:
    static constexpr int leftViewTag = 10000;
    static constexpr int cancelButtonTag = 10001;

    explicit FlipperSlide(const QRectF& frame, QWidget* parent = nullptr);
    ~FlipperSlide() override;

    FlipperSlideSource* flipperSlideSource() const { return m_flipperSlideSource; }
    void setFlipperSlideSource(FlipperSlideSource* source) { m_flipperSlideSource = source; }

    void initalizeViewsWithInterfaceOrientation(int orientation);
    void reSetFrameWithInterfaceOrientation(int orientation);
    // After a log-in: closes the panel and shows the log-in picture for the
    // current user.
    void refreshSettingsButton();
    void refreshlView() {}

    // The open-book swipe is active; off after creation.
    bool isPan() const { return m_isPan; }
    void setIsPan(bool isPan) { m_isPan = isPan; }

    void setPassWordPOPO(const QString& password) override;

    // The configuration check: a server address other than the placeholder
    // and a device number from 1 to 99; otherwise an alert and false.
    bool existsIPAndCode();
    // True when a number scanner reads an integer from the text and then stands at its end.
    static bool CheckInput(const QString& text);

    int interfaceOrientation() const { return m_interfaceOrientation; }
    platform::ImageView* dhImageView() const { return m_dhImageView; }
    platform::ImageView* hdhImageView() const { return m_hdhImageView; }
    platform::ImageView* slidelogoImageView() const { return m_slidelogoImageView; }
    platform::Button* logoButton() const { return m_button; }
    platform::Button* homePageButton() const { return m_homePageButton; }
    QWidget* helpImageView() const { return m_helpImageView; }
    platform::Label* helpLabel() const { return m_helpLabel; }
    // The panel and its buttons while the panel is open.
    QWidget* leftView() const { return m_leftView; }
    platform::Button* cancelButton() const { return m_cancelButton; }
    platform::Button* setButton() const { return m_setButton; }
    platform::Button* loginButton() const { return m_loginButton; }
    platform::Button* interactionButton() const { return m_interactionButton; }
    platform::Button* waiterButton() const { return m_waiterButton; }
    // The password popover while it is held.
    platform::Popover* popoverController() const { return m_popoverController; }
    SetPOPOViewController* passwordController() const;

private:
    void buttonClick();
    void _homePageButtonClick();
    void reSetConState();
    void _cancelButtonClick();
    void setButtonClick();
    void _loginButtonButtonClick();
    void actionSheetDidDismissWithButtonIndex(int buttonIndex);
    void _interactionButtonClick();
    void waiterButtonClick();
    void panned(platform::SwipeRecognizer::Direction direction);
    void closePOPO();

    bool configured();
    bool loggedIn() const;
    platform::Button* addPanelButton(qreal y, const QString& title, const QString& picture);
    QSizeF screenSize() const;

    FlipperSlideSource* m_flipperSlideSource = nullptr;
    bool m_isPan = false;
    int m_interfaceOrientation = 1;
    platform::SwipeRecognizer* m_swipe;

    platform::ImageView* m_dhImageView = nullptr;
    platform::ImageView* m_hdhImageView = nullptr;
    platform::ImageView* m_slidelogoImageView = nullptr;
    platform::Button* m_button = nullptr;
    platform::Button* m_homePageButton = nullptr;
    QWidget* m_helpImageView = nullptr;
    platform::Label* m_helpLabel = nullptr;

    QPointer<platform::View> m_leftView;
    QPointer<platform::Button> m_cancelButton;
    QPointer<platform::Button> m_setButton;
    QPointer<platform::Button> m_loginButton;
    QPointer<platform::Button> m_interactionButton;
    QPointer<platform::Button> m_waiterButton;
    QPointer<platform::Popover> m_popoverController;
};
