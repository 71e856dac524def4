// The layout editor on a small layout copy: the page grid, the style
// chooser, the top bar and delete mode.
#include "PageSettingsFixture.h"
#include "editor/PageStylePreview.h"
#include "menubook/PageLane.h"
#include "menubook/SlotPage.h"
#include "platform/Picture.h"
#include "platform/Shake.h"

// Follows the editor from its opening state, where "T1" is selected and has no pages, to a
// category with three. The frames are in the portrait size 768 x 1004, and a child's frame is
// relative to its own parent, so the category column at y 5 sits 59 below the screen's top.
TEST_F(PageSettingsTest, OpensOnTheFirstCategoryWithItsBarsAndTheAddCell) {
    make();
    EXPECT_EQ(editor->selectedType(), "T1");
    EXPECT_EQ(editor->nowTypeCount(), 0);
    EXPECT_EQ(editor->twoListView()->twoListString(), "T1");
    EXPECT_EQ(editor->twoListView()->backgroupColor(), QColor::fromRgbF(0.92f, 0.92f, 0.92f));
    EXPECT_EQ(editor->twoListView()->selectedBackColor(), QColor::fromRgbF(0.1f, 0.1f, 0.1f));
    // The empty label belongs to the add cell, which follows the pages of the category; "T1" has
    // none, so it stands alone.
    EXPECT_EQ(labels(), QStringList({""}));
    EXPECT_EQ(View::frame(editor->qvGridView()), QRectF(180, 0, 205, 255));
    EXPECT_EQ(View::frame(editor->topView()), QRectF(0, 0, 768, 54));
    // The root view fills what the top bar leaves: 54 + 950 = 1004. Inside it the delete bar ends
    // at 890 + 60 = 950 and starts at x 180, where the category column ends.
    EXPECT_EQ(View::frame(editor->rootView()), QRectF(0, 54, 768, 950));
    EXPECT_EQ(View::frame(editor->delView()), QRectF(180, 890, 588, 60));
    // Relative to the delete bar, which is 588 wide: 229 + 130 / 2 = 294 puts the button in its
    // middle.
    EXPECT_EQ(View::frame(editor->delButton()), QRectF(229, 10, 130, 40));
    EXPECT_EQ(View::frame(editor->twoListView()), QRectF(0, 5, 180, 945));
    EXPECT_EQ(View::frame(editor->wispButton()), QRectF(703, 3, 56, 54));
    EXPECT_EQ(editor->delokLabel()->text(), "删除页");
    EXPECT_FALSE(editor->helpDownLoadImageView()->isVisible());
    const QStringList titles = {"退出", "系统", "下载", "版本"};
    const QList<platform::Button*> buttons = {editor->returnButton(), editor->setButton(),
                                              editor->downLoadButton(), editor->wispButton()};
    // Buttons and titles are paired by index, so both lists must keep the same order. The label is
    // asserted first because the next line dereferences it.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(buttons[i]->findChild<QLabel*>(), nullptr);
        EXPECT_EQ(buttons[i]->findChild<QLabel*>()->text(), titles[i]);
    }

    choose("T2");
    EXPECT_EQ(labels(), QStringList({"1", "2", "3", ""}));
    // Three pages and the add cell need two rows in portrait; this is the size the grid has for a
    // page count of 3.
    EXPECT_EQ(View::frame(editor->qvGridView()), QRectF(180, 0, 588, 494));
    QvGridViewCell* cell = editor->qvGridView()->cellForItemAtIndex(0);
    EXPECT_TRUE(cell->isAction());
    EXPECT_EQ(cell->contentView()->geometry(), QRectF(0, 0, 172, 204.6));
    // The page number sits 3 below the picture: 204.6 + 3 = 207.6.
    EXPECT_EQ(cell->showLabelOffset(), QPointF(0, 207.6));
    // The negative offset lets the delete button stick out over the cell's top left corner, so the
    // grid must leave room around its cells.
    EXPECT_EQ(cell->deleteButtonOffset(), QPointF(-15, -15));
    // Index 3 is the add cell. It takes no delete or drag action, and other tests use isAction()
    // to tell it from the page cells.
    EXPECT_FALSE(editor->qvGridView()->cellForItemAtIndex(3)->isAction());
}

// The count passed in is that of the pages, but the add cell takes a place too. In landscape 3
// pages make 4 cells and one row of 255, while 4 pages make 5 cells and a second row: 255 + 239 =
// 494.
TEST_F(PageSettingsTest, TheGridSizeFollowsThePageCount) {
    const QSizeF portrait(768, 1004), landscape(1024, 748);
    // The rows sit on the counts where a size changes. The height stops growing at 884 in portrait
    // and 628 in landscape, so 12 and 30 pages give the same size; from 12 pages on, the landscape
    // grid is also wider, 844 instead of 800.
    const struct {
        int n;
        QSizeF inPortrait, inLandscape;
    } cases[] = {
        {0, {205, 255}, {800, 255}},  {1, {400, 255}, {800, 255}},  {3, {588, 494}, {800, 255}},
        {4, {588, 494}, {800, 494}},  {7, {588, 733}, {800, 494}},  {8, {588, 733}, {800, 628}},
        {11, {588, 878}, {800, 628}}, {12, {588, 884}, {844, 628}}, {30, {588, 884}, {844, 628}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageSettingsView::gridSizeForPages(c.n, true, portrait), c.inPortrait) << c.n;
        EXPECT_EQ(PageSettingsView::gridSizeForPages(c.n, false, landscape), c.inLandscape) << c.n;
    }
}

