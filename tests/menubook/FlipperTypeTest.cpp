/*
 * Exercises the home screen that shows the categories as tiles, with its function buttons, login,
 * bill badge and help overlay. Each test writes the rows, settings and pictures it needs, builds a
 * screen through makeScreen, and drives it with simulated mouse or touch input. What the screen
 * hands on to its owner is caught by a recording delegate, and its questions and messages by a
 * recording alert presenter. Rows are mostly read while the screen is built, so a test that
 * changes them either builds a new screen or calls the matching refresh method.
 */
#include "menubook/FlipperType.h"
#include "menubook/FlipperTypeDelegate.h"
#include "menubook/PanView.h"
#include "menubook/TypeItemView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/PageControl.h"
#include "platform/Picture.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/Scheduler.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "store/DBType.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TestEnvironment.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <memory>

using platform::View;

namespace {

class RecordingFlipperTypeDelegate : public FlipperTypeDelegate {
public:
    void previousPageFormFlipperType() override { calls.append("previous"); }
    void nextPageFormFlipperType() override { calls.append("next"); }
    // Reads the category row at the moment of the call, so the entry also shows that the screen
    // had stored the tapped category before it told its owner.
    void selectTypeFormFlipperType() override {
        calls.append("select:" + DBSetting::value("当前选择类别编号"));
    }
    void logginginFormFlipperType() override { calls.append("login"); }
    void inquireChooseFeesFormFlipperType() override { calls.append("bill"); }
    void lookupFormFlipperType() override { calls.append("finder"); }
    void connectionFormFlipperType() override { calls.append("connection"); }
    void openationFormFlipperType() override { calls.append("tables"); }
    void guqingxianlingFormFlipperType() override { calls.append("refresh"); }
    void hujiaoFWYFormFlipperType() override { calls.append("call"); }
    QStringList calls;
};

// Tests loop over both kinds because mouse and touch input arrive as different events and should
// have the same effect.
constexpr InputDriver::Pointer pointers[] = {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch};

// A picture file of the picture folder in one colour.
void writePicture(const QString& name, const QColor& colour, const QString& caption = {}) {
    // Saving an image does not create missing folders, so the folder is made first.
    QDir().mkpath(BaseHelper::pictureFolder());
    // The same size as the button of a tile, 244 by 202, so the picture fits it without scaling.
    QImage image(244, 202, QImage::Format_RGB32);
    image.fill(colour);
    if (!caption.isEmpty()) {
        QPainter p(&image);
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPixelSize(40);
        p.setFont(font);
        p.drawText(image.rect(), Qt::AlignCenter, caption);
    }
    // A fatal assertion inside a helper ends only the helper, not the test that called it; a
    // failed save is still reported as a failure.
    ASSERT_TRUE(image.save(BaseHelper::pictureFolder() + "/" + name, "JPG"));
}

void addType(int i, const QString& name = {}) {
    // The number is padded to two digits, so 5 gives "T05" and 12 gives "T12". Picture names and
    // expected selections are built on this form.
    const QString code = QString("T%1").arg(i, 2, 10, QChar('0'));
    DBType::insert({code, name.isEmpty() ? QString("类别%1").arg(i) : name, "B1", QString::number(i)});
}

void addTypes(int count) {
    for (int i = 1; i <= count; ++i)
        addType(i);
}

// A pictured dish placed on a page of its category.
void addDish(const QString& code, const QString& typeCode, const QString& page, const QString& slot) {
    // The dish is marked as having a picture whether or not the file exists, so that tests can
    // leave the file out. A page and slot of "0" stand for a dish that is on no page.
    EFees dish;
    dish.code = code;
    dish.name = "菜" + code;
    dish.typeCode = typeCode;
    dish.hasImage = "1";
    dish.pageCode = page;
    dish.sortno = slot;
    DBFees::insert(dish);
}

} // namespace

// A configured terminal in normal mode; animations end at once.
class FlipperTypeTest : public ::testing::Test {
protected:
    // The animator and the scheduler are set up for the whole process before a screen exists. The
    // settings describe a terminal that passes the login checks; tests that need another state
    // change them afterwards.
    void SetUp() override {
        platform::Animator::setInstant(true);
        platform::Scheduler::useClock(platform::Scheduler::ClockKind::Manual);
        env.setSettingsApp("showmode", "NO");
        env.setSettingsApp("serverip", "10.0.0.5");
        env.setSettingsApp("deviceindex", "7");
        DBHelper::createTable();
        DBSetting::create();
    }
    // Both switches are static and would carry over into the next test in the same process.
    void TearDown() override {
        platform::Scheduler::reset();
        platform::Animator::setInstant(false);
    }

