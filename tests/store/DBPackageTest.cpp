/*
 * Checks two stores for set meals: the contents a set meal can offer and the selections attached
 * to a line of a bill. The content tests share eight rows stored deliberately out of order, so
 * that a sorted answer can be told from one in storage order. The selection tests start with no
 * rows and insert what they need. Bill name and packet id together address one line. Within a set
 * meal, a place is a group plus an order: group "00" holds the add items, and order "00" in
 * another group is that slot's standard dish.
 */
#include "BillRows.h"

#include "store/DBPackageContent.h"

namespace {

// The values go in by position, so they must follow the member order of EPackageContent; all are
// strings, and the compiler would accept two of them swapped. Both names are derived from their
// codes: "P01" gives "套餐P01".
EPackageContent item(const QString& packageCode, const QString& feesGroup, const QString& feesOrder,
                     const QString& feesCode, const QString& amount = "1") {
    return EPackageContent{packageCode, "套餐" + packageCode,
                           feesGroup,   feesOrder,
                           feesCode,    "菜" + feesCode,
                           amount,      "0",
                           "份",        "1",
                           "1",         "",
                           ""};
}

// Set meal P01: slot "02" before slot "01" in storage, replacements stored
// out of FeesOrder, add items out of order; and a second set meal.
class SetMealContents : public BillTest {
protected:
    void SetUp() override {
        BillTest::SetUp();
        // Storage order is part of the test data. In slot "01" the dish of order "02" (A07) is
        // inserted before that of order "01" (A05), and X2 before X1, so sorting these rows would
        // change or hide what the tests look for.
        for (const EPackageContent& i : {
                 item("P01", "02", "00", "B01"),
                 item("P01", "01", "00", "A01"),
                 item("P01", "00", "02", "X2", "3"),
                 item("P01", "01", "02", "A07"),
                 item("P01", "01", "01", "A05"),
                 item("P01", "00", "01", "X1", "2"),
                 item("P01", "10", "01", "C05"), // a slot without a standard item
                 item("P02", "01", "00", "A01"),
             })
            DBPackageContent::insert(i);
    }
};

} // namespace

TEST_F(SetMealContents, SlotsInGroupOrderEachInStoredOrder) {
    // Group "00" is left out, which leaves the groups "01", "02" and "10". Inside a slot nothing
    // is sorted: A07 stays ahead of A05 although its feesOrder is higher. Slot "10" is returned
    // even though it has no row of order "00".
    const QList<QList<EPackageContent>> slots = DBPackageContent::findDefaultItemsWithPackageCode("P01");
    // Fatal on purpose, because the lines below index the list up to slots[2].
    ASSERT_EQ(slots.size(), 3);
    EXPECT_EQ(valuesOf(slots[0], &EPackageContent::feesCode), (QStringList{"A01", "A07", "A05"}));
    EXPECT_EQ(valuesOf(slots[1], &EPackageContent::feesCode), QStringList{"B01"});
    EXPECT_EQ(valuesOf(slots[2], &EPackageContent::feesCode), QStringList{"C05"});
    EXPECT_EQ(slots[0][0].packageName, "套餐P01");

    // Add items, unlike slot items, are sorted by feesOrder: X2 was stored first but comes second.
    const QList<EPackageContent> adds = DBPackageContent::findAddItemsWithPackageCode("P01");
    EXPECT_EQ(valuesOf(adds, &EPackageContent::feesCode), (QStringList{"X1", "X2"}));
    // Add items are handed out with feesAmount "0", although X1 and X2 were stored with the
    // amounts 2 and 3, which the amount finder can still look up.
    for (const EPackageContent& add : adds)
        EXPECT_EQ(add.feesAmount, "0");
    // With two arguments the finder looks in group "00", so order "02" means X2 and its 3. With
    // three arguments the group is named: group "01", order "02" is A07 with the default amount
    // "1".
    EXPECT_EQ(DBPackageContent::findAmountWithPackageCode("P01", "02"), "3");
    EXPECT_EQ(DBPackageContent::findAmountWithPackageCode("P01", "01", "02"), "1");
    EXPECT_EQ(DBPackageContent::findFeesCodeWithPackageCode("P01", "01", "01"), "A05");
}

