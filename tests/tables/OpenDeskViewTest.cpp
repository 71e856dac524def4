/*
 * Opens a table through OpenDeskView with simulated mouse and touch input and checks what reaches
 * its source, how the form is laid out and whether its texts are readable. Each test writes the
 * desk code into DBSetting where it matters, calls open() to build the view and its input driver,
 * then fills fields and taps buttons found by tag: 4001 to 4003 are the fields, 5001 confirms and
 * 5002 cancels. The recording source belongs to the fixture and outlives the views that open()
 * replaces, so tests that open more than once reset its records themselves.
 */
#include "tables/OpenDeskView.h"
#include "BoardFixture.h"
#include "RecordingDeskSources.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TextContrast.h"
#include "tables/DeskValueForm.h"

using platform::TextField;
using platform::View;
using Pointer = InputDriver::Pointer;

class OpenDeskViewTest : public BoardTest {
protected:
    void TearDown() override {
        // The driver was built on the raw pointer of the form, so it has to go before the form
        // does.
        input.reset();
        form.reset();
        BoardTest::TearDown();
    }
    // As the controller makes it: frame, layout, source.
    void open(int orientation = 1, Pointer pointer = Pointer::Mouse) {
        // On a second open() the assignment below destroys the previous form, so the driver that
        // points to it is dropped first.
        input.reset();
        form = std::make_unique<OpenDeskView>(frameFor(orientation));
        form->reSetFrameWithInterfaceOrientation(orientation);
        form->setOpenDeskSource(&source);
        form->show();
        input = std::make_unique<InputDriver>(form.get(), pointer);
    }
    static QRectF frameFor(int orientation) {
        // Orientations 1 and 2 are upright and 3 and 4 are turned: 3 gives 1024 by 748.
        return orientation > 2 ? QRectF(0, 0, 1024, 748) : QRectF(0, 0, 768, 1004);
    }
    QWidget* tagged(int tag) const { return View::viewWithTag(form->dimLayer(), tag); }
    // A view of another class gives null here, so a wrong tag shows up as a missing field.
    TextField* field(int tag) const { return qobject_cast<TextField*>(tagged(tag)); }
    void type(int tag, const QString& text) {
        input->tap(field(tag));
        input->type(text);
    }
    QStringList labels() const {
        QStringList out;
        for (auto* label : form->form()->findChildren<QLabel*>())
            out.append(label->text());
        return out;
    }

    // Declared before the form, which is handed its address, so that it is destroyed after the
    // form.
    RecordingDeskSource source;
    std::unique_ptr<OpenDeskView> form;
    std::unique_ptr<InputDriver> input;
};

TEST_F(OpenDeskViewTest, ConfirmHandsOverKTForTheSendFormsTableWithEmptyValuesInPlace) {
    const struct {
        const char* code; // "nowDeskCode"
        const char* line; // the table line
        const char* guests;
        const char* waiter;
        const char* salesman;
        QStringList sent;
    } cases[] = {
        {"112", "桌112[112]", "", "", "", {"112", "", "", "", ""}},
        {"112", "桌112[112]", "1 2", "", "0 8", {"112", "12", "", "08", ""}},
        {"112", "桌112[112]", "3x|", "w|1^", "", {"112", "3", "w|1^", "", ""}},
        // No row for the code: the line shows the bare code, which still goes out.
        {"T77", "[T77]", "2", "", "", {"T77", "2", "", "", ""}},
    };
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QString("%1 %2").arg(c.code, c.guests).toStdString());
            // Must be stored before open(), because the table line is already checked right after
            // the form is built.
            DBSetting::updateWithItem("nowDeskCode", c.code);
            source.clear();
            open(1, pointer);
            EXPECT_TRUE(labels().contains(QString::fromUtf8(c.line)));
            EXPECT_TRUE(labels().contains("开台"));
            // The guest field keeps digits alone: "1 2" arrives as "12" and "3x|" as "3". The
            // waiter field lets "w|1^" through whole, and the salesman's "0 8" loses its space but
            // keeps the leading zero.
            type(4001, QString::fromUtf8(c.guests));
            type(4002, QString::fromUtf8(c.waiter));
            type(4003, QString::fromUtf8(c.salesman));
            input->tap(tagged(5001));
            ASSERT_EQ(source.operations.size(), 1);
            EXPECT_EQ(source.operations.first().oper, "KT");
            EXPECT_EQ(source.operations.first().values, c.sent);
            // The form stays; the controller takes it away when the send ends.
            EXPECT_NE(form->dimLayer(), nullptr);
            EXPECT_EQ(source.closedOpenDesk, 0);
        }
    }
}

