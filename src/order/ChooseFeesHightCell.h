#pragma once

#include "order/ExpandedBillRowCell.h"

class ChooseFeesHightDelegate;
struct EChooseFees;

// The selected ordinary bill line, expanded to 100 points.
class ChooseFeesHightCell : public ExpandedBillRowCell {
    Q_OBJECT
public:
    explicit ChooseFeesHightCell(QWidget* parent = nullptr) : ExpandedBillRowCell(parent) {}

    // Not owned; a delegate that is gone hears nothing.
    void setChooseFeesHightDelegate(ChooseFeesHightDelegate* delegate);
    void setEChooseFees(const EChooseFees& line);
    void layoutSubviews() override;
};
