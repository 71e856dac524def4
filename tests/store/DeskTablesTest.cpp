/*
 * Checks the restaurant tables together with their areas, types and statuses: filtering,
 * searching, status updates, sample rows, logging and the colour shown for a status. The fixture
 * stores five tables before each test, and results are mostly compared as lists of codes, which
 * fixes their order too. Areas, types and statuses start empty, so a test that needs them creates
 * them itself. Tests that want only the sample rows, or a failing write, first clear or drop what
 * the fixture stored.
 */
#include "TableTest.h"
#include "store/DBDesk.h"
#include "store/DBDeskArea.h"
#include "store/DBDeskStatic.h"
#include "store/DBDeskType.h"

// Table 3301 has a null short form and 2202 an empty status, so the tests can tell null, empty and
// filled values apart.
class DeskTables : public TableTest {
protected:
    void SetUp() override {
        // The base set-up has to run before the inserts, which need its database.
        TableTest::SetUp();
        // area, type, status; "9" and "10" show that codes sort as text.
        const EDesk desks[] = {
            {"9", "九号", "JH", "散台", "A1", "03", "1"},
            {"10", "十号", "sh", "散台", "A1", "01", "2"},
            {"2201", "牡丹", "MD", "包房", "A2", "03", "3"},
            {"2202", "芙蓉", "FR", "包房", "A2", "", "4"},
            {"3301", "帝王", QString(), "包房", "A3", "04", "5"},
        };
        for (const EDesk& d : desks)
            DBDesk::insert(d);
    }
};

// The filters are combined, so a table must meet each one that is filled in. Empty and null both
// switch a filter off. For example, A2 holds 2201 and 2202, but adding status 03 leaves only 2201.
TEST_F(DeskTables, EmptyFiltersSelectEveryTableAndEachFilterNarrows) {
    struct Case {
        QString area, type, status;
        int count;
        QStringList found;
    };
    // Results are ordered by code as text, not by place: "10" comes before "2201" and "9" comes
    // last, although 9 has place 1.
    const Case cases[] = {
        {"", "", "", 5, {"10", "2201", "2202", "3301", "9"}},
        {QString(), QString(), QString(), 5, {"10", "2201", "2202", "3301", "9"}},
        {"", "", "03", 2, {"2201", "9"}},
        {"", "包房", "", 3, {"2201", "2202", "3301"}},
        {"A2", "包房", "03", 1, {"2201"}},
        {"A1", "包房", "", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.area + "/" + c.type + "/" + c.status));
        EXPECT_EQ(DBDesk::countWithArea(c.area, c.type, c.status), c.count);
        EXPECT_EQ(codes(DBDesk::findWithArea(c.area, c.type, c.status)), c.found);
    }
    EXPECT_EQ(codes(DBDesk::findAll()), (QStringList{"10", "2201", "2202", "3301", "9"}));
    EXPECT_EQ(codes(DBDesk::findArea("A2")), (QStringList{"2201", "2202"}));
}

TEST_F(DeskTables, FilterValuesAreBoundNotPasted) {
    // Pasted into the statement, this value would close the quotes and add a condition that is
    // true for every row, giving 5. Bound, it is just an area name that no table has.
    EXPECT_EQ(DBDesk::countWithArea("' OR '1'='1", "", ""), 0);
    // Here pasting would end the text after A1 and turn the rest into a comment, which would find
    // the two tables of that area.
    EXPECT_EQ(DBDesk::findWithArea("A1' --", "", "").size(), 0);
    EXPECT_EQ(DBDesk::findAll().size(), 5);
}

TEST_F(DeskTables, PinYinSearchMatchesCodeOrShortFormIgnoringCase) {
    // An empty search text matches every table, even 3301 with its null short form, because the
    // code is searched as well.
    EXPECT_EQ(codes(DBDesk::findWithPinYin("")), (QStringList{"10", "2201", "2202", "3301", "9"}));
    EXPECT_EQ(codes(DBDesk::findWithPinYin("md")), (QStringList{"2201"}));
    EXPECT_EQ(codes(DBDesk::findWithPinYin("SH")), (QStringList{"10"}));
    EXPECT_EQ(codes(DBDesk::findWithPinYin("220")), (QStringList{"2201", "2202"}));
    // findLink looks in the full name or the code: the character is part of 3301's name, and "33"
    // is part of its code.
    EXPECT_EQ(codes(DBDesk::findLink("帝")), (QStringList{"3301"}));
    EXPECT_EQ(codes(DBDesk::findLink("33")), (QStringList{"3301"}));
}

TEST_F(DeskTables, RecordsCarryEveryColumnAndStatusUpdatesOneTable) {
    const auto desk = DBDesk::findCode("2201");
    ASSERT_TRUE(desk);
    EXPECT_EQ(desk->name, "牡丹");
    EXPECT_EQ(desk->shortening, "MD");
    EXPECT_EQ(desk->typeName, "包房");
    EXPECT_EQ(desk->area, "A2");
    EXPECT_EQ(desk->deskStatic, "03");
    EXPECT_EQ(desk->sortno, "3");
    // A null short form comes back as null and is not turned into an empty text.
    EXPECT_TRUE(DBDesk::findCode("3301")->shortening.isNull());
    EXPECT_FALSE(DBDesk::findCode("404"));

    // Despite its name, this call changes the status of the table with the given code, not the
    // code. The count of 1 shows that no other row was touched.
    DBDesk::updataDeskCode("2202", "05");
    EXPECT_EQ(DBDesk::findCode("2202")->deskStatic, "05");
    EXPECT_EQ(DBDesk::countWithArea("", "", "05"), 1);
}

