/*
 * Fills the tables for remarks, whole-bill remarks, serving modes and reasons, and checks what
 * their finders return. The table classes are called statically and work on the one test database,
 * so rows inserted early in a test are what its later calls see. codes() reduces a result to its
 * codes, which lets one comparison cover both selection and order. The last test makes writes fail
 * and reads the log.
 */
#include "TableTest.h"
#include "store/DBAllRemark.h"
#include "store/DBRemark.h"
#include "store/DBServingMode.h"
#include "store/DBWhys.h"

class RemarkTables : public TableTest {
protected:
    void insertRemarks(std::initializer_list<ERemark> rows) {
        for (const ERemark& r : rows)
            DBRemark::insert(r);
    }
};

TEST_F(RemarkTables, CodeListsFollowSortnoSkipUnknownCodesAndRepeats) {
    // Stored with 102 before 101, and asked for in that order below, so a result of 101, 102 can
    // come only from sortno.
    insertRemarks({{"102", "少辣", "sl", "0", "2"},
                   {"101", "少盐", "sy", "0", "1"},
                   {"103", "不放姜", "bfj", "1", "3"}});
    EXPECT_EQ(codes(DBRemark::findRemarkWithCodeString("102,101,999,101")), (QStringList{"101", "102"}));
    EXPECT_EQ(codes(DBRemark::findRemarkWithCodeString("")), QStringList{});
    // Pieces are not trimmed.
    EXPECT_EQ(codes(DBRemark::findRemarkWithCodeString("101, 102")), (QStringList{"101"}));
    // The outer commas produce empty pieces, which match no row here.
    EXPECT_EQ(codes(DBRemark::findRemarkWithCodeString(",103,")), (QStringList{"103"}));

    struct Case {
        QString list, separator, expected;
    };
    const Case cases[] = {
        {"102,101,999,101", ",", "少盐,少辣"},
        {"102,101,999,101", "", "少盐少辣"},
        {"101,103", " / ", "少盐 / 不放姜"},
        {"998,999", ",", ""},
        {"", ",", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.list + " [" + c.separator + "]"));
        const QString joined = DBRemark::findRemarkValueStringWithCodeString(c.list, c.separator);
        EXPECT_EQ(joined, c.expected);
        // A null QString compares equal to "", so the comparison above cannot tell them apart.
        // Callers get an empty text, not a null one, even when no code matches.
        EXPECT_FALSE(joined.isNull());
    }
}

TEST_F(RemarkTables, JoiningCutsOneSeparatorAtEitherEnd) {
    insertRemarks({{"1", ",头", QString(), "0", "1"},
                   {"2", "中,间", QString(), "0", "2"},
                   {"3", "尾,", QString(), "0", "3"},
                   {"4", "", QString(), "0", "4"},
                   {"5", "五", QString(), "0", "5"}});
    // Joined, the texts read ",头,中,间,尾,". One separator is cut at each end, and the one inside
    // "中,间" stays.
    EXPECT_EQ(DBRemark::findRemarkValueStringWithCodeString("1,2,3", ","), "头,中,间,尾");
    // An empty first text leaves no separator behind.
    EXPECT_EQ(DBRemark::findRemarkValueStringWithCodeString("4,5", ","), "五");
    EXPECT_EQ(DBRemark::findRemarkValueStringWithCodeString("4", ","), "");
}

TEST_F(RemarkTables, PackedCodeTextsCutEveryThreeCharacters) {
    // The codes of four and five characters and the empty one are there to show where a packed
    // text is cut and what a remainder does.
    insertRemarks({{"101", "a", "", "0", "1"},
                   {"102", "b", "", "0", "2"},
                   {"103", "c", "", "0", "3"},
                   {"1021", "d", "", "0", "4"},
                   {"10210", "e", "", "0", "5"},
                   {"", "empty", "", "0", "6"}});
    EXPECT_EQ(codes(DBRemark::findAllWithRemarkString("103101102")), (QStringList{"101", "102", "103"}));
    // A remainder shorter than three characters stays with the last piece: "1011021" is read as
    // 101 and 1021, not as 101, 102 and 1. In the same way "10210" below is one code.
    EXPECT_EQ(codes(DBRemark::findAllWithRemarkString("1011021")), (QStringList{"101", "1021"}));
    EXPECT_EQ(codes(DBRemark::findAllWithRemarkString("10210")), (QStringList{"10210"}));
    EXPECT_EQ(codes(DBRemark::findAllWithRemarkString("102")), (QStringList{"102"}));
    // An empty text is one empty piece, so it finds the row whose code is empty instead of
    // nothing.
    EXPECT_EQ(DBRemark::findAllRemarkWithRemarkString(""), (QStringList{"empty"}));
    EXPECT_EQ(DBRemark::findAllRemarkWithRemarkString("101103"), (QStringList{"a", "c"}));
}

