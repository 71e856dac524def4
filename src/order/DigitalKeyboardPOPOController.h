#pragma once

#include "order/DigitalKeys.h"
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
    bool aflag() const { return m_keys.typed(); }
    platform::TextField* inputDigital() const { return m_inputDigital; }
    // The digit keys 0 to 9.
    platform::Button* digital(int d) const { return m_digits.value(d); }
    platform::Button* digitald() const { return m_digitald; }
    platform::Button* backDigital() const { return m_backDigital; }
    platform::Button* returnDigital() const { return m_returnDigital; }
    platform::Button* okDigital() const { return m_okDigital; }

    void digitalClick(int d);
    void digtaldClick();
    void backClick();
    void returnClick();
    void okClick();
    // Nothing to do: the delegate closes the keypad.
    void digitalKeyboardClose() {}

private:
    platform::Button* key(const QString& title, const QRectF& frame, qreal fontSize);
    void showDisplay();

    DigitalKeyboardPOPODelegate* m_digitalKeyboardPOPODelegate = nullptr;
    QString m_digitalString = QStringLiteral("1");
    DigitalKeys m_keys{m_digitalString};
    platform::View* m_beijingView;
    platform::TextField* m_inputDigital;
    QList<platform::Button*> m_digits;
    platform::Button* m_digitald;
    platform::Button* m_backDigital;
    platform::Button* m_returnDigital;
    platform::Button* m_okDigital;
};
