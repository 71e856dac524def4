/*
 * Checks how a bill line's options are chosen and stored: methods with their surcharges, the
 * serving mode, tastes, requests and free text. A tap on a category opens its list of options,
 * ticks collect there, and going back or changing the panel commits them to the line's text and
 * fee; saveNowFees() then writes codes, fee and names to the database. The cases read rows as
 * plain strings and compare them with literal lists. Option and dish tables are read when the view
 * opens, so they have to be filled first.
 */
#include "CustomFeesFixture.h"
#include "order/CustomCell.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "support/RenderPath.h"
#include "support/TestWait.h"

using platform::Button;
using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using platform::TextView;

// The choice panels over the option tables of insertOptions().
class CustomFeesChoicesTest : public CustomFeesTest, public ::testing::WithParamInterface<Pointer> {
protected:
    // The options are inserted after the base has set up its fixture, and before a case calls
    // open().
    void SetUp() override {
        CustomFeesTest::SetUp();
        insertOptions();
    }
    // D1 again, with its special methods.
    static void special(const QString& remarkZY) {
        // Clears the dish table first, so that D1 exists once and with this list of method codes,
        // separated by commas. Call it before open(), which reads the dish.
        DBFees::clear();
        EFees fees = dish("D1");
        fees.remarkZY = remarkZY;
        DBFees::insert(fees);
    }
    // There is a parameter only in the cases written with TEST_P. The TEST_F cases share this
    // fixture but can't use pointer(), nor tapRow() and panel(), which depend on it; they call the
    // view's own handlers instead.
    Pointer pointer() const { return GetParam(); }
    // Shows the list before the tap so that the tap can land on it. The assertions here end just
    // this helper and not the case that called it, so a missing row is reported with its number
    // and the case runs on.
    void tapRow(TableView* list, int row) {
        ASSERT_TRUE(list);
        list->show();
        QWidget* cell = list->cellForRowAtIndexPath(IndexPath{0, row});
        ASSERT_TRUE(cell) << "row " << row;
        tap(cell, pointer());
    }
    // The panels are 1 for methods, 2 for serving modes, 3 for tastes and 4 for requests. Leaving
    // a panel this way also commits its open list.
    void panel(int i) { tap(screen->tabBarButton(i), pointer()); }
    static CustomCell* choice(TableView* list, int row) {
        return qobject_cast<CustomCell*>(list->cellForRowAtIndexPath(IndexPath{0, row}));
    }
    // Writes each row as text. An option gives name, surcharge and tick, such as "爆炒|每份加价¥3|1"; a
    // category gives its title with the number of options and the names chosen in it, such as "炒法
    // [2]|爆炒,清炒".
    static QStringList rows(TableView* list) {
        QStringList texts;
        for (int row = 0; row < list->numberOfRowsInSection(0); ++row) {
            QWidget* cell = list->cellForRowAtIndexPath(IndexPath{0, row});
            // The tick is recognised by its picture. There are two pictures for a ticked row, and
            // either of them counts as 1.
            if (auto* c = qobject_cast<CustomCell*>(cell))
                texts << c->label1()->text() + "|" + c->label2()->text() + "|" +
                             QString::number(c->imageView1()->image().toImage() ==
                                                 picture(CustomCell::markPictureName(1, false)) ||
                                             c->imageView1()->image().toImage() ==
                                                 picture(CustomCell::markPictureName(1, true)));
            else if (auto* t = qobject_cast<TableViewCell*>(cell))
                texts << t->textLabel()->text() + "|" + t->detailTextLabel()->text();
        }
        return texts;
    }
    // Keys go to the focused box of the active window.
    void activate() {
        // The window system may activate the window some time later, so typing has to wait for it;
        // keys sent earlier would not reach the box.
        screen->activateWindow();
        ASSERT_TRUE(waitUntil([&] { return screen->isActiveWindow(); }));
    }
    QString synopsis() const { return screen->feesSynopsisTextView()->text(); }
};

