#pragma once

#include "platform/TextChange.h"
#include "platform/View.h"

#include <QSizeF>

class SetPOPOSource;

namespace platform {
class Button;
class TextField;
} // namespace platform

// The administrator-password form that the cover's 设置 opens in a popover:
// a secure numeric field of at most six typed characters and a 登 录 button.
// It only hands the text over; the POS server decides.
class SetPOPOViewController : public platform::View {
    Q_OBJECT
public:
    explicit SetPOPOViewController(QWidget* parent = nullptr);

    // "本机: <Wi-Fi address>" ("未连接到网络" without one); "演示模式" in show mode.
    const QString& title() const { return m_title; }
    static QSizeF contentSize() { return {210, 150}; }

    SetPOPOSource* setPOPOSource() const { return m_setPOPOSource; }
    void setSetPOPOSource(SetPOPOSource* source) { m_setPOPOSource = source; }

    platform::TextField* passwordTextField() const { return m_passwordTextField; }
    platform::Button* setButton() const { return m_setButton; }

    // Hands the field's text, trimmed, to the source.
    void setClick();

    // The typing rule: the return key submits and is refused; an insertion
    // into a field of six or more characters is refused; everything else goes.
    bool textFieldShouldChange(const platform::TextChange& change, const QString& before);
    // Blanks off both ends, pass by pass while the passes stay below half the
    // remaining length plus one, then every line break removed.
    static QString trimmedPassword(const QString& text);

private:
    SetPOPOSource* m_setPOPOSource = nullptr;
    QString m_title;
    platform::TextField* m_passwordTextField;
    platform::Button* m_setButton;
};
