/*
 * Stores bill lines and set meal selections, then compares the text
 * DBChooseFees::sendStringWithBillName builds from them: rows joined by "^", fields within a row
 * by "|". The OrderLineRecord fixture fills one bill before each of its tests and keeps the seven
 * rows it should yield, so the paging tests just slice that list. Tests on plain BillTest add
 * their own lines. A set meal line has to be inserted before its selections, because they carry
 * the code insertLine returns.
 */
#include "BillRows.h"

namespace {

const QString kBill = "临时账单";

// One bill with an ordinary line, a set meal bought twice with a replaced
// slot item, a standard item, two add items that tie on every sort key and
// a duplicate selection row, and a last ordinary line; plus rows of other
// bills and selections without a line of this bill.
class OrderLineRecord : public BillTest {
protected:
    void SetUp() override {
        BillTest::SetUp();
        EChooseFees first = billLine("D10", kBill, "10");
        first.quantity = "0.50";
        first.servingMode = "S1";
        first.tempMake = "辣一点";
        first.taste = "T1,T2";
        first.request = "R1,";
        const QString c1 = insertLine(first);

        EChooseFees setMeal = setMealLine("P01", kBill, "2");
        setMeal.servingMode = "S2";
        setMeal.manufacture = "M1";
        setMeal.taste = ",T3";
        setMeal.request = "R2";
        setMeal.tempRequest = "少盐";
        const QString c2 = insertLine(setMeal);
        // Kept in a variable because it is inserted twice, while the expected rows hold X2 once.
        // X2 is stored before X1 and must stay before it, although its "02" is higher than X1's
        // "01".
        const EPackageSelected addX2 = selection(kBill, c2, "P01", "00", "02", "X2", "1", "2");
        DBPackageSelected::insert(selection(kBill, c2, "P01", "01", "01", "A05", "1", "1", "A01"));
        DBPackageSelected::insert(addX2);
        DBPackageSelected::insert(selection(kBill, c2, "P01", "00", "01", "X1", "1", "2"));
        DBPackageSelected::insert(selection(kBill, c2, "P01", "02", "00", "B01", "0.50", "0"));
        DBPackageSelected::insert(addX2);

        EChooseFees last = billLine("C03", kBill, "1.50");
        last.quantity = "2";
        insertLine(last);

        const QString elsewhere = insertLine(setMealLine("P01", "别的账单"));
        // Three selections that must not show up: one under the other bill's name with this bill's
        // line code, one with a code that no line has, and one under this bill's name with the
        // code of the other bill's line. Bill name and line code have to match together.
        DBPackageSelected::insert(selection("别的账单", c2, "P01", "01", "00", "Q1"));
        DBPackageSelected::insert(selection(kBill, "99", "P01", "01", "00", "Q2"));
        DBPackageSelected::insert(selection(kBill, elsewhere, "P01", "01", "00", "Q3"));
        ASSERT_EQ(c1, "1");
    }

    // A set meal sends its own row, then its selections, whose field 2 is the line's amount times
    // the amount per set: B01 gives 2 x 0.50 = 1 and shows 0.5 in field 9. Selections repeat
    // fields 3 to 8 of the meal. They were stored as A05, X2, X1, B01, so B01 in front comes from
    // sorting. Outer commas are dropped: "R1," goes out as "R1", ",T3" as "T3".
    const QStringList expected = {
        "D10|10|0.5|S1|@辣一点|T1,T2|R1||10|0|",
        "P01|2|0|S2|M1|T3|R2,@少盐|P01|2|0|",
        "B01|1|0|S2|M1|T3|R2,@少盐|P01|0.5|0|",
        "A05|2|0|S2|M1|T3|R2,@少盐|P01|1|1|A01",
        "X2|2|0|S2|M1|T3|R2,@少盐|P01|1|2|",
        "X1|2|0|S2|M1|T3|R2,@少盐|P01|1|2|",
        "C03|1.5|2||||||1.5|0|",
    };
};

} // namespace

TEST_F(OrderLineRecord, TheWholeBillInSendingOrder) {
    EXPECT_EQ(DBChooseFees::sendStringWithBillName(kBill, 1, 100, 2), expected.join('^'));
}

