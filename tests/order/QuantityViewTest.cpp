/*
 * Opens the quantity editor on a stored bill line, taps its buttons and checks the field, the
 * quantity handed back and the alerts. The fixture itself is the editor's delegate and collects
 * what is returned. Each test goes through open(), which can be called repeatedly and replaces the
 * former editor. Animations are instant except in the test that watches the panel pop in.
 */
#include "order/QuantityView.h"
#include "order/QuantityDelegate.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/TextField.h"
#include "store/BillRows.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TestWait.h"

#include <QLabel>
#include <memory>

using platform::View;
using Pointer = InputDriver::Pointer;

class QuantityViewTest : public BillTest, public QuantityDelegate {
protected:
    void SetUp() override {
        BillTest::SetUp();
        // The switch is global, so TearDown turns it off again for the tests that follow.
        platform::Animator::setInstant(true);
    }
    void TearDown() override {
        // The editor is a child of the owner, and each is held by a unique_ptr. Were the owner
        // deleted first, it would delete the editor too, and the editor's own pointer would then
        // delete it again. open() keeps the same order.
        editor.reset();
        owner.reset();
        platform::Animator::setInstant(false);
        BillTest::TearDown();
    }
    void returnQuantity(const QString& quantity) override { returned << quantity; }
    void open(const QString& quantity, int orientation = 3) {
        editor.reset();
        EChooseFees line = billLine("1", "临时账单");
        line.feesName = "宫保鸡丁";
        line.quantity = quantity;
        // The editor is not handed the line; it finds it through this setting, so the line must be
        // stored and selected before the editor is set up.
        DBSetting::updateWithItem("当前选择已点菜品编号", insertLine(line));
        const QRectF screen = orientation == 1 ? QRectF(0, 0, 768, 1004) : QRectF(0, 0, 1024, 748);
        owner = std::make_unique<View>(screen, nullptr);
        owner->setBackgroundColor(Qt::darkGray);
        editor = std::make_unique<QuantityView>(screen, owner.get());
        editor->setQuantityDelegate(this);
        editor->initalizeViewsWithInterfaceOrientation(orientation);
        owner->show();
        returned.clear();
        alerts.clear();
    }

    platform::RecordingAlertPresenter alerts;
    std::unique_ptr<View> owner;
    std::unique_ptr<QuantityView> editor;
    QStringList returned;
};

TEST_F(QuantityViewTest, PlusMinusAndConfirm) {
    struct Case {
        QString start;
        QString buttons; // + - and c for confirm
        QString field;
        QStringList returned;
        bool malformed = false;
    };
    // Plus and minus change the field alone; nothing is returned before confirm. Confirm cuts off
    // a fraction, 2.7 to 2, and plus does so before counting, 2.7 to 2 to 3. From 5, "+--" runs
    // through 6 and 5 to 4.
    const Case cases[] = {
        {"2.7", "c", "2", {"2"}},  {"-3", "c", "-3", {"-3"}}, // a negative count is not refused
        {"abc", "+", "0", {}},     {"1", "-", "0", {}},        {"0.00", "+", "1", {}},
        {"0.00", "-", "0.00", {}}, {"0.0", "c", "0.0", {"0"}}, {"5", "+--c", "4", {"4"}},
        {"2.7", "+", "3", {}},     {"", "c", "", {}, true},    {"abc", "c", "abc", {}, true},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.start + " " + c.buttons).toStdString());
        open(c.start);
        EXPECT_EQ(editor->inputShuLiang()->text(), c.start);
        InputDriver input(owner.get(), k++ % 2 ? Pointer::Touch : Pointer::Mouse);
        for (QChar b : c.buttons)
            input.tap(b == '+'   ? editor->addOneButton()
                      : b == '-' ? editor->subOneButton()
                                 : editor->shuliangokButton());
        EXPECT_EQ(editor->inputShuLiang()->text(), c.field);
        EXPECT_EQ(returned, c.returned);
        if (c.malformed) {
            ASSERT_EQ(alerts.shown().size(), 1);
            EXPECT_EQ(alerts.shown()[0].title, "");
            EXPECT_EQ(alerts.shown()[0].message, "只数格式错误!");
            EXPECT_EQ(alerts.shown()[0].buttons, QStringList{"我知道了!"});
            EXPECT_TRUE(editor->isVisible()); // the editor stays
        } else {
            EXPECT_TRUE(alerts.shown().isEmpty());
        }
    }
}

// The filter acts on typing: "1a2.-5" leaves 1, 2 and 5, while a stored quantity such as "abc"
// does reach the field.
TEST_F(QuantityViewTest, TheFieldTakesDigitsOnly) {
    open("");
    InputDriver input(owner.get(), Pointer::Touch);
    input.tap(editor->inputShuLiang());
    input.type("1a2.-5");
    EXPECT_EQ(editor->inputShuLiang()->text(), "125");
    input.tap(editor->shuliangokButton());
    EXPECT_EQ(returned, QStringList{"125"});
}

TEST_F(QuantityViewTest, ThePanelIsCentredInEveryOrientation) {
    for (const int orientation : {1, 3}) {
        open("2", orientation);
        const QRectF screen = View::bounds(owner.get());
        QRectF panel(0, 0, 300, 220);
        // On 1024 x 748 the centre is (512, 374), which puts the panel's corner at (362, 264); in
        // portrait it is (234, 392). The parts' frames are relative to the panel and so do not
        // change.
        panel.moveCenter(screen.center());
        EXPECT_EQ(View::frame(editor->showview()), panel);
        EXPECT_EQ(View::frame(editor->inputShuLiang()), QRectF(10, 20, 150, 50));
        EXPECT_EQ(View::frame(editor->shuliangokButton()), QRectF(10, 100, 280, 50));
        EXPECT_EQ(editor->titleLable()->text(), "宫保鸡丁");
        EXPECT_EQ(editor->shuliangokButton()->title(), "  确   定  ");
        const QImage image = owner->grab().toImage();
        image.save(QString(renderDir() + "/terminal-quantity-%1.png")
                       .arg(orientation == 1 ? "portrait" : "landscape"));
    }
}

TEST_F(QuantityViewTest, ThePanelPopsIn) {
    // Has to come before open(), which starts the animation.
    platform::Animator::setInstant(false);
    open("2");
    // At first a copy of the panel stands at a tenth of its size in its place.
    auto* copy = editor->findChild<QLabel*>("platformKeyFrameScale");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(editor->showview()->isVisible());
    EXPECT_EQ(View::frame(copy).size(), QSizeF(30, 22));
    EXPECT_EQ(View::frame(copy).center(), View::frame(editor->showview()).center());
    platform::Animator::finishAll(editor.get());
    // Lets pending deletes run before the copy is looked up again.
    flushDeletes();
    EXPECT_EQ(editor->findChild<QLabel*>("platformKeyFrameScale"), nullptr);
    EXPECT_TRUE(editor->showview()->isVisible());
}
