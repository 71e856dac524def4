#pragma once

#include <QString>

// The page editor's side of a page cell in edit mode: taps, slot swaps,
// swipes of list rows and requests for missing pictures.
class QvCellViewDelegate {
public:
    virtual ~QvCellViewDelegate() = default;
    // A slot was tapped; sortno "0" for a tap anywhere on a static page.
    virtual void touchPage(const QString& pageCode, const QString& sortno) = 0;
    // A drag exchanged the dishes of slots asortno and osortno.
    virtual void changePage(const QString& pageCode, const QString& asortno, const QString& osortno) = 0;
    // A list row was swiped to the left.
    virtual void touchDelPage(const QString& pageCode, const QString& sortno) = 0;
    // The download button of a slot whose picture is missing: mode 1 asks
    // for "%@.jpg", 2 for "h%@.jpg", 3 for both.
    virtual void downImageWithFeesName(const QString& feesCode, int mode) = 0;
};