TEST_F(OrderLineRecord, PagesOfThree) {
    const QString firstPage = expected.mid(0, 3).join('^');
    // The second argument is the number of the first row wanted, counted from 1, not a page
    // number; 0 is taken as 1.
    EXPECT_EQ(DBChooseFees::sendStringWithBillName(kBill, 0, 3, 2), firstPage);
    EXPECT_EQ(DBChooseFees::sendStringWithBillName(kBill, 1, 3, 2), firstPage);
    EXPECT_EQ(DBChooseFees::sendStringWithBillName(kBill, 4, 3, 2), expected.mid(3, 3).join('^'));
    // Row 7 is the last, so this page is short. A start past the end, or a page size below 1,
    // gives an empty text.
    EXPECT_EQ(DBChooseFees::sendStringWithBillName(kBill, 7, 3, 2), expected.at(6));
    EXPECT_EQ(DBChooseFees::sendStringWithBillName(kBill, 8, 3, 2), "");
    EXPECT_EQ(DBChooseFees::sendStringWithBillName(kBill, 1, 0, 2), "");
    EXPECT_EQ(DBChooseFees::sendStringWithBillName(kBill, 1, -1, 2), "");
}

TEST_F(OrderLineRecord, EveryPageSizeSendsEachRowExactlyOnce) {
    // Size 8 exceeds the seven rows, so one call must return them all. With size 3 the calls start
    // at rows 1, 4 and 7, and the collected pages equal the list only if no row is lost or
    // repeated at a page border.
    for (int size = 1; size <= 8; ++size) {
        QStringList sent;
        for (int index = 1; index <= expected.size(); index += size)
            sent += DBChooseFees::sendStringWithBillName(kBill, index, size, 2).split('^');
        EXPECT_EQ(sent, expected) << "page size " << size;
    }
}

TEST_F(BillTest, LinesGoOutInTheOrderTheyWereAdded) {
    // Lines 3 (dish Z), 7 (dish A) and 12 (dish M) of one bill.
    for (int code = 1; code <= 12; ++code) {
        // Filler lines go to another bill and just use up codes. Reaching 12 matters: sorted as
        // text, "12" comes before "3" and would give M, Z, A, while sorting by dish would give A,
        // M, Z.
        const QString dish = code == 3 ? "Z" : code == 7 ? "A" : code == 12 ? "M" : "filler";
        insertLine(billLine(dish, dish == "filler" ? "别的账单" : kBill));
    }
    const QStringList rows = DBChooseFees::sendStringWithBillName(kBill, 1, 10, 2).split('^');
    QStringList dishes;
    for (const QString& row : rows)
        dishes << row.section('|', 0, 0);
    EXPECT_EQ(dishes, (QStringList{"Z", "A", "M"}));
}

