#pragma once

#include "order/BillRowCell.h"

struct EChooseFees;

// A bill line in one row, 50 high: an ordinary or temporary dish, or the
// bill's total row (its empty dish code shows the fall-back picture).
class ChooseFeesCell : public BillRowCell {
    Q_OBJECT
public:
    explicit ChooseFeesCell(QWidget* parent = nullptr) : BillRowCell(QSizeF(49, 49), parent) {}

    void setEChooseFees(const EChooseFees& line) { m_line.fill(line); }
    void layoutSubviews() override;
};
