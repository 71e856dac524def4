#pragma once

#include <QSizeF>

class QGraphicsWidget;
class QvGridView;
class QvGridViewCell;

// The full-size view of a cell. The grid does not transform cells yet: its
// switch isEnableFullSize admits nothing, so none of this is asked.
class QvGridViewTransformationDelegate {
public:
    virtual ~QvGridViewTransformationDelegate() = default;
    virtual QSizeF sizeInFullSizeForCell(QvGridView* gridView, QvGridViewCell* cell, int atIndex) = 0;
    virtual QGraphicsWidget* fullSizeViewForCell(QvGridView* gridView, QvGridViewCell* cell, int atIndex) = 0;
    virtual void didStartTransformingCell(QvGridView* gridView, QvGridViewCell* cell) {}
    virtual void didEnterFullSizeForCell(QvGridView* gridView, QvGridViewCell* cell) {}
    virtual void didEndTransformingCell(QvGridView* gridView, QvGridViewCell* cell) {}
};