// Checks the rule by itself first, then the buttons made from it. Styles 0 to 5 and 8 depend on
// the dishes with pictures, style 6 on dishes of either kind, and style 7 is open even with no
// dish.
TEST_F(PageSettingsTest, TheStyleChooserEnablesWhatTheUnplacedDishesAllow) {
    // Styles in chooser order; v dishes with pictures, a dishes in all.
    const struct {
        // The pair {0, 2} separates the two counts: two dishes without pictures open style 6 and
        // no slot style.
        int v, a;
        // Indexed by place in the chooser, not by style number: with six dishes, place 5 (style 8)
        // is on and place 6 (style 5) is off.
        QList<bool> enabled; // 0, 1, 2, 3, 4, 8, 5, 6, 7
    } cases[] = {
        {0, 0, {false, false, false, false, false, false, false, false, true}},
        {0, 2, {false, false, false, false, false, false, false, true, true}},
        {4, 4, {true, true, true, true, true, false, false, true, true}},
        {6, 6, {true, true, true, true, true, true, false, true, true}},
        {9, 9, {true, true, true, true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        for (int j = 0; j < 9; ++j)
            EXPECT_EQ(PageSettingsView::isPageModeEnabled(PageSettingsView::pageModeArray()[j], c.v, c.a),
                      c.enabled[j])
                << c.v << " " << j;
    }

    // T2 has two unplaced dishes with pictures and "TC" one more: three.
    make();
    choose("T2");
    // "T2" has pages at indexes 0 to 2, so index 3 is the add cell.
    editor->didTapOnItemAtIndex(editor->qvGridView(), 3);
    ASSERT_NE(editor->selectPageModeView(), nullptr);
    // 0 is the state while a page is being added; tapping an existing page gives 1.
    EXPECT_EQ(editor->addOrAlert(), 0);
    const QList<int> styles = PageSettingsView::pageModeArray();
    EXPECT_EQ(styles, QList<int>({0, 1, 2, 3, 4, 8, 5, 6, 7}));
    // Three dishes with pictures reach styles 0 to 3 but not 4, which needs a fourth.
    const QList<bool> expected = {true, true, true, true, false, false, false, true, true};
    for (int j = 0; j < 9; ++j) {
        QWidget* button = chooserButton(j, styles[j]);
        ASSERT_NE(button, nullptr) << j;
        EXPECT_EQ(button->isEnabled(), expected[j]) << j;
        EXPECT_DOUBLE_EQ(View::alpha(button), expected[j] ? 1.0 : 0.3) << j;
        // Three columns in steps of 242 and rows in steps of 310. Place 4 is column 1, row 1, so
        // its frame starts at (282, 384).
        EXPECT_EQ(View::frame(button), QRectF(40 + 242 * (j % 3), 74 + 310 * (j / 3), 202, 290)) << j;
    }
    EXPECT_EQ(qobject_cast<QLabel*>(View::viewWithTag(chooserButton(8, 7), 333))->text(), "静态页 广告页");
    // Turns the editor to landscape with the chooser open, which must lay out its buttons again:
    // the steps become 328 and 224, and place 4 moves to (368, 298).
    editor->reSetFrameWithInterfaceOrientation(3);
    EXPECT_EQ(View::frame(chooserButton(4, 4)), QRectF(40 + 328, 74 + 224, 288, 204));
    // Closing without a choice adds no page, so the book still has its five.
    editor->closeAddClick();
    EXPECT_EQ(editor->selectPageModeView(), nullptr);
    EXPECT_EQ(book().size(), 5);
}

namespace {

// The separate shapes drawn on a preview's page: pixels that are not the
// page's paper, inside the box of the paper's pixels, joined by their four
// neighbours.
int shapesOnPage(const QImage& shown) {
    // In this format a pixel is opaque, as is the value of rgb(), so the two can be compared with
    // ==.
    const QImage image = shown.convertToFormat(QImage::Format_RGB32);
    const QRgb paper = PageStylePreview::paper().rgb();
    // Starts null; uniting a null rectangle with a pixel gives that pixel, so the box grows from
    // the first paper pixel found.
    QRect page;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == paper)
                page |= QRect(x, y, 1, 1);
    if (page.isNull())
        return -1;
    // Row by row index into the flat list: in an image 10 wide, (3, 2) is 2 * 10 + 3 = 23.
    const auto at = [&](const QPoint& p) {
        return p.y() * image.width() + p.x();
    };
    QVector<bool> seen(image.width() * image.height(), false);
    int shapes = 0;
    for (int y = page.top(); y <= page.bottom(); ++y) {
        for (int x = page.left(); x <= page.right(); ++x) {
            if (seen[at({x, y})] || image.pixel(x, y) == paper)
                continue;
            // A pixel that is neither paper nor seen is the first one met of a new shape; the loop
            // below marks the rest, so the scan does not count it again.
            ++shapes;
            QList<QPoint> todo{{x, y}};
            seen[at({x, y})] = true;
            while (!todo.isEmpty()) {
                const QPoint p = todo.takeLast();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    // The box test must come first: a neighbour outside the image would otherwise
                    // index past the ends of seen.
                    if (!page.contains(q) || seen[at(q)] || image.pixel(q) == paper)
                        continue;
                    // Marked when queued, not when taken, so a pixel with several neighbours in
                    // the shape enters the list once.
                    seen[at(q)] = true;
                    todo << q;
                }
            }
        }
    }
    return shapes;
}

// What a page of the style holds: its dish slots, a list page's rows, a
// picture page's one picture.
int tilesOfStyle(int style) {
    if (style == 6)
        return PageLane::maxRows;
    if (style == 7)
        return 1;
    return SlotPage::slotCount(style);
}

} // namespace

