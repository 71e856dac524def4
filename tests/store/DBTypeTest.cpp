/*
 * Checks how categories are stored, ordered, searched and deleted at three levels, and what is
 * logged when a write to the store fails. Rows go in through the store classes and come back as
 * records, which a helper flattens to code and place so that one comparison covers both content
 * and order. The database tests share a fixture and expect to start from empty tables. The last
 * one drops its tables first, so that the writes fail and the newest log entry can be compared
 * with an expected label and text.
 */
#include "store/DBType.h"
#include "store/DBBigType.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBLog.h"
#include "store/DBOldFees.h"
#include "store/DBPage.h"
#include "store/DBSmallType.h"
#include "support/TestEnvironment.h"

namespace {

// "code:place" of every category in order.
QStringList categories(const QList<EType>& list) {
    QStringList out;
    for (const EType& t : list)
        out << t.code + ":" + t.sortno;
    return out;
}

} // namespace

using Categories = DatabaseTest;

// Places must stay a gapless run from 1. Removing c3 at place 3 moves c4 from 4 to 3 and c5 from 5
// to 4, while c1 and c2 keep theirs.
TEST_F(Categories, DeletingACategoryClosesItsPlaceAndAnUnknownCodeChangesNothing) {
    for (int i = 1; i <= 5; ++i)
        DBType::insert({"c" + QString::number(i), "n", "", QString::number(i)});
    DBType::deleteCode("nope");
    EXPECT_EQ(categories(DBType::findAll()), (QStringList{"c1:1", "c2:2", "c3:3", "c4:4", "c5:5"}));
    DBType::deleteCode("c3");
    EXPECT_EQ(categories(DBType::findAll()), (QStringList{"c1:1", "c2:2", "c4:3", "c5:4"}));
    EXPECT_EQ(DBType::findSortnoWithCode("c5"), 4);
    // 0 stands for a code that is not stored, which cannot be mistaken for a place because places
    // start at 1 here.
    EXPECT_EQ(DBType::findSortnoWithCode("c3"), 0);
}

TEST_F(Categories, CategoriesUnderTheirBigCategory) {
    EXPECT_EQ(DBType::count(), 0);
    EXPECT_FALSE(DBType::findTypeWithIndex(1));
    // Inserted out of order, so the sorted results below cannot come from insertion order.
    DBType::insert({"t3", "汤类", "B2", "3"});
    DBType::insert({"t1", "热菜", "B1", "1"});
    DBType::insert({"t2", "Cold dishes", "B1", "2"});
    DBType::insert({"t4", "酒水", "", "4"});
    EXPECT_EQ(DBType::count(), 4);

    EXPECT_EQ(categories(DBType::findType("B1")), (QStringList{"t1:1", "t2:2"}));
    // An empty big category is compared like any other value: it finds only t4, which was stored
    // with one, and does not mean "no filter".
    EXPECT_EQ(categories(DBType::findType("")), (QStringList{"t4:4"}));
    EXPECT_TRUE(DBType::findType("B9").isEmpty());
    // Positions count from 1, and 0 is taken as the first row too. With four rows, position 5
    // gives an empty optional.
    EXPECT_EQ(DBType::findTypeWithIndex(0)->code, "t1");
    EXPECT_EQ(DBType::findTypeWithIndex(3)->code, "t3");
    EXPECT_FALSE(DBType::findTypeWithIndex(5));
    const EType soup = DBType::findCode("t3").value();
    EXPECT_EQ(QStringList({soup.name, soup.oName, soup.sortno}), QStringList({"汤类", "B2", "3"}));
    EXPECT_EQ(DBType::findNameAll(), (QStringList{"热菜", "Cold dishes", "汤类", "酒水"}));
    // The search ignores case and looks in names as well as codes: "COLD" finds t2 by its name,
    // "t" finds the four rows by their codes.
    EXPECT_EQ(categories(DBType::findWithLike("COLD")), (QStringList{"t2:2"}));
    EXPECT_EQ(categories(DBType::findWithLike("t")), (QStringList{"t1:1", "t2:2", "t3:3", "t4:4"}));
    EXPECT_TRUE(DBType::findWithLike("'").isEmpty());

    // The four rows above must go first, or the count of 15 would include them.
    DBType::clear();
    DBType::testCreate();
    EXPECT_EQ(DBType::count(), 15);
    EXPECT_EQ(DBType::findTypeWithIndex(15)->code, "015");
    EXPECT_TRUE(DBLog::findAll().isEmpty());
}