    // The caller owns the screen. The delegate and the peer state are set before the views are
    // built, since the build already draws the pairing button. Categories have to be inserted
    // before this call to appear as tiles.
    std::unique_ptr<FlipperType> makeScreen(int orientation = 1) {
        const QSizeF size = orientation <= 2 ? QSizeF(768, 1004) : QSizeF(1024, 748);
        auto screen = std::make_unique<FlipperType>(QRectF(QPointF(), size));
        screen->setFlipperTypeDelegate(&delegate);
        // Reads the fixture's flag on each call, so a test can change it after the screen is built
        // and then ask for a refresh.
        screen->setPeerState([this] { return peerConnected; });
        screen->initalizeViewsWithInterfaceOrientation(orientation);
        screen->show();
        return screen;
    }

    // Declared first and so destroyed last: the settings and the secret store outlive the other
    // members. Screens are local to each test and are gone before any of them.
    TestEnvironment env;
    platform::RecordingAlertPresenter alerts;
    RecordingFlipperTypeDelegate delegate;
    bool peerConnected = false;
};

// The tile count is rounded up to a multiple of twelve: 13 categories need two pages, so 24 tiles,
// of which the last 11 are empty. Without categories there are no tiles and no pages at all.
TEST_F(FlipperTypeTest, TilesFillWholePagesOfTwelveWithEmptyTilesPastTheLastCategory) {
    const struct {
        int categories, tiles, pages;
    } cases[] = {{0, 0, 0}, {12, 12, 1}, {13, 24, 2}, {25, 36, 3}};
    for (const auto& c : cases) {
        // The cases share one database, so the categories of the previous round are removed first.
        DBHelper::run("DELETE FROM TabType");
        addTypes(c.categories);
        auto screen = makeScreen();
        const QString name = QString("%1 categories").arg(c.categories);
        // Fatal, because the loop below reads the tiles by position and would run past the end of
        // a shorter list.
        ASSERT_EQ(screen->typeItems().size(), c.tiles) << name.toStdString();
        EXPECT_EQ(FlipperType::tileCountFor(c.categories), c.tiles);
        EXPECT_EQ(screen->tilePageCount(), c.pages) << name.toStdString();
        // The dots appear only from the thirteenth category on. Visibility is asked relative to
        // the screen, so the answer does not depend on whether the window itself is shown.
        EXPECT_EQ(screen->typePageControl()->isVisibleTo(screen.get()), c.categories > 12)
            << name.toStdString();
        if (c.categories > 12)
            EXPECT_EQ(screen->typePageControl()->numberOfPages(), c.pages);
        for (int i = 0; i < c.tiles; ++i) {
            TypeItemView* tile = screen->typeItems().at(i);
            // Tiles count from 1, while the list they are kept in counts from 0.
            EXPECT_EQ(tile->indexfortype(), i + 1);
            EXPECT_EQ(tile->etype().has_value(), i < c.categories);
            EXPECT_EQ(tile->typeButton() != nullptr, i < c.categories);
            EXPECT_EQ(tile->backgroundColor(), TypeItemView::nearWhite);
        }
    }
}

// Tiles are 256 by 214 and fill row by row, three to a row upright and four on the side. Upright,
// tile 12 is in the third column of the fourth row, at x 2 * 256 = 512 and y 3 * 214 = 642. Tile
// 13 starts the next page, one screen width to the right: 768 upright, 1024 on the side.
TEST_F(FlipperTypeTest, TilesLieThreeByFourUprightAndFourByThreeOnTheSidePageByPage) {
    addTypes(13);
    const struct {
        int orientation, tile;
        QRectF frame;
    } cases[] = {
        {1, 1, {0, 0, 256, 214}},      {1, 4, {0, 214, 256, 214}},   {1, 12, {512, 642, 256, 214}},
        {1, 13, {768, 0, 256, 214}},   {3, 4, {768, 0, 256, 214}},   {3, 5, {0, 214, 256, 214}},
        {3, 12, {768, 428, 256, 214}}, {3, 13, {1024, 0, 256, 214}},
    };
    for (const auto& c : cases) {
        auto screen = makeScreen(c.orientation);
        EXPECT_EQ(View::frame(screen->typeItems().at(c.tile - 1)), c.frame)
            << c.orientation << " tile " << c.tile;
    }
    auto screen = makeScreen(1);
    TypeItemView* tile = screen->typeItems().first();
    // The button leaves a margin of 6 on every side: 256 - 12 = 244 and 214 - 12 = 202.
    EXPECT_EQ(View::frame(tile->typeButton()), QRectF(6, 6, 244, 202));
    EXPECT_EQ(tile->nameLabel()->text(), "类别1");
    EXPECT_FALSE(screen->isPan());
    EXPECT_EQ(screen->backgroundColor(), QColor::fromRgbF(0.98, 0.98, 0.98));
    // Turning keeps the page and lays the tiles out again.
    screen->showTilePage(1);
    screen->reSetFrameWithInterfaceOrientation(3);
    // The page shown is kept by moving the tiles left by one screen width per page. After the turn
    // that width is 1024, so the old shift of 768 would show parts of two pages.
    EXPECT_EQ(View::frame(screen->typePanView()).topLeft(), QPointF(-1024, 0));
    EXPECT_EQ(View::frame(screen->typeItems().at(12)), QRectF(1024, 0, 256, 214));
}

