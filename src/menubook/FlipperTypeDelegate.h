#pragma once

// What the category home screen asks of its owner, the root controller. The
// program opens no such screen; its owner still answers every request.
class FlipperTypeDelegate {
public:
    virtual ~FlipperTypeDelegate() = default;
    // A new cover slides in.
    virtual void previousPageFormFlipperType() = 0;
    // The book opens at the first page of the first category.
    virtual void nextPageFormFlipperType() = 0;
    // The book opens at the first page of the selected category.
    virtual void selectTypeFormFlipperType() = 0;
    // The waiter login panel opens.
    virtual void logginginFormFlipperType() = 0;
    virtual void inquireChooseFeesFormFlipperType() = 0;
    virtual void lookupFormFlipperType() = 0;
    // Pair with another terminal, or offer to leave the pairing.
    virtual void connectionFormFlipperType() = 0;
    // The table board opens.
    virtual void openationFormFlipperType() = 0;
    virtual void guqingxianlingFormFlipperType() = 0;
    virtual void hujiaoFWYFormFlipperType() = 0;
};