// Runs each TEST_P case once with the mouse and once with touch.
INSTANTIATE_TEST_SUITE_P(Pointers, CustomFeesChoicesTest, ::testing::Values(Pointer::Mouse, Pointer::Touch));

TEST_P(CustomFeesChoicesTest, TheCategoryListsAndTheSpecialMethods) {
    struct Case {
        QString remarkZY;
        QStringList methods;
    };
    // Codes that no longer exist aren't counted: "M1,M9" gives a special category of 1, and "M9"
    // alone gives none at all, the same as an empty list. A category without methods is still
    // listed, with [0].
    const Case cases[] = {
        // An existing and a missing code: a special category of the one.
        {"M1,M9", {"专用做法 [1]|", "炒法 [2]|", "空类 [0]|", "蒸法 [1]|"}},
        {"M9", {"炒法 [2]|", "空类 [0]|", "蒸法 [1]|"}},
        {"", {"炒法 [2]|", "空类 [0]|", "蒸法 [1]|"}},
        {"M5", {"专用做法 [1]|", "炒法 [2]|", "空类 [0]|", "蒸法 [1]|"}},
    };
    for (const Case& c : cases) {
        special(c.remarkZY);
        open();
        EXPECT_EQ(rows(screen->zuofaleibieTableView()), c.methods) << qPrintable(c.remarkZY);
    }
    EXPECT_EQ(rows(screen->kouweileibieTableView()), QStringList({"辣度 [2]|", "口感 [2]|"}));
    EXPECT_EQ(rows(screen->yaoqiuleibieTableView()), QStringList({"速度 [2]|"}));
    // Serving modes have no categories above them, so their rows are options with a tick from the
    // start.
    EXPECT_EQ(rows(screen->qicaifangshiTableView()), QStringList({"先上||0", "后上||0"}));
    auto* row = qobject_cast<TableViewCell*>(screen->zuofaleibieTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row && row->accessoryView());
    EXPECT_EQ(row->reuseIdentifier(), "zuofaleibie");
    EXPECT_EQ(screen->zuofaleibieTableView()->rectForRowAtIndexPath({0, 1}).height(), 50);
}

TEST_P(CustomFeesChoicesTest, SurchargeTextsAndTheMakeFee) {
    add("2");
    open();
    panel(1);
    tapRow(screen->zuofaleibieTableView(), 0);
    ASSERT_TRUE(screen->zuofaTableView());
    // The list of options takes the place of the categories, which come back with the back button.
    EXPECT_FALSE(screen->zuofaleibieTableView()->isVisible());
    // Per portion with the flag 1 names the unit.
    EXPECT_EQ(rows(screen->zuofaTableView()), QStringList({"爆炒|每份加价¥3|0", "清炒|加价¥2|0"}));
    tapRow(screen->zuofaTableView(), 0);
    tapRow(screen->zuofaTableView(), 1);
    EXPECT_EQ(rows(screen->zuofaTableView()), QStringList({"爆炒|每份加价¥3|1", "清炒|加价¥2|1"}));
    EXPECT_EQ(synopsis(), ""); // a tap does not name it yet
    // Going back is what commits the ticks: the list and its button are removed, and then the
    // names and the fee appear.
    tap(screen->backButton(CustomFeesView::zuofaBackTag), pointer());
    EXPECT_FALSE(screen->zuofaTableView());
    EXPECT_FALSE(screen->backButton(CustomFeesView::zuofaBackTag));
    EXPECT_EQ(synopsis(), "爆炒,清炒");
    // The amount is 2, so 爆炒 at 3 per portion costs 6 and 清炒 adds 2 once. The dish itself is 25.6,
    // which makes 33.6 with the 8.
    EXPECT_EQ(screen->feesAddPriceLabel()->text(), "+¥8"); // 3 x 2 + 2
    EXPECT_EQ(screen->feesJineLabel()->text(), "¥33.6");
    // The flag 2 shows no unit but is charged per portion.
    tapRow(screen->zuofaleibieTableView(), 2);
    EXPECT_EQ(rows(screen->zuofaTableView()), QStringList({"清蒸|加价¥3|0"}));
    tapRow(screen->zuofaTableView(), 0);
    // Does by a direct call what the back button did above. 清蒸 adds 3 x 2 = 6 to the 8.
    screen->saveZuofa();
    EXPECT_EQ(screen->feesAddPriceLabel()->text(), "+¥14");
    ASSERT_TRUE(screen->saveNowFees());
    // Codes from several categories are stored in one field, in the order of the lists and not by
    // category. value(0) gives an empty line if nothing was saved, so the comparison fails without
    // a crash.
    EXPECT_EQ(lines().value(0).manufacture, "M1,M2,M3");
    EXPECT_EQ(lines().value(0).addMakeFee, "14");
    EXPECT_EQ(lines().value(0).remark, "爆炒,清炒,清蒸");
}