TEST_F(SetMealContents, ASetMealWithoutRows) {
    EXPECT_TRUE(DBPackageContent::findDefaultItemsWithPackageCode("P99").isEmpty());
    EXPECT_TRUE(DBPackageContent::findAddItemsWithPackageCode("P99").isEmpty());
    // The two forms differ when nothing is found: the add item form answers "0", which can be used
    // as a number, and the form with a group answers an empty string.
    EXPECT_EQ(DBPackageContent::findAmountWithPackageCode("P99", "01"), "0");
    EXPECT_EQ(DBPackageContent::findAmountWithPackageCode("P99", "01", "00"), "");
    EXPECT_EQ(DBPackageContent::findFeesCodeWithPackageCode("P99", "01", "00"), "");
}

TEST_F(SetMealContents, TheLastStoredRowAnswers) {
    // A place may be stored twice; the insert neither fails nor replaces the older row. Lookups by
    // place then take the newest one, so A06 hides A05, and the 5 of X9 hides the 2 of X1.
    DBPackageContent::insert(item("P01", "01", "01", "A06"));
    DBPackageContent::insert(item("P01", "00", "01", "X9", "5"));
    EXPECT_EQ(DBPackageContent::findFeesCodeWithPackageCode("P01", "01", "01"), "A06");
    EXPECT_EQ(DBPackageContent::findAmountWithPackageCode("P01", "01"), "5");
}

TEST_F(SetMealContents, SetMealPassMarksStandardReplacementAndAddItems) {
    // The pass derives isChange and changeFeesCode from the place. Group "00" becomes "2", order
    // "00" in another group becomes "0", and the remaining rows become "1" and receive the code of
    // their slot's standard dish. A05 in slot "01" therefore points to A01, while C05 is marked
    // "1" with an empty code because slot "10" has no order "00".
    DBPackageContent::runSetMealPass();
    QStringList marks;
    for (const EPackageContent& i : DBPackageContent::findAll())
        marks << i.packageCode + "/" + i.feesGroup + "/" + i.feesOrder + " " + i.feesCode + " " + i.isChange +
                     " " + i.changeFeesCode;
    // The expected list also fixes the order of findAll(): set meal, group, then order. An entry
    // ending in a space has an empty changeFeesCode.
    EXPECT_EQ(marks, (QStringList{
                         "P01/00/01 X1 2 ",
                         "P01/00/02 X2 2 ",
                         "P01/01/00 A01 0 ",
                         "P01/01/01 A05 1 A01",
                         "P01/01/02 A07 1 A01",
                         "P01/02/00 B01 0 ",
                         "P01/10/01 C05 1 ",
                         "P02/01/00 A01 0 ",
                     }));
}

TEST_F(SetMealContents, ClearEmptiesTheContents) {
    DBPackageContent::clear();
    EXPECT_TRUE(DBPackageContent::findAll().isEmpty());
}