TEST_F(OpenDeskViewTest, CancelLetsGoOfTheKeyboardAndReachesTheSource) {
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        SCOPED_TRACE(int(pointer));
        source.closedOpenDesk = 0;
        open(3, pointer);
        type(4002, "07");
        ASSERT_EQ(form->focusWidget(), field(4002));
        // Cancelling may delete the field along with its layer. The QPointer turns null in that
        // case, so the last check can compare without touching a dead object.
        QPointer<TextField> typed = field(4002);
        // Taps beside the panel and on its background do nothing.
        input->tap(form.get(), QPointF(20, 700));
        // The point is in the panel's own coordinates: 250, 320 lies inside its 500 by 340 area.
        input->tap(form->form(), QPointF(250, 320));
        EXPECT_EQ(source.closedOpenDesk, 0);
        EXPECT_TRUE(source.operations.isEmpty());
        input->tap(tagged(5002));
        EXPECT_EQ(source.closedOpenDesk, 1);
        EXPECT_TRUE(source.operations.isEmpty());
        EXPECT_EQ(form->dimLayer(), nullptr);
        EXPECT_TRUE(!typed || form->focusWidget() != typed);
    }
}

TEST_F(OpenDeskViewTest, EachLayoutBuildsTheFormAnewSoARotationEmptiesIt) {
    DBSetting::updateWithItem("nowDeskCode", "101");
    open(1);
    EXPECT_EQ(View::frame(form->dimLayer()), QRectF(0, 0, 768, 1004));
    // The panel is centred across the width: (768 - 500) / 2 = 134 here, and (1024 - 500) / 2 =
    // 262 after the turn.
    EXPECT_EQ(View::frame(form->form()), QRectF(134, 264, 500, 340));
    EXPECT_EQ(View::tag(form->form()), 3000);
    EXPECT_EQ(field(4001)->numberInput(), TextField::NumberInput::Count);
    EXPECT_EQ(field(4002)->numberInput(), TextField::NumberInput::Any);
    type(4001, "6");
    type(4003, "S1");
    View::setFrame(form.get(), frameFor(3));
    form->reSetFrameWithInterfaceOrientation(3);
    EXPECT_EQ(View::frame(form->dimLayer()), QRectF(0, 0, 1024, 748));
    EXPECT_EQ(View::frame(form->form()), QRectF(262, 8, 500, 340));
    EXPECT_EQ(field(4001)->text(), "");
    EXPECT_EQ(field(4003)->text(), "");
    // One layer only: the old one is gone from the screen.
    int shown = 0;
    // Direct children alone are counted, since the panel inside a layer could be a View as well. A
    // replaced layer that is hidden but not yet deleted adds 0.
    for (auto* layer : form->findChildren<platform::View*>(Qt::FindDirectChildrenOnly))
        shown += layer->isVisible();
    EXPECT_EQ(shown, 1);
    input->tap(tagged(5001));
    EXPECT_EQ(source.operations, (QList<HandOver>{{"KT", {"101", "", "", "", ""}}}));
}

TEST_F(OpenDeskViewTest, RendersInBothOrientations) {
    DBSetting::updateWithItem("nowDeskCode", "101");
    for (int orientation : {1, 3}) {
        open(orientation);
        type(4001, "4");
        type(4002, "A07");
        const QImage picture = ImageHelper::imageFromView(form.get());
        EXPECT_EQ(picture.size(), frameFor(orientation).size().toSize());
        picture.save(QString(renderDir() + "/terminal-opendesk-%1.png")
                         .arg(orientation > 2 ? "landscape" : "portrait"));
        const QList<TextContrast> unreadable = unreadableTexts(form.get(), picture);
        EXPECT_TRUE(unreadable.isEmpty()) << orientation << "\n" << describe(unreadable);
        // An empty list of unreadable texts would also result from a picture in which no text was
        // found, so at least one text must have been measured.
        EXPECT_FALSE(textContrasts(form.get(), picture).isEmpty());
    }
}
