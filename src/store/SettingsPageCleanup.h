#pragma once

#include "store/ESettingsPage.h"

#include <functional>

// Unfinished pages of the layout copy, and how one is taken out of the book.
// The start-up clean-up and the layout editor judge pages by the same rule.
class SettingsPageCleanup {
public:
    // How many dishes a page of the style needs to count as finished; 0 for
    // the picture-or-video page (7), which is judged by its files, and for
    // styles without a rule.
    static int requiredDishes(int mode);
    // A picture-or-video page is finished when "p%@.mp4", "p%@.jpg" or
    // "ph%@.jpg" of its picture name exists; any other page when it holds
    // the dishes its style needs.
    static bool isFinished(const ESettingsPage& page);
    // At least one dish placed on the page, whatever its style.
    static bool hasDishes(const ESettingsPage& page);

    // Takes the page out: its set meals are unbound ("TC"), its dishes
    // unplaced, later pages and their dishes move one down, its thumbnail
    // "sp%@.jpg" goes and the later thumbnails move one number down. The
    // thumbnails are only touched once the database has taken the change (in
    // a caller's transaction: once that commits), so a refused drop leaves
    // everything as it was. False when refused.
    static bool dropPage(const ESettingsPage& page);

    // Walks the pages in book order and drops every page that keep() refuses.
    // A page is judged as it stands when the walk reaches it, after the drops
    // before it have renumbered it. Returns the number of pages dropped.
    static int dropPages(const std::function<bool(const ESettingsPage&)>& keep);
};
