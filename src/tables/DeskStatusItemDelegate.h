#pragma once

// Hears the taps on the board's tiles.
class DeskStatusItemDelegate {
public:
    virtual ~DeskStatusItemDelegate() = default;
    // The tile of the table at this index of the board's tile list.
    virtual void clickFromDeskStatusItemWithIndex(int index) = 0;
};