// A category's own picture wins even if its dishes have pictures. Otherwise the first of its
// dishes on a page supplies one, and failing that the name stays empty and the default picture is
// shown.
TEST_F(FlipperTypeTest, TilePictureFallsBackFromTheCategoryToItsFirstDishToTheDefault) {
    DBPage::insert({"P1", "1", "1", "T01", QString()});
    DBPage::insert({"P2", "1", "2", "T02", QString()});
    addType(1);
    addType(2);
    addType(3);
    addType(4);
    DBType::insert({"../T05", "坏的", "B1", "5"});
    addDish("D11", "T01", "P1", "1");
    // D21 is inserted first but lies in slot 2, so D22 in slot 1 has to be chosen: the slot
    // decides, not the order of insertion.
    addDish("D21", "T02", "P2", "2");
    addDish("D22", "T02", "P2", "1"); // first in page order
    addDish("D31", "T03", "0", "0");  // on no page
    writePicture("tT01.jpg", Qt::red);
    writePicture("tfD11.jpg", Qt::blue);
    writePicture("tfD22.jpg", Qt::green);
    // The file does exist, so the empty result for T03 comes from the dish being on no page and
    // not from a missing picture.
    writePicture("tfD31.jpg", Qt::yellow);
    const struct {
        QString code, expected;
    } cases[] = {{"T01", "tT01.jpg"}, {"T02", "tfD22.jpg"}, {"T03", ""}, {"T04", ""}, {"../T05", ""}};
    auto screen = makeScreen();
    for (int i = 0; i < 5; ++i) {
        // The lookup is checked on its own and then on the tile, which has to show what the lookup
        // found.
        EXPECT_EQ(TypeItemView::firstPictureName(cases[i].code), cases[i].expected)
            << cases[i].code.toStdString();
        TypeItemView* tile = screen->typeItems().at(i);
        EXPECT_EQ(tile->pictureName(), cases[i].expected);
        const QPixmap shown = tile->typeButton()->backgroundImage();
        EXPECT_FALSE(shown.isNull());
        // An empty name does not mean an empty button: the tile falls back to the default picture,
        // compared here pixel by pixel.
        if (cases[i].expected.isEmpty())
            EXPECT_EQ(shown.toImage(), platform::Picture::named("typedefault.jpg").toImage());
    }
    // The restaurant's own default picture, when the download brought one.
    writePicture("typedefault.jpg", Qt::magenta);
    auto own = makeScreen();
    const QImage shown = own->typeItems().at(2)->typeButton()->backgroundImage().toImage();
    // The name stays empty with the restaurant's default as well, so only the pixels can show
    // which default was taken.
    EXPECT_EQ(own->typeItems().at(2)->pictureName(), "");
    const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    // JPEG does not keep colours exactly, so magenta is checked with wide limits and only at the
    // centre, away from the edges.
    EXPECT_GT(middle.red(), 200);
    EXPECT_GT(middle.blue(), 200);
    EXPECT_LT(middle.green(), 60);
}

