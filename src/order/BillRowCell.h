#pragma once

#include "order/BillLineView.h"
#include "platform/TableViewCell.h"

// What every bill row has: the line's picture and labels and the orientation
// it is laid out for. The rows place them in layoutSubviews.
class BillRowCell : public platform::TableViewCell {
    Q_OBJECT
public:
    // 1 and 2 lay the row out for portrait, any other value for landscape.
    void setInterfaceOrientation(int orientation);
    int interfaceOrientation() const { return m_interfaceOrientation; }

    const BillLineView& line() const { return m_line; }

protected:
    BillRowCell(const QSizeF& pictureSize, QWidget* parent);
    bool isPortrait() const { return BillLineView::isPortrait(m_interfaceOrientation); }

    BillLineView m_line;

private:
    int m_interfaceOrientation = 1;
};
