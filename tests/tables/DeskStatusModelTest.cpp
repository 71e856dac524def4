/*
 * Checks DeskStatusModel's filters, status counts, tile order and colours, selection, grid
 * geometry and elapsed time text. The fixture calls load() and then rebuild() before each of its
 * tests. load() takes in the area, type and status lists, while rebuild() reads the tables again
 * and applies the chosen filters, so a test that changes the store or a filter must repeat the
 * matching step before it looks at tiles or counts. Expected numbers come from the fixture's
 * expected(area, type, status), where an empty string stands for any.
 */
#include "tables/DeskStatusModel.h"
#include "BoardFixture.h"

// The board's filters, counts, tiles and geometry, without widgets.
class DeskStatusModelTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        model.load();
        model.rebuild();
    }
    QStringList tileCodes() const {
        QStringList codes;
        for (const DeskStatusModel::Tile& tile : model.tiles())
            codes.append(tile.desk.code);
        return codes;
    }
    // Gives the position that chooseArea() takes, counted with the "ALL" entry at 0, or -1 when
    // the code is not listed.
    int areaIndex(const QString& code) const {
        for (int i = 0; i < model.areas().size(); ++i)
            if (model.areas().at(i).code == code)
                return i;
        return -1;
    }
    // The colour test also uses this position as the index into the palette, so the "ALL" entry at
    // 0 has to be counted.
    int statusIndex(const QString& code) const {
        for (int i = 0; i < model.statuses().size(); ++i)
            if (model.statuses().at(i).code == code)
                return i;
        return -1;
    }
    // The counts as the status buttons show them, by status code.
    QMap<QString, int> counts() const {
        QMap<QString, int> out;
        for (int i = 0; i < model.statuses().size(); ++i)
            out.insert(model.statuses().at(i).code, model.counts().at(i));
        return out;
    }

    DeskStatusModel model;
};

TEST_F(DeskStatusModelTest, StartsWithEveryFilterAtAllAndThePseudoEntriesFirst) {
    EXPECT_EQ(model.areas().size(), 4);
    EXPECT_EQ(model.areas().first().code, "ALL");
    EXPECT_EQ(model.areas().first().name, "全部");
    EXPECT_EQ(model.types().size(), 3);
    EXPECT_EQ(model.types().first().name, "全部");
    EXPECT_EQ(model.statuses().size(), 8);
    EXPECT_EQ(model.statuses().first().code, "ALL");
    EXPECT_EQ(model.areaString(), "ALL");
    EXPECT_EQ(model.typeString(), "ALL");
    EXPECT_EQ(model.statusString(), "ALL");
    EXPECT_EQ(model.tiles().size(), 40);
    EXPECT_EQ(model.counts().first(), 40);
    // The tiles keep the order in which the store returns the tables.
    EXPECT_EQ(tileCodes(), [] {
        QStringList all;
        for (const EDesk& d : DBDesk::findAll())
            all.append(d.code);
        return all;
    }());
}

