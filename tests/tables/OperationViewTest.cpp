/*
 * Drives OperationView, the panel with a menu of table operations and one form per operation, and
 * at the end the small popover that offers some of the same operations. A test calls open(), taps
 * a menu button to reach a form, types values or picks them from the sliding list, and confirms;
 * the operation then lands in the recording source, or a message lands in alerts. Layer closing
 * runs on Scheduler time, so tests advance that clock by hand before they touch what lies beneath
 * the layer. Answers are fed straight into fullDataWithSender, so no server takes part. The source
 * lives as long as the test while open() replaces the panel, so its records are cleared where a
 * test counts them per panel.
 */
#include "tables/OperationView.h"
#include "app/AppFixture.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Popover.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "store/DBDesk.h"
#include "store/DBFees.h"
#include "store/DBInquireChooseFees.h"
#include "store/DBType.h"
#include "store/DBWhys.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TextContrast.h"
#include "tables/OperationSource.h"
#include "tables/RecordingDeskSources.h"
#include "tables/StatusOperationPOPODelegate.h"
#include "tables/StatusOperationPOPOViewController.h"

#include <optional>

using platform::Button;
using platform::Scheduler;
using platform::TextField;
using platform::View;
using Pointer = InputDriver::Pointer;

namespace {
// Keeps each operation as its name plus a list of exactly five values in argument order. Values a
// form does not use therefore appear in the expectations as empty strings, as in {"CT", {"B10",
// "", "", "", ""}}.
struct RecordingOperationSource : OperationSource {
    QList<HandOver> operations;
    int closes = 0;
    void closeOperation() override { ++closes; }
    void returnOperationWithOper(const QString& oper, const QString& p1, const QString& p2, const QString& p3,
                                 const QString& p4, const QString& p5) override {
        operations.append({oper, {p1, p2, p3, p4, p5}});
    }
};

// A null cell or one of another class gives a marker text instead of a crash, so a comparison of
// rows fails with something readable.
QString rowText(QWidget* cell) {
    auto* row = qobject_cast<platform::TableViewCell*>(cell);
    return row ? row->textLabel()->text() : QString("(no row)");
}
} // namespace

// Three tables, three categories, dishes with their units and two reasons
// of type "0" (one of type "1" that the return form never lists).
class OperationViewTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        createData();
        const std::pair<const char*, const char*> tables[] = {
            {"A01", "大厅一"}, {"A02", "大厅二"}, {"B10", "包房十"}};
        for (const auto& [code, name] : tables) {
            EDesk desk;
            desk.code = code;
            desk.name = QString::fromUtf8(name);
            // The sort number repeats the code, so the expected order A01, A02, B10 is the same
            // whichever of the two the list is sorted by.
            desk.sortno = code;
            DBDesk::insert(desk);
        }
        DBType::insert({"01", "热菜", "B1", "1"});
        DBType::insert({"02", "凉菜", "B1", "2"});
        DBType::insert({"03", "汤羹", "B1", "3"});
        addDish("1001", "红烧肉", "份", "HSR");
        addDish("1002", "清蒸鱼", "条", "QZY");
        addDish("1003", "红豆汤", "碗", "HDT");
        DBWhys::insert({"R1", "上错菜", "0", "1"});
        DBWhys::insert({"R2", "客人不要", "0", "2"});
        DBWhys::insert({"R9", "赠送", "1", "3"});
    }
    void TearDown() override {
        // The driver holds the panel's raw pointer and must be gone before the panel is.
        input.reset();
        panel.reset();
        AppTest::TearDown();
    }
    static void addDish(const QString& code, const QString& name, const QString& unit,
                        const QString& shortening) {
        EFees fees;
        fees.code = code;
        fees.name = name;
        fees.unit = unit;
        fees.shortening = shortening;
        fees.typeCode = "01";
        // The finder lists placed dishes only.
        fees.pageCode = "1";
        // The last digit becomes the sort number: 1001 gives "1" and 1003 gives "3". A further
        // dish ending in the same digit would tie with an existing one, and the row order the
        // tests expect would no longer be settled by this number.
        fees.sortno = code.right(1);
        DBFees::insert(fees);
    }
    void open(int orientation = 1, Pointer pointer = Pointer::Mouse) {
        // The old driver still points to the panel that the assignment below destroys.
        input.reset();
        const bool landscape = orientation > 2;
        panel =
            std::make_unique<OperationView>(landscape ? QRectF(0, 0, 1024, 748) : QRectF(0, 0, 768, 1004));
        panel->setOperationSource(&source);
        panel->initalizeViewsWithInterfaceOrientation(orientation);
        panel->show();
        input = std::make_unique<InputDriver>(panel.get(), pointer);
    }
    TextField* field(int n) const { return panel->textField(n); }
    // Works by a real tap, so the menu has to be showing. A test that is already in a form taps
    // the back button first.
    void openForm(int mode) { input->tap(panel->menuButton(mode)); }
    void typeInto(int n, const QString& text) {
        input->tap(field(n));
        input->type(text);
    }
    // The row of the pick list that begins with the code.
    QWidget* pickRow(const QString& code) const {
        // Searches the rows as they stand, so a search text in the list can hide the wanted one,
        // and the result is then null. The ". " after the code stops a partial match: "100" does
        // not find "1001. 红烧肉".
        platform::TableView* list = panel->selectFeesTableView();
        for (int r = 0; r < list->numberOfRowsInSection(0); ++r) {
            QWidget* cell = list->cellForRowAtIndexPath({0, r});
            if (rowText(cell).startsWith(code + ". "))
                return cell;
        }
        return nullptr;
    }
    // Opens the pick list of the button, taps the row of the code and lets the layer close.
    void pick(int tag, const QString& code) {
        // The form must be showing the button with this tag. A failed ASSERT in here ends the
        // helper but not the test that called it, so later failures of that test may only follow
        // from this one.
        input->tap(panel->pickButton(tag));
        QWidget* row = pickRow(code);
        ASSERT_NE(row, nullptr) << code.toStdString();
        input->tap(row);
        // Two waits follow each other after the tap: one until the list slides out, one until the
        // layer is hidden. Advancing by the first alone would leave the layer in place, where it
        // swallows the next tap.
        Scheduler::advance(OperationView::pickCloseDelay + OperationView::hideDelay);
        ASSERT_FALSE(panel->selectbackView()->isVisible());
    }
    QStringList rows(platform::TableView* list) const {
        QStringList texts;
        for (int r = 0; r < list->numberOfRowsInSection(0); ++r)
            texts << rowText(list->cellForRowAtIndexPath({0, r}));
        return texts;
    }
    // The index of the field holding the keyboard, 0 for none.
    int fieldWithKeyboard() const {
        // Keyboard focus in the search field of the pick list also counts as 0, since just the
        // four form fields are compared.
        for (int n = 1; n <= 4; ++n) {
            if (panel->focusWidget() == field(n))
                return n;
        }
        return 0;
    }

    RecordingOperationSource source;
    std::unique_ptr<OperationView> panel;
    std::unique_ptr<InputDriver> input;
};

