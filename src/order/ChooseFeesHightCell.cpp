/*
 * Joins the shared line view and the action buttons into one expanded row, with the labels in the
 * top 40 points and the buttons from 45 down.
 */
#include "order/ChooseFeesHightCell.h"

#include "order/ChooseFeesHightDelegate.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

using platform::View;

void ChooseFeesHightCell::setChooseFeesHightDelegate(ChooseFeesHightDelegate* delegate) {
    m_buttons.setDelegate(delegate);
}

void ChooseFeesHightCell::setEChooseFees(const EChooseFees& line) {
    m_line.fill(line);
    // Must follow m_line.fill, which puts the serving mode's name into the label read here.
    m_buttons.fill(line, m_line.servingModeLabel()->text());
}

void ChooseFeesHightCell::layoutSubviews() {
    ExpandedBillRowCell::layoutSubviews();
    View::setFrame(m_line.picture(), QRectF(0, 0, 100, 100));
    View::setFrame(m_line.nameLabel(), isPortrait() ? QRectF(105, 20, 160, 40) : QRectF(100, 20, 260, 40));
    m_line.place(isPortrait(), 0, 40);
    m_buttons.place(isPortrait(), 45);
}
