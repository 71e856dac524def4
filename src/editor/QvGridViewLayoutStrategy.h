#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// A run of positions: the first and how many.
struct QvGridRange {
    int location = 0;
    int length = 0;
    bool operator==(const QvGridRange&) const = default;
};

// Turns positions into item origins and touch locations into positions for
// the sortable grid. Margins are given as top/left/bottom/right in a
// QMarginsF (left, top, right, bottom).
class QvGridViewLayoutStrategy {
public:
    virtual ~QvGridViewLayoutStrategy() = default;

    virtual int type() const = 0;
    virtual void setupItemSize(const QSizeF& itemSize, int itemSpacing, int itemHSpacing,
                               const QMarginsF& minEdgeInsets, bool centeredGrid) = 0;
    virtual void rebaseWithItemCount(int count, const QRectF& bounds) = 0;
    virtual QSizeF contentSize() const = 0;
    virtual QPointF originForItemAtPosition(int position) const = 0;
    // The position of the item under the point, or -1.
    virtual int itemPositionFromLocation(const QPointF& location) const = 0;
    // The positions to keep loaded at a scroll offset; it may reach beyond the item count.
    virtual QvGridRange rangeOfPositionsInBoundsFromOffset(const QPointF& offset) const = 0;
    // Whether the scroll area must page.
    virtual bool requiresEnablingPaging() const = 0;
};