TEST_F(DeskTables, OnlyTheNamedWritersLogTheirFailures) {
    // Code 9 is already taken, so the insert is refused without a log entry and the first row
    // keeps its name.
    DBDesk::insert({"9", "again"});
    EDeskArea area{"01", "一楼", "1"};
    // The first insert of each pair succeeds and the second is refused as a duplicate, so three
    // pairs leave exactly three log lines.
    DBDeskArea::insert(area);
    DBDeskArea::insert(area);
    DBDeskType::insert({"01", "散台", "1"});
    DBDeskType::insert({"01", "散台", "1"});
    DBDeskStatic::insert({"01", "空闲", "1"});
    DBDeskStatic::insert({"01", "空闲", "1"});
    EXPECT_EQ(DBDesk::findCode("9")->name, "九号");
    EXPECT_EQ(logLines(),
              (QStringList{
                  "TabDeskArea insert: INSERT INTO TabDeskArea(Code, Name, Sortno) VALUES ('01','一楼',1);",
                  "TabDeskType insert: INSERT INTO TabDeskType(Code, Name, Sortno) VALUES ('01','散台',1);",
                  "TabDeskStatic insert: INSERT INTO TabDeskStatic(Code, DeskStatic, Sortno) VALUES "
                  "('01','空闲',1);",
              }));

    for (const char* table : {"TabDesk", "TabDeskArea", "TabDeskType", "TabDeskStatic"})
        dropTable(table);
    DBDesk::clear();
    DBDeskArea::clear();
    DBDeskType::clear();
    DBDeskStatic::clear();
    DBDesk::updataDeskCode("9", "01");
    // Skips the three insert lines from above; logLines gives the oldest entry first. Clearing the
    // statuses and updating a table's status fail too, but add no line.
    const QStringList lines = logLines().mid(3);
    EXPECT_EQ(lines,
              (QStringList{"DBDesk clear: DELETE FROM TabDesk", "TabDeskArea clear: DELETE FROM TabDeskArea",
                           "TabDeskType clear: DELETE FROM TabDeskType"}));
    // Reading a dropped table gives 0 or an empty list.
    EXPECT_EQ(DBDeskType::count(), 0);
    EXPECT_TRUE(DBDeskStatic::findAll().isEmpty());
}

TEST_F(DeskTables, SampleRowsAndCounts) {
    EXPECT_EQ(DBDeskType::count(), 0);
    DBDeskArea::testCreate();
    DBDeskType::testCreate();
    // Removes the fixture's five tables, so that the codes compared below come from the sample
    // rows alone.
    DBDesk::clear();
    DBDesk::testCreate();
    EXPECT_EQ(DBDeskType::count(), 6);
    EXPECT_EQ(DBDeskArea::findAll().last().name, "区域6");
    EXPECT_EQ(DBDeskType::findCode("03")->sortno, "3");
    EXPECT_EQ(codes(DBDesk::findAll()),
              (QStringList{"1101", "1102", "1103", "2201", "2202", "3301", "3302"}));
    // The place is a stored value, not a row count: 3302 is the seventh sample table but has place
    // 9.
    EXPECT_EQ(DBDesk::findCode("3302")->sortno, "9");
    EXPECT_TRUE(DBDesk::findCode("3302")->deskStatic.isNull());
}

TEST_F(DeskTables, StandardStatusesComeFirstWithTheFilterRow) {
    DBDeskStatic::create();
    const QList<EDeskStatic> rows = DBDeskStatic::findAll();
    // Six statuses plus the "ALL" row, whose place 0 puts it ahead of them.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows.first().code, "ALL");
    EXPECT_EQ(rows.first().deskStatic, "全部");
    EXPECT_EQ(rows.first().sortno, "0");
    EXPECT_EQ(rows.at(3).deskStatic, "开台");
    EXPECT_EQ(DBDeskStatic::findCode("06")->deskStatic, "停用");
}

// A status takes the colour at its position in the status list. The "ALL" row uses position 0, so
// status 03 gets colour 3 and 06 gets colour 6, the last of the seven.
TEST_F(DeskTables, PaletteColoursByPositionAndFallsBackToTheFirst) {
    const QList<QColor> palette = DBDeskStatic::staticColor();
    ASSERT_EQ(palette.size(), 7);
    EXPECT_EQ(palette.at(0), QColor(123, 124, 126));
    EXPECT_EQ(palette.at(3), QColor(240, 99, 104));
    EXPECT_EQ(palette.at(6), QColor(120, 134, 188));
    EXPECT_EQ(palette.at(6).alphaF(), 1.0);

    DBDeskStatic::create();
    // Two statuses more than the palette holds.
    DBDeskStatic::insert({"07", "清台", "7"});
    DBDeskStatic::insert({"08", "维修", "8"});
    EXPECT_EQ(DBDeskStatic::colorWithDeskStatic("03"), palette.at(3));
    EXPECT_EQ(DBDeskStatic::colorWithDeskStatic("06"), palette.at(6));
    // 07 and 08 sit at positions 7 and 8, past the end of the palette, so they get the first
    // colour. An empty or unknown status does too.
    EXPECT_EQ(DBDeskStatic::colorWithDeskStatic("07"), palette.at(0));
    EXPECT_EQ(DBDeskStatic::colorWithDeskStatic("08"), palette.at(0));
    EXPECT_EQ(DBDeskStatic::colorWithDeskStatic(""), palette.at(0));
    EXPECT_EQ(DBDeskStatic::colorWithDeskStatic("99"), palette.at(0));
    // Both ends are checked, as valid positions run from 0 to 6.
    EXPECT_EQ(DBDeskStatic::colorAtPosition(-1), palette.at(0));
    EXPECT_EQ(DBDeskStatic::colorAtPosition(7), palette.at(0));
}
