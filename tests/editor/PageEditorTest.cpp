// The page editor of the layout editor on the small layout copy of the
// layout editor's tests: filling slots, the slot panel, closing with the
// completeness check, and the picture-and-video list.
#include "PageSettingsFixture.h"

#include "editor/PageDishList.h"
#include "editor/PageEditorView.h"
#include "editor/PagePictureList.h"
#include "editor/QvCellView.h"
#include "platform/SegmentedControl.h"
#include "platform/Switch.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "store/SettingsPageCleanup.h"

#include <QAbstractButton>
#include <QImageReader>

using platform::TableViewCell;

namespace {

// Keeps the order of the list, so comparing the result with a QStringList checks the sorting as
// well as which dishes are in it.
QStringList codesOf(const QList<ESettingsFees>& list) {
    QStringList codes;
    for (const ESettingsFees& fees : list)
        codes << fees.code;
    return codes;
}

// Gives "page/slot/category" as stored in the database, so a dish in slot 1 of page 4 reads
// "4/1/T2" and an unplaced one "0/0/T2". A code that is not found gives "-", which keeps a lost
// dish apart from an unplaced one.
QString placeOf(const QString& code) {
    const auto fees = DBSettingsFees::findCode(code);
    return fees ? QString(fees->pageCode + "/" + fees->sortno + "/" + fees->typeCode) : QString("-");
}

// The format is passed explicitly, so the bytes are JPEG whatever the name says. A failed ASSERT
// leaves only this helper: the calling test is marked as failed but runs on.
void writePicture(const QString& name) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picturePath(name), "JPG"));
}

} // namespace

