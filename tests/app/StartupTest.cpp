/*
 * Builds a RootViewController on a prepared documents folder and checks what its construction
 * alone leaves behind: pictures and dishes kept or wiped, settings rows, badge, cover, timer and
 * music player. A test picks normal or show mode first, then lays out files and rows, and creates
 * the controller last, because the start work runs in the constructor and depends on that state.
 * The helpers reach the data through static database classes, so preparing and checking both
 * follow the mode chosen before.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "menubook/FlipperSlide.h"
#include "platform/View.h"
#include "store/DBFees.h"
#include "store/DBLanguage.h"

using platform::Device;

namespace {

// One such row is what separates a data set worth keeping from one that show mode seeds again, so
// the tests need its presence, not a complete dish.
void addDish(const QString& code) {
    EFees dish;
    dish.code = code;
    dish.name = "宫保鸡丁";
    dish.pageCode = "1";
    dish.sortno = "1";
    DBFees::insert(dish);
}

// A missing row gives "<missing>", so a check against "" passes only for a row that exists and is
// empty.
QString setting(const QString& key) {
    return DBSetting::find(key).value_or("<missing>");
}

// Counts direct children only. A cover waiting for its deferred deletion is still a child, so
// flushDeletes has to run before the count means anything.
int coversIn(const QWidget& root) {
    return int(root.findChildren<FlipperSlide*>(Qt::FindDirectChildrenOnly).size());
}

} // namespace

TEST_F(AppTest, NormalModeOnAnEmptyFolderCreatesTheDataAndShowsTheCover) {
    useNormalMode();
    // Starts above zero so that the 0 expected later proves a reset and not a default.
    Device::instance().setApplicationBadge(3);
    RootViewController root;

    // The template's empty settings table counts as a first run.
    EXPECT_EQ(setting("方向调整"), "3");
    EXPECT_FALSE(DBLanguage::findAll().isEmpty());
    EXPECT_EQ(Device::instance().applicationBadge(), 0);
    EXPECT_FALSE(BaseHelper::getSystemInitialization());
    EXPECT_EQ(setting("目录样式"), "1");
    EXPECT_FALSE(QDir(env.documents() + "/show").exists());
    ASSERT_NE(root.flipperSlide(), nullptr);
    // The root is never shown here, so isVisible would be false; isVisibleTo asks whether the
    // cover would appear together with its parent.
    EXPECT_TRUE(root.flipperSlide()->isVisibleTo(&root));
    EXPECT_TRUE(root.flipperSlide()->isPan());
    EXPECT_EQ(platform::View::frame(root.flipperSlide()), QRectF(0, 0, 768, 1004));
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(AppTest, ResetSwitchWipesPicturesAndDatabaseAndIsTurnedOff) {
    useNormalMode();
    createData();
    // Differs from the "3" of a fresh database, so reading "3" after the start proves that the old
    // row is gone.
    DBSetting::updateWithItem("方向调整", "2");
    addDish("01001");
    for (const char* name : {"01001.jpg", "p1.png", "p2.mp4", "notes.txt"})
        touch(env.documents(), name);
    env.setSettingsApp("systeminitialization", "YES");
    Device::instance().setApplicationBadge(4);

    RootViewController root;
    EXPECT_FALSE(exists(env.documents(), "01001.jpg"));
    EXPECT_FALSE(exists(env.documents(), "p1.png"));
    EXPECT_FALSE(exists(env.documents(), "p2.mp4"));
    EXPECT_TRUE(exists(env.documents(), "notes.txt"));
    EXPECT_EQ(DBFees::count(), 0);
    EXPECT_EQ(setting("方向调整"), "3");
    EXPECT_EQ(Device::instance().applicationBadge(), 0);
    // Reads the settings again first, so the check covers the stored switch and not just values
    // loaded earlier.
    platform::SettingsApp::reload();
    EXPECT_FALSE(BaseHelper::getSystemInitialization());
    EXPECT_NE(root.flipperSlide(), nullptr);
}

TEST_F(AppTest, NormalStartKeepsTheDataAndResetsTheStartRows) {
    useNormalMode();
    createData();
    addDish("01001");
    touch(env.documents(), "01001.jpg");
    // No value here equals the one expected after the start, so a row the start leaves untouched
    // fails the test.
    const QList<QPair<QString, QString>> before = {
        {"新建临时菜名称", "临时菜"}, {"是否发送蓝牙指令", "1"},     {"FTP下载内容模式", "2"},
        {"蓝牙连接状态", "1"},        {"系统用户编号", "007"},       {"系统用户名", "王五"},
        {"系统用户密码", "4711"},     {"当前选择小类类别编号", "5"}, {"目录样式", "0"},
    };
    for (const auto& [key, value] : before)
        DBSetting::updateWithItem(key, value);

    RootViewController root;
    EXPECT_EQ(DBFees::count(), 1);
    EXPECT_TRUE(exists(env.documents(), "01001.jpg"));
    for (const auto& [key, value] : before) {
        // Three outcomes: "目录样式" goes from "0" to "1", the user rows and the temporary dish name
        // become empty, and the rest fall to "0", such as "FTP下载内容模式" from "2".
        const QString expected = key == "目录样式"                                       ? "1"
                                 : key.startsWith("系统用户") || key == "新建临时菜名称" ? ""
                                                                                         : "0";
        EXPECT_EQ(setting(key), expected) << key.toStdString();
    }
    // The password is also looked up in the secret store, where a leftover would not show in the
    // settings row.
    EXPECT_EQ(env.secrets.read("系统用户密码"), "");
}

TEST_F(AppTest, ShowModeOnAnEmptyFolderWipesTheShowFilesAndHandsOverToTheSeeding) {
    useShowMode();
    touch(env.documents(), "01001.jpg");
    touch(env.documents() + "/show", "01002.jpg");
    Device::instance().setApplicationBadge(2);

    RootViewController root;
    EXPECT_TRUE(QFile::exists(env.documents() + "/show/Pelican2_show.sqlite"));
    EXPECT_FALSE(QFile::exists(env.documents() + "/Pelican2.sqlite"));
    EXPECT_FALSE(exists(env.documents() + "/show", "01002.jpg"));
    EXPECT_TRUE(exists(env.documents(), "01001.jpg")); // the normal mode's pictures stay
    EXPECT_EQ(setting("方向调整"), "3");
    EXPECT_EQ(Device::instance().applicationBadge(), 0);
    // The seeding opens the first screen when it ends, not before.
    EXPECT_TRUE(root.isSeeding());
    EXPECT_EQ(root.flipperSlide(), nullptr);
}

TEST_F(AppTest, ShowModeKeepsItsSampleDataAndTheTemporaryDishName) {
    useShowMode();
    createData();
    addDish("01001");
    touch(env.documents() + "/show", "01001.jpg");
    // In show mode this name outlives a start while the Bluetooth row below is still reset; in
    // normal mode both are reset.
    DBSetting::updateWithItem("新建临时菜名称", "临时菜");
    DBSetting::updateWithItem("是否发送蓝牙指令", "1");

    RootViewController root;
    EXPECT_EQ(DBFees::count(), 1);
    EXPECT_TRUE(exists(env.documents() + "/show", "01001.jpg"));
    EXPECT_EQ(setting("新建临时菜名称"), "临时菜");
    EXPECT_EQ(setting("是否发送蓝牙指令"), "0");
}

TEST_F(AppTest, ShowModeWithASettingsTableButNoDishSeedsAgain) {
    useShowMode();
    // Creates the tables but no dish, which show mode treats like an empty folder: the picture is
    // wiped and the name cleared.
    createData();
    DBSetting::updateWithItem("新建临时菜名称", "临时菜");
    touch(env.documents() + "/show", "01001.jpg");

    RootViewController root;
    EXPECT_FALSE(exists(env.documents() + "/show", "01001.jpg"));
    EXPECT_EQ(setting("新建临时菜名称"), "");
}

TEST_F(AppTest, FirstScreenKeepsOneTimerOneCoverAndPreparesTheMusic) {
    useNormalMode();
    RootViewController root;
    EXPECT_TRUE(root.hasTypeChangeTimer()); // "目录动画" is "0"
    EXPECT_EQ(platform::Scheduler::pendingCount(), 1);
    EXPECT_EQ(root.player(), nullptr); // no "ipad.mp3" yet

    touch(BaseHelper::pictureFolder(), "ipad.mp3");
    // Repeated calls must replace what the first screen set up, not add to it: still one cover,
    // one pending timer and one living player.
    root.initalizeViews();
    root.initalizeViews();
    flushDeletes();
    EXPECT_EQ(coversIn(root), 1);
    EXPECT_EQ(platform::Scheduler::pendingCount(), 1);
    ASSERT_NE(root.player(), nullptr);
    auto* player = static_cast<platform::RecordingMusicPlayer*>(root.player());
    EXPECT_EQ(player->file(), BaseHelper::pictureFolder() + "/ipad.mp3");
    EXPECT_EQ(player->loops(), 999999);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(platform::RecordingMusicPlayer::alive().size(), 1);

    // The tick reaches no screen and changes nothing.
    platform::Scheduler::advance(5.0);
    EXPECT_TRUE(root.hasTypeChangeTimer());
}

TEST_F(AppTest, NoTimerWhenTheCatalogueAnimationIsOff) {
    useNormalMode();
    createData();
    // The setting works in reverse: "0" runs the timer and "1" keeps it off. It is written before
    // the controller exists because the constructor starts the timer.
    DBSetting::updateWithItem("目录动画", "1");
    RootViewController root;
    EXPECT_FALSE(root.hasTypeChangeTimer());
    EXPECT_EQ(platform::Scheduler::pendingCount(), 0);
}