TEST_F(CustomFeesChoicesTest, AFeeBelowOneIsNotShownButCounted) {
    struct Case {
        QString makeFee;
        QString relate;
        QString label;
        QString total;
    };
    // The dish costs 25.6 for 2 portions. A fee of 0.5 has no label but makes 26.1, and "abc"
    // counts as zero. An empty or unknown flag charges once, 28.6, while the flag 1 charges per
    // portion: 1 x 2 gives 27.6.
    const Case cases[] = {
        {"0.5", "0", "", "¥26.1"},  {"abc", "1", "", "¥25.6"},  {"3", "", "+¥3", "¥28.6"},
        {"3", "x", "+¥3", "¥28.6"}, {"1", "1", "+¥2", "¥27.6"},
    };
    for (const Case& c : cases) {
        DBManufacture::clear();
        DBManufacture::insert({"M1", "爆炒", "bc", "0", "MT1", c.relate, c.makeFee, "1"});
        DBChooseFees::clear();
        EChooseFees line = billLine("D1", currentBill(), "2");
        // The line already has the method when the view opens, so the fee is worked out on
        // loading, without a tap.
        line.manufacture = "M1";
        insertLine(line);
        open();
        EXPECT_EQ(screen->feesAddPriceLabel()->text(), c.label) << qPrintable(c.makeFee + " " + c.relate);
        EXPECT_EQ(screen->feesJineLabel()->text(), c.total) << qPrintable(c.makeFee + " " + c.relate);
    }
}

TEST_P(CustomFeesChoicesTest, AMethodInTwoCategoriesIsOneChoice) {
    special("M1");
    EChooseFees line = billLine("D1", currentBill(), "1");
    line.manufacture = "M1,M2";
    insertLine(line);
    open();
    // M1 is in the special category and in its own type's, and is shown as chosen in both.
    // Everywhere else it counts once: the fee is 3 + 2 = 5 and not 8, and the code is saved once.
    EXPECT_EQ(rows(screen->zuofaleibieTableView()).mid(0, 2),
              QStringList({"专用做法 [1]|爆炒", "炒法 [2]|爆炒,清炒"}));
    EXPECT_EQ(synopsis(), "爆炒,清炒");
    EXPECT_EQ(screen->feesAddPriceLabel()->text(), "+¥5");
    ASSERT_TRUE(screen->saveNowFees());
    EXPECT_EQ(lines().value(0).manufacture, "M1,M2");
    EXPECT_EQ(lines().value(0).addMakeFee, "5");
    // Unticked in the special list, it goes from its type's list too.
    panel(1);
    tapRow(screen->zuofaleibieTableView(), 0);
    tapRow(screen->zuofaTableView(), 0);
    tap(screen->backButton(CustomFeesView::zuofaBackTag), pointer());
    EXPECT_EQ(rows(screen->zuofaleibieTableView()).mid(0, 2),
              QStringList({"专用做法 [1]|", "炒法 [2]|清炒"}));
    // The code goes as soon as the list is committed, before anything is saved to the line.
    EXPECT_EQ(screen->manufactureText(), "M2");
    EXPECT_EQ(synopsis(), "清炒");
}