TEST_F(DeskStatusModelTest, FiltersCombineAndCountsFollowAreaAndTypeOnly) {
    struct Step {
        enum { Area, Type, Status } filter;
        QString code;
        // What the filters are then: area, type, status ("" = any).
        QString area, type, state;
    };
    // The steps build on each other, since the model is not reset in between. After area "A" and
    // status "03", choosing area "ALL" clears the area alone and leaves "03" in force.
    const Step steps[] = {
        {Step::Area, "A", "A", "", ""},
        {Step::Status, "03", "A", "", "03"},
        {Step::Area, "ALL", "", "", "03"},
        {Step::Type, "T2", "", "T2", "03"},
        {Step::Status, "ALL", "", "T2", ""},
        // Only the exact code "ALL" means no filter.
        {Step::Area, "HALL", "HALL", "T2", ""},
        {Step::Type, "ALL", "HALL", "", ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(qPrintable(step.code));
        // The choose calls take list positions, not codes. typeCodes has no entry for all types,
        // so a code's position there is raised by one and 0 is passed for "ALL".
        if (step.filter == Step::Area)
            model.chooseArea(areaIndex(step.code));
        else if (step.filter == Step::Status)
            model.chooseStatus(statusIndex(step.code));
        else
            model.chooseType(step.code == "ALL" ? 0 : typeCodes.indexOf(step.code) + 1);
        model.rebuild();

        EXPECT_EQ(model.tiles().size(), expected(step.area, step.type, step.state));
        for (const DeskStatusModel::Tile& tile : model.tiles()) {
            EXPECT_TRUE(step.area.isEmpty() || tile.desk.area == step.area);
            EXPECT_TRUE(step.type.isEmpty() || tile.desk.typeName == step.type);
            EXPECT_TRUE(step.state.isEmpty() || tile.desk.deskStatic == step.state);
        }
        const QMap<QString, int> shown = counts();
        // The first count ignores the chosen status: with area "A" and status "03" it is still the
        // number of all tables in "A".
        EXPECT_EQ(shown.value("ALL"), expected(step.area, step.type, ""));
        for (const QString& state : stateCodes)
            EXPECT_EQ(shown.value(state), expected(step.area, step.type, state)) << state.toStdString();
        if (step.state.isEmpty())
            EXPECT_EQ(shown.value("ALL"), model.tiles().size());
    }
    EXPECT_EQ(model.areaString(), "HALL");
    EXPECT_EQ(model.tiles().size(), 13);
}

TEST_F(DeskStatusModelTest, GridGeometryByOrientation) {
    struct Case {
        int orientation;
        int tables;
        QSizeF grid;
        int rows;
        qreal contentHeight;
        QSizeF tile;
        // The last tile's row and column.
        int lastRow, lastColumn;
    };
    // Orientations 1 and 2 give 5 columns with 7 rows in sight, 3 and 4 give 7 columns with 5
    // rows. So 12 tables make 3 rows in portrait, and the last one, index 11, sits in row 2,
    // column 1. In landscape 35 tables fill 5 rows exactly; one more opens a sixth row and makes
    // the content 765.6 high in a grid of 638.
    const Case cases[] = {
        {1, 12, {685, 894}, 3, 3 * 894 / 7.0, {137, 894 / 7.0}, 2, 1},
        {2, 12, {685, 894}, 3, 3 * 894 / 7.0, {137, 894 / 7.0}, 2, 1},
        {3, 36, {941, 638}, 6, 638 * 6 / 5.0, {941 / 7.0, 127.6}, 5, 0},
        {4, 35, {941, 638}, 5, 638, {941 / 7.0, 127.6}, 4, 6},
        {1, 0, {685, 894}, 0, 0, {137, 894 / 7.0}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation * 1000 + c.tables);
        keepTables(c.tables);
        model.setOrientation(c.orientation);
        model.rebuild();
        EXPECT_EQ(model.rows(), c.rows);
        EXPECT_DOUBLE_EQ(model.contentSize(c.grid).height(), c.contentHeight);
        EXPECT_EQ(model.contentSize(c.grid).width(), c.grid.width());
        // Scrolls only with more rows than fit.
        EXPECT_EQ(model.contentSize(c.grid).height() > c.grid.height(), c.rows > model.visibleRows());
        // Tile 0 has a frame even without tables, because its size follows from the grid and the
        // orientation.
        const QRectF first = model.tileFrame(0, c.grid);
        EXPECT_DOUBLE_EQ(first.width(), c.tile.width());
        EXPECT_NEAR(first.height(), c.tile.height(), 1e-9);
        if (c.tables > 0) {
            const QRectF last = model.tileFrame(c.tables - 1, c.grid);
            EXPECT_NEAR(last.y(), c.lastRow * c.tile.height(), 1e-9);
            EXPECT_NEAR(last.x(), c.lastColumn * c.tile.width(), 1e-9);
        }
    }
}

TEST_F(DeskStatusModelTest, ColoursByStatusPositionAndUnknownStatusesCannotBeChosen) {
    const QList<DeskStatusModel::Tile>& tiles = model.tiles();
    for (int k = 0; k < tiles.size(); ++k) {
        const DeskStatusModel::Tile& tile = tiles.at(k);
        SCOPED_TRACE(tile.desk.code.toStdString());
        const int position = statusIndex(tile.desk.deskStatic);
        if (tile.desk.deskStatic == "07") {
            EXPECT_EQ(position, -1);
            EXPECT_EQ(tile.color, DBDeskStatic::staticColor().first());
            EXPECT_FALSE(tile.tappable);
            // A refused choice must leave the earlier one in place, so the code chosen through a
            // previous tile is kept for comparison.
            const QString before = model.selectDeskCode();
            EXPECT_FALSE(model.select(k));
            EXPECT_EQ(model.selectDeskCode(), before);
        } else {
            // "08" stands at position 7, beyond the palette: the first colour, still choosable.
            EXPECT_EQ(tile.color, position < 7 ? DBDeskStatic::staticColor().at(position)
                                               : DBDeskStatic::staticColor().first());
            EXPECT_TRUE(tile.tappable);
            EXPECT_TRUE(model.select(k));
            EXPECT_EQ(model.selectDeskCode(), tile.desk.code);
        }
    }
    EXPECT_FALSE(model.select(-1));
    EXPECT_FALSE(model.select(int(tiles.size())));
    // Rebuilding drops the choice; the last tappable tile was still chosen up to here.
    model.rebuild();
    EXPECT_TRUE(model.selectDeskCode().isEmpty());
}

TEST_F(DeskStatusModelTest, EmptyStoreGivesAnEmptyGridWithZeroCountsAndNoTypes) {
    DBDesk::clear();
    DBDeskArea::clear();
    DBDeskType::clear();
    model.load();
    model.rebuild();
    EXPECT_EQ(model.areas().size(), 1);
    EXPECT_FALSE(model.hasTypes());
    EXPECT_EQ(model.typeIndex(), 0);
    EXPECT_TRUE(model.tiles().isEmpty());
    // The status list was not cleared, so its 8 entries remain and each counts 0.
    EXPECT_EQ(model.counts(), QList<int>(8, 0));

    DBDeskStatic::clear();
    model.load();
    model.rebuild();
    EXPECT_TRUE(model.statuses().isEmpty());
    EXPECT_TRUE(model.counts().isEmpty());
    // Both lists are empty now, so these positions point at nothing and the filters must stay at
    // "ALL".
    model.chooseStatus(0);
    model.chooseType(1);
    EXPECT_EQ(model.statusString(), "ALL");
    EXPECT_EQ(model.typeString(), "ALL");
}

TEST_F(DeskStatusModelTest, StatusCodesAndNamesAreTakenAsText) {
    // The quotes and the OR are part of the status value, which matches this one table. No status
    // entry has that code, so the tile appears but takes no taps.
    addDesk("x'1", "<b>粗</b>", "A", "T1", "0' OR '1'='1");
    addDesk("", "", "A", "T1", "01");
    model.rebuild();
    EXPECT_EQ(model.tiles().size(), 42);
    EXPECT_EQ(expected("", "", "0' OR '1'='1"), 1);
    for (const DeskStatusModel::Tile& tile : model.tiles())
        if (tile.desk.code == "x'1")
            EXPECT_FALSE(tile.tappable);
}

TEST(DeskStatusElapsed, MinutesAndSecondsWithinTheHour) {
    const QDateTime start(QDate(2024, 5, 15), QTime(9, 30));
    struct Case {
        qint64 seconds;
        const char* text;
    };
    // Whole hours are dropped: 3900 seconds are 65 minutes and read "05:00". A start that lies
    // after the current time gives "00:00" rather than a negative text.
    const Case cases[] = {{0, "00:00"},    {5, "00:05"},       {65, "01:05"}, {3599, "59:59"},
                          {3600, "00:00"}, {65 * 60, "05:00"}, {-30, "00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(DeskStatusModel::elapsedText(start, start.addSecs(c.seconds)), c.text) << c.seconds;
}
