#include "order/ChooseFeesCell.h"

#include "platform/ImageView.h"
#include "platform/Label.h"

using platform::View;

void ChooseFeesCell::layoutSubviews() {
    BillRowCell::layoutSubviews();
    // The labels fill the row less 10 points at top and bottom.
    const qreal height = qMax<qreal>(0, View::bounds(this).height() - 2 * margin);
    View::setFrame(m_line.picture(), QRectF(0, 0, 49, 49));
    View::setFrame(m_line.nameLabel(), QRectF(60, margin, isPortrait() ? 200 : 300, height));
    m_line.place(isPortrait(), margin, height);
}