TEST_F(RemarkTables, FindersByKindAndByText) {
    DBRemark::testCreate();
    EXPECT_EQ(DBRemark::findAllRemark(), (QStringList{"少盐", "少辣", "不放姜", "全单不放豆芽", "清蒸"}));
    EXPECT_EQ(codes(DBRemark::findType("0")), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(DBRemark::findCode("201")->Shortening, "qdbfdy");
    // Kind "0" finds this remark although findType("0") above does not list 301, so "0" does not
    // act as a plain filter here. As a result, "0" means that nothing matched.
    EXPECT_EQ(DBRemark::findCodeWithValue("清蒸", "0"), "301");
    EXPECT_EQ(DBRemark::findCodeWithValue("清蒸", "2"), "301");
    EXPECT_EQ(DBRemark::findCodeWithValue("清蒸", "1"), "0");
    EXPECT_EQ(DBRemark::findCodeWithValue("没有", "0"), "0");
}

TEST_F(RemarkTables, RemarksAreEqualByCodeOnly) {
    const EAllRemark a{"01", "不要香菜", "1"};
    const EAllRemark b{"01", "另一个", "9"};
    const EAllRemark noCode{QString(), "x", "1"};
    EXPECT_TRUE(a == b);
    EXPECT_FALSE((a == EAllRemark{"02", "不要香菜", "1"}));
    // A remark with a null code equals nothing, not even itself, so contains() and removeOne()
    // cannot find one in a list. An empty code does not equal a null one either.
    EXPECT_FALSE(noCode == noCode);
    EXPECT_FALSE(a == noCode);
    EXPECT_FALSE(noCode == a);
    EXPECT_FALSE((EAllRemark{"", "x"} == noCode));

    // The picker toggles a chosen remark on and off.
    QList<EAllRemark> chosen{a};
    EXPECT_TRUE(chosen.contains(b));
    // b differs from a in text and sortno, yet it removes a, because the list compares with the
    // same operator.
    chosen.removeOne(b);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE((ERemark{"101", "x"} == ERemark{"101", "y"}));
    EXPECT_FALSE((ERemark{} == ERemark{}));
}

TEST_F(RemarkTables, WholeBillRemarksKeepSortnoThenInsertionOrder) {
    DBAllRemark::insert({"03", "c", "2"});
    DBAllRemark::insert({"01", "a", "1"});
    DBAllRemark::insert({"02", "b", "2"});
    // A missing sortno is stored as 0 and puts this row first, while the missing text stays null.
    // 03 and 02 share sortno 2, so 03 leads because it was inserted earlier.
    DBAllRemark::insert({"04", QString(), QString()});
    const QList<EAllRemark> rows = DBAllRemark::findAll();
    EXPECT_EQ(codes(rows), (QStringList{"04", "01", "03", "02"}));
    EXPECT_TRUE(rows.first().AllRemark.isNull());
    EXPECT_EQ(rows.first().sortno, "0");
    EXPECT_EQ(DBAllRemark::findCode("02")->AllRemark, "b");
}

TEST_F(RemarkTables, ServingModesStepRoundThroughNoMode) {
    EXPECT_EQ(DBServingMode::count(), 0);
    EXPECT_FALSE(DBServingMode::findIndex(1));
    // Stored as 3, 1, 2 so that positions, which count from 1, are seen to follow sortno.
    DBServingMode::insert({"3", "加急", "3"});
    DBServingMode::insert({"1", "即起", "1"});
    DBServingMode::insert({"2", "叫起", "2"});
    ASSERT_EQ(DBServingMode::count(), 3);
    // Positions below 1 are taken as the first mode, but one past the last gives no mode.
    for (int position : {0, -3, 1})
        EXPECT_EQ(DBServingMode::findIndex(position)->code, "1");
    EXPECT_EQ(DBServingMode::findIndex(3)->serValue, "加急");
    EXPECT_FALSE(DBServingMode::findIndex(4));
    EXPECT_EQ(DBServingMode::findIndexInAllServingMode("1"), 1);
    EXPECT_EQ(DBServingMode::findIndexInAllServingMode("3"), 3);
    // 0 stands for no mode, whether the code is empty or unknown; the step below relies on it.
    EXPECT_EQ(DBServingMode::findIndexInAllServingMode(""), 0);
    EXPECT_EQ(DBServingMode::findIndexInAllServingMode("9"), 0);

    // The bill screen's step: no mode, first, second, last, no mode again.
    QString current;
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        // The count + 1 makes room for the state without a mode. With three modes, index 0 leads
        // to 1, and index 3 to 3 % 4 + 1 = 4, where findIndex finds nothing and current becomes
        // empty. With the count alone, 3 would lead straight back to 1.
        const int next = DBServingMode::findIndexInAllServingMode(current) % (DBServingMode::count() + 1) + 1;
        const auto mode = DBServingMode::findIndex(next);
        current = mode ? mode->code : QString();
        seen << (mode ? mode->code : "-");
    }
    EXPECT_EQ(seen, (QStringList{"1", "2", "3", "-", "1"}));
}

