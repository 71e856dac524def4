/*
 * Follows the seeding that fills an empty show folder with a sample restaurant, from the
 * construction of the root controller until its cover opens. The controller starts a
 * ShowDataSeeder, whose numbered steps run as delayed calls on the Scheduler; most tests move a
 * manual clock to a chosen step and look at the state there. Progress shows in the database rows,
 * the files in the show folder and the unfinished mark. Tests of interruption destroy the
 * controller and build a second one, which wipes and restarts if the chain has died, or takes over
 * a chain that is still pending.
 */
#include "AppFixture.h"
#include "app/AppDelegate.h"
#include "app/RootViewController.h"
#include "app/ShowDataSeeder.h"
#include "menubook/FlipperSlide.h"
#include "overlay/LockView.h"
#include "platform/Label.h"
#include "platform/MusicPlayer.h"
#include "store/DBDesk.h"
#include "store/DBFees.h"
#include "store/DBManufacture.h"
#include "store/DBPackageContent.h"
#include "store/DBPage.h"
#include "store/DBRemark.h"
#include "store/DBSettingsPage.h"
#include "store/DBType.h"
#include "store/ImageHelper.h"
#include "support/RenderPath.h"
#include "support/TestWait.h"

#include <QImageReader>
#include <QPointer>
#include <csignal>
#include <map>
#include <sys/resource.h>

using platform::Scheduler;

using platform::Device;

namespace {

// Reads the size through the image reader without decoding the picture into a QImage. A missing or
// unreadable file gives an invalid size, which equals no expected one, so a size check also proves
// that the file exists.
QSize pictureSize(const QString& path) {
    return QImageReader(path).size();
}

// Takes the expected size from the program's own layout rule, rounded to whole pixels, so the
// tests follow a change of the layout. Orientation 1 is portrait and 2 is landscape.
QSize slotPixels(int pageMode, int slot, int orientation) {
    return BaseHelper::getPageModeRectWithPageMode(pageMode, slot, orientation).size().toSize();
}

// The table text goes into the statement as it is, so a bracketed subquery works too; the check
// for doubly used slots relies on that. Without a condition the whole table is counted.
int rows(const QString& table, const QString& where = QString()) {
    const QString condition = where.isEmpty() ? QString() : QString(" WHERE " + where);
    return int(DBHelper::scalar("SELECT COUNT(*) FROM " + table + condition));
}

// The statement must name its result column v, since that is the name read from each row.
QStringList column(const QString& sql) {
    return DBHelper::list(sql, {}, [](const DBRow& row) { return row.text("v"); });
}

} // namespace

// Fixture for show mode. The stepping helpers are static because they work on the shared Scheduler
// and on the seeder found through the database path, not on state of the fixture.
class ShowDataTest : public AppTest {
protected:
    // Show mode is chosen after the base set-up and before a test builds a controller, because the
    // controller's constructor already decides whether to seed.
    void SetUp() override {
        AppTest::SetUp();
        useShowMode();
    }

    QString show() const { return env.documents() + "/show"; }
    bool inShow(const QString& name) const { return QFile::exists(show() + '/' + name); }
    // Found by database path, not through a controller, so it also works after the controller was
    // replaced. Null when no seeding is running.
    static ShowDataSeeder* seeding() { return ShowDataSeeder::runningOn(DBHelper::databasePath()); }

    // Moves the manual clock on in small steps until done() holds.
    static void runUntil(const std::function<bool()>& done) {
        // The condition is tested before the clock moves, so nothing runs if it already holds. The
        // bound is 100000 times 0.01, or 1000 simulated seconds; after that the loop ends quietly
        // and the caller's own checks must fail.
        for (int i = 0; i < 100000 && !done(); ++i)
            Scheduler::advance(0.01);
    }
    // Until the seeding is about to run that step.
    static void runToStep(int step) {
        // A missing seeder also ends the wait, otherwise a finished chain would use up the whole
        // bound. At return the given step has not run yet: runToStep(13) leaves step 13 as the
        // next one.
        runUntil([step] { return !seeding() || seeding()->createSubShowIndex() >= step; });
    }
    static void runToCover(RootViewController& root) {
        // The controller has a flipperSlide only once the cover is open, which marks the end of
        // the chain.
        runUntil([&root] { return root.flipperSlide() != nullptr; });
    }
};