// Each TEST_P body runs once with the mouse and once with touch. The parameter is read only
// through pointer(), which open() calls, so a plain TEST_F on this class has to use make() and
// choose() instead and do without the driver.
class PageEditorTest : public PageSettingsTest, public ::testing::WithParamInterface<Pointer> {
protected:
    // The driver was built on the raw editor pointer, so it goes before the base class destroys
    // the editor.
    void TearDown() override {
        driver.reset();
        PageSettingsTest::TearDown();
    }
    void open(int orientation = 1) {
        make(orientation);
        choose("T2");
        driver = std::make_unique<InputDriver>(editor.get(), pointer());
    }
    Pointer pointer() const { return testing::TestWithParam<Pointer>::GetParam(); }
    // A page of the style added to T2: it becomes page 4, after page 3.
    void addPage(int style) {
        // Same number as the tag in the fixture's chooserButton() with position 0: style 4 gives
        // 1004, style 7 gives 1007.
        editor->selectPageMode(1000 + style);
        settle();
        ASSERT_NE(panel(), nullptr);
        ASSERT_EQ(panel()->alertPage().code, "4");
    }
    // The page cell at the grid position, tapped.
    void openPage(int position) {
        // Positions count from 0 while page codes start at 1, so position 2 opens page 3. The
        // point is computed in content coordinates and converted for the viewport that receives
        // the tap; the offset moves it from the corner of the cell to its inside.
        QvGridView* grid = editor->qvGridView();
        driver->tap(grid->scrollView()->viewport(),
                    grid->scrollView()->fromContent(
                        grid->layoutStrategy()->originForItemAtPosition(position) + QPointF(86, 100)));
        ASSERT_NE(panel(), nullptr);
    }
    PageEditorView* panel() const { return editor->fullView(); }
    // Slots count from 1. The rectangle is computed afresh from the style of the open page and the
    // current orientation, so it stays right after a turn or another page; it needs an open
    // panel().
    QRectF slot(int n) const {
        return BaseHelper::getPageModeRectWithPageMode(BaseHelper::intValue(panel()->alertPage().mode), n,
                                                       panel()->qvCellView()->orientMode());
    }
    void tapSlot(int n) {
        // Apart from any tap before, so no two make a double tap.
        driver->pause(600);
        driver->tap(panel()->qvCellView(), slot(n).topLeft() + QPointF(12, 12));
        Scheduler::advance(0);
    }
    // The dish list's row of the dish, tapped.
    void chooseInList(const QString& code) {
        // The row is looked up in the list's own array, because a dish that is not offered gives
        // -1 and must stop here instead of asking the table for a row that does not exist. After
        // flush() neither list nor cell is used again, since deferred deletions have run by then.
        PageDishList* list = panel()->selectView();
        ASSERT_NE(list, nullptr);
        const int row = int(codesOf(list->selectFeesArray()).indexOf(code));
        ASSERT_GE(row, 0) << code.toStdString();
        QWidget* cell = list->selectFeesTableView()->cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        driver->tap(cell);
        flush();
    }
    // A dish for the slot through the panel: the list, or the properties and then the list.
    void fill(int n, const QString& code) {
        // An empty slot opens the dish list at once, while a filled one shows the properties first
        // and needs the extra tap on feesSetButton().
        tapSlot(n);
        if (!panel()->selectView()) {
            ASSERT_NE(panel()->feesSetButton(), nullptr);
            driver->tap(panel()->feesSetButton());
            flush();
        }
        chooseInList(code);
        // The slot panel is 500 wide at the right edge, so it starts at x = 268 in portrait and
        // 524 in landscape. x = 20 is therefore on the dimmed page beside it.
        driver->tap(panel()->backButton(), QPointF(20, 500));
        flush();
        EXPECT_FALSE(panel()->isSlotPanelOpen());
    }
    void closeEditor() {
        driver->tap(editor->fullCloseButton());
        settle();
        flush();
        EXPECT_EQ(panel(), nullptr);
    }
    // Scheduled work runs first, so widgets it hands to deleteLater() are deleted in the same
    // call. The deferred deletions have to be asked for by type, because the test never returns to
    // an event loop that would carry them out.
    static void flush() {
        Scheduler::advance(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The flag for changed pages. Tests set it to "0" just before the step they look at, so a "1"
    // afterwards comes from that step and not from the preparation.
    static QString changed() { return DBSetting::value("页设置状态"); }
    // Page "0" with slot 0 means unplaced. The dishes count as having a picture, so lists that
    // demand one offer them too.
    static void addUnplaced(const QStringList& codes) {
        for (const QString& code : codes)
            DBSettingsFees::insert(dish(code, "T2", "0", 0, "1"));
    }

    std::unique_ptr<InputDriver> driver;
};

TEST_P(PageEditorTest, OpensWithTitlePageViewAndTheSlotPanelSlidesIn) {
    for (int orientation : {1, 3}) {
        open(orientation);
        openPage(0);
        const bool portrait = orientation == 1;
        const qreal w = portrait ? 768 : 1024;
        EXPECT_EQ(View::frame(panel()), QRectF(QPointF(0, 0), PageSettingsView::screenSize(orientation)));
        EXPECT_EQ(View::frame(panel()->qvCellView()),
                  portrait ? QRectF(47, 79, 674, 910) : QRectF(48.5, 78, 928, 656));
        EXPECT_EQ(panel()->qvCellView()->mode(), 1);
        EXPECT_EQ(panel()->qvCellView()->qvCellViewDelegate(), static_cast<QvCellViewDelegate*>(panel()));
        // Only direct children are searched, so a label deeper inside the page view or the panel
        // cannot be taken for the title.
        const auto* title = editor->fullCloseButton()->parentWidget()->findChild<platform::Label*>(
            QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), "第 1 页");
        EXPECT_EQ(View::frame(title), QRectF((w - 200) / 2, 3, 200, 48));

        // A filled slot shows the properties of its dish.
        DBSetting::updateWithItem("页设置状态", "0");
        tapSlot(1);
        // Touching a slot of an existing page is enough to raise the flag, before anything is
        // chosen.
        EXPECT_EQ(changed(), "1");
        EXPECT_EQ(panel()->selectPageCode(), "1");
        EXPECT_EQ(panel()->selectFeesSortno(), "1");
        EXPECT_TRUE(panel()->isSlotPanelOpen());
        EXPECT_EQ(View::frame(panel()->showView()), QRectF(w - 500, 0, 500, portrait ? 1004 : 748));
        EXPECT_EQ(panel()->showView()->backgroundColor(), QColor(225, 228, 233));
        EXPECT_DOUBLE_EQ(View::alpha(panel()->backView()), 1.0);
        ASSERT_NE(panel()->propertyView(), nullptr);
        EXPECT_EQ(panel()->feesSetLabel()->text(), "菜P1a");
        EXPECT_EQ(panel()->feesStatusSegmentedControl()->selectedIndex(), 0);
        EXPECT_EQ(panel()->feesStatusSegmentedControl()->titleWidth(), 70);
        EXPECT_FALSE(panel()->recommendSwitch()->isOn());

        // A touch on the dimmed page closes the panel; the page takes taps again.
        driver->press(panel()->backButton(), QPointF(20, 500));
        EXPECT_FALSE(panel()->isSlotPanelOpen());
        driver->release(panel()->backButton(), QPointF(20, 500));
        flush();
        // The closed panel is parked just beyond the right edge, at x = 768 or 1024, not
        // destroyed. Animations are instant in the fixture, so the end position can be read
        // straight away.
        EXPECT_EQ(View::frame(panel()->showView()).x(), w);
        EXPECT_FALSE(panel()->backView()->isVisible());
        tapSlot(2);
        EXPECT_EQ(panel()->selectFeesSortno(), "2");

        // Turned with the panel open: the page view and the panel follow.
        const int turned = portrait ? 3 : 1;
        const QSizeF screen = PageSettingsView::screenSize(turned);
        // The editor gets its new size first, then the call for the new orientation lays out its
        // contents.
        editor->resize(screen.toSize());
        editor->reSetFrameWithInterfaceOrientation(turned);
        EXPECT_EQ(View::frame(panel()), QRectF(QPointF(0, 0), screen));
        EXPECT_EQ(View::frame(panel()->qvCellView()),
                  portrait ? QRectF(48.5, 78, 928, 656) : QRectF(47, 79, 674, 910));
        EXPECT_EQ(View::frame(panel()->showView()), QRectF(screen.width() - 500, 0, 500, screen.height()));
        EXPECT_EQ(View::frame(editor->fullCloseButton()).x(), screen.width() - 61);
        EXPECT_TRUE(panel()->backView()->isVisible());
        // Driver first, then the editor it points to; the next round's open() builds both again.
        driver.reset();
        editor.reset();
    }
}

TEST_P(PageEditorTest, ANewTwoPicturePageWithOneDishIsDroppedAtClosing) {
    open();
    addPage(1);
    // Set after the page was added, so only the filling and the closing are measured.
    DBSetting::updateWithItem("页设置状态", "0");
    fill(1, "U1");
    EXPECT_EQ(placeOf("U1"), "4/1/T2");
    // Filling a slot of a page that is still new leaves the flag alone, unlike the same step on an
    // existing page.
    EXPECT_EQ(changed(), "0");
    closeEditor();
    EXPECT_EQ(book(), QStringList({"1:T2:1", "2:T2:1", "3:T2:1", "4:T3:1", "5:T3:1"}));
    EXPECT_EQ(placeOf("U1"), "0/0/T2");
    // While the new page was number 4, the pages of T3 had moved up by one. Dropping it must move
    // them back together with their dishes and thumbnails, or P4a would stay on page 5.
    EXPECT_EQ(placeOf("P4a"), "4/1/T3");
    EXPECT_EQ(thumbnails(),
              (QMap<int, QByteArray>{
                  {1, thumbs[1]}, {2, thumbs[2]}, {3, thumbs[3]}, {4, thumbs[4]}, {5, thumbs[5]}}));
    // The grid has one item more than T2 has pages, and its label is empty.
    EXPECT_EQ(labels(), QStringList({"1", "2", "3", ""}));
    EXPECT_EQ(changed(), "0");
}

TEST_P(PageEditorTest, ANewFourPicturePageWithFourDishesIsKeptWithItsThumbnail) {
    addUnplaced({"V1", "V2"});
    open();
    addPage(4);
    DBSetting::updateWithItem("页设置状态", "0");
    const QStringList codes = {"U1", "U2", "V1", "V2"};
    for (int n = 1; n <= 4; ++n)
        fill(n, codes[n - 1]);
    EXPECT_EQ(changed(), "0");
    closeEditor();
    EXPECT_EQ(book(), QStringList({"1:T2:1", "2:T2:1", "3:T2:1", "4:T2:4", "5:T3:1", "6:T3:1"}));
    QImageReader reader(picturePath("sp4.jpg"));
    // The size of the page view in portrait, so the file was made from the page; the fixture's own
    // thumbnails are 67 by 91.
    EXPECT_EQ(reader.size(), QSize(674, 910));
    EXPECT_FALSE(reader.read().isNull());
    // The thumbnail of the old page 4 moved along with its page to number 5 and was not
    // overwritten.
    EXPECT_EQ(bytesOf("sp5.jpg"), thumbs[4]);
    EXPECT_EQ(labels(), QStringList({"1", "2", "3", "4", ""}));
    // Keeping the new page raises the flag at closing, not the filling before it.
    EXPECT_EQ(changed(), "1");
}

TEST_P(PageEditorTest, CompletenessFollowsThePageStyle) {
    writePicture("ph3.jpg");
    // Style 5 is complete only with nine dishes. The same nine serve every case, which works
    // because dropping a page makes its dishes unplaced again.
    for (int i = 1; i <= 9; ++i)
        addUnplaced({QString("N%1").arg(i)});
    open();
    // Style 6 is kept with a single dish; style 5 is dropped with eight and kept with nine. Style
    // 7 needs a picture that exists: "3" has ph3.jpg, while "4" names one without a file and is
    // dropped like an empty name.
    const struct {
        int style;
        int dishes;
        QString imageName;
        bool kept;
    } cases[] = {
        {6, 1, "", true},  {5, 8, "", false}, {5, 9, "", true},
        {7, 0, "", false}, {7, 0, "3", true}, {7, 0, "4", false},
    };
    for (const auto& c : cases) {
        addPage(c.style);
        // Written straight to the database while the editor is open, so the check at closing has
        // to go by the stored rows and not by what the page editor has seen.
        for (int n = 1; n <= c.dishes; ++n)
            ASSERT_TRUE(DBSettingsFees::updataWithCode(QString("N%1").arg(n), "4", QString::number(n)));
        if (!c.imageName.isEmpty())
            ASSERT_TRUE(DBSettingsPage::updataWithPageCode("4", c.imageName));
        closeEditor();
        const auto page = DBSettingsPage::findCode("4");
        ASSERT_TRUE(page.has_value());
        // A page 4 exists either way: the new one of T2, or the first page of T3 after it has
        // moved back. Its category tells which.
        EXPECT_EQ(page->typeCode == "T2", c.kept) << c.style << " " << c.dishes;
        if (!c.kept)
            continue;
        // The start-up walk agrees with the editor.
        EXPECT_EQ(SettingsPageCleanup::dropPages(&SettingsPageCleanup::isFinished), 0) << c.style;
        // Takes the kept page out again, so the next case also starts with five pages and its new
        // page becomes number 4.
        ASSERT_TRUE(SettingsPageCleanup::dropPage(*page));
        EXPECT_EQ(book(), QStringList({"1:T2:1", "2:T2:1", "3:T2:1", "4:T3:1", "5:T3:1"}));
    }
}

TEST_P(PageEditorTest, ChoosingForAFilledSlotAndSetMealsComingAndGoing) {
    open();
    openPage(0);
    DBSetting::updateWithItem("页设置状态", "0");
    tapSlot(1);
    driver->tap(panel()->feesSetButton());
    flush();
    ASSERT_NE(panel()->selectView(), nullptr);
    // Unplaced dishes of T2 with a picture, and the set meal of every category.
    EXPECT_EQ(codesOf(panel()->selectView()->selectFeesArray()), QStringList({"U1", "U2", "S1"}));
    chooseInList("S1");
    // Placing the set meal changes its category from "TC" to that of the page. The dish it
    // replaces becomes unplaced but keeps T2.
    EXPECT_EQ(placeOf("S1"), "1/1/T2");
    EXPECT_EQ(placeOf("P1a"), "0/0/T2");
    EXPECT_EQ(changed(), "1");
    ASSERT_NE(panel()->propertyView(), nullptr);
    EXPECT_EQ(panel()->feesSetLabel()->text(), "菜S1");
    EXPECT_FALSE(codesOf(DBSettingsFees::findLikeIsNOSet("", "T3", 1)).contains("S1"));

    // Back out again: the set meal returns to every category.
    driver->tap(panel()->feesSetButton());
    flush();
    // P1a can be chosen again because the exchange before made it unplaced. S1 then gets "TC"
    // back, not the T2 it had on the page.
    chooseInList("P1a");
    EXPECT_EQ(placeOf("P1a"), "1/1/T2");
    EXPECT_EQ(placeOf("S1"), "0/0/TC");
    EXPECT_TRUE(codesOf(DBSettingsFees::findLikeIsNOSet("", "T3", 1)).contains("S1"));
}

TEST_P(PageEditorTest, TheSearchNarrowsTheListAndTakesAnyTextAsData) {
    DBSettingsFees::insert(dish("X12", "T2", "0", 0, "1"));
    ESettingsFees named = dish("Y9", "T2", "0", 0, "1");
    named.name = "鱼12";
    DBSettingsFees::insert(named);
    open();
    openPage(0);
    tapSlot(1);
    driver->tap(panel()->feesSetButton());
    flush();
    PageDishList* list = panel()->selectView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->feesSearch()->placeholderText(), "请输入菜品助记码或名称");
    // "12" finds X12 by its code and Y9 by its name 鱼12, and "u" finds the capital U1 and U2. The
    // quotes and the SQL text match nothing; the empty text comes last because its full list
    // proves that the table is still there.
    const struct {
        QString text;
        QStringList codes;
    } cases[] = {
        {"12", {"X12", "Y9"}},
        {"u", {"U1", "U2"}},
        {"'\"", {}},
        {"'); DROP TABLE TabSettingsFees; --", {}},
        {"", {"U1", "U2", "S1", "X12", "Y9"}},
    };
    driver->tap(list->feesSearch());
    for (const auto& c : cases) {
        // With everything selected, the typed text replaces the previous case. Typing an empty
        // text would send no key at all, hence Backspace, which deletes the selection.
        list->feesSearch()->selectAll();
        if (c.text.isEmpty())
            driver->key(Qt::Key_Backspace);
        else
            driver->type(c.text);
        EXPECT_EQ(codesOf(list->selectFeesArray()), c.codes) << c.text.toStdString();
        EXPECT_EQ(list->selectFeesTableView()->numberOfRowsInSection(0), c.codes.size());
    }
}