TEST(PackageContentEquality, PlaceInTheSetMealDecides) {
    // Equality looks at feesGroup and feesOrder. A different set meal and dish at the same place
    // still compare equal, while the same dish at another place does not. Code that compares items
    // from two set meals must check the set meal itself.
    const EPackageContent a = item("P01", "00", "01", "X1");
    EXPECT_TRUE(a == item("P02", "00", "01", "X7"));
    EXPECT_FALSE(a == item("P01", "00", "02", "X1"));
    EXPECT_FALSE(a == item("P01", "01", "01", "X1"));

    // A selection can be compared with a content item from either side, again by place: X5 equals
    // X1 because both sit at "00"/"01".
    const EPackageSelected chosen = selection("临时账单", "1", "P01", "00", "01", "X5");
    EXPECT_TRUE(a == chosen);
    EXPECT_TRUE(chosen == a);

    // What the set-meal composer does with its chosen add items.
    QList<EPackageContent> chosenAdds = {item("P01", "00", "02", "X2"), item("P01", "00", "01", "X1")};
    // indexOf() and removeOne() use the same equality, so a dish coded "other" is found at index 1
    // and removing a drops X1, whatever codes they carry.
    EXPECT_EQ(chosenAdds.indexOf(item("P01", "00", "01", "other")), 1);
    chosenAdds.removeOne(a);
    EXPECT_EQ(valuesOf(chosenAdds, &EPackageContent::feesCode), QStringList{"X2"});
}

class SetMealSelections : public BillTest {};

TEST_F(SetMealSelections, PacketIdComparesAsTextAndStaysInItsBill) {
    const QString bill = "临时账单";
    // The arguments begin with bill name, packet id and set-meal code, followed by group, order
    // and dish code. Id "12" is used in two bills, so a query that forgets the bill name would
    // also hit A05.
    DBPackageSelected::insert(selection(bill, "12", "P01", "01", "00", "A01"));
    DBPackageSelected::insert(selection(bill, "12", "P01", "00", "01", "X1"));
    DBPackageSelected::insert(selection(bill, "3", "P02", "01", "00", "B01"));
    DBPackageSelected::insert(selection("保存", "12", "P01", "01", "00", "A05"));

    EXPECT_EQ(DBPackageSelected::countBillName(bill, "12"), 2);
    // As numbers, "012" and "12" would match; as text they are different lines.
    EXPECT_EQ(DBPackageSelected::countBillName(bill, "012"), 0);
    // Rows come back in storage order: A01 of group "01" stays before X1 of group "00".
    EXPECT_EQ(valuesOf(DBPackageSelected::findWithBillName(bill, "12"), &EPackageSelected::feesCode),
              (QStringList{"A01", "X1"}));
    EXPECT_EQ(DBPackageSelected::count(), 4);
    EXPECT_EQ(valuesOf(DBPackageSelected::findAll(), &EPackageSelected::feesCode),
              (QStringList{"A01", "X1", "B01", "A05"}));

    // The new amount is the first argument, before bill and packet id. It is written to both rows
    // of the line, add item included, and the line "12" of the other bill keeps "1".
    DBPackageSelected::upDataPackageAmount("3", bill, "12");
    QStringList amounts;
    for (const EPackageSelected& r : DBPackageSelected::findAll())
        amounts << r.packetAmount;
    EXPECT_EQ(amounts, (QStringList{"3", "3", "1", "1"}));

    DBPackageSelected::deleteBillNamePacketId(bill, "12");
    EXPECT_EQ(valuesOf(DBPackageSelected::findAll(), &EPackageSelected::feesCode),
              (QStringList{"B01", "A05"}));
    DBPackageSelected::deleteBillName(bill);
    EXPECT_EQ(valuesOf(DBPackageSelected::findAll(), &EPackageSelected::feesCode), QStringList{"A05"});
    DBPackageSelected::clear();
    EXPECT_EQ(DBPackageSelected::count(), 0);
}

TEST_F(SetMealSelections, DeleteBySetMealAndRenameTheBill) {
    const QString bill = "临时账单";
    DBPackageSelected::insert(selection(bill, "1", "P01", "01", "00", "A01"));
    DBPackageSelected::insert(selection(bill, "2", "P01", "01", "00", "A05"));
    DBPackageSelected::insert(selection(bill, "3", "P02", "01", "00", "B01"));
    DBPackageSelected::insert(selection("保存", "4", "P01", "01", "00", "A01"));

    // This deletes by set-meal code rather than by line, so lines "1" and "2" go together. The P01
    // line of the other bill stays.
    DBPackageSelected::deleteBillNamePacketCode(bill, "P01");
    EXPECT_EQ(valuesOf(DBPackageSelected::findAll(), &EPackageSelected::feesCode),
              (QStringList{"B01", "A01"}));

    // The old name comes first, then the new one. The target bill may already hold rows; the
    // renamed row joins them and keeps its packet id "3".
    DBPackageSelected::changeBillNameWithOldBillName(bill, "保存");
    EXPECT_EQ(DBPackageSelected::countBillName("保存", "3"), 1);
    EXPECT_EQ(DBPackageSelected::countBillName(bill, "3"), 0);
}