// Each preview shows as many tiles as a page of its style has, in both
// orientations and with either slot table, and only its Chinese label.
TEST_F(PageSettingsTest, EachStylePreviewShowsTheTilesOfItsStyle) {
    for (const char* table : {"1", "0"}) {
        // Set before the editor is built and left in force while tilesOfStyle() is asked, so the
        // preview and the expected count rest on the same slot table.
        DBSetting::updateWithItem("大类小类选择", table);
        for (int orientation : {1, 3}) {
            make(orientation);
            choose("T2");
            // The pages take indexes 0 to count - 1, so the page count is itself the index of the
            // add cell.
            editor->didTapOnItemAtIndex(editor->qvGridView(), editor->nowTypeCount());
            ASSERT_NE(editor->selectPageModeView(), nullptr);
            const QList<int> styles = PageSettingsView::pageModeArray();
            for (int j = 0; j < styles.size(); ++j) {
                QWidget* button = chooserButton(j, styles[j]);
                ASSERT_NE(button, nullptr) << j;
                QWidget* preview = View::viewWithTag(button, 222);
                ASSERT_NE(preview, nullptr) << j;
                // Two tiles drawn without paper between them would merge into one shape, so this
                // also checks the gaps between tiles.
                EXPECT_EQ(shapesOnPage(preview->grab().toImage()), tilesOfStyle(styles[j]))
                    << "style " << styles[j] << ", table " << table << ", orientation " << orientation;
                // The label is the only text: no child of the button but it carries one.
                const QList<QLabel*> texts = button->findChildren<QLabel*>();
                ASSERT_EQ(texts.size(), 1) << j;
                EXPECT_EQ(texts.first(), View::viewWithTag(button, 333)) << j;
            }
            // The old editor goes before the next round builds one for the other orientation or
            // slot table.
            editor.reset();
        }
    }
}

// "T1" comes first in the book and is empty, so its new page becomes number 1 and all five others
// move. Three things must move together: the page rows, the page codes on the dishes and the
// thumbnail files.
TEST_F(PageSettingsTest, AddingToTheFirstCategoryMakesPageOneAndMovesEveryPageUp) {
    make();
    // With no pages in "T1" the add cell is at index 0.
    editor->didTapOnItemAtIndex(editor->qvGridView(), 0);
    // The number carries the button's place and the style: place 8 and style 7 give 8 * 1000 + 7 +
    // 1000 = 9007. The book below shows the style as the last part of "1:T1:7".
    editor->selectPageMode(8 * 1000 + 7 + 1000);
    settle();
    EXPECT_EQ(editor->selectPageModeView(), nullptr);
    EXPECT_EQ(book(), QStringList({"1:T1:7", "2:T2:1", "3:T2:1", "4:T2:1", "5:T3:1", "6:T3:1"}));
    EXPECT_EQ(DBSettingsFees::findCode("P1a")->pageCode, "2");
    EXPECT_EQ(DBSettingsFees::findCode("P5b")->pageCode, "6");
    // Keys are the new page numbers, while thumbs is indexed by the old ones. Page 1 is missing
    // because the new page has no thumbnail yet; a file overwritten during the move would show up
    // here as a wrong picture.
    const QMap<int, QByteArray> expected = {
        {2, thumbs[1]}, {3, thumbs[2]}, {4, thumbs[3]}, {5, thumbs[4]}, {6, thumbs[5]}};
    EXPECT_EQ(thumbnails(), expected);
    // The new page is also the one the editor now holds as current, still in the adding state.
    ASSERT_TRUE(editor->alertPage().has_value());
    EXPECT_EQ(editor->alertPage()->code, "1");
    EXPECT_EQ(editor->addOrAlert(), 0);
    EXPECT_EQ(labels(), QStringList({"1", ""}));
    // Marks the layout as changed; leaving the editor asks about the upload while this is "1".
    EXPECT_EQ(DBSetting::value("页设置状态"), "1");
}

// The new page goes behind the last page of "T2", as number 4, so pages 1 to 3 stay and the two of
// "T3" move to 5 and 6.
TEST_F(PageSettingsTest, AddingToACategoryInTheMiddleAndAStaleThumbnailGoesFirst) {
    // The book has five pages, so sp6.jpg belongs to none, yet it has the name that page 5's
    // picture must move to. The move has to replace it.
    const QByteArray stale = writeThumbnail("sp6.jpg", Qt::black);
    ASSERT_FALSE(stale.isEmpty());
    make();
    choose("T2");
    // Place 6 of the chooser holds style 5, hence 7005.
    editor->selectPageMode(6 * 1000 + 5 + 1000);
    settle();
    EXPECT_EQ(book(), QStringList({"1:T2:1", "2:T2:1", "3:T2:1", "4:T2:5", "5:T3:1", "6:T3:1"}));
    EXPECT_EQ(DBSettingsFees::findCode("P4a")->pageCode, "5");
    // Key 4 is absent: its file moved on to page 5 and the new page has none. Key 6 holds the old
    // page 5, not the black file.
    const QMap<int, QByteArray> expected = {
        {1, thumbs[1]}, {2, thumbs[2]}, {3, thumbs[3]}, {5, thumbs[4]}, {6, thumbs[5]}};
    EXPECT_EQ(thumbnails(), expected);
    EXPECT_EQ(labels(), QStringList({"1", "2", "3", "4", ""}));
}