TEST_P(CustomFeesChoicesTest, ServingModeChosenAndTakenBack) {
    add("1");
    open();
    panel(2);
    tapRow(screen->qicaifangshiTableView(), 0);
    EXPECT_EQ(synopsis(), "先上"); // this tap shows at once
    // Just one serving mode can be set, so the second tap replaces the first. Tapping the ticked
    // one again takes it back, and the line is then saved with an empty mode.
    tapRow(screen->qicaifangshiTableView(), 1);
    EXPECT_EQ(rows(screen->qicaifangshiTableView()), QStringList({"先上||0", "后上||1"}));
    EXPECT_EQ(screen->servingModeText(), "S2");
    tapRow(screen->qicaifangshiTableView(), 1);
    EXPECT_EQ(synopsis(), "");
    ASSERT_TRUE(screen->saveNowFees());
    EXPECT_EQ(lines().value(0).servingMode, "");
}

TEST_P(CustomFeesChoicesTest, SingleAndMultipleChoiceTastesAndRequests) {
    add("1");
    open();
    panel(3);
    tapRow(screen->kouweileibieTableView(), 0); // single choice
    ASSERT_TRUE(screen->backButton(CustomFeesView::kouweiBackTag));
    tapRow(screen->kouweiTableView(), 0);
    // In a single-choice category the second tap moves the tick, so 微辣 is dropped. In the
    // multiple-choice category below both ticks stay.
    tapRow(screen->kouweiTableView(), 1);
    EXPECT_EQ(rows(screen->kouweiTableView()), QStringList({"微辣||0", "中辣||1"}));
    tap(screen->backButton(CustomFeesView::kouweiBackTag), pointer());
    tapRow(screen->kouweileibieTableView(), 1); // multiple choice
    tapRow(screen->kouweiTableView(), 0);
    tapRow(screen->kouweiTableView(), 1);
    EXPECT_EQ(rows(screen->kouweiTableView()), QStringList({"脆||1", "软||1"}));
    panel(4); // the switch commits
    EXPECT_FALSE(screen->kouweiTableView());
    EXPECT_EQ(rows(screen->kouweileibieTableView()), QStringList({"辣度 [2]|中辣", "口感 [2]|脆,软"}));
    tapRow(screen->yaoqiuleibieTableView(), 0);
    tapRow(screen->yaoqiuTableView(), 1);
    tap(screen->backButton(CustomFeesView::yaoqiuBackTag), pointer());
    EXPECT_EQ(synopsis(), "中辣,脆,软,打包");
    ASSERT_TRUE(screen->saveNowFees());
    // Both taste categories share one field: K2 comes from the first, K3 and K4 from the second.
    // Requests have their own field, but the remark has the names of both, tastes first.
    EXPECT_EQ(lines().value(0).taste, "K2,K3,K4");
    EXPECT_EQ(lines().value(0).request, "R2");
    EXPECT_EQ(lines().value(0).remark, "中辣,脆,软,打包");
}

