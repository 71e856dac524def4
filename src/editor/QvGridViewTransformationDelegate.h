#pragma once

#include <QSizeF>

class QGraphicsWidget;
class QvGridView;
class QvGridViewCell;

// What a grid with full size on asks about a cell that two fingers take up:
// the size and the view it opens into, and the news of its transformation.
// The grid owns the full-size view it is given.
class QvGridViewTransformationDelegate {
public:
    virtual ~QvGridViewTransformationDelegate() = default;
    virtual QSizeF sizeInFullSizeForCell(QvGridView* gridView, QvGridViewCell* cell, int atIndex) = 0;
    virtual QGraphicsWidget* fullSizeViewForCell(QvGridView* gridView, QvGridViewCell* cell, int atIndex) = 0;
    virtual void didStartTransformingCell(QvGridView* gridView, QvGridViewCell* cell) {}
    virtual void didEnterFullSizeForCell(QvGridView* gridView, QvGridViewCell* cell) {}
    virtual void didEndTransformingCell(QvGridView* gridView, QvGridViewCell* cell) {}
};
