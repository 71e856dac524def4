/*
 * Drives the form for choosing a table inside a popover, with mouse and with touch. Desks, where a
 * test needs them, go into the database before present() builds window, form and popover; taps
 * then move between the entry form and the list of desks. A query ends in the recording source, a
 * refused one in the recording alert presenter. The popover's size is followed too, because the
 * form announces a new one as it switches between its two views. The last test writes pictures for
 * both orientations.
 */
#include "order/FindDeskPOPOSource.h"
#include "order/FindDeskPOPOViewController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Popover.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "store/DBDesk.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <memory>

using platform::View;

namespace {

class RecordingFindDeskSource : public FindDeskPOPOSource {
public:
    void returnFindDeskPOPO(const QString& deskCode) override { queries.append(deskCode); }
    QStringList queries;
};

// Every desk gets the same sortno, so the order of the list in these tests comes down to the code.
void addDesk(const QString& code, const QString& name) {
    EDesk desk;
    desk.code = code;
    desk.name = name;
    desk.sortno = "0";
    DBDesk::insert(desk);
}

} // namespace

class FindDeskTest : public ::testing::TestWithParam<InputDriver::Pointer> {
protected:
    void SetUp() override {
        platform::Animator::setInstant(true);
        env.setSettingsApp("showmode", "NO");
        DBHelper::createTable();
        DBSetting::create();
    }
    // The switch is static and would stay on for tests that run later in the same process.
    void TearDown() override { platform::Animator::setInstant(false); }

    // The form in a popover of a terminal window, as an owner would show it.
    void present(int orientation = 1) {
        // A second call replaces the window, and its child widgets go with it; anchor, controller
        // and popover are raw pointers that are valid only for the latest window.
        window = std::make_unique<View>();
        window->setBackgroundColor(QColor(120, 110, 100));
        // Orientations 1 and 2 are portrait, the others landscape.
        window->resize(orientation <= 2 ? QSize(768, 1004) : QSize(1024, 748));
        anchor = new platform::Button(window.get());
        View::setFrame(anchor, QRectF(300, 80, 120, 44));
        controller = new FindDeskPOPOViewController;
        controller->setFindDeskPOPOSource(&source);
        popover = new platform::Popover(controller, window.get());
        popover->setTitle(FindDeskPOPOViewController::title());
        popover->setContentSize(controller->contentSize());
        // Connected before the popover is shown, so it follows the form from 140 to 450 in height
        // and back when the list opens and closes.
        QObject::connect(controller, &FindDeskPOPOViewController::contentSizeChanged, popover,
                         &platform::Popover::setContentSize);
        window->show();
        popover->presentFromRect(View::bounds(anchor), anchor);
    }

    TestEnvironment env;
    platform::RecordingAlertPresenter alerts;
    RecordingFindDeskSource source;
    // Declared after env and source, so both are still alive while the window is destroyed.
    std::unique_ptr<View> window;
    platform::Button* anchor = nullptr;
    FindDeskPOPOViewController* controller = nullptr;
    platform::Popover* popover = nullptr;
};

TEST_P(FindDeskTest, AnEmptyQueryIsToldToChooseATableAndCallsNothing) {
    present();
    InputDriver input(window.get(), GetParam());
    EXPECT_EQ(popover->title(), " 选择餐台 ");
    EXPECT_EQ(controller->findDeskButton()->title(), " 查  询 ");
    input.tap(controller->findDeskButton());
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().title, "提示");
    EXPECT_EQ(alerts.shown().first().message, "请输入或者选择餐台号之后进行查询");
    EXPECT_EQ(alerts.shown().first().buttons, QStringList{"好"});
    EXPECT_TRUE(source.queries.isEmpty());

    // A typed code goes as it is: the field hints at digits and refuses nothing.
    input.tap(controller->inputDeskTextField());
    input.type("A12");
    input.tap(controller->findDeskButton());
    EXPECT_EQ(source.queries, QStringList{"A12"});
    EXPECT_EQ(alerts.shown().size(), 1);
}

