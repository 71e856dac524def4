#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBLog.h"
#include "store/DBOldFees.h"
#include "store/DBPage.h"
#include "support/TestEnvironment.h"

namespace {

QStringList codes(const QList<EFees>& list) {
    QStringList out;
    for (const EFees& f : list)
        out << f.code;
    return out;
}

QStringList codes(const QList<EOldFees>& list) {
    QStringList out;
    for (const EOldFees& f : list)
        out << f.code + "@" + f.pageCode;
    return out;
}

EFees dish(const QString& code, const QString& name, const QString& shortening, const QString& price,
           const QString& hasImage, const QString& typeCode, const QString& smallTypeCode,
           const QString& pageCode, const QString& sortno, const QString& paketFlag = "0") {
    EFees f;
    f.code = code;
    f.name = name;
    f.shortening = shortening;
    f.price = price;
    f.hasImage = hasImage;
    f.typeCode = typeCode;
    f.smallTypeCode = smallTypeCode;
    f.pageCode = pageCode;
    f.sortno = sortno;
    f.paketFlag = paketFlag;
    f.rankings = "-1";
    return f;
}

} // namespace

// A small menu over three pages. The page codes are not their places (page
// "10" comes first in the book), the dishes go in out of book order, and the
// category A holds three prices whose integer part is 12.
class Fees : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        DBPage::insert({"2", "4", "2", "A", ""});
        DBPage::insert({"9", "4", "3", "A", ""});
        DBPage::insert({"10", "2", "1", "B", ""});
        const QList<EFees> dishes = {
            dish("d09", "Tea", "CHA", "6", "1", "B", "", "10", "3"),
            dish("d05", "O'Brien Fries", "OBF", "22", "1", "A", "S2", "9", "2"),
            dish("d01", "宫保鸡丁", "GBJD", "38.00", "1", "A", "", "2", "1"),
            dish("d11", "Unplaced", "WF", "5", "1", "A", "", "0", "0"),
            dish("d07", "Beer", "PJ", "8", "2", "B", "", "10", "2"),
            dish("d03", "Apple Pie", "PG", "12.9", "0", "A", "S1", "2", "3"),
            dish("d10", "Lost", "LOST", "15", "1", "A", "", "7", "1"), // page 7 does not exist
            dish("d06", "Set A", "TCA", "88", "11", "A", "", "9", "3", "1"),
            dish("d02", "Fish Soup", "YT", "12.5", "1", "A", "S1", "2", "2"),
            dish("d08", "Wine", "HJ", "128.00", "0", "B", "", "10", "1"),
            dish("d12", "Salad", "SL", "12.0", "1", "A", QString(), "2", "4"), // small category NULL
            dish("d04", "麻婆豆腐", "MPDF", "9.99", "3", "A", "", "9", "1"),
        };
        DBHelper::Transaction transaction;
        for (const EFees& f : dishes)
            DBFees::insert(f);
        ASSERT_TRUE(transaction.commit());
    }
};

TEST_F(Fees, InsertKeepsAllColumnsAndIntegersReadBackAsDecimalText) {
    EFees f;
    QVariantList texts;
    // Fill every property with a value of its own, through the column mapping.
    f.code = "x1";
    f.name = "名";
    f.oName = "Name";
    f.shortening = "M";
    f.unit = "份";
    f.unit2 = "半份";
    f.unit3 = "u3";
    f.unit4 = "u4";
    f.price = "38.00";
    f.price2 = "20";
    f.price3 = "30";
    f.price4 = "40";
    f.correspondCode2 = "c2";
    f.correspondCode3 = "c3";
    f.correspondCode4 = "c4";
    f.pluralFlag = "2";
    f.hasImage = "31";
    f.change = "1";
    f.recommend = "1";
    f.rankings = "7";
    f.remarkZY = "01,02";
    f.synopsis = "介绍";
    f.typeCode = "A";
    f.smallTypeCode = "S";
    f.paketFlag = "1";
    f.pageCode = "5";
    f.sortno = "4";
    DBFees::insert(f);
    ASSERT_TRUE(DBFees::findCode("x1"));
    EXPECT_EQ(DBFees::valuesOf(*DBFees::findCode("x1")), DBFees::valuesOf(f));
    EXPECT_EQ(DBHelper::scalar("SELECT typeof(Sortno)='integer' AND typeof(Rankings)='integer' FROM TabFees "
                               "WHERE Code='x1'"),
              1);
    EXPECT_EQ(DBFees::columnNames().split(", ").size(), 27);

    // A record with only its code: absent texts stay absent, integers read 0.
    DBFees::insert(EFees{.code = "x2"});
    const EFees bare = DBFees::findCode("x2").value();
    EXPECT_TRUE(bare.name.isNull());
    EXPECT_EQ(bare.sortno, "0");
    EXPECT_EQ(bare.rankings, "0");

    // A code that is there already fails quietly.
    f.name = "again";
    DBFees::insert(f);
    EXPECT_EQ(DBFees::findCode("x1")->name, "名");
    EXPECT_TRUE(DBLog::findAll().isEmpty());
}

