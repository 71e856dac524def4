#pragma once

#include "platform/View.h"

#include <QPointer>

class LoginSource;

namespace platform {
class Button;
class ImageView;
class Spinner;
class TextField;
} // namespace platform

// The waiter login panel: it dims the whole screen and slides a 400 × 300
// picture panel up from below with a user-code and a password field. It only
// checks that both are filled and keeps each under nine characters; the
// owner asks the server and locks the panel meanwhile. It keeps nothing once
// it is closed.
class LoginView : public platform::View {
    Q_OBJECT
public:
    explicit LoginView(const QRectF& frame, QWidget* parent = nullptr);

    void initalizeViewsWithInterfaceOrientation(int orientation);
    // Slides the panel in anew from below (every rotation does).
    void reSetFrameWithInterfaceOrientation(int orientation);
    // The keyboard goes to the user-code field.
    void showJianPan();
    // Locked: the fields and buttons take no input and the spinner turns.
    void lockView(bool locked);

    // The login button: both texts to the source when both are filled.
    void myDL();
    // The close mark.
    void myclose();

    LoginSource* loginSource() const { return m_loginSource; }
    void setLoginSource(LoginSource* source) { m_loginSource = source; }

    platform::View* loginBackGroundView() const { return m_loginBackGroundView; }
    platform::ImageView* backImageView() const { return m_backImageView; }
    platform::TextField* userTextField() const { return m_userTextField; }
    platform::TextField* passwordTextField() const { return m_passwordTextField; }
    platform::Button* oKButton() const { return m_oKButton; }
    platform::Button* canceledButton() const { return m_canceledButton; }
    platform::Spinner* avt() const { return m_avt; }

    static constexpr int maxLength = 8;
    static constexpr qreal slideSeconds = 0.5;
    // How far above the centre the panel rests in landscape, clear of the keyboard.
    static constexpr qreal landscapeLift = 140;

private:
    platform::TextField* makeField(const QRectF& frame, const QString& placeholder);
    void textFieldShouldReturn(platform::TextField* field);

    LoginSource* m_loginSource = nullptr;
    platform::View* m_loginBackGroundView = nullptr;
    platform::ImageView* m_backImageView = nullptr;
    platform::TextField* m_userTextField = nullptr;
    platform::TextField* m_passwordTextField = nullptr;
    platform::Button* m_oKButton = nullptr;
    platform::Button* m_canceledButton = nullptr;
    platform::Spinner* m_avt = nullptr;
};
