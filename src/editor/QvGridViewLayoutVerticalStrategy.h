#pragma once

#include "editor/QvGridViewLayoutStrategyBase.h"

// Rows of equal items filled left to right, scrolling vertically. Items sit
// 24 points above their row's slot while the hit test ignores that lift; the
// editor's frames rely on both.
class QvGridViewLayoutVerticalStrategy : public QvGridViewLayoutStrategyBase {
public:
    static constexpr int kType = 0;
    // How far every item sits above its row's slot.
    static constexpr qreal kLift = 24;

    QvGridViewLayoutVerticalStrategy() : QvGridViewLayoutStrategyBase(kType) {}

    int numberOfItemsPerRow() const { return m_numberOfItemsPerRow; }

    void rebaseWithItemCount(int count, const QRectF& bounds) override;
    QPointF originForItemAtPosition(int position) const override;
    int itemPositionFromLocation(const QPointF& location) const override;
    QvGridRange rangeOfPositionsInBoundsFromOffset(const QPointF& offset) const override;
    bool requiresEnablingPaging() const override { return false; }

private:
    int m_numberOfItemsPerRow = 0;
};