TEST_F(FlipperTypeTest, PictureLoopStepsThroughEachTileOfThePageShownAndWraps) {
    DBPage::insert({"P1", "1", "1", "T01", QString()});
    DBPage::insert({"P2", "1", "2", "T01", QString()});
    // Fourteen categories make two tile pages: the first is full, and the second has two
    // categories followed by ten empty tiles.
    addTypes(14);
    addDish("D1", "T01", "P2", "1");
    // D2 and D3 are on the earlier page P1 and D1 is on P2, so the loop has to visit them as D2,
    // D3, D1, although D1 was inserted first.
    addDish("D2", "T01", "P1", "1");
    addDish("D3", "T01", "P1", "2"); // its picture is missing
    writePicture("tT01.jpg", Qt::red);
    writePicture("tfD1.jpg", Qt::blue);
    writePicture("tfD2.jpg", Qt::green);
    auto screen = makeScreen();
    TypeItemView* first = screen->typeItems().first();
    EXPECT_EQ(screen->changeTypeIndex(), 1);

    // The first page has twelve categories: tiles 1 … 12, then 1 again.
    QList<int> changed;
    for (int step = 0; step < 13; ++step) {
        QList<int> before;
        // Notes every tile's position before the step, so the comparison after it shows which tile
        // moved.
        for (TypeItemView* tile : screen->typeItems())
            before.append(tile->changeIndex());
        screen->changeTypeImageLoopInFlipperType();
        for (int i = 0; i < screen->typeItems().size(); ++i) {
            if (screen->typeItems().at(i)->changeIndex() != before.at(i))
                changed.append(i + 1);
        }
    }
    // Tiles without dishes step from 0 to 0 and show no change.
    EXPECT_EQ(changed, QList<int>({1, 1}));
    // This number names the tile that is next in turn. It began at 1; twelve steps brought it
    // round to 1 again, and the thirteenth moved it on to 2.
    EXPECT_EQ(screen->changeTypeIndex(), 2);

    // Tile 1's loop: its own picture, then its dishes in page order (D2,
    // D3 missing, D1), then round again.
    auto fresh = makeScreen();
    TypeItemView* tile = fresh->typeItems().first();
    EXPECT_EQ(tile->pictureName(), "tT01.jpg");
    // The second entry repeats the first because D3's file is missing: the step counts, but the
    // tile keeps the picture it had. After D1 the tile shows its own picture once more, and the
    // round begins again.
    const QStringList expected = {"tfD2.jpg", "tfD2.jpg", "tfD1.jpg", "tT01.jpg", "tfD2.jpg"};
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
        tile->changeImage();
        seen.append(tile->pictureName());
    }
    EXPECT_EQ(seen, expected);
    Q_UNUSED(first);

    // On the second tile page the loop stays there: tiles 13 and 14.
    screen->showTilePage(1);
    QList<int> indexes;
    for (int step = 0; step < 3; ++step) {
        screen->changeTypeImageLoopInFlipperType();
        indexes.append(screen->changeTypeIndex());
    }
    // The first step changes tile 13 and leaves 14 as the next. The one after that goes back to
    // 13, because the empty tiles 15 to 24 are not part of the round.
    EXPECT_EQ(indexes, QList<int>({14, 13, 14}));
}

TEST_F(FlipperTypeTest, SwipesTurnTilePagesAndLeaveAtEitherEndOnlyWhileSwipingIsOn) {
    // Twenty-five categories give three tile pages, so there is a middle page besides the two
    // ends.
    addTypes(25);
    for (const auto pointer : pointers) {
        delegate.calls.clear();
        auto screen = makeScreen();
        InputDriver input(screen.get(), pointer);
        // A negative dx is a swipe to the left. The tiles' view moves left by one width per page,
        // so its x is negated to start in the part that is visible: on the second page 768 + 400 =
        // 1168.
        const auto swipe = [&](qreal dx) {
            input.swipe(screen->typePanView(),
                        QPointF(View::frame(screen->typePanView()).x() * -1 + 400, 400),
                        QPointF(View::frame(screen->typePanView()).x() * -1 + 400 + dx, 400));
        };
        swipe(-200);
        EXPECT_EQ(screen->currentTilePage(), 0) << "no swipes before they are allowed";
        EXPECT_TRUE(delegate.calls.isEmpty());

        screen->setIsPan(true);
        // On the first page there is nothing to the left, so a swipe to the right leaves the home
        // screen and asks the owner for the previous page.
        swipe(200);
        EXPECT_EQ(delegate.calls, QStringList{"previous"});
        swipe(-200);
        swipe(-200);
        EXPECT_EQ(screen->currentTilePage(), 2);
        EXPECT_EQ(screen->typePageControl()->currentPage(), 2);
        // Third page, index 2: the view has moved two widths of 768 to the left.
        EXPECT_EQ(View::frame(screen->typePanView()).x(), -2 * 768);
        swipe(-200);
        // One more swipe on the last page goes to the owner and leaves the tile page at 2, which
        // is why the swipe back below lands on 1.
        EXPECT_EQ(delegate.calls, QStringList({"previous", "next"}));
        swipe(200);
        EXPECT_EQ(screen->currentTilePage(), 1);
        // Up and down do nothing.
        input.swipe(screen->typePanView(), QPointF(1168, 200), QPointF(1168, 500));
        EXPECT_EQ(screen->currentTilePage(), 1);
        EXPECT_EQ(delegate.calls.size(), 2);
    }
}

