#pragma once

#include <QList>
#include <QSizeF>

// Which dish slots of a page the picture resizing fits, and to which sizes:
// V for the picture a dish shows in portrait ("f%@.jpg"), H for the one it
// shows in landscape ("fh%@.jpg"). Both the resizing after a picture
// download and the show-mode seeding fit by these.
class DishSlotSizes {
public:
    // flag 1: V is the slot's portrait size and H its landscape size; 2: the
    // two exchanged (both slots of style 1, slot 1 of style 2, slot 3 of
    // style 3).
    struct Slot {
        int slot;
        int flag;
    };
    struct Sizes {
        QSizeF v;
        QSizeF h;
    };

    // The dish slots of a page style in slot order; none for the list (6),
    // the picture page (7) and unknown styles.
    static QList<Slot> slotsOfPageMode(int pageMode);
    // The sizes of a slot by the page slot geometry; flag as in Slot (any
    // value other than 1 exchanges).
    static Sizes sizesOf(int pageMode, int slot, int flag);
};
