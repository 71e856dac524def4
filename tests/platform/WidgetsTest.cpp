/*
 * Checks how the platform widgets answer the user and the program: frames, touches, button states,
 * edit vetoes, animations and modally presented screens. Input goes through an InputDriver, and
 * results are read from the widgets or from counters and lists that signal handlers and
 * completions fill. The animator's instant switch is static, so the fixture turns it off after
 * each of its tests. Where animations run with a duration, the tests end them with finish,
 * finishAll or by deleting a widget, and do not wait for the time to pass.
 */
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/TapRecognizer.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/ToolBar.h"
#include "platform/View.h"
#include "support/InputDriver.h"
#include "support/TestWait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <functional>

using platform::Animator;
using platform::Button;
using platform::View;

TEST(View, FramesStayFractionalAndNeighboursMeet) {
    QWidget parent;
    QWidget a(&parent), b(&parent), c(&parent);
    // The edges 33.3, 66.6 and 100 round to 33, 67 and 100, so the widgets are 33, 34 and 33 wide.
    // Rounding each width by itself would give 33 three times and leave a gap of one.
    View::setFrame(&a, QRectF(0, 0.4, 33.3, 50.5));
    View::setFrame(&b, QRectF(33.3, 0.4, 33.3, 50.5));
    View::setFrame(&c, QRectF(66.6, 0.4, 33.4, 50.5));
    // Rounded at the edges: no gap and no overlap between neighbours.
    EXPECT_EQ(a.geometry().right() + 1, b.geometry().left());
    // QRect::right() is left + width - 1, hence the + 1 to get the edge itself.
    EXPECT_EQ(b.geometry().right() + 1, c.geometry().left());
    EXPECT_EQ(c.geometry().right() + 1, 100);
    EXPECT_EQ(View::frame(&b), QRectF(33.3, 0.4, 33.3, 50.5));
    // Once Qt has moved the widget the stored frame no longer holds.
    b.move(40, 0);
    EXPECT_EQ(View::frame(&b), QRectF(b.geometry()));
}

TEST(View, APatternTilesInPointsWhateverItsPixelRatio) {
    // A picture of two pixels a point: a red and a blue column, one point each.
    QImage tile(4, 4, QImage::Format_ARGB32);
    tile.fill(Qt::red);
    for (int y = 0; y < 4; ++y) {
        tile.setPixelColor(2, y, Qt::blue);
        tile.setPixelColor(3, y, Qt::blue);
    }
    QPixmap pattern = QPixmap::fromImage(tile);
    // At ratio 2 the four pixels are two points wide, so the tile repeats four times across the
    // view's 8 points.
    pattern.setDevicePixelRatio(2);
    View view(QRectF(0, 0, 8, 2), nullptr);
    view.setBackgroundPattern(pattern);
    for (const int ratio : {1, 2}) {
        QImage shot(QSize(8, 2) * ratio, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(ratio);
        shot.fill(Qt::transparent);
        view.render(&shot);
        for (int x = 0; x < 8 * ratio; ++x) {
            // Dividing by the ratio turns the pixel into its point, and even points are red. At
            // ratio 2 pixels 0 and 1 are red and 2 and 3 blue; at ratio 1 the colour changes with
            // every pixel.
            const QColor expected = (x / ratio) % 2 == 0 ? QColor(Qt::red) : QColor(Qt::blue);
            EXPECT_EQ(shot.pixelColor(x, 0), expected) << "ratio " << ratio << " pixel " << x;
        }
    }
}

TEST(View, TagLookupFindsTheViewItselfOrItsFirstDescendant) {
    QWidget root;
    auto* panel = new QWidget(&root);
    auto* inner = new QWidget(panel);
    View::setTag(panel, 10000);
    View::setTag(inner, 10001);
    EXPECT_EQ(View::viewWithTag(&root, 10001), inner);
    EXPECT_EQ(View::viewWithTag(&root, 10000), panel);
    EXPECT_EQ(View::viewWithTag(panel, 10000), panel);
    // A tag nobody carries gives null, so a caller has to check the result before using it.
    EXPECT_EQ(View::viewWithTag(&root, 7), nullptr);
}

TEST(Button, TouchDownComesOnPressAndTouchUpInsideOnlyOnAReleaseInside) {
    QWidget window;
    window.resize(300, 100);
    Button button(&window);
    View::setFrame(&button, QRectF(10, 10, 70, 52));
    int down = 0, inside = 0, outside = 0;
    QObject::connect(&button, &Button::touchDown, [&] { ++down; });
    QObject::connect(&button, &Button::touchUpInside, [&] { ++inside; });
    QObject::connect(&button, &Button::touchUpOutside, [&] { ++outside; });
    InputDriver input(&window);

    // The point is in the button's own coordinates: the middle of its 70 by 52.
    input.press(&button, {35, 26});
    EXPECT_EQ(down, 1);
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(button.currentState(), Button::State::Highlighted);
    input.release(&button, {35, 26});
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 0);

    // Pressed in the middle and released at x = 200, well beyond the width of 70. The press counts
    // as a touch down, but the release counts as outside.
    input.drag(&button, {{35, 26}, {200, 26}});
    EXPECT_EQ(down, 2);
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 1);

    button.setEnabled(false);
    input.tap(&button);
    EXPECT_EQ(down, 2);
    EXPECT_EQ(inside, 1);
}

