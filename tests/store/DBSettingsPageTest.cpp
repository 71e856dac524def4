/*
 * Checks the settings copy of the page book, held in TabSettingsPage, and how edits to it carry
 * the dishes of DBSettingsFees along. Tests write rows through the insert helpers, call one
 * operation of DBSettingsPage, then compare the resulting tables as string lists, so a wrong
 * number, a lost row or a wrong order shows up in one comparison. The exact lists assume that each
 * test starts with empty tables. Later tests share a seeded book and also make single SQL steps
 * fail, to show that a sequence of updates takes effect as a whole or not at all.
 */
#include "store/DBSettingsPage.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBLog.h"
#include "store/DBPage.h"
#include "store/DBSettingsFees.h"
#include "store/DBType.h"
#include "support/TestEnvironment.h"

namespace {

// "code:place:style:category" of every page in book order.
QStringList book() {
    QStringList out;
    for (const ESettingsPage& p : DBSettingsPage::findAll())
        out << QStringList{p.code, p.sortno, p.mode, p.typeCode}.join(':');
    return out;
}

// "code@page/slot:category" of every dish of the copy, in storage order.
QStringList dishes() {
    // Category A is read before TC, so a dish that changes category also changes its position in
    // the list. A dish of another category would not appear here at all.
    QStringList out;
    for (const ESettingsFees& f :
         DBSettingsFees::findType("A", "0", "9") + DBSettingsFees::findType("TC", "0", "9"))
        out << f.code + "@" + f.pageCode + "/" + f.sortno + ":" + f.typeCode;
    return out;
}

// Code and place start out equal, and the image name carries the original number. After a
// renumbering, "img3" under code 2 therefore shows which page moved there.
void insertPages(int count, const QString& mode = "4") {
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        DBSettingsPage::insert({n, mode, n, "A", "img" + n});
    }
}

// Page "0" with slot "0" means the dish is not placed on a page. A paketFlag of "1" marks a set
// meal.
void placeDish(const QString& code, const QString& pageCode, const QString& sortno,
               const QString& typeCode = "A", const QString& paketFlag = "0") {
    DBSettingsFees::insert(ESettingsFees{.code = code,
                                         .hasImage = "1",
                                         .typeCode = typeCode,
                                         .paketFlag = paketFlag,
                                         .pageCode = pageCode,
                                         .sortno = sortno});
}

} // namespace

using SettingsPages = DatabaseTest;

TEST_F(SettingsPages, CopyTableCopiesEveryLivePageByPosition) {
    // The initializer order is code, mode, sortno, typeCode, imageName, while book() prints sortno
    // before mode. Page 2 goes in first, so the expected list also shows that findAll sorts.
    DBPage::insert({"2", "7", "2", "T", "15"});
    DBPage::insert({"1", "0", "1", "T", ""});
    DBSettingsPage::copyTable();
    EXPECT_EQ(book(), (QStringList{"1:1:0:T", "2:2:7:T"}));
    const ESettingsPage copy = DBSettingsPage::findCode("2").value();
    EXPECT_EQ(copy.imageName, "15");
    const EPage back = DBPage::epageWithESettingsPage(copy);
    const ESettingsPage again = DBSettingsPage::esettingspageWithESettingsPage(back);
    EXPECT_EQ(QStringList({again.code, again.mode, again.sortno, again.typeCode, again.imageName}),
              QStringList({"2", "7", "2", "T", "15"}));

    // No primary key: a second copy doubles the pages; findCode gives the first.
    DBHelper::exec("UPDATE TabPage SET ImageName='16' WHERE Code='2'");
    // copyTable appends and does not empty the target first, so 2 + 2 rows give 4. The live image
    // was changed to 16 beforehand, which makes the 15 found below identifiable as the older row.
    DBSettingsPage::copyTable();
    EXPECT_EQ(DBSettingsPage::count(), 4);
    EXPECT_EQ(DBSettingsPage::findCode("2")->imageName, "15");
    DBSettingsPage::clear();
    EXPECT_EQ(DBSettingsPage::count(), 0);
    EXPECT_FALSE(DBSettingsPage::findCode("2"));
    EXPECT_TRUE(DBLog::findAll().isEmpty());

    // test() empties the table by dropping and creating it again.
    DBSettingsPage::insert({"1", "0", "1", "T", ""});
    DBSettingsPage::test();
    EXPECT_EQ(DBSettingsPage::count(), 0);
    DBSettingsPage::insert({"1", "0", "1", "T", ""});
    EXPECT_EQ(DBSettingsPage::count(), 1);

    // Without the table the statements fail, and the failures reach the log as the calling method
    // plus its SQL text.
    DBHelper::exec("DROP TABLE TabSettingsPage");
    DBSettingsPage::clear();
    EXPECT_EQ(DBLog::findAll().first().sender, "DBSettingsPage clear");
    EXPECT_EQ(DBLog::findAll().first().logValue, "DELETE FROM TabSettingsPage");
    DBSettingsPage::copyTable();
    // The failed clear is already logged, yet first() now gives copyTable: findAll lists the
    // newest entry first.
    EXPECT_EQ(DBLog::findAll().first().sender, "DBSettingsPage copyTable");
    EXPECT_EQ(DBLog::findAll().first().logValue, "INSERT INTO TabSettingsPage SELECT * FROM TabPage");
    // A failed query gives the same result as an empty book, 0 or an empty string, so callers
    // cannot tell the two apart by the return value.
    EXPECT_EQ(DBSettingsPage::findPageWithTypeCode("A"), 0);
    EXPECT_EQ(DBSettingsPage::upStringWithIndex(1, 5), "");
}

