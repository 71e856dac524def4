/*
 * Checks the row geometry, headers, check marks and selection of a table in its plain and grouped
 * styles, then the switch of a text field into a search field and back. One object serves the
 * table as both data source and delegate: it supplies titles, heights and cells, and collects the
 * rows reported as selected. The table test repeats itself for each style and header height with a
 * fresh window, and calls reloadData only after both roles are set. The text field test needs an
 * active window before it gives the focus.
 */
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "support/InputDriver.h"
#include "support/TestWait.h"

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using platform::TextField;
using platform::View;

namespace {
// Titled sections (the second untitled) of check-marked rows.
class Titled : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    QStringList titles{"手写备注", "", "全单备注"};
    // Returned for every section, the untitled one too, which has no header room at all when this
    // is 0.
    qreal headerHeight = 0;
    QList<IndexPath> selected;

    int numberOfSectionsInTableView(TableView*) override { return int(titles.size()); }
    int numberOfRowsInSection(TableView*, int) override { return 2; }
    QString titleForHeaderInSection(TableView*, int section) override { return titles[section]; }
    qreal heightForHeaderInSection(TableView*, int) override { return headerHeight; }
    qreal heightForRowAtIndexPath(TableView*, const IndexPath&) override { return 35; }
    QWidget* cellForRowAtIndexPath(TableView*, const IndexPath& at) override {
        auto* cell = new TableViewCell;
        cell->textLabel()->setText(QStringLiteral("%1.%2").arg(at.section).arg(at.row));
        // Row 1 of each section is ticked and row 0 is not, so the two label widths can be
        // compared within one section.
        cell->setAccessoryType(at.row == 1 ? TableViewCell::Accessory::Checkmark
                                           : TableViewCell::Accessory::None);
        return cell;
    }
    void didSelectRowAtIndexPath(TableView*, const IndexPath& at) override { selected.append(at); }
};

// Collects the labels under the table whose direct parent is not a cell, which leaves the headers.
// The search is recursive, so the parent check is what keeps the cells' own text out. The result
// follows the order of the child widgets.
QList<QString> headerTexts(const TableView& table) {
    QList<QString> texts;
    for (const platform::Label* label : table.findChildren<platform::Label*>()) {
        if (!qobject_cast<TableViewCell*>(label->parentWidget()))
            texts.append(label->text());
    }
    return texts;
}
} // namespace

TEST(TableView, TitlesBecomeHeadersAndGroupedRowsAreInsetWithRoomForTheirCheckMarks) {
    struct Case {
        TableView::Style style;
        qreal headerHeight; // what the delegate says; 0: the title's own height
        qreal inset;
        qreal firstHeader;
    };
    const Case cases[] = {
        {TableView::Style::Plain, 0, 0, TableView::titleHeaderHeight},
        {TableView::Style::Grouped, 0, TableView::groupedInset, TableView::titleHeaderHeight},
        {TableView::Style::Grouped, 44, TableView::groupedInset, 44},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(300, 400);
        TableView table(&window, c.style);
        EXPECT_EQ(table.style(), c.style);
        View::setFrame(&table, QRectF(0, 0, 300, 400));
        Titled rows;
        rows.headerHeight = c.headerHeight;
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.reloadData();
        EXPECT_EQ(headerTexts(table), QList<QString>({"手写备注", "全单备注"}));
        const qreal width = 300 - 2 * c.inset;
        EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}), QRectF(c.inset, c.firstHeader, width, 35));
        // The untitled section has only the room the delegate gives it.
        EXPECT_EQ(table.rectForRowAtIndexPath({1, 0}),
                  QRectF(c.inset, c.firstHeader + 70 + c.headerHeight, width, 35));
        // Above this row lie two titled headers, four rows of 35 and the untitled section's room.
        // With 44 for each header that is 88 + 140 + 44 = 272.
        EXPECT_EQ(table.rectForRowAtIndexPath({2, 0}).top(), 2 * c.firstHeader + 140 + c.headerHeight);

        auto* plain = qobject_cast<TableViewCell*>(table.cellForRowAtIndexPath({0, 0}));
        auto* ticked = qobject_cast<TableViewCell*>(table.cellForRowAtIndexPath({0, 1}));
        ASSERT_TRUE(plain && ticked);
        EXPECT_EQ(ticked->accessoryType(), TableViewCell::Accessory::Checkmark);
        // Both rows are equally wide, so the label of the ticked one is narrower by exactly the
        // room its mark takes.
        EXPECT_EQ(View::frame(plain->textLabel()).width() - View::frame(ticked->textLabel()).width(),
                  TableViewCell::accessoryWidth);
        // The tick is drawn at the right edge.
        window.show();
        const QImage image = ticked->grab().toImage();
        bool tickAtRight = false;
        // Scans a strip as wide as margin and mark together, at half the row's height. White and
        // grey pixels have equal red and blue, so a blue lead of more than 40 picks out the
        // coloured mark.
        for (int x = int(ticked->width() - TableViewCell::margin - TableViewCell::accessoryWidth);
             x < ticked->width(); ++x)
            tickAtRight |= image.pixelColor(x, ticked->height() / 2).blue() >
                           image.pixelColor(x, ticked->height() / 2).red() + 40;
        EXPECT_TRUE(tickAtRight);

        InputDriver input(&table, InputDriver::Pointer::Touch);
        input.tap(table.cellForRowAtIndexPath({2, 1}));
        EXPECT_EQ(rows.selected, QList<IndexPath>({{2, 1}}));
    }
}

TEST(TextField, ASearchFieldStartsEditingListsAsTypedAndClears) {
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        QWidget window;
        window.resize(300, 100);
        // Takes the focus away later on, so that focusing the search field again is a real change
        // and counts as a new start of editing.
        TextField other(&window);
        View::setFrame(&other, QRectF(0, 50, 300, 40));
        TextField search(&window);
        View::setFrame(&search, QRectF(0, 0, 300, 40));
        search.setSearchField(true);
        EXPECT_TRUE(search.isSearchField());
        EXPECT_EQ(search.returnKey(), TextField::ReturnKey::Search);
        EXPECT_TRUE(search.isClearButtonEnabled());
        window.show();
        window.activateWindow();
        int began = 0;
        int changed = 0;
        QObject::connect(&search, &TextField::editingBegan, [&began] { ++began; });
        QObject::connect(&search, &QLineEdit::textChanged, [&changed] { ++changed; });
        InputDriver input(&window, pointer);
        // Qt gives a widget the keyboard focus only in the active window; without this wait the
        // first editingBegan could be missed.
        ASSERT_TRUE(waitUntil([&] { return window.isActiveWindow(); }));
        search.setFocus();
        EXPECT_EQ(began, 1);
        input.type("8a");
        EXPECT_EQ(search.text(), "8a");
        // One change for each typed character.
        EXPECT_EQ(changed, 2);
        other.setFocus();
        search.setFocus();
        EXPECT_EQ(began, 2);

        // Back to a plain field: no clear button, the usual return key.
        search.setSearchField(false);
        EXPECT_FALSE(search.isClearButtonEnabled());
        EXPECT_EQ(search.returnKey(), TextField::ReturnKey::Default);
    }
}
