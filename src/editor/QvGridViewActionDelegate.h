#pragma once

class QvGridView;

// Told of taps on the grid's cells, action cells or not.
class QvGridViewActionDelegate {
public:
    virtual ~QvGridViewActionDelegate() = default;
    virtual void didTapOnItemAtIndex(QvGridView* gridView, int index) = 0;
};
