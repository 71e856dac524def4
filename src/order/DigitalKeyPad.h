#pragma once

#include "order/DigitalKeys.h"
#include "platform/View.h"

#include <QList>

namespace platform {
class Button;
class TextField;
} // namespace platform

// The panel both amount keypads show: the display, the ten digits, the
// point, the back key, close and OK, on the keypad picture with rounded
// corners. The digit, point and back keys work on the display by the keys'
// rules; close and OK are the owner's to answer.
class DigitalKeyPad : public platform::View {
    Q_OBJECT
public:
    // The display stands at `displayFrame` inside the panel.
    DigitalKeyPad(const QRectF& displayFrame, QWidget* parent = nullptr);

    DigitalKeys& keys() { return m_keys; }
    const DigitalKeys& keys() const { return m_keys; }
    // Shows a value that the next digit replaces.
    void showValue(const QString& value);

    void digitalClick(int d);
    void digtaldClick();
    void backClick();

    platform::TextField* inputDigital() const { return m_inputDigital; }
    platform::Button* digital(int d) const { return m_digits.value(d); }
    platform::Button* digitald() const { return m_digitald; }
    platform::Button* backDigital() const { return m_backDigital; }
    platform::Button* returnDigital() const { return m_returnDigital; }
    platform::Button* okDigital() const { return m_okDigital; }

private:
    platform::Button* key(const QString& title, const QRectF& frame, qreal fontSize);
    platform::Button* bar(const QString& title, const QRectF& frame, const QString& picture);
    void showDisplay();

    DigitalKeys m_keys;
    platform::TextField* m_inputDigital;
    QList<platform::Button*> m_digits;
    platform::Button* m_digitald;
    platform::Button* m_backDigital;
    platform::Button* m_returnDigital;
    platform::Button* m_okDigital;
};
