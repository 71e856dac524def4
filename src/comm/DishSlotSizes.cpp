/*
 * Lists the dish slots of a page style, each with its flag, and looks up a slot's portrait and
 * landscape sizes, which the flag assigns to V and H.
 */
#include "comm/DishSlotSizes.h"

#include "store/BaseHelper.h"

QList<DishSlotSizes::Slot> DishSlotSizes::slotsOfPageMode(int pageMode) {
    auto plain = [](int slots) {
        QList<Slot> all;
        for (int s = 1; s <= slots; ++s)
            all.append({s, 1});
        return all;
    };
    switch (pageMode) {
    case 0:
        return plain(1);
    case 1:
        return {{1, 2}, {2, 2}};
    case 2:
        return {{1, 2}, {2, 1}, {3, 1}};
    case 3:
        return {{1, 1}, {2, 1}, {3, 2}};
    case 4:
        return plain(4);
    case 5:
        return plain(9);
    case 8:
        return plain(6);
    default:
        return {};
    }
}

DishSlotSizes::Sizes DishSlotSizes::sizesOf(int pageMode, int slot, int flag) {
    const QSizeF portrait = BaseHelper::getPageModeRectWithPageMode(pageMode, slot, 1).size();
    const QSizeF landscape = BaseHelper::getPageModeRectWithPageMode(pageMode, slot, 2).size();
    // With flag 2, V takes the landscape size and H the portrait one; the flag never affects the
    // lookup itself.
    return flag == 1 ? Sizes{portrait, landscape} : Sizes{landscape, portrait};
}