// Index 1 is page 2. Its row, dishes and picture go, and pages 3 to 5 close the gap, each with its
// own dishes and thumbnail.
TEST_F(PageSettingsTest, DeletingTheSecondOfFivePages) {
    make();
    choose("T2");
    editor->deleteItemAtIndex(editor->qvGridView(), 1);
    EXPECT_EQ(book(), QStringList({"1:T2:1", "2:T2:1", "3:T3:1", "4:T3:1"}));
    // Its dishes are unplaced, its set meal back in "TC"; later dishes follow their pages.
    EXPECT_EQ(DBSettingsFees::findCode("P2a")->pageCode, "0");
    EXPECT_EQ(DBSettingsFees::findCode("P2a")->typeCode, "TC");
    EXPECT_EQ(DBSettingsFees::findCode("P2b")->pageCode, "0");
    EXPECT_EQ(DBSettingsFees::findCode("P3a")->pageCode, "2");
    EXPECT_EQ(DBSettingsFees::findCode("P5b")->pageCode, "4");
    // The picture of page 2 is gone and the later ones move down by one, so no sp5.jpg is left
    // behind.
    const QMap<int, QByteArray> expected = {{1, thumbs[1]}, {2, thumbs[3]}, {3, thumbs[4]}, {4, thumbs[5]}};
    EXPECT_EQ(thumbnails(), expected);
    EXPECT_EQ(DBSetting::value("页设置状态"), "1");
    // The delete asks no question and reports no error.
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(PageSettingsTest, ExchangingPagesTwoAndThreeAndWithOneThumbnailMissing) {
    make();
    choose("T2");
    // The arguments are indexes in the grid, so 1 and 2 are pages 2 and 3. Dishes and thumbnails
    // change places, and the other pages keep theirs.
    editor->exchangeItemAtIndex(editor->qvGridView(), 1, 2);
    EXPECT_EQ(DBSettingsFees::findCode("P2a")->pageCode, "3");
    EXPECT_EQ(DBSettingsFees::findCode("P3a")->pageCode, "2");
    QMap<int, QByteArray> expected = {
        {1, thumbs[1]}, {2, thumbs[3]}, {3, thumbs[2]}, {4, thumbs[4]}, {5, thumbs[5]}};
    EXPECT_EQ(thumbnails(), expected);
    EXPECT_EQ(DBSetting::value("页设置状态"), "1");

    // Page 3 (the old page 2) loses its picture; an exchange takes the other along.
    QFile::remove(picturePath("sp3.jpg"));
    // Only page 2 has a picture now. It must move to page 3 and leave nothing at page 2; were it
    // copied or left in place, key 2 would still be there.
    editor->exchangeItemAtIndex(editor->qvGridView(), 1, 2);
    EXPECT_EQ(DBSettingsFees::findCode("P2a")->pageCode, "2");
    expected = {{1, thumbs[1]}, {3, thumbs[3]}, {4, thumbs[4]}, {5, thumbs[5]}};
    EXPECT_EQ(thumbnails(), expected);
}

// A trigger makes the database refuse one kind of write, so adding, deleting and exchanging each
// fail partway. Neither the tables nor the thumbnail files may change, and the user gets one
// message.
TEST_F(PageSettingsTest, AFailingWriteChangesNothingAndTheGridShowsTheDatabaseAgain) {
    make();
    choose("T2");
    const struct {
        const char* trigger;
        std::function<void()> change;
    } cases[] = {
        {"CREATE TRIGGER refuse BEFORE INSERT ON TabSettingsPage BEGIN SELECT RAISE(ABORT, 'refused'); END",
         [&] {
             // Place 1, style 1. Adding inserts a row, which the first trigger refuses.
             editor->selectPageMode(1 * 1000 + 1 + 1000);
         }},
        {"CREATE TRIGGER refuse BEFORE UPDATE ON TabSettingsPage BEGIN SELECT RAISE(ABORT, 'refused'); END",
         [&] {
             // The delete starts from an editing grid, so the case also shows that a failure ends
             // delete mode. It fails because the pages behind the deleted one need an update of
             // their number.
             editor->qvGridView()->setEditing(true);
             editor->deleteItemAtIndex(editor->qvGridView(), 1);
         }},
        {"CREATE TRIGGER refuse BEFORE UPDATE ON TabSettingsPage BEGIN SELECT RAISE(ABORT, 'refused'); END",
         [&] {
             editor->exchangeItemAtIndex(editor->qvGridView(), 1, 2);
         }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(DBHelper::exec(c.trigger, {}, {"", "test trigger"}));
        const QStringList before = snapshot();
        const auto files = thumbnails();
        // Drops the message of the round before, so the count of one below is this round's own.
        alerts.clear();
        c.change();
        settle();
        EXPECT_EQ(snapshot(), before) << c.trigger;
        // Files are not covered by a database rollback, so they are compared on their own: a
        // thumbnail moved despite the refused write would sit at the wrong page.
        EXPECT_EQ(thumbnails(), files);
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown()[0].title, "提示");
        EXPECT_EQ(alerts.shown()[0].message, "保存失败");
        EXPECT_EQ(alerts.shown()[0].buttons, QStringList({"好"}));
        // The grid must return to the stored pages, even where a cell was already taken out or
        // moved on the screen.
        EXPECT_EQ(labels(), QStringList({"1", "2", "3", ""}));
        EXPECT_FALSE(editor->isDeleting());
        // The cases use the same trigger name, so the next CREATE would fail if this one stayed.
        ASSERT_TRUE(DBHelper::exec("DROP TRIGGER refuse", {}, {"", "test trigger"}));
    }
}

// A page belongs to a category, so a big category with none under it cannot take one. The add cell
// stays in the grid but is dimmed, and a tap on it opens no chooser.
TEST_F(PageSettingsTest, ABigCategoryWithoutCategoriesGetsNoNewPage) {
    DBBigType::insert({"B3", "酒水", "", "3"});
    make();
    choose("0");
    EXPECT_EQ(labels(), QStringList({""}));
    QvGridViewCell* add = editor->qvGridView()->cellForItemAtIndex(0);
    EXPECT_DOUBLE_EQ(add->contentView()->opacity(), 0.3);
    editor->didTapOnItemAtIndex(editor->qvGridView(), 0);
    EXPECT_EQ(editor->selectPageModeView(), nullptr);
}

// The argument of close tells the source how the editor was left: -1 without an upload, 2 with
// one. Cancelling makes no call, so the editor stays.
TEST_F(PageSettingsTest, LeavingAsksAboutTheUploadOnlyWithChanges) {
    make();
    editor->returnClick();
    EXPECT_EQ(source.calls, QStringList({"close -1"}));
    EXPECT_TRUE(alerts.shown().isEmpty());

    DBSetting::updateWithItem("页设置状态", "1");
    const struct {
        const char* button;
        QStringList calls;
    } answers[] = {{"取消", {}}, {"以后上传", {"close -1"}}, {"开始上传", {"close 2"}}};
    for (const auto& a : answers) {
        source.calls.clear();
        editor->returnClick();
        ASSERT_NE(alerts.open(), nullptr);
        EXPECT_EQ(alerts.open()->title, "是否上传您的设置?");
        EXPECT_EQ(alerts.open()->tag, 99999);
        EXPECT_EQ(alerts.open()->buttons, QStringList({"取消", "开始上传", "以后上传"}));
        ASSERT_TRUE(alerts.answer(QString(a.button)));
        EXPECT_EQ(source.calls, a.calls) << a.button;
        // No answer resets the mark here, so the next round is asked again, and a layout left for
        // later still counts as changed.
        EXPECT_EQ(DBSetting::value("页设置状态"), "1");
    }
}

// While the layout copy holds dishes, the data may be downloaded alone or with pictures (calls 1
// and 2). With an empty copy the data-only answer is missing, and the alert has another tag.
TEST_F(PageSettingsTest, TheDownloadQuestionDependsOnTheLayoutCopy) {
    make();
    editor->downLoadClick();
    ASSERT_NE(alerts.open(), nullptr);
    EXPECT_EQ(alerts.open()->tag, 77777);
    EXPECT_EQ(alerts.open()->title, "确定要下载数据吗?");
    EXPECT_EQ(alerts.open()->buttons, QStringList({"取消", "只下载数据", "下载数据和图片"}));
    alerts.answer("取消");
    EXPECT_TRUE(source.calls.isEmpty());
    // Cancelling leaves the editor as it was; the root view is hidden once a download is really
    // asked for.
    EXPECT_TRUE(editor->rootView()->isVisible());
    editor->downLoadClick();
    alerts.answer("只下载数据");
    EXPECT_EQ(source.calls, QStringList({"download 1"}));
    EXPECT_FALSE(editor->rootView()->isVisible());

    DBSettingsFees::clear();
    source.calls.clear();
    editor->downLoadClick();
    ASSERT_NE(alerts.open(), nullptr);
    EXPECT_EQ(alerts.open()->tag, 88888);
    EXPECT_EQ(alerts.open()->buttons, QStringList({"取消", "下载数据和图片"}));
    alerts.answer("下载数据和图片");
    EXPECT_EQ(source.calls, QStringList({"download 2"}));
}

TEST_F(PageSettingsTest, TheTopBarReachesTheSourceAndShowsTheVersionNotes) {
    make();
    editor->setButtonClick();
    EXPECT_EQ(source.calls, QStringList({"otherSet"}));
    editor->wispClick();
    ASSERT_NE(editor->wispView(), nullptr);
    EXPECT_EQ(View::frame(editor->wispView()), QRectF(0, 0, 768, 1004));
    // A margin of 20 on the sides, below the bar of 54 and at the bottom: 768 - 40 = 728 and 1004
    // - 74 - 20 = 910. The same margins give 984 x 654 after the rotation below.
    EXPECT_EQ(View::frame(editor->wispTextView()), QRectF(20, 74, 728, 910));
    EXPECT_TRUE(editor->wispTextView()->isReadOnly());
    EXPECT_EQ(editor->wispTextView()->text(),
              "2014-02-18          v3.0.17\n\n1.增加加单功能。\n2.优化了目录点菜的查找功能。\n"
              "3.发送界面增加直接开台功能。\n4.发送界面客位支持编号和助记符查找功能。\n\n"
              "2014-03-07          v3.0.19\n\n1.做法支持助记符模糊查询功能。\n\n"
              "2014-07-09          v3.0.29\n\n"
              "1.优化了自动配置，删除品项，设置密码要包含空格，版本信息的字体颜色功能。\n\n");
    editor->reSetFrameWithInterfaceOrientation(3);
    EXPECT_EQ(View::frame(editor->wispTextView()), QRectF(20, 74, 984, 654));
    editor->closeWispClick();
    EXPECT_EQ(editor->wispView(), nullptr);
}

// Delete mode changes three things that must go back together: the flag, the text of the delete
// button and the download button. Each way out is checked for all of them or for the flag and the
// text.
TEST_F(PageSettingsTest, DeleteModeEndsWithACategoryChangeAndWithARotation) {
    make();
    choose("T2");
    editor->delClick();
    EXPECT_TRUE(editor->isDeleting());
    EXPECT_EQ(editor->delokLabel()->text(), "完  成");
    EXPECT_FALSE(editor->downLoadButton()->isEnabled());

    choose("T3");
    EXPECT_FALSE(editor->isDeleting());
    // The labels are page numbers of the whole book, not of the category, so "T3" starts at 4.
    EXPECT_EQ(labels(), QStringList({"4", "5", ""}));
    EXPECT_EQ(editor->delokLabel()->text(), "删除页");
    EXPECT_TRUE(editor->downLoadButton()->isEnabled());

    editor->delClick();
    ASSERT_TRUE(editor->isDeleting());
    editor->reSetFrameWithInterfaceOrientation(3);
    settle();
    EXPECT_FALSE(editor->isDeleting());
    EXPECT_EQ(editor->delokLabel()->text(), "删除页");
    EXPECT_TRUE(editor->downLoadButton()->isEnabled());
    // The rotation also sizes the grid anew: two pages and the add cell fit one landscape row.
    EXPECT_EQ(View::frame(editor->qvGridView()), QRectF(180, 0, 800, 255));

    editor->delClick();
    editor->delClick();
    EXPECT_FALSE(editor->isDeleting());
    EXPECT_EQ(editor->delokLabel()->text(), "删除页");
}

// In delete mode every page's delete button lies wholly in the grid, clear
// of the top bar and of the category column, however far its page swings.
TEST_F(PageSettingsTest, DeleteButtonsLieInsideTheGridInBothOrientations) {
    for (int orientation : {1, 3}) {
        SCOPED_TRACE(orientation);
        make(orientation);
        choose("T2");
        // A real tap on the button, so the mode starts the way a user starts it.
        InputDriver(editor.get()).tap(editor->delButton());
        settle();
        ASSERT_TRUE(editor->isDeleting());
        QvGridView* grid = editor->qvGridView();
        QWidget* area = grid->scrollView()->viewport();
        // The part of the grid that can be seen, in the editor's coordinates; all positions below
        // are brought to these.
        const QRectF visible(area->mapTo(editor.get(), QPointF()), area->size());
        const QRectF topBar = View::frame(editor->topView());
        // The column's frame is relative to the root view, so the root view's origin is added
        // before it is compared with points of the editor.
        const QRectF column =
            View::frame(editor->twoListView()).translated(View::frame(editor->rootView()).topLeft());
        int buttons = 0;
        for (int i = 0; i < grid->numberOfItems(); ++i) {
            QvGridViewCell* cell = grid->cellForItemAtIndex(i);
            ASSERT_NE(cell, nullptr);
            if (!cell->isAction())
                continue;
            ++buttons;
            EXPECT_TRUE(cell->deleteButton()->isVisible()) << i;
            EXPECT_DOUBLE_EQ(cell->deleteButton()->opacity(), 1) << i;
            const QPointF centre = cell->boundingRect().center();
            const QRectF button = cell->deleteButton()->frame();
            // Both ends of the swing and the rest position; the ends carry the corners furthest
            // out.
            for (const qreal turn : {-platform::Shake::angle, 0.0, platform::Shake::angle}) {
                // Qt applies the left factor first: the cell's centre goes to the origin, the turn
                // happens there, and the centre goes back. The cell thus swings about its middle.
                const QTransform swing = QTransform::fromTranslate(-centre.x(), -centre.y()) *
                                         QTransform().rotateRadians(turn) *
                                         QTransform::fromTranslate(centre.x(), centre.y());
                // A turned rectangle lies inside an upright one exactly when its four corners do,
                // so no other points need a check.
                for (const QPointF corner :
                     {button.topLeft(), button.topRight(), button.bottomLeft(), button.bottomRight()}) {
                    // From the cell's coordinates to the content's by adding the cell's position,
                    // to the viewport's with fromContent(), and to the editor's by adding the
                    // viewport's corner.
                    const QPointF shown =
                        grid->scrollView()->fromContent(swing.map(corner) + cell->frame().topLeft()) +
                        visible.topLeft();
                    EXPECT_TRUE(visible.contains(shown)) << i << " " << shown.x() << "," << shown.y();
                    EXPECT_GE(shown.y(), topBar.bottom()) << i;
                    EXPECT_GE(shown.x(), column.right()) << i;
                }
            }
        }
        // Keeps the loop from passing with nothing checked: "T2" has three pages, and the add cell
        // is skipped.
        EXPECT_EQ(buttons, 3);
        editor.reset();
    }
}

// Delete mode turns the download off, and the button shows it: its picture
// and title are dimmed on the bar until the mode ends.
TEST_F(PageSettingsTest, TheDownloadButtonLooksOffInDeleteMode) {
    make();
    choose("T2");
    QWidget* download = editor->downLoadButton();
    // Taken once while the button is at rest, so that all shots show the same pixels of the bar.
    const QRect place(download->mapTo(editor.get(), QPoint()), download->size());
    const auto shot = [&] {
        return editor->grab(place).toImage();
    };
    // The white of its title and the light of its picture, on the dark bar.
    const auto bright = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) > 160;
        }
        return count;
    };
    const QImage on = shot();
    InputDriver input(editor.get());
    input.tap(editor->delButton());
    ASSERT_TRUE(editor->isDeleting());
    const QImage off = shot();
    // A floor for the comparison: without enough bright pixels at the start, the next line would
    // say nothing. With 43 of them the dimmed button may show at most 9, as 43 / 4 is 10.
    EXPECT_GT(bright(on), 40);
    EXPECT_LT(bright(off), bright(on) / 4);
    // Dimmed must also mean off: the tap opens no question and reaches no download.
    input.tap(editor->downLoadButton());
    EXPECT_TRUE(source.calls.isEmpty());
    EXPECT_TRUE(alerts.shown().isEmpty());
    input.tap(editor->delButton());
    settle();
    ASSERT_FALSE(editor->isDeleting());
    // Compares the images pixel by pixel, so any trace of the dimming left on the button fails
    // here.
    EXPECT_EQ(shot(), on);
}

