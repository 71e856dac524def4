/*
 * Drives a FlipperSlide cover with simulated taps, swipes and keys and checks what comes out of
 * it: requests in source.calls, messages in the recording alert presenter, rows in DBSetting, and
 * view frames. Settings and dishes are in place before makeCover builds the cover, because the
 * configuration check and the choice between logo and start hint already happen while it is laid
 * out. Tests that go through the side panel open it with the home button first, since that tap
 * brings up the panel's buttons. Geometry is compared in points, for portrait and landscape alike.
 */
#include "CoverFixture.h"
#include "menubook/FlipperSlide.h"
#include "menubook/SetPOPOViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TestWait.h"

#include <QImage>
#include <memory>

using platform::View;

namespace {

// Orientations 1 and 2 give the portrait size, higher values the landscape one. The source is set
// before the layout, and the swipe is switched on last; with setIsPan(false) a leftward swipe
// opens nothing. An unconfigured terminal raises its first alert inside this call, so tests that
// count alerts have to include it or clear it.
std::unique_ptr<FlipperSlide> makeCover(FlipperSlideSource* source, int orientation = 1) {
    const QSizeF size = orientation <= 2 ? QSizeF(768, 1004) : QSizeF(1024, 748);
    auto cover = std::make_unique<FlipperSlide>(QRectF(QPointF(), size));
    cover->setFlipperSlideSource(source);
    cover->initalizeViewsWithInterfaceOrientation(orientation);
    cover->setIsPan(true);
    return cover;
}

// One dish in the store is enough for a cover laid out afterwards to show its logo instead of the
// start hint.
void addDish() {
    EFees dish;
    dish.code = "01001";
    dish.name = "宫保鸡丁";
    dish.pageCode = "1";
    dish.sortno = "1";
    DBFees::insert(dish);
}

// A one-finger swipe over the cover, from the middle, one step a move.
void swipe(InputDriver& input, QWidget* view, const QList<QPointF>& offsets) {
    // Offsets count from this start point and not from the previous move: {-20, 0}, {-60, 0}
    // visits (380, 500) and then (340, 500).
    const QPointF start(400, 500);
    QList<QPointF> path{start};
    for (const QPointF& offset : offsets)
        path.append(start + offset);
    input.drag(view, path);
}

// Messages come in the order the alerts were shown, so comparing the whole list also catches an
// alert too many.
QStringList alertMessages(const platform::RecordingAlertPresenter& alerts) {
    QStringList messages;
    for (const platform::Alert& alert : alerts.shown())
        messages.append(alert.message);
    return messages;
}

} // namespace

// Runs a table of address and device pairs through existsIPAndCode, which both returns the verdict
// and raises the alert. 0 and 100 lie just outside the allowed range, 1 and 99 on its ends. "07"
// passes as 7, while "-1" is a whole number that fails on the range.
TEST_F(CoverTest, ConfigurationCheckOfServerAddressAndDeviceNumber) {
    auto cover = makeCover(&source);
    // Starts the table with no alert left over from building the cover.
    alerts.clear();
    const struct {
        QString ip, device;
        QString expected; // empty: configured
    } cases[] = {
        {"192.168.x.x", "1", "请设置服务器IP"},
        {"", "1", "请设置服务器IP"},
        {"10.0.0.5", "0", "请设置设备序号(1~99)"},
        {"10.0.0.5", "100", "请设置设备序号(1~99)"},
        {"10.0.0.5", "abc", "请设置设备序号(1~99)"},
        {"10.0.0.5", "1a", "请设置设备序号(1~99)"},
        {"10.0.0.5", "", "请设置设备序号(1~99)"},
        {"10.0.0.5", "-1", "请设置设备序号(1~99)"},
        {"10.0.0.5", "1", ""},
        {"10.0.0.5", "07", ""},
        {"10.0.0.5", "99", ""},
    };
    for (const auto& c : cases) {
        // One cover serves all rows because the check reads both settings afresh on each call.
        env.setSettingsApp("serverip", c.ip);
        env.setSettingsApp("deviceindex", c.device);
        alerts.clear();
        EXPECT_EQ(cover->existsIPAndCode(), c.expected.isEmpty())
            << c.ip.toStdString() << " / " << c.device.toStdString();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(alerts.shown().isEmpty());
        } else {
            // Asserted rather than expected, because first() must not be called on an empty list.
            ASSERT_EQ(alerts.shown().size(), 1);
            EXPECT_EQ(alerts.shown().first().title, "提示");
            EXPECT_EQ(alerts.shown().first().message, c.expected);
            EXPECT_EQ(alerts.shown().first().buttons, QStringList{"好"});
        }
    }
}