TEST_F(ShowDataTest, WholeChainOnAnEmptyFolderSeedsTheSampleRestaurant) {
    // With the instant clock the chain runs through the event loop without being stepped, so this
    // test waits with waitUntil instead of runUntil.
    Scheduler::useClock(Scheduler::ClockKind::Instant);
    RootViewController root;
    // The constructor only starts the chain: there is no cover yet, and the screen is kept from
    // going idle until the seeding ends.
    EXPECT_EQ(root.flipperSlide(), nullptr);
    EXPECT_TRUE(root.isSeeding());
    EXPECT_TRUE(platform::Device::instance().isIdleTimerDisabled());
    EXPECT_TRUE(ShowDataSeeder::isUnfinished());

    ASSERT_TRUE(waitUntil([&root] { return root.flipperSlide() != nullptr; }, 120000));

    // The tables.
    const std::map<QString, int> counts = {
        {"TabCallValue", 6},      {"TabDeskArea", 10},     {"TabDeskStatic", 6},
        {"TabDeskType", 0},       {"TabDesk", 37},         {"TabRemark", 24},
        {"TabAllRemark", 5},      {"TabTasteType", 4},     {"TabTaste", 13},
        {"TabRequestType", 3},    {"TabRequest", 8},       {"TabManufactureType", 3},
        {"TabManufacture", 11},   {"TabTemFees", 4},       {"TabServingMode", 3},
        {"TabWhys", 7},           {"TabType", 10},         {"TabBigType", 6},
        {"TabPage", 49},          {"TabFees", 100},        {"TabPackageContent", 9},
        {"TabSettingsFees", 100}, {"TabSettingsPage", 49},
    };
    // The last two tables are the layout copy, so their counts equal those of TabFees and TabPage:
    // 100 and 49.
    for (const auto& [table, count] : counts)
        EXPECT_EQ(rows(table), count) << table.toStdString();
    EXPECT_EQ(DBSetting::find("酒店名称"), "酒店名称");
    // A missing row becomes an empty text here, so it fails just like an empty value.
    EXPECT_FALSE(DBSetting::find("版权信息").value_or("").isEmpty());
    for (const char* key : {"是否发送蓝牙指令", "FTP下载内容模式", "蓝牙连接状态"})
        EXPECT_EQ(DBSetting::find(key), "0") << key;

    // Every dish with pictures has them; the placed ones also at their slot
    // sizes and as thumbnails.
    for (const EFees& dish : DBFees::findAll()) {
        const QString c = dish.code;
        // The files are compared with these flags rather than just expected, so a file that should
        // not be there fails as well. An unplaced dish has no slot to be fitted to and keeps only
        // its two source pictures.
        const bool pictured = dish.hasImage != "0";
        const bool placed = dish.pageCode != "0";
        EXPECT_EQ(inShow(c + ".jpg"), pictured) << c.toStdString();
        EXPECT_EQ(inShow("h" + c + ".jpg"), pictured) << c.toStdString();
        for (const QString& fitted : QStringList{"f" + c, "fh" + c, "fa" + c, "tf" + c})
            EXPECT_EQ(inShow(fitted + ".jpg"), pictured && placed) << fitted.toStdString();
        if (pictured && placed) {
            // These two sizes are fixed, whatever slot the dish has; the slot-dependent "f" and
            // "fh" pictures are measured in the last test.
            EXPECT_EQ(pictureSize(show() + "/fa" + c + ".jpg"), QSize(87, 87));
            EXPECT_EQ(pictureSize(show() + "/tf" + c + ".jpg"), QSize(256, 216));
        }
    }
    // A page thumbnail for every page, picture pages with both pictures.
    for (const ESettingsPage& page : DBSettingsPage::findAll()) {
        EXPECT_EQ(pictureSize(show() + "/sp" + page.code + ".jpg"), QSize(674, 910))
            << page.code.toStdString();
        // Pages of mode 7 carry a picture of their own instead of dishes; "p" is fitted to the
        // portrait and "ph" to the landscape form of their single slot.
        if (page.mode == "7") {
            EXPECT_EQ(pictureSize(show() + "/p" + page.imageName + ".jpg"), slotPixels(7, 1, 1));
            EXPECT_EQ(pictureSize(show() + "/ph" + page.imageName + ".jpg"), slotPixels(7, 1, 2));
        }
    }
    for (const EType& type : DBType::findAll())
        EXPECT_EQ(pictureSize(show() + "/t" + type.code + ".jpg"), QSize(256, 216));
    EXPECT_EQ(pictureSize(show() + "/pp0.jpg"), QSize(674, 910));
    EXPECT_EQ(pictureSize(show() + "/pph0.jpg"), QSize(928, 656));
    for (const char* name : {"home.jpg", "homeh.jpg", "softlogo.png", "userlogo.png", "typedefault.jpg"})
        EXPECT_TRUE(inShow(name)) << name;

    // Then the first screen, as after a normal start, with the sample cover.
    ImageHelper::imageFromView(&root).save(renderDir() + "/terminal-show-cover.png");
    EXPECT_NE(root.player(), nullptr); // "ipad.mp3" was copied
    EXPECT_FALSE(root.isSeeding());
    EXPECT_FALSE(ShowDataSeeder::isUnfinished());
    EXPECT_FALSE(BaseHelper::getSystemInitialization());
    EXPECT_FALSE(platform::Device::instance().isIdleTimerDisabled());
    // The finished seeder goes by deferred deletion, so the search for leftover seeders below
    // needs this flush first.
    flushDeletes();
    EXPECT_EQ(Scheduler::pendingCount(), 1); // the category-picture timer alone
    EXPECT_TRUE(qApp->findChildren<ShowDataSeeder*>().isEmpty());
    // Every sample page is complete: going to the background drops none.
    root.testSettingsPage();
    EXPECT_EQ(DBSettingsPage::count(), 49);
}