TEST_P(FindDeskTest, APickFromTheListFillsTheFieldAndBringsTheFormBack) {
    // Added out of order: the list has to show 03, 07, 12, and row 1 is then 07.
    addDesk("12", "大厅12");
    addDesk("03", "包间3");
    addDesk("07", "窗边");
    present();
    InputDriver input(window.get(), GetParam());
    EXPECT_EQ(popover->contentSize(), QSizeF(245, 140));
    EXPECT_FALSE(controller->deskTableView()->isVisibleTo(controller));

    input.tap(controller->selectDeskButton());
    EXPECT_TRUE(controller->deskTableView()->isVisibleTo(controller));
    EXPECT_FALSE(controller->rootView()->isVisibleTo(controller));
    EXPECT_EQ(popover->contentSize(), QSizeF(245, 450));
    platform::TableView* list = controller->deskTableView();
    ASSERT_EQ(list->numberOfRowsInSection(0), 3);
    const auto text = [&](int row) {
        return static_cast<platform::TableViewCell*>(list->cellForRowAtIndexPath({0, row}))
            ->textLabel()
            ->text();
    };
    EXPECT_EQ(QStringList({text(0), text(1), text(2)}), QStringList({"03.包间3", "07.窗边", "12.大厅12"}));

    input.tap(list->viewport(), list->rectForRowAtIndexPath({0, 1}).center());
    // The row reads "07.窗边", but only the code goes into the field.
    EXPECT_EQ(controller->inputDeskTextField()->text(), "07");
    EXPECT_FALSE(controller->deskTableView()->isVisibleTo(controller));
    EXPECT_TRUE(controller->rootView()->isVisibleTo(controller));
    EXPECT_EQ(popover->contentSize(), QSizeF(245, 140));
    input.tap(controller->findDeskButton());
    EXPECT_EQ(source.queries, QStringList{"07"});
}

TEST_P(FindDeskTest, ALongListScrollsSoThatTheLastTableCanBeChosen) {
    for (int i = 1; i <= 30; ++i)
        addDesk(QString("%1").arg(i, 3, 10, QChar('0')), QString("台%1").arg(i));
    present();
    InputDriver input(window.get(), GetParam());
    input.tap(controller->selectDeskButton());
    platform::TableView* list = controller->deskTableView();
    // Guards the premise: a list that fits into 450 would not have to scroll.
    ASSERT_GT(list->contentSize().height(), 450);
    const QRectF last = list->rectForRowAtIndexPath({0, 29});
    // Dragged up until the last row is in view.
    for (int i = 0; i < 10 && last.bottom() - list->contentOffset().y() > list->viewport()->height(); ++i)
        input.swipe(list->viewport(), QPointF(120, 400), QPointF(120, 100), 8);
    // A tap needs viewport coordinates, hence the row's centre less the scroll offset.
    const QPointF inView = last.center() - list->contentOffset();
    ASSERT_LT(inView.y(), list->viewport()->height());
    input.tap(list->viewport(), inView);
    EXPECT_EQ(controller->inputDeskTextField()->text(), "030");
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, FindDeskTest,
                         ::testing::Values(InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch));

// A suite of its own, run with TEST_F and so once rather than per pointer; GetParam() is not
// available there, which is why the driver below is built without one.
class FindDeskRenderTest : public FindDeskTest {};

// Rendered to be looked at: the form and the list in both orientations.
TEST_F(FindDeskRenderTest, RendersTheFormAndTheListInBothOrientations) {
    for (int i = 1; i <= 14; ++i)
        addDesk(QString("%1").arg(i, 2, 10, QChar('0')), QString("大厅%1号桌").arg(i));
    for (int orientation : {1, 3}) {
        present(orientation);
        const QString suffix = orientation == 1 ? "portrait" : "landscape";
        controller->inputDeskTextField()->setText("08");
        window->grab().toImage().save(renderDir() + "/terminal-finddesk-form-" + suffix + ".png");
        InputDriver(window.get()).tap(controller->selectDeskButton());
        window->grab().toImage().save(renderDir() + "/terminal-finddesk-list-" + suffix + ".png");
        // Checked with the list open, when the panel has its larger height.
        EXPECT_TRUE(QRectF(window->rect()).contains(popover->panelFrame()));
    }
}
