/*
 * Tests the working copy of the dish table that is used to lay out menu pages before the live
 * table changes. The flow runs from copying the live dishes, through placing, swapping and
 * shifting them between pages and slots, to the search for unplaced dishes, the comparison with an
 * older snapshot and the text records for upload. Page "0" with slot 0 means unplaced. Swaps park
 * dishes under a reserved page or slot for a moment, so they must succeed or be undone as a whole.
 * Helpers read the table directly where a finder would hide the storage order.
 */
#include "store/DBSettingsFees.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBLog.h"
#include "store/DBOldFees.h"
#include "store/DBPage.h"
#include "support/TestEnvironment.h"

namespace {

QStringList codes(const QList<ESettingsFees>& list) {
    QStringList out;
    for (const ESettingsFees& f : list)
        out << f.code;
    return out;
}

// "code@page/slot" of every dish of the copy, in storage order.
QStringList placements() {
    // Reads by rowid because findAll() sorts by page and slot; an update that moved the wrong dish
    // is then visible at a fixed position in the list.
    QStringList out;
    DBHelper::select("SELECT Code, PageCode, Sortno FROM TabSettingsFees ORDER BY rowid", {},
                     [&](const DBRow& row) {
                         out << row.text("Code") + "@" + row.text("PageCode") + "/" + row.number("Sortno");
                         return true;
                     });
    return out;
}

// The defaults describe a plain dish with a picture. Members not named here, such as unit and
// price, stay unset.
ESettingsFees dish(const QString& code, const QString& typeCode, const QString& pageCode,
                   const QString& sortno, const QString& hasImage = "1", const QString& paketFlag = "0") {
    return ESettingsFees{.code = code,
                         .name = "name " + code,
                         .shortening = code.toUpper(),
                         .hasImage = hasImage,
                         .typeCode = typeCode,
                         .paketFlag = paketFlag,
                         .pageCode = pageCode,
                         .sortno = sortno};
}

void insertAll(const QList<ESettingsFees>& dishes) {
    for (const ESettingsFees& f : dishes)
        DBSettingsFees::insert(f);
}

// A trigger that makes the matching update fail, as a full disk or a lost
// file would in the middle of a swap.
void failUpdatesWhen(const QString& table, const QString& condition) {
    // ABORT undoes just the failing statement and leaves earlier ones of the same transaction in
    // force, so the swap has to roll back by itself. The trigger has a fixed name: drop it before
    // creating the next one. Table and condition are pasted in as SQL text.
    ASSERT_TRUE(DBHelper::exec(QString("CREATE TRIGGER injected BEFORE UPDATE ON %1 WHEN %2 "
                                       "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                                   .arg(table, condition)));
}

// Name and type in declared order, so comparing two lists also compares the column positions.
QStringList tableColumns(const QString& table) {
    return DBHelper::list("PRAGMA table_info(" + table + ")", {}, [](const DBRow& row) -> QString {
        return row.text("name") + " " + row.text("type");
    });
}

} // namespace

using SettingsFees = DatabaseTest;

TEST_F(SettingsFees, CopyTableCopiesEveryLiveColumnByPosition) {
    // The positional copies are only sound while the layout tables list the
    // live tables' columns in the same order.
    EXPECT_EQ(tableColumns("TabSettingsFees"), tableColumns("TabFees"));
    EXPECT_EQ(tableColumns("TabSettingsFees").size(), 27);
    EXPECT_EQ(tableColumns("TabSettingsPage"), tableColumns("TabPage"));
    EXPECT_EQ(tableColumns("TabSettingsPage").size(), 5);

    // Every column carries a value of its own, so a shifted column shows.
    EFees live;
    // The list follows the column order, which ties value "v0" to the code, "v1" to the name and
    // so on up to "v26". A new column must be added here and in the two size checks above.
    QList<QString EFees::*> members = {&EFees::code,
                                       &EFees::name,
                                       &EFees::oName,
                                       &EFees::shortening,
                                       &EFees::unit,
                                       &EFees::unit2,
                                       &EFees::unit3,
                                       &EFees::unit4,
                                       &EFees::price,
                                       &EFees::price2,
                                       &EFees::price3,
                                       &EFees::price4,
                                       &EFees::correspondCode2,
                                       &EFees::correspondCode3,
                                       &EFees::correspondCode4,
                                       &EFees::pluralFlag,
                                       &EFees::hasImage,
                                       &EFees::change,
                                       &EFees::recommend,
                                       &EFees::rankings,
                                       &EFees::remarkZY,
                                       &EFees::synopsis,
                                       &EFees::typeCode,
                                       &EFees::smallTypeCode,
                                       &EFees::paketFlag,
                                       &EFees::pageCode,
                                       &EFees::sortno};
    for (int i = 0; i < members.size(); ++i)
        live.*members[i] = QString("v%1").arg(i);
    // These two columns hold integers, so their "v" texts are replaced by numbers that survive the
    // round trip.
    live.rankings = "7";
    live.sortno = "4";
    live.remarkZY = "备注";
    DBFees::insert(live);
    DBFees::insert(EFees{.code = "bare"});

    DBSettingsFees::copyTable();
    const ESettingsFees copy = DBSettingsFees::findCode("v0").value();
    // The member is called remarkZY in the live record and remark in the copy; the conversion has
    // to connect them.
    EXPECT_EQ(copy.remark, "备注");
    // The copy is converted back to the live type and compared value by value, which checks the
    // table copy and the conversion together. The next check converts in both directions without
    // the table.
    EXPECT_EQ(DBFees::valuesOf(DBFees::efeesWithESettingsFees(copy)), DBFees::valuesOf(live));
    EXPECT_EQ(DBFees::valuesOf(DBFees::efeesWithESettingsFees(DBSettingsFees::esettingsfeesWithEFees(live))),
              DBFees::valuesOf(live));
    const ESettingsFees bare = DBSettingsFees::findCode("bare").value();
    // A text that was absent stays null through the copy instead of becoming empty, while absent
    // integers arrive as 0.
    EXPECT_TRUE(bare.name.isNull());
    EXPECT_EQ(bare.sortno, "0");
    EXPECT_EQ(bare.rankings, "0");

    // No primary key: a second copy doubles every dish, clear() empties.
    DBSettingsFees::copyTable();
    EXPECT_EQ(DBSettingsFees::count(), 4);
    DBSettingsFees::clear();
    EXPECT_EQ(DBSettingsFees::count(), 0);

    // insert() writes the 27 properties to their columns, integers as integers.
    DBSettingsFees::insert(copy);
    EXPECT_EQ(DBFees::valuesOf(DBFees::efeesWithESettingsFees(DBSettingsFees::findCode("v0").value())),
              DBFees::valuesOf(live));
    // typeof() shows how SQLite really stored the value, which the string members of the record
    // cannot reveal.
    EXPECT_EQ(DBHelper::scalar("SELECT typeof(Sortno)='integer' AND typeof(Rankings)='integer' "
                               "FROM TabSettingsFees WHERE Code='v0'"),
              1);
    EXPECT_TRUE(DBLog::findAll().isEmpty());
}

TEST_F(SettingsFees, SeedingFailuresAreLoggedWithTheirLabels) {
    // With the table gone, each call below fails in SQL, which shows which of them log and what
    // each returns.
    DBHelper::exec("DROP TABLE TabSettingsFees");
    DBSettingsFees::clear();
    ASSERT_FALSE(DBLog::findAll().isEmpty());
    EXPECT_EQ(DBLog::findAll().first().sender, "DBSettingsFees clear");
    EXPECT_EQ(DBLog::findAll().first().logValue, "DELETE FROM TabSettingsFees");
    DBSettingsFees::copyTable();
    EXPECT_EQ(DBLog::findAll().first().sender, "DBSettingsFees copyTable");
    EXPECT_EQ(DBLog::findAll().first().logValue, "INSERT INTO TabSettingsFees SELECT * FROM TabFees");
    // Reads of a missing table are empty, and other writes pass silently.
    EXPECT_EQ(DBSettingsFees::count(), 0);
    EXPECT_TRUE(DBSettingsFees::findAll().isEmpty());
    EXPECT_EQ(DBSettingsFees::upStringWithIndex(1, 10), "");
    EXPECT_FALSE(DBSettingsFees::clearPages());
    EXPECT_FALSE(DBSettingsFees::updataWithMovePageCode("1", "2"));
    // The newest entry is still the one from copyTable(), so none of the calls in between wrote to
    // the log.
    EXPECT_EQ(DBLog::findAll().first().sender, "DBSettingsFees copyTable");
}

// Page numbers compare as integers: "10" lies above "3". Unplaced dishes and
// the pages up to k stay.
TEST_F(SettingsFees, PageShiftsMoveOnlyThePagesAboveK) {
    struct Case {
        bool add;
        QString k;
        QStringList expected;
    };
    // With k "3", an insertion moves 4 to 5, 10 to 11 and 11 to 12; compared as text, "10" would
    // sort below "3" and stay. With k "0" the placed dishes all move but f remains unplaced. For a
    // deletion with k "3", c moves from 4 to 3 and joins b in slot 1, because the shift leaves
    // dishes already on page k alone. With k "11" nothing lies above, so nothing changes.
    const Case cases[] = {
        {true, "3", {"a@1/1", "b@3/1", "c@5/1", "d@11/2", "e@12/1", "f@0/0"}},
        {true, "0", {"a@2/1", "b@4/1", "c@5/1", "d@11/2", "e@12/1", "f@0/0"}},
        {true, "11", {"a@1/1", "b@3/1", "c@4/1", "d@10/2", "e@11/1", "f@0/0"}},
        {false, "3", {"a@1/1", "b@3/1", "c@3/1", "d@9/2", "e@10/1", "f@0/0"}},
        {false, "11", {"a@1/1", "b@3/1", "c@4/1", "d@10/2", "e@11/1", "f@0/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.add ? "add " : "del ") + c.k.toStdString());
        DBSettingsFees::clear();
        insertAll({dish("a", "A", "1", "1"), dish("b", "A", "3", "1"), dish("c", "A", "4", "1"),
                   dish("d", "A", "10", "2"), dish("e", "A", "11", "1"), dish("f", "A", "0", "0")});
        // True means that the update ran, not that a dish moved: the two cases with k "11" also
        // expect it.
        EXPECT_TRUE(c.add ? DBSettingsFees::updataWithAddPageCode(c.k)
                          : DBSettingsFees::updataWithDelPageCode(c.k));
        EXPECT_EQ(placements(), c.expected);
    }
}

TEST_F(SettingsFees, PageSwapExchangesTheDishesOfTwoPages) {
    insertAll({dish("a1", "A", "1", "1"), dish("a2", "A", "1", "2"), dish("b1", "A", "2", "1"),
               dish("c1", "A", "3", "1")});
    // Three steps: page 1 is parked under "10000", page 2 becomes 1, and the parked dishes become
    // 2. Without parking, the dishes of both pages would mix after the first step and could not be
    // told apart. Slots are kept.
    EXPECT_TRUE(DBSettingsFees::updataWithMovePageCode("1", "2"));
    EXPECT_EQ(placements(), (QStringList{"a1@2/1", "a2@2/2", "b1@1/1", "c1@3/1"}));

    // With an empty page the dishes simply move there.
    EXPECT_TRUE(DBSettingsFees::updataWithMovePageCode("2", "7"));
    EXPECT_EQ(placements(), (QStringList{"a1@7/1", "a2@7/2", "b1@1/1", "c1@3/1"}));
    EXPECT_EQ(DBSettingsFees::countWithPageCode("2"), 0);
}

TEST_F(SettingsFees, SlotSwapExchangesTwoSlotsOfOnePage) {
    insertAll({dish("x", "A", "1", "1"), dish("y", "A", "1", "3"), dish("z", "A", "2", "1")});
    // The same scheme within a page, with slot 99999 for parking: x leaves slot 1, y moves from 3
    // to 1, then x goes to 3. Dish z shares slot 1 but is on page 2 and must not move.
    EXPECT_TRUE(DBSettingsFees::updataPage("1", "1", "3"));
    EXPECT_EQ(placements(), (QStringList{"x@1/3", "y@1/1", "z@2/1"}));
    // Into an empty slot the dish just moves; the other page is untouched.
    EXPECT_TRUE(DBSettingsFees::updataPage("1", "2", "1"));
    EXPECT_EQ(placements(), (QStringList{"x@1/3", "y@1/2", "z@2/1"}));
    EXPECT_FALSE(DBSettingsFees::findFeesWithPageCode("1", "1"));
    EXPECT_EQ(DBSettingsFees::findFeesWithPageCode("1", "2")->code, "y");
}

// A step failing after the dishes were parked undoes the whole swap: nothing
// stays under "10000" or in slot 99999, and the result says so.
TEST_F(SettingsFees, AFailedSwapStepLeavesEveryDishWhereItWas) {
    struct Case {
        const char* name;
        QString condition;
        std::function<bool()> swap;
    };
    // Each condition matches a single step of its swap. For instance, NEW.PageCode='1' is true
    // when z comes over from page 2, but not while x and y are being parked or moved on to page 2.
    const Case cases[] = {
        {"page step 1", "NEW.PageCode='10000'",
         [] {
             return DBSettingsFees::updataWithMovePageCode("1", "2");
         }},
        {"page step 2", "NEW.PageCode='1'",
         [] {
             return DBSettingsFees::updataWithMovePageCode("1", "2");
         }},
        {"page step 3", "OLD.PageCode='10000'",
         [] {
             return DBSettingsFees::updataWithMovePageCode("1", "2");
         }},
        {"slot step 2", "NEW.Sortno=1 AND OLD.Sortno=3",
         [] {
             return DBSettingsFees::updataPage("1", "1", "3");
         }},
        {"slot step 3", "OLD.Sortno=99999",
         [] {
             return DBSettingsFees::updataPage("1", "1", "3");
         }},
    };
    // Slots 1 and 3 of page 1 are filled and page 2 has a dish, so each step has a row to update;
    // a trigger does not fire for an update that matches no row.
    insertAll({dish("x", "A", "1", "1"), dish("y", "A", "1", "3"), dish("z", "A", "2", "1")});
    const QStringList before = placements();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failUpdatesWhen("TabSettingsFees", c.condition);
        EXPECT_FALSE(c.swap());
        EXPECT_EQ(placements(), before);
        // The next case creates a trigger of the same name, and this one would also break the swap
        // after the loop.
        DBHelper::exec("DROP TRIGGER injected");
    }
    // The connection is usable afterwards and the swap then goes through.
    EXPECT_TRUE(DBSettingsFees::updataWithMovePageCode("1", "2"));
    EXPECT_EQ(placements(), (QStringList{"x@2/1", "y@2/3", "z@1/1"}));
}

TEST_F(SettingsFees, PlacingAndUnplacing) {
    insertAll({dish("a", "A", "0", "0"), dish("b", "A", "4", "1"), dish("c", "A", "4", "2"),
               dish("d", "A", "5", "1")});
    // Order of arguments: dish, page, slot. Taking a dish off its page resets the slot as well, so
    // b and c end at 0/0 and not at 0/1 and 0/2.
    EXPECT_TRUE(DBSettingsFees::updataWithCode("a", "5", "2"));
    EXPECT_TRUE(DBSettingsFees::updataWithSetZeroPageCode("4"));
    EXPECT_EQ(placements(), (QStringList{"a@5/2", "b@0/0", "c@0/0", "d@5/1"}));
    // Dish a is stored first but sits in slot 2, so the page lists d before it; the joined names
    // follow the same order.
    EXPECT_EQ(codes(DBSettingsFees::findPage("5")), (QStringList{"d", "a"}));
    EXPECT_EQ(DBSettingsFees::findAllFeesNameWitnPageIndex("5"), "name d, name a");
    EXPECT_EQ(DBSettingsFees::findAllFeesNameWitnPageIndex("4"), "");
    // Unplacing an empty page succeeds.
    EXPECT_TRUE(DBSettingsFees::updataWithSetZeroPageCode("9"));
    EXPECT_TRUE(DBSettingsFees::clearPages());
    EXPECT_EQ(placements(), (QStringList{"a@0/0", "b@0/0", "c@0/0", "d@0/0"}));
}

TEST_F(SettingsFees, AttributeSettersWriteOnlyTheirColumnOfTheirDish) {
    insertAll({dish("a", "A", "1", "1"), dish("b", "A", "1", "2", "0")});
    const QVariantList untouched =
        DBFees::valuesOf(DBFees::efeesWithESettingsFees(*DBSettingsFees::findCode("b")));
    // The overloads differ by argument count: two set the category, three set page and slot, and
    // four add the picture flag to page and slot. Dropping an argument by mistake can still
    // compile and write another column.
    EXPECT_TRUE(DBSettingsFees::updataWithCode("a", "B"));
    DBSettingsFees::updataWithFeesCodePluralFlag("a", "2");
    DBSettingsFees::updataRecommendWithFeesCode("a", "1");
    DBSettingsFees::updataWithFeesCodeSynopsis("a", "简介");
    DBSettingsFees::updataWithFeesCodeUnit2("a", "u2", "p2", "c2");
    DBSettingsFees::updataWithFeesCodeUnit3("a", "u3", "p3", "c3");
    EXPECT_TRUE(DBSettingsFees::updataWithCode("a", "3", "4", "0"));
    // Takes no value: the call itself sets the flag to "1". Dish b was created with "0", so the
    // change can be seen.
    DBSettingsFees::updataHasImageWithFeesCode("b");

    const ESettingsFees a = DBSettingsFees::findCode("a").value();
    EXPECT_EQ(
        QStringList({a.typeCode, a.pluralFlag, a.recommend, a.synopsis, a.unit2, a.price2, a.correspondCode2,
                     a.unit3, a.price3, a.correspondCode3, a.pageCode, a.sortno, a.hasImage}),
        QStringList({"B", "2", "1", "简介", "u2", "p2", "c2", "u3", "p3", "c3", "3", "4", "0"}));
    QVariantList b = DBFees::valuesOf(DBFees::efeesWithESettingsFees(*DBSettingsFees::findCode("b")));
    EXPECT_EQ(b[16], QVariant("1")); // HasImage
    // Once the one intended change is put back, the whole row must equal its earlier state, which
    // shows that none of the setters for a spilled over into b.
    b[16] = QVariant("0");
    EXPECT_EQ(b, untouched);
}

// The dish picker offers unplaced dishes of the page's category and unplaced
// set meals marked "TC" under every category; nothing that is placed.
class SettingsFeesPicker : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The rows vary in category, placement and picture flag. Flag "3" on t1 checks that a
        // value other than "0" counts as having a picture, and x1 checks that page "0" alone does
        // not make a dish unplaced.
        insertAll({
            dish("a1", "A", "0", "0", "1"), dish("a2", "A", "0", "0", "0"),
            dish("a3", "A", "2", "1", "1"), // placed
            dish("b1", "B", "0", "0", "1"), dish("t1", "TC", "0", "0", "3", "1"),
            dish("t2", "TC", "0", "0", "0", "1"), dish("t3", "TC", "4", "1", "1", "1"), // placed set meal
            dish("x1", "A", "0", "1", "1"), // slot without page: not unplaced
        });
        // Gives a2 a name and a shortening that share no text with its code, so a search hit shows
        // which column matched.
        DBHelper::exec("UPDATE TabSettingsFees SET Name='Fish Soup', Shortening='YT' WHERE Code='a2'");
    }
};

TEST_F(SettingsFeesPicker, OffersUnplacedDishesOfTheCategoryAndUnboundSetMeals) {
    struct Case {
        QString typeCode;
        int mode;
        QStringList expected;
    };
    // Mode 1 keeps dishes with a picture, mode 2 those without, and 0 or an unknown mode such as 7
    // keeps both. Category "Z" has no dishes of its own and still offers the two unplaced set
    // meals.
    const Case cases[] = {
        {"A", 0, {"a1", "a2", "t1", "t2"}}, {"A", 1, {"a1", "t1"}}, {"A", 2, {"a2", "t2"}},
        {"A", 7, {"a1", "a2", "t1", "t2"}}, {"B", 1, {"b1", "t1"}}, {"Z", 0, {"t1", "t2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeCode.toStdString() + " " + std::to_string(c.mode));
        EXPECT_EQ(codes(DBSettingsFees::findLikeIsNOSet("", c.typeCode, c.mode)), c.expected);
        // The count must apply the same conditions as the list, or a number shown beside the list
        // would disagree with it.
        EXPECT_EQ(DBSettingsFees::findNOSetFeesWithTypeCode(c.typeCode, c.mode), c.expected.size());
    }
}

TEST_F(SettingsFeesPicker, SearchTextMatchesCodeNameOrShorteningAndStaysData) {
    // Letter case is ignored: "fish" finds "Fish Soup", and "yt" finds the shortening "YT".
    EXPECT_EQ(codes(DBSettingsFees::findLikeIsNOSet("fish", "A", 0)), (QStringList{"a2"}));
    EXPECT_EQ(codes(DBSettingsFees::findLikeIsNOSet("yt", "A", 0)), (QStringList{"a2"}));
    EXPECT_EQ(codes(DBSettingsFees::findLikeIsNOSet("T", "B", 0)), (QStringList{"t1", "t2"}));
    // The quote is part of the searched text. Pasted into the statement, it would end the literal
    // and make the condition true for all rows.
    EXPECT_TRUE(DBSettingsFees::findLikeIsNOSet("' OR 1=1 --", "A", 0).isEmpty());
    // findLike keeps placed dishes and only the category itself.
    EXPECT_EQ(codes(DBSettingsFees::findLike("a", "A")), (QStringList{"a1", "a2", "a3", "x1"}));
    EXPECT_EQ(codes(DBSettingsFees::findLike("3", "A")), (QStringList{"a3"}));
}

TEST_F(SettingsFeesPicker, PercentUnderscoreAndBackslashInTheSearchTextMatchThemselves) {
    // The names come in pairs that differ exactly where a LIKE wildcard would blur them: "a_b"
    // used as a pattern would also match "axb", and "50%" would also match "50 off". In C++ source
    // "c\\d" is the three characters c, backslash, d.
    const struct {
        QString code;
        QString name;
    } named[] = {{"w1", "50% off"}, {"w2", "50 off"}, {"w3", "a_b"},   {"w4", "axb"},
                 {"w5", "c\\d"},    {"w6", "cd"},     {"w7", "x\\%y"}, {"w8", "x\\zy"}};
    for (const auto& n : named) {
        ESettingsFees fees = dish(n.code, "A", "0", "0");
        fees.name = n.name;
        DBSettingsFees::insert(fees);
    }
    const struct {
        QString text;
        QStringList expected;
    } cases[] = {
        {"50%", {"w1"}}, {"%", {"w1", "w7"}},        {"a_b", {"w3"}}, {"_", {"w3"}}, {"c\\d", {"w5"}},
        {"\\%", {"w7"}}, {"\\", {"w5", "w7", "w8"}}, {"%%", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(codes(DBSettingsFees::findLikeIsNOSet(c.text, "A", 0)), c.expected);
        EXPECT_EQ(codes(DBSettingsFees::findLike(c.text, "A")), c.expected);
    }
}

// What the picker's row shows and what choosing it uses arrive with the row.
TEST_F(SettingsFeesPicker, PickerRowsCarryWhatTheListShowsAndChoosingUses) {
    DBHelper::exec("UPDATE TabSettingsFees SET OName='Set', Unit='box', Price='36' WHERE Code='t1'");
    // Finds t1 while asking for category "A", so the fields are also checked for a set meal that
    // comes from outside the category.
    const QList<ESettingsFees> found = DBSettingsFees::findLikeIsNOSet("t1", "A", 0);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].code, "t1");
    EXPECT_EQ(found[0].name, "name t1");
    EXPECT_EQ(found[0].oName, "Set");
    EXPECT_EQ(found[0].unit, "box");
    EXPECT_EQ(found[0].price, "36");
    EXPECT_EQ(found[0].paketFlag, "1");
}

// New dishes: unplaced ones the snapshot lacks. Deleted: snapshot dishes the
// copy lacks, wherever they were.
class SettingsFeesSnapshot : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Unplaced dishes are new, newBare, moved, new10 and newB; old and newPlaced sit on page
        // 1. Most differ from "new" in one respect: placement, picture flag or category.
        insertAll({
            dish("old", "A", "1", "1"),
            dish("new", "A", "0", "0"),
            dish("newPlaced", "A", "1", "2"),
            dish("newBare", "A", "0", "0", "0"),
            dish("moved", "B", "0", "0"), // in the snapshot under A
            dish("new10", "A", "0", "0", "10"),
            dish("newB", "B", "0", "0", "2"),
        });
    }
    static void snapshot(const QStringList& codeAtType) {
        for (const QString& entry : codeAtType) {
            // An entry such as "old@A" is split into code and category. Calls add to the snapshot
            // and do not replace it.
            const QStringList parts = entry.split('@');
            DBOldFees::insert({parts[0], "", parts[1], "1", "1"});
        }
    }
};

TEST_F(SettingsFeesSnapshot, CountsAgainstAnEmptyAndAFullSnapshot) {
    // Empty snapshot: every unplaced dish is new, nothing is deleted.
    EXPECT_EQ(DBSettingsFees::hasNewFees(), 5);
    EXPECT_EQ(DBSettingsFees::hasDeleteFees(), 0);

    snapshot({"old@A", "new@A", "newPlaced@A", "newBare@A", "moved@A", "new10@A", "newB@B"});
    EXPECT_EQ(DBSettingsFees::hasNewFees(), 0);
    EXPECT_EQ(DBSettingsFees::hasDeleteFees(), 0);

    // A dish gone from the menu counts as deleted whatever its place.
    snapshot({"gone1@A", "gone2@C"});
    EXPECT_EQ(DBSettingsFees::hasDeleteFees(), 2);

    // Empty layout copy: every snapshot row is deleted.
    DBSettingsFees::clear();
    // Seven rows from the first snapshot call plus the two added later.
    EXPECT_EQ(DBSettingsFees::hasDeleteFees(), 9);
    EXPECT_EQ(DBSettingsFees::hasNewFees(), 0);
}

TEST_F(SettingsFeesSnapshot, NewDishesOfACategoryByPicture) {
    snapshot({"old@A", "moved@A"});
    // This count compares codes alone, so moved is known and new, newBare, new10 and newB remain.
    // The finder below compares code and category together, which is why it lists moved under "B".
    EXPECT_EQ(DBSettingsFees::hasNewFees(), 4); // the moved dish is not new to the menu
    EXPECT_EQ(codes(DBSettingsFees::findNewFeesWithTypeCode("A", "0")), (QStringList{"newBare"}));
    // The flag is a yes or no question: "0" asks for dishes without a picture, and the other
    // values ask for those with any picture, so "1" also finds the dish flagged "10".
    for (const QString& flag : QStringList{"1", "2", "10"}) {
        SCOPED_TRACE(flag.toStdString());
        EXPECT_EQ(codes(DBSettingsFees::findNewFeesWithTypeCode("A", flag)), (QStringList{"new", "new10"}));
    }
    // ...but it is new to its new category.
    EXPECT_EQ(codes(DBSettingsFees::findNewFeesWithTypeCode("B", "1")), (QStringList{"moved", "newB"}));
}

TEST_F(SettingsFeesSnapshot, ANullCodeHidesNothing) {
    snapshot({"old@A", "gone@A"});
    // In SQL, NOT IN against a list that contains NULL is not true for any row, so one such code
    // could make both counts drop to 0. A NULL code is put on each side to guard both directions.
    DBHelper::exec("INSERT INTO TabOldFees(Code, TypeCode) VALUES (NULL, 'A')");
    DBSettingsFees::insert(ESettingsFees{.typeCode = "A", .pageCode = "1", .sortno = "3"});
    EXPECT_EQ(DBSettingsFees::hasNewFees(), 5);
    EXPECT_EQ(codes(DBSettingsFees::findNewFeesWithTypeCode("A", "1")), (QStringList{"new", "new10"}));
    // "gone" is counted; the snapshot row without a code is not.
    EXPECT_EQ(DBSettingsFees::hasDeleteFees(), 1);
}

TEST_F(SettingsFees, UploadRecordCarriesTheLayoutFieldsOnly) {
    ESettingsFees f;
    QList<QString ESettingsFees::*> members = {&ESettingsFees::code,
                                               &ESettingsFees::name,
                                               &ESettingsFees::oName,
                                               &ESettingsFees::shortening,
                                               &ESettingsFees::unit,
                                               &ESettingsFees::unit2,
                                               &ESettingsFees::unit3,
                                               &ESettingsFees::unit4,
                                               &ESettingsFees::price,
                                               &ESettingsFees::price2,
                                               &ESettingsFees::price3,
                                               &ESettingsFees::price4,
                                               &ESettingsFees::correspondCode2,
                                               &ESettingsFees::correspondCode3,
                                               &ESettingsFees::correspondCode4,
                                               &ESettingsFees::pluralFlag,
                                               &ESettingsFees::hasImage,
                                               &ESettingsFees::change,
                                               &ESettingsFees::recommend,
                                               &ESettingsFees::rankings,
                                               &ESettingsFees::remark,
                                               &ESettingsFees::synopsis,
                                               &ESettingsFees::typeCode,
                                               &ESettingsFees::smallTypeCode,
                                               &ESettingsFees::paketFlag,
                                               &ESettingsFees::pageCode,
                                               &ESettingsFees::sortno};
    // Values count from 1 so that "f4" is also the fourth field of the record. The two integers
    // are replaced afterwards, with a negative ranking to show that the sign survives.
    for (int i = 0; i < members.size(); ++i)
        f.*members[i] = QString("f%1").arg(i + 1);
    f.rankings = "-1";
    f.sortno = "3";
    f.synopsis = "a|b^c"; // a typed separator must not split the record
    DBSettingsFees::insert(f);
    EXPECT_EQ(DBSettingsFees::upStringWithIndex(1, 1),
              "f1|||f4|f5|f6|f7|f8|f9|f10|f11|f12|f13|f14|f15|f16|f17|f18|f19|-1||abc|f23|f24|f25|f26|3");
    // The separators are removed on output alone; the stored text keeps them.
    EXPECT_EQ(DBSettingsFees::findCode("f1")->synopsis, "a|b^c");

    // Absent values go out as empty fields, absent integers as 0.
    DBSettingsFees::clear();
    DBSettingsFees::insert(ESettingsFees{.code = "n"});
    EXPECT_EQ(DBSettingsFees::upStringWithIndex(1, 1), "n|||||||||||||||||||0|||||||0");
}

// Ranges in slot order, ties in storage order: consecutive ranges of any size
// cover every dish exactly once.
TEST_F(SettingsFees, UploadRangesPageThroughEveryDishOnce) {
    const QStringList stored = {"s3a", "s1a", "s2a", "s1b", "s3b", "s1c", "s2b"};
    for (const QString& code : stored)
        DBSettingsFees::insert(dish(code, "A", "1", code.mid(1, 1)));
    const QStringList order = {"s1a", "s1b", "s1c", "s2a", "s2b", "s3a", "s3b"};
    // Records are separated by '^' and fields by '|'; the first field is the code.
    const auto recordCodes = [](const QString& text) {
        QStringList out;
        for (const QString& record : text.split('^', Qt::SkipEmptyParts))
            out << record.section('|', 0, 0);
        return out;
    };
    // The start counts from 1, and 0 is taken as 1.
    EXPECT_EQ(recordCodes(DBSettingsFees::upStringWithIndex(0, 2)), order.mid(0, 2));
    EXPECT_EQ(recordCodes(DBSettingsFees::upStringWithIndex(1, 2)), order.mid(0, 2));
    // A range that reaches past the end is cut: from the seventh dish just one is left, although
    // five are asked for. Starting beyond the end or asking for no dishes gives an empty text.
    EXPECT_EQ(recordCodes(DBSettingsFees::upStringWithIndex(7, 5)), order.mid(6));
    EXPECT_EQ(DBSettingsFees::upStringWithIndex(8, 5), "");
    EXPECT_EQ(DBSettingsFees::upStringWithIndex(1, 0), "");
    EXPECT_EQ(DBSettingsFees::upStringWithIndex(1, -1), "");
    for (int group = 1; group <= 4; ++group) {
        SCOPED_TRACE(group);
        QStringList all;
        // With a group of 3 the ranges start at 1, 4 and 7, and the last one is short. Without a
        // fixed order among dishes of the same slot, separate calls could repeat one dish and skip
        // another.
        for (int index = 1; index <= order.size(); index += group)
            all << recordCodes(DBSettingsFees::upStringWithIndex(index, group));
        EXPECT_EQ(all, order);
    }
    // Seven records need six separators, so none follows the last record.
    EXPECT_EQ(DBSettingsFees::upStringWithIndex(1, 7).count('^'), 6);
}

// The finders over the live book that nothing calls yet.
TEST_F(SettingsFees, ListsOverTheLiveBook) {
    // The live book has the pages "2" and "9" only. Dishes on "7" and "10" are placed in the copy
    // but have no live page, which is what separates the counts from the finders below.
    DBPage::insert({"2", "4", "1", "A", ""});
    DBPage::insert({"9", "4", "2", "A", ""});
    insertAll({dish("p9", "A", "9", "1"), dish("p2b", "A", "2", "2"), dish("p2a", "A", "2", "1"),
               dish("bare", "A", "2", "3", "0"), dish("lost", "A", "7", "1"), dish("un", "A", "0", "0"),
               dish("p10", "B", "10", "1")});
    // Pages sort as numbers: "10" follows "9", and the unplaced dish on page 0 comes first.
    EXPECT_EQ(codes(DBSettingsFees::findAll()),
              (QStringList{"un", "p2a", "p2b", "bare", "lost", "p9", "p10"}));
    // The first two counts take any placed dish, even without a picture or a live page, so "bare"
    // and "lost" are included. The third also counts the unplaced "un".
    EXPECT_EQ(DBSettingsFees::countInAllFees(), 6);
    EXPECT_EQ(DBSettingsFees::countFeesCodeWithType("A"), 5);
    EXPECT_EQ(DBSettingsFees::countAllFeesWithType("A"), 6);

    // Pictured dishes on existing live pages: p2a, p2b, p9.
    EXPECT_EQ(DBSettingsFees::findFeesCodeWithType("A", 0).value_or(""), "p2a");
    // Positions count from 1, with 0 taken as 1, and follow page and slot. "bare" is skipped for
    // its missing picture and "lost" for its missing page, so p9 is third.
    EXPECT_EQ(DBSettingsFees::findFeesCodeWithType("A", 3).value_or(""), "p9");
    EXPECT_FALSE(DBSettingsFees::findFeesCodeWithType("A", 4));
    EXPECT_EQ(DBSettingsFees::findIndexInAllFees("p9"), 3);
    // 0 means that the dish is not in the list, so a caller must check for it before using the
    // result: passed to findFeesCodeWithType(), it would select the first dish.
    EXPECT_EQ(DBSettingsFees::findIndexInAllFees("lost"), 0);
    EXPECT_EQ(DBSettingsFees::findFeesWithIndexInAllFees(2)->code, "p2b");
    EXPECT_EQ(DBSettingsFees::findFeesWithIndexInAllFees(2)->pageCode, "2");
    EXPECT_FALSE(DBSettingsFees::findFeesWithIndexInAllFees(4));
    EXPECT_EQ(DBSettingsFees::findTypeCodeWithPageIndex("2").value_or(""), "A");
    EXPECT_FALSE(DBSettingsFees::findTypeCodeWithPageIndex("3"));

    DBHelper::exec("UPDATE TabSettingsFees SET Price='12.5', Name='zz', SmallTypeCode='s' WHERE Code='p9'");
    DBHelper::exec("UPDATE TabSettingsFees SET Price='100' WHERE Code='bare'");
    // Sort "2" is by rising price and "3" by falling price, both as numbers: as text, "100" would
    // come before "12.5". The four dishes without a price come first when rising, hence mid(4).
    // Sort "1" is by name, which puts "zz" last. A small type of "0" does not filter.
    EXPECT_EQ(codes(DBSettingsFees::findType("A", "0", "2")).mid(4), (QStringList{"p9", "bare"}));
    EXPECT_EQ(codes(DBSettingsFees::findType("A", "0", "3")).first(), "bare");
    EXPECT_EQ(codes(DBSettingsFees::findType("A", "0", "1")).last(), "p9");
    EXPECT_EQ(codes(DBSettingsFees::findType("A", "s", "0")), (QStringList{"p9"}));
}