TEST_F(ShowDataTest, SampleRowsCarryTheMenusLinksAndFlags) {
    RootViewController root;
    // By now the rows are written but the fixed files are not yet copied, which is enough for a
    // test that reads only tables.
    runToStep(13);

    // The set meal and its contents, named after the dishes on the menu.
    const std::optional<EFees> set = DBFees::findCode("01");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->name, "300元套餐");
    EXPECT_EQ(set->unit, "套");
    EXPECT_EQ(set->price, "200.00");
    EXPECT_EQ(set->paketFlag, "1");
    EXPECT_EQ(set->typeCode, "05");
    EXPECT_EQ(set->pageCode, "32");
    EXPECT_EQ(set->sortno, "1");
    const QList<EPackageContent> contents = DBPackageContent::findAll();
    ASSERT_EQ(contents.size(), 9);
    QStringList slot2;
    QStringList addItems;
    for (const EPackageContent& item : contents) {
        EXPECT_EQ(item.packageCode, "01");
        EXPECT_EQ(item.packageName, "300元套餐");
        const std::optional<EFees> member = DBFees::findCode(item.feesCode);
        ASSERT_TRUE(member) << item.feesCode.toStdString();
        EXPECT_EQ(item.feesName, member->name);
        // Each entry joins order, code and price, so "01 01003 2.00" is the second choice of the
        // group with a price of 2.00. The list also pins the order in which findAll() returns the
        // rows.
        if (item.feesGroup == "02")
            slot2 << item.feesOrder + " " + item.feesCode + " " + item.feesPrice;
        if (item.feesGroup == "00")
            addItems << item.feesCode;
    }
    EXPECT_EQ(slot2, QStringList({"00 01002 0.00", "01 01003 2.00", "02 01005 5.00"}));
    EXPECT_EQ(addItems, QStringList({"04001", "04002"}));

    // Units, market prices, stock and the other flags.
    const std::optional<EFees> fish = DBFees::findCode("01003");
    ASSERT_TRUE(fish);
    // The second and third units of one dish point to separate dishes through their correspond
    // codes: 小例 to 01013 and 大例 to 01012. Both must exist on the menu, which the next check
    // confirms.
    EXPECT_EQ(QStringList({fish->unit, fish->price, fish->unit2, fish->price2, fish->correspondCode2,
                           fish->unit3, fish->price3, fish->correspondCode3}),
              QStringList({"例", "128.00", "小例", "98.00", "01013", "大例", "148.00", "01012"}));
    EXPECT_TRUE(DBFees::findCode("01012") && DBFees::findCode("01013"));
    EXPECT_FALSE(DBFees::findCode("01005")->unit2.isEmpty());
    EXPECT_EQ(column("SELECT Code AS v FROM TabFees WHERE Change='1' ORDER BY Code"),
              QStringList({"04004", "04010", "04011"}));
    EXPECT_EQ(column("SELECT DISTINCT Price AS v FROM TabFees WHERE Change='1'"), QStringList({"0"}));
    EXPECT_EQ(column("SELECT Code AS v FROM TabFees WHERE PluralFlag='2' ORDER BY Code"),
              QStringList({"04010", "04011"}));
    EXPECT_EQ(rows("TabFees", "PluralFlag='1'"), 16);
    EXPECT_EQ(rows("TabFees", "PluralFlag='1' AND TypeCode='06'"), 9);
    // Three kinds of ranking make up the 100 dishes: 87 with -1, 5 with 0 and the 8 listed below.
    EXPECT_EQ(rows("TabFees", "Rankings=-1"), 87);
    EXPECT_EQ(rows("TabFees", "Rankings=0"), 5);
    // The order shows that the column sorts as numbers; sorted as text, 66 would come before 8.
    EXPECT_EQ(column("SELECT Rankings AS v FROM TabFees WHERE Rankings>0 ORDER BY Rankings"),
              QStringList({"1", "8", "9", "9", "9", "66", "77", "88"}));
    EXPECT_EQ(rows("TabFees", "HasImage='3'"), 83);
    EXPECT_EQ(rows("TabFees", "HasImage='0' AND TypeCode='07'"), 17);
    EXPECT_EQ(rows("TabFees", "Recommend='1'"), 2);
    EXPECT_EQ(rows("TabFees", "Synopsis<>''"), 2);
    // The count covers the whole table. A NULL never equals '', so it would lower the count: these
    // columns must be empty, not NULL.
    EXPECT_EQ(rows("TabFees", "OName='' AND SmallTypeCode='' AND Remark=''"), 100);
    EXPECT_EQ(rows("TabFees", "Code IS NULL OR Unit4 IS NULL OR Price4 IS NULL OR CorrespondCode4 IS NULL"),
              0);
    // Dishes per category in the order of the codes; the eight groups add up to 100.
    EXPECT_EQ(column("SELECT COUNT(*) AS v FROM TabFees GROUP BY TypeCode ORDER BY TypeCode"),
              QStringList({"17", "15", "11", "11", "11", "9", "17", "9"}));

    // Placement: 15 dishes wait unplaced; every other names a page, one dish
    // a slot, and a page's slots run from 1 without gaps.
    EXPECT_EQ(rows("TabFees", "PageCode='0' AND Sortno=0"), 15);
    EXPECT_EQ(rows("TabFees", "PageCode<>'0' AND PageCode NOT IN (SELECT Code FROM TabPage)"), 0);
    // The subquery yields one row for each page and slot that holds more than one dish, so zero
    // rows means that no slot is shared.
    EXPECT_EQ(rows("(SELECT 1 FROM TabFees WHERE PageCode<>'0' GROUP BY PageCode, Sortno HAVING COUNT(*)>1)"),
              0);
    for (const EPage& page : DBPage::findAll()) {
        // Since no slot is shared, finding a dish in every slot from 1 to the number of dishes
        // rules out gaps. Three dishes in slots 1, 2 and 4 would fail at slot 3.
        const int placed = DBFees::countWithPageCode(page.code);
        for (int slot = 1; slot <= placed; ++slot)
            EXPECT_TRUE(DBFees::findFeesWithPageCode(page.code, QString::number(slot)))
                << page.code.toStdString();
        // Works both ways: a picture page holds no dish, and a page of another mode holds at least
        // one.
        EXPECT_EQ(DBFees::countWithPageCode(page.code) == 0, page.mode == "7") << page.code.toStdString();
    }
    for (const EType& type : DBType::findAll())
        EXPECT_GT(DBSettingsPage::countPageWithType(type.code), 0) << type.code.toStdString();
    EXPECT_EQ(rows("TabPage", "TypeCode IN ('09','10') AND Mode<>'7'"), 0);
    // The counts add up to the 49 pages, 17 of them picture pages.
    EXPECT_EQ(column("SELECT Mode || ':' || COUNT(*) AS v FROM TabPage GROUP BY Mode ORDER BY Mode"),
              QStringList({"0:12", "1:5", "2:7", "3:2", "4:3", "5:1", "6:2", "7:17"}));
    // A page's picture name and sort number both follow from its code, so page 5 uses p5.jpg and
    // ph5.jpg.
    EXPECT_EQ(rows("TabPage", "ImageName<>Code OR Sortno<>CAST(Code AS INTEGER)"), 0);

    // The other tables' derived values.
    EXPECT_EQ(column("SELECT RemType AS v FROM TabRemark WHERE Code IN ('117','901') ORDER BY Code"),
              QStringList({"1", "2"}));
    EXPECT_TRUE(DBDesk::findCode("101"));
    EXPECT_EQ(rows("TabDesk", "Code LIKE '% %'"), 0);
    EXPECT_EQ(rows("TabDesk", "DeskStatic IS NULL AND TypeName=''"), 37);
    // Tables per area; 17, 9 and 11 make the 37 rows of TabDesk.
    EXPECT_EQ(column("SELECT Area || ':' || COUNT(*) AS v FROM TabDesk GROUP BY Area ORDER BY Area"),
              QStringList({"01:17", "02:9", "03:11"}));
    EXPECT_EQ(column("SELECT Manufacture || ' ' || MakeFee AS v FROM TabManufacture WHERE ItemMMFlg='1' AND "
                     "ManufactureType='01003' ORDER BY Sortno"),
              QStringList({"专用做法1 30", "专用做法2 0", "专用做法3 10"}));
    // A category's OName holds the code of its big category, so each one must exist in TabBigType.
    EXPECT_EQ(rows("TabType", "OName NOT IN (SELECT Code FROM TabBigType)"), 0);
}

