#pragma once

// Receives the direction of a swipe over a PanView: 0 leftward, 1 rightward,
// 2 upward, 3 downward.
class PanViewDelegate {
public:
    virtual ~PanViewDelegate() = default;
    virtual void PanedDirection(int direction) = 0;
};
