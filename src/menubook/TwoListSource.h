#pragma once

// The owner of a category tree: told after every choice, it reads the chosen
// codes from the tree's oneListString and twoListString.
class TwoListSource {
public:
    virtual ~TwoListSource() = default;
    virtual void selectNode() = 0;
};
