#pragma once

#include "store/EPage.h"

#include <QList>
#include <QString>
#include <optional>

struct ESettingsPage;

// The pages of the live menu book (TabPage). A page's place in the book is
// its Sortno; the download makes it equal to the page code. The finders of a
// place return -1 when nothing matches.
class DBPage {
public:
    static void insert(const EPage& page);
    // A page of the layout copy as a live page record.
    static EPage epageWithESettingsPage(const ESettingsPage& settingsPage);
    static void clear();
    static int count();
    static std::optional<EPage> findCode(const QString& code);
    // The page at the 1-based place of the book.
    static std::optional<EPage> findPageWithIndex(int index);
    // The place of the page that shows the dish.
    static int findPageSortnoWithFeesCode(const QString& feesCode);
    // The place of the category's n-th page (1-based).
    static int findPageSortnoWithFeesTypeCode(const QString& typeCode, int index);
    static QList<EPage> findAll();
    // The place of the first page of style 2, and of style 1.
    static int findPageTypePage();
    static int findPageSlide();
    // index rows skipped (0-based), at most group pages.
    static QList<EPage> findWithIndex(int index, int group);
    static int countWithTypeCode(const QString& typeCode);
    // The page at place pageIndex moves to place toPageIndex.
    static void updataWithPageIndex(const QString& pageIndex, const QString& toPageIndex);
    // Deletes the category's pages and closes the gaps they leave; page codes
    // and the dishes' page codes stay as they are.
    static void deletePageWithTypeCode(const QString& typeCode);
    // Kept for callers of the old interface; they change nothing.
    static void create();
    static void updataWithPageCode(const QString& pageCode, const QString& toPageCode);

    // The user-defaults value "MovieState".
    static void setMovieState(const QString& movieState);
    static std::optional<QString> getMovieState();

    static void testShowAll();
};