TEST_F(Categories, BigAndSmallCategories) {
    DBBigType::insert({"B2", "酒水", "", "2"});
    DBBigType::insert({"B1", "菜品", "x", "1"});
    EXPECT_EQ(DBBigType::findNameAll(), (QStringList{"菜品", "酒水"}));
    EXPECT_EQ(DBBigType::findAll().first().code, "B1");
    EXPECT_EQ(DBBigType::findCode("B2")->sortno, "2");
    // The type filter compares the third value of the record, so "x" finds B1 and leaves out B2,
    // whose value is empty.
    EXPECT_EQ(DBBigType::findType("x").size(), 1);
    EXPECT_FALSE(DBBigType::findCode("B3"));

    EXPECT_TRUE(DBSmallType::findAll().isEmpty());
    DBSmallType::testCreate();
    // The size is asserted before first() and last() are used, since both need a list that is not
    // empty.
    const QList<ESmallType> small = DBSmallType::findType("009");
    ASSERT_EQ(small.size(), 8);
    EXPECT_EQ(small.first().code, "0001");
    EXPECT_EQ(small.last().sortno, "8");
    EXPECT_EQ(DBSmallType::findCode("0003")->typeCode, "009");
    DBSmallType::clear();
    EXPECT_TRUE(DBSmallType::findAll().isEmpty());
    DBBigType::clear();
    EXPECT_TRUE(DBBigType::findAll().isEmpty());
    EXPECT_TRUE(DBLog::findAll().isEmpty());
}

// This value lives outside the tables, so the test needs only the environment and not the database
// fixture. Nothing may be stored beforehand, because the first read must give an empty optional.
TEST(BigTypeCode, KeptInTheUserDefaults) {
    TestEnvironment env;
    EXPECT_FALSE(DBBigType::getBigTypeCode());
    DBBigType::setBigTypeCodeWithCode("B1");
    EXPECT_EQ(DBBigType::getBigTypeCode().value_or(""), "B1");
}

// Every write that logs its failure, with the text and label it logs.
TEST_F(Categories, FailedWritesAreLoggedWithTheirLabels) {
    // With the tables gone, the writes below fail in the database itself, while the log table
    // stays in place to record them.
    for (const char* table : {"TabFees", "TabOldFees", "TabPage", "TabType", "TabBigType", "TabSmallType"})
        DBHelper::exec(QString("DROP TABLE %1").arg(table));
    struct Case {
        std::function<void()> write;
        QString sender;
        QString text;
    };
    // Labels and texts are compared letter for letter. The labels are not uniform: copyTable and
    // the big category's clear carry the table name, the others the class name. In the logged
    // inserts the place is a bare number and the other values are quoted.
    const Case cases[] = {
        {[] { DBFees::clear(); }, "DBFees clear", "DELETE FROM TabFees"},
        {[] { DBFees::deleteWithTypeCode("A'1"); }, "DBFees deleteWithTypeCode",
         "DELETE FROM TabFees WHERE TypeCode= A'1"},
        {[] { DBOldFees::clear(); }, "DBOldFees clear", "DELETE FROM TabOldFees"},
        {[] { DBOldFees::copyTable(); }, "TabOldFees copyTable",
         "INSERT INTO TabOldFees SELECT Code, Name, TypeCode, PaketFlag, PageCode, Sortno FROM TabFees"},
        {[] {
             DBOldFees::insert({"d1", "鱼", "A", "2", "3"});
         },
         "DBOldFees insert",
         "INSERT INTO TabOldFees(Code, Name, TypeCode, PageCode, Sortno) VALUES ('d1','鱼','A','2',3);"},
        {[] { DBPage::clear(); }, "DBPage clear", "DELETE FROM TabPage"},
        {[] {
             DBType::insert({"t1", "热菜", "B1", "1"});
         },
         "DBType insert", "INSERT INTO TabType(Code, Name, OName, Sortno) VALUES ('t1','热菜','B1',1);"},
        {[] { DBType::clear(); }, "DBType clear", "DELETE FROM TabType"},
        {[] {
             DBBigType::insert({"B1", "菜品", "", "1"});
         },
         "DBBigType insert",
         "INSERT INTO TabBigType(Code, Name, TypeCode , Sortno) VALUES ('B1','菜品','',1);"},
        {[] { DBBigType::clear(); }, "TabBigType clear", "DELETE FROM TabBigType"},
        {[] {
             DBSmallType::insert({"s1", "小", "t1", "1"});
         },
         "DBSmallType insert",
         "INSERT INTO TabSmallType(Code, Name, TypeCode , Sortno) VALUES ('s1','小','t1',1);"},
        {[] { DBSmallType::clear(); }, "DBSmallType clear", "DELETE FROM TabSmallType"},
    };
    for (const Case& c : cases) {
        c.write();
        // The log is read newest first, so first() belongs to the write just made. As no two cases
        // share a label, a write that logged nothing would show the previous case's label and fail
        // the comparison.
        const QList<ELog> log = DBLog::findAll();
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.first().sender, c.sender);
        EXPECT_EQ(log.first().logValue, c.text);
    }
    // The writers that do not log stay silent.
    const qsizetype logged = DBLog::findAll().size();
    // These writes hit the same dropped tables, so they fail as well, yet the number of log
    // entries must not grow.
    DBFees::insert(EFees{.code = "x"});
    DBFees::updataRankings("0", "");
    DBPage::insert({"1", "0", "1", "A", ""});
    DBPage::deletePageWithTypeCode("A");
    DBType::deleteCode("t1");
    EXPECT_EQ(DBLog::findAll().size(), logged);
}