// Two rules of show mode: a download is refused with a message, and leaving asks nothing although
// the layout is marked as changed. The call list at the end also proves that no download reached
// the source.
TEST_F(PageSettingsTest, ShowModeRefusesTheDownloadAndLeavesWithoutAsking) {
    env.setSettingsApp("showmode", "YES");
    DBHelper::createTable();
    DBSetting::create();
    make();
    DBSetting::updateWithItem("页设置状态", "1");
    editor->downLoadClick();
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].title, "演示模式无法下载");
    EXPECT_EQ(alerts.shown()[0].buttons, QStringList({"好"}));
    editor->returnClick();
    EXPECT_EQ(source.calls, QStringList({"close -1"}));
}

// Taps, deletes and drags on the grid, as a user gives them.
class PageSettingsInputTest : public PageSettingsTest, public ::testing::WithParamInterface<Pointer> {
protected:
    // The widget that gets the pointer events of the grid; points given with it are in its own
    // coordinates.
    QWidget* area() { return editor->qvGridView()->scrollView()->viewport(); }
    // Turns a grid position into a point to tap, near the middle of the picture of 172 x 204.6.
    // The origin is in content coordinates, so fromContent() must account for any scrolling.
    QPointF centreOf(int position) {
        QvGridView* grid = editor->qvGridView();
        return grid->scrollView()->fromContent(grid->layoutStrategy()->originForItemAtPosition(position) +
                                               QPointF(86, 100));
    }
};