// The scanner judges the form alone: a sign and spaces before or after are accepted, but a digit
// must be there and nothing else may follow. "-1" therefore passes here, and it is the range check
// in existsIPAndCode that turns it down.
TEST_F(CoverTest, NumberScannerReadsAWholeInteger) {
    const struct {
        QString text;
        bool expected;
    } cases[] = {{"1", true},   {"07", true},  {" 9", true}, {"-1", true}, {"+5", true},  {"3 ", true},
                 {"1a", false}, {"a1", false}, {"", false},  {"+", false}, {"1.5", false}};
    for (const auto& c : cases)
        EXPECT_EQ(FlipperSlide::CheckInput(c.text), c.expected) << c.text.toStdString();
}

// Three alerts are expected in all: one from building the cover, one from the home button, one
// from the swipe. The logo leads to the book without asking for the configuration, so its tap
// still reaches the source.
TEST_F(CoverTest, UnconfiguredTerminalIsToldAtOnceAndStaffActionsStopButTheLogoStillOpens) {
    env.setSettingsApp("serverip", "192.168.x.x");
    // Without a dish the logo would be hidden and the tap at the end would have no target.
    addDish();
    auto cover = makeCover(&source);
    EXPECT_EQ(alertMessages(alerts), QStringList{"请设置服务器IP"});
    InputDriver input(cover.get());

    input.tap(cover->homePageButton());
    EXPECT_EQ(cover->leftView(), nullptr);
    // The moves go on to 120 points, yet the whole gesture adds a single alert: once it has been
    // refused, later moves do not ask again.
    swipe(input, cover.get(), {{-20, 0}, {-60, 0}, {-120, 0}});
    EXPECT_EQ(alertMessages(alerts), QStringList({"请设置服务器IP", "请设置服务器IP", "请设置服务器IP"}));
    EXPECT_TRUE(source.calls.isEmpty());

    // The logo lies over the cover: its tap is the logo's, not a swipe's.
    input.tap(cover->logoButton());
    EXPECT_EQ(source.calls, QStringList{"nextPage"});
}

