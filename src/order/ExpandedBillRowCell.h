#pragma once

#include "order/BillLineButtons.h"
#include "order/BillRowCell.h"

// A selected bill line, expanded: the line and its buttons, each of which
// reports once to the bill screen; the screen acts on its selected line.
class ExpandedBillRowCell : public BillRowCell {
    Q_OBJECT
public:
    // Null once the delegate is gone.
    BillLineActionsDelegate* chooseFeesHightDelegate() const { return m_buttons.delegate(); }

    void addOneClick() { m_buttons.report(&BillLineActionsDelegate::amountAddChooseFeesHight); }
    void subOneClick() { m_buttons.report(&BillLineActionsDelegate::amountSubChooseFeesHight); }
    void deleteClick() { m_buttons.report(&BillLineActionsDelegate::deleteChooseFeesHight); }
    void alertClick() { m_buttons.report(&BillLineActionsDelegate::alertChooseFeesHight); }
    void changeClick() { m_buttons.report(&BillLineActionsDelegate::changeChooseFeesHight); }
    void quantityClick() { m_buttons.report(&BillLineActionsDelegate::quantityChooseFeesHight); }
    void servingModeClick() { m_buttons.report(&BillLineActionsDelegate::servingModeChooseFeesHight); }
    // No button leads here.
    void handselClick() { m_buttons.report(&BillLineActionsDelegate::handselChooseFeesHight); }

    const BillLineButtons& buttons() const { return m_buttons; }

protected:
    explicit ExpandedBillRowCell(QWidget* parent) : BillRowCell(QSizeF(100, 100), parent) {}

    BillLineButtons m_buttons{this};
};