TEST_F(RemarkTables, ReasonSearchWithinAKind) {
    DBWhys::testCreate();
    // One row without a text and one without a code: an empty search has to return both, and the
    // missing code shows as "".
    DBWhys::insert({"104", QString(), "0", "6"});
    DBWhys::insert({QString(), "aBc", "0", "7"});
    EXPECT_EQ(codes(DBWhys::findWithLike("", "0")), (QStringList{"101", "102", "103", "104", ""}));
    EXPECT_EQ(codes(DBWhys::findWithLike("菜", "0")), (QStringList{"102", "103"}));
    // The search covers codes as well as texts, ignores the case of Latin letters, and "_" stands
    // for any one character, so "1_3" finds 103.
    EXPECT_EQ(codes(DBWhys::findWithLike("20", "1")), (QStringList{"201", "202"}));
    EXPECT_EQ(codes(DBWhys::findWithLike("ABC", "0")), (QStringList{""}));
    EXPECT_EQ(codes(DBWhys::findWithLike("1_3", "0")), (QStringList{"103"}));
    // 会员 occurs in the text of reason 202, but that is of kind "1".
    EXPECT_TRUE(DBWhys::findWithLike("会员", "0").isEmpty());
    EXPECT_EQ(codes(DBWhys::findType("1")), (QStringList{"201", "202"}));
    EXPECT_EQ(DBWhys::findCode("202")->whysValue, "金牌会员");
    EXPECT_EQ(DBWhys::findAll().size(), 7);
}

TEST_F(RemarkTables, FailedWritesAreLoggedWhereTheTableSaysSo) {
    DBServingMode::testCreate();
    // testCreate has already stored code "1", so this insert fails and the old row stays. The same
    // holds for each second insert below.
    DBServingMode::insert({"1", "另一个", "4"});
    DBAllRemark::insert({"01", "a", "1"});
    DBAllRemark::insert({"01", "b", "2"});
    DBRemark::insert({"101", "少盐", QString(), "0", "1"});
    DBRemark::insert({"101", "少盐", QString(), "0", "1"});
    DBWhys::insert({"1", "r", "0", "1"});
    DBWhys::insert({"1", "r", "0", "1"});
    EXPECT_EQ(DBServingMode::findCode("1")->serValue, "即起");
    EXPECT_EQ(DBAllRemark::findCode("01")->AllRemark, "a");
    // Four inserts failed but three lines are logged: the one into TabAllRemark fails silently.
    // The logged statement shows a null text as '(null)'.
    EXPECT_EQ(
        logLines(),
        (QStringList{
            "DBServingMode insert: INSERT INTO TabServingMode(Code, SerValue , Sortno) VALUES "
            "('1','另一个',4);",
            "DBRemark insert: INSERT INTO TabRemark(Code, RemValue, Shortening, RemType , Sortno) VALUES "
            "('101','少盐','(null)','0',1);",
            "DBWhys insert: INSERT INTO TabWhys(Code, WhysValue, WhysType , Sortno) VALUES ('1','r','0',1);",
        }));

    // Without its table, each clear has to fail, and this time all four write a log line.
    for (const char* table : {"TabRemark", "TabAllRemark", "TabServingMode", "TabWhys"})
        dropTable(table);
    DBRemark::clear();
    DBAllRemark::clear();
    DBServingMode::clear();
    DBWhys::clear();
    // Skips the three insert lines above, which come first because logLines() lists the oldest
    // entry first.
    EXPECT_EQ(logLines().mid(3), (QStringList{"DBRemark clear: DELETE FROM TabRemark",
                                              "TabAllRemark clear: DELETE FROM TabAllRemark",
                                              "DBServingMode clear: DELETE FROM TabServingMode",
                                              "DBWhys clear: DELETE FROM TabWhys"}));
    // Reading from a dropped table gives the same answers as an empty one: 0 or an empty text.
    EXPECT_EQ(DBServingMode::count(), 0);
    EXPECT_EQ(DBServingMode::findIndexInAllServingMode("1"), 0);
    EXPECT_EQ(DBRemark::findRemarkValueStringWithCodeString("101", ","), "");
}