// Runs once, without pointer and driver, because it calls the row text and the view's methods
// directly.
TEST_F(PageEditorTest, DishRowsFollowTheLanguageModeAndShowWhetherAPictureExists) {
    ESettingsFees fees = dish("D1", "T2", "0", 0);
    fees.oName = "Fish";
    fees.unit = "份";
    // Mode "1" shows the name and mode "2" the other name after two spaces. Mode "2" falls back to
    // the name when the other one is empty.
    const struct {
        QString mode;
        QString oName;
        QString text;
    } cases[] = {
        {"1", "Fish", "D1. 菜D1"}, {"2", "Fish", "D1.  Fish"}, {"2", "", "D1. 菜D1"},
        {"0", "Fish", ""},         {"0", "", "D1. 菜D1"},
    };
    for (const auto& c : cases) {
        fees.oName = c.oName;
        EXPECT_EQ(PageDishList::rowText(fees, c.mode), c.text) << c.mode.toStdString();
    }

    writePicture("hU2.jpg");
    make();
    choose("T2");
    editor->didTapOnItemAtIndex(editor->qvGridView(), 0);
    ASSERT_NE(panel(), nullptr);
    // Page 1 has dishes in slots 1 and 2 only, so slot 3 counts as empty and leads straight to the
    // dish list.
    panel()->touchPage("1", "3");
    PageDishList* list = panel()->selectView();
    ASSERT_NE(list, nullptr);
    auto* u1 = qobject_cast<TableViewCell*>(list->selectFeesTableView()->cellForRowAtIndexPath({0, 0}));
    auto* u2 = qobject_cast<TableViewCell*>(list->selectFeesTableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(u1 && u2);
    EXPECT_EQ(u1->textLabel()->text(), "U1. 菜U1");
    // Price and unit joined by a slash; the fixture's dishes have no unit, so nothing follows it.
    EXPECT_EQ(u1->detailTextLabel()->text(), "10/");
    // Both dishes are marked as having a picture in the database, but only hU2.jpg exists. The row
    // goes by the file, not by the column.
    EXPECT_FALSE(u1->hasImage());
    EXPECT_TRUE(u2->hasImage());
    EXPECT_EQ(u2->reuseIdentifier(), "feestablecell");
}

TEST_P(PageEditorTest, OnAListPageTheListOffersDishesWithoutPicturesAndASwipeUnplaces) {
    // The style comes first, then the page code: page 3 becomes a list page before the editor is
    // made.
    ASSERT_TRUE(DBSettingsPage::updataPageMode("6", "3"));
    open();
    openPage(2);
    DBSetting::updateWithItem("页设置状态", "0");
    tapSlot(3);
    ASSERT_NE(panel()->selectView(), nullptr);
    EXPECT_EQ(codesOf(panel()->selectView()->selectFeesArray()), QStringList({"U1", "U2", "U3", "S1"}));
    driver->tap(panel()->backButton(), QPointF(20, 500));
    flush();
    // Nothing was chosen, yet the flag is up, because the slot was touched on an existing page.
    EXPECT_EQ(changed(), "1");

    // The row of slot 2 swiped to the left on an existing page: unplaced, flagged.
    DBSetting::updateWithItem("页设置状态", "0");
    const QPointF start = slot(2).center();
    driver->swipe(panel()->qvCellView(), start, start + QPointF(-80, 0), 6);
    flush();
    EXPECT_EQ(placeOf("P3b"), "0/0/T2");
    EXPECT_EQ(changed(), "1");
}

TEST_P(PageEditorTest, MovingADishOnAnExistingPageExchangesAndFlags) {
    open();
    openPage(0);
    DBSetting::updateWithItem("页设置状态", "0");
    QvCellView* view = panel()->qvCellView();
    const QPointF from = slot(1).center(), to = slot(2).center();
    driver->press(view, from);
    // The finger or button rests before the first move, and the way is then covered in four steps,
    // so the view sees a drag and not a jump to the target.
    driver->hold(0.3);
    for (int i = 1; i <= 4; ++i)
        driver->move(view, from + (to - from) * i / 4.0);
    driver->release(view, to);
    flush();
    EXPECT_EQ(placeOf("P1a"), "1/2/T2");
    EXPECT_EQ(placeOf("P1b"), "1/1/T2");
    EXPECT_EQ(changed(), "1");
}

TEST_P(PageEditorTest, OrderingModeAndRecommendationWriteTheirColumns) {
    // Empties slot 2 for the second half of the test.
    ASSERT_TRUE(DBSettingsFees::updataWithCode("P1b", "0", "0"));
    open();
    openPage(0);
    tapSlot(1);
    platform::SegmentedControl* modes = panel()->feesStatusSegmentedControl();
    const QList<QAbstractButton*> segments = modes->findChildren<QAbstractButton*>();
    ASSERT_EQ(segments.size(), 3);
    // Segment 0 is selected at the start, so going 2, 1, 0 makes each tap a real change that has
    // to be written.
    for (int i : {2, 1, 0}) {
        driver->tap(segments[i]);
        EXPECT_EQ(DBSettingsFees::findCode("P1a")->pluralFlag, QString::number(i));
        EXPECT_EQ(modes->titleWidth(), 70);
    }
    driver->tap(panel()->recommendSwitch());
    EXPECT_EQ(DBSettingsFees::findCode("P1a")->recommend, "1");
    QWidget* slotView = View::viewWithTag(panel()->qvCellView(), QvCellView::slotTagBase + 1);
    ASSERT_NE(slotView, nullptr);
    // The mark is looked up once and checked again after the second tap, so switching the
    // recommendation must hide this widget and not replace it.
    QWidget* mark = View::viewWithTag(slotView, QvCellView::recommendMarkTag);
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isHidden());
    driver->tap(panel()->recommendSwitch());
    EXPECT_EQ(DBSettingsFees::findCode("P1a")->recommend, "0");
    EXPECT_TRUE(mark->isHidden());

    // Back from the list without a choice on an empty slot: inert controls.
    driver->tap(panel()->backButton(), QPointF(20, 500));
    flush();
    tapSlot(2);
    ASSERT_NE(panel()->selectView(), nullptr);
    driver->tap(panel()->selectView()->selectFeesBackButton());
    flush();
    ASSERT_NE(panel()->propertyView(), nullptr);
    EXPECT_EQ(panel()->feesSetLabel()->text(), "选择菜品");
    EXPECT_EQ(panel()->feesStatusSegmentedControl()->selectedIndex(), -1);
    // Without a dish in the slot there is no row to write to, so both controls must spring back
    // and pages, dishes and flag must stay as they are.
    const QStringList before = snapshot();
    driver->tap(panel()->feesStatusSegmentedControl()->findChildren<QAbstractButton*>()[1]);
    driver->tap(panel()->recommendSwitch());
    EXPECT_EQ(panel()->feesStatusSegmentedControl()->selectedIndex(), -1);
    EXPECT_FALSE(panel()->recommendSwitch()->isOn());
    EXPECT_EQ(snapshot(), before);
}