TEST_F(OperationViewTest, TheMenuOffersThirteenOperationsInColumnsForEachOrientation) {
    const char* titles[] = {" 开  台 ",     " 换  台 ",   " 并  台 ",   " 撤  台 ",   " 修改人数 ",
                            " 账单查询 ",   " 整桌催菜 ", "按类别催菜", " 菜品催菜 ", " 退   菜 ",
                            " 打印点菜单 ", " 客户要求 ", " 修改密码 ", " 会员查询 "};
    for (int orientation : {1, 3}) {
        SCOPED_TRACE(orientation);
        open(orientation);
        const bool portrait = orientation < 3;
        const qreal width = portrait ? 768 : 1024;
        EXPECT_EQ(panel->mode(), OperationView::menuMode);
        // Fourteen buttons are built with tags 1000 to 1013, though the menu offers thirteen: the
        // last one exists with its title and place but must stay hidden.
        for (int i = 0; i < 14; ++i) {
            Button* button = panel->menuButton(1000 + i);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->title(), QString::fromUtf8(titles[i]));
            // The buttons fill rows from the left, three to a row upright and four when turned.
            // Button 4 is thus in column 1 of row 1 upright, at (280, 270), but in column 0 of row
            // 1 when turned, at (60, 250).
            EXPECT_EQ(View::frame(button), portrait
                                               ? QRectF(60 + (i % 3) * 220, 90 + (i / 3) * 180, 200, 150)
                                               : QRectF(60 + (i % 4) * 235, 90 + (i / 4) * 160, 200, 140));
            EXPECT_EQ(button->isVisible(), i != 13) << i;
        }
        EXPECT_EQ(View::frame(panel->ttooppview()), QRectF(0, 0, width, 54));
        EXPECT_EQ(View::frame(panel->closeFullButton()), QRectF(width - 61, 3, 56, 54));
        EXPECT_EQ(panel->cLabel()->text(), "关闭");
        EXPECT_FALSE(panel->showLabel()->isVisible());
        EXPECT_FALSE(panel->okButton()->isVisible());
        EXPECT_FALSE(panel->selectbackView()->isVisible());
        // At rest the list is parked just beyond the right edge, with its x equal to the panel
        // width. Opening it moves it left by its own width of 368.
        EXPECT_EQ(View::frame(panel->selectshowView()), QRectF(width, 0, 368, portrait ? 1004 : 748));

        // The member query stays out of the menu after every layout: forms, back, rotation.
        openForm(1005);
        EXPECT_FALSE(panel->menuButton(1013)->isVisible());
        input->tap(panel->backButton());
        EXPECT_EQ(panel->mode(), OperationView::menuMode);
        // Turns to the other shape each time: from 1 to 4 and from 3 to 2. This also brings in the
        // two orientation numbers that the loop itself leaves out.
        panel->reSetFrameWithInterfaceOrientation(orientation == 1 ? 4 : 2);
        EXPECT_TRUE(panel->menuButton(1012)->isVisible());
        EXPECT_FALSE(panel->menuButton(1013)->isVisible());

        // The close button asks the source to take the panel away.
        source.closes = 0;
        // Back to the first orientation before the tap, so the close button is tried after two
        // further layouts and not just on a fresh panel.
        panel->reSetFrameWithInterfaceOrientation(orientation);
        input->tap(panel->closeFullButton());
        EXPECT_EQ(source.closes, 1);
    }
}