TEST_F(SettingsPages, ShiftsRenumberCodeAndPlaceAboveK) {
    struct Case {
        bool add;
        QString k;
        QStringList codes;
    };
    // Only codes greater than k move, by one up or down. Adding after 3 turns 4 into 5 and 10 into
    // 11. Codes are text but must be compared as numbers: in text order "10" sorts before "3" and
    // would stay behind.
    const Case cases[] = {
        {true, "0", {"2:2", "3:3", "4:4", "5:5", "11:11"}},
        {true, "3", {"1:1", "2:2", "3:3", "5:5", "11:11"}},
        {true, "10", {"1:1", "2:2", "3:3", "4:4", "10:10"}}, // the largest code: nothing moves
        {false, "3", {"1:1", "2:2", "3:3", "3:3", "9:9"}},   // page 3 itself stays; callers delete it first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.add ? "add " : "del ") + c.k.toStdString());
        // The cases share one table without a primary key, so rows left from the previous case
        // would mix with the new ones.
        DBSettingsPage::clear();
        for (const QString& n : QStringList{"1", "2", "3", "4", "10"})
            DBSettingsPage::insert({n, "4", n, "A", ""});
        EXPECT_TRUE(c.add ? DBSettingsPage::updataWithAddPageCode(c.k)
                          : DBSettingsPage::updataWithDelPageCode(c.k));
        QStringList codes;
        for (const ESettingsPage& p : DBSettingsPage::findAll())
            codes << p.code + ":" + p.sortno;
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(SettingsPages, FindersByPlaceAndCategory) {
    DBSettingsPage::insert({"3", "6", "3", "B", ""});
    DBSettingsPage::insert({"1", "2", "1", "A", ""});
    DBSettingsPage::insert({"4", "7", "4", "A", "9"});
    DBSettingsPage::insert({"2", "1", "2", "B", ""});
    // The index is a page number counted from 1, not an offset: 3 gives page 3. Zero falls back to
    // the first page, and a number past the end gives nothing.
    EXPECT_EQ(DBSettingsPage::findPageWithIndex(0)->code, "1");
    EXPECT_EQ(DBSettingsPage::findPageWithIndex(3)->code, "3");
    EXPECT_FALSE(DBSettingsPage::findPageWithIndex(5));
    // With a category the index counts only its pages. B has pages 2 and 3, so index 2 gives page
    // 3, index 3 gives nothing, and a negative index gives the first.
    EXPECT_EQ(DBSettingsPage::findPageWithIndex(-2, "B")->code, "2");
    EXPECT_EQ(DBSettingsPage::findPageWithIndex(2, "B")->code, "3");
    EXPECT_FALSE(DBSettingsPage::findPageWithIndex(3, "B"));
    EXPECT_EQ(DBSettingsPage::countPageWithType("A"), 2);
    EXPECT_EQ(DBSettingsPage::findAllWithTypeCode("A").size(), 2);
    // The comparison is strict: the page with the given code is not part of the result.
    EXPECT_EQ(DBSettingsPage::findPPPPWithGreaterCode("3").size(), 1);
    EXPECT_EQ(DBSettingsPage::findPPPPWithGreaterCode("2").size(), 2);
    EXPECT_EQ(DBSettingsPage::findPageTypePage(), 1);
    EXPECT_EQ(DBSettingsPage::findPageSlide(), 2);

    EXPECT_EQ(DBSettingsPage::findPageSortnoWithFeesCode("d"), -1);
    placeDish("d", "3", "2");
    placeDish("u", "0", "0");
    placeDish("e", "4", "1");
    placeDish("f", "1", "1");
    EXPECT_EQ(DBSettingsPage::findPageSortnoWithFeesCode("d"), 3);
    // A dish that exists but is not placed gives -1, the same as an unknown dish.
    EXPECT_EQ(DBSettingsPage::findPageSortnoWithFeesCode("u"), -1);
    EXPECT_EQ(DBSettingsPage::findPageSortnoWithFeesTypeCode("A", 1), 1);
    // The second argument counts pages from 1, and the category is that of the page, not of the
    // dish. Dish d belongs to A but lies on page 3 of category B, so the second hit is page 4.
    EXPECT_EQ(DBSettingsPage::findPageSortnoWithFeesTypeCode("A", 2), 4);
    EXPECT_EQ(DBSettingsPage::findPageSortnoWithFeesTypeCode("A", 3), -1);

    // The argument orders differ: updataPageMode takes the new mode first and the page code
    // second, while updataWithPageCode takes the page code first and the image name second.
    EXPECT_TRUE(DBSettingsPage::updataPageMode("5", "4"));
    EXPECT_TRUE(DBSettingsPage::updataWithPageCode("4", "12"));
    EXPECT_EQ(DBSettingsPage::findCode("4")->mode, "5");
    EXPECT_EQ(DBSettingsPage::findCode("4")->imageName, "12");
}

// A new page goes after the last page of its category, or of the categories
// before it; pages of a category missing from TabType never count.
TEST_F(SettingsPages, InsertionPointFollowsTheCategoryOrder) {
    // The fourth value sets the category order. C is stored before B but ranks after it, so
    // storage order cannot produce the expected results.
    DBType::insert({"first", "", "", "1"});
    DBType::insert({"A", "", "", "2"});
    DBType::insert({"C", "", "", "5"});
    DBType::insert({"B", "", "", "3"});
    DBSettingsPage::insert({"1", "4", "1", "A", ""});
    DBSettingsPage::insert({"2", "4", "2", "A", ""});
    DBSettingsPage::insert({"3", "4", "3", "C", ""});
    DBSettingsPage::insert({"4", "4", "4", "gone", ""});
    struct Case {
        QString typeCode;
        int expected;
    };
    // B has no pages, so the last page of the categories before it counts, which is page 2 of A. C
    // ends at its own page 3, not at page 4 of the missing category. A result of 0 means that no
    // page comes before the new one.
    const Case cases[] = {{"first", 0}, {"A", 2}, {"B", 2}, {"C", 3}, {"unknown", 0}, {"gone", 0}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DBSettingsPage::findPageWithTypeCode(c.typeCode), c.expected) << c.typeCode.toStdString();
}

TEST_F(SettingsPages, SwapExchangesCodeAndPlaceAndKeepsStyles) {
    DBSettingsPage::insert({"1", "4", "1", "A", "x"});
    DBSettingsPage::insert({"2", "7", "2", "A", "y"});
    DBSettingsPage::insert({"3", "6", "3", "A", ""});
    EXPECT_TRUE(DBSettingsPage::updataWithMovePageCode("1", "2"));
    // Style and image travel with the page: the former page 2 now has code 1 and still has style 7
    // and image "y".
    EXPECT_EQ(book(), (QStringList{"1:1:7:A", "2:2:4:A", "3:3:6:A"}));
    EXPECT_EQ(DBSettingsPage::findCode("1")->imageName, "y");
}

TEST_F(SettingsPages, UploadRecordsInBookOrder) {
    for (const QString& n : QStringList{"3", "1", "5", "2", "4"})
        DBSettingsPage::insert({n, "4", n, "T" + n, n == "5" ? "i|5^" : ""});
    // A record is code, mode, category and image joined by "|", with "^" only between records. The
    // arguments are the first page and the number of pages; a start of 0 is treated as 1.
    EXPECT_EQ(DBSettingsPage::upStringWithIndex(1, 2), "1|4|T1|^2|4|T2|");
    EXPECT_EQ(DBSettingsPage::upStringWithIndex(0, 1), "1|4|T1|");
    // Both separators are removed from the image name, so "i|5^" becomes "i5" and cannot split a
    // record. Asking for three pages from the last one gives just that one.
    EXPECT_EQ(DBSettingsPage::upStringWithIndex(5, 3), "5|4|T5|i5");
    EXPECT_EQ(DBSettingsPage::upStringWithIndex(6, 3), "");
    EXPECT_EQ(DBSettingsPage::upStringWithIndex(1, 0), "");
    EXPECT_EQ(DBSettingsPage::upStringWithIndex(1, -1), "");
    EXPECT_EQ(DBSettingsPage::upStringWithIndex(1, 5).count('^'), 4);
}

// The editor's sequences change both copies together.
class SettingsBook : public DatabaseTest {
protected:
    // The base class must run first, because the inserts need its database. Page 2 holds a set
    // meal and a plain dish, so removing it covers both kinds, while "free" is an unplaced set
    // meal that page edits must leave alone.
    void SetUp() override {
        DatabaseTest::SetUp();
        insertPages(4);
        placeDish("a", "1", "1");
        placeDish("set", "2", "1", "A", "1");
        placeDish("b", "2", "2");
        placeDish("c", "3", "1");
        placeDish("d", "4", "1");
        placeDish("free", "0", "0", "TC", "1");
    }
};

TEST_F(SettingsBook, AddingAPageShiftsTheLaterPagesWithTheirDishes) {
    // Old pages 3 and 4 become 4 and 5 to make room for code 3, and dishes c and d follow them.
    const std::optional<ESettingsPage> added = DBSettingsPage::addPageAfterPageCode("2", "6", "B");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->code, "3");
    EXPECT_EQ(book(), (QStringList{"1:1:4:A", "2:2:4:A", "3:3:6:B", "4:4:4:A", "5:5:4:A"}));
    EXPECT_EQ(DBSettingsPage::findCode("3")->imageName, "");
    // Qt's == treats a null and an empty string as equal, so the comparison above would also
    // accept null. This check makes sure the stored image name is empty but not null.
    EXPECT_FALSE(DBSettingsPage::findCode("3")->imageName.isNull());
    EXPECT_EQ(DBSettingsPage::findCode("4")->imageName, "img3");
    EXPECT_EQ(dishes(),
              (QStringList{"a@1/1:A", "set@2/1:A", "b@2/2:A", "c@4/1:A", "d@5/1:A", "free@0/0:TC"}));

    // The first page of a book.
    EXPECT_EQ(DBSettingsPage::addPageAfterPageCode("0", "1", "A")->code, "1");
    EXPECT_EQ(DBSettingsPage::findCode("2")->imageName, "img1");
    EXPECT_EQ(DBSettingsFees::findCode("a")->pageCode, "2");
}

TEST_F(SettingsBook, RemovingAPageUnplacesItsDishesAndClosesTheGap) {
    // Dishes set and b drop to page 0, slot 0, and pages 3 and 4 with their dishes move down by
    // one. Only the set meal changes its category to TC; b keeps A.
    EXPECT_TRUE(DBSettingsPage::removePageWithPageCode("2"));
    EXPECT_EQ(book(), (QStringList{"1:1:4:A", "2:2:4:A", "3:3:4:A"}));
    EXPECT_EQ(DBSettingsPage::findCode("2")->imageName, "img3");
    // The set meal is unbound again, so the picker offers it under every category.
    EXPECT_EQ(dishes(),
              (QStringList{"a@1/1:A", "b@0/0:A", "c@2/1:A", "d@3/1:A", "set@0/0:TC", "free@0/0:TC"}));

    // No such page: nothing to take out, nothing moves.
    EXPECT_FALSE(DBSettingsPage::removePageWithPageCode("9"));
    EXPECT_EQ(book().size(), 3);
    EXPECT_EQ(DBSettingsFees::findCode("d")->pageCode, "3");
}

TEST_F(SettingsBook, ExchangingPagesKeepsEachPageWithItsDishes) {
    // The pages are seeded with the same style, so one must differ for book() to show the
    // exchange.
    DBHelper::exec("UPDATE TabSettingsPage SET Mode='7' WHERE Code='3'");
    EXPECT_TRUE(DBSettingsPage::exchangePageWithPageCode("1", "3"));
    EXPECT_EQ(book(), (QStringList{"1:1:7:A", "2:2:4:A", "3:3:4:A", "4:4:4:A"}));
    EXPECT_EQ(DBSettingsPage::findCode("1")->imageName, "img3");
    EXPECT_EQ(dishes(),
              (QStringList{"a@3/1:A", "set@2/1:A", "b@2/2:A", "c@1/1:A", "d@4/1:A", "free@0/0:TC"}));
}

// Whatever step fails, both copies stay as they were and nothing stays
// parked under "10000".
TEST_F(SettingsBook, AFailedStepUndoesTheWholeSequence) {
    struct Case {
        const char* name;
        QString table;
        QString condition;
        std::function<bool()> run;
    };
    const auto swapPages = [] {
        return DBSettingsPage::updataWithMovePageCode("1", "3");
    };
    const auto exchange = [] {
        return DBSettingsPage::exchangePageWithPageCode("1", "3");
    };
    const auto remove = [] {
        return DBSettingsPage::removePageWithPageCode("2");
    };
    const auto add = [] {
        return DBSettingsPage::addPageAfterPageCode("2", "4", "A").has_value();
    };
    // A swap parks the first page under 10000, gives the second page the free code, then moves the
    // parked one to its new place. The conditions select these steps: NEW.Code='1' hits the
    // second, OLD.Code='10000' the third.
    const Case cases[] = {
        {"page swap step 2", "TabSettingsPage", "NEW.Code='1'", swapPages},
        {"page swap step 3", "TabSettingsPage", "OLD.Code='10000'", swapPages},
        {"exchange, dishes", "TabSettingsFees", "OLD.PageCode='10000'", exchange},
        {"exchange, pages", "TabSettingsPage", "OLD.Code='10000'", exchange},
        {"remove, set meal", "TabSettingsFees", "NEW.TypeCode='TC'", remove},
        {"remove, page shift", "TabSettingsPage", "OLD.Code='4'", remove},
        {"add, page shift", "TabSettingsPage", "OLD.Code='4'", add},
    };
    const QStringList pagesBefore = book();
    const QStringList dishesBefore = dishes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In SQLite, RAISE(ABORT) undoes only the current statement and leaves earlier ones of the
        // transaction in place. The tables match again only if the sequence itself rolls back.
        ASSERT_TRUE(DBHelper::exec(QString("CREATE TRIGGER injected BEFORE UPDATE ON %1 WHEN %2 "
                                           "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                                       .arg(c.table, c.condition)));
        EXPECT_FALSE(c.run());
        // The book is not seeded again between cases, so each case also depends on the previous
        // one having been undone completely.
        EXPECT_EQ(book(), pagesBefore);
        EXPECT_EQ(dishes(), dishesBefore);
        // The next case creates a trigger of the same name, which would fail while this one
        // exists.
        DBHelper::exec("DROP TRIGGER injected");
    }
    // A failed insert of the new page undoes the shifts before it.
    DBHelper::exec(
        "CREATE TRIGGER injected BEFORE INSERT ON TabSettingsPage BEGIN SELECT RAISE(ABORT, 'x'); END");
    // The trigger reacts to inserts only, so the shifting updates succeed and the failure comes at
    // the new row. The method reports it with an empty optional.
    EXPECT_FALSE(DBSettingsPage::addPageAfterPageCode("2", "4", "A"));
    EXPECT_EQ(book(), pagesBefore);
    EXPECT_EQ(dishes(), dishesBefore);
}
