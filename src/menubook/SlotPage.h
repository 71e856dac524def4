#pragma once

#include "menubook/PageSuper.h"

#include <QList>
#include <QPointer>

class FeesItemView;

// A page that puts one dish tile in each occupied slot of its style. The
// styles differ only in their slot count and in which picture each slot
// shows for which screen orientation, so they share this one class and keep
// their own names as thin types (SlotPageOf<style> below).
class SlotPage : public PageSuper {
    Q_OBJECT
public:
    // The slot styles: 0, 1, 2, 3, 4, 5 and 8.
    static bool isSlotStyle(int style);
    static int slotCount(int style);
    // Whether the tile of slot k (from 1) shows its portrait picture on a portrait screen.
    static bool sameDirection(int style, int slot);

    int style() const { return m_style; }
    // The tile of slot k (from 1); null where the slot shows no dish.
    FeesItemView* feesItem(int slot) const;

    void initalizeViewsWithInterfaceOrientation(int interfaceOrientation) override;
    void reSetFrameWithInterfaceOrientation(int interfaceOrientation) override;
    void refreshlView() override;

protected:
    SlotPage(int style, QWidget* parent);

private:
    int m_style;
    QList<QPointer<FeesItemView>> m_feesItems;
};

template <int Style> class SlotPageOf final : public SlotPage {
public:
    explicit SlotPageOf(QWidget* parent = nullptr) : SlotPage(Style, parent) {}
};

using PageWhiteBoard = SlotPageOf<0>;
using PageCarve = SlotPageOf<1>;
using PageThong = SlotPageOf<2>;
using PageMiddleMan = SlotPageOf<3>;
using PageGod = SlotPageOf<4>;
using PagePalace = SlotPageOf<5>;
using PageCartoon = SlotPageOf<8>;
