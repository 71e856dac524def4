/*
 * Checks the order lines a user picks for an operation and the text built from them for sending.
 * Lines are inserted, read back to learn their row ids, and then marked through those ids;
 * sendStringWithIndex turns a range of the marked lines into one string. The fixture mixes picked
 * and unpicked lines, so a range that counted every row would give a different result.
 */
#include "TableTest.h"
#include "store/DBInquireChooseFees.h"

namespace {

// Builds an unpicked line. The unit is not set, so it stays null and is expected back as null.
EInquireChooseFees line(const QString& feesCode) {
    EInquireChooseFees e;
    e.feesCode = feesCode;
    e.feesName = "菜" + feesCode;
    e.feesType = "0";
    e.amount = "2.000";
    e.colorFlag = "";
    e.selectedFlag = "";
    e.backFeesAmount = "0";
    e.backFeesQuantity = "0";
    e.backFeesWhy = "";
    return e;
}

// Picks a stored line as the table board does just before an operation.
void pick(const EInquireChooseFees& e, const QString& amount = "1", const QString& quantity = "0",
          const QString& why = "") {
    // The row is found by its row id, not by the dish code. The amount given here goes into the
    // return fields, so the ordered amount of 2.000 stays unchanged.
    DBInquireChooseFees::updataSelectedFlag("1", amount, quantity, why, e.code);
}

} // namespace

class InquireChooseFees : public TableTest {
protected:
    // Eight lines; the odd-numbered dishes P1..P5 are picked, the others not.
    void SetUp() override {
        TableTest::SetUp();
        for (const char* code : {"P1", "n1", "P2", "P3", "n2", "P4", "n3", "P5"})
            DBInquireChooseFees::insert(line(code));
        // The row ids are given out on insertion, so the lines must be read back before they can
        // be marked. n2 is updated with flag "0", which leaves it unpicked but with values that
        // differ from the untouched n1 and n3.
        for (const EInquireChooseFees& e : DBInquireChooseFees::findAll()) {
            if (e.feesCode.startsWith('P'))
                pick(e);
            else if (e.feesCode == "n2")
                DBInquireChooseFees::updataSelectedFlag("0", "3", "3", "01", e.code);
        }
    }
};

TEST_F(InquireChooseFees, LinesComeBackInInsertionOrderWithTheirRowIds) {
    const QList<EInquireChooseFees> all = DBInquireChooseFees::findAll();
    ASSERT_EQ(all.size(), 8);
    EXPECT_EQ(all.first().feesCode, "P1");
    EXPECT_EQ(all.last().feesCode, "P5");
    EXPECT_EQ(all.at(1).code.toInt(), all.at(0).code.toInt() + 1);
    EXPECT_EQ(all.at(0).amount, "2.000");
    EXPECT_TRUE(all.at(0).unit.isNull());
    EXPECT_EQ(all.at(4).selectedFlag, "0");
    EXPECT_EQ(all.at(4).backFeesWhy, "01");
    EXPECT_EQ(all.at(1).selectedFlag, "");
}

TEST_F(InquireChooseFees, OnlyPickedLinesCount) {
    EXPECT_EQ(DBInquireChooseFees::countWithSelected(), 5);
    DBInquireChooseFees::clear();
    EXPECT_EQ(DBInquireChooseFees::countWithSelected(), 0);
    DBInquireChooseFees::insert(line("a"));
    DBInquireChooseFees::insert(line("b"));
    const EInquireChooseFees b = DBInquireChooseFees::findAll().last();
    // An update alone does not make a line count; its flag must be "1".
    DBInquireChooseFees::updataSelectedFlag("0", "1", "1", "", b.code);
    EXPECT_EQ(DBInquireChooseFees::countWithSelected(), 0);
}

TEST_F(InquireChooseFees, PagesOfPickedLines) {
    struct Case {
        int index, groupNumber;
        QString expected;
    };
    // The first number is the starting line, counted from 1 among the picked lines, and the second
    // is how many to take. {4, 3} starts at P4 and finds only two lines left. Starts below 1 count
    // as 1, while a start past the end or a size below 1 gives an empty text.
    const Case cases[] = {
        {1, 3, "P1^P2^P3"}, {0, 3, "P1^P2^P3"}, {-5, 2, "P1^P2"}, {4, 3, "P4^P5"},
        {5, 1, "P5"},       {6, 3, ""},         {4, 0, ""},       {1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1,%2").arg(c.index).arg(c.groupNumber).toStdString());
        EXPECT_EQ(
            DBInquireChooseFees::sendStringWithIndex(c.index, c.groupNumber, DBInquireChooseFees::RushMode),
            c.expected);
        EXPECT_EQ(
            DBInquireChooseFees::sendStringWithIndex(c.index, c.groupNumber, DBInquireChooseFees::CallUpMode),
            c.expected);
    }
}

TEST_F(InquireChooseFees, ReturnRecordsTrimAmountsAndCarryTheReason) {
    DBInquireChooseFees::clear();
    DBInquireChooseFees::insert(line("A01"));
    DBInquireChooseFees::insert(line("A|0^2"));
    const QList<EInquireChooseFees> all = DBInquireChooseFees::findAll();
    // Fields are joined with "|" and records with "^", so both signs are removed from the values:
    // "A|0^2" is sent as A02 and "0|4" as 04. Amounts lose spaces and trailing zeros, so 1.50
    // becomes 1.5 and " 3.000 " becomes 3.
    pick(all.at(0), "1.50", "2.0", "03");
    pick(all.at(1), " 3.000 ", "12", "0|4");
    EXPECT_EQ(DBInquireChooseFees::sendStringWithIndex(1, 5, DBInquireChooseFees::ReturnMode),
              "A01|1.5|2|03^A02|3|12|04");
    // The stored values stay as typed.
    EXPECT_EQ(DBInquireChooseFees::findAll().at(1).feesCode, "A|0^2");
    EXPECT_EQ(DBInquireChooseFees::sendStringWithIndex(2, 1, DBInquireChooseFees::RushMode), "A02");
}

TEST_F(InquireChooseFees, OneReasonForEveryLine) {
    // No row id is passed: the reason is written to all eight lines, including the unpicked ones.
    DBInquireChooseFees::updataBackFeesWay("07");
    for (const EInquireChooseFees& e : DBInquireChooseFees::findAll())
        EXPECT_EQ(e.backFeesWhy, "07") << qPrintable(e.feesCode);
    EXPECT_TRUE(DBInquireChooseFees::sendStringWithIndex(1, 9, DBInquireChooseFees::ReturnMode)
                    .endsWith("P5|1|0|07"));
    // Nothing here logs.
    dropTable("TabInquireChooseFees");
    DBInquireChooseFees::clear();
    DBInquireChooseFees::insert(line("x"));
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(DBInquireChooseFees::findAll().isEmpty());
    // With the table gone there are no lines to send, so the text is empty.
    EXPECT_EQ(DBInquireChooseFees::sendStringWithIndex(1, 3, DBInquireChooseFees::ReturnMode), "");
}
