/*
 * Fills and places the expanded bill row, passing the line on to its text parts and its buttons.
 * setEChooseFees comes before setPackageSelectedArray, which needs the kept amount and then lays
 * the row out.
 */
#include "order/ChoosePackageHightCell.h"

#include "order/ChoosePackageHightDelegate.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "store/EChooseFees.h"

using platform::View;

void ChoosePackageHightCell::setChooseFeesHightDelegate(ChoosePackageHightDelegate* delegate) {
    m_buttons.setDelegate(delegate);
}

void ChoosePackageHightCell::setEChooseFees(const EChooseFees& line) {
    m_amount = line.amount;
    m_line.fill(line);
    // Reads the serving mode from the label, so m_line must be filled first.
    m_buttons.fill(line, m_line.servingModeLabel()->text());
}

void ChoosePackageHightCell::setPackageSelectedArray(const QList<EPackageSelected>& members) {
    m_members.set(members, m_amount);
    layoutSubviews();
}

void ChoosePackageHightCell::layoutSubviews() {
    ExpandedBillRowCell::layoutSubviews();
    View::setFrame(m_line.picture(), QRectF(0, 3, 100, 100));
    View::setFrame(m_line.nameLabel(), isPortrait() ? QRectF(105, 3, 160, 40) : QRectF(100, 3, 260, 40));
    m_line.place(isPortrait(), 3, 40);
    m_members.place(isPortrait(), 120, isPortrait() ? 136 : 243);
    // The buttons move down with the members: at a line height of 30, two members put them at 45 +
    // 60 = 105.
    m_buttons.place(isPortrait(), 45 + PackageMemberLines::lineHeight * qreal(m_members.count()));
}
