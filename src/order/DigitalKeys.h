#pragma once

#include <QString>
#include <optional>

// What the digit, point and back keys of an amount keypad do to its display,
// and what OK makes of it. The display never holds more than four typed
// characters, never more than one ".", and never a "0" followed by a digit.
// The typed flag is clear while the display holds a value that the next
// digit replaces.
class DigitalKeys {
public:
    explicit DigitalKeys(const QString& display = QStringLiteral("1"));

    const QString& display() const { return m_display; }
    bool typed() const { return m_typed; }
    // Shows a value that the next digit replaces.
    void show(const QString& display);

    void digit(int d);
    void point();
    void back();

    // OK: the display exactly as shown, or nothing when it reads as 0 (its
    // leading number; "12." reads 12).
    std::optional<QString> accepted() const;

private:
    static constexpr int maxTyped = 4;
    QString m_display;
    bool m_typed = false;
};
