#pragma once

#include "platform/View.h"

#include <QString>

class DigitalKeyPad;
class DigitalKeyboardDelegate;

namespace platform {
class Button;
class Label;
class TextField;
} // namespace platform

// The amount keypad laid over a whole screen: the screen shows dimmed around
// the panel and takes no touch while the keypad is open. It starts from the
// owner's value and hands back what OK accepted ("" after close, "0" after
// undo) in digitalString. The owner removes it when told it closed.
class DigitalKeyboard : public platform::View {
    Q_OBJECT
public:
    explicit DigitalKeyboard(const QRectF& frame, QWidget* parent = nullptr);

    DigitalKeyboardDelegate* digitalKeyboardDelegate() const { return m_digitalKeyboardDelegate; }
    void setDigitalKeyboardDelegate(DigitalKeyboardDelegate* delegate) {
        m_digitalKeyboardDelegate = delegate;
    }
    const QString& digitalString() const { return m_digitalString; }
    void setDigitalString(const QString& value) { m_digitalString = value; }
    // 2 shows the undo key under a taller panel; every other value leaves it out.
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    // Whether OK takes a value that reads as zero.
    bool isZero() const { return m_isZero; }
    void setIsZero(bool isZero) { m_isZero = isZero; }

    // What the typed value is for, shown over the panel; none by default.
    void setTitle(const QString& title);
    platform::Label* titleLabel() const { return m_titleLabel; }

    void initalizeViewsWithInterfaceOrientation(int orientation);
    void reSetFrameWithInterfaceOrientation(int orientation);

    void okClick();
    void returnClick();
    void revocationClick();

    // Null until the views are built.
    DigitalKeyPad* beijingView() const { return m_beijingView; }
    platform::TextField* inputDigital() const;
    platform::Button* digital(int d) const;
    platform::Button* digitald() const;
    platform::Button* backDigital() const;
    platform::Button* returnDigital() const;
    platform::Button* okDigital() const;
    platform::Button* revocationDigital() const { return m_revocationDigital; }
    bool aflag() const;
    int interfaceOrientation() const { return m_interfaceOrientation; }

private:
    void close(const QString& value);

    DigitalKeyboardDelegate* m_digitalKeyboardDelegate = nullptr;
    QString m_digitalString;
    int m_mode = 1;
    bool m_isZero = false;
    int m_interfaceOrientation = 1;
    DigitalKeyPad* m_beijingView = nullptr;
    platform::Button* m_revocationDigital = nullptr;
    platform::Label* m_titleLabel = nullptr;
};
