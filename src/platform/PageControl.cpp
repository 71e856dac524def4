/*
 * Draws a centred row of page dots and turns taps into steps of one page. The setters keep the
 * current page inside the page count and ask for a repaint. Painting and tap handling both take
 * their positions from dotRect(), so the dot that is seen is also the one that a tap is measured
 * against.
 */
#include "platform/PageControl.h"

#include "platform/Picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

PageControl::PageControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void PageControl::setNumberOfPages(int pages) {
    m_pages = qMax(0, pages);
    // Fewer pages pull the current one back: index 4 becomes 2 when three pages remain. With no
    // pages the inner qMax keeps the upper bound at 0, not -1.
    m_current = qBound(0, m_current, qMax(0, m_pages - 1));
    updateVisibility();
    update();
}

void PageControl::setCurrentPage(int page) {
    m_current = qBound(0, page, qMax(0, m_pages - 1));
    update();
}

void PageControl::setHidesForSinglePage(bool hides) {
    m_hidesForSinglePage = hides;
    updateVisibility();
}

void PageControl::updateVisibility() {
    if (m_hidesForSinglePage && m_pages <= 1)
        hide();
}

void PageControl::setDotImages(const QPixmap& current, const QPixmap& other) {
    m_currentDot = current;
    m_otherDot = other;
    update();
}

void PageControl::setDotImages(const QString& currentName, const QString& otherName) {
    setDotImages(Picture::named(currentName), Picture::named(otherName));
}

void PageControl::setBackdropColor(const QColor& color) {
    m_backdrop = color;
    update();
}

QSizeF PageControl::dotSize() const {
    // The logical size keeps dense pictures from growing: 14 pixels at a ratio of 2 count as 7.
    const QSizeF size = m_currentDot.isNull() ? QSizeF(7, 7) : m_currentDot.deviceIndependentSize();
    return size;
}

QRectF PageControl::dotRect(int page) const {
    const QSizeF dot = dotSize();
    // Wide pictures push the dots apart so that 4 stays free between them. Three dots of 7 use the
    // step of 16, make a row of 39 and start at 30.5 in a control 100 wide.
    const qreal step = qMax(dotSpacing, dot.width() + 4);
    const qreal width = m_pages > 0 ? (m_pages - 1) * step + dot.width() : 0;
    const qreal left = (this->width() - width) / 2;
    return QRectF(left + page * step, (height() - dot.height()) / 2, dot.width(), dot.height());
}

void PageControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_pages > 0 && m_backdrop.alpha() > 0) {
        const QRectF band = dotRect(0).united(dotRect(m_pages - 1)).adjusted(-8, -3, 8, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(m_backdrop);
        p.drawRoundedRect(band, band.height() / 2, band.height() / 2);
    }
    for (int page = 0; page < m_pages; ++page) {
        const QPixmap& dot = page == m_current ? m_currentDot : m_otherDot;
        const QRectF rect = dotRect(page);
        if (!dot.isNull()) {
            // The source rectangle is counted in the picture's own pixels, hence size() and not
            // the logical size used for the layout.
            p.drawPixmap(rect, dot, QRectF(QPointF(), dot.size()));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(page == m_current ? QColor(Qt::white) : QColor(255, 255, 255, 100));
            p.drawEllipse(rect);
        }
    }
}

void PageControl::mousePressEvent(QMouseEvent* event) {
    // Without accepting the press, the control would not be sent the release that turns the page.
    event->accept();
}

void PageControl::mouseReleaseEvent(QMouseEvent* event) {
    // A finger that slides off the control before lifting changes nothing.
    if (m_pages < 2 || !rect().contains(event->position().toPoint()))
        return;
    const qreal middle = dotRect(m_current).center().x();
    const int page = event->position().x() > middle ? m_current + 1 : m_current - 1;
    if (page < 0 || page >= m_pages)
        return;
    m_current = page;
    update();
    Q_EMIT pageChanged(page);
}

} // namespace platform