TEST_F(CoverTest, ShowModeSkipsTheCheck) {
    env.setSettingsApp("showmode", "YES");
    env.setSettingsApp("serverip", "");
    // SetUp made the store while showmode was NO. After the switch it is closed and its tables and
    // settings rows are made again, before the cover reads them.
    DBHelper::close();
    DBHelper::createTable();
    DBSetting::create();
    auto cover = makeCover(&source);
    InputDriver(cover.get()).tap(cover->homePageButton());
    EXPECT_NE(cover->leftView(), nullptr);
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(CoverTest, LeftwardSwipeOpensTheBookOnceOtherDirectionsUseUpTheGesture) {
    auto cover = makeCover(&source);
    InputDriver input(cover.get());
    // A little vertical drift does no harm: 80 points left against 12 down still counts as
    // leftward.
    swipe(input, cover.get(), {{-20, 5}, {-40, 10}, {-80, 12}});
    EXPECT_EQ(source.calls, QStringList{"nextPage"});

    // Downward first: the same gesture cannot open the book afterwards.
    source.calls.clear();
    // By (5, 60) the gesture has been taken as downward, so the later 200 points to the left must
    // not count. A new press starts afresh, as the next swipe shows.
    swipe(input, cover.get(), {{0, 20}, {5, 60}, {-60, 60}, {-200, 60}});
    EXPECT_TRUE(source.calls.isEmpty());

    // Under the threshold nothing is decided yet; past it, the book opens.
    swipe(input, cover.get(), {{-10, 0}, {-35, 0}, {-36, 0}});
    EXPECT_EQ(source.calls, QStringList{"nextPage"});

    // While the swipe is off (during a transition) nothing opens.
    source.calls.clear();
    cover->setIsPan(false);
    swipe(input, cover.get(), {{-20, 0}, {-80, 0}});
    EXPECT_TRUE(source.calls.isEmpty());
}

// Opening moves the home button from x 20 to 60, clear of the 56 point wide panel. The cancel
// button takes the width from 50 to the right edge, 50 + 718 = 768, and so catches the tap beside
// the panel.
TEST_F(CoverTest, SidePanelOpensWithItsButtonsAndClosesOnATapBesideIt) {
    auto cover = makeCover(&source);
    InputDriver input(cover.get());
    input.tap(cover->homePageButton());
    ASSERT_NE(cover->leftView(), nullptr);
    EXPECT_EQ(View::tag(cover->leftView()), FlipperSlide::leftViewTag);
    EXPECT_EQ(View::frame(cover->leftView()), QRectF(0, 0, 56, 1004));
    EXPECT_EQ(View::frame(cover->homePageButton()), QRectF(60, 20, 35, 35));
    ASSERT_NE(cover->cancelButton(), nullptr);
    EXPECT_EQ(View::frame(cover->cancelButton()), QRectF(50, 0, 718, 1004));
    EXPECT_EQ(cover->setButton()->title(), "设置");
    EXPECT_EQ(cover->loginButton()->title(), "登录");
    EXPECT_EQ(cover->interactionButton()->title(), "互动");
    // isVisibleTo asks about hiding below the cover, so the answer does not depend on the cover
    // itself being on screen.
    EXPECT_FALSE(cover->waiterButton()->isVisibleTo(cover.get())); // nobody logged in
    EXPECT_EQ(View::frame(cover->waiterButton()), QRectF(10, 230, 37, 45));

    // A QPointer turns null when its widget is destroyed, which lets the test tell a panel that
    // has slid out from one that is gone.
    QPointer<QWidget> panel = cover->leftView();
    // A tap beside the panel, on the picture.
    input.tap(cover.get(), {400, 500});
    // Deferred deletions run here, and the panel has to outlive them: its removal hangs on the
    // scheduler's clock.
    flushDeletes();
    EXPECT_EQ(cover->cancelButton(), nullptr);
    EXPECT_EQ(View::frame(cover->homePageButton()), QRectF(20, 20, 35, 35));
    // The panel slides out and goes half a second later.
    ASSERT_TRUE(panel);
    // Animations are instant, so this is already the final place: the right edge is at -56 + 50 =
    // -6, off the screen.
    EXPECT_EQ(View::frame(panel), QRectF(-56, 0, 50, 1004));
    platform::Scheduler::advance(0.5);
    EXPECT_FALSE(panel);
}

TEST_F(CoverTest, PanelFollowsThePairingAndTheLoggedInWaiter) {
    source.peerConnected = true;
    // The waiter is stored before the cover is built; the panel then offers 注销 in place of 登录 and
    // shows the waiter button.
    DBSetting::updateWithItem("系统用户编号", "007");
    DBSetting::updateWithItem("系统用户名", "王五");
    DBSetting::updateWithItem("系统用户密码", "4711");
    auto cover = makeCover(&source);
    InputDriver input(cover.get());
    input.tap(cover->homePageButton());
    EXPECT_EQ(cover->interactionButton()->title(), "断开");
    EXPECT_EQ(cover->loginButton()->title(), "注销");
    EXPECT_TRUE(cover->waiterButton()->isVisibleTo(cover.get()));

    input.tap(cover->waiterButton());
    EXPECT_EQ(source.calls, QStringList{"tables"});
    EXPECT_NE(cover->cancelButton(), nullptr); // the panel stays

    // Declining the log-out keeps the waiter.
    input.tap(cover->loginButton());
    ASSERT_NE(alerts.open(), nullptr);
    EXPECT_EQ(alerts.open()->title, "确定要注销当前用户吗?");
    EXPECT_EQ(alerts.open()->buttons, QStringList({"注销!", "取消"}));
    EXPECT_EQ(alerts.open()->destructiveIndex, 0);
    // Either answer closes the panel, so it has to be opened again before the second attempt.
    alerts.answer(QString("取消"));
    EXPECT_EQ(DBSetting::find("系统用户名"), "王五");
    EXPECT_EQ(cover->cancelButton(), nullptr);

    // Confirming it clears code, name and the stored password.
    input.tap(cover->homePageButton());
    // Fetched while the panel is open. The clock is not advanced after the log-out, so the closing
    // panel has not been removed yet when the button is asked about its visibility.
    QPointer<platform::Button> waiter = cover->waiterButton();
    input.tap(cover->loginButton());
    alerts.answer(QString("注销!"));
    EXPECT_EQ(DBSetting::find("系统用户编号"), "");
    EXPECT_EQ(DBSetting::find("系统用户名"), "");
    EXPECT_EQ(DBSetting::find("系统用户密码"), "");
    // The password is looked up in the secret store as well as through DBSetting, so an empty
    // settings value cannot hide a secret left behind.
    EXPECT_EQ(env.secrets.read("系统用户密码"), "");
    EXPECT_FALSE(waiter->isVisibleTo(cover.get()));
    EXPECT_EQ(cover->cancelButton(), nullptr);
    // Logging out is settled within the cover: the source has received nothing since the waiter
    // button's request.
    EXPECT_EQ(source.calls, QStringList{"tables"});
}

TEST_F(CoverTest, PanelButtonsReachTheRootController) {
    auto cover = makeCover(&source);
    InputDriver input(cover.get());
    input.tap(cover->homePageButton());
    input.tap(cover->loginButton());
    EXPECT_EQ(source.calls, QStringList{"login"});
    EXPECT_EQ(cover->cancelButton(), nullptr);

    input.tap(cover->homePageButton());
    input.tap(cover->interactionButton());
    EXPECT_EQ(source.calls, QStringList({"login", "connection"}));
    EXPECT_EQ(cover->cancelButton(), nullptr);

    // 登录 asks for the configuration again: settings changed meanwhile.
    input.tap(cover->homePageButton());
    // Changed while the panel is open: the home button's own check has already passed with the old
    // number, so the single alert must come from the login button.
    env.setSettingsApp("deviceindex", "100");
    input.tap(cover->loginButton());
    EXPECT_EQ(source.calls, QStringList({"login", "connection"}));
    EXPECT_EQ(alertMessages(alerts), QStringList{"请设置设备序号(1~99)"});
}

TEST_F(CoverTest, SettingsPasswordTravelsThroughThePopoverToTheRootController) {
    auto cover = makeCover(&source);
    InputDriver input(cover.get());
    input.tap(cover->homePageButton());
    input.tap(cover->setButton());
    // Asserted because the lines below dereference the popover.
    ASSERT_NE(cover->popoverController(), nullptr);
    EXPECT_TRUE(cover->popoverController()->isPresented());
    EXPECT_TRUE(cover->popoverController()->title().startsWith("本机: "));
    EXPECT_EQ(cover->popoverController()->contentSize(), QSizeF(210, 150));
    EXPECT_EQ(cover->cancelButton(), nullptr); // the panel closed first

    platform::TextField* field = cover->passwordController()->passwordTextField();
    EXPECT_TRUE(field->isSecureEntry());
    EXPECT_EQ(field->placeholderText(), "管理员口令");
    // Typed into the field that has the focus.
    input.type("1234567");
    EXPECT_EQ(field->text(), "123456"); // a seventh digit is refused
    // Backspace leaves 12345 and the 9 makes it 123459, which shows that a full field takes input
    // again once a digit is removed.
    input.key(Qt::Key_Backspace);
    input.type("9");
    EXPECT_EQ(field->text(), "123459");
    input.key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(source.calls, QStringList{"password:123459"});
    // Return hands over the password and dismisses the popover, so the field pointer is not used
    // from here on.
    EXPECT_EQ(cover->popoverController(), nullptr);
    flushDeletes();
}

// Two covers are built, one before and one after the dish is added, since the choice between hint
// and logo is made during the layout.
TEST_F(CoverTest, NoDishesHidesTheLogoAndShowsTheStartHint) {
    auto empty = makeCover(&source);
    EXPECT_FALSE(empty->slidelogoImageView()->isVisibleTo(empty.get()));
    ASSERT_NE(empty->helpLabel(), nullptr);
    EXPECT_EQ(empty->helpLabel()->text(), "从这里开始!");
    EXPECT_EQ(View::frame(empty->helpImageView()), QRectF(40, 30, 150, 120));

    addDish();
    auto cover = makeCover(&source);
    EXPECT_TRUE(cover->slidelogoImageView()->isVisibleTo(cover.get()));
    EXPECT_TRUE(cover->slidelogoImageView()->isAnimating());
    EXPECT_EQ(cover->helpLabel(), nullptr);
}

TEST_F(CoverTest, LayoutPerOrientationAndTheRestaurantsOwnCoverPicture) {
    addDish();
    // The restaurant's own landscape cover lies in the picture folder.
    QImage own(1024, 748, QImage::Format_RGB32);
    own.fill(Qt::darkGreen);
    // Saved before the cover is built. Only the landscape picture is supplied, so the portrait
    // side must still show the resource picture.
    ASSERT_TRUE(own.save(BaseHelper::pictureFolder() + "/homeh.jpg"));

    auto cover = makeCover(&source, 1);
    EXPECT_EQ(View::frame(cover->slidelogoImageView()), QRectF(640, 666, 132, 52));
    // The button has the logo's size with its origin at 0, 0, so it is placed in the logo
    // picture's own coordinates and covers it whole.
    EXPECT_EQ(View::frame(cover->logoButton()), QRectF(0, 0, 132, 52));
    EXPECT_TRUE(cover->dhImageView()->isVisibleTo(cover.get()));
    EXPECT_FALSE(cover->hdhImageView()->isVisibleTo(cover.get()));
    EXPECT_EQ(cover->dhImageView()->image().size(), QSize(768, 1004)); // the resource picture

    // The cover gets its landscape size first, then the new orientation lays out the views within
    // it.
    platform::View::setFrame(cover.get(), QRectF(0, 0, 1024, 748));
    cover->reSetFrameWithInterfaceOrientation(3);
    EXPECT_EQ(View::frame(cover->slidelogoImageView()), QRectF(896, 500, 132, 52));
    EXPECT_TRUE(cover->hdhImageView()->isVisibleTo(cover.get()));
    EXPECT_FALSE(cover->dhImageView()->isVisibleTo(cover.get()));
    const QColor shown = cover->hdhImageView()->image().toImage().pixelColor(500, 400);
    // JPEG is lossy, so the colour may stray a little from dark green (0, 128, 0). The deviations
    // of the three channels are added up: (1, 127, 2) gives 1 + 1 + 2 = 4 and passes.
    EXPECT_LE(qAbs(shown.green() - 128) + shown.red() + shown.blue(), 8) << shown.name().toStdString();

    InputDriver(cover.get()).tap(cover->homePageButton());
    EXPECT_EQ(View::frame(cover->leftView()), QRectF(0, 0, 56, 748));
    EXPECT_EQ(View::frame(cover->cancelButton()), QRectF(50, 0, 974, 748));
}

// Rendered at the screen's pixel ratio: 1, and 2 when the suite runs again
// under QT_SCALE_FACTOR=2. The pictures are to be looked at.
TEST_F(CoverTest, RendersThePortraitCoverWithItsPanelAndTheLandscapeCover) {
    const qreal ratio = qApp->devicePixelRatio();
    // Pictures exist at one or two pixels a point, so a ratio above 1 expects the double ones,
    // while the size of the whole shot follows the exact ratio.
    const int scale = ratio > 1 ? 2 : 1;
    const QString suffix = scale > 1 ? "@2x.png" : ".png";
    addDish();
    // A stored waiter name brings the waiter button into the rendered panel.
    DBSetting::updateWithItem("系统用户名", "王五");
    auto portrait = makeCover(&source, 1);
    InputDriver(portrait.get()).tap(portrait->homePageButton());
    const QImage shot = portrait->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(768, 1004) * ratio);
    shot.save(renderDir() + "/terminal-cover-portrait" + suffix);
    // The panel is dark red, the picture behind it is the cover's.
    EXPECT_EQ(shot.pixelColor((QPointF(5, 500) * ratio).toPoint()), QColor(35, 0, 0));
    // Every interface picture on screen has as many pixels a point as the screen.
    const QList<QPixmap> pictures = {
        portrait->setButton()->backgroundImage(),         portrait->loginButton()->backgroundImage(),
        portrait->interactionButton()->backgroundImage(), portrait->waiterButton()->backgroundImage(),
        portrait->homePageButton()->backgroundImage(),    portrait->dhImageView()->image()};
    for (const QPixmap& picture : pictures) {
        EXPECT_EQ(picture.devicePixelRatio(), scale);
        // size() counts pixels and deviceIndependentSize() points: at scale 2 a picture of 35 x 35
        // points must have 70 x 70 pixels.
        EXPECT_EQ(picture.size(), (picture.deviceIndependentSize() * scale).toSize());
    }

    auto landscape = makeCover(&source, 3);
    landscape->show();
    const QImage wide = landscape->grab().toImage();
    ASSERT_EQ(wide.size(), QSize(1024, 748) * ratio);
    wide.save(renderDir() + "/terminal-cover-landscape" + suffix);

    auto empty = std::make_unique<FlipperSlide>(QRectF(0, 0, 768, 1004));
    // Removes the dish added above, and must run before the layout for the start hint to appear.
    // This cover needs no source or swipe because it is only rendered.
    DBHelper::run("DELETE FROM TabFees");
    empty->initalizeViewsWithInterfaceOrientation(1);
    empty->show();
    empty->grab().toImage().save(renderDir() + "/terminal-cover-empty" + suffix);
}