TEST_F(OperationViewTest, AFormShowsItsFieldsAndStartsEmptyWithFieldOneTakingTheKeyboard) {
    struct Case {
        int orientation;
        int mode;
        const char* title;
        QStringList captions; // of fields 1 to 4, empty where unused
        QList<QRectF> fields;
        QList<int> picks; // the pick buttons shown
        QRectF back, ok;
    };
    // Placeholder for a field the form does not use. It is not compared, because the loop skips
    // the frame when the caption is empty.
    const QRectF none;
    // The forms differ in where they put things, not just in size. Returning a dish stacks its
    // four fields in one column upright, at y 100, 200, 300 and 400, but arranges them in two
    // columns of two when turned. The bill query moves its buttons up, to y 175 or 100, which
    // leaves room for the list of lines below.
    const Case cases[] = {
        {1,
         1000,
         "开台",
         {"台      号:", "客人数量:", "服  务  员:", ""},
         {{250, 100, 300, 50}, {250, 200, 300, 50}, {250, 300, 300, 50}, none},
         {112},
         {250, 500, 150, 50},
         {450, 500, 150, 50}},
        {3,
         1000,
         "开台",
         {"台      号:", "客人数量:", "服  务  员:", ""},
         {{180, 100, 200, 50}, {180, 200, 200, 50}, {580, 200, 200, 50}, none},
         {112},
         {350, 300, 150, 50},
         {650, 300, 150, 50}},
        {1,
         1009,
         "退菜",
         {"台号:", "菜品:", "数量:", "理由:"},
         {{220, 100, 300, 50}, {220, 200, 300, 50}, {220, 300, 300, 50}, {220, 400, 300, 50}},
         {112, 110, 111},
         {250, 500, 150, 50},
         {450, 500, 150, 50}},
        {3,
         1009,
         "退菜",
         {"台号:", "菜品:", "数量:", "理由:"},
         {{120, 100, 200, 50}, {600, 100, 200, 50}, {120, 200, 200, 50}, {600, 200, 200, 50}},
         {112, 110, 111},
         {350, 300, 150, 50},
         {650, 300, 150, 50}},
        {1,
         1011,
         "客户要求",
         {"台      号:", "客户要求:", "", ""},
         {{190, 100, 250, 50}, {190, 200, 500, 50}, none, none},
         {112},
         {250, 500, 150, 50},
         {450, 500, 150, 50}},
        {3,
         1011,
         "客户要求",
         {"台      号:", "客户要求:", "", ""},
         {{180, 100, 200, 50}, {180, 200, 750, 50}, none, none},
         {112},
         {350, 300, 150, 50},
         {650, 300, 150, 50}},
        {3,
         1012,
         "修改密码",
         {"新  密  码:", "确认密码:", "", ""},
         {{180, 100, 200, 50}, {580, 100, 200, 50}, none, none},
         {},
         {350, 300, 150, 50},
         {650, 300, 150, 50}},
        {1,
         1005,
         "账单查询",
         {"台      号:", "", "", ""},
         {{250, 100, 300, 50}, none, none, none},
         {112},
         {250, 175, 150, 50},
         {450, 175, 150, 50}},
        {3,
         1005,
         "账单查询",
         {"台      号:", "", "", ""},
         {{180, 100, 200, 50}, none, none, none},
         {112},
         {630, 100, 150, 50},
         {800, 100, 150, 50}},
        {1,
         1001,
         "换台",
         {"原  台  号:", "新  台  号:", "", ""},
         {{250, 100, 300, 50}, {250, 200, 300, 50}, none, none},
         {112, 113},
         {250, 500, 150, 50},
         {450, 500, 150, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 in %2").arg(c.mode).arg(c.orientation).toStdString());
        open(c.orientation);
        openForm(c.mode);
        EXPECT_EQ(panel->mode(), c.mode);
        EXPECT_EQ(panel->showLabel()->text(), c.title);
        EXPECT_EQ(View::frame(panel->showLabel()), QRectF(0, 20, c.orientation < 3 ? 768 : 1024, 50));
        EXPECT_EQ(panel->backgroundColor(), QColor(Qt::white));
        EXPECT_FALSE(panel->ttooppview()->isVisible());
        EXPECT_FALSE(panel->menuButton(1000)->isVisible());
        for (int n = 1; n <= 4; ++n) {
            // An empty caption marks the field as unused, and then both the field and its label
            // must be hidden.
            const bool used = !c.captions.at(n - 1).isEmpty();
            EXPECT_EQ(field(n)->isVisible(), used) << n;
            EXPECT_EQ(panel->label(n)->isVisible(), used) << n;
            if (!used)
                continue;
            EXPECT_EQ(panel->label(n)->text(), c.captions.at(n - 1));
            EXPECT_EQ(View::frame(field(n)), c.fields.at(n - 1)) << n;
            EXPECT_TRUE(field(n)->text().isEmpty());
        }
        // Runs through all four pick buttons, so one that is shown without being listed fails as
        // well as one that is missing.
        for (int tag = 110; tag <= 113; ++tag)
            EXPECT_EQ(panel->pickButton(tag)->isVisible(), c.picks.contains(tag)) << tag;
        EXPECT_EQ(View::frame(panel->backButton()), c.back);
        EXPECT_EQ(View::frame(panel->okButton()), c.ok);
        EXPECT_EQ(panel->backButton()->title(), "  返  回  ");
        EXPECT_EQ(panel->okButton()->title(), "  确  定  ");
        EXPECT_EQ(panel->showBillTableView()->isVisible(), c.mode == 1005);
        // No field has been tapped since the form opened, so the form itself must have given the
        // keyboard to field 1.
        EXPECT_EQ(fieldWithKeyboard(), 1);
    }
    // Keyboards: passwords hidden, picked values shown but not editable.
    open(1);
    openForm(1012);
    EXPECT_TRUE(field(1)->isSecureEntry());
    EXPECT_TRUE(field(2)->isSecureEntry());
    input->tap(panel->backButton());
    openForm(1009);
    // This is the panel that has just shown the password form. The check makes sure that hiding
    // the typed text does not carry over into the next form.
    EXPECT_FALSE(field(1)->isSecureEntry());
    EXPECT_FALSE(field(2)->isEnabled());
    EXPECT_FALSE(field(4)->isEnabled());
    EXPECT_TRUE(field(3)->isEnabled());
    EXPECT_EQ(panel->pickButton(110)->title(), "选择菜品");
    EXPECT_EQ(panel->pickButton(111)->title(), "选择理由");
    EXPECT_EQ(panel->pickButton(112)->title(), "选择台号");
}

// Every form against its checks, in order: the first that fails gives its
// message and the field that takes the keyboard (0: none) and sends
// nothing; with everything given the operation goes out with its values.
TEST_F(OperationViewTest, EachFormChecksItsValuesInOrderAndHandsOverTheOperation) {
    // The number alone decides how a step is carried out: from 110 up it is the tag of a pick
    // button and the text is a code to pick; below that it is a field to type into.
    struct Step {
        int field;        // a typed field, or a pick button tag (110 to 113)
        const char* text; // the text typed or the code picked
    };
    struct Case {
        int mode;
        QList<Step> steps;
        const char* message; // nullptr: everything passes
        int keyboard;
        HandOver sent;
    };
    // The rows of a form add one value at a time, so each check in turn is the first to fail. For
    // 1009, nothing given asks for the table, A01 alone asks for the dish, with 1002 added the
    // quantity is asked for, and with "1.5" the reason. In the complete row "条" is sent as well,
    // although no step enters it: it is the unit of the picked dish.
    const Case cases[] = {
        {1000, {}, "请输入或选择餐台号.", 1, {}},
        {1000, {{1, "A01"}}, "请输入客人数量.", 2, {}},
        {1000, {{1, "A01"}, {2, "4"}}, "请输入服务员编号.", 3, {}},
        {1000, {{112, "A02"}, {2, "4"}, {3, "007"}}, nullptr, 0, {"KT", {"A02", "4", "007", "", ""}}},
        {1001, {}, "请输入或选择原餐台号.", 1, {}},
        {1001, {{1, "A01"}}, "请输入或选择新台号.", 2, {}},
        {1001, {{112, "A01"}, {113, "B10"}}, nullptr, 0, {"HT", {"A01", "B10", "", "", ""}}},
        {1002, {{1, "A01"}}, "请输入或选择并到台号.", 2, {}},
        {1002, {{1, "A01"}, {2, "A02"}}, nullptr, 0, {"BT", {"A01", "A02", "", "", ""}}},
        {1003, {}, "请输入或选择被撤餐台号.", 1, {}},
        {1003, {{1, "B10"}}, nullptr, 0, {"CT", {"B10", "", "", "", ""}}},
        {1004, {{1, "A01"}, {2, "6"}}, "请输入服务员编号.", 3, {}},
        {1004, {{1, "A01"}, {2, "6"}, {3, "w9"}}, nullptr, 0, {"XGTT", {"A01", "6", "w9", "", ""}}},
        {1005, {}, "请输入或选择餐台号.", 1, {}},
        {1005, {{112, "A01"}}, nullptr, 0, {"ZDCX", {"A01", "0", "0", "", ""}}},
        {1006, {}, "请输入或选择餐台号.", 1, {}},
        {1006, {{1, "A01"}}, nullptr, 0, {"ZZCC", {"A01", "", "", "", ""}}},
        {1007, {{1, "A01"}}, "请选择菜品类别.", 0, {}},
        {1007, {{1, "A01"}, {110, "02"}}, nullptr, 0, {"CLCC", {"A01", "02", "", "", ""}}},
        {1008, {{1, "A01"}}, "请选择菜品.", 0, {}},
        {1008, {{1, "A01"}, {110, "1002"}}, nullptr, 0, {"CPCC", {"A01", "1002", "", "", ""}}},
        {1009, {}, "请输入或选择餐台号.", 1, {}},
        {1009, {{1, "A01"}}, "请选择菜品.", 0, {}},
        {1009, {{1, "A01"}, {110, "1002"}}, "请输入退菜数量.", 3, {}},
        {1009, {{1, "A01"}, {110, "1002"}, {3, "1.5"}}, "请选择退菜理由.", 0, {}},
        {1009,
         {{1, "A01"}, {110, "1002"}, {3, "1.5"}, {111, "R2"}},
         nullptr,
         0,
         {"TC", {"A01", "1002", "1.5", "条", "R2"}}},
        {1010, {}, "请输入或选择餐台号.", 1, {}},
        {1010, {{1, "A02"}}, nullptr, 0, {"DYDC", {"A02", "", "", "", ""}}},
        {1011, {{1, "A01"}}, "请输入客户要求.", 2, {}},
        {1011, {{1, "A01"}, {2, "少辣 |^"}}, nullptr, 0, {"KHYQ", {"A01", "少辣 |^", "", "", ""}}},
        {1012, {}, "请输入新密码.", 1, {}},
        {1012, {{1, "ab12"}}, "请输入确认密码.", 2, {}},
        {1012, {{1, "ab12"}, {2, "ab13"}}, "两次输入的新密码不一致.", 2, {}},
        {1012, {{1, "ab12"}, {2, "ab12"}}, nullptr, 0, {"XGMM", {"ab12", "ab12", "", "", ""}}},
    };
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1 after %2 steps, %3")
                             .arg(c.mode)
                             .arg(c.steps.size())
                             .arg(pointer == Pointer::Mouse ? "mouse" : "touch")
                             .toStdString());
            // A fresh panel for each row means no value or pick is left from the row before. The
            // source and the alerts outlive the panel, so both are emptied next.
            open(1, pointer);
            source.operations.clear();
            alerts.clear();
            openForm(c.mode);
            for (const Step& step : c.steps) {
                if (step.field >= 110)
                    pick(step.field, step.text);
                else
                    typeInto(step.field, QString::fromUtf8(step.text));
            }
            // Must be read before the confirm button is tapped. In the rows with keyboard 0 the
            // focus has to stay where it was: for 1007 with just "A01" typed that is field 1, and
            // for 1009 without a reason it is field 3.
            const int before = fieldWithKeyboard();
            input->tap(panel->okButton());
            if (c.message) {
                // Stops the test if there is no alert, because the lines below read the first
                // entry.
                ASSERT_EQ(alerts.shown().size(), 1);
                EXPECT_EQ(alerts.shown()[0].title, "提示");
                EXPECT_EQ(alerts.shown()[0].message, c.message);
                EXPECT_EQ(alerts.shown()[0].buttons, QStringList{"好"});
                // A failed check raises an untagged alert. The alert for a server answer carries
                // answerAlertTag, and dismissing that one leads back to the menu, while this one
                // must leave the form open.
                EXPECT_EQ(alerts.shown()[0].tag, 0);
                // A missing pick moves the keyboard nowhere.
                EXPECT_EQ(fieldWithKeyboard(), c.keyboard ? c.keyboard : before);
                EXPECT_TRUE(source.operations.isEmpty());
                // Dismissing it changes nothing.
                alerts.answer(0);
                EXPECT_EQ(panel->mode(), c.mode);
            } else {
                EXPECT_TRUE(alerts.shown().isEmpty());
                // Compares the whole list, so an operation sent twice fails too.
                EXPECT_EQ(source.operations, QList<HandOver>{c.sent});
                // The form waits for the answer with its values.
                EXPECT_EQ(panel->mode(), c.mode);
                EXPECT_FALSE(field(1)->text().isEmpty());
            }
        }
        // Ends after the mouse round if anything failed, so the same rows are not reported again
        // for touch.
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST_F(OperationViewTest, APickedTableSendsItsCodeAndATypedOneGoesAsTyped) {
    open(1);
    openForm(1003);
    pick(112, "A02");
    // The field shows the name with the code in brackets, while the bare code is kept apart in
    // deskCode() and is what goes out.
    EXPECT_EQ(field(1)->text(), "大厅二[A02]");
    EXPECT_EQ(panel->deskCode(), "A02");
    input->tap(panel->okButton());
    // The form stays open after sending, so the same field is reused. It has to be emptied first,
    // or "C7" would join the picked text, whose "[" makes the panel send the remembered code.
    field(1)->clear();
    typeInto(1, "C7");
    input->tap(panel->okButton());
    // A typed text with "[" sends the table last picked for that field.
    field(1)->clear();
    typeInto(1, "x[");
    input->tap(panel->okButton());
    EXPECT_EQ(source.operations, (QList<HandOver>{{"CT", {"A02", "", "", "", ""}},
                                                  {"CT", {"C7", "", "", "", ""}},
                                                  {"CT", {"A02", "", "", "", ""}}}));
}

TEST_F(OperationViewTest, CountsAndQuantitiesRefuseLettersWhileCodesTakeThem) {
    open(1);
    openForm(1000);
    typeInto(1, "A03");
    // The letter is refused and the digit before it stays, so "4a" leaves "4".
    typeInto(2, "4a");
    typeInto(3, "w01");
    EXPECT_EQ(field(1)->text(), "A03");
    EXPECT_EQ(field(2)->text(), "4");
    EXPECT_EQ(field(3)->text(), "w01");
    input->tap(panel->backButton());
    openForm(1009);
    // One decimal point is accepted. The second one and the letter are dropped, which leaves
    // "1.5".
    typeInto(3, "1.5.x");
    EXPECT_EQ(field(3)->text(), "1.5");
    // The picked fields take no typing at all.
    typeInto(2, "abc");
    EXPECT_TRUE(field(2)->text().isEmpty());
}

TEST_F(OperationViewTest, TheReturnFormStartsWithThePortionUnitAndTakesThePickedDishsUnit) {
    open(3);
    openForm(1009);
    // This unit applies until a dish is picked. Picking 1003 replaces it with that dish's own "碗".
    EXPECT_EQ(panel->feesUnit(), "例");
    pick(110, "1003");
    EXPECT_EQ(field(2)->text(), "红豆汤");
    EXPECT_EQ(panel->feesUnit(), "碗");
    pick(111, "R1");
    EXPECT_EQ(field(4)->text(), "上错菜");
    EXPECT_EQ(panel->feesWhy(), "R1");
    // Back and in again: the picks are gone; so are they on a rotation.
    input->tap(panel->backButton());
    openForm(1009);
    EXPECT_EQ(panel->feesUnit(), "例");
    EXPECT_TRUE(panel->feesCode().isEmpty());
    EXPECT_TRUE(panel->feesWhy().isEmpty());
    // Fills the form again so that the rotation below has a picked dish, its unit and a typed
    // quantity to throw away.
    pick(110, "1001");
    typeInto(3, "2");
    panel->reSetFrameWithInterfaceOrientation(1);
    // A rotation keeps the open form but not its contents: the mode is still 1009 while the fields
    // are empty and the unit is back to its starting value.
    EXPECT_EQ(panel->mode(), 1009);
    EXPECT_TRUE(field(2)->text().isEmpty());
    EXPECT_TRUE(field(3)->text().isEmpty());
    EXPECT_EQ(panel->feesUnit(), "例");
    EXPECT_EQ(View::frame(field(1)), QRectF(220, 100, 300, 50));
}

TEST_F(OperationViewTest, TheBillQueryFormEmptiesTheBillLinesAndShowsTheAnswerList) {
    // Lines left from an earlier query are put into the store before the form opens. Opening it
    // must delete them, so that they do not appear as part of the next answer.
    for (const char* name : {"旧行一", "旧行二"}) {
        EInquireChooseFees line;
        line.feesName = QString::fromUtf8(name);
        DBInquireChooseFees::insert(line);
    }
    open(1);
    openForm(1005);
    EXPECT_TRUE(DBInquireChooseFees::findAll().isEmpty());
    EXPECT_TRUE(panel->showBillTableView()->isVisible());
    // The list starts below the buttons, which end at 175 + 50 = 225, and ends at 250 + 745 = 995,
    // inside the panel height of 1004.
    EXPECT_EQ(View::frame(panel->showBillTableView()), QRectF(10, 250, 750, 745));
    EXPECT_EQ(panel->showBillTableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(panel->showBillTableView()->allowsSelection());
}

TEST_F(OperationViewTest, ThePickListSlidesInIsSearchedAndClosesThroughItsBackground) {
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        open(3, pointer);
        openForm(1008);
        typeInto(1, "A01");
        input->tap(panel->pickButton(110));
        EXPECT_TRUE(panel->selectbackView()->isVisible());
        EXPECT_EQ(View::frame(panel->selectbackView()), QRectF(0, 0, 1024, 748));
        EXPECT_EQ(View::frame(panel->selectshowView()), QRectF(1024 - 368, 0, 368, 748));
        // The table keeps a margin of 10 inside the sliding view: 10 + 348 + 10 = 368 across, and
        // 80 + 658 + 10 = 748 down, with the top 80 left free of rows.
        EXPECT_EQ(View::frame(panel->selectFeesTableView()), QRectF(10, 80, 348, 658));
        EXPECT_EQ(panel->selectfeesSearch()->placeholderText(), "请输入菜品助记码或名称");
        EXPECT_EQ(panel->focusWidget() == field(1), false);
        EXPECT_EQ(rows(panel->selectFeesTableView()),
                  (QStringList{"1001. 红烧肉", "1002. 清蒸鱼", "1003. 红豆汤"}));
        EXPECT_EQ(panel->selectFeesTableView()->rectForRowAtIndexPath({0, 1}).height(), 68);

        // Code, name and short name are searched at every change.
        input->tap(panel->selectfeesSearch());
        input->type("红");
        EXPECT_EQ(rows(panel->selectFeesTableView()), (QStringList{"1001. 红烧肉", "1003. 红豆汤"}));
        // Typing adds to the text, so the search is now for "红豆". That drops 红烧肉, which matched
        // the first character alone.
        input->type("豆");
        EXPECT_EQ(rows(panel->selectFeesTableView()), (QStringList{"1003. 红豆汤"}));
        panel->selectfeesSearch()->clear();
        // Matches the start of the short name "QZY"; neither the code nor the name of that dish
        // contains these letters.
        input->type("QZ");
        EXPECT_EQ(rows(panel->selectFeesTableView()), (QStringList{"1002. 清蒸鱼"}));
        // Nothing found: the list is empty and only the background closes the layer.
        input->type("nothing");
        EXPECT_TRUE(rows(panel->selectFeesTableView()).isEmpty());
        // The press alone starts the closing, and the release is held back until the layer has
        // gone. This shows that closing does not wait for the finger to lift.
        input->press(panel->selectbackButton(), {40, 300});
        EXPECT_EQ(View::frame(panel->selectshowView()), QRectF(1024, 0, 368, 748));
        EXPECT_TRUE(panel->selectbackView()->isVisible());
        // The two steps enclose the moment of hiding: the layer is still there after 0.59 and gone
        // after 0.61. A change to hideDelay beyond those bounds has to be followed here.
        Scheduler::advance(0.59);
        EXPECT_TRUE(panel->selectbackView()->isVisible());
        Scheduler::advance(0.02);
        EXPECT_FALSE(panel->selectbackView()->isVisible());
        // The release now reaches the panel itself, without the layer above it. It must not pick a
        // dish or fill the field.
        input->release(panel.get(), {40, 300});
        EXPECT_TRUE(panel->feesCode().isEmpty());
        EXPECT_TRUE(field(2)->text().isEmpty());

        // Opened again, the search starts empty with the whole list; the
        // categories of the category form and the tables read alike.
        input->tap(panel->pickButton(112));
        EXPECT_TRUE(panel->selectfeesSearch()->text().isEmpty());
        EXPECT_EQ(rows(panel->selectFeesTableView()),
                  (QStringList{"A01. 大厅一", "A02. 大厅二", "B10. 包房十"}));
        input->tap(pickRow("B10"));
        // Advances by the first wait alone and so stops in between: the row has been taken over
        // and the list has slid out, but the layer is not yet hidden.
        Scheduler::advance(OperationView::pickCloseDelay);
        EXPECT_EQ(field(1)->text(), "包房十[B10]");
        EXPECT_EQ(View::frame(panel->selectshowView()).x(), 1024);
        // Until it is hidden the layer still takes every touch.
        input->tap(panel->okButton());
        EXPECT_TRUE(alerts.shown().isEmpty());
        EXPECT_TRUE(source.operations.isEmpty());
        Scheduler::advance(OperationView::hideDelay);
        EXPECT_FALSE(panel->selectbackView()->isVisible());
    }
    open(1);
    openForm(1007);
    input->tap(panel->pickButton(110));
    EXPECT_EQ(rows(panel->selectFeesTableView()), (QStringList{"01. 热菜", "02. 凉菜", "03. 汤羹"}));
}

TEST_F(OperationViewTest, AnswersShowTheirLinesOrAnAlertThatLeadsBackToTheMenu) {
    useShowMode();
    createData();
    open(1);
    openForm(1005);
    // The answer is handed in directly, without confirming the form first. For a bill query that
    // succeeded, the message is not shown; the list fills with the lines instead.
    panel->fullDataWithSender("ZDCX", true, "操作已完成");
    EXPECT_TRUE(alerts.shown().isEmpty());
    const QStringList bill{"0001账单:", "总计3道菜 300元", "西红柿炒鸡蛋 1份", "青椒土豆丝 1份",
                           "红烧肉 1份"};
    EXPECT_EQ(rows(panel->showBillTableView()), bill);
    EXPECT_EQ(DBInquireChooseFees::findAll().size(), 5);
    EXPECT_EQ(DBInquireChooseFees::findAll().at(0).amount, "");
    EXPECT_EQ(panel->showBillTableView()->rectForRowAtIndexPath({0, 0}).height(), 68);

    // The button for this form is hidden in the menu and cannot be tapped, so its click handler is
    // called directly with it.
    panel->rootClick(panel->menuButton(1013));
    EXPECT_EQ(panel->mode(), 1013);
    EXPECT_TRUE(panel->showBillTableView()->isVisible());
    // The five bill lines were still on show a moment ago. Opening this form has to clear them
    // before the card's lines arrive.
    EXPECT_TRUE(rows(panel->showBillTableView()).isEmpty());
    panel->fullDataWithSender("HYCX", true, "操作已完成");
    const QStringList card = rows(panel->showBillTableView());
    ASSERT_EQ(card.size(), 4);
    EXPECT_EQ(card[0], " 会 员 号 :  88888");
    EXPECT_TRUE(card[1].startsWith(" 姓    名  :  ")) << card[1].toStdString();
    // The name itself is not fixed by the test; something just has to follow the caption.
    EXPECT_GT(card[1].size(), QString(" 姓    名  :  ").size());
    EXPECT_EQ(card[2], "会员类型:  铂金会员");
    EXPECT_EQ(card[3], " 喜    好  :  海鲜");

    // Any other answer, and a failed query: the tagged alert; dismissed, the menu.
    input->tap(panel->backButton());
    const std::pair<const char*, bool> answers[] = {{"KT", true}, {"ZDCX", false}, {"XGMM", false}};
    for (const auto& [sender, succes] : answers) {
        // Tapping the menu works on each round because dismissing the previous alert led back to
        // it. The form opened here belongs to none of the three senders, so the alert depends on
        // the answer and not on the open form.
        openForm(1006);
        alerts.clear();
        panel->fullDataWithSender(sender, succes, "服务器^消息");
        ASSERT_EQ(alerts.shown().size(), 1) << sender;
        EXPECT_EQ(alerts.shown()[0].title, "提示");
        // The "^" in a server message stands for a line break and is replaced before the alert is
        // shown.
        EXPECT_EQ(alerts.shown()[0].message, "服务器\n消息");
        EXPECT_EQ(alerts.shown()[0].tag, OperationView::answerAlertTag);
        EXPECT_EQ(panel->mode(), 1006);
        alerts.answer(0);
        EXPECT_EQ(panel->mode(), OperationView::menuMode);
        EXPECT_TRUE(panel->menuButton(1000)->isVisible());
        EXPECT_FALSE(panel->menuButton(1013)->isVisible());
    }
}

TEST_F(OperationViewTest, RendersTheMenuAndAFormWithThePickLayerInBothOrientations) {
    for (int orientation : {1, 3}) {
        const QString side = orientation > 2 ? "landscape" : "portrait";
        open(orientation);
        // Captures by reference, so each call draws the panel in its current state under the name
        // given.
        const auto save = [&](const QString& what) {
            const QImage picture = ImageHelper::imageFromView(panel.get());
            EXPECT_EQ(picture.size(), View::frame(panel.get()).size().toSize());
            picture.save(QString(renderDir() + "/terminal-operationpanel-%1-%2.png").arg(what, side));
            const QList<TextContrast> unreadable = unreadableTexts(panel.get(), picture);
            EXPECT_TRUE(unreadable.isEmpty()) << what.toStdString() << " " << side.toStdString() << "\n"
                                              << describe(unreadable);
            // Something is read: a layer that hid the screen's texts would pass unseen.
            EXPECT_FALSE(textContrasts(panel.get(), picture).isEmpty()) << what.toStdString();
        };
        save("menu");
        openForm(1009);
        // Typed values put text into the fields, so their contrast is measured along with that of
        // the captions and buttons.
        typeInto(1, "A01");
        typeInto(3, "2");
        input->tap(panel->pickButton(110));
        save("pick");
        input->press(panel->selectbackButton(), {20, 300});
        input->release(panel->selectbackButton(), {20, 300});
        // Longer than the layer needs to hide. Without this wait the still present layer would
        // catch the tap on the pick button that follows.
        Scheduler::advance(1);
        pick(111, "R2");
        save("form");
    }
}

// ---- The popover ----

namespace {
struct RecordingPopoverDelegate : StatusOperationPOPODelegate {
    QList<int> indices;
    void returnOperationPOPO(int index) override { indices.append(index); }
};
} // namespace

TEST_F(OperationViewTest, ThePopoverReportsTheIndexOfEachButtonAndStaysOpen) {
    // Has to be set before the controller is made, since its title is taken over into the popover
    // and must show this code.
    DBSetting::updateWithItem("当前选择的桌台编号", "A02");
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        // Upright with the mouse, turned with a finger.
        const bool upright = pointer == Pointer::Mouse;
        QWidget window;
        window.resize(upright ? QSize(768, 1004) : QSize(1024, 748));
        window.show();
        auto* content = new StatusOperationPOPOViewController;
        RecordingPopoverDelegate delegate;
        content->setStatusOperationPOPODelegate(&delegate);
        EXPECT_TRUE(content->shouldAutorotateToInterfaceOrientation(3));
        auto* popover = new platform::Popover(content, &window);
        popover->setTitle(content->title());
        popover->setContentSize(StatusOperationPOPOViewController::contentSize());
        popover->presentFromRect(QRectF(300, 300, 80, 80), &window);
        EXPECT_EQ(popover->title(), "A02");
        // The height is exactly that of the buttons: 8 rows of 50 make 400.
        EXPECT_EQ(View::frame(content).size(), QSizeF(200, 400));
        EXPECT_EQ(content->backgroundColor(), QColor(Qt::white));
        const QStringList titles{" 换  台 ",   " 并  台 ",     " 撤  台 ",   " 修改人数 ",
                                 " 整桌催菜 ", " 打印点菜单 ", " 客户要求 ", " 账单查询 "};
        ASSERT_EQ(content->buttons().size(), 8);
        // This local driver works on the window and hides the fixture's member of the same name,
        // which stays null because open() is not called in this test.
        InputDriver input(&window, pointer);
        for (int i = 0; i < 8; ++i) {
            Button* button = content->buttons().at(i);
            EXPECT_EQ(button->title(), titles.at(i));
            // The delegate receives the position, which is the tag less 1000. These tags do not
            // match the modes of the panel: 1000 is the change of table here but the opening of a
            // table there, so the two numberings must not be mixed.
            EXPECT_EQ(View::tag(button), 1000 + i);
            EXPECT_EQ(View::frame(button), QRectF(0, i * 50, 200, 50));
            input.tap(button);
        }
        EXPECT_EQ(delegate.indices, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        // Eight taps have been reported by now and the popover is still up, so taking it away is
        // left to whoever presented it.
        EXPECT_TRUE(popover->isPresented());
        const QImage picture = ImageHelper::imageFromView(&window);
        picture.save(QString(renderDir() + "/terminal-operationpopover-%1.png")
                         .arg(upright ? "portrait" : "landscape"));
    }
}
