/*
 * Runs the passes that drop unfinished or empty pages from the stored layout and move the later
 * ones up. Each test writes pages, dishes and picture files through the helpers, calls a pass on
 * the controller, and reads the layout back as short strings. Page rows, dish rows and files have
 * to stay in step, because a page that moves up takes a new code that the other two refer to.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "store/SettingsPageCleanup.h"

#include <QFile>

namespace {

// The sort number equals the code, so pages are walked in code order. The image name falls back to
// the code only when it is null; an empty one is kept as given.
void addPage(const QString& code, const QString& mode, const QString& imageName = QString()) {
    ESettingsPage page;
    page.code = code;
    page.mode = mode;
    page.sortno = code;
    page.typeCode = "01";
    page.imageName = imageName.isNull() ? code : imageName;
    DBSettingsPage::insert(page);
}

// n dishes on the page, codes page*100 + slot; the first one a set meal when asked.
void addDishes(const QString& page, int n, bool firstIsSetMeal = false) {
    for (int slot = 1; slot <= n; ++slot) {
        ESettingsFees dish;
        dish.code = QString::number(page.toInt() * 100 + slot);
        dish.name = dish.code;
        dish.pageCode = page;
        dish.sortno = QString::number(slot);
        dish.typeCode = "01";
        dish.paketFlag = firstIsSetMeal && slot == 1 ? "1" : "0";
        DBSettingsFees::insert(dish);
    }
}

// Each entry reads code/sortno:mode x dishes, so "2/2:0x1" is page 2 in second place with style 0
// and one dish.
QStringList pages() {
    QStringList list;
    for (const ESettingsPage& page : DBSettingsPage::findAll())
        list.append(page.code + "/" + page.sortno + ":" + page.mode + "x" +
                    QString::number(DBSettingsFees::countWithPageCode(page.code)));
    return list;
}

// The tests' files hold their own original name, so the content shows which file was moved here;
// "-" means there is none.
QString thumbnail(const QString& name) {
    QFile file(BaseHelper::pictureFolder() + "/" + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("-");
}

} // namespace

class LayoutCleanupTest : public AppTest {
protected:
    // The controller is built before a test adds its pages, so nothing done during construction
    // touches them.
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        createData();
        root = std::make_unique<RootViewController>();
    }
    std::unique_ptr<RootViewController> root;
};

TEST_F(LayoutCleanupTest, TwoUnfinishedPagesInARowAreBothDropped) {
    addPage("1", "4");
    addDishes("1", 4);
    addPage("2", "4"); // four-dish page with three, one a set meal
    addDishes("2", 3, true);
    addPage("3", "1"); // two-dish page with one
    addDishes("3", 1);
    addPage("4", "0");
    addDishes("4", 1);
    for (const char* name : {"sp1.jpg", "sp2.jpg", "sp3.jpg", "sp4.jpg"})
        touch(BaseHelper::pictureFolder(), name);

    // Styles 4, 1 and 0 need four, two and one dishes, so pages 2 and 3 fail and page 4 becomes
    // page 2. A walk that stepped on after each drop would miss page 3 once it had moved into the
    // freed place.
    root->testSettingsPage();
    EXPECT_EQ(pages(), QStringList({"1/1:4x4", "2/2:0x1"}));
    // The last page moved up with its dish and its thumbnail.
    EXPECT_EQ(DBSettingsFees::findPage("2").value(0).code, "401");
    EXPECT_EQ(thumbnail("sp1.jpg"), "sp1.jpg");
    EXPECT_EQ(thumbnail("sp2.jpg"), "sp4.jpg");
    EXPECT_EQ(thumbnail("sp3.jpg"), "-");
    EXPECT_EQ(thumbnail("sp4.jpg"), "-");
    // The dropped pages' dishes are unplaced; their set meal is free again.
    for (const ESettingsFees& dish : DBSettingsFees::findAll()) {
        if (dish.code.startsWith("2") || dish.code.startsWith("3")) {
            EXPECT_EQ(dish.pageCode, "0") << dish.code.toStdString();
            EXPECT_EQ(dish.sortno, "0") << dish.code.toStdString();
            EXPECT_EQ(dish.typeCode, dish.code == "201" ? "TC" : "01") << dish.code.toStdString();
        }
    }
}

TEST_F(LayoutCleanupTest, PictureOrVideoPagesCountAsFinishedByTheirFiles) {
    addPage("1", "7", "v1"); // video only
    addPage("2", "7", "v2"); // nothing
    addPage("3", "7", "v3"); // landscape picture only
    addPage("4", "7", "v4"); // portrait picture
    addPage("5", "5");       // nine-dish page with nine
    addDishes("5", 9);
    touch(BaseHelper::pictureFolder(), "pv1.mp4");
    touch(BaseHelper::pictureFolder(), "phv3.jpg");
    touch(BaseHelper::pictureFolder(), "pv4.jpg");

    root->testSettingsPage();
    // Only page 2 has no file at all, so the three other style 7 pages stay and page 5 becomes
    // page 4.
    EXPECT_EQ(pages(), QStringList({"1/1:7x0", "2/2:7x0", "3/3:7x0", "4/4:5x9"}));
}

TEST_F(LayoutCleanupTest, EmptyPagesGoWhateverTheirStyle) {
    addPage("1", "5");
    addDishes("1", 1);
    addPage("2", "7", "v2");
    touch(BaseHelper::pictureFolder(), "pv2.jpg");
    addPage("3", "0");
    addDishes("3", 1);
    // Counts dishes alone: page 1 stays with one of nine, while page 2 goes in spite of its
    // picture.
    root->testSettingsPageWithZero();
    EXPECT_EQ(pages(), QStringList({"1/1:5x1", "2/2:0x1"}));

    DBSettingsPage::clear();
    root->testSettingsPage(); // nothing to walk
    EXPECT_TRUE(pages().isEmpty());
}

TEST(SettingsPageCleanup, DishesEachStyleNeeds) {
    // The index is the style. Style 7 needs no dishes, as its pages are judged by their files.
    const int needed[] = {1, 2, 3, 3, 4, 9, 1, 0, 6, 0};
    for (int mode = 0; mode < 10; ++mode)
        EXPECT_EQ(SettingsPageCleanup::requiredDishes(mode), needed[mode]) << mode;
}
