/*
 * Builds a two-level list of big categories and their categories, then checks which section is
 * open, which row is chosen and what the owner is told. Presets are set first, the initialising
 * call turns them into a selection, and later taps on headers or rows change it. The owner gets a
 * bare notification and reads the choice back from the view. Building and laying out again notify
 * nobody; taps do.
 */
#include "menubook/TwoListView.h"
#include "BookFixture.h"
#include "menubook/TwoListSource.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "support/InputDriver.h"

#include <QImage>
#include <variant>

namespace {
// What the owner reads at each choice.
class RecordingTwoListSource : public TwoListSource {
public:
    // The notification carries no values, so the view must have updated both strings before it
    // calls; otherwise the old choice is recorded here.
    void selectNode() override { choices.append({tree->oneListString(), tree->twoListString()}); }
    // Not owned. It must point to the current view before a tap, which build() sees to.
    TwoListView* tree = nullptr;
    QList<std::pair<QString, QString>> choices;
};

struct Header {
    int section;
};
struct Row {
    int section;
    int row;
};
using Tap = std::variant<Header, Row>;
} // namespace

class TwoListViewTest : public BookTest {
protected:
    // Three big categories; the middle one has no category.
    void addTree() {
        addBigType("B1", "热菜", 1);
        addBigType("B2", "凉菜", 2);
        addBigType("B3", "酒水", 3);
        addType("T11", "小炒", "B1", 1);
        addType("T12", "炖菜", "B1", 2);
        addType("T31", "啤酒", "B3", 3);
        addType("T32", "白酒", "B3", 4);
        addType("T33", "果汁", "B3", 5);
    }
    // Presets, colours and source go in before the initialising call, which works out the first
    // selection from them. The view has no parent, so the returned pointer is its only owner.
    std::unique_ptr<TwoListView> build(const QString& preset, const QString& twoPreset = "") {
        auto tree = std::make_unique<TwoListView>(QRectF(0, 0, 200, 600), nullptr);
        tree->setOneListString(preset);
        tree->setTwoListString(twoPreset);
        tree->setBackgroupColor(Qt::transparent);
        tree->setSelectedBackColor(QColor::fromRgbF(0.96, 0.96, 0.96));
        source.tree = tree.get();
        tree->setTwoListSource(&source);
        tree->initalizeViewsWithInterfaceOrientation(1);
        return tree;
    }
    static platform::Button* headerButton(TwoListView* tree, int section) {
        // A section without a header gives null here, which tap() reports as a failure instead of
        // using it.
        QWidget* header = tree->twoLiseTable()->headerViewForSection(section);
        return header ? header->findChild<platform::Button*>() : nullptr;
    }
    static void tap(InputDriver& input, TwoListView* tree, const Tap& t) {
        if (const auto* h = std::get_if<Header>(&t)) {
            platform::Button* button = headerButton(tree, h->section);
            // A failed assertion leaves only this helper; the calling test carries on with its
            // next tap.
            ASSERT_NE(button, nullptr);
            input.tap(button, QPointF(40, 25));
        } else {
            const Row& r = std::get<Row>(t);
            QWidget* cell = tree->twoLiseTable()->cellForRowAtIndexPath({r.section, r.row});
            ASSERT_NE(cell, nullptr);
            input.tap(cell);
        }
    }

    // As a member of the fixture it outlives the views made in a test body, which keep a pointer
    // to it.
    RecordingTwoListSource source;
};