TEST_F(SetMealSelections, SelectGivesTheRowStoredLast) {
    const QString bill = "临时账单";
    EXPECT_FALSE(DBPackageSelected::selectWithBillName(bill, "5", "P01", "01").has_value());
    DBPackageSelected::insert(selection(bill, "5", "P01", "01", "00", "A01"));
    DBPackageSelected::insert(selection(bill, "5", "P01", "01", "01", "A05", "1", "1", "A01"));
    DBPackageSelected::insert(selection(bill, "5", "P01", "00", "01", "X1", "2", "2"));
    DBPackageSelected::insert(selection(bill, "6", "P01", "01", "02", "A07"));

    // Without an order, the newest row of the slot answers: A05, stored after A01. A07 was stored
    // later still but belongs to line "6", so it must not be picked.
    const auto slot = DBPackageSelected::selectWithBillName(bill, "5", "P01", "01");
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->feesCode, "A05");
    EXPECT_EQ(slot->changeFeesCode, "A01");
    EXPECT_EQ(slot->packetName, "套餐P01");

    // With an order, one exact place is asked for. Order "02" was not chosen on this line, and the
    // result is then empty rather than some other add item.
    const auto add = DBPackageSelected::selectWithBillName(bill, "5", "P01", "00", "01");
    ASSERT_TRUE(add.has_value());
    EXPECT_EQ(add->feesAmount, "2");
    EXPECT_FALSE(DBPackageSelected::selectWithBillName(bill, "5", "P01", "00", "02").has_value());
}

TEST_F(SetMealSelections, ReplacingALinesSelectionsIsAllOrNothing) {
    const QString bill = "临时账单";
    DBPackageSelected::insert(selection(bill, "5", "P01", "01", "00", "A01"));
    DBPackageSelected::insert(selection(bill, "5", "P01", "00", "01", "X1"));
    DBPackageSelected::insert(selection(bill, "6", "P01", "01", "00", "A01"));

    // The new list takes the place of the line's old rows: A01 and X1 disappear instead of
    // remaining beside A05 and X2.
    ASSERT_TRUE(
        DBPackageSelected::replaceWithBillName(bill, "5",
                                               {selection(bill, "5", "P01", "01", "01", "A05", "1", "1"),
                                                selection(bill, "5", "P01", "00", "02", "X2")}));
    EXPECT_EQ(valuesOf(DBPackageSelected::findWithBillName(bill, "5"), &EPackageSelected::feesCode),
              (QStringList{"A05", "X2"}));

    // The second row of the next list is made to fail, after the old rows were due for removal and
    // A01 was due for insertion. Without a rollback the line would be left with a partial
    // selection; instead it keeps A05 and X2 and the call returns false.
    failWhen("INSERT", "TabPackageSelected", "NEW.FeesCode='boom'");
    EXPECT_FALSE(DBPackageSelected::replaceWithBillName(
        bill, "5",
        {selection(bill, "5", "P01", "01", "00", "A01"), selection(bill, "5", "P01", "00", "01", "boom")}));
    EXPECT_EQ(valuesOf(DBPackageSelected::findWithBillName(bill, "5"), &EPackageSelected::feesCode),
              (QStringList{"A05", "X2"}));
    EXPECT_EQ(DBPackageSelected::countBillName(bill, "6"), 1);
}
