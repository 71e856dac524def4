#pragma once

#include "order/BillLineActionsDelegate.h"

#include <QString>
#include <memory>

struct EChooseFees;
class QWidget;

namespace platform {
class Button;
class Label;
} // namespace platform

// The action buttons and the current-price label of an expanded bill row.
// "只数" and the serving-mode button exist but are never shown; "改价" and
// the price only for a line whose price may be changed. Each button reports
// once to the row's delegate, if it is still there.
class BillLineButtons {
public:
    explicit BillLineButtons(QWidget* row);

    // servingModeName is the name of the line's serving mode, as its line
    // view shows it: one lookup serves both.
    void fill(const EChooseFees& line, const QString& servingModeName);
    // The button line at y.
    void place(bool portrait, qreal y);

    void setDelegate(BillLineActionsDelegate* delegate);
    // Null once the delegate is gone.
    BillLineActionsDelegate* delegate() const;
    // Calls one operation of the delegate, when there is one.
    void report(void (BillLineActionsDelegate::*operation)()) const;

    platform::Button* addOneButton() const { return m_addOneButton; }
    platform::Button* subOneButton() const { return m_subOneButton; }
    platform::Button* quantityButton() const { return m_quantityButton; }
    platform::Button* deleteButton() const { return m_deleteButton; }
    platform::Button* alertButton() const { return m_alertButton; }
    platform::Button* servingModeButton() const { return m_servingModeButton; }
    platform::Button* changeButton() const { return m_changeButton; }
    platform::Label* nowPriceLabel() const { return m_nowPriceLabel; }

private:
    platform::Button* button(QWidget* row, const QString& title,
                             void (BillLineActionsDelegate::*operation)());

    BillLineActionsDelegate* m_delegate = nullptr;
    std::weak_ptr<void> m_delegateLifetime;
    platform::Button* m_addOneButton;
    platform::Button* m_subOneButton;
    platform::Button* m_quantityButton;
    platform::Button* m_deleteButton;
    platform::Button* m_alertButton;
    platform::Button* m_servingModeButton;
    platform::Button* m_changeButton;
    platform::Label* m_nowPriceLabel;
};