TEST_F(Fees, BookOrderReadsPageCodesAsNumbers) {
    EXPECT_EQ(DBFees::count(), 12);
    const QStringList book = {"d11", "d01", "d02", "d03", "d12", "d10",
                              "d04", "d05", "d06", "d08", "d07", "d09"};
    EXPECT_EQ(codes(DBFees::findAll()), book);
    EXPECT_EQ(codes(DBFees::findWithIndex(0, 5)), book.mid(0, 5));
    EXPECT_EQ(codes(DBFees::findWithIndex(10, 50)), book.mid(10));
    EXPECT_TRUE(DBFees::findWithIndex(12, 50).isEmpty());

    EXPECT_EQ(codes(DBFees::findPage("10")), (QStringList{"d08", "d07", "d09"}));
    EXPECT_EQ(DBFees::countWithPageCode("2"), 4);
    EXPECT_EQ(DBFees::findFeesWithPageCode("9", "2").value().code, "d05");
    EXPECT_FALSE(DBFees::findFeesWithPageCode("9", "5"));
    // Page places are integers; the place arrives as text.
    EXPECT_EQ(DBFees::findTypeCodeWithPageIndex("1").value_or(""), "B");
    EXPECT_FALSE(DBFees::findTypeCodeWithPageIndex("4"));
}

