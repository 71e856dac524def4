#include "AppFixture.h"
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "overlay/LockView.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/Spinner.h"
#include "store/BillRows.h"
#include "store/DBOldFees.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "store/DBType.h"
#include "store/ImageHelper.h"
#include "support/LogCapture.h"
#include "support/RenderPath.h"
#include "support/fakepos/FakePosRestaurant.h"
#include "support/fakepos/FakePosServer.h"

using platform::Scheduler;

namespace {
const QString runText = "正在自动配置菜谱...";

QString logged() {
    return LogCapture::lines().join('\n');
}
} // namespace

// The automatic layout of new dishes on the layout copy, step by step on the
// manual clock; the upload at its end goes to the fake POS server.
class AutoLayoutTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        ASSERT_TRUE(server.listen());
        env.setSettingsApp("serverip", "127.0.0.1");
        env.setSettingsApp("serverippost", QString::number(server.port()));
        root = std::make_unique<RootViewController>();
        alerts.clear();
    }
    void TearDown() override {
        root.reset();
        AppTest::TearDown();
    }

    static void addType(const QString& code, const QString& sortno) {
        EType type;
        type.code = code;
        type.name = "类" + code;
        type.sortno = sortno;
        DBType::insert(type);
    }
    // A dish of the layout copy; unplaced unless a page is given.
    static void addDish(const QString& code, const QString& typeCode, bool picture,
                        const QString& pageCode = "0", const QString& slot = "0") {
        ESettingsFees dish;
        dish.code = code;
        dish.name = "菜" + code;
        dish.hasImage = picture ? "1" : "0";
        dish.typeCode = typeCode;
        dish.pageCode = pageCode;
        dish.sortno = slot;
        dish.paketFlag = "0";
        DBSettingsFees::insert(dish);
    }
    static void addDishes(const QString& prefix, const QString& typeCode, int count, bool picture) {
        for (int i = 1; i <= count; ++i)
            addDish(prefix + QString::number(i), typeCode, picture);
    }
    static void addPage(const QString& code, const QString& mode, const QString& typeCode) {
        DBSettingsPage::insert({code, mode, code, typeCode, QString()});
    }

    bool running() const {
        LockView* lock = root->lockView();
        return lock && lock->showNowStateLable()->text() == runText;
    }
    // Starts the run and moves the clock step by step until it has ended in
    // the upload or stopped.
    void runLayout() {
        root->autoMakePages();
        for (int i = 0; i < 100000 && running(); ++i)
            Scheduler::advance(0.05);
    }
    // The upload at the end of the run has gone through.
    bool uploaded() {
        return waitUntil([&] {
            return root->lockView() &&
                   root->lockView()->showNowStateLable()->text() == "验证上传信息, 请稍后 . . . ";
        });
    }
    // Every page in book order as "style:dishes", the dishes' slots checked on the way.
    static QStringList book() {
        QStringList pages;
        for (const ESettingsPage& page : DBSettingsPage::findAll()) {
            const QList<ESettingsFees> dishes = DBSettingsFees::findPage(page.code);
            for (int i = 0; i < dishes.size(); ++i)
                EXPECT_EQ(dishes.at(i).sortno, QString::number(i + 1)) << page.code.toStdString();
            EXPECT_EQ(page.sortno, page.code);
            pages << page.mode + ':' + QString::number(dishes.size());
        }
        return pages;
    }
    static QStringList dishesOn(const QString& pageCode) {
        QStringList codes;
        for (const ESettingsFees& dish : DBSettingsFees::findPage(pageCode))
            codes << dish.code;
        return codes;
    }

    FakePosServer server;
    FakePosRestaurant restaurant{server};
    std::unique_ptr<RootViewController> root;
};

