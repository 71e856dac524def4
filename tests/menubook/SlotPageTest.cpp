/*
 * Builds menu pages from dishes put into the database and checks which tiles appear, where they
 * sit, which picture they show and what a tap on them does. The style number decides the class the
 * factory makes and how many slots it has; each dish names its page and its slot, and tiles are
 * looked up by slot number from 1. A page and its dishes must be added before the page is built.
 * Dishes stay in the database between builds, so tests with several pages use distinct codes or
 * clear the dishes in between.
 */
#include "menubook/SlotPage.h"
#include "MenuPageFixture.h"
#include "menubook/PageClosures.h"
#include "menubook/PageLane.h"
#include "platform/Label.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"

#include <map>
#include <typeinfo>

using platform::View;

namespace {

// Slot number to the dish code its tile shows.
std::map<int, QString> shownSlots(PageSuper* page) {
    std::map<int, QString> shown;
    auto* slots = dynamic_cast<SlotPage*>(page);
    // A page that is not a SlotPage leaves the pointer null, which ends the loop at once and gives
    // an empty map.
    for (int k = 1; slots && k <= SlotPage::slotCount(slots->style()); ++k) {
        // A slot without a tile yields null and is left out, so the map tells an empty slot from a
        // filled one.
        if (FeesItemView* t = slots->feesItem(k))
            shown[k] = t->entityFees().code;
    }
    return shown;
}

} // namespace

