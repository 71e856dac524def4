#pragma once

#include "platform/IndexPath.h"

struct EInquireChooseFees;

// Hears what the waiter does on a row of the board's bill view.
class InquireChooseFeesCellDelegate {
public:
    virtual ~InquireChooseFeesCellDelegate() = default;
    // The row's pick button was tapped.
    virtual void selectedIndexPath(const platform::IndexPath& indexPath) = 0;
    // The row has raised the line's return amount by one.
    virtual void addAmount(EInquireChooseFees& line) = 0;
    // The row has lowered the line's return amount by one.
    virtual void subAmount(EInquireChooseFees& line) = 0;
};