TEST_F(ShowDataTest, SecondStartFindsTheSampleDataAndDoesNotSeedAgain) {
    {
        RootViewController first;
        runToCover(first);
    }
    DBSetting::updateWithItem("新建临时菜名称", "临时菜");
    flushDeletes();
    // The first controller's timer must be gone, so that the single pending call at the end
    // belongs to the second controller.
    ASSERT_EQ(Scheduler::pendingCount(), 0);

    RootViewController second;
    // A finished seeding lets the constructor open the cover directly, without the clock moving.
    EXPECT_FALSE(second.isSeeding());
    EXPECT_NE(second.flipperSlide(), nullptr);
    EXPECT_EQ(DBSetting::find("新建临时菜名称"), "临时菜"); // nothing was wiped
    EXPECT_EQ(DBFees::count(), 100);
    EXPECT_EQ(Scheduler::pendingCount(), 1);
}

TEST_F(ShowDataTest, InterruptedSeedingIsRedoneFromTheStart) {
    {
        RootViewController first;
        runToStep(11); // the dishes are in, the layout copy is not
        EXPECT_EQ(DBFees::count(), 100);
    }
    // The program stopped there: its delayed calls are gone with it.
    Scheduler::useClock(Scheduler::ClockKind::Manual);
    flushDeletes();
    EXPECT_TRUE(ShowDataSeeder::isUnfinished());

    RootViewController second;
    EXPECT_TRUE(second.isSeeding());
    EXPECT_NE(second.lockView(), nullptr);
    // The constructor wipes at once; the clock has not moved since.
    EXPECT_EQ(DBFees::count(), 0); // wiped
    runToCover(second);
    EXPECT_EQ(DBFees::count(), 100);
    // Exact counts matter after a restart: rows surviving from the first attempt would show up as
    // additional ones.
    EXPECT_EQ(rows("TabSettingsFees"), 100);
    EXPECT_EQ(rows("TabCallValue"), 6);
    EXPECT_FALSE(ShowDataSeeder::isUnfinished());
}

