#pragma once

// Hears the gesture code of each touch sequence over a ToucheView (see
// platform::TouchClassifier for the codes).
class ToucheViewDelegate {
public:
    virtual ~ToucheViewDelegate() = default;
    virtual void toucheMode(int mode) = 0;
};
