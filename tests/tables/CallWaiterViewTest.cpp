/*
 * Drives the waiter-call list with simulated mouse and touch taps and checks what it shows, where
 * it lies and what it reports. A test stores its texts first and then calls open(), because the
 * list takes them from the database as it is built and not later. From there taps go through the
 * input driver into the view, which answers through the delegate; the delegate belongs to the
 * fixture, so its answers outlive each view.
 */
#include "tables/CallWaiterView.h"
#include "app/AppFixture.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "store/DBCallValue.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "tables/CallWaiterDelegate.h"

using platform::IndexPath;
using platform::View;
using Pointer = InputDriver::Pointer;

namespace {
struct RecordingDelegate : CallWaiterDelegate {
    QStringList answers;
    void selectCallWaiter(const QString& text) override { answers.append(text); }
};
} // namespace

class CallWaiterViewTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        createData();
    }
    // The driver goes before the view it was given a raw pointer to, and both go before the base
    // fixture takes down what the view was built on.
    void TearDown() override {
        input.reset();
        list.reset();
        AppTest::TearDown();
    }
    // Can be called again within a test. The old driver is dropped first, since assigning the new
    // list destroys the view it points to.
    void open(int orientation = 1, Pointer pointer = Pointer::Mouse) {
        input.reset();
        list = std::make_unique<CallWaiterView>(QRectF(0, 0, 768, 1004));
        list->initalizeViewsWithInterfaceOrientation(orientation);
        list->setCallWaiterDelegate(&delegate);
        list->show();
        input = std::make_unique<InputDriver>(list.get(), pointer);
    }
    QWidget* row(int r) const { return list->callTableView()->cellForRowAtIndexPath({0, r}); }

    RecordingDelegate delegate;
    std::unique_ptr<CallWaiterView> list;
    std::unique_ptr<InputDriver> input;
};

TEST_F(CallWaiterViewTest, RowsShowTheCallTextsInStoredOrderAndReportTheTappedOne) {
    for (const char* text : {"加水", "<b>结账</b>", "", "拿筷子"})
        DBCallValue::insert(QString::fromUtf8(text));
    // The second round builds a new view over the same stored texts; answers are cleared because
    // the delegate keeps them from the mouse round.
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        delegate.answers.clear();
        open(1, pointer);
        platform::TableView* table = list->callTableView();
        // The table fills the 400 by 500 box below a strip of 45: 45 + 455 = 500. Four rows of 45
        // take 180, so each can be tapped without scrolling.
        EXPECT_EQ(View::frame(table), QRectF(0, 45, 400, 455));
        ASSERT_EQ(table->numberOfSections(), 1);
        ASSERT_EQ(table->numberOfRowsInSection(0), 4);
        const QStringList expected{"加水", "<b>结账</b>", "", "拿筷子"};
        for (int r = 0; r < 4; ++r) {
            auto* cell = qobject_cast<platform::TableViewCell*>(row(r));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->textLabel()->text(), expected.at(r));
            // Shown as typed, never read as markup.
            EXPECT_EQ(cell->textLabel()->textFormat(), Qt::PlainText);
            EXPECT_EQ(cell->selectionStyle(), platform::TableViewCell::SelectionStyle::Gray);
            EXPECT_EQ(table->rectForRowAtIndexPath({0, r}), QRectF(0, 45 * r, 400, 45));
        }
        input->tap(row(1));
        EXPECT_TRUE(qobject_cast<platform::TableViewCell*>(row(1))->isHighlighted());
        // A row whose text is empty answers as "取消" does.
        input->tap(row(2));
        input->tap(list->cancelButton());
        EXPECT_EQ(delegate.answers, (QStringList{"<b>结账</b>", "", ""}));
        // The list never takes itself away.
        EXPECT_TRUE(list->isVisible());
    }
}

TEST_F(CallWaiterViewTest, AnEmptyListStillCancelsAndTextsAreReadOnce) {
    open();
    EXPECT_EQ(list->callTableView()->numberOfRowsInSection(0), 0);
    // Stored after the view was built: neither the array nor the row count may pick it up, even
    // when the frame is laid out again.
    DBCallValue::insert("加水");
    list->reSetFrameWithInterfaceOrientation(3);
    EXPECT_TRUE(list->callArray().isEmpty());
    EXPECT_EQ(list->callTableView()->numberOfRowsInSection(0), 0);
    input->tap(list->cancelButton());
    EXPECT_EQ(delegate.answers, QStringList{""});
    EXPECT_EQ(list->cancelButton()->currentTitle(), "取消");
}

TEST_F(CallWaiterViewTest, TheFrameFollowsTheOrientationAndTheBoxStaysCentred) {
    DBCallValue::insert("加水");
    open(1);
    // The box is centred by halving what is left over: (1024 - 400) / 2 = 312 and (748 - 500) / 2
    // = 124 in landscape, 184 and 252 in portrait. Orientation 0 gets the landscape frame here.
    const struct {
        int orientation;
        QRectF frame;
        QRectF box;
    } cases[] = {
        {3, QRectF(0, 0, 1024, 748), QRectF(312, 124, 400, 500)},
        {2, QRectF(0, 0, 768, 1004), QRectF(184, 252, 400, 500)},
        {4, QRectF(0, 0, 1024, 748), QRectF(312, 124, 400, 500)},
        {0, QRectF(0, 0, 1024, 748), QRectF(312, 124, 400, 500)},
        {1, QRectF(0, 0, 768, 1004), QRectF(184, 252, 400, 500)},
    };
    // A QPointer turns null when its widget is destroyed, so a row rebuilt during a turn could not
    // pass for the first one, even at the same address.
    QPointer<QWidget> firstRow = row(0);
    for (const auto& c : cases) {
        list->reSetFrameWithInterfaceOrientation(c.orientation);
        EXPECT_EQ(View::frame(list.get()), c.frame) << c.orientation;
        EXPECT_EQ(View::frame(list->callShowView()), c.box) << c.orientation;
    }
    // The rows stay as they were.
    EXPECT_EQ(row(0), firstRow.data());
    EXPECT_EQ(list->backgroundColor(), QColor::fromRgbF(0.5, 0.5, 0.5, 0.45));
}

TEST_F(CallWaiterViewTest, RendersInBothOrientations) {
    for (const char* text : {"加水", "结账", "拿筷子", "打包", "加椅子"})
        DBCallValue::insert(QString::fromUtf8(text));
    for (int orientation : {1, 3}) {
        open(orientation);
        input->tap(row(1));
        const QImage picture = ImageHelper::imageFromView(list.get());
        // The picture must cover the whole view for the orientation; the saved file is there to be
        // looked at.
        EXPECT_EQ(picture.size(), View::frame(list.get()).size().toSize());
        picture.save(QString(renderDir() + "/terminal-callwaiter-%1.png")
                         .arg(orientation > 2 ? "landscape" : "portrait"));
    }
}