TEST_F(AutoLayoutTest, PagesByTheNumberOfNewDishes) {
    const struct {
        int withPicture;
        int withoutPicture;
        QStringList pages;
    } cases[] = {
        {1, 0, {"0:1"}},
        {2, 0, {"0:1", "0:1"}},
        {3, 0, {"0:1", "1:2"}},
        {5, 0, {"0:1", "1:2", "1:2"}},
        // Nine dishes on the first pages, then the three left on one page.
        {12, 0, {"0:1", "1:2", "3:3", "2:3", "3:3"}},
        {28, 0, {"0:1", "1:2", "3:3", "2:3", "4:4", "8:6", "5:9"}},
        {30, 0, {"0:1", "1:2", "3:3", "2:3", "4:4", "8:6", "5:9", "1:2"}},
        {0, 9, {"6:9"}},
        {0, 10, {"6:9", "6:1"}},
        {3, 10, {"0:1", "1:2", "6:9", "6:1"}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withPicture << " with, " << c.withoutPicture << " without");
        Scheduler::useClock(Scheduler::ClockKind::Manual); // drops the last case's download
        DBType::clear();
        DBSettingsFees::clear();
        DBSettingsPage::clear();
        addType("01", "1");
        addDishes("p", "01", c.withPicture, true);
        addDishes("n", "01", c.withoutPicture, false);
        runLayout();
        ASSERT_TRUE(uploaded());
        EXPECT_EQ(book(), c.pages);
        EXPECT_EQ(DBSettingsFees::findNewFeesWithTypeCode("01", "1").size(), 0);
        EXPECT_EQ(DBSettingsFees::findNewFeesWithTypeCode("01", "0").size(), 0);
        EXPECT_NE(root->lockView(), nullptr); // the upload's overlay
        EXPECT_FALSE(running());
    }
    // The dishes fill their pages in the order the layout copy holds them.
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(AutoLayoutTest, DishesKeepTheirOrderAndThreeDishPagesAlternate) {
    addType("01", "1");
    addDishes("p", "01", 12, true);
    runLayout();
    EXPECT_EQ(dishesOn("1"), QStringList{"p1"});
    EXPECT_EQ(dishesOn("2"), (QStringList{"p2", "p3"}));
    EXPECT_EQ(dishesOn("3"), (QStringList{"p4", "p5", "p6"}));
    EXPECT_EQ(dishesOn("4"), (QStringList{"p7", "p8", "p9"}));
    EXPECT_EQ(dishesOn("5"), (QStringList{"p10", "p11", "p12"}));
    // Pages 3 and 4 follow each other: two above one, then one above two.
    EXPECT_EQ(DBSettingsPage::findCode("3")->mode, "3");
    EXPECT_EQ(DBSettingsPage::findCode("4")->mode, "2");
}

TEST_F(AutoLayoutTest, PagesForAnEarlierCategoryMoveTheLaterOnesUp) {
    addType("01", "1");
    addType("02", "2");
    addPage("1", "0", "01");
    addPage("2", "6", "02");
    addDish("a", "01", true, "1", "1");
    addDish("b", "02", false, "2", "1");
    // Known to the previous menu: moved but not new.
    EOldFees known;
    known.code = "b";
    known.typeCode = "02";
    DBOldFees::insert(known);
    addDishes("a", "01", 3, true); // a1..a3
    addDishes("b", "02", 1, false);
    runLayout();

    EXPECT_EQ(book(), (QStringList{"0:1", "0:1", "1:2", "6:1", "6:1"}));
    EXPECT_EQ(DBSettingsPage::findCode("4")->typeCode, "02");
    EXPECT_EQ(dishesOn("1"), QStringList{"a"});
    EXPECT_EQ(dishesOn("2"), QStringList{"a1"});
    EXPECT_EQ(dishesOn("3"), (QStringList{"a2", "a3"}));
    EXPECT_EQ(dishesOn("4"), QStringList{"b"});  // the earlier page 2, moved up
    EXPECT_EQ(dishesOn("5"), QStringList{"b1"}); // after the last page of its category
}

TEST_F(AutoLayoutTest, TheRunOverlayStepsAndUpload) {
    addType("01", "1");
    addType("02", "2");
    LogCapture log("terminal.app");
    EXPECT_EQ(root->autoafterDelay(), 0.0);
    root->autoMakePages();
    LockView* lock = root->lockView();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->showNowStateLable()->text(), runText);
    EXPECT_EQ(lock->showNowStateLable()->textColor(), QColor(Qt::white));
    EXPECT_NE(lock->avt(), nullptr);
    EXPECT_EQ(lock->lockDelegate(), root.get());
    EXPECT_EQ(lock->geometry(), QRect(0, 0, 768, 1004));
    EXPECT_EQ(root->autoSetTypeIndex(), 1);
    // The first step runs at once, every later one 0.05 s after the last.
    Scheduler::advance(0);
    EXPECT_EQ(root->autoafterDelay(), 0.05);
    while (running())
        Scheduler::advance(0.05);
    EXPECT_EQ(root->autoSetTypeIndex(), 3);
    EXPECT_TRUE(DBSettingsPage::findAll().isEmpty());
    EXPECT_TRUE(logged().contains("upFeesSettings"));
    // The empty layout goes up, and the full download follows 5.0 s later.
    ASSERT_TRUE(uploaded());
    EXPECT_EQ(restaurant.uploadedPages, QList<QStringList>{});
    EXPECT_FALSE(logged().contains("autoDownLoad"));
    Scheduler::advance(5.0);
    EXPECT_TRUE(logged().contains("downloadWithMode 2"));
}

