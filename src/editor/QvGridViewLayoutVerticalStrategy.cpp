/*
 * Lays out equal items in rows and answers where an item goes, which item a point hits and which
 * items a scroll offset needs. The item size and margins have to be set first;
 * rebaseWithItemCount() then works out the items per row, which the three queries use.
 */
#include "editor/QvGridViewLayoutVerticalStrategy.h"

#include <cmath>

void QvGridViewLayoutVerticalStrategy::rebaseWithItemCount(int count, const QRectF& bounds) {
    m_itemCount = qMax(0, count);
    m_gridBounds = bounds;
    const qreal available = bounds.width() - m_minEdgeInsets.left() - m_minEdgeInsets.right();
    const qreal stepX = m_itemSize.width() + m_itemSpacing;
    const qreal stepY = m_itemSize.height() + m_itemHSpacing;
    int perRow = 1;
    // Items of no width would fit for ever: one a row.
    if (stepX > 0) {
        // The last item needs no spacing after it. Items 100 wide with spacing 10 in 320 give
        // three a row, as 3 * 110 - 10 is just 320.
        while ((perRow + 1) * stepX - m_itemSpacing <= available)
            ++perRow;
    }
    m_numberOfItemsPerRow = perRow;
    // Single precision rounding, as the editor's frames were measured with it.
    const qreal absoluteWidth = std::ceil(float(qMin(m_itemCount, perRow) * stepX)) - m_itemSpacing;
    // A partly filled row counts as a whole one: 7 items at three a row take 3 rows.
    const qreal rows = std::ceil(qreal(m_itemCount) / perRow);
    const qreal absoluteHeight = std::ceil(float(rows * stepY)) - m_itemHSpacing;
    setEdgeAndContentSizeFromAbsoluteContentSize(QSizeF(absoluteWidth, absoluteHeight));
}

QPointF QvGridViewLayoutVerticalStrategy::originForItemAtPosition(int position) const {
    const int perRow = m_numberOfItemsPerRow;
    if (position < 0 || perRow < 1)
        return {};
    // At three a row, position 4 is column 1 of row 1.
    return {(position % perRow) * (m_itemSize.width() + m_itemSpacing) + m_edgeInsets.left(),
            (position / perRow) * (m_itemSize.height() + m_itemHSpacing) + m_edgeInsets.top() - kLift};
}

int QvGridViewLayoutVerticalStrategy::itemPositionFromLocation(const QPointF& location) const {
    const qreal stepX = m_itemSize.width() + m_itemSpacing;
    const qreal stepY = m_itemSize.height() + m_itemHSpacing;
    if (m_numberOfItemsPerRow < 1 || stepX <= 0 || stepY <= 0)
        return -1;
    const qreal column = std::trunc((location.x() - m_edgeInsets.left()) / stepX);
    const qreal row = std::trunc((location.y() - m_edgeInsets.top()) / stepY);
    const qreal candidate = column + row * m_numberOfItemsPerRow;
    // A point right of the last column counts on into the next row: column 3 of row 0 gives
    // position 3 at three a row. The rectangle test below turns it down, as it does points in the
    // gaps.
    if (candidate >= m_itemCount || candidate < 0)
        return -1;
    const int position = int(candidate);
    const QRectF item(originForItemAtPosition(position), m_itemSize);
    return item.contains(location) ? position : -1;
}

QvGridRange
QvGridViewLayoutVerticalStrategy::rangeOfPositionsInBoundsFromOffset(const QPointF& offset) const {
    // An offset above the top, as when the content is pulled down, counts as 0.
    const qreal y = qMax(offset.y(), qreal(0));
    const qreal step = m_itemSize.height() + m_itemHSpacing;
    if (step <= 0 || m_numberOfItemsPerRow < 1)
        return {};
    // One more row is kept on either side. With step 110, height 400, offset 250 and three a row,
    // lastRow is 6 and firstRow is 1, so the range starts at 3 and holds 18 positions.
    const qreal lastRow = std::ceil(float((y + m_gridBounds.height()) / step));
    const qreal firstRow = qMax(qreal(0), std::trunc(y / step) - 1);
    const int start = int(m_numberOfItemsPerRow * firstRow);
    const int length = int(std::trunc(m_numberOfItemsPerRow * (lastRow + 1))) - start;
    return {start, qMax(0, length)};
}
