#include "platform/TableViewCell.h"

#include "platform/Fonts.h"
#include "platform/Label.h"

#include <QPainter>

namespace platform {

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : View(parent), m_style(style), m_reuseIdentifier(reuseIdentifier), m_textLabel(new Label(this)) {
    m_textLabel->setFont(Fonts::boldSystem(20));
    if (style == Style::Value) {
        m_detailTextLabel = new Label(this);
        m_detailTextLabel->setFont(Fonts::system(17));
        m_detailTextLabel->setTextColor(QColor(56, 84, 135));
        m_detailTextLabel->setTextAlignment(Qt::AlignRight);
    }
}

void TableViewCell::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    update();
}

void TableViewCell::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    layoutSubviews();
}

void TableViewCell::layoutSubviews() {
    const QRectF inner = View::bounds(this).adjusted(margin, 0, -margin, 0);
    if (!m_detailTextLabel) {
        View::setFrame(m_textLabel, inner);
        return;
    }
    // Each label takes the width its text needs, the title first.
    const qreal titleWidth =
        qMin<qreal>(inner.width(), m_textLabel->fontMetrics().horizontalAdvance(m_textLabel->text()) + 1);
    View::setFrame(m_textLabel, QRectF(inner.left(), inner.top(), titleWidth, inner.height()));
    View::setFrame(m_detailTextLabel, QRectF(inner.left() + titleWidth, inner.top(),
                                             inner.width() - titleWidth, inner.height()));
}

void TableViewCell::paintEvent(QPaintEvent* event) {
    View::paintEvent(event);
    if (m_highlighted && m_selectionStyle == SelectionStyle::Gray) {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 40));
    }
}

} // namespace platform