// Only the side of the tap counts, not the dot that was hit: a tap on the third dot while the
// first is current goes to the second page, index 1, and not to index 2.
TEST_F(FlipperTypeTest, PageControlTapsTurnOnePageTowardsTheTappedSide) {
    addTypes(25);
    auto screen = makeScreen();
    platform::PageControl* control = screen->typePageControl();
    InputDriver input(screen.get());
    input.tap(control, control->dotRect(2).center() + QPointF(4, 0));
    EXPECT_EQ(screen->currentTilePage(), 1);
    input.tap(control, control->dotRect(0).center());
    EXPECT_EQ(screen->currentTilePage(), 0);
    // Left of the first dot while the first page is shown: there is no page on that side, and the
    // index stays at 0.
    input.tap(control, control->dotRect(0).center() - QPointF(20, 0));
    EXPECT_EQ(screen->currentTilePage(), 0);
}

TEST_F(FlipperTypeTest, ATileTapSelectsItsCategoryAndAnEmptyTileNothing) {
    addTypes(13);
    for (const auto pointer : pointers) {
        delegate.calls.clear();
        auto screen = makeScreen();
        InputDriver input(screen.get(), pointer);
        input.tap(screen->typeItems().at(4)->typeButton());
        EXPECT_EQ(delegate.calls, QStringList{"select:T05"});
        screen->showTilePage(1);
        // Position 12 is the thirteenth tile, the first on the second page. It has to be brought
        // into view before it can be tapped.
        input.tap(screen->typeItems().at(12)->typeButton());
        // An empty tile has no button, so the tap goes to the tile itself and must add nothing to
        // the list.
        input.tap(screen->typeItems().at(13));
        EXPECT_EQ(delegate.calls, QStringList({"select:T05", "select:T13"}));
    }
}

TEST_F(FlipperTypeTest, FunctionButtonsReachTheOwnerUnderTheirConditions) {
    // A named waiter and a remembered table together bring out the operations and call buttons;
    // the end of this test takes both away again.
    DBSetting::updateWithItem("系统用户名", "王五");
    DBSetting::updateWithItem("记忆餐台号", "A01");
    for (const auto pointer : pointers) {
        delegate.calls.clear();
        auto screen = makeScreen();
        InputDriver input(screen.get(), pointer);
        EXPECT_TRUE(screen->opeButton()->isVisibleTo(screen.get()));
        EXPECT_FALSE(screen->guqingxianlingButton()->isVisibleTo(screen.get()));
        // Fatal, because the call button may not exist at all and is used right below.
        ASSERT_NE(screen->hujiaoFWYButton(), nullptr);
        EXPECT_EQ(FlipperType::captionOf(screen->opeButton())->text(), "功能区");
        EXPECT_EQ(FlipperType::captionOf(screen->hujiaoFWYButton())->text(), "呼叫");
        EXPECT_EQ(FlipperType::captionOf(screen->guqingxianlingButton())->text(), "刷新");
        for (platform::Button* button : {screen->opeButton(), screen->conButton(), screen->inquireButton(),
                                         screen->lookupButton(), screen->hujiaoFWYButton()})
            input.tap(button);
        // The buttons are tapped in the order of the list above, so each entry also ties a button
        // to its own message.
        EXPECT_EQ(delegate.calls, QStringList({"tables", "connection", "bill", "finder", "call"}));
    }
    // The hidden refresh button still asks the owner when it is pressed.
    auto screen = makeScreen();
    // Shown by hand, since a hidden button receives no input; the test is about its connection to
    // the owner, not about when it appears.
    screen->guqingxianlingButton()->show();
    delegate.calls.clear();
    InputDriver(screen.get()).tap(screen->guqingxianlingButton());
    EXPECT_EQ(delegate.calls, QStringList{"refresh"});

    // The bill stays shut while paired and where it is switched off.
    delegate.calls.clear();
    DBSetting::updateWithItem("蓝牙连接状态", "1");
    InputDriver(screen.get()).tap(screen->inquireButton());
    // Set back before the second tap, so that only the switched-off setting can hold the bill shut
    // there. The single check after it covers both taps.
    DBSetting::updateWithItem("蓝牙连接状态", "0");
    env.setSettingsApp("consoft", "NO");
    InputDriver(screen.get()).tap(screen->inquireButton());
    EXPECT_TRUE(delegate.calls.isEmpty());

    // Without a waiter and a remembered table: no operations, no call button.
    DBSetting::updateWithItem("系统用户名", "");
    DBSetting::updateWithItem("记忆餐台号", "");
    auto plain = makeScreen();
    EXPECT_FALSE(plain->opeButton()->isVisibleTo(plain.get()));
    // The two buttons differ here: the operations button exists but is hidden, while the call
    // button is not created. Code that uses the latter has to test for null.
    EXPECT_EQ(plain->hujiaoFWYButton(), nullptr);
}