TEST_F(ShowDataTest, TheOverlaySaysTheProgramIsAtWorkUntilTheCoverOpens) {
    AppDelegate delegate;
    delegate.didFinishLaunching(1);
    RootViewController& root = *delegate.rootViewController();
    // The clock stands still in this loop, so both passes see the same moment of the seeding. The
    // toggle at the end of each pass makes the second one landscape and then restores portrait.
    for (const char* orientation : {"portrait", "landscape"}) {
        ASSERT_NE(root.lockView(), nullptr);
        EXPECT_TRUE(root.lockView()->isVisibleTo(&root));
        EXPECT_EQ(root.lockView()->size(), root.size());
        EXPECT_NE(root.lockView()->avt(), nullptr);
        EXPECT_EQ(root.lockView()->showNowStateLable()->text(), "正在准备演示餐厅");
        // Show mode has no server address to show.
        EXPECT_FALSE(root.lockView()->showServerIP()->isVisibleTo(&root));
        EXPECT_EQ(root.flipperSlide(), nullptr);
        ImageHelper::imageFromView(delegate.window())
            .save(QString(renderDir() + "/terminal-seeding-%1.png").arg(orientation));
        Device::instance().toggleOrientation();
    }
    runToCover(root);
    EXPECT_EQ(root.lockView(), nullptr);
    EXPECT_FALSE(Device::instance().isIdleTimerDisabled());
}

