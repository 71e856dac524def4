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
    virtual void inquireChooseFeesFormFlipperType() = 0;
    virtual void lookupFormFlipperType() = 0;
    virtual void logginginFormFlipperType() = 0;
    virtual void guqingxianlingFormFlipperType() = 0;
    virtual void hujiaoFWYFormFlipperType() = 0;
    // The table board opens.
    virtual void openationFormFlipperType() = 0;
};