TEST_F(MenuPageTest, FactoryMakesThePageOfEachStyleAndNothingElse) {
    const struct {
        int style;
        // A reference, because type_info objects cannot be copied.
        const std::type_info& type;
    } cases[] = {
        {0, typeid(PageWhiteBoard)}, {1, typeid(PageCarve)},    {2, typeid(PageThong)},
        {3, typeid(PageMiddleMan)},  {4, typeid(PageGod)},      {5, typeid(PagePalace)},
        {6, typeid(PageLane)},       {7, typeid(PageClosures)}, {8, typeid(PageCartoon)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const std::unique_ptr<PageSuper> made = PageFactory::createPage(c.style);
        ASSERT_NE(made, nullptr);
        // typeid on the object gives its exact class, so a class derived from the expected one
        // would fail here.
        EXPECT_EQ(typeid(*made), c.type);
        // A page leaves the factory without size, delegate or background; whoever asked for it has
        // to supply them.
        EXPECT_TRUE(made->rect().isEmpty());
        EXPECT_EQ(made->pageDelegate(), nullptr);
        EXPECT_EQ(made->backgroundColor().alpha(), 0);
    }
    // Styles run from 0 to 8. Both neighbours of that range and far values give null, which a
    // caller must check for.
    for (const int style : {9, -1, 100, INT_MIN})
        EXPECT_EQ(PageFactory::createPage(style), nullptr) << style;
}

TEST_F(MenuPageTest, SlotPagesShowTheDishesOfTheSlotsUpToTheirDishCount) {
    const struct {
        const char* what;
        int style;
        QList<QPair<QString, QString>> dishes; // code, slot
        // The number of dishes, capped by the slots of the style, sets how far slots are looked
        // up. Dishes in slots 1, 2 and 4 make three, so slots 1 to 3 are tried: 3 has no dish and
        // 4 is out of reach, which leaves a and b. A single dish in slot 2 shows nothing for the
        // same reason.
        std::map<int, QString> shown;
    } cases[] = {
        {"one-picture page, its dish in slot 2", 0, {{"a", "2"}}, {}},
        {"one-picture page", 0, {{"a", "1"}}, {{1, "a"}}},
        {"slots 1, 2, 4 on a four-slot page", 4, {{"a", "1"}, {"b", "2"}, {"d", "4"}}, {{1, "a"}, {2, "b"}}},
        {"twelve dishes on nine slots",
         5,
         {{"a1", "1"},
          {"a2", "2"},
          {"a3", "3"},
          {"a4", "4"},
          {"a5", "5"},
          {"a6", "6"},
          {"a7", "7"},
          {"a8", "8"},
          {"a9", "9"},
          {"a10", "10"},
          {"a11", "11"},
          {"a12", "12"}},
         {{1, "a1"}, {2, "a2"}, {3, "a3"}, {4, "a4"}, {5, "a5"}, {6, "a6"}, {7, "a7"}, {8, "a8"}, {9, "a9"}}},
        {"a duplicated slot shows the first dish", 1, {{"x", "1"}, {"y", "1"}}, {{1, "x"}}},
        {"six-slot page", 8, {{"a", "1"}, {"b", "3"}, {"c", "2"}}, {{1, "a"}, {2, "c"}, {3, "b"}}},
        {"page without dishes", 2, {}, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The page code goes in front of each dish code, giving "S1a" for the second case, because
        // several cases use the same letters in one database.
        const QString pageCode = QStringLiteral("S%1").arg(n++);
        addPage(pageCode, c.style);
        for (const auto& [code, slot] : c.dishes)
            addDish(pageCode + code, pageCode, slot);
        for (const int orientation : {1, 3}) {
            PageSuper* p = build(pageCode, orientation);
            std::map<int, QString> expected;
            for (const auto& [slot, code] : c.shown)
                expected[slot] = pageCode + code;
            // Tiles follow the slot number, not the order of insertion: the six-slot case adds
            // slots 1, 3, 2 and still shows a, c, b.
            EXPECT_EQ(shownSlots(p), expected);
            // Each tile in its slot's rectangle of the orientation.
            auto* slots = dynamic_cast<SlotPage*>(p);
            for (const auto& [slot, code] : expected) {
                // Orientations 1 and 2 share rectangle set 1, the others use set 2.
                EXPECT_EQ(View::frame(slots->feesItem(slot)),
                          BaseHelper::getPageModeRectWithPageMode(c.style, slot, orientation <= 2 ? 1 : 2));
            }
            // Counts tiles at any depth below the page, so one that feesItem() does not reach
            // would be noticed too.
            EXPECT_EQ(p->findChildren<FeesItemView*>().size(), qsizetype(expected.size()));
        }
    }
}

TEST_F(MenuPageTest, SameDirectionPerSlotFollowsTheStyleTable) {
    const struct {
        int style;
        // One entry for each slot, slot 1 first; the length is also checked against slotCount().
        QList<bool> same;
    } cases[] = {
        {0, {true}},
        {1, {false, false}},
        {2, {false, true, true}},
        {3, {true, true, false}},
        {4, {true, true, true, true}},
        {5, QList<bool>(9, true)},
        {8, QList<bool>(6, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const QString pageCode = QString::number(c.style);
        addPage(pageCode, c.style);
        // Every slot gets a dish, since the loop below uses each tile without a null check.
        for (int k = 1; k <= c.same.size(); ++k)
            addDish(pageCode + "-" + QString::number(k), pageCode, QString::number(k));
        auto* p = dynamic_cast<SlotPage*>(build(pageCode));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(SlotPage::slotCount(c.style), c.same.size());
        for (int k = 1; k <= c.same.size(); ++k)
            EXPECT_EQ(p->feesItem(k)->sameDirection(), c.same[k - 1]) << "slot " << k;
    }
    // Styles 6 and 7 have no numbered slots, so loops over slotCount() do nothing for them.
    EXPECT_EQ(SlotPage::slotCount(6), 0);
    EXPECT_EQ(SlotPage::slotCount(7), 0);
}

// A two-slot page shows the landscape pictures on a portrait screen and the
// portrait pictures on a landscape one; turning keeps the same tiles.
TEST_F(MenuPageTest, TurningATwoSlotPageSwapsItsPicturesAndKeepsItsTiles) {
    // The file name is "f" or "fh" followed by the dish code, "fh" being the landscape picture.
    // Dish b gets no file and so falls back to feesdefault.jpg.
    writePicture("fa.jpg", Qt::green);
    writePicture("fha.jpg", Qt::blue);
    addPage("1", 1);
    addDish("a", "1", "1");
    addDish("b", "1", "2");
    auto* p = dynamic_cast<SlotPage*>(build("1", 1));
    // Kept to compare addresses after the turn: a rebuilt tile could show the right picture and
    // still break the rule.
    FeesItemView* first = p->feesItem(1);
    EXPECT_EQ(first->shownPictureName(), "fha.jpg");
    EXPECT_EQ(p->feesItem(2)->shownPictureName(), "feesdefault.jpg");
    layOut(3);
    EXPECT_EQ(p->feesItem(1), first);
    EXPECT_EQ(first->shownPictureName(), "fa.jpg");
    EXPECT_EQ(View::frame(first), BaseHelper::getPageModeRectWithPageMode(1, 1, 2));
}

TEST_F(MenuPageTest, TileTapsReachThePageDelegateWithMouseAndTouch) {
    addPage("1", 3);
    addDish("a", "1", "1");
    addDish("b", "1", "2");
    addDish("c", "1", "3");
    auto* p = dynamic_cast<SlotPage*>(build("1", 1));
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        // The delegate is shared by both rounds, so calls of the mouse round would otherwise count
        // in the touch round.
        delegate.calls.clear();
        InputDriver input(p, pointer);
        input.tap(p->feesItem(3)->clickAddDelButton());
        // The chosen dish code is stored in a setting that the next tap overwrites, so it has to
        // be read between the taps.
        EXPECT_EQ(DBSetting::find("当前选择菜品编号"), "c");
        input.tap(p->feesItem(2), QPointF(40, 120));
        EXPECT_EQ(DBSetting::find("当前选择菜品编号"), "b");
        // Exactly two calls for two taps: a tap on the button does not also select the tile, and a
        // tap beside it only selects.
        EXPECT_EQ(delegate.calls, (QStringList{"clickfeesAddOrAlertFromPage", "selectFees"}));
    }
}

TEST_F(MenuPageTest, RendersEverySlotStyleInBothOrientations) {
    const QColor colours[] = {QColor("#c0392b"), QColor("#2980b9"), QColor("#27ae60"),
                              QColor("#8e44ad"), QColor("#d35400"), QColor("#16a085"),
                              QColor("#f39c12"), QColor("#2c3e50"), QColor("#7f8c8d")};
    // Nine pictures are enough for the largest style, and the lighter landscape ones can be told
    // apart in the result.
    for (int k = 1; k <= 9; ++k) {
        writePicture(QStringLiteral("fr%1.jpg").arg(k), colours[k - 1], {500, 700});
        writePicture(QStringLiteral("fhr%1.jpg").arg(k), colours[k - 1].lighter(130), {700, 500});
    }
    order("r1", "2");
    order("r3", "1.5");
    // Leaves out 6 and 7, which have no slots to fill.
    for (const int style : {0, 1, 2, 3, 4, 5, 8}) {
        const QString pageCode = QStringLiteral("style%1").arg(style);
        addPage(pageCode, style);
        for (int k = 1; k <= SlotPage::slotCount(style); ++k) {
            EFees fees = dish(QStringLiteral("r%1").arg(k), pageCode, QString::number(k));
            fees.code = QStringLiteral("r%1").arg(k);
            fees.name = QStringLiteral("红烧狮子头 %1").arg(k);
            // Slots 1 to 3 differ in order, ranking and recommendation, so one image shows several
            // states of a tile side by side.
            fees.rankings = k == 2 ? "0" : k == 3 ? "8" : "-1";
            fees.recommend = k == 1 ? "1" : "0";
            DBFees::insert(fees);
        }
        for (const int orientation : {1, 3}) {
            build(pageCode, orientation);
            const QImage image = render();
            EXPECT_EQ(image.size(), orientation == 1 ? portraitCanvas : landscapeCanvas);
            // The test itself checks only the size; the image goes to renderDir(), for instance as
            // terminal-page-style4-portrait.png.
            image.save(QString(renderDir() + "/terminal-page-style%1-%2.png")
                           .arg(style)
                           .arg(orientation == 1 ? "portrait" : "landscape"));
        }
        // The next style inserts the codes r1, r2 and so on again, so the old dishes have to go
        // first.
        DBFees::clear();
    }
}