TEST_F(Fees, FinderByCategorySortsAndPagesWithoutRepeatsOnPriceTies) {
    struct Case {
        const char* smallType;
        const char* sortMode;
        QStringList expected;
    };
    const Case cases[] = {
        // "0" ignores the small category; unplaced d11 never shows.
        {"0", "0", {"d01", "d02", "d03", "d12", "d10", "d04", "d05", "d06"}},
        {"0", "abc", {"d01", "d02", "d03", "d12", "d10", "d04", "d05", "d06"}},
        // Integer part of the price; the three 12s keep insertion order.
        {"0", "1", {"d04", "d03", "d02", "d12", "d10", "d05", "d01", "d06"}},
        {"0", "2", {"d06", "d01", "d05", "d10", "d03", "d02", "d12", "d04"}},
        {"0", "7", {"d05", "d01", "d03", "d10", "d06", "d02", "d12", "d04"}},
        // The empty text means "no small category", stored empty or NULL.
        {"", "0", {"d01", "d12", "d10", "d04", "d06"}},
        {"S1", "0", {"d02", "d03"}},
        {"S9", "0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.smallType) + " / " + c.sortMode);
        EXPECT_EQ(codes(DBFees::findType("A", c.smallType, c.sortMode)), c.expected);
        QStringList paged;
        for (int start = 0; start < 12; start += 3)
            paged += codes(DBFees::findType("A", c.smallType, c.sortMode, start, 3));
        EXPECT_EQ(paged, c.expected);
    }
    EXPECT_EQ(codes(DBFees::findType("A", "0", "0", 0, 50)).size(), 8);
    EXPECT_TRUE(DBFees::findType("A", "0", "0", 200, 50).isEmpty());
    EXPECT_TRUE(DBFees::findType("a", "0", "0").isEmpty());
}

TEST_F(Fees, SearchMatchesCodeNameAndShorteningAsBoundText) {
    struct Case {
        QString text;
        QStringList expected;
    };
    const Case cases[] = {
        {"gbjd", {"d01"}},      // shortening, other case
        {"FISH", {"d02"}},      // name, other case
        {"D1", {"d12", "d10"}}, // codes; unplaced d11 left out
        {"宫保", {"d01"}},      // Chinese name
        {"o'b", {"d05"}},       // an apostrophe is just a letter
        {"x' OR '1'='1", {}},   // and cannot change the statement
        {"", {"d01", "d02", "d03", "d12", "d10", "d04", "d05", "d06", "d08", "d07", "d09"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(codes(DBFees::findLike(c.text, "0")), c.expected);
    }
    EXPECT_EQ(codes(DBFees::findLike("s", "2")), (QStringList{"d06", "d05", "d10", "d02", "d12"}));
    EXPECT_EQ(codes(DBFees::findLike("s", "2", 1, 2)), (QStringList{"d05", "d10"}));
    EXPECT_EQ(DBFees::count(), 12);
}

// The finder's search lists row ids and codes, and reads what a row shows
// by row id as the row is made: the same dishes in the same order, with the
// same columns, as the search that reads them whole.
TEST_F(Fees, SearchFoundByRowIdReadsWhatTheWholeSearchReads) {
    const auto shown = [](const EFees& f) {
        return QStringList{f.code, f.name, f.oName, f.unit, f.price, f.rankings, f.synopsis};
    };
    for (const QString& text : {"s", "D1", "宫保", "", "x' OR '1'='1", "%"}) {
        for (const char* sortMode : {"0", "1", "2", "9"}) {
            SCOPED_TRACE(text.toStdString() + " / " + sortMode);
            const QList<EFees> whole = DBFees::findLike(text, sortMode);
            QList<qint64> rowIds;
            QStringList found;
            for (const DBFees::Found& dish : DBFees::findLikeFound(text, sortMode)) {
                rowIds << dish.rowId;
                found << dish.code;
            }
            EXPECT_EQ(found, codes(whole));
            const QHash<qint64, EFees> read = DBFees::findListed(rowIds);
            ASSERT_EQ(read.size(), whole.size());
            for (qsizetype i = 0; i < whole.size(); ++i)
                EXPECT_EQ(shown(read.value(rowIds.at(i))), shown(whole.at(i))) << i;
        }
    }
    // More row ids than one statement takes, and row ids of no dish.
    QList<qint64> rowIds;
    for (const DBFees::Found& dish : DBFees::findLikeFound("", "0"))
        rowIds << dish.rowId;
    ASSERT_EQ(rowIds.size(), 11);
    const QList<qint64> asked = rowIds + QList<qint64>{987654, -1} + rowIds + rowIds;
    ASSERT_GT(asked.size(), DBFees::listedAtOnce);
    const QHash<qint64, EFees> read = DBFees::findListed(asked);
    EXPECT_EQ(read.size(), 11);
    EXPECT_FALSE(read.contains(987654));
    EXPECT_EQ(read.value(rowIds.last()).code, "d09");
    EXPECT_TRUE(DBFees::findListed({}).isEmpty());
}

TEST_F(Fees, PicturedDishesInPageOrderAgreeWithTheirCount) {
    // Page "10" is the first page of the book; d03 and d08 have no picture,
    // d10's page does not exist and d11 is not placed.
    const QStringList pictured = {"d07", "d09", "d01", "d02", "d12", "d04", "d05", "d06"};
    ASSERT_EQ(DBFees::countInAllFees(), pictured.size());
    for (int n = 1; n <= pictured.size(); ++n) {
        EXPECT_EQ(DBFees::findIndexInAllFees(pictured[n - 1]), n);
        EXPECT_EQ(DBFees::findFeesWithIndexInAllFees(n).value().code, pictured[n - 1]);
    }
    for (const char* absent : {"d03", "d10", "d11", "nope"})
        EXPECT_EQ(DBFees::findIndexInAllFees(absent), 0) << absent;

    // Position 0 counts as 1; the dish's own slot, not the page's place.
    const EFees first = DBFees::findFeesWithIndexInAllFees(0).value();
    EXPECT_EQ(first.code, "d07");
    EXPECT_EQ(first.sortno, "2");
    EXPECT_EQ(first.name, "Beer");
    EXPECT_FALSE(DBFees::findFeesWithIndexInAllFees(pictured.size() + 1));

    EXPECT_EQ(DBFees::countFeesCodeWithType("A"), 6);
    EXPECT_EQ(DBFees::findFeesCodeWithType("A", 1).value_or(""), "d01");
    EXPECT_EQ(DBFees::findFeesCodeWithType("A", 6).value_or(""), "d06");
    EXPECT_FALSE(DBFees::findFeesCodeWithType("A", 7));
    EXPECT_EQ(DBFees::findFeesCodeWithType("B", 0).value_or(""), "d07");
}

TEST_F(Fees, StockAndFieldUpdates) {
    DBFees::updataRankings("0", "d05");
    DBFees::updataRankings("9", "nope");
    EXPECT_EQ(DBFees::findCode("d05")->rankings, "0");
    EXPECT_EQ(DBFees::findCode("d04")->rankings, "-1");
    // No dish code: every dish, which is how a stock refresh starts over.
    DBFees::updataRankings("3", "");
    DBFees::updataRankings("4", QString());
    for (const EFees& f : DBFees::findAll())
        EXPECT_EQ(f.rankings, "4") << f.code.toStdString();

    DBFees::updataHasImageWithFeesCode("d03");
    DBFees::updataChangeFeesWithFeesCode("d03");
    DBFees::updataWithFeesCodeUnit2("d03", "半份", "7", "c2");
    DBFees::updataWithFeesCodeUnit3("d03", "大份", "20", "c3");
    const EFees pie = DBFees::findCode("d03").value();
    EXPECT_EQ(QStringList({pie.hasImage, pie.change, pie.unit2, pie.price2, pie.correspondCode2, pie.unit3,
                           pie.price3, pie.correspondCode3}),
              QStringList({"1", "1", "半份", "7", "c2", "大份", "20", "c3"}));
    EXPECT_EQ(DBFees::findCode("d02")->change, QString());

    DBFees::updataWithMovePageCode("10", "11");
    EXPECT_EQ(DBFees::countWithPageCode("10"), 0);
    EXPECT_EQ(DBFees::countWithPageCode("11"), 3);

    DBFees::deleteWithTypeCode("B");
    EXPECT_EQ(DBFees::count(), 9);
    DBFees::clear();
    EXPECT_EQ(DBFees::count(), 0);
    EXPECT_EQ(DBFees::countInAllFees(), 0);
    EXPECT_TRUE(DBLog::findAll().isEmpty());
}

TEST_F(Fees, SnapshotCopiesTheLiveDishesAndSortsPagesAsText) {
    DBOldFees::clear();
    DBOldFees::copyTable();
    DBFees::clear();
    EXPECT_EQ(DBFees::count(), 0);
    // Page "10" sorts before page "2" as text.
    const QStringList once = {"d11@0", "d08@10", "d07@10", "d09@10", "d01@2", "d02@2",
                              "d03@2", "d12@2",  "d10@7",  "d04@9",  "d05@9", "d06@9"};
    EXPECT_EQ(codes(DBOldFees::findAll()), once);
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabOldFees WHERE PaketFlag='1'"), 1);
    const EOldFees fries = DBOldFees::findCode("d05").value();
    EXPECT_EQ(QStringList({fries.name, fries.typeCode, fries.pageCode, fries.sortno}),
              QStringList({"O'Brien Fries", "A", "9", "2"}));
    EXPECT_EQ(codes(DBOldFees::findPage("9")), (QStringList{"d04@9", "d05@9", "d06@9"}));

    // Taken twice without clearing, every row is there twice.
    DBFees::insert(dish("n1", "New", "N", "1", "1", "A", "", "2", "5"));
    DBOldFees::copyTable();
    DBOldFees::copyTable();
    const QList<EOldFees> twice = DBOldFees::findAll();
    EXPECT_EQ(twice.size(), 14);
    EXPECT_EQ(codes(twice).count("n1@2"), 2);

    DBOldFees::insert(DBOldFees::getEOldFeesWithEFees(dish("n2", "Hand", "H", "1", "1", "C", "", "3", "1")));
    EXPECT_EQ(DBOldFees::findCode("n2").value().typeCode, "C");
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabOldFees WHERE Code='n2' AND PaketFlag IS NULL"), 1);
    EXPECT_TRUE(DBLog::findAll().isEmpty());
}

TEST(FeesEmpty, CountsAndFindersOnEmptyTables) {
    TestEnvironment env;
    env.setSettingsApp("showmode", "NO");
    DBHelper::createTable();
    EXPECT_EQ(DBFees::count(), 0);
    EXPECT_EQ(DBFees::countInAllFees(), 0);
    EXPECT_EQ(DBFees::countFeesCodeWithType("A"), 0);
    EXPECT_EQ(DBFees::findIndexInAllFees("d01"), 0);
    EXPECT_FALSE(DBFees::findFeesWithIndexInAllFees(1));
    EXPECT_TRUE(DBFees::findAll().isEmpty());
    EXPECT_TRUE(DBOldFees::findAll().isEmpty());
}
