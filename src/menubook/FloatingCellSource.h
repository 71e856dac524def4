#pragma once

// The finder as its rows see it: a row's order button was tapped, with the
// dish already in "当前选择菜品编号".
class FloatingCellSource {
public:
    virtual ~FloatingCellSource() = default;
    virtual void clickFeesWithFloatingCell() = 0;
};
