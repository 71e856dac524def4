#pragma once

// Hears a tap on a category tile; the tapped category is in "当前选择类别编号".
class TypeItemDelegate {
public:
    virtual ~TypeItemDelegate() = default;
    virtual void selectTypeItem() = 0;
};
