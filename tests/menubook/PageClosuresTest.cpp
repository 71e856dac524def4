/*
 * Checks page style 7, which shows a picture or plays a video depending on which files lie in the
 * picture folder. The page chooses its content while it is built, so a test first writes the
 * files, the page row and the current page number, and then calls build. Later layOut calls swap
 * the picture or move the player's view, and refreshlLoopMov passes control codes to a running
 * player. The fixture installs recording players, whose static alive and callsOfLastDestroyed
 * still tell what happened once a page has dropped its player.
 */
#include "menubook/PageClosures.h"
#include "MenuPageFixture.h"
#include "support/RenderPath.h"

using platform::RecordingMoviePlayer;
using platform::View;

namespace {

// Null when the factory made another kind of page. The fixture keeps ownership, so the pointer is
// valid until the next build or page.reset().
PageClosures* closures(PageSuper* page) {
    return dynamic_cast<PageClosures*>(page);
}

// Null when the page has no player, so a test that needs one asserts the result before using it.
RecordingMoviePlayer* player(PageClosures* page) {
    return dynamic_cast<RecordingMoviePlayer*>(page->movie());
}

} // namespace

TEST_F(MenuPageTest, PicturePageShowsThePictureOfTheOrientationWithFallBacks) {
    // Portrait prefers p3.jpg and landscape ph3.jpg, and either stands in when the other is
    // missing. With no file the shown name is empty.
    const struct {
        QStringList files;
        QString portrait; // shown in portrait, then in landscape
        QString landscape;
    } cases[] = {
        {{"ph3.jpg"}, "ph3.jpg", "ph3.jpg"},
        {{"p3.jpg"}, "p3.jpg", "p3.jpg"},
        {{"p3.jpg", "ph3.jpg"}, "p3.jpg", "ph3.jpg"},
        {{}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.join(',').toStdString());
        // The cases reuse page code 5 and the same folder, so rows and pictures of the previous
        // case must go first or they would hide a missing fallback.
        DBPage::clear();
        QDir(BaseHelper::pictureFolder()).removeRecursively();
        QDir().mkpath(BaseHelper::pictureFolder());
        for (const QString& f : c.files)
            writePicture(f, f.startsWith("ph") ? Qt::blue : Qt::green, {300, 400});
        // Page code 5 and image name 3 differ on purpose: a file name built from the page code
        // would find nothing.
        addPage("5", 7, "3");
        PageClosures* p = closures(build("5", 1));
        ASSERT_NE(p->closuresImageView(), nullptr);
        EXPECT_FALSE(p->setMovie());
        EXPECT_EQ(p->backgroundColor(), QColor(Qt::white));
        EXPECT_EQ(View::frame(p->closuresImageView()), BaseHelper::getPageModeRectWithPageMode(7, 1, 1));
        EXPECT_EQ(p->shownPictureName(), c.portrait);
        EXPECT_EQ(p->closuresImageView()->image().isNull(), c.portrait.isEmpty());
        layOut(3);
        // The rectangle lookup takes 1 for portrait and 2 for landscape, while layOut takes
        // orientations 1 to 4 with 3 and 4 as landscape.
        EXPECT_EQ(View::frame(p->closuresImageView()), BaseHelper::getPageModeRectWithPageMode(7, 1, 2));
        EXPECT_EQ(p->shownPictureName(), c.landscape);
        if (c.files.isEmpty()) {
            EXPECT_TRUE(near(colourAtCentre(p), Qt::white));
        }
    }
}

TEST_F(MenuPageTest, VideoPageStaysBlackUnlessItIsTheCurrentPage) {
    writeFile("p3.mp4");
    // A picture with the same base name is present, yet the page builds no image view: the video
    // file decides the kind of page, even when it does not play.
    writePicture("p3.jpg", Qt::green);
    addPage("5", 7, "3");
    setting("当前选择页编号", "4");
    PageClosures* p = closures(build("5"));
    EXPECT_EQ(p->closuresImageView(), nullptr);
    EXPECT_EQ(p->movie(), nullptr);
    EXPECT_FALSE(p->setMovie());
    EXPECT_TRUE(RecordingMoviePlayer::alive().isEmpty());
    // Without playback the music must go on, so the page item is not asked to stop it.
    EXPECT_TRUE(delegate.calls.isEmpty());
    EXPECT_TRUE(near(colourAtCentre(p), Qt::black));
    // Codes reach a page without a player to no effect.
    for (int code = 1; code <= 4; ++code)
        p->refreshlLoopMov(code);
    EXPECT_TRUE(RecordingMoviePlayer::alive().isEmpty());
}

TEST_F(MenuPageTest, CurrentVideoPagePlaysItsVideoAndPausesTheMusic) {
    writeFile("p3.mp4");
    addPage("5", 7, "3");
    setting("当前选择页编号", "5");
    PageClosures* p = closures(build("5", 1));
    RecordingMoviePlayer* movie = player(p);
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(p->setMovie());
    EXPECT_EQ(movie->file(), BaseHelper::pictureFolder() + "/p3.mp4");
    EXPECT_TRUE(movie->controlsEmbedded());
    EXPECT_TRUE(movie->isPlaying());
    EXPECT_EQ(movie->calls(), QStringList{"play"});
    EXPECT_EQ(delegate.calls, QStringList{"stopMusicIfMoving"});
    EXPECT_EQ(movie->view()->parentWidget(), p);
    EXPECT_EQ(View::frame(movie->view()), BaseHelper::getPageModeRectWithPageMode(7, 1, 1));
    layOut(3);
    // Turning the page moves the view of the same player, so playback is not started again.
    EXPECT_EQ(View::frame(movie->view()), BaseHelper::getPageModeRectWithPageMode(7, 1, 2));
    EXPECT_EQ(p->closuresImageView(), nullptr);
}