TEST_F(FlipperTypeTest, PairingButtonFollowsTheConnection) {
    auto screen = makeScreen();
    EXPECT_EQ(FlipperType::captionOf(screen->conButton())->text(), "互动");
    peerConnected = true;
    // A change of the connection does not reach the button by itself; this call asks for the peer
    // state again and sets the caption and the icon.
    screen->reSetConState();
    EXPECT_EQ(FlipperType::captionOf(screen->conButton())->text(), "断开");
    const auto icon = screen->conButton()->findChild<platform::ImageView*>();
    // The same icon view is used for both states and only its image changes, so the pointer found
    // here stays valid for the check after the disconnect.
    EXPECT_EQ(icon->image().toImage(), platform::Picture::named("aButton2.png").toImage());
    peerConnected = false;
    screen->reSetConState();
    EXPECT_EQ(icon->image().toImage(), platform::Picture::named("aButton2-.png").toImage());
}

// With no waiter logged in, a tap first checks the server address and then the device number, and
// goes on to the owner only if both pass. Each failing case breaks just one of them, so the
// message shows which check refused.
TEST_F(FlipperTypeTest, LoginButtonChecksTheConfigurationAndLogsOutAfterTheQuestion) {
    auto screen = makeScreen();
    InputDriver input(screen.get());
    EXPECT_EQ(screen->loginImageView()->image().toImage(), platform::Picture::named("login.png").toImage());
    const struct {
        QString ip, device, alert;
    } cases[] = {
        {"", "7", "请设置服务器IP"},
        {"192.168.x.x", "7", "请设置服务器IP"},
        {"10.0.0.5", "0", "请设置设备序号(1~99)"},
        {"10.0.0.5", "100", "请设置设备序号(1~99)"},
        {"10.0.0.5", "7a", "请设置设备序号(1~99)"},
        {"10.0.0.5", "99", ""},
    };
    for (const auto& c : cases) {
        alerts.clear();
        delegate.calls.clear();
        // Changed while the screen is open: the settings are read at the tap and not when the
        // screen is built.
        env.setSettingsApp("serverip", c.ip);
        env.setSettingsApp("deviceindex", c.device);
        input.tap(screen->loginButton());
        // An empty expected message marks the case that passes: 99 is the last number allowed, 100
        // is refused, and "7a" shows that the whole text has to be a number.
        if (c.alert.isEmpty()) {
            EXPECT_TRUE(alerts.shown().isEmpty());
            EXPECT_EQ(delegate.calls, QStringList{"login"});
        } else {
            // Exactly one message, and fatal if there is none, because the first one is read right
            // after.
            ASSERT_EQ(alerts.shown().size(), 1) << c.ip.toStdString() << " " << c.device.toStdString();
            EXPECT_EQ(alerts.shown().first().title, "提示");
            EXPECT_EQ(alerts.shown().first().message, c.alert);
            EXPECT_TRUE(delegate.calls.isEmpty());
        }
    }
    // Show mode asks nothing of the configuration.
    env.setSettingsApp("serverip", "");
    env.setSettingsApp("showmode", "YES");
    delegate.calls.clear();
    alerts.clear();
    // The address is empty here, which was refused above; with show mode on, the tap goes straight
    // to the owner.
    input.tap(screen->loginButton());
    EXPECT_EQ(delegate.calls, QStringList{"login"});
    EXPECT_TRUE(alerts.shown().isEmpty());
}

