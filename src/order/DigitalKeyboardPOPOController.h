#pragma once

#include "order/DigitalKeyPad.h"
#include "platform/View.h"

#include <QList>
#include <QSizeF>

class DigitalKeyboardPOPODelegate;

namespace platform {
class Button;
class TextField;
} // namespace platform

// The quantity keypad shown in a popover: a display, ten digits, a point, a
// back key, close and OK. It hands the amount (or "" on close) to its
// delegate and never dismisses itself.
class DigitalKeyboardPOPOController : public platform::View {
    Q_OBJECT
public:
    explicit DigitalKeyboardPOPOController(QWidget* parent = nullptr);

    static QSizeF contentSize() { return {300, 405}; }

    DigitalKeyboardPOPODelegate* digitalKeyboardPOPODelegate() const { return m_digitalKeyboardPOPODelegate; }
    void setDigitalKeyboardPOPODelegate(DigitalKeyboardPOPODelegate* delegate) {
        m_digitalKeyboardPOPODelegate = delegate;
    }

    // The value last accepted with OK; "1" until then.
    const QString& digitalString() const { return m_digitalString; }
    // Whether a key has put the display into typing.
    bool aflag() const { return m_beijingView->keys().typed(); }
    platform::TextField* inputDigital() const { return m_beijingView->inputDigital(); }
    // The digit keys 0 to 9.
    platform::Button* digital(int d) const { return m_beijingView->digital(d); }
    platform::Button* digitald() const { return m_beijingView->digitald(); }
    platform::Button* backDigital() const { return m_beijingView->backDigital(); }
    platform::Button* returnDigital() const { return m_beijingView->returnDigital(); }
    platform::Button* okDigital() const { return m_beijingView->okDigital(); }

    void digitalClick(int d) { m_beijingView->digitalClick(d); }
    void digtaldClick() { m_beijingView->digtaldClick(); }
    void backClick() { m_beijingView->backClick(); }
    void returnClick();
    void okClick();
    // Nothing to do: the delegate closes the keypad.
    void digitalKeyboardClose() {}

private:
    DigitalKeyboardPOPODelegate* m_digitalKeyboardPOPODelegate = nullptr;
    QString m_digitalString = QStringLiteral("1");
    DigitalKeyPad* m_beijingView;
};