// The program ends in the middle of copying a sample file: here the child of
// a death test is killed by the file size limit halfway through the music.
// Nothing is left under the file's name, and the next seeding writes it whole.
TEST_F(ShowDataTest, ASampleCopyCutShortIsWrittenWholeByTheNextSeeding) {
    QFile music(ShowDataSeeder::sampleFile("ipad.mp3"));
    ASSERT_TRUE(music.open(QIODevice::ReadOnly));
    const QByteArray whole = music.readAll();
    // Half of this size becomes the limit for the child, so the file must be large enough to be
    // cut in the middle.
    ASSERT_GT(whole.size(), 4096);
    {
        RootViewController first;
        runToStep(13); // the fixed files are next
        // The covers copied before the music are in place: the music is the first file written.
        for (const QString name : {"home.jpg", "homeh.jpg"})
            ASSERT_TRUE(QFile::copy(ShowDataSeeder::sampleFile(name), show() + '/' + name));
        auto copyWithHalfTheRoom = [&whole] {
            // Soft and hard limit are both half the file. The write that would pass the limit
            // raises SIGXFSZ, whose default action ends the process. The limits apply only to the
            // child, as this lambda is run by EXPECT_EXIT alone.
            const rlimit size{rlim_t(whole.size() / 2), rlim_t(whole.size() / 2)};
            // SIGXFSZ normally leaves a core dump; a core limit of zero prevents it.
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            setrlimit(RLIMIT_FSIZE, &size);
            runToStep(14);
        };
        // The style is a global flag, so it is saved and put back for the tests that follow.
        const std::string style = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "fast"); // the child shares this test's folders
        // The child starts from a copy of this process with step 13 next, and the parent's own
        // chain does not move on. What lies in the show folder afterwards is therefore the child's
        // doing.
        EXPECT_EXIT(copyWithHalfTheRoom(), testing::KilledBySignal(SIGXFSZ), "");
        GTEST_FLAG_SET(death_test_style, style);
    }
    EXPECT_FALSE(inShow("ipad.mp3"));

    // Resetting the clock drops the first chain's delayed calls, as the end of a program would.
    // Otherwise the second controller would find a seeding still under way instead of an
    // interrupted one.
    Scheduler::useClock(Scheduler::ClockKind::Manual);
    flushDeletes();
    RootViewController second;
    EXPECT_TRUE(second.isSeeding());
    runToCover(second);
    QFile copy(show() + "/ipad.mp3");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), whole);
}

TEST_F(ShowDataTest, ChainWithoutAControllerStopsAtItsNextStep) {
    {
        RootViewController root;
        runToStep(5);
    }
    flushDeletes();
    // Gives the delayed call left behind time to fire. It finds no controller and ends the chain,
    // and the second flush then removes the seeder.
    Scheduler::advance(1.0);
    flushDeletes();
    EXPECT_EQ(Scheduler::pendingCount(), 0);
    EXPECT_EQ(rows("TabWhys"), 0); // step 6 never ran
    EXPECT_TRUE(qApp->findChildren<ShowDataSeeder*>().isEmpty());
    // The mark stays set, so the next start seeds again from the beginning.
    EXPECT_TRUE(ShowDataSeeder::isUnfinished());
}

