#pragma once

#include "editor/QvGridViewLayoutStrategy.h"

// What every layout strategy keeps: the parameters, the margins in use and
// the content size they give.
class QvGridViewLayoutStrategyBase : public QvGridViewLayoutStrategy {
public:
    int type() const override { return m_type; }
    QSizeF itemSize() const { return m_itemSize; }
    int itemSpacing() const { return m_itemSpacing; }
    int itemHSpacing() const { return m_itemHSpacing; }
    QMarginsF minEdgeInsets() const { return m_minEdgeInsets; }
    bool centeredGrid() const { return m_centeredGrid; }
    int itemCount() const { return m_itemCount; }
    QMarginsF edgeInsets() const { return m_edgeInsets; }
    QRectF gridBounds() const { return m_gridBounds; }
    QSizeF contentSize() const override { return m_contentSize; }

    void setupItemSize(const QSizeF& itemSize, int itemSpacing, int itemHSpacing,
                       const QMarginsF& minEdgeInsets, bool centeredGrid) override;
    // Margins (centred when asked) and content size around the items' own extent.
    void setEdgeAndContentSizeFromAbsoluteContentSize(const QSizeF& absolute);

protected:
    explicit QvGridViewLayoutStrategyBase(int type) : m_type(type) {}

    int m_type;
    QSizeF m_itemSize;
    int m_itemSpacing = 0;
    int m_itemHSpacing = 0;
    QMarginsF m_minEdgeInsets;
    bool m_centeredGrid = false;
    int m_itemCount = 0;
    QMarginsF m_edgeInsets;
    QRectF m_gridBounds;
    QSizeF m_contentSize;
};
