/*
 * Fills and places a bill row. setEChooseFees must run before setPackageSelectedArray, because the
 * amount it keeps is passed on with the members; the second call also lays the row out, so new
 * members take their places at once.
 */
#include "order/ChoosePackageCell.h"

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "store/EChooseFees.h"

using platform::View;

void ChoosePackageCell::setEChooseFees(const EChooseFees& line) {
    m_amount = line.amount;
    m_line.fill(line);
}

void ChoosePackageCell::setPackageSelectedArray(const QList<EPackageSelected>& members) {
    m_members.set(members, m_amount);
    layoutSubviews();
}

void ChoosePackageCell::layoutSubviews() {
    BillRowCell::layoutSubviews();
    View::setFrame(m_line.picture(), QRectF(0, 0, 50, 50));
    View::setFrame(m_line.nameLabel(), isPortrait() ? QRectF(60, 3, 200, 40) : QRectF(60, 3, 300, 40));
    m_line.place(isPortrait(), 3, 40);
    m_members.place(isPortrait(), 90, isPortrait() ? 166 : 273);
}
