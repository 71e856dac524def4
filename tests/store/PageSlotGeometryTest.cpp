/*
 * Checks the rectangles that BaseHelper::getPageModeRectWithPageMode returns for a style, a slot
 * counted from 1 and an orientation. A row in the settings table chooses between two sets of
 * rectangles, so useSet has to run before the calls it should affect. One test compares single
 * results exactly with a table; the other walks through the slots of the fixed styles and checks
 * how they lie on the page.
 */
#include "store/BaseHelper.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "support/TestEnvironment.h"

#include <array>

namespace {

// Item name of the settings row that picks the set: "1" selects set A and "0" set B.
constexpr auto kSetItem = "大类小类选择";

// Exact single-precision coordinates.
QRectF floats(double x, double y, double w, double h) {
    // The casts round to single precision before QRectF widens the values again. A plain double
    // such as 675.84 would differ from the returned value in its last digits and fail the exact
    // comparison.
    return QRectF(float(x), float(y), float(w), float(h));
}

// Seventeen significant digits tell any two doubles apart, so a mismatch in the last bit is
// visible in the failure text.
std::string shown(const QRectF& r) {
    return QString("(%1, %2, %3, %4)")
        .arg(r.x(), 0, 'g', 17)
        .arg(r.y(), 0, 'g', 17)
        .arg(r.width(), 0, 'g', 17)
        .arg(r.height(), 0, 'g', 17)
        .toStdString();
}

class PageSlotGeometry : public DatabaseTest {
protected:
    // Deletes the old row first, so that a null value leaves the setting missing and any other
    // value is the sole row for the item.
    void useSet(const char* value) {
        DBHelper::exec("DELETE FROM TabSetting WHERE Item=?", {kSetItem});
        if (value)
            DBSetting::insertWithItem(kSetItem, value);
    }
};

// Number of slots, indexed by style. The 0 at style 6 marks the list, whose rows are calculated
// and have no upper limit.
constexpr std::array<int, 9> kSlotCounts{1, 2, 3, 3, 4, 9, 0, 1, 6};

} // namespace

TEST_F(PageSlotGeometry, SlotTables) {
    struct Case {
        const char* set; // settings row value; nullptr: row missing
        int style, slot, orientation;
        QRectF expected;
    };
    const QRectF zero;
    // List rows (style 6) follow from the slot number. In set A, portrait, y is (slot - 1) x 101,
    // so slot 10 starts at 909 and slot -2 at -303. In set B, portrait, a row is 901.12 / 9 high
    // and everything is moved up by 5, so slot 4 starts at about 295.37. An unknown set or
    // orientation still gives the zero rectangle for the list, although its slot is unlimited.
    const Case cases[] = {
        // Set A, portrait.
        {"1", 0, 1, 1, {0, 0, 674, 910}},
        {"1", 7, 1, 1, {0, 0, 674, 910}},
        {"1", 1, 2, 1, {0, 460, 674, 450}},
        {"1", 2, 3, 1, {342, 460, 332, 450}},
        {"1", 3, 3, 1, {0, 460, 674, 450}},
        {"1", 4, 4, 1, {342, 460, 332, 450}},
        {"1", 5, 5, 1, {228, 307, 218, 296}},
        {"1", 5, 9, 1, {456, 614, 218, 297}}, // one point below the canvas
        {"1", 8, 4, 1, {342, 307, 332, 296}},
        {"1", 8, 6, 1, {342, 614, 332, 297}},
        {"1", 6, 1, 1, {0, 0, 674, 101}},
        {"1", 6, 10, 1, {0, 909, 674, 101}}, // the list has no row limit
        {"1", 6, 0, 1, {0, -101, 674, 101}},
        {"1", 6, -2, 1, {0, -303, 674, 101}},
        // Set A, landscape.
        {"1", 0, 1, 2, {0, 0, 928, 656}},
        {"1", 1, 2, 2, {469, 0, 459, 656}},
        {"1", 2, 3, 2, {469, 333, 459, 323}},
        {"1", 3, 3, 2, {469, 0, 459, 656}},
        {"1", 4, 3, 2, {0, 333, 459, 323}},
        {"1", 5, 8, 2, {313, 444, 302, 212}},
        {"1", 8, 2, 2, {313, 0, 302, 323}},
        {"1", 6, 3, 2, {0, 146, 928, 73}},
        // Set B, portrait.
        {"0", 7, 1, 1, {2, 6, 700, 902}},
        {"0", 2, 2, 1, {2, 462, 345, 446}},
        {"0", 3, 2, 1, {357, 6, 345, 446}},
        {"0", 5, 7, 1, {2, 614, 226, 294}},
        {"0", 8, 5, 1, {2, 614, 345, 294}},
        {"0", 6, 1, 1, floats(15, -5, 675.84, 901.12 / 9)}, // starts above the canvas
        {"0", 6, 4, 1, floats(15, 3 * 100.12444444444445 - 5, 675.84, 100.12444444444445)},
        {"0", 6, 25, 1, floats(15, 24 * 100.12444444444445 - 5, 675.84, 100.12444444444445)},
        // Set B, landscape.
        {"0", 0, 1, 2, {2, 4, 955, 650}},
        {"0", 3, 3, 2, {484, 4, 472, 650}},
        {"0", 5, 9, 2, {644, 444, 311, 210}},
        {"0", 8, 6, 2, {644, 334, 311, 320}},
        {"0", 6, 1, 2, floats(15, -10, 901.12, 675.84 / 9)},
        {"0", 6, 9, 2, floats(15, 8 * 75.09333333333333 - 10, 901.12, 75.09333333333333)},
        // A missing row or text that is no number reads as 0: set B.
        {nullptr, 4, 1, 1, {2, 6, 345, 446}},
        {"abc", 1, 2, 2, {484, 4, 472, 650}},
        // Out of range: slots, styles, orientations and set values.
        {"1", 4, 5, 1, zero},
        {"1", 0, 2, 1, zero},
        {"1", 5, 0, 2, zero},
        {"0", 8, 7, 1, zero},
        {"0", 1, -1, 2, zero},
        {"1", 9, 1, 1, zero},
        {"1", -1, 1, 1, zero},
        {"1", 0, 1, 3, zero},
        {"0", 6, 1, 4, zero},
        {"1", 6, 1, 0, zero},
        {"2", 0, 1, 1, zero},
        {"2", 6, 1, 1, zero},
        {"-1", 0, 1, 2, zero},
    };
    for (const Case& c : cases) {
        // The setting is written anew for each case, because neighbouring cases may need different
        // sets and the next call has to see the change.
        useSet(c.set);
        const QRectF got = BaseHelper::getPageModeRectWithPageMode(c.style, c.slot, c.orientation);
        // Exact comparison: the values are single-precision constants.
        EXPECT_TRUE(got.x() == c.expected.x() && got.y() == c.expected.y() &&
                    got.width() == c.expected.width() && got.height() == c.expected.height())
            << "set " << (c.set ? c.set : "missing") << ", style " << c.style << ", slot " << c.slot
            << ", orientation " << c.orientation << ": got " << shown(got) << ", expected "
            << shown(c.expected);
    }
}

