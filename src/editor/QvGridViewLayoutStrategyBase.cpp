/*
 * Stores the layout parameters and turns the extent of the items into margins and a content size.
 * A subclass sets m_gridBounds before handing over the extent, since centring reads it.
 */
#include "editor/QvGridViewLayoutStrategyBase.h"

#include <cmath>

void QvGridViewLayoutStrategyBase::setupItemSize(const QSizeF& itemSize, int itemSpacing, int itemHSpacing,
                                                 const QMarginsF& minEdgeInsets, bool centeredGrid) {
    m_itemSize = itemSize;
    m_itemSpacing = itemSpacing;
    m_itemHSpacing = itemHSpacing;
    m_minEdgeInsets = minEdgeInsets;
    m_centeredGrid = centeredGrid;
}

void QvGridViewLayoutStrategyBase::setEdgeAndContentSizeFromAbsoluteContentSize(const QSizeF& absolute) {
    if (m_centeredGrid) {
        // Items 250 wide in a grid of 320 leave 35 on each side, used if the minimum is smaller.
        // Items wider than the grid give a negative number, so the minimum wins.
        const qreal x = std::floor((m_gridBounds.width() - absolute.width()) * 0.5);
        const qreal y = std::floor((m_gridBounds.height() - absolute.height()) * 0.5);
        m_edgeInsets = QMarginsF(
            std::trunc(qMax(x, m_minEdgeInsets.left())), std::trunc(qMax(y, m_minEdgeInsets.top())),
            std::trunc(qMax(x, m_minEdgeInsets.right())), std::trunc(qMax(y, m_minEdgeInsets.bottom())));
    } else {
        m_edgeInsets = m_minEdgeInsets;
    }
    m_contentSize = QSizeF(absolute.width() + m_edgeInsets.left() + m_edgeInsets.right(),
                           absolute.height() + m_edgeInsets.top() + m_edgeInsets.bottom());
}
