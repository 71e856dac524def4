/*
 * Drives the root controller through the dish picture viewer, the background music and the dish
 * video, and checks what each leaves in the settings table, the views and the players. The
 * settings table carries most of the input: a test writes the chosen dish or the music state
 * there, calls the controller or taps a button, then reads the settings back. Recording players
 * stand in for audio and video, so their call lists can be compared. Removed views go in a later
 * delete, which is why checks on the number of living views come after flushDeletes.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "menubook/EnlargeImageView.h"
#include "menubook/FeesFullItemView.h"
#include "menubook/FullImageView.h"
#include "menubook/MovieView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MoviePlayer.h"
#include "platform/MusicPlayer.h"
#include "platform/RecordingMoviePlayer.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBPage.h"
#include "store/DBType.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/RenderPath.h"

#include <QFileInfo>
#include <QImage>
#include <memory>

using platform::View;

// The viewer, the music and the dish video as the root controller runs them:
// dishes D1 and D2 with pictures on page 3 of category T1, D9 with a picture
// flag on no page, N1 without a picture.
class DishViewerTest : public AppTest {
protected:
    // The order matters: the movie recorder and the data are in place before the controller is
    // built, and the music file before its views are. The pages and dishes can follow, since the
    // viewer is opened later by each test.
    void SetUp() override {
        AppTest::SetUp();
        platform::RecordingMoviePlayer::install();
        useNormalMode();
        createData();
        root = std::make_unique<RootViewController>();
        // The music player comes with the views once "ipad.mp3" is there.
        touch(BaseHelper::pictureFolder(), "ipad.mp3");
        root->initalizeViews();
        flushDeletes();
        platform::Device::instance().setWindow(root.get());
        insertPage("3", "3", "4", "T1");
        addDish("D1", "3", "1");
        addDish("D2", "3", "1");
        addDish("D9", "0", "1");
        addDish("N1", "3", "0");
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(200, 120, 40));
        picture.save(BaseHelper::pictureFolder() + "/D1.jpg", "JPEG");
        picture.save(BaseHelper::pictureFolder() + "/D9.jpg", "JPEG");
    }
    void TearDown() override {
        // The controller goes first, while the movie recorder and the base fixture's environment
        // that its views use are still there.
        root.reset();
        platform::RecordingMoviePlayer::uninstall();
        AppTest::TearDown();
    }
    // The sort number is the last character of the code, so D1 gets "1" and D9 gets "9". A page
    // code of "0" means the dish lies on no page, and hasImage is just the flag: no picture file
    // is written here.
    static void addDish(const QString& code, const QString& pageCode, const QString& hasImage) {
        EFees fees;
        fees.code = code;
        fees.name = "菜" + code;
        fees.price = "18";
        fees.unit = "份";
        fees.rankings = "-1";
        fees.pluralFlag = fees.paketFlag = "0";
        fees.typeCode = "T1";
        fees.pageCode = pageCode;
        fees.sortno = code.right(1);
        fees.hasImage = hasImage;
        DBFees::insert(fees);
    }
    static void set(const QString& item, const QString& value) { DBSetting::updateWithItem(item, value); }
    static QString get(const QString& item) { return DBSetting::find(item).value_or(QString()); }
    // Null both when the controller has no player and when its player is not the recording one, so
    // a test asserts on it before use.
    platform::RecordingMusicPlayer* music() const {
        return dynamic_cast<platform::RecordingMusicPlayer*>(root->player());
    }
    // The viewer keeps three pages and the one with index 0 is in the middle of the screen. Which
    // of the three members that is may differ, so it is searched for at each use. A viewer must be
    // open, for its pointer is not checked.
    FeesFullItemView* currentPage() const {
        FullImageView* viewer = root->fullImageView();
        for (FeesFullItemView* page :
             {viewer->feesItemLeft(), viewer->feesItemMiddle(), viewer->feesItemRight()})
            if (page->index() == 0)
                return page;
        return nullptr;
    }

    std::unique_ptr<RootViewController> root;
};

// Each row sets the two music settings and the player's state, runs one action, and compares all
// three afterwards. The second setting tells the state before a page video: music "1" leaves "2"
// there and music "0" leaves "1", and a later sound call with "0" and "2" brings the music back to
// "1" and playing.
TEST_F(DishViewerTest, MusicFollowsItsSwitchTheBookAndThePageVideos) {
    ASSERT_NE(music(), nullptr);
    EXPECT_EQ(music()->loops(), 999999);
    EXPECT_FALSE(music()->isPlaying());
    enum class Act { sound, openBook, pageVideo };
    const struct Case {
        const char* what;
        QString music, before; // "音乐状态", "音乐原来状态"
        bool playing;
        Act act;
        QString musicAfter, beforeAfter;
        bool playingAfter;
    } cases[] = {
        {"switch off", "1", "0", true, Act::sound, "0", "0", false},
        {"switch on resumes", "0", "0", false, Act::sound, "1", "0", true},
        {"bad value does nothing", "7", "0", false, Act::sound, "7", "0", false},
        {"book opens with music on", "1", "0", false, Act::openBook, "1", "0", true},
        {"book opens with music off", "0", "0", false, Act::openBook, "0", "0", false},
        {"page video with music on", "1", "0", true, Act::pageVideo, "0", "2", false},
        {"page video with music off", "0", "0", false, Act::pageVideo, "0", "1", false},
        {"the restore after the video", "0", "2", false, Act::sound, "1", "2", true},
        {"page video with a bad value", "7", "0", false, Act::pageVideo, "7", "2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set("音乐状态", "1");
        // Puts the player into the row's starting state. Opening the book starts the music only
        // while its setting is "1", hence that value is written just before; the row's own
        // settings come after, so this preparation cannot disturb them.
        c.playing ? root->inputPageView() : root->playMusicWithStatic(false);
        set("音乐状态", c.music);
        set("音乐原来状态", c.before);
        // A fatal check, because the expectations below mean nothing when the player did not start
        // in the row's state.
        ASSERT_EQ(music()->isPlaying(), c.playing);
        switch (c.act) {
        case Act::sound:
            root->soundFromePage();
            break;
        case Act::openBook:
            root->inputPageView();
            break;
        case Act::pageVideo:
            root->stopMusicIfMoving();
            break;
        }
        // For "page video with music on" this reads "0", then "2", then a silent player: the
        // switch is turned off and the former state is remembered. The bad value "7" is left as it
        // was.
        EXPECT_EQ(get("音乐状态"), c.musicAfter);
        EXPECT_EQ(get("音乐原来状态"), c.beforeAfter);
        EXPECT_EQ(music()->isPlaying(), c.playingAfter);
        // Played by a pause and a play, so it resumes where it stopped.
        if (c.playingAfter)
            EXPECT_EQ(music()->calls().mid(music()->calls().size() - 2), (QStringList{"pause", "play"}));
    }
}

TEST_F(DishViewerTest, WithoutAMusicFileTheMusicOperationsDoNothing) {
    // The first controller already owns a player made from the file, so it is replaced by a new
    // one after the file has been removed.
    root.reset();
    QFile::remove(BaseHelper::pictureFolder() + "/ipad.mp3");
    root = std::make_unique<RootViewController>();
    ASSERT_EQ(root->player(), nullptr);
    set("音乐状态", "0");
    root->soundFromePage();
    root->inputPageView();
    // The switch still turns from "0" to "1" without a player; just the playing is left out.
    EXPECT_EQ(get("音乐状态"), "1");
}

// A test machine has no audio or video output: the real players still stand.
TEST_F(DishViewerTest, TheRealPlayersStandOnAMissingFile) {
    // With the recorders uninstalled, create() gives the real players. The checks up to the
    // reinstall are non-fatal, so a failing one cannot skip it and leave the recorders missing for
    // TearDown.
    platform::RecordingMusicPlayer::uninstall();
    platform::RecordingMoviePlayer::uninstall();
    std::unique_ptr<platform::MusicPlayer> music = platform::MusicPlayer::create();
    EXPECT_FALSE(music->setFile("/nonexistent/ipad.mp3"));
    music->setLoops(999999);
    music->play();
    music->pause();
    std::unique_ptr<platform::MoviePlayer> movie = platform::MoviePlayer::create();
    EXPECT_FALSE(movie->setFile("/nonexistent/D1.mp4"));
    movie->play();
    EXPECT_FALSE(movie->isPlaying());
    platform::RecordingMusicPlayer::install();
    platform::RecordingMoviePlayer::install();
}

TEST_F(DishViewerTest, TheViewerOpensOnADishWithAPictureAndMirrorsIt) {
    set("当前选择菜品编号", "N1");
    // N1 has its picture flag at "0", so selecting it opens nothing; D1 below has the flag at "1".
    root->selectFeesFromePage();
    EXPECT_EQ(root->fullImageView(), nullptr);

    set("当前选择菜品编号", "D1");
    set("是否发送蓝牙指令", "0");
    root->selectFeesFromePage();
    FullImageView* viewer = root->fullImageView();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(View::frame(viewer), ScreenFrameRule::current(true).frame);
    EXPECT_EQ(viewer->fullImageSource(), root.get());
    // The one-shot mirror request is used up, also without a peer.
    EXPECT_EQ(get("是否发送蓝牙指令"), "0");
    // Opening again replaces the viewer.
    root->selectFeesWithFlipperFold();
    // The replaced viewer stays a child of the root until its deferred delete runs, so without
    // this the count below could find two.
    flushDeletes();
    EXPECT_NE(root->fullImageView(), nullptr);
    EXPECT_EQ(root->findChildren<FullImageView*>().size(), 1);
}

// The viewer's order button runs the add-or-alter decision and its page
// shows the new amount; the bill badge counts the line.
TEST_F(DishViewerTest, OrderingFromTheViewerUpdatesItsBadges) {
    root->show();
    set("当前选择菜品编号", "D1");
    root->selectFees();
    ASSERT_NE(root->fullImageView(), nullptr);
    InputDriver input(root.get());
    // One tap has to show in three places: the bill in the database, the badge on the dish's page
    // and the viewer's own badge, each at 1.
    input.tap(currentPage()->clickAddDelButton());
    EXPECT_EQ(DBChooseFees::countSumChooseFeesWithFeesCode("D1"), 1);
    EXPECT_TRUE(currentPage()->redCircleImageView()->isVisibleTo(currentPage()));
    EXPECT_EQ(currentPage()->redCircleLabel()->text(), "1");
    EXPECT_EQ(root->fullImageView()->redCircleLabel1()->text(), "1");
}

// A drag on the picture where swiping is off asks to close at every move:
// the viewer closes once and the book turns to the dish's page.
TEST_F(DishViewerTest, ClosingTurnsTheBookToTheDishsPageOnce) {
    set("全图点击作用", "0");
    root->show();
    set("当前选择菜品编号", "D1");
    root->selectFees();
    ASSERT_NE(root->fullImageView(), nullptr);
    // The setting written above to "0" is what turns swiping off. The pointer belongs to the
    // viewer and is of no use once the drag has closed it.
    EnlargeImageView* zoom = currentPage()->enlargeImageView();
    ASSERT_NE(zoom, nullptr);
    LogCapture log("terminal.app");
    InputDriver input(root.get());
    // Four points, each 40 below the last, give several moves in one drag. The first may close the
    // viewer, and the later ones then arrive at a picture whose viewer is already on its way out.
    input.drag(zoom->imageView(),
               {QPointF(300, 400), QPointF(300, 440), QPointF(300, 480), QPointF(300, 520)});
    log.stop();
    // The controller forgets the viewer at once, while the object itself is checked only after
    // flushDeletes.
    EXPECT_EQ(root->fullImageView(), nullptr);
    EXPECT_EQ(get("当前选择页编号"), "3");
    EXPECT_EQ(get("当前选择类别编号"), "T1");
    // Each page turn logs this name, so one line proves that the repeated close requests led to a
    // single turn.
    EXPECT_EQ(log.lines().filter("gotoPageWithFoldSource").size(), 1);
    flushDeletes();
    EXPECT_TRUE(root->findChildren<FullImageView*>().isEmpty());
}

// D9 has page code "0". Page "5" and category "T7" are values that no data here uses, so finding
// them unchanged shows that closing wrote neither setting.
TEST_F(DishViewerTest, ADishOnNoPageStillClosesTheViewer) {
    root->show();
    set("当前选择页编号", "5");
    set("当前选择类别编号", "T7");
    set("当前选择菜品编号", "D9");
    root->selectFees();
    ASSERT_NE(root->fullImageView(), nullptr);
    LogCapture log("terminal.app");
    InputDriver input(root.get());
    input.tap(root->fullImageView()->returnButton());
    log.stop();
    EXPECT_EQ(root->fullImageView(), nullptr);
    EXPECT_EQ(get("当前选择页编号"), "5");
    EXPECT_EQ(get("当前选择类别编号"), "T7");
    EXPECT_TRUE(log.lines().filter("gotoPageWithFoldSource").isEmpty());
}

TEST_F(DishViewerTest, TheDishVideoPlaysOverABackdropThatStaysUntilTapped) {
    root->show();
    touch(BaseHelper::pictureFolder(), "D1.mp4");
    set("当前选择菜品编号", "D1");
    set("音乐状态", "1");
    root->inputPageView();
    // Taken after the book has started the music; the same list at the end proves that no video
    // paused or played it.
    const QStringList musicCalls = music()->calls();
    // Orientation 1 is checked as portrait and 3 as landscape. The screen is opened and closed
    // once in each, so the second round also shows that nothing stays behind from the first.
    for (int orientation : {1, 3}) {
        SCOPED_TRACE(orientation);
        ASSERT_TRUE(platform::Device::instance().requestOrientation(orientation));
        root->moviewButtonClickDelgate();
        MovieView* movie = root->movieView();
        ASSERT_NE(movie, nullptr);
        // A square of 1024 covers the screen in both orientations, so this frame does not depend
        // on the turn.
        EXPECT_EQ(View::frame(movie), QRectF(0, 0, 1024, 1024));
        auto* player = dynamic_cast<platform::RecordingMoviePlayer*>(movie->movie());
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->isPlaying());
        EXPECT_TRUE(player->controlsEmbedded());
        EXPECT_TRUE(player->file().endsWith("/D1.mp4"));
        const bool portrait = orientation == 1;
        EXPECT_EQ(View::frame(movie->cancelButton()),
                  portrait ? QRectF(0, 0, 768, 1004) : QRectF(0, 0, 1024, 748));
        // The video starts 55 below the top of the backdrop button and ends 80 above its bottom:
        // 1004 - 55 - 80 = 869 in portrait and 748 - 55 - 80 = 613 in landscape.
        EXPECT_EQ(View::frame(player->view()), portrait ? QRectF(0, 55, 768, 869) : QRectF(0, 55, 1024, 613));
        ImageHelper::imageFromView(root.get())
            .save(lookAtPath(portrait ? "terminal-video-portrait.png" : "terminal-video-landscape.png"));

        // Reaching the end destroys the player but not its screen: movie() becomes null, no
        // recorder is alive, and the backdrop button stays visible to take the closing tap.
        player->finish();
        flushDeletes();
        EXPECT_EQ(movie->movie(), nullptr);
        EXPECT_TRUE(platform::RecordingMoviePlayer::alive().isEmpty());
        ASSERT_NE(movie->cancelButton(), nullptr);
        EXPECT_TRUE(movie->cancelButton()->isVisibleTo(root.get()));
        InputDriver input(root.get());
        // A height of 20 lies above the video's top edge at 55, so the tap meets the backdrop
        // button in both orientations.
        input.tap(movie->cancelButton(), QPointF(300, 20));
        EXPECT_EQ(root->movieView(), nullptr);
        flushDeletes();
    }
    // A tap above a playing video stops it and closes the screen.
    root->moviewButtonClickDelgate();
    ASSERT_NE(root->movieView(), nullptr);
    InputDriver input(root.get());
    input.tap(root->movieView()->cancelButton(), QPointF(300, 20));
    EXPECT_EQ(root->movieView(), nullptr);
    // The player is gone by now, so its calls are read from the record kept of the last one
    // destroyed.
    EXPECT_TRUE(platform::RecordingMoviePlayer::callsOfLastDestroyed().contains("stop"));
    // The music was left alone.
    EXPECT_EQ(music()->calls(), musicCalls);
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(DishViewerTest, AMissingVideoSaysSo) {
    // A code that is no bare file name finds no video, even where one lies.
    addDish("../D1", "3", "1");
    // The parent of the picture folder is exactly where "../D1" with ".mp4" added would lead, so
    // the test would fail if the code were joined to the folder unchecked. D2 simply has no video
    // file.
    touch(QFileInfo(BaseHelper::pictureFolder()).path(), "D1.mp4");
    for (const char* code : {"D2", "../D1"}) {
        SCOPED_TRACE(code);
        // Empties the list between the codes, so that each must raise exactly one notice of its
        // own.
        alerts.clear();
        set("当前选择菜品编号", code);
        root->moviewButtonClickDelgate();
        EXPECT_EQ(root->movieView(), nullptr);
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown().first().title, "提示");
        EXPECT_EQ(alerts.shown().first().message, "暂无视频!");
        EXPECT_EQ(alerts.shown().first().buttons, QStringList{"好的"});
        EXPECT_EQ(root->moviewAlertView().message, "暂无视频!");
    }
}