// Every table slot exists exactly up to the style's count, no two slots of a
// page overlap, and each slot stays within its canvas (set A's bottom row may
// reach one point below it).
TEST_F(PageSlotGeometry, SlotsTileTheirCanvas) {
    struct Canvas {
        const char* set;
        int orientation;
        QRectF area;
    };
    // Set A's portrait area is 911 high, not 910, because the bottom row of styles 5 and 8 ends at
    // 614 + 297 = 911. Set B's areas begin at its page margin instead of 0, so a slot that slips
    // into the margin fails too.
    const Canvas canvases[] = {
        {"1", 1, {0, 0, 674, 911}},
        {"1", 2, {0, 0, 928, 656}},
        {"0", 1, {2, 6, 700, 902}},
        {"0", 2, {2, 4, 955, 650}},
    };
    for (const Canvas& canvas : canvases) {
        useSet(canvas.set);
        for (int style = 0; style < int(kSlotCounts.size()); ++style) {
            const int count = kSlotCounts[style];
            if (count == 0)
                continue; // the list: computed rows
            QList<QRectF> slots;
            for (int slot = 1; slot <= count; ++slot)
                slots.append(BaseHelper::getPageModeRectWithPageMode(style, slot, canvas.orientation));
            // The first slot past the count must give a null rectangle; this proves the count is
            // not too low.
            const QRectF beyond =
                BaseHelper::getPageModeRectWithPageMode(style, count + 1, canvas.orientation);
            EXPECT_TRUE(beyond.isNull()) << "style " << style << " slot " << count + 1;
            for (int i = 0; i < slots.size(); ++i) {
                const std::string where = "set " + std::string(canvas.set) + " orientation " +
                                          std::to_string(canvas.orientation) + " style " +
                                          std::to_string(style) + " slot " + std::to_string(i + 1);
                // Needed besides the overlap check: QRectF::intersects is false for an empty
                // rectangle, so an empty slot would pass there unnoticed.
                EXPECT_FALSE(slots[i].isEmpty()) << where;
                EXPECT_TRUE(canvas.area.contains(slots[i])) << where << " " << shown(slots[i]);
                // Starting at i + 1 compares each pair once and never a slot with itself. Slots
                // that merely share an edge do not intersect.
                for (int j = i + 1; j < slots.size(); ++j)
                    EXPECT_FALSE(slots[i].intersects(slots[j])) << where << " overlaps slot " << j + 1;
            }
        }
    }
}