TEST_P(CustomFeesChoicesTest, TheSearchTicksTheCategoriesAndOffersOnlyTheirMethods) {
    add("1");
    open();
    // The box gets its focus from the tap, and the typed keys need an active window, so this comes
    // before them.
    activate();
    panel(1);
    tap(screen->zuofaFindTextView(), pointer());
    InputDriver(screen.get(), pointer()).type("c");
    EXPECT_EQ(screen->zuofaFindTextView()->text(), "c");
    ASSERT_TRUE(screen->zuofaFindTableView());
    // "mc" (秘炒) is in no category.
    EXPECT_EQ(rows(screen->zuofaFindTableView()), QStringList({"爆炒|每份加价¥3|0", "清炒|加价¥2|0"}));
    EXPECT_TRUE(screen->backButton(CustomFeesView::zuofaFindBackTag));
    // A tick in the search results is the same choice as one in the category's own list. Going
    // back commits it, closes the results, empties the box and shows the categories again.
    tapRow(screen->zuofaFindTableView(), 1);
    EXPECT_EQ(rows(screen->zuofaFindTableView()), QStringList({"爆炒|每份加价¥3|0", "清炒|加价¥2|1"}));
    tap(screen->backButton(CustomFeesView::zuofaFindBackTag), pointer());
    EXPECT_FALSE(screen->zuofaFindTableView());
    EXPECT_FALSE(screen->backButton(CustomFeesView::zuofaFindBackTag));
    EXPECT_TRUE(screen->zuofaleibieTableView()->isVisible());
    EXPECT_EQ(screen->zuofaFindTextView()->text(), "");
    EXPECT_EQ(synopsis(), "清炒");
    // Quotes and wildcards go to the bound query as they are.
    const QStringList all = {"爆炒|每份加价¥3|0", "清炒|加价¥2|1", "清蒸|加价¥3|0"};
    // The quote is searched for as a character and finds nothing instead of breaking the query.
    // "%" and "_" still act as wildcards and list all methods that are in a category; 清炒 shows its
    // tick from before.
    for (const auto& [text, found] : {std::pair{QString("'"), QStringList()}, std::pair{QString("%"), all},
                                      std::pair{QString("_"), all}}) {
        tap(screen->zuofaFindTextView(), pointer());
        InputDriver(screen.get(), pointer()).type(text);
        ASSERT_TRUE(screen->zuofaFindTableView()) << qPrintable(text);
        EXPECT_EQ(rows(screen->zuofaFindTableView()), found) << qPrintable(text);
        // Closes the results so that the next text starts a search of its own.
        screen->saveZuofaFind();
    }
}

TEST_P(CustomFeesChoicesTest, TheTextBoxes) {
    add("1");
    open();
    activate();
    panel(1);
    TextView* custom = screen->zuofaTextView();
    EXPECT_EQ(custom->text(), "");
    EXPECT_EQ(custom->placeholder(), "自定义做法");
    EXPECT_EQ(screen->zuofaFindTextView()->placeholder(), "搜索");
    InputDriver input(screen.get(), pointer());
    tap(custom, pointer());
    ASSERT_TRUE(custom->hasFocus());
    // The box holds 50 characters and cuts off the rest, here 5. After one Backspace there is room
    // for one, so of "bc" only the b is taken.
    input.type(QString(55, 'a'));
    EXPECT_EQ(custom->text(), QString(50, 'a'));
    input.key(Qt::Key_Backspace);
    input.type("bc");
    EXPECT_EQ(custom->text(), QString(49, 'a') + "b");
    // A selection is replaced even at the limit.
    custom->selectAll();
    input.type("x");
    EXPECT_EQ(custom->text(), "x");
    // Return ends the editing and adds no line break to the text.
    input.key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(custom->hasFocus());
    EXPECT_EQ(custom->text(), "x");

    tap(screen->zuofaFindTextView(), pointer());
    // The search box has a lower limit of 10.
    input.type(QString(12, 'z'));
    EXPECT_EQ(screen->zuofaFindTextView()->text(), QString(10, 'z'));

    // The text ends with the box's placeholder words. They are taken off for tempMake, which is
    // saved as "少盐", but stay in the synopsis and the remark.
    custom->setText("少盐自定义做法");
    screen->saveNowFees();
    panel(3);
    tapRow(screen->kouweileibieTableView(), 0);
    tapRow(screen->kouweiTableView(), 0);
    screen->saveKouwei();
    EXPECT_EQ(synopsis(), "微辣,少盐自定义做法");
    ASSERT_TRUE(screen->saveNowFees());
    EXPECT_EQ(lines().value(0).tempMake, "少盐");
    EXPECT_EQ(lines().value(0).remark, "微辣,少盐自定义做法");
}