TEST(View, OnlyAVisibleTouchableViewTakesTouchesFromWhatLiesBeneath) {
    QWidget window;
    window.resize(300, 300);
    Button beneath(&window);
    View::setFrame(&beneath, QRectF(0, 0, 300, 300));
    // Created after the button under the same parent, so Qt stacks it on top. Both fill the
    // window, and a tap at (150, 150) hits whichever of them takes touches.
    View cover(QRectF(0, 0, 300, 300), &window);
    platform::TapRecognizer coverTap(&cover);
    int below = 0, above = 0;
    QObject::connect(&beneath, &Button::touchUpInside, [&] { ++below; });
    QObject::connect(&coverTap, &platform::TapRecognizer::tapped, [&] { ++above; });
    InputDriver input(&window);

    // The limit for alpha lies between 0.005, which lets the tap through, and 0.01, which still
    // takes it. The last row repeats the first, to show that the rows between left no lasting mark
    // on the cover.
    const struct {
        qreal alpha;
        bool visible, touchable, coverTakesIt;
    } cases[] = {
        {1, true, true, true},      {0.5, true, true, true},   {0.01, true, true, true},
        {0.005, true, true, false}, {0, true, true, false},    {1, false, true, false},
        {1, true, false, false},    {0.5, true, false, false}, {1, true, true, true}, // back to the start
    };
    for (const auto& c : cases) {
        // The cover is shared by all rows, so each one sets all three properties and relies on
        // nothing from the row before.
        View::setTouchable(&cover, c.touchable);
        View::setAlpha(&cover, c.alpha);
        cover.setVisible(c.visible);
        // The counters run on over the rows, so what counts is the difference made by this one
        // tap.
        const int belowBefore = below, aboveBefore = above;
        input.tap(&window, {150, 150});
        const QString label =
            QString("alpha %1 visible %2 touchable %3").arg(c.alpha).arg(c.visible).arg(c.touchable);
        EXPECT_EQ(above - aboveBefore, c.coverTakesIt ? 1 : 0) << label.toStdString();
        EXPECT_EQ(below - belowBefore, c.coverTakesIt ? 0 : 1) << label.toStdString();
    }

    // Alpha gives back only what it took: a picture stays untouchable.
    platform::ImageView picture(&window);
    View::setAlpha(&picture, 0);
    View::setAlpha(&picture, 1);
    EXPECT_FALSE(View::isTouchable(&picture));
    // Touches turned off while invisible stay off once it shows again.
    View::setAlpha(&cover, 0);
    View::setTouchable(&cover, false);
    View::setAlpha(&cover, 1);
    EXPECT_FALSE(View::isTouchable(&cover));
}

TEST(Button, AStateWithoutItsOwnValuesUsesTheNormalOnes) {
    Button button;
    // The two pictures differ in size, which is enough to tell below which of them a state gave
    // back.
    QPixmap normal(10, 10), selected(12, 12);
    normal.fill(Qt::red);
    selected.fill(Qt::green);
    button.setBackgroundImage(normal);
    button.setBackgroundImage(selected, Button::State::Selected);
    button.setTitle("注销");
    EXPECT_EQ(button.backgroundImage(Button::State::Highlighted).size(), QSize(10, 10));
    EXPECT_EQ(button.backgroundImage(Button::State::Selected).size(), QSize(12, 12));
    EXPECT_EQ(button.title(Button::State::Disabled), "注销");
    button.setSelected(true);
    EXPECT_EQ(button.currentState(), Button::State::Selected);
    // The button is still selected at this point: Disabled takes precedence over Selected.
    button.setEnabled(false);
    EXPECT_EQ(button.currentState(), Button::State::Disabled);
}

