#pragma once

// Told when the saved-bills dialog is done (saved, loaded, deleted or declined).
class SavePickBillPOPODelegate {
public:
    virtual ~SavePickBillPOPODelegate() = default;
    virtual void returnSavePickBillPOPO() = 0;
};
