#pragma once

// Told which button of the table-operations popover was tapped: 0 to 7 in
// the order of its titles.
class StatusOperationPOPODelegate {
public:
    virtual ~StatusOperationPOPODelegate() = default;
    virtual void returnOperationPOPO(int index) = 0;
};