// With a waiter logged in, the same button asks whether to log out instead of starting a login.
TEST_F(FlipperTypeTest, LogOutClearsTheWaiterAndThePasswordInTheSecretStore) {
    DBSetting::updateWithItem("系统用户编号", "007");
    DBSetting::updateWithItem("系统用户名", "王五");
    DBSetting::updateWithItem("系统用户密码", "4711");
    // The password is written like any other setting but is kept in the secret store under a key
    // with the prefix "setting/". Both places are read again after the logout.
    ASSERT_EQ(env.secrets.read("setting/系统用户密码"), "4711");
    auto screen = makeScreen();
    EXPECT_EQ(screen->loginImageView()->image().toImage(), platform::Picture::named("loginen.png").toImage());
    InputDriver input(screen.get(), InputDriver::Pointer::Touch);

    input.tap(screen->loginButton());
    ASSERT_NE(alerts.open(), nullptr);
    EXPECT_EQ(alerts.open()->title, "确定要注销当前用户吗?");
    EXPECT_EQ(alerts.open()->buttons, QStringList({"注销!", "取消"}));
    // Cancelling must leave the waiter as he was; the question is then asked anew by the second
    // tap.
    alerts.answer(QString("取消"));
    EXPECT_EQ(DBSetting::value("系统用户名"), "王五");
    EXPECT_TRUE(screen->opeButton()->isVisibleTo(screen.get()));

    input.tap(screen->loginButton());
    alerts.answer(QString("注销!"));
    EXPECT_EQ(DBSetting::value("系统用户编号"), "");
    EXPECT_EQ(DBSetting::value("系统用户名"), "");
    EXPECT_EQ(DBSetting::value("系统用户密码"), "");
    EXPECT_EQ(env.secrets.read("setting/系统用户密码"), "");
    EXPECT_EQ(screen->loginImageView()->image().toImage(), platform::Picture::named("login.png").toImage());
    // The operations button depends on the waiter, so it has to go at once, without a new screen.
    EXPECT_FALSE(screen->opeButton()->isVisibleTo(screen.get()));
    // Logging out is done by the screen itself, and the owner receives no message about it.
    EXPECT_TRUE(delegate.calls.isEmpty());
}

TEST_F(FlipperTypeTest, BillBadgeCountsTheCurrentBillWithoutSetMealItems) {
    auto screen = makeScreen();
    // The lines have to carry the name of the current bill, because the badge counts that bill
    // only.
    const QString bill = DBSetting::value("已点菜品账单名称");
    const auto addLines = [&](int n, const QString& paketFlag) {
        for (int i = 0; i < n; ++i) {
            EChooseFees line;
            line.feesCode = QString("F%1").arg(i);
            line.amount = "1";
            line.billName = bill;
            line.paketFlag = paketFlag;
            DBChooseFees::insert(line);
        }
    };
    screen->refreshHeadFlipperType();
    EXPECT_FALSE(screen->redCircleImageView()->isVisibleTo(screen.get()));
    addLines(3, "0");
    // These lines carry the flag of set meal items and must not count, so the badge reads 3 and
    // not 5.
    addLines(2, "2");
    screen->refreshHeadFlipperType();
    EXPECT_TRUE(screen->redCircleImageView()->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->redCircleLabel()->text(), "3");
    EXPECT_EQ(screen->redCircleImageView()->image().toImage(),
              platform::Picture::named("redone.png").toImage());
    // Brings the count to 3 + 9 = 12. The dish codes repeat those of the first lines, so the badge
    // counts lines and not different dishes. Two digits need the wider circle picture.
    addLines(9, "0");
    screen->refreshHeadFlipperType();
    EXPECT_EQ(screen->redCircleLabel()->text(), "12");
    EXPECT_EQ(screen->redCircleImageView()->image().toImage(),
              platform::Picture::named("redtwo.png").toImage());
}

// The picture name follows from two conditions: the middle digit is 1 upright and 2 on the side,
// and the last is 1 without a remembered table and 2 with one. Orientation 4 with table "A01"
// therefore gives "helpshow122.png".
TEST_F(FlipperTypeTest, HelpOverlayShowsItsPictureAndCaptionsAndATouchHidesIt) {
    const struct {
        int orientation;
        QString table, picture;
    } cases[] = {
        {1, "", "helpshow111.png"},
        {1, "A01", "helpshow112.png"},
        {3, "", "helpshow121.png"},
        {4, "A01", "helpshow122.png"},
    };
    for (const auto& c : cases) {
        DBSetting::updateWithItem("记忆餐台号", c.table);
        auto screen = makeScreen(c.orientation);
        InputDriver input(screen.get(), InputDriver::Pointer::Touch);
        EXPECT_FALSE(screen->helpShowButton()->isVisibleTo(screen.get()));
        input.tap(screen->helpButton());
        EXPECT_TRUE(screen->helpShowButton()->isVisibleTo(screen.get()));
        EXPECT_EQ(screen->helpShowImageView()->image().toImage(),
                  platform::Picture::named(c.picture).toImage())
            << c.picture.toStdString();
        // Any point will do, as the button covers the screen while the help is open; this one lies
        // well away from its captions' controls.
        input.tap(screen->helpShowButton(), QPointF(300, 600));
        EXPECT_FALSE(screen->helpShowButton()->isVisibleTo(screen.get()));
    }
    auto screen = makeScreen();
    const QStringList captions = {"企业标识",   "点击您喜欢的类别",   "餐饮软件\n 功能区", "用户登录",
                                  "呼叫服务员", "与其它苹果设备互动", "已点菜品",          "菜品目录"};
    // The labels are numbered from 1 and the list of captions from 0.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(screen->helpLabel(i)->text(), captions.at(i - 1));
}