TEST_P(PageEditorTest, ThePictureListOffersVideosAndPicturesAndWritesTheChoice) {
    QFile video(picturePath("p1.mp4"));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    // The content is no film on purpose: the list has to recognise a video by its file name.
    video.write("not really a film");
    video.close();
    writePicture("p2.jpg");
    writePicture("ph5.jpg");
    open();
    addPage(7);
    // A tap anywhere on a picture-or-video page.
    driver->tap(panel()->qvCellView(), QPointF(300, 300));
    // A page of this style has no numbered slots, so the whole page answers as slot "0".
    EXPECT_EQ(panel()->selectFeesSortno(), "0");
    PagePictureList* list = panel()->selectPageView();
    ASSERT_NE(list, nullptr);
    // Numbers taken from p1.mp4, p2.jpg and ph5.jpg; both picture prefixes count.
    EXPECT_EQ(list->selectPageArray(), QStringList({"1", "2", "5"}));
    auto* first = qobject_cast<TableViewCell*>(list->selectPageTableView()->cellForRowAtIndexPath({0, 0}));
    auto* second = qobject_cast<TableViewCell*>(list->selectPageTableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(first && second);
    QWidget* badge = View::viewWithTag(first, PagePictureList::kBadgeTag);
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->findChild<platform::Label*>(), nullptr);
    EXPECT_EQ(badge->findChild<platform::Label*>()->text(), "视频文件");
    EXPECT_EQ(first->textLabel()->text(), QString(43, ' ') + "p1.mp4");
    EXPECT_EQ(first->backgroundColor(), QColor::fromRgbF(0.757f, 0.957f, 0.957f));
    EXPECT_EQ(second->textLabel()->text(), QString(10, ' ') + "p2.jpg");
    EXPECT_TRUE(second->hasImage());
    EXPECT_EQ(View::viewWithTag(second, PagePictureList::kBadgeTag), nullptr);

    driver->tap(list->selectPageTableView()->cellForRowAtIndexPath({0, 2}));
    flush();
    // The choice has to reach the stored page and also the copy held by the open page editor.
    EXPECT_EQ(DBSettingsPage::findCode("4")->imageName, "5");
    EXPECT_EQ(panel()->alertPage().imageName, "5");
    EXPECT_FALSE(panel()->isSlotPanelOpen());
    closeEditor();
    // Page 4 still belongs to T2, so it was kept: ph5.jpg exists, which makes the page complete.
    EXPECT_EQ(DBSettingsPage::findCode("4")->typeCode, "T2");
}