// One long session in which the steps build on each other: the page added first is the one deleted
// later, and the exchange in between stays in force. It runs once with the mouse and once with
// touch.
TEST_P(PageSettingsInputTest, AddingDeletingAndExchangingByHand) {
    make();
    choose("T2");
    InputDriver driver(editor.get(), GetParam());
    // The add cell opens the chooser; "列表" adds a list page after page 3.
    driver.tap(area(), centreOf(3));
    ASSERT_NE(editor->selectPageModeView(), nullptr);
    // Place 7 of the chooser holds style 6, the list page.
    driver.tap(chooserButton(7, 6));
    settle();
    EXPECT_EQ(book(), QStringList({"1:T2:1", "2:T2:1", "3:T2:1", "4:T2:6", "5:T3:1", "6:T3:1"}));
    // The page editor opens on it; with one dish the list page is kept.
    ASSERT_NE(editor->fullView(), nullptr);
    ASSERT_TRUE(DBSettingsFees::updataWithCode("U3", "4", "1"));
    driver.tap(editor->fullCloseButton());
    settle();
    // Sends the pending deferred deletes, so that a closed page view is really gone before the
    // check for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(editor->fullView(), nullptr);
    EXPECT_EQ(book(), QStringList({"1:T2:1", "2:T2:1", "3:T2:1", "4:T2:6", "5:T3:1", "6:T3:1"}));
    EXPECT_EQ(labels(), QStringList({"1", "2", "3", "4", ""}));

    // Page 1 dragged onto page 2: the two exchange.
    driver.press(area(), centreOf(0));
    driver.hold(0.3);
    // Four steps of a quarter of the way each, the last one right on the centre of page 2, so the
    // grid sees a movement and not a jump.
    for (int i = 1; i <= 4; ++i)
        driver.move(area(), centreOf(0) + (centreOf(1) - centreOf(0)) * i / 4.0);
    driver.release(area(), centreOf(1));
    settle();
    auto* dropped =
        qobject_cast<PageThumbnailItem*>(editor->qvGridView()->cellForItemAtIndex(1)->contentView());
    ASSERT_NE(dropped, nullptr);
    // Red without a shadow is the resting look of a card; the drag must not leave its own look
    // behind.
    EXPECT_EQ(dropped->backgroundColor(), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(dropped->shadowOpacity(), 0);
    EXPECT_EQ(DBSettingsFees::findCode("P1a")->pageCode, "2");
    EXPECT_EQ(bytesOf("sp2.jpg"), thumbs[1]);
    EXPECT_EQ(bytesOf("sp1.jpg"), thumbs[2]);

    // Delete mode: the delete button of the new page 4.
    driver.tap(editor->delButton());
    ASSERT_TRUE(editor->isDeleting());
    QvGridView* grid = editor->qvGridView();
    QvGridViewCell* going = grid->cellForItemAtIndex(3);
    // The button's frame is relative to its cell; adding the cell's position gives content
    // coordinates, which fromContent() then takes to the viewport.
    const QRectF button = going->deleteButton()->frame().translated(going->frame().topLeft());
    driver.tap(area(), grid->scrollView()->fromContent(button.center()));
    settle();
    // The list page is gone and the pages of "T3" are back at 4 and 5, as before the first step.
    EXPECT_EQ(book(), QStringList({"1:T2:1", "2:T2:1", "3:T2:1", "4:T3:1", "5:T3:1"}));
    driver.tap(editor->delButton());
    settle();
    EXPECT_FALSE(editor->isDeleting());
    EXPECT_EQ(labels(), QStringList({"1", "2", "3", ""}));

    // A page cell opens the page editor on it; its close button keeps the
    // complete page and shows the grid again.
    driver.tap(area(), centreOf(2));
    ASSERT_TRUE(editor->alertPage().has_value());
    EXPECT_EQ(editor->alertPage()->code, "3");
    // 1 stands for an existing page opened from the grid, against 0 while adding.
    EXPECT_EQ(editor->addOrAlert(), 1);
    ASSERT_NE(editor->fullView(), nullptr);
    driver.tap(editor->fullCloseButton());
    settle();
    EXPECT_EQ(editor->fullView(), nullptr);
    EXPECT_EQ(labels(), QStringList({"1", "2", "3", ""}));

    // The changes are not uploaded yet: leaving asks first.
    driver.tap(editor->returnButton());
    ASSERT_NE(alerts.open(), nullptr);
    EXPECT_EQ(alerts.open()->tag, PageSettingsView::kUploadQuestionTag);
    alerts.answer("以后上传");
    EXPECT_EQ(source.calls, QStringList({"close -1"}));
}

// The generator names the runs after the pointer; GoogleTest needs these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pointers, PageSettingsInputTest, ::testing::Values(Pointer::Mouse, Pointer::Touch),
                         [](const auto& info) { return info.param == Pointer::Mouse ? "Mouse" : "Touch"; });

