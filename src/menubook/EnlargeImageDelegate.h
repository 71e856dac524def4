#pragma once

// Hears the picture zoom view: a tap on the picture (or, where swiping
// between dishes is off, a drag on it).
class EnlargeImageDelegate {
public:
    virtual ~EnlargeImageDelegate() = default;
    virtual void clickEnlargeImage() = 0;
};
