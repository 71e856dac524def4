/*
 * Keeps a bill row's orientation and lays the row out again whenever it is set.
 */
#include "order/BillRowCell.h"

BillRowCell::BillRowCell(const QSizeF& pictureSize, QWidget* parent)
    : platform::TableViewCell(Style::Default, {}, parent), m_line(this, pictureSize) {}

void BillRowCell::setInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    layoutSubviews();
}
