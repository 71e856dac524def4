/*
 * Calls the controller's endWorkWithSender directly, without a server, and checks what the end of
 * an operation does to the lock overlay, the alerts and the screens. A table supplies sender,
 * success flag and open screens; one loop rebuilds the controller for each row, fires the end and
 * searches the captured log for wanted and unwanted lines. The second fixture fills the two menu
 * stores whose differences decide whether a finished download asks a question, then answers that
 * question through the alert recorder. A log capture has to be running before the call it watches.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "overlay/LockView.h"
#include "store/DBOldFees.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "support/LogCapture.h"

#include <vector>

// The end of every server operation, dispatched by its sender, its success
// and what is open. Screens that later parts of the program build are stood
// in for by plain views in their fields; the places where the controller
// hands them something log a line, which the cases look for.
namespace {

// Rows are aggregates, so trailing fields left out take their defaults. {"GQ", false, {book},
// "提示"} has empty reached and absent lists, sends the default message in ordinary mode and expects
// the overlay to be gone. A row that sets pictureMode must therefore spell out all the fields
// before it.
struct EndCase {
    const char* sender;
    bool succes;
    std::vector<Screen> open;
    // An alert title, or nullptr for none.
    const char* alert;
    // Lines the dispatch must log, and lines it must not.
    QStringList reached;
    QStringList absent;
    // Passed to the controller and compared with the alert's text. For a THKX success it also
    // picks the path: "1" opens the form, "0" logs 直接落单 instead.
    const char* message = "服务器消息";
    bool pictureMode = false;
    // True for an ordinary upload success, whose overlay has to survive its own end; elsewhere the
    // end must close it.
    bool overlayStays = false;
};

const Screen board = Screen::deskStaticView;
const Screen bill = Screen::chooseFeesView;
const Screen book = Screen::flipperPage;
const Screen older = Screen::operationView;
// Matched as text, so a change in how the log prints a frame fails these rows just as a wrong
// frame would.
const QString boardOpens = "deskStaticView opens at QRectF(0,0 768x1004) orientation 1";
const QString formOpens = "openDeskView opens at QRectF(0,0 768x1004) orientation 1";

// Several senders appear twice with different screens open. TEMPITEM with the bill open must log
// chooseFeesShowTempView; with nothing open the same success must pass without that line and
// without an alert.
const EndCase endCases[] = {
    // A one-dish picture refresh takes every success, whatever the sender.
    {"KHFW", true, {board}, nullptr, {"pageSettingsRefreshPage"}, {"deskStatusFullData"}, "x", true},
    {"UP", true, {}, nullptr, {"pageSettingsRefreshPage"}, {"autoDownLoad"}, "x", true},
    // ... but no failure.
    {"KHFW", false, {}, "警告", {}, {"pageSettingsRefreshPage"}, "连接失败", true},

    {"SET", true, {}, nullptr, {"refreshData"}},
    {"SET", false, {}, "警告", {}, {"refreshData"}, "管理员密码错误"},
    {"DL", true, {bill}, nullptr, {"chooseFeesRefreshlView"}},
    {"DL", true, {}, nullptr, {}, {"chooseFeesRefreshlView"}},
    {"DL", false, {bill}, "警告", {}, {"chooseFeesRefreshlView"}},
    {"DOWN", true, {}, "通知", {"refreshData"}, {}, "下载完成!"},
    {"DOWN", false, {}, "警告", {"refreshData"}, {}, "连接超时"},
    {"THKX", true, {}, nullptr, {formOpens}, {}, "1"},
    {"THKX", true, {}, nullptr, {"直接落单"}, {"openDeskView"}, "0"},
    {"THKX", false, {board}, "警告", {}, {"deskStatusFullData"}},
    {"KT", true, {board}, nullptr, {R"(deskStatusFullData "KT" true)"}},
    {"KT", true, {}, nullptr, {}, {"deskStatusFullData"}},
    {"KT", false, {board}, "警告", {}, {"deskStatusFullData"}},
    {"DC", true, {bill}, "通知", {R"(endOrderWithSender "DC" true)"}},
    {"DC", false, {bill}, "通知", {R"(endOrderWithSender "DC" false)"}},
    {"DCSB", false, {bill}, "警告", {R"(endOrderWithSender "DCSB" false)"}},
    {"UP", true, {}, nullptr, {}, {"autoDownLoad"}, "x", false, true},
    {"UP", false, {}, "通知", {}, {"autoDownLoad"}},
    {"BFZT", true, {board}, nullptr, {"refreshDeskViewForNet"}, {"deskStaticView opens"}},
    {"BFZT", true, {}, nullptr, {boardOpens}, {"refreshDeskViewForNet"}},
    {"BFZT", false, {board}, "警告", {"refreshDeskViewForNet"}},
    {"BFZT", false, {}, "警告", {}, {"refreshDeskViewForNet", "deskStaticView opens"}},
    {"TEMPITEM", true, {bill}, nullptr, {"chooseFeesShowTempView"}},
    {"TEMPITEM", true, {}, nullptr, {}, {"chooseFeesShowTempView"}},
    {"TEMPITEM", false, {bill}, "警告", {}, {"chooseFeesShowTempView"}},
    {"NEWTEMPITEM", true, {bill}, nullptr, {"chooseFeesLockWithNet false", "chooseFeesShowTempView"}},
    {"NEWTEMPITEM", true, {}, nullptr, {}, {"chooseFeesLockWithNet"}},
    {"NEWTEMPITEM", false, {bill}, "警告", {"chooseFeesLockWithNet false"}, {"chooseFeesShowTempView"}},
    {"GQ", true, {book}, nullptr, {"refreshlViewWithFlipperPage"}},
    {"XL", true, {}, nullptr, {}, {"refreshlViewWithFlipperPage"}},
    {"GQ", false, {book}, "提示"},
    {"XL", false, {}, nullptr},
    {"KHFW", true, {}, "通知", {}, {}, "已呼叫服务员"},
    {"KHFW", false, {}, "警告", {}, {}, "请开启QW服务器"},
    // Table operations go to the open board; the older panel never hears them.
    {"HT", true, {board, older}, nullptr, {R"(deskStatusFullData "HT" true)"}, {"operationViewFullData"}},
    {"THYD", true, {}, nullptr, {}, {"deskStatusFullData"}},
    // With no board open, the panel hears of its own table operations.
    {"KT", true, {older}, nullptr, {R"(operationViewFullData "KT" true)"}, {"deskStatusFullData"}},
    {"TC", true, {older}, nullptr, {R"(operationViewFullData "TC" true)"}, {"deskStatusFullData"}},
    {"YDKT", true, {older}, nullptr, {}, {"operationViewFullData"}},
    {"CXZD",
     true,
     {board, older},
     nullptr,
     {R"(operationViewFullData "CXZD" true)", R"(deskStatusFullData "CXZD" true)"}},
    {"CXZD", true, {}, nullptr, {}, {"deskStatusFullData", "operationViewFullData"}},
    {"CPCC", false, {board, older}, "警告", {}, {"deskStatusFullData", "operationViewFullData"}},
    {"CXZD", false, {board}, "警告", {}, {"deskStatusFullData"}},
    {"ZZQC",
     false,
     {board, older},
     nullptr,
     {R"(operationViewFullData "ZZQC" false)", R"(deskStatusFullData "ZZQC" false)"}},
    {"ZZQC", false, {}, nullptr, {}, {"deskStatusFullData"}},
};

// Names the failing row in the trace. The first KT row reads "KT ok open:1 picture:0": open
// screens are counted, not named.
QString describe(const EndCase& c) {
    return QString("%1 %2 open:%3 picture:%4")
        .arg(c.sender, c.succes ? "ok" : "failed")
        .arg(c.open.size())
        .arg(c.pictureMode);
}

} // namespace

class ServerDispatchTest : public AppTest {
protected:
    // The mode is set before the controller is built, and alerts are cleared last so that none
    // raised during construction counts against a test.
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        root = std::make_unique<RootViewController>();
        alerts.clear();
    }
    // A plain view in the field of a screen that is built elsewhere.
    void standIn(Screen screen) {
        // The controller is the parent, so the view is destroyed along with it when a row replaces
        // the controller.
        auto* view = new QWidget(root.get());
        root->screens().set(screen, view, {});
    }
    // One joined string makes the checks substring searches. A bare "deskStatusFullData" in absent
    // rules the call out with any arguments, while a reached line with "KT" true demands exactly
    // those.
    static QString logged() { return LogCapture::lines().join('\n'); }

    std::unique_ptr<RootViewController> root;
};

TEST_F(ServerDispatchTest, EveryEndByItsRowInOrder) {
    for (const EndCase& c : endCases) {
        SCOPED_TRACE(describe(c).toStdString());
        // A new controller drops the screens the previous row left open. It is built before the
        // old one is destroyed, so the two exist together for a moment.
        root = std::make_unique<RootViewController>();
        for (Screen screen : c.open)
            standIn(screen);
        // Written for each row so that none inherits the mode of the row before: "01001" selects
        // the one-dish picture refresh, "0" the ordinary dispatch.
        DBSetting::updateWithItem("FTP下载内容模式", c.pictureMode ? "01001" : "0");
        alerts.clear();
        // Opened first, so that a null lockView afterwards shows that the end closed the overlay
        // and not that there was none.
        root->openLockView("请等候...", true);
        LogCapture log("terminal.app");

        root->endWorkWithSender(c.sender, c.succes, c.message);
        // The captured lines stay readable after the stop, and nothing logged during the checks
        // can join them.
        log.stop();

        EXPECT_EQ(root->lockView() != nullptr, c.overlayStays);
        if (c.alert) {
            // This check is fatal because first() must not be called on an empty list. It ends the
            // whole test, so the rows after a failing one are not run.
            ASSERT_EQ(alerts.shown().size(), 1);
            const platform::Alert& alert = alerts.shown().first();
            EXPECT_EQ(alert.title, c.alert);
            EXPECT_EQ(alert.message, c.message);
            EXPECT_EQ(alert.buttons, QStringList{"好"});
            EXPECT_EQ(alert.tag, 0);
        } else {
            // The streamed part is evaluated just when the check fails, that is, when the list has
            // an entry for first() to return.
            EXPECT_TRUE(alerts.shown().isEmpty()) << alerts.shown().first().title.toStdString();
        }
        for (const QString& line : c.reached)
            EXPECT_TRUE(logged().contains(line)) << line.toStdString() << "\n" << logged().toStdString();
        for (const QString& line : c.absent)
            EXPECT_FALSE(logged().contains(line)) << line.toStdString();
    }
}

// The alert must carry the text unchanged: an empty message still raises one, and markup, 5000
// characters, a caret and a line break come through without trimming or escaping.
TEST_F(ServerDispatchTest, MessagesAreShownAsTheyCame) {
    const QString messages[] = {"", "<b>粗体</b>", QString(5000, QChar(u'长')), "a^b\nc"};
    for (const QString& message : messages) {
        alerts.clear();
        root->endWorkWithSender("KHFW", false, message);
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown().first().message, message);
    }
}

TEST_F(ServerDispatchTest, ScreensOpenByTheRuleWithTheForcedOrientation) {
    // Set after SetUp has built the controller, so the value must be read when a screen opens.
    // With "2" the frame is 1024x748 at orientation 4 instead of the table's 768x1004 at
    // orientation 1.
    DBSetting::updateWithItem("方向调整", "2");
    LogCapture log("terminal.app");
    root->openLockView(QString(), true);
    root->endWorkWithSender("BFZT", true, "");
    root->openLockView(QString(), true);
    root->endWorkWithSender("THKX", true, "1");
    root->hujiaoFWY();
    for (const char* screen : {"deskStaticView", "openDeskView", "callWaiterView"})
        EXPECT_TRUE(logged().contains(QString("%1 opens at QRectF(0,0 1024x748) orientation 4").arg(screen)))
            << screen;
}

// The question after a menu download that changed the dishes: the layout
// copy holds dish "new" that the previous menu lacked, the previous menu
// dish "gone" that the copy lacks.
class DownloadQuestionTest : public ServerDispatchTest {
protected:
    // DBSettingsFees is the layout copy. A code found here and not in DBOldFees counts as an added
    // dish.
    static void addNewDish() {
        ESettingsFees dish;
        dish.code = "new";
        dish.name = "新菜";
        dish.pageCode = "0";
        dish.sortno = "0";
        dish.typeCode = "01";
        DBSettingsFees::insert(dish);
    }
    static void addDeletedDish() {
        EOldFees dish;
        dish.code = "gone";
        dish.name = "旧菜";
        dish.typeCode = "01";
        dish.pageCode = "1";
        dish.sortno = "1";
        DBOldFees::insert(dish);
    }
    // No dish of this fixture lies on page "9", so its disappearance shows that the answer cleaned
    // up the pages.
    static void addEmptyPage() {
        ESettingsPage page;
        page.code = "9";
        page.mode = "1";
        page.sortno = "9";
        page.typeCode = "01";
        DBSettingsPage::insert(page);
    }
    // Ends a download and answers its question with the button.
    void answerAfterDownload(int button) {
        root->openLockView(QString(), true, true);
        root->endWorkWithSender("DOWN", true, "下载完成!");
        EXPECT_EQ(root->lockView(), nullptr);
        // A failed ASSERT returns from this helper alone; the calling test carries on with its own
        // checks.
        ASSERT_NE(alerts.open(), nullptr);
        ASSERT_TRUE(alerts.answer(button));
    }
};

// With both kinds of change present, as in the third case, one question is expected and it is the
// one about new dishes.
TEST_F(DownloadQuestionTest, NewDishesAreAskedAboutFirst) {
    const struct {
        bool added, deleted;
        const char* title;
        int tag;
    } cases[] = {
        {true, false, "下载完成。\n\n有新增菜品是否自动配置菜谱", RootViewController::newFeesQuestion},
        {false, true, "下载完成。\n\n有菜品被删除是否重新自动配置菜谱",
         RootViewController::deletedFeesQuestion},
        {true, true, "下载完成。\n\n有新增菜品是否自动配置菜谱", RootViewController::newFeesQuestion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The stores keep their rows between rounds. Without clearing, the dish added in the first
        // case would turn the second case into the third.
        DBSettingsFees::clear();
        DBOldFees::clear();
        if (c.added)
            addNewDish();
        if (c.deleted)
            addDeletedDish();
        alerts.clear();
        root->endWorkWithSender("DOWN", true, "下载完成!");
        ASSERT_EQ(alerts.shown().size(), 1);
        const platform::Alert& question = alerts.shown().first();
        EXPECT_EQ(question.title, c.title);
        // The question's whole text is in the title; the message that came with the download is
        // not shown.
        EXPECT_TRUE(question.message.isEmpty());
        // The position in this list is the number given to alerts.answer: 0 cancels, 1 lays the
        // menu out.
        EXPECT_EQ(question.buttons, (QStringList{"取消", "自动配置菜谱"}));
        EXPECT_EQ(question.tag, c.tag);
    }
}

TEST_F(DownloadQuestionTest, AnswersToTheNewDishesQuestion) {
    addNewDish();
    addDeletedDish();
    {
        // Each block has its own capture, so lines logged for the first answer cannot satisfy or
        // spoil the checks on the second.
        LogCapture log("terminal.app");
        answerAfterDownload(1);
        EXPECT_TRUE(logged().contains("autoMakePages"));
        EXPECT_FALSE(logged().contains("refreshData"));
    }
    EXPECT_EQ(DBOldFees::findAll().size(), 1); // the layout copy is kept as it is
    alerts.clear();
    {
        LogCapture log("terminal.app");
        answerAfterDownload(0);
        EXPECT_FALSE(logged().contains("autoMakePages"));
        EXPECT_TRUE(logged().contains("refreshData"));
    }
    // The deleted dish is still stored, yet cancelling the first question must not lead on to the
    // second one.
    EXPECT_EQ(alerts.open(), nullptr);
}

TEST_F(DownloadQuestionTest, AnswersToTheDeletedDishesQuestion) {
    addDeletedDish();
    addEmptyPage();
    {
        LogCapture log("terminal.app");
        answerAfterDownload(0);
        EXPECT_TRUE(logged().contains("refreshData"));
        EXPECT_FALSE(logged().contains("autoMakePages"));
    }
    // Cancelled: the empty page is dropped, the previous menu kept.
    EXPECT_TRUE(DBSettingsPage::findAll().isEmpty());
    EXPECT_EQ(DBOldFees::findAll().size(), 1);

    // Cancelling removed the page, so it is put back for the other answer. The old dish is still
    // there, which makes the second download ask again.
    addEmptyPage();
    {
        LogCapture log("terminal.app");
        answerAfterDownload(1);
        EXPECT_TRUE(logged().contains("autoMakePages"));
    }
    // Laid out again from nothing.
    EXPECT_TRUE(DBSettingsPage::findAll().isEmpty());
    EXPECT_TRUE(DBOldFees::findAll().isEmpty());
}

TEST_F(DownloadQuestionTest, AnAnswerAfterTheControllerWentReachesNothing) {
    addNewDish();
    root->endWorkWithSender("DOWN", true, "");
    // The open alert outlives the controller. Answering it still succeeds, but the answer must
    // find no receiver and start no layout.
    root.reset();
    LogCapture log("terminal.app");
    EXPECT_TRUE(alerts.answer(1));
    EXPECT_FALSE(logged().contains("autoMakePages"));
}
