#pragma once

// Told the sort order chosen in the finder's sort popover: 0 menu-book order,
// 1 price ascending, 2 price descending.
class SortFloatingPOPODelegate {
public:
    virtual ~SortFloatingPOPODelegate() = default;
    virtual void selectSort(int row) = 0;
};