// Products go out in the places their figures carry, never as binary noise.
// An amount per set that reads as -1 is sent as the row's amount, as on a bill line.
TEST_F(BillTest, AmountsAreTrimmedAndMultipliedPerSet) {
    // The numbers in the names count fields from 1, so lineField2 is checked at index 1 and
    // selectionField9 at index 8.
    struct Case {
        QString lineAmount, quantity, perSet;
        QString lineField2, lineField3, selectionField2, selectionField9;
    };
    // In doubles 3 x 0.1 is 0.30000000000000004, yet "0.3" has to go out. "abc" counts as 0. With
    // amount 2, "-1" puts -2 into fields 2 and 9 alike, while "-2" gives -4 in field 2 and stays
    // -2 in field 9.
    const Case cases[] = {
        {"10", "0.50", "1", "10", "0.5", "10", "1"},    {"2.00", "0", "0.50", "2", "0", "1", "0.5"},
        {"1.5", "1.0", "1", "1.5", "1", "1.5", "1"},    {"3", "", "0.1", "3", "", "0.3", "0.1"},
        {"2", "0", "abc", "2", "0", "0", "0"},          {" 1.250 ", "0", "3", "1.25", "0", "3.75", "3"},
        {"3", "0", "0.2", "3", "0", "0.6", "0.2"},      {"6", "0", "0.7", "6", "0", "4.2", "0.7"},
        {"1.5", "0", "0.5", "1.5", "0", "0.75", "0.5"}, {"2", "0", "-1", "2", "0", "-2", "-2"},
        {"3", "0", "-1.00", "3", "0", "-3", "-3"},      {"2", "0", "-2", "2", "0", "-4", "-2"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A bill of its own for each case keeps the page at one line and one selection without
        // clearing the tables.
        const QString bill = QString("账单%1").arg(++n);
        EChooseFees line = setMealLine("P01", bill, c.lineAmount);
        line.quantity = c.quantity;
        const QString code = insertLine(line);
        DBPackageSelected::insert(selection(bill, code, "P01", "00", "01", "X1", c.perSet, "2"));
        const QStringList rows = DBChooseFees::sendStringWithBillName(bill, 1, 5, 2).split('^');
        ASSERT_EQ(rows.size(), 2) << qPrintable(bill);
        const QStringList lineFields = rows[0].split('|');
        const QStringList selectionFields = rows[1].split('|');
        EXPECT_EQ(lineFields[1], c.lineField2) << qPrintable(c.lineAmount);
        EXPECT_EQ(lineFields[2], c.lineField3) << qPrintable(c.quantity);
        EXPECT_EQ(lineFields[8], c.lineField2) << qPrintable(c.lineAmount);
        EXPECT_EQ(selectionFields[1], c.selectionField2) << qPrintable(c.lineAmount + " x " + c.perSet);
        EXPECT_EQ(selectionFields[2], c.lineField3);
        EXPECT_EQ(selectionFields[8], c.selectionField9) << qPrintable(c.perSet);
    }
}

// Free text never adds a code or a second free text: its "," and "@" go.
TEST_F(BillTest, CookingTasteAndRequestTexts) {
    struct Case {
        QString codes, freeText, sent;
    };
    // A trailing comma in the codes goes when nothing follows, but stays before a free text: "1,"
    // with "x" gives "1,,@x". A free text of just ",@" is empty once stripped, so no "@" is added.
    // The full-width comma is ordinary text and stays.
    const Case cases[] = {
        {"1,2", "", "1,2"},  {"", "少辣", "@少辣"}, {"1", "少辣", "1,@少辣"},
        {"1,2,", "", "1,2"}, {",1", "", "1"},       {"", "", ""},
        {",", "", ""},       {"1,", "x", "1,,@x"},  {"M1", "少放盐,M7", "M1,@少放盐M7"},
        {"", "a@b,", "@ab"}, {"1", ",@", "1"},      {"", "少，盐", "@少，盐"},
    };
    for (const Case& c : cases) {
        DBChooseFees::clear();
        EChooseFees line = billLine("A01", kBill);
        // The same input fills all three pairs, so fields 5 to 7 must come out as three equal
        // texts.
        line.manufacture = line.taste = line.request = c.codes;
        line.tempMake = line.tempTaste = line.tempRequest = c.freeText;
        insertLine(line);
        const QStringList fields = DBChooseFees::sendStringWithBillName(kBill, 1, 1, 2).split('|');
        EXPECT_EQ(fields.mid(4, 3), QStringList(3, c.sent)) << qPrintable(c.codes + " / " + c.freeText);
    }
}

TEST_F(BillTest, SeparatorsInStoredValuesNeverSplitARecord) {
    EChooseFees line = setMealLine("P|01", kBill, "1");
    line.servingMode = "S^1";
    line.tempTaste = "a|b^c";
    line.tempRequest = "^";
    const QString code = insertLine(line);
    DBPackageSelected::insert(selection(kBill, code, "P|01", "01", "01", "X^9", "1", "1", "A|1"));
    const QString page = DBChooseFees::sendStringWithBillName(kBill, 1, 5, 2);
    const QStringList rows = page.split('^');
    // A "^" left in a value would raise this count. In the rows below, a request of just "^" still
    // leaves its "@" behind.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], "P01|1|0|S1||@abc|@|P01|1|0|");
    EXPECT_EQ(rows[1], "X9|1|0|S1||@abc|@|P01|1|1|A1");
    EXPECT_EQ(DBChooseFees::findCode(code)->tempTaste, "a|b^c"); // stored as typed
}
