#pragma once

#include <QSizeF>
#include <QString>

class QGraphicsWidget;
class QvGridView;
class QvGridViewCell;

// What the sortable grid shows. The grid holds its data source without
// owning it; the owner keeps it alive.
class QvGridViewDataSource {
public:
    virtual ~QvGridViewDataSource() = default;
    virtual int numberOfItemsInQvGridView(QvGridView* gridView) = 0;
    virtual QSizeF sizeForItemsInQvGridView(QvGridView* gridView) = 0;
    // A configured cell for the position; take a recycled one from
    // dequeueReusableCell() first. The grid owns what it gets.
    virtual QvGridViewCell* cellForItemAtIndex(QvGridView* gridView, int index) = 0;
    virtual QString showLabelForItemAtIndex(QvGridView* gridView, int index) = 0;
    // Part of the interface; the grid never asks for it.
    virtual QGraphicsWidget* showViewForItemAtIndex(QvGridView* gridView, int index) = 0;
    // The user deleted the item: drop it from the data (the grid removes the cell).
    virtual void deleteItemAtIndex(QvGridView* gridView, int index) {}
    // Whether deleteItemAtIndex is answered; without it the grid has no edit mode.
    virtual bool answersDeleteItemAtIndex() const { return false; }
};
