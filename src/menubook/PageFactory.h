#pragma once

#include <memory>

class PageSuper;

// Turns a page style number into a new, empty page of its class.
class PageFactory {
public:
    // Styles 0 to 8; nothing for any other number.
    static std::unique_ptr<PageSuper> createPage(int style);
};
