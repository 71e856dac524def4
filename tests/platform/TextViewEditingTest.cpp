/*
 * Drives a text view, a text field and a table view cell as live Qt widgets and checks what they
 * report. The two editing tests append signals as strings to one list, so a single comparison
 * checks both their number and their order. They first wait until the window is active, because
 * focus signals depend on that. The cell test shows no window and reads back the laid-out frames.
 */
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "support/InputDriver.h"
#include "support/TestWait.h"

using platform::TableViewCell;
using platform::TextView;
using platform::View;

TEST(TextView, EditingSignalsReturnAndPlaceholder) {
    QWidget window;
    window.resize(300, 200);
    platform::TextField other(&window);
    TextView view(&window);
    View::setFrame(&view, QRectF(0, 40, 300, 160));
    view.setPlaceholder("hint");
    view.setReturnEndsEditing(true);
    QStringList events;
    QObject::connect(&view, &TextView::editingBegan, [&] { events << "began"; });
    QObject::connect(&view, &TextView::editingEnded, [&] { events << "ended"; });
    QObject::connect(&view, &TextView::textEdited, [&](const QString& t) { events << t; });
    window.show();
    // Focus changes are told only in the active window.
    window.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return window.isActiveWindow(); }));
    EXPECT_EQ(view.text(), ""); // the placeholder is no text
    EXPECT_EQ(view.placeholder(), "hint");
    view.takeFocus();
    InputDriver input(&window);
    input.type("ab");
    // The key carries "\r" as its text, as a keyboard would send it. Since return ends editing
    // here, that text must not reach the view, which stays at "ab".
    input.key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(view.text(), "ab");
    EXPECT_FALSE(view.isEditing());
    input.type("c"); // nowhere to go now
    EXPECT_EQ(view.text(), "ab");
    // textEdited carries the whole text after the keystroke, so typing "ab" gives "a" and then
    // "ab". Neither the return nor the later "c" may add an entry.
    EXPECT_EQ(events, QStringList({"began", "a", "ab", "ended"}));
}

// Editing begins when the user moves into a field, not when the window comes
// to the front again with the field still holding the focus.
TEST(TextField, EditingBeginsOnlyWhenTheUserMovesIn) {
    QWidget window;
    window.resize(300, 200);
    platform::TextField field(&window);
    View::setFrame(&field, QRectF(0, 0, 300, 30));
    TextView box(&window);
    View::setFrame(&box, QRectF(0, 40, 300, 160));
    QStringList events;
    // The field's editingEnded is not recorded; that editing has ended there is read from
    // isEditing() instead.
    QObject::connect(&field, &platform::TextField::editingBegan, [&] { events << "field began"; });
    QObject::connect(&box, &TextView::editingBegan, [&] { events << "box began"; });
    QObject::connect(&box, &TextView::editingEnded, [&] { events << "box ended"; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return window.isActiveWindow(); }));
    QWidget other;
    other.resize(100, 100);
    other.show();
    // Another window in front, then this one again: Qt hands the focus back.
    const auto awayAndBack = [&] {
        other.activateWindow();
        // A failing ASSERT_TRUE returns from this lambda and not from the test, so the checks
        // after the call still run.
        ASSERT_TRUE(waitUntil([&] { return other.isActiveWindow(); }));
        window.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return window.isActiveWindow(); }));
    };

    InputDriver input(&window);
    input.tap(&field);
    input.type("ab");
    awayAndBack();
    EXPECT_EQ(window.focusWidget(), &field);
    EXPECT_TRUE(field.isEditing());
    input.tap(&field); // already editing
    EXPECT_EQ(events, QStringList({"field began"}));

    input.tap(&box);
    EXPECT_FALSE(field.isEditing());
    awayAndBack();
    EXPECT_TRUE(box.isEditing());
    input.tap(&field);
    // "box ended" must come from the last tap on the field. Had the window change ended or
    // restarted editing, extra entries would stand before it.
    EXPECT_EQ(events, QStringList({"field began", "box began", "box ended", "field began"}));
    EXPECT_EQ(field.text(), "ab");
}

TEST(TableViewCell, SubtitleRowsWithAnAccessoryPicture) {
    TableViewCell cell(TableViewCell::Style::Subtitle);
    View::setFrame(&cell, QRectF(0, 0, 400, 50));
    cell.textLabel()->setText("title");
    ASSERT_TRUE(cell.detailTextLabel());
    auto* arrow = new platform::ImageView;
    View::setFrame(arrow, QRectF(0, 0, 24, 24));
    cell.setAccessoryView(arrow);
    EXPECT_EQ(arrow->parentWidget(), &cell);
    // One margin from the right edge, and centred in the height: (50 - 24) / 2 = 13.
    EXPECT_EQ(View::frame(arrow), QRectF(400 - TableViewCell::margin - 24, 13, 24, 24));
    const QRectF title = View::frame(cell.textLabel());
    const QRectF detail = View::frame(cell.detailTextLabel());
    EXPECT_LE(title.bottom(), detail.top()); // the detail under the title
    EXPECT_LE(detail.right(), View::frame(arrow).left());
    EXPECT_EQ(title.left(), detail.left());
}