namespace {
// How far a picture stands out from a plain colour: the mean distance of its
// pixels from it, over the three channels.
double standsOut(const QImage& image, const QColor& from) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            sum += qAbs(c.red() - from.red()) + qAbs(c.green() - from.green()) + qAbs(c.blue() - from.blue());
        }
    }
    // On black a pixel of (30, 60, 90) adds 180 to the sum, which is a mean of 60 over its
    // channels. The image must not be empty, since its area is part of the divisor.
    return sum / (3.0 * image.width() * image.height());
}
} // namespace

// A disabled button is drawn dimmed whatever it is made of: its own picture
// or title, its background, or pictures and labels laid on it; enabled again
// it is drawn as before. The alpha a screen gives a disabled button is its
// own and is not dimmed a second time.
TEST(Button, ADisabledButtonLooksDisabledWhateverItIsMadeOf) {
    const QColor ground(Qt::black);
    const struct {
        const char* name;
        // Builds a button inside the given window, directly or within a bar. The parent owns it,
        // so the loop below deletes nothing.
        std::function<Button*(QWidget*)> make;
    } cases[] = {
        {"picture",
         [](QWidget* parent) {
             auto* b = new Button(parent);
             b->setImage(QStringLiteral("redone.png"));
             return b;
         }},
        {"title",
         [](QWidget* parent) {
             auto* b = new Button(parent);
             b->setTitle(QStringLiteral("下载"));
             return b;
         }},
        {"rounded",
         [](QWidget* parent) {
             auto* b = new Button(parent, Button::Style::RoundedRect);
             b->setTitle(QStringLiteral("确定"));
             return b;
         }},
        {"laid on",
         [](QWidget* parent) {
             auto* b = new Button(parent);
             auto* picture = new platform::ImageView(b);
             picture->setImageNamed(QStringLiteral("redone.png"));
             View::setFrame(picture, QRectF(4, 4, 28, 28));
             auto* label = new platform::Label(QStringLiteral("下载"), b);
             label->setTextColor(Qt::white);
             View::setFrame(label, QRectF(40, 4, 60, 28));
             return b;
         }},
        {"bar button",
         [](QWidget* parent) {
             auto* bar = new platform::ToolBar(parent);
             // The bar fills the window from its origin. The button's geometry, which is relative
             // to the bar, therefore also holds in the window, and the grab below depends on that.
             View::setFrame(bar, View::bounds(parent));
             bar->setBarStyle(platform::ToolBar::BarStyle::Black);
             Button* b = bar->makeButton(QStringLiteral("完成"));
             bar->setItems({b});
             return b;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        View window;
        window.setBackgroundColor(ground);
        window.resize(160, 60);
        Button* button = c.make(&window);
        // The tool bar has already placed its button; the others have no frame yet and get one
        // here.
        if (View::frame(button).isEmpty())
            View::setFrame(button, QRectF(10, 10, 120, 40));
        window.show();
        const auto shot = [&] {
            // Grabs the window and not the button, so the picture includes the ground behind it
            // and the widgets laid on it.
            return window.grab(button->geometry()).toImage();
        };
        const QImage enabled = shot();
        button->setEnabled(false);
        const QImage disabled = shot();
        // With a mean distance of 60 while enabled, for example, the disabled picture must come
        // out below 42.
        EXPECT_LT(standsOut(disabled, ground), 0.7 * standsOut(enabled, ground));
        // The dimming must not show in the alpha property, which belongs to the program.
        EXPECT_DOUBLE_EQ(View::alpha(button), 1);
        button->setEnabled(true);
        EXPECT_EQ(shot(), enabled);

        View::setAlpha(button, 0.3);
        const QImage faded = shot();
        button->setEnabled(false);
        // With an alpha of its own the disabled button must match the enabled one pixel for pixel;
        // a second dimming would make it fainter.
        EXPECT_EQ(shot(), faded);
        EXPECT_DOUBLE_EQ(View::alpha(button), 0.3);
    }
}

TEST(ImageView, AMissingPictureShowsTheFallback) {
    platform::ImageView view;
    QPixmap fallback(4, 4);
    fallback.fill(Qt::blue);
    view.setFallbackImage(fallback);
    view.setImageFile("/nonexistent/p1.jpg");
    EXPECT_TRUE(view.showsFallback());
    // The sizes tell the pictures apart: 4 by 4 is the fallback, 28 by 28 the named picture.
    EXPECT_EQ(view.image().size(), QSize(4, 4));
    view.setImageNamed("redone.png");
    EXPECT_FALSE(view.showsFallback());
    EXPECT_EQ(view.image().size(), QSize(28, 28));
    // Aspect modes place the picture inside or around the bounds, centred.
    using Mode = platform::ImageView::ContentMode;
    // Fitting takes the smaller of the factors 100 / 200 and 100 / 100. At 0.5 the picture is 100
    // by 50, and (100 - 50) / 2 = 25 is left above it.
    EXPECT_EQ(platform::ImageView::placement({200, 100}, {0, 0, 100, 100}, Mode::AspectFit),
              QRectF(0, 25, 100, 50));
    // Filling takes the larger factor, 1, so the picture stays 200 wide and hangs over by 50 on
    // either side.
    EXPECT_EQ(platform::ImageView::placement({200, 100}, {0, 0, 100, 100}, Mode::AspectFill),
              QRectF(-50, 0, 200, 100));
}

// The administrator password field's rule: at most six characters typed one at
// a time, the return key submits instead of being typed.
class PasswordField : public ::testing::Test {
protected:
    void SetUp() override {
        // Returning true lets the edit through. The return key arrives here as an insertion of
        // "\n"; it is counted and refused, so no line break gets into the text.
        field.setChangeVeto([this](const platform::TextChange& change, const QString& before) {
            if (change.replacement == "\n") {
                ++submitted;
                return false;
            }
            // The test looks at the length before the edit and not after it, so an insertion into
            // five characters or fewer passes whatever its own length. An edit that takes
            // characters away passes at any length, or a full field could not be corrected.
            return before.size() <= 5 || change.length > 0;
        });
        QObject::connect(&field, &platform::TextField::returnKeyPressed, [this] { ++returns; });
    }
    platform::TextField field;
    // Keys go to the field, the focus of its own window.
    InputDriver input{&field};
    int submitted = 0;
    int returns = 0;
};

TEST_F(PasswordField, TypingStopsAtSixCharactersAndDeletingWorks) {
    input.type("1234567");
    EXPECT_EQ(field.text(), "123456");
    input.key(Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "12345");
    // Five characters are left, so the "9" fits as the sixth and the "8" is refused.
    input.type("98");
    EXPECT_EQ(field.text(), "123459");
    // Replacing a selection is always allowed.
    field.setSelection(0, 2);
    // The field is full again, but the "7" replaces the two selected characters. With
    // change.length at 2 the veto lets it through: "123459" becomes "73459".
    input.type("7");
    EXPECT_EQ(field.text(), "73459");
}

TEST_F(PasswordField, APasteIntoAShortFieldIsTakenWholeAndTheProgramsTextsPassUnasked) {
    input.type("12");
    QGuiApplication::clipboard()->setText("abcdefgh");
    // The paste is one single change and the veto sees two characters before it. All eight go in,
    // which makes ten.
    input.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "12abcdefgh");
    input.type("x"); // a seventh character typed: refused
    EXPECT_EQ(field.text(), "12abcdefgh");

    // What the program sets, clears or inserts is not offered to the veto,
    // not even a line break, which the veto would take for the return key.
    const QString texts[] = {"0123456789", "12\n", "\n", ""};
    for (const QString& text : texts) {
        field.setText(text);
        EXPECT_EQ(field.text(), text);
    }
    field.insert("\n");
    field.clear();
    EXPECT_EQ(field.text(), "");
    // Had a line break from the program reached the veto, it would have been counted here as a
    // submission.
    EXPECT_EQ(submitted, 0);
    // Typing is vetoed again afterwards.
    input.type("1234567");
    EXPECT_EQ(field.text(), "123456");
}

TEST_F(PasswordField, TheReturnKeyGoesToTheVetoWhichRefusesIt) {
    input.type("123");
    input.key(Qt::Key_Return);
    EXPECT_EQ(submitted, 1);
    // The refusal also holds back returnKeyPressed, so the key is handled once, in the veto.
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(field.text(), "123");

    platform::TextField plain;
    int plainReturns = 0;
    QObject::connect(&plain, &platform::TextField::returnKeyPressed, [&] { ++plainReturns; });
    // With this set, return in an empty field is ignored; after the "x" it is reported.
    plain.setReturnKeyNeedsText(true);
    InputDriver keys(&plain);
    keys.key(Qt::Key_Return);
    EXPECT_EQ(plainReturns, 0);
    keys.type("x");
    // Key_Enter is the key on the number pad, and it must count like Key_Return.
    keys.key(Qt::Key_Enter);
    EXPECT_EQ(plainReturns, 1);
}

// The rule for counts and amounts comes before the field's own veto: what
// would leave anything but digits (and, for an amount, one point) is refused
// whole, whether typed or pasted; the program's own texts pass.
TEST(TextField, CountsTakeDigitsOnlyAndAmountsOnePoint) {
    using NumberInput = platform::TextField::NumberInput;
    // An edit is judged by the text it would leave. Typed one by one, the second point of "1.5.0"
    // drops out and "1.50" remains. Pasting "2.5" after "3." would leave two points and is refused
    // whole, while ".25" after "3" gives "3.25".
    const struct {
        NumberInput rule;
        const char* typed;
        const char* pasted;
        const char* expected;
    } cases[] = {
        {NumberInput::Count, "1a2 |^3", "", "123"}, {NumberInput::Count, "12", "4\n5", "12"},
        {NumberInput::Count, "12", "34", "1234"},   {NumberInput::Count, "1.5", "", "15"},
        {NumberInput::Count, "１2", "", "2"}, // a full-width digit is no count digit
        {NumberInput::Amount, "1.5.0", "", "1.50"}, {NumberInput::Amount, ".5x", "", ".5"},
        {NumberInput::Amount, "3.", "2.5", "3."},   {NumberInput::Amount, "3", ".25", "3.25"},
        {NumberInput::Any, "a|b", "c d", "a|bc d"},
    };
    for (const auto& c : cases) {
        platform::TextField field;
        field.setNumberInput(c.rule);
        // The field's own veto still has the last word over what the rule lets by.
        field.setChangeVeto(
            [](const platform::TextChange& change, const QString&) { return change.replacement != "9"; });
        InputDriver input(&field);
        input.type(QString::fromUtf8(c.typed));
        // An empty string here means that the row pastes nothing.
        if (*c.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            input.key(Qt::Key_V, Qt::ControlModifier);
        }
        // A 9 satisfies all the rules and is stopped by the veto alone, so it appears in none of
        // the expected texts.
        input.type("9");
        EXPECT_EQ(field.text(), QString::fromUtf8(c.expected)) << c.typed << " + " << c.pasted;
        field.setText("abc");
        EXPECT_EQ(field.text(), "abc");
    }
    platform::TextField field;
    field.setNumberInput(NumberInput::Count);
    // The hints follow the rule, so that an on-screen keyboard can offer fitting keys. Changing
    // the rule must also take back the hint of the old one.
    EXPECT_TRUE(field.inputMethodHints() & Qt::ImhDigitsOnly);
    field.setNumberInput(NumberInput::Amount);
    EXPECT_TRUE(field.inputMethodHints() & Qt::ImhFormattedNumbersOnly);
    EXPECT_FALSE(field.inputMethodHints() & Qt::ImhDigitsOnly);
}

TEST(TextView, TheVetoSeesEachEditAndARefusalRestoresTheText) {
    platform::TextView view;
    QList<platform::TextChange> seen;
    view.setChangeVeto([&](const platform::TextChange& change, const QString& before) {
        seen.append(change);
        // The length the text would have after the edit. For "e" that is 4 - 0 + 1 = 5 and it
        // passes; for "f" it is 6 and the view goes back to "abcde".
        return before.size() - change.length + change.replacement.size() <= 5;
    });
    InputDriver input(&view);
    input.type("abcdef");
    EXPECT_EQ(view.text(), "abcde");
    // One call for each character typed, the refused one included. The ASSERT guards last() below
    // against an empty list.
    ASSERT_EQ(seen.size(), 6);
    EXPECT_EQ(seen.last().position, 5);
    EXPECT_EQ(seen.last().replacement, "f");
    view.setText("a longer text from the program");
    EXPECT_EQ(view.text(), "a longer text from the program");
    EXPECT_EQ(seen.size(), 6);
}

TEST(TextChange, FindsTheSmallestReplacement) {
    // The common start is matched first and as far as it goes, then the common end in what
    // remains. From "1234" to "124" the start "12" and the end "4" are shared, so one character
    // goes at position 2. From "aaa" to "aaaa" the start takes all three, which puts the new "a"
    // at 3. Equal texts give an empty change at their end.
    const struct {
        QString before, after;
        int position, length;
        QString replacement;
    } cases[] = {
        {"", "1", 0, 0, "1"},
        {"123", "1234", 3, 0, "4"},
        {"1234", "124", 2, 1, ""},
        {"abc", "aXYc", 1, 1, "XY"},
        {"aaa", "aaaa", 3, 0, "a"},
        {"abc", "abc", 3, 0, ""},
        {"12", "12abcdefgh", 2, 0, "abcdefgh"},
    };
    for (const auto& c : cases) {
        const auto change = platform::TextChange::between(c.before, c.after);
        EXPECT_EQ(change.position, c.position) << c.before.toStdString() << " -> " << c.after.toStdString();
        EXPECT_EQ(change.length, c.length) << c.before.toStdString() << " -> " << c.after.toStdString();
        EXPECT_EQ(change.replacement, c.replacement)
            << c.before.toStdString() << " -> " << c.after.toStdString();
    }
}

class AnimatorTest : public ::testing::Test {
protected:
    // The switch outlives the test that sets it. Left on, it would make the later tests'
    // animations end at once, and what they check while one is running would fail.
    void TearDown() override { Animator::setInstant(false); }
};

TEST_F(AnimatorTest, TheInstantSwitchEndsEveryAnimationBeforeTheCallReturns) {
    Animator::setInstant(true);
    QWidget parent;
    QWidget view(&parent);
    View::setFrame(&view, QRectF(0, 0, 768, 1004));
    int done = 0;
    Animator::move(&view, QRectF(-1152, 0, 768, 1004), 0.6, Animator::Curve::EaseInOut, [&] { ++done; });
    EXPECT_EQ(View::frame(&view), QRectF(-1152, 0, 768, 1004));
    EXPECT_EQ(done, 1);
    Animator::fade(&view, 0.25, 0.4, Animator::Curve::Linear, [&] { ++done; });
    EXPECT_DOUBLE_EQ(View::alpha(&view), 0.25);
    EXPECT_EQ(done, 2);
    bool changed = false;
    Animator::crossFade(
        &parent, 0.4, [&] { changed = true; }, [&] { ++done; });
    EXPECT_TRUE(changed);
    EXPECT_EQ(done, 3);
    // A push brings the view in to the frame it already has, so that frame must be unchanged
    // afterwards.
    Animator::push(&view, Animator::Side::Left, 0.3, [&] { ++done; });
    EXPECT_EQ(View::frame(&view), QRectF(-1152, 0, 768, 1004));
    EXPECT_EQ(done, 4);
}

TEST_F(AnimatorTest, ARunningAnimationEndsWithItsViewOrIsReplaced) {
    QWidget parent;
    auto* view = new QWidget(&parent);
    View::setFrame(view, QRectF(0, 0, 100, 100));
    int first = 0, second = 0;
    // Long enough not to end by itself during the test, so a completion that runs was caused by
    // one of the calls below.
    Animator::move(view, QRectF(50, 0, 100, 100), 10, Animator::Curve::Linear, [&] { ++first; });
    EXPECT_EQ(first, 0);
    // A newer move replaces the older one, whose completion still runs once.
    Animator::move(view, QRectF(0, 70, 100, 100), 10, Animator::Curve::Linear, [&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // Puts the view at the end of the running move and calls its completion before returning. The
    // replaced move has already had its completion and must not get it a second time.
    Animator::finish(view);
    EXPECT_EQ(View::frame(view), QRectF(0, 70, 100, 100));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);

    int orphan = 0;
    Animator::fade(view, 0, 10, Animator::Curve::Linear, [&] { ++orphan; });
    // Deleting the view drops the animation together with its completion, which might otherwise
    // use things that went with the view.
    delete view;
    flushDeletes();
    EXPECT_EQ(orphan, 0);
}

TEST_F(AnimatorTest, ACompletionMayDeleteItsViewOrAnAncestor) {
    // Run under AddressSanitizer: nothing may touch the deleted views afterwards.
    QWidget window;
    // A QPointer turns null when its widget is deleted, which lets the checks below ask whether it
    // is gone.
    QPointer<QWidget> parent = new QWidget(&window);
    QPointer<QWidget> view = new QWidget(parent);
    View::setFrame(view, QRectF(0, 0, 100, 100));
    // Replaced: the older completion deletes the view inside the newer move.
    int newer = 0;
    Animator::move(view, QRectF(50, 0, 100, 100), 10, Animator::Curve::Linear, [&] { delete view; });
    // Starting this move runs the older completion, which deletes the view in the middle of the
    // call. The new move then has nothing to animate, and its completion must not run.
    Animator::move(view, QRectF(0, 70, 100, 100), 10, Animator::Curve::Linear, [&] { ++newer; });
    EXPECT_FALSE(view);
    EXPECT_EQ(newer, 0);

    // Finished together: the first completion deletes the ancestor of the others.
    view = new QWidget(parent);
    auto* sibling = new QWidget(parent);
    int others = 0;
    Animator::fade(view, 0, 10, Animator::Curve::Linear, [&] { delete parent; });
    Animator::move(sibling, QRectF(0, 70, 100, 100), 10, Animator::Curve::Linear, [&] { ++others; });
    Animator::fade(sibling, 0.5, 10, Animator::Curve::Linear, [&] { ++others; });
    // The completion of the first fade deletes the parent, and with it the view and its sibling,
    // while finishAll still has the sibling's two animations before it. Those must be dropped
    // without their completions.
    Animator::finishAll(&window);
    EXPECT_FALSE(parent);
    EXPECT_EQ(others, 0);

    // A cross-fade whose change takes the container away.
    QPointer<QWidget> container = new QWidget(&window);
    container->resize(50, 50);
    window.show();
    // The change runs within the call, so the container is gone before the fade over it could
    // start.
    Animator::crossFade(container, 10, [&] { delete container; });
    EXPECT_FALSE(container);
    flushDeletes();
}

TEST_F(AnimatorTest, FinishAllEndsEveryAnimationInsideAndWhatTheirCompletionsStart) {
    QWidget window;
    auto* panel = new QWidget(&window);
    auto* button = new QWidget(panel);
    View::setFrame(panel, QRectF(-56, 0, 56, 748));
    View::setFrame(button, QRectF(0, 0, 10, 10));
    Animator::push(panel, Animator::Side::Left, 0.3);
    QStringList done;
    // The completion starts another animation while finishAll is at work. Finishing just those
    // that were running at the call would leave the fade open and "chained" out of the list.
    Animator::move(button, QRectF(20, 20, 10, 10), 0.3, Animator::Curve::EaseInOut, [&] {
        done.append("first");
        Animator::fade(button, 0.2, 0.3, Animator::Curve::Linear, [&] { done.append("chained"); });
    });
    Animator::finishAll(&window);
    EXPECT_EQ(View::frame(panel), QRectF(-56, 0, 56, 748));
    EXPECT_EQ(View::frame(button), QRectF(20, 20, 10, 10));
    EXPECT_DOUBLE_EQ(View::alpha(button), 0.2);
    EXPECT_EQ(done, QStringList({"first", "chained"}));
}

TEST(TextView, TakingTheFocusSendsTheKeysToTheEndOfItsText) {
    QWidget window;
    window.resize(300, 200);
    platform::TextField other(&window);
    platform::TextView view(&window);
    View::setFrame(&view, QRectF(0, 40, 300, 160));
    view.setText("abc");
    window.show();
    other.setFocus();
    InputDriver input(&window);
    input.type("x");
    EXPECT_EQ(other.text(), "x");
    // Has to move the focus and also put the cursor behind the text: with the cursor at the start,
    // the "d" would give "dabc".
    view.takeFocus();
    EXPECT_EQ(window.focusWidget(), &view);
    input.type("d");
    EXPECT_EQ(view.text(), "abcd");
    EXPECT_EQ(other.text(), "x");
    view.resignFocus();
    EXPECT_NE(window.focusWidget(), &view);
    // The view has given up the focus, so this key must not change its text.
    input.type("e");
    EXPECT_EQ(view.text(), "abcd");
}

namespace {

using platform::NavigationController;

struct PresentedScreen {
    PresentedScreen() {
        screen.resize(768, 1004);
        screen.show();
    }
    QWidget screen;
    // Created without a parent and handed over on presenting. The QPointer shows afterwards that
    // the content was deleted along with its controller.
    QPointer<QWidget> content = new QWidget;
};

} // namespace

TEST_F(AnimatorTest, AModalScreenFlipsInAsACrossFadeOverTheScreenAndGoesTheSameWay) {
    PresentedScreen at;
    QPointer<NavigationController> presented = NavigationController::presentModally(
        &at.screen, at.content, NavigationController::Transition::FlipHorizontal);
    EXPECT_EQ(presented->transition(), NavigationController::Transition::FlipHorizontal);
    EXPECT_TRUE(presented->isVisible());
    EXPECT_EQ(View::frame(presented), QRectF(0, 0, 768, 1004));
    // The screen as it was lies over the new one while it fades.
    auto* snapshot = at.screen.findChild<QWidget*>("platformSnapshot");
    ASSERT_TRUE(snapshot);
    const QObjectList order = at.screen.children();
    // Qt keeps child widgets in stacking order, the topmost last, so a higher index means lying
    // above.
    EXPECT_GT(order.indexOf(snapshot), order.indexOf(presented.data()));
    Animator::finishAll(&at.screen);
    flushDeletes();
    EXPECT_FALSE(at.screen.findChild<QWidget*>("platformSnapshot"));

    int dismissed = 0;
    QObject::connect(presented, &NavigationController::dismissed, [&] { ++dismissed; });
    presented->dismiss();
    // The flag is set at once, but the controller lives on until the fade is over; the signal and
    // the deletion are checked after that.
    EXPECT_TRUE(presented->isDismissed());
    EXPECT_TRUE(at.screen.findChild<QWidget*>("platformSnapshot"));
    Animator::finishAll(&at.screen);
    flushDeletes();
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(presented);
    EXPECT_FALSE(at.content);
}

TEST_F(AnimatorTest, AModalScreenRisesFromTheFootAndSinksBackWhenCovering) {
    Animator::setInstant(true);
    for (const auto transition :
         {NavigationController::Transition::CoverVertical, NavigationController::Transition::None}) {
        PresentedScreen at;
        QPointer<NavigationController> presented =
            NavigationController::presentModally(&at.screen, at.content, transition);
        EXPECT_EQ(View::frame(presented), QRectF(0, 0, 768, 1004));
        // The content gets the space below the bar, so its height is the screen's less barHeight.
        EXPECT_EQ(View::frame(at.content),
                  QRectF(0, NavigationController::barHeight, 768, 1004 - NavigationController::barHeight));
        presented->dismiss();
        // The first call leaves the object in place until the deletes are flushed, even with
        // instant animations. A second one, as from a double tap, must therefore be harmless.
        presented->dismiss();
        flushDeletes();
        EXPECT_FALSE(presented);
    }
}

TEST(NavigationController, SystemItemsArePicturesAndEditIsABorderedTitleAndButtonsMoveIntoTheBar) {
    QWidget screen;
    screen.resize(768, 1004);
    auto* content = new QWidget;
    // The button starts as a child of the content, where a screen would create it, and has to
    // change its parent below.
    auto* own = NavigationController::barButton("Send", content);
    auto* presented = NavigationController::presentModally(&screen, content);
    for (const auto item :
         {NavigationController::SystemItem::Refresh, NavigationController::SystemItem::Compose,
          NavigationController::SystemItem::Add}) {
        Button* button = presented->makeSystemBarButton(item);
        EXPECT_FALSE(button->image().isNull());
        EXPECT_TRUE(button->title().isEmpty());
    }
    Button* edit = presented->makeSystemBarButton(NavigationController::SystemItem::Edit);
    EXPECT_EQ(edit->title(), "Edit");
    EXPECT_FALSE(edit->backgroundImage().isNull());

    presented->setRightButton(own);
    EXPECT_EQ(own->parentWidget(), presented);
    // Qt hides a widget when it is given a new parent, so setRightButton has to show it again.
    EXPECT_FALSE(own->isHidden());
    EXPECT_GT(View::frame(own).left(), 768 / 2);
    EXPECT_LT(View::frame(own).bottom(), NavigationController::barHeight);
}