TEST_F(MenuPageTest, VideoControlCodesPauseResumeAndStopThePlayer) {
    // Code 3 pauses and 4 resumes. Code 2 drops the player outright, whereas code 1 drops it when
    // the stored current page is no longer this one: with 5 stored page 5 keeps playing, with 6 it
    // stops. Other codes change nothing.
    const struct {
        const char* what;
        QList<int> codes;
        QString currentAfter; // the current page when the codes arrive
        bool playerLeft;
        bool playing;
        QStringList calls;
    } cases[] = {
        {"overlay opens", {3}, "5", true, false, {"play", "pause"}},
        {"overlay closes", {3, 4}, "5", true, true, {"play", "pause", "play"}},
        {"page changed, still current", {1}, "5", true, true, {"play"}},
        {"page changed away", {1}, "6", false, false, {"play", "stop"}},
        {"leaving the book", {2}, "5", false, false, {"play", "stop"}},
        {"unknown codes", {0, 5, -1}, "5", true, true, {"play"}},
    };
    writeFile("p3.mp4");
    addPage("5", 7, "3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setting("当前选择页编号", "5");
        PageClosures* p = closures(build("5"));
        RecordingMoviePlayer* movie = player(p);
        ASSERT_NE(movie, nullptr);
        // Written after build, because a page that is not current while being built gets no player
        // to control.
        setting("当前选择页编号", c.currentAfter);
        for (const int code : c.codes)
            p->refreshlLoopMov(code);
        EXPECT_EQ(p->movie() != nullptr, c.playerLeft);
        EXPECT_EQ(RecordingMoviePlayer::alive().size(), c.playerLeft ? 1 : 0);
        if (c.playerLeft) {
            EXPECT_EQ(movie->isPlaying(), c.playing);
            EXPECT_EQ(movie->calls(), c.calls);
        } else {
            // The player has been destroyed here and movie dangles, so its calls are read from the
            // static record.
            EXPECT_EQ(RecordingMoviePlayer::callsOfLastDestroyed(), c.calls);
            EXPECT_TRUE(p->findChildren<QWidget*>("recordingMovieView").isEmpty());
        }
        // Ends this case's page and player now; otherwise they would live on until the next build
        // replaces them.
        page.reset();
    }
}

TEST_F(MenuPageTest, FinishedVideoLeavesTheVideoPageBlack) {
    writeFile("p3.mp4");
    writePicture("p3.jpg", Qt::green);
    addPage("5", 7, "3");
    setting("当前选择页编号", "5");
    PageClosures* p = closures(build("5"));
    player(p)->finish();
    EXPECT_EQ(p->movie(), nullptr);
    EXPECT_FALSE(p->setMovie());
    // The page has already let go of the player, but its deletion may be deferred, so pending
    // deletes run before the living players are counted.
    flushDeletes();
    EXPECT_TRUE(RecordingMoviePlayer::alive().isEmpty());
    EXPECT_TRUE(p->findChildren<QWidget*>("recordingMovieView").isEmpty());
    // A new layout neither restarts the video nor falls back to p3.jpg.
    layOut(3);
    EXPECT_TRUE(near(colourAtCentre(p), Qt::black));
    EXPECT_EQ(p->closuresImageView(), nullptr);
    // The video plays again when the page is built anew as the current page.
    build("5");
    EXPECT_EQ(RecordingMoviePlayer::alive().size(), 1);
}

TEST_F(MenuPageTest, VideoPageDestroyedWhilePlayingStopsItsPlayer) {
    writeFile("p3.mp4");
    addPage("5", 7, "3");
    setting("当前选择页编号", "5");
    PageClosures* p = closures(build("5"));
    ASSERT_NE(player(p), nullptr);
    page.reset();
    EXPECT_TRUE(RecordingMoviePlayer::alive().isEmpty());
    // The stop after play shows that the page halts the player before destroying it.
    EXPECT_EQ(RecordingMoviePlayer::callsOfLastDestroyed(), (QStringList{"play", "stop"}));
}

TEST_F(MenuPageTest, RendersThePictureAndVideoPagesInBothOrientations) {
    QImage tall(674, 910, QImage::Format_RGB32);
    tall.fill(QColor("#8e5a2b"));
    ASSERT_TRUE(tall.save(BaseHelper::pictureFolder() + "/p1.jpg"));
    QImage wide(928, 656, QImage::Format_RGB32);
    wide.fill(QColor("#2b5a8e"));
    ASSERT_TRUE(wide.save(BaseHelper::pictureFolder() + "/ph1.jpg"));
    writeFile("p2.mp4");
    addPage("1", 7, "1");
    addPage("2", 7, "2");
    // Page 2 has the video, so it must be the current page to be drawn with a player. Page 1 shows
    // its picture without being current.
    setting("当前选择页编号", "2");
    for (const QString code : {"1", "2"}) {
        for (const int orientation : {1, 3}) {
            build(code, orientation);
            const QImage image = render();
            EXPECT_EQ(image.size(), orientation == 1 ? portraitCanvas : landscapeCanvas);
            image.save(QString(renderDir() + "/terminal-page-style7-%1-%2.png")
                           .arg(code == "1" ? "picture" : "video")
                           .arg(orientation == 1 ? "portrait" : "landscape"));
        }
    }
}
