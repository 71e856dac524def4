/*
 * Builds a table row from a title, an optional detail label, a picture and something at the right
 * edge, and works out where each goes. The style given to the constructor decides whether a detail
 * label exists; layoutSubviews() goes by that, the image and the accessory to share out the width.
 * Accessory changes, resizes and the first imageView() call run it again. The tick and the grey
 * highlight are no widgets: paintEvent() draws them from stored state, so their setters ask for a
 * repaint.
 */
#include "platform/TableViewCell.h"

#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : View(parent), m_style(style), m_reuseIdentifier(reuseIdentifier), m_textLabel(new Label(this)) {
    m_textLabel->setFont(Fonts::boldSystem(20));
    if (style == Style::Value) {
        m_detailTextLabel = new Label(this);
        m_detailTextLabel->setFont(Fonts::system(17));
        m_detailTextLabel->setTextColor(QColor(56, 84, 135));
        m_detailTextLabel->setTextAlignment(Qt::AlignRight);
    } else if (style == Style::Subtitle) {
        m_detailTextLabel = new Label(this);
        m_detailTextLabel->setFont(Fonts::system(16));
        m_detailTextLabel->setTextColor(Qt::gray);
    }
}

void TableViewCell::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    update();
}

void TableViewCell::setAccessoryType(Accessory accessory) {
    m_accessory = accessory;
    layoutSubviews();
    update();
}

void TableViewCell::setAccessoryView(QWidget* view) {
    // Passing the current view again must not delete it. Null removes the old view and gives its
    // room back to the labels.
    if (m_accessoryView && m_accessoryView != view)
        delete m_accessoryView;
    m_accessoryView = view;
    if (view) {
        // Reparenting hides a widget, hence the show() below. Mouse events fall through to the
        // cell.
        view->setParent(this);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->show();
    }
    layoutSubviews();
}

void TableViewCell::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    layoutSubviews();
}

ImageView* TableViewCell::imageView() {
    if (!m_imageView) {
        m_imageView = new ImageView(this);
        m_imageView->setContentMode(ImageView::ContentMode::AspectFit);
        m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_imageView->setVisible(true);
        layoutSubviews();
    }
    return m_imageView;
}

bool TableViewCell::hasImage() const {
    return m_imageView && !m_imageView->image().isNull();
}

void TableViewCell::layoutSubviews() {
    qreal accessory = m_accessory == Accessory::None ? 0 : accessoryWidth;
    if (m_accessoryView) {
        const QSizeF size = View::frame(m_accessoryView).size();
        accessory = size.width() + margin;
        View::setFrame(m_accessoryView, QRectF(width() - margin - size.width(),
                                               (height() - size.height()) / 2, size.width(), size.height()));
    }
    // In a cell 320 wide a tick leaves the labels x from 10 to 280; an accessory view 50 wide
    // leaves them 10 to 250.
    QRectF inner = View::bounds(this).adjusted(margin, 0, -margin - accessory, 0);
    if (m_imageView) {
        // A row 44 high gets a 40 by 40 picture at x 10, and the labels then start at x 60. With a
        // null image the view is hidden and the labels keep their left edge.
        const qreal side = qMax<qreal>(0, height() - 4);
        View::setFrame(m_imageView, QRectF(margin, 2, side, side));
        m_imageView->setVisible(hasImage());
        if (hasImage())
            inner.setLeft(margin + side + margin);
    }
    if (!m_detailTextLabel) {
        View::setFrame(m_textLabel, inner);
        return;
    }
    if (m_style == Style::Subtitle) {
        // At a height of 44 the title gets 24.2 and the subtitle 19.8.
        const qreal half = inner.height() * 0.55;
        View::setFrame(m_textLabel, QRectF(inner.left(), inner.top(), inner.width(), half));
        View::setFrame(m_detailTextLabel,
                       QRectF(inner.left(), inner.top() + half, inner.width(), inner.height() - half));
        return;
    }
    // Each label takes the width its text needs, the title first.
    const qreal titleWidth =
        qMin<qreal>(inner.width(), m_textLabel->fontMetrics().horizontalAdvance(m_textLabel->text()) + 1);
    // With 300 of room and a title advancing 120, the title gets 121 and the detail 179. A title
    // that fills the room leaves the detail no width.
    View::setFrame(m_textLabel, QRectF(inner.left(), inner.top(), titleWidth, inner.height()));
    View::setFrame(m_detailTextLabel, QRectF(inner.left() + titleWidth, inner.top(),
                                             inner.width() - titleWidth, inner.height()));
}

void TableViewCell::paintEvent(QPaintEvent* event) {
    View::paintEvent(event);
    QPainter p(this);
    if (m_accessory == Accessory::Checkmark) {
        // A tick in the system blue, centred in the accessory's room.
        const QRectF room(width() - margin - accessoryWidth, 0, accessoryWidth, height());
        const QPointF c = room.center();
        QPainterPath tick;
        tick.moveTo(c + QPointF(-7, 0));
        tick.lineTo(c + QPointF(-2, 6));
        tick.lineTo(c + QPointF(8, -7));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(50, 79, 133), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    }
    // Drawn last, so it tints the tick too; the child widgets paint above it.
    if (m_highlighted && m_selectionStyle == SelectionStyle::Gray)
        p.fillRect(rect(), QColor(0, 0, 0, 40));
}

} // namespace platform
