/*
 * Edits an amount as text, with m_typed deciding whether the next digit extends that text or
 * replaces it.
 */
#include "order/DigitalKeys.h"

#include "store/BaseHelper.h"

DigitalKeys::DigitalKeys(const QString& display) : m_display(display) {}

void DigitalKeys::show(const QString& display) {
    m_display = display;
    m_typed = false;
}

void DigitalKeys::digit(int d) {
    if (d < 0 || d > 9)
        return;
    if (!m_typed) {
        m_display = QString::number(d);
        m_typed = true;
        return;
    }
    if (m_display == QLatin1String("0") || m_display.size() >= maxTyped)
        return;
    m_display += QString::number(d);
}

void DigitalKeys::point() {
    if (m_display.isEmpty() || m_display.contains('.') || m_display.size() >= maxTyped)
        return;
    // Also on a shown value: the point extends it rather than replacing it.
    m_display += '.';
    // A shown 3 becomes 3. and a following 5 gives 3.5.
    m_typed = true;
}

void DigitalKeys::back() {
    if (m_display.size() > 1) {
        m_display.chop(1);
        // Two steps back from 0.5 leave 0, which the next digit then replaces.
        if (m_display == QLatin1String("0"))
            m_typed = false;
        return;
    }
    m_display = QStringLiteral("0");
    m_typed = false;
}

std::optional<QString> DigitalKeys::accepted() const {
    // Tests the number, not the text, so 0. and 0.00 are refused too.
    if (BaseHelper::doubleValue(m_display) == 0)
        return std::nullopt;
    return m_display;
}
