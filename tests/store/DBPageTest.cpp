/*
 * Exercises the table of menu pages, where a page has a fixed code and a separate place in the
 * book. Dishes refer to pages by code, so deleting pages may renumber places but must leave codes
 * alone. The finders translate between places, categories, dishes and pages, with -1 or an empty
 * result when there is no match. The movie state is tested apart, since it is kept in the user
 * defaults rather than in the page table.
 */
#include "store/DBPage.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBLog.h"
#include "support/TestEnvironment.h"

namespace {

// "code:place" of every page in book order.
QStringList book() {
    QStringList out;
    for (const EPage& p : DBPage::findAll())
        out << p.code + ":" + p.sortno;
    return out;
}

// Page i gets code and place i. Pages outside the list get a category of their own, "T1", "T2" and
// so on, so that deleting "C" can match the listed pages alone.
void insertBook(int pages, const QList<int>& ofCategoryC) {
    for (int i = 1; i <= pages; ++i) {
        const QString n = QString::number(i);
        DBPage::insert(
            {n, "4", n, ofCategoryC.contains(i) ? QString("C") : QString("T" + n), QString("img" + n)});
    }
}

} // namespace

using Pages = DatabaseTest;

TEST_F(Pages, DeletingACategorysPagesClosesTheGapAndKeepsCodes) {
    insertBook(10, {4, 5, 6});
    DBFees::insert(EFees{.code = "d", .pageCode = "5", .sortno = "1"});
    DBPage::deletePageWithTypeCode("C");
    // Three pages leave, so the page coded "7" moves from place 7 to 4. The dish keeps page code
    // "5" although that page is gone: deleting pages does not unplace their dishes.
    EXPECT_EQ(book(), (QStringList{"1:1", "2:2", "3:3", "7:4", "8:5", "9:6", "10:7"}));
    EXPECT_EQ(DBFees::findCode("d")->pageCode, "5");

    // A category without pages changes nothing.
    DBPage::deletePageWithTypeCode("C");
    DBPage::deletePageWithTypeCode(QString());
    EXPECT_EQ(DBPage::count(), 7);
    EXPECT_EQ(book().last(), "10:7");
}

TEST_F(Pages, DeletingScatteredPagesClosesEveryGap) {
    insertBook(6, {2, 5});
    DBPage::deletePageWithTypeCode("C");
    // The shift differs per page: "3" and "4" move down by one and "6" by two, because two deleted
    // pages lay before it.
    EXPECT_EQ(book(), (QStringList{"1:1", "3:2", "4:3", "6:4"}));
}

TEST_F(Pages, PlacesAndFinders) {
    EXPECT_EQ(DBPage::count(), 0);
    EXPECT_FALSE(DBPage::findPageWithIndex(1));
    EXPECT_EQ(DBPage::findPageTypePage(), -1);
    EXPECT_EQ(DBPage::findPageSlide(), -1);

    // Inserted out of order; place 3 is style 2, places 2 and 4 style 1.
    DBPage::insert({"3", "2", "3", "01", "7"});
    DBPage::insert({"1", "0", "1", "1", "5"});
    DBPage::insert({"4", "1", "4", "1", ""});
    DBPage::insert({"2", "1", "2", "1", ""});
    DBPage::insert({"0", "0", "9", "X", ""}); // a page coded "0" never holds unplaced dishes

    // Places start at 1, and index 0 is answered with the first page too.
    EXPECT_EQ(DBPage::findPageWithIndex(0)->code, "1");
    EXPECT_EQ(DBPage::findPageWithIndex(1)->code, "1");
    EXPECT_EQ(DBPage::findPageWithIndex(3)->imageName, "7");
    EXPECT_FALSE(DBPage::findPageWithIndex(6));
    const EPage p = DBPage::findCode("3").value();
    EXPECT_EQ(QStringList({p.code, p.mode, p.sortno, p.typeCode, p.imageName}),
              QStringList({"3", "2", "3", "01", "7"}));
    EXPECT_FALSE(DBPage::findCode("5"));

    // One finder looks for style 2 and gives place 3; the other looks for style 1 and gives the
    // lowest of places 2 and 4.
    EXPECT_EQ(DBPage::findPageTypePage(), 3);
    EXPECT_EQ(DBPage::findPageSlide(), 2);

    // Category codes compare as text: "01" is not "1".
    EXPECT_EQ(DBPage::countWithTypeCode("1"), 3);
    EXPECT_EQ(DBPage::countWithTypeCode("01"), 1);
    // The number counts pages within the category, from 1, with 0 taken as 1. Category "1" has the
    // places 1, 2 and 4, so its third page is at 4; "01" has a single page, so asking for a second
    // gives -1.
    EXPECT_EQ(DBPage::findPageSortnoWithFeesTypeCode("1", 0), 1);
    EXPECT_EQ(DBPage::findPageSortnoWithFeesTypeCode("1", 3), 4);
    EXPECT_EQ(DBPage::findPageSortnoWithFeesTypeCode("01", 2), -1);

    DBFees::insert(EFees{.code = "on", .pageCode = "4", .sortno = "1"});
    DBFees::insert(EFees{.code = "off", .pageCode = "0", .sortno = "0"});
    DBFees::insert(EFees{.code = "lost", .pageCode = "8", .sortno = "1"});
    EXPECT_EQ(DBPage::findPageSortnoWithFeesCode("on"), 4);
    // Three ways to have no place: an unplaced dish, for which the page coded "0" must not count,
    // a dish on a page that does not exist, and an unknown dish.
    for (const char* dish : {"off", "lost", "nope"})
        EXPECT_EQ(DBPage::findPageSortnoWithFeesCode(dish), -1) << dish;

    // Here the start counts from zero, unlike in findPageWithIndex(): start 1 with 2 pages gives
    // the second and third.
    QStringList codes;
    for (const EPage& page : DBPage::findWithIndex(1, 2))
        codes << page.code;
    EXPECT_EQ(codes, (QStringList{"2", "3"}));

    DBPage::updataWithPageIndex("4", "6");
    EXPECT_EQ(DBPage::findCode("4")->sortno, "6");

    DBPage::clear();
    EXPECT_EQ(DBPage::count(), 0);
    EXPECT_TRUE(DBLog::findAll().isEmpty());
}

TEST(PageMovieState, KeptInTheUserDefaults) {
    TestEnvironment env;
    EXPECT_FALSE(DBPage::getMovieState());
    DBPage::setMovieState("1");
    EXPECT_EQ(DBPage::getMovieState().value_or(""), "1");
    DBPage::setMovieState("");
    // The fallback "x" proves that an empty string was stored; with "" as fallback, a missing
    // value would pass as well.
    EXPECT_EQ(DBPage::getMovieState().value_or("x"), "");
}