TEST_F(ShowDataTest, RebuildDuringTheSeedingTakesTheChainOver) {
    AppDelegate delegate;
    delegate.didFinishLaunching(1);
    // A QPointer, because the test must see this controller being destroyed by the rebuild.
    QPointer<RootViewController> first = delegate.rootViewController();
    ASSERT_TRUE(first->isSeeding());
    runToStep(15); // the fixed files are copied, the page pictures are not

    // Staff turned the reset switch on meanwhile: the controller is rebuilt.
    delegate.window()->hide();
    // Changed while the window is hidden; showing it again makes the delegate notice the switch
    // and replace the controller.
    env.setSettingsApp("systeminitialization", "YES");
    delegate.window()->show();
    flushDeletes();
    EXPECT_FALSE(first);
    RootViewController* second = delegate.rootViewController();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isSeeding());
    EXPECT_EQ(second->flipperSlide(), nullptr);
    EXPECT_EQ(DBFees::count(), 100); // not wiped
    EXPECT_TRUE(inShow("home.jpg"));
    // One seeder, not two: the new controller has joined the running chain. A second chain would
    // write the rows twice or wipe them.
    EXPECT_EQ(qApp->findChildren<ShowDataSeeder*>().size(), 1);
    // The background walk left the unfinished picture pages alone.
    EXPECT_EQ(DBSettingsPage::count(), 49);

    runToCover(*second);
    EXPECT_EQ(rows("TabCallValue"), 6);
    EXPECT_EQ(DBFees::count(), 100);
    EXPECT_EQ(DBSettingsPage::count(), 49);
    // The switch is off again at the end, so the following start does not reset once more.
    EXPECT_FALSE(BaseHelper::getSystemInitialization());
    // Two controllers took part, but only the surviving one may open a cover.
    EXPECT_EQ(delegate.window()->findChildren<FlipperSlide*>().size(), 1);
}

TEST_F(ShowDataTest, FilesAreCopiedOnceAndFittedToTheirSlotsBeforeTheCoverOpens) {
    RootViewController root;
    // A file already in place is kept; a file the resources lack is skipped.
    touch(show(), "home.jpg");
    // Far enough for the fixed files to be in place, but before the pictures are fitted, so the
    // file removed below can still be replaced by the chain.
    runToStep(24);
    QFile kept(show() + "/home.jpg");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The file made by touch() holds its own name as content, so this equality shows that the
    // sample picture did not overwrite it.
    EXPECT_EQ(kept.readAll(), "home.jpg");
    EXPECT_FALSE(inShow("m1.jpg"));
    EXPECT_FALSE(inShow("p1.mp4"));
    // A picture page without its landscape picture gets one from the portrait.
    ASSERT_TRUE(QFile::remove(show() + "/ph5.jpg"));

    bool coverBeforeThumbnails = false;
    // The condition doubles as a probe: it runs before each small step of the clock, so the cover
    // is first seen at most one step after it opened, and the thumbnail of page 49 must exist by
    // then.
    runUntil([&] {
        if (root.flipperSlide() && !inShow("sp49.jpg"))
            coverBeforeThumbnails = true;
        return root.flipperSlide() != nullptr;
    });
    EXPECT_FALSE(coverBeforeThumbnails);
    EXPECT_EQ(pictureSize(show() + "/ph5.jpg"), slotPixels(7, 1, 2));
    // A two-picture page (style 1) fits the portrait picture to the slot's
    // landscape size and the landscape picture to its portrait size.
    EXPECT_EQ(pictureSize(show() + "/f01002.jpg"), slotPixels(1, 1, 2));
    // The swap in numbers: "f" has the size for orientation 2 and "fh" the one for orientation 1,
    // the reverse of the one-picture page below.
    EXPECT_EQ(pictureSize(show() + "/fh01002.jpg"), slotPixels(1, 1, 1));
    // A one-picture page does not swap.
    EXPECT_EQ(pictureSize(show() + "/f01001.jpg"), slotPixels(0, 1, 1));
    EXPECT_EQ(pictureSize(show() + "/fh01001.jpg"), slotPixels(0, 1, 2));
}