TEST_P(PageEditorTest, MissingPicturesAreAskedForAndRefreshPageLaysOutAgain) {
    open();
    openPage(0);
    // P1a has no portrait picture: its mark's download button asks for it.
    driver->tap(panel()->qvCellView(), panel()->qvCellView()->downloadButtonArea(1).center());
    // The view only passes the request on to the source, with the dish and the orientation or mode
    // number 1; the recording source downloads nothing.
    EXPECT_EQ(source.calls, QStringList({"downImage P1a 1"}));

    DBSetting::updateWithItem("FTP下载内容模式", "P1a");
    writePicture("P1a.jpg");
    QWidget* slotView = View::viewWithTag(panel()->qvCellView(), QvCellView::slotTagBase + 1);
    ASSERT_NE(View::viewWithTag(slotView, QvCellView::missingMarkTag), nullptr);
    editor->refreshPage();
    EXPECT_EQ(DBSetting::value("FTP下载内容模式"), "0");
    // Looked up again, because the refresh may either remove the mark or only hide it.
    QWidget* mark = View::viewWithTag(slotView, QvCellView::missingMarkTag);
    EXPECT_TRUE(mark == nullptr || mark->isHidden());
}

TEST_P(PageEditorTest, AFailingWriteDuringAChoiceLeavesTheSlotAsItWas) {
    open();
    openPage(0);
    tapSlot(1);
    driver->tap(panel()->feesSetButton());
    flush();
    // SQLite now refuses updates of U1 but not of P1a. Choosing U1 has to unplace P1a as well, so
    // an exchange without a rollback would leave half of the change behind.
    ASSERT_TRUE(DBHelper::exec("CREATE TRIGGER refuse BEFORE UPDATE ON TabSettingsFees WHEN NEW.Code = 'U1' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               {}, {"", "test trigger"}));
    const QStringList before = snapshot();
    // Earlier alerts are discarded, so the single one expected below belongs to the failed choice.
    alerts.clear();
    chooseInList("U1");
    EXPECT_EQ(snapshot(), before);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].title, "提示");
    EXPECT_EQ(alerts.shown()[0].message, "保存失败");
    EXPECT_EQ(alerts.shown()[0].buttons, QStringList({"好"}));
    EXPECT_EQ(placeOf("P1a"), "1/1/T2");
    // The list stays open after the failure, so another dish can be chosen.
    EXPECT_NE(panel()->selectView(), nullptr);
}