// Rendered for a person to look at: delete mode, the style chooser, the
// version notes and the download hint, in both orientations.
TEST_F(PageSettingsTest, RendersTheEditorInBothOrientations) {
    for (int orientation : {1, 3}) {
        const QString suffix = orientation == 1 ? "portrait" : "landscape";
        make(orientation);
        choose("T2");
        editor->delClick();
        QImage shot = editor->grab().toImage();
        // The one check on this picture: the grab has the full screen size of its orientation. How
        // it looks is left to the person.
        EXPECT_EQ(shot.size(), PageSettingsView::screenSize(orientation).toSize());
        shot.save(lookAtPath("editor-delete-" + suffix + ".png"));

        // The second call ends delete mode, so the next picture shows the chooser over a grid at
        // rest.
        editor->delClick();
        settle();
        editor->didTapOnItemAtIndex(editor->qvGridView(), editor->nowTypeCount());
        ASSERT_NE(editor->selectPageModeView(), nullptr);
        editor->grab().toImage().save(lookAtPath("editor-chooser-" + suffix + ".png"));
        editor->closeAddClick();
        // Lets due work run and then the deferred deletes, so the closed chooser cannot appear in
        // the next picture.
        Scheduler::advance(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        editor->wispClick();
        editor->grab().toImage().save(lookAtPath("editor-notes-" + suffix + ".png"));
        editor->closeWispClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The hint is shown in place of the editor's content, so the root view is hidden first;
        // both states are checked after the picture.
        editor->hiddenView();
        editor->showHelpDownLoad();
        editor->grab().toImage().save(lookAtPath("editor-hint-" + suffix + ".png"));
        EXPECT_TRUE(editor->helpDownLoadImageView()->isVisible());
        EXPECT_FALSE(editor->rootView()->isVisible());
        editor.reset();
    }
}

// The editor answers the full-size questions of its grid, but keeps full
// size off: two fingers on a page do nothing.
TEST_F(PageSettingsTest, AnswersForAFullSizePageWhileItsGridTakesNoTwoFingers) {
    make();
    choose("T2");
    QvGridView* grid = editor->qvGridView();
    EXPECT_FALSE(grid->isEnableFullSize());
    // The editor must be cast to the delegate base: with several base classes that part may have
    // another address than the editor itself.
    EXPECT_EQ(grid->transformDelegate(), static_cast<QvGridViewTransformationDelegate*>(editor.get()));
    QvGridViewCell* cell = grid->cellForItemAtIndex(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(editor->sizeInFullSizeForCell(grid, cell, 0), QSizeF(768, 1004));
    // The caller owns the view it is handed, so the test holds it in a unique_ptr.
    std::unique_ptr<QGraphicsWidget> view(editor->fullSizeViewForCell(grid, cell, 0));
    auto* card = qobject_cast<PageThumbnailItem*>(view.get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->size(), QSizeF(768, 1004));
    EXPECT_EQ(card->backgroundColor(), QColor(Qt::yellow));
    EXPECT_EQ(card->cornerRadius(), 8);
    EXPECT_FALSE(card->image().isNull());
    EXPECT_EQ(card->image(), platform::Picture::named("book.png").toImage());

    auto* content = qobject_cast<PageThumbnailItem*>(cell->contentView());
    ASSERT_NE(content, nullptr);
    // The callbacks are called by hand, as the grid makes no such calls with full size off. Start
    // gives the blue look with a shadow, entering full size leaves it, and the end restores red
    // without one.
    editor->didStartTransformingCell(grid, cell);
    EXPECT_EQ(content->backgroundColor(), QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(content->shadowOpacity(), 0.7);
    editor->didEnterFullSizeForCell(grid, cell);
    EXPECT_EQ(content->backgroundColor(), QColor(Qt::blue));
    editor->didEndTransformingCell(grid, cell);
    EXPECT_EQ(content->backgroundColor(), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(content->shadowOpacity(), 0);

    InputDriver driver(editor.get(), Pointer::Touch);
    QWidget* area = grid->scrollView()->viewport();
    const QPointF c = grid->scrollView()->fromContent(grid->layoutStrategy()->originForItemAtPosition(0) +
                                                      QPointF(86, 100));
    // Both fingers move apart evenly around the middle of page 1, from 40 to 160 apart: a clear
    // zoom gesture.
    QList<InputDriver::FingerPair> path;
    for (qreal half : {20.0, 40.0, 60.0, 80.0})
        path.append({c - QPointF(half, 0), c + QPointF(half, 0)});
    driver.twoFingers(area, path);
    // Gives any animation a second to run, so a cell that did react would show it in the checks
    // below.
    Scheduler::advance(1);
    EXPECT_FALSE(grid->isInTransformingState());
    // The same cell must still be at index 0 and at its place in the layout, and its card must
    // show no shadow from a started transformation.
    EXPECT_EQ(grid->cellForItemAtIndex(0), cell);
    EXPECT_EQ(cell->frame().topLeft(), grid->layoutStrategy()->originForItemAtPosition(0));
    EXPECT_DOUBLE_EQ(content->shadowOpacity(), 0);
}
