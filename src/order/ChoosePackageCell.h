#pragma once

#include "order/BillRowCell.h"
#include "order/PackageMemberLines.h"

struct EChooseFees;

// A collapsed set-meal line of the bill: the line like an ordinary one and
// under it one text line per member. Fed by the bill screen with the line,
// the orientation and then the members (their amounts are multiplied by the
// line's). 40 + 30 per member high.
class ChoosePackageCell : public BillRowCell {
    Q_OBJECT
public:
    explicit ChoosePackageCell(QWidget* parent = nullptr) : BillRowCell(QSizeF(50, 50), parent) {}

    void setEChooseFees(const EChooseFees& line);
    void setPackageSelectedArray(const QList<EPackageSelected>& members);
    void layoutSubviews() override;

    const QList<EPackageSelected>& packageSelectedArray() const { return m_members.members(); }

private:
    PackageMemberLines m_members{this};
    QString m_amount;
};