TEST_F(CustomFeesChoicesTest, ALinesSavedChoicesReloadUnchanged) {
    special("M1");
    EChooseFees line = billLine("D1", currentBill(), "2");
    line.servingMode = "S2";
    line.manufacture = "M2,M9,M3";
    line.taste = "K1,K9,K3,K4";
    line.request = "R2";
    line.tempMake = "少油";
    insertLine(line);
    // A second line gives the view a second tab to change to and back from.
    const QString other = add("1");
    open();
    // The order is fixed: serving mode, methods, tastes, requests, own text. remarkString() is the
    // same without the serving mode, which has a field of its own.
    EXPECT_EQ(synopsis(), "后上,清炒,清蒸,微辣,脆,软,打包,少油");
    EXPECT_EQ(screen->remarkString(), "清炒,清蒸,微辣,脆,软,打包,少油");
    ASSERT_TRUE(screen->saveNowFees());
    const EChooseFees saved = lines().value(0);
    EXPECT_EQ(saved.servingMode, "S2");
    EXPECT_EQ(saved.manufacture, "M2,M3"); // codes that are gone stay out
    EXPECT_EQ(saved.taste, "K1,K3,K4");
    EXPECT_EQ(saved.request, "R2");
    EXPECT_EQ(saved.tempMake, "少油");
    EXPECT_EQ(saved.addMakeFee, "8"); // 2 + 3 x 2
    // Another line loads its own (none), and back again.
    screen->selectChoose(screen->tabButton(1));
    EXPECT_EQ(synopsis(), "");
    EXPECT_EQ(screen->zuofaTextView()->text(), "");
    screen->selectChoose(screen->tabButton(0));
    EXPECT_EQ(synopsis(), "后上,清炒,清蒸,微辣,脆,软,打包,少油");
    (void)other;
}

// One handler serves all three back buttons and tells them apart by tag. The case calls it
// directly, without opening the panels.
TEST_F(CustomFeesChoicesTest, BackButtonsByTag) {
    add("1");
    open();
    struct Case {
        TableView* categories;
        int tag;
    };
    const Case cases[] = {
        {screen->zuofaleibieTableView(), CustomFeesView::zuofaBackTag},
        {screen->kouweileibieTableView(), CustomFeesView::kouweiBackTag},
        {screen->yaoqiuleibieTableView(), CustomFeesView::yaoqiuBackTag},
    };
    for (const Case& c : cases) {
        screen->didSelectRowAtIndexPath(c.categories, {0, 0});
        Button* back = screen->backButton(c.tag);
        ASSERT_TRUE(back) << c.tag;
        // Asks whether the list would be visible if its panel were. isVisible() would be false for
        // a list in a panel that isn't open, whatever the handler did.
        EXPECT_FALSE(c.categories->isVisibleTo(c.categories->parentWidget()));
        screen->backButtonClick(back);
        // The button removes itself with its list, so back must not be used after the click.
        EXPECT_FALSE(screen->backButton(c.tag)) << c.tag;
        EXPECT_TRUE(c.categories->isVisibleTo(c.categories->parentWidget())) << c.tag;
    }
}

TEST_F(CustomFeesChoicesTest, RenderedInBothOrientations) {
    special("M1");
    EChooseFees line = billLine("D1", currentBill(), "2");
    line.manufacture = "M1";
    line.taste = "K1";
    insertLine(line);
    for (const int orientation : {1, 3}) {
        const QString o = orientation == 1 ? "portrait" : "landscape";
        open(orientation);
        for (int i = 1; i <= 4; ++i) {
            screen->buttonClick(screen->tabBarButton(i));
            EXPECT_TRUE(
                screen->grab().save(QString(renderDir() + "/terminal-choices-%1-%2.png").arg(o).arg(i)));
        }
        // The loop ended on the requests, so the methods have to be shown again. Row 1 is the
        // ordinary category, as the special one for M1 takes row 0.
        screen->buttonClick(screen->tabBarButton(1));
        screen->didSelectRowAtIndexPath(screen->zuofaleibieTableView(), {0, 1});
        EXPECT_TRUE(screen->grab().save(QString(renderDir() + "/terminal-choices-%1-items.png").arg(o)));
        screen->zuofaFindTextView()->setText("c");
        // The signal is emitted by hand so that the search runs without focus or typed keys.
        Q_EMIT screen->zuofaFindTextView()->textEdited("c");
        EXPECT_TRUE(screen->grab().save(QString(renderDir() + "/terminal-choices-%1-search.png").arg(o)));
    }
}