TEST_F(TwoListViewTest, PresetsAndTapsChooseOneOpenSectionAndTellTheOwner) {
    addTree();
    // A category whose big category does not exist.
    addType("T99", "外卖", "B9", 9);
    const struct Case {
        const char* name;
        QString preset;
        QList<Tap> taps;
        int open;
        // The section counted from 1, times 1000, plus the row: section 2, row 2 gives 3002. An
        // opened header chooses its first row, as in 3000, and an empty section still gives 2000,
        // with "0" as its category.
        int selecttype;
        QString one;
        QString two;
        // Each tap counts once, even on the header that is already open. Presets count nothing,
        // and one that cannot be resolved falls back to the first row of the first section.
        int told;
    } cases[] = {
        {"preset 0", "0", {}, 0, 1000, "B1", "T11", 0},
        {"preset: third category of the last big category", "T33", {}, 2, 3002, "B3", "T33", 0},
        {"preset that does not exist", "XX", {}, 0, 1000, "B1", "T11", 0},
        {"preset whose big category does not exist", "T99", {}, 0, 1000, "B1", "T11", 0},
        {"a closed header opens alone", "0", {Header{2}}, 2, 3000, "B3", "T31", 1},
        {"the open header stays open", "0", {Header{0}}, 0, 1000, "B1", "T11", 1},
        {"an empty big category keeps its header", "0", {Header{1}}, 1, 2000, "B2", "0", 1},
        {"a row", "0", {Row{0, 1}}, 0, 1001, "B1", "T12", 1},
        {"a row after a header", "T33", {Header{0}, Row{0, 1}}, 0, 1001, "B1", "T12", 2},
        {"the header after the empty one", "0", {Header{1}, Header{2}, Row{2, 2}}, 2, 3002, "B3", "T33", 3},
    };
    for (InputDriver::Pointer pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (pointer == InputDriver::Pointer::Mouse ? " mouse" : " touch"));
            // All cases share the source, so choices of the previous one would spoil the count.
            source.choices.clear();
            auto tree = build(c.preset);
            EXPECT_TRUE(source.choices.isEmpty()) << "building tells nothing";
            InputDriver input(tree.get(), pointer);
            for (const Tap& t : c.taps)
                tap(input, tree.get(), t);
            EXPECT_EQ(tree->openSection(), c.open);
            EXPECT_EQ(tree->selecttype(), c.selecttype);
            EXPECT_EQ(tree->oneListString(), c.one);
            EXPECT_EQ(tree->twoListString(), c.two);
            // Asserted rather than expected, because last() below needs a list that is not empty.
            ASSERT_EQ(source.choices.size(), c.told);
            if (c.told > 0)
                EXPECT_EQ(source.choices.last(), std::make_pair(c.one, c.two));
            // Exactly one section shows rows: its categories.
            const int expectedRows[] = {2, 0, 3};
            for (int s = 0; s < 3; ++s)
                EXPECT_EQ(tree->numberCountOfSection(s), s == c.open ? expectedRows[s] : 0)
                    << "section " << s;
            EXPECT_EQ(tree->twoLiseTable()->numberOfSections(), 3);
        }
    }
}

TEST_F(TwoListViewTest, WithoutBigCategoriesNothingIsChosenAndThePresetsStay) {
    // A category alone makes no section; sections come from the big categories.
    addType("T11", "小炒", "B1", 1);
    auto tree = build("0", "0");
    EXPECT_EQ(tree->twoLiseTable()->numberOfSections(), 0);
    // -1 means nothing is chosen. The fallback to the first row needs a section, so the presets
    // keep their "0".
    EXPECT_EQ(tree->selecttype(), -1);
    EXPECT_EQ(tree->oneListString(), "0");
    EXPECT_EQ(tree->twoListString(), "0");
    tree->reSetFrameWithInterfaceOrientation(3);
    EXPECT_TRUE(source.choices.isEmpty());
}

TEST_F(TwoListViewTest, TheChosenRowHasTheRibbonAndNoShadowAndTheLastHeaderNoShadow) {
    addTree();
    // T32 is the second category of the third section, hence section 2, row 1.
    auto tree = build("T32");
    // Looks at direct children only, so shadows deeper inside the view do not count.
    const auto shadows = [](QWidget* view) {
        int count = 0;
        for (QObject* child : view->children())
            count += child->objectName() == "shadow";
        return count;
    };
    platform::TableView* table = tree->twoLiseTable();
    // Only the last header lacks a shadow; it is also the open one here.
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(shadows(table->headerViewForSection(s)), s < 2 ? 1 : 0) << "header " << s;
    for (int r = 0; r < 3; ++r) {
        QWidget* cell = table->cellForRowAtIndexPath({2, r});
        ASSERT_NE(cell, nullptr);
        const bool chosen = r == 1;
        EXPECT_EQ(shadows(cell), chosen ? 0 : 1) << "row " << r;
        // The background widget carries the name of its picture, which tells the ribbon of the
        // chosen row from the plain card.
        EXPECT_NE(
            cell->findChild<QWidget*>(chosen ? "selected-ribbon.png" : "cardview-socialbox-background.png"),
            nullptr);
        auto* name = cell->findChild<platform::Label*>("name");
        EXPECT_EQ(name->textColor(), chosen ? QColor(Qt::white) : QColor(Qt::black)) << "row " << r;
    }
    // A later preset moves nothing until a tap.
    tree->setOneListString("T11");
    tree->reSetFrameWithInterfaceOrientation(1);
    // Still section 2, row 1. Laying out again keeps the current choice and does not read the
    // preset, which would have given 1000.
    EXPECT_EQ(tree->selecttype(), 3001);
    EXPECT_EQ(tree->openSection(), 2);
}
