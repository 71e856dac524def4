#pragma once

#include "order/ExpandedBillRowCell.h"
#include "order/PackageMemberLines.h"

class ChoosePackageHightDelegate;
struct EChooseFees;

// The selected set-meal line of the bill, expanded: the line, its members and
// under them the line's buttons. 100 + 30 per member high.
class ChoosePackageHightCell : public ExpandedBillRowCell {
    Q_OBJECT
public:
    explicit ChoosePackageHightCell(QWidget* parent = nullptr) : ExpandedBillRowCell(parent) {}

    // Not owned; a delegate that is gone hears nothing.
    void setChooseFeesHightDelegate(ChoosePackageHightDelegate* delegate);
    void setEChooseFees(const EChooseFees& line);
    void setPackageSelectedArray(const QList<EPackageSelected>& members);
    void layoutSubviews() override;

    const QList<EPackageSelected>& packageSelectedArray() const { return m_members.members(); }

private:
    PackageMemberLines m_members{this};
    QString m_amount;
};