TEST_F(AutoLayoutTest, AFailedPlacementStopsTheRunAndKeepsTheLayoutWhole) {
    addType("01", "1");
    addType("02", "2");
    addDishes("p", "01", 3, true);
    addDishes("n", "01", 12, false);
    addDishes("q", "02", 2, true);
    // The list page with n5 cannot be placed, every time it is tried.
    failWhen("UPDATE", "TabSettingsFees", "NEW.Code = 'n5'");
    LogCapture log("terminal.app");
    runLayout();
    Scheduler::advance(1.0); // nothing of the run is left to come

    EXPECT_EQ(root->lockView(), nullptr);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().title, "提示");
    EXPECT_EQ(alerts.shown().first().message, "保存失败");
    EXPECT_EQ(alerts.shown().first().buttons, QStringList{"好"});
    EXPECT_FALSE(logged().contains("upFeesSettings"));
    // The pages before the failure stay, with no gap and no half page.
    EXPECT_EQ(book(), (QStringList{"0:1", "1:2"}));
    EXPECT_EQ(DBSettingsFees::findNewFeesWithTypeCode("01", "0").size(), 12);
}

TEST_F(AutoLayoutTest, RendersTheRunAndTheUploadInBothOrientations) {
    addType("01", "1");
    addDishes("p", "01", 4, true);
    platform::Device::instance().setWindow(root.get());
    root->show();
    const struct {
        int orientation;
        QRect frame;
        const char* name;
    } cases[] = {{1, QRect(0, 0, 768, 1004), "portrait"}, {3, QRect(0, 0, 1024, 748), "landscape"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::Device::instance().requestOrientation(c.orientation));
        DBSettingsPage::clear();
        DBSettingsFees::clearPages();
        root->autoMakePages();
        ASSERT_NE(root->lockView(), nullptr);
        EXPECT_EQ(root->lockView()->geometry(), c.frame);
        ImageHelper::imageFromView(root.get())
            .save(QString(renderDir() + "/terminal-auto-run-%1.png").arg(c.name));
        while (running())
            Scheduler::advance(0.05);
        ASSERT_TRUE(uploaded());
        EXPECT_EQ(root->lockView()->geometry(), c.frame);
        EXPECT_EQ(book(), (QStringList{"0:1", "1:2", "0:1"}));
        ImageHelper::imageFromView(root.get())
            .save(QString(renderDir() + "/terminal-auto-upload-%1.png").arg(c.name));
        Scheduler::useClock(Scheduler::ClockKind::Manual); // the download after it is not this test's
    }
}
