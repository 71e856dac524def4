#pragma once

// The owner of the other-settings page.
class OtherSetDelegate {
public:
    virtual ~OtherSetDelegate() = default;
    // The user closed the page.
    virtual void closeOtherSetView() = 0;
};
