#pragma once

#include "store/EPage.h"
#include "store/ESettingsPage.h"

#include <QList>
#include <QString>
#include <optional>

// The layout copy of the pages (TabSettingsPage). A page's code is its place
// in the book: adding a page after page k raises the later codes and places by
// one, removing one lowers them, a swap exchanges them (through the parking
// code "10000"). The dish copy's page codes refer to these codes, so the
// sequences below change both copies in one transaction; the page thumbnails
// stored under the codes are renamed by the callers.
class DBSettingsPage {
public:
    static void clear();
    // Copies every live page by column position; twice without clear()
    // doubles the rows.
    static void copyTable();
    static void insert(const ESettingsPage& page);
    static ESettingsPage esettingspageWithESettingsPage(const EPage& page);
    static int count();
    static int countPageWithType(const QString& typeCode);
    static std::optional<ESettingsPage> findCode(const QString& code);
    // Lists and positions in book order (Sortno, ties in storage order);
    // positions are 1-based, below 1 counts as 1.
    static QList<ESettingsPage> findAll();
    static std::optional<ESettingsPage> findPageWithIndex(int index);
    static std::optional<ESettingsPage> findPageWithIndex(int index, const QString& typeCode);
    // Where a new page of the category goes: the last place taken by a page
    // of this category or of one before it in category order; 0 when none.
    static int findPageWithTypeCode(const QString& typeCode);

    // Single steps; callers that change the book use the sequences below.
    static bool updataWithAddPageCode(const QString& pageCode);
    static bool updataWithDelPageCode(const QString& pageCode);
    static bool deleteWithPageCode(const QString& pageCode);
    // The two pages exchange code and place; all or nothing.
    static bool updataWithMovePageCode(const QString& pageCode, const QString& toPageCode);
    static bool updataWithPageCode(const QString& pageCode, const QString& pageImageName);

    // Sequences over both copies, each all or nothing.
    // A new page right after page pageCode: later pages and their dishes move
    // one up, the new page takes code and place pageCode + 1 and an empty
    // picture. Returns the new page.
    static std::optional<ESettingsPage> addPageAfterPageCode(const QString& pageCode, const QString& mode,
                                                             const QString& typeCode);
    // The page goes: its set meals are unbound again ("TC"), its dishes
    // unplaced, and later pages with their dishes move one down.
    static bool removePageWithPageCode(const QString& pageCode);
    // The two pages exchange places and each keeps its dishes.
    static bool exchangePageWithPageCode(const QString& pageCode, const QString& toPageCode);

    // The page layout records of the upload: from the 1-based position index,
    // at most groupNumber records in book order.
    static QString upStringWithIndex(int index, int groupNumber);

    static void create();
    static QList<ESettingsPage> findAllWithTypeCode(const QString& typeCode);
    // List and picture pages (styles 6 and 7) numbered above pageCode.
    static QList<ESettingsPage> findPPPPWithGreaterCode(const QString& pageCode);
    // Places; -1 when nothing matches.
    static int findPageSortnoWithFeesCode(const QString& feesCode);
    // The n-th of the pages that hold a dish of the category in slot 1.
    static int findPageSortnoWithFeesTypeCode(const QString& typeCode, int index);
    static int findPageTypePage();
    static int findPageSlide();
    static bool updataPageMode(const QString& mode, const QString& pageIndex);
    static void testShowAll();
    // Drops the table and creates it empty again.
    static void test();
};