TEST_F(FlipperTypeTest, NamesArePlainTextAndLanguageModeKeepsTheCategoryName) {
    DBType::insert({"T1", "<b>Soup</b>", "B7", "1"});
    DBSetting::updateWithItem("酒店名称", "<i>Hotel</i>");
    auto screen = makeScreen();
    // Names come from data, so tags in them have to appear as typed and must not be taken as
    // formatting.
    EXPECT_EQ(screen->typeItems().first()->nameLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(screen->userNameLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(screen->userNameLabel()->text(), "<i>Hotel</i>");
    // The category's second column holds its big category's code, never shown.
    DBSetting::updateWithItem("语言模式", "2");
    screen->refreshLanguageString();
    EXPECT_EQ(screen->typeItems().first()->nameLabel()->text(), "<b>Soup</b>");
}

// Rendered to be looked at: both orientations, with and without help.
TEST_F(FlipperTypeTest, RendersTheHomeScreenWithAndWithoutHelpInBothOrientations) {
    DBSetting::updateWithItem("酒店名称", "金陵大酒店");
    DBSetting::updateWithItem("版权信息", "Copyright © 金陵大酒店 点菜系统");
    DBSetting::updateWithItem("系统用户名", "王五");
    DBSetting::updateWithItem("记忆餐台号", "A01");
    const QStringList names = {"凉菜", "热菜", "汤羹", "主食", "海鲜",   "甜品", "饮料",
                               "酒水", "烧烤", "素菜", "小吃", "特色菜", "果盘", "茶"};
    for (int i = 0; i < names.size(); ++i)
        addType(i + 1, names.at(i));
    const QColor colours[] = {QColor(180, 60, 40), QColor(60, 120, 60), QColor(40, 80, 160)};
    // Only the first nine categories get a picture of their own, in three colours in turn; the
    // other five show the default, so both kinds can be seen in one image.
    for (int i = 1; i <= 9; ++i)
        writePicture(QString("tT%1.jpg").arg(i, 2, 10, QChar('0')), colours[i % 3], names.at(i - 1));
    // Five counted lines make the bill badge appear in the saved images.
    for (int i = 0; i < 5; ++i) {
        EChooseFees line;
        line.feesCode = QString("F%1").arg(i);
        line.amount = "1";
        line.billName = DBSetting::value("已点菜品账单名称");
        line.paketFlag = "0";
        DBChooseFees::insert(line);
    }
    for (int orientation : {1, 3}) {
        auto screen = makeScreen(orientation);
        const QSize size = orientation == 1 ? QSize(768, 1004) : QSize(1024, 748);
        const QString suffix = orientation == 1 ? "portrait" : "landscape";
        const QImage shot = screen->grab().toImage();
        // The grabbed image is measured in device pixels, so the expected size is multiplied by
        // the screen's pixel ratio.
        ASSERT_EQ(shot.size(), size * qApp->devicePixelRatio());
        shot.save(renderDir() + "/terminal-flippertype-" + suffix + ".png");
        // The last tile's corner is inside the screen, above the page dots and the footer.
        const QRectF lastTile =
            View::frame(screen->typeItems().at(11)).translated(0, FlipperType::headHeight);
        // Tile frames are relative to the view below the head, so the head's height is added
        // before they are compared with the dots. Upright, tile 12 ends at 642 + 214 = 856 plus
        // that height.
        EXPECT_LE(lastTile.bottom(), View::frame(screen->typePageControl()).top());
        EXPECT_LE(View::frame(screen->typePageControl()).bottom(), View::frame(screen->footerLabel()).top());
        EXPECT_LE(View::frame(screen->footerLabel()).bottom(), size.height());
        EXPECT_GT(View::frame(screen->userNameLabel()).width(), 100);
        // The help is opened only after the plain image is saved, so one screen serves for both
        // pictures.
        InputDriver(screen.get()).tap(screen->helpButton());
        screen->grab().toImage().save(renderDir() + "/terminal-flippertype-help-" + suffix + ".png");
    }
}
