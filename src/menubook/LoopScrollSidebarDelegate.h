#pragma once

#include <QString>

// What the category sidebar tells the menu book screen.
class LoopScrollSidebarDelegate {
public:
    virtual ~LoopScrollSidebarDelegate() = default;
    // Go to the first page of the current category (the sidebar does not send it).
    virtual void selectAValue() = 0;
    // A big category was tapped; it and its first category are already stored.
    virtual void setSmallTypeDelegateWithTypeCode(const QString& typeCode) = 0;
};