// The function turns the parameter into the end of the test name, such as
// OpensWithTitlePageViewAndTheSlotPanelSlidesIn/Mouse, instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Pointers, PageEditorTest, ::testing::Values(Pointer::Mouse, Pointer::Touch),
                         [](const auto& info) { return info.param == Pointer::Mouse ? "Mouse" : "Touch"; });

// Rendered for a person to look at: the page editor with each slot panel, in
// both orientations.
TEST_F(PageSettingsTest, RendersThePageEditorWithEachSlotPanel) {
    QFile video(picturePath("p1.mp4"));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.write("film");
    video.close();
    writePicture("p2.jpg");
    writePicture("P1a.jpg");
    for (int orientation : {1, 3}) {
        const QString suffix = orientation == 1 ? "portrait" : "landscape";
        make(orientation);
        choose("T2");
        editor->didTapOnItemAtIndex(editor->qvGridView(), 0);
        PageEditorView* panel = editor->fullView();
        ASSERT_NE(panel, nullptr);
        editor->grab().toImage().save(lookAtPath("page-editor-" + suffix + ".png"));
        panel->touchPage("1", "1");
        editor->grab().toImage().save(lookAtPath("page-editor-properties-" + suffix + ".png"));
        panel->feesSetClick();
        editor->grab().toImage().save(lookAtPath("page-editor-dishes-" + suffix + ".png"));
        // Leaves the dish list before the page editor is closed, then a page of style 7 is added
        // for the last panel.
        panel->backSelectFees();
        editor->closeFullClick();
        editor->selectPageMode(1007);
        ASSERT_NE(editor->fullView(), nullptr);
        // The code is asked from the open page and not fixed as "4", since each round ends without
        // closing its new page and the second one works on the same database.
        editor->fullView()->touchPage(editor->fullView()->alertPage().code, "0");
        editor->grab().toImage().save(lookAtPath("page-editor-pictures-" + suffix + ".png"));
        editor.reset();
        // Deletes what the editor left to deleteLater() before the next orientation builds a new
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
