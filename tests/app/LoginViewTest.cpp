/*
 * Drives a login panel in two settings: alone in a plain window with a recording listener, and
 * inside the root controller that opens, rotates and closes it. The stand-alone fixture builds the
 * panel for orientation 1, hooks up the recorder, shows the window and then makes a mouse and a
 * touch driver for it. Tests send taps and keys through those drivers and compare texts, focus,
 * frames and the recorded calls. The controller fixture goes through loggingin() and the device's
 * orientation requests instead, with the controller itself as the listener.
 */
#include "app/LoginView.h"
#include "AppFixture.h"
#include "app/LoginSource.h"
#include "app/RootViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Spinner.h"
#include "platform/TextField.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"

#include <QClipboard>
#include <QGuiApplication>

#include <optional>

using platform::View;

namespace {
// Keeps logins as {user, password} pairs in order of arrival, so one comparison with a list checks
// the number of calls as well as their contents. An empty list proves that nothing was sent.
struct RecordingLoginSource : LoginSource {
    void loginUser(const QString& user, const QString& password) override { logins.append({user, password}); }
    void loginClose() override { ++closes; }
    QList<QStringList> logins;
    int closes = 0;
};
} // namespace

// The panel on its own, over a shown window of the screen's size.
class LoginViewTest : public AppTest {
protected:
    // The base fixture comes first, then mode and data, then the panel. Window and panel share the
    // size 768 by 1004, which the expected portrait frames are worked out from.
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        createData();
        window.resize(768, 1004);
        panel = new LoginView(QRectF(0, 0, 768, 1004), &window);
        panel->initalizeViewsWithInterfaceOrientation(1);
        panel->setLoginSource(&source);
        window.show();
        // Qt gives keyboard focus only to a widget in the active window, and the tests here type,
        // paste and look at the focus.
        window.activateWindow();
        mouse.emplace(&window);
        touch.emplace(&window, InputDriver::Pointer::Touch);
    }
    // Taps the field, then types into it.
    void typeInto(platform::TextField* field, const QString& text) {
        // type() is given no widget, so it is the tap that decides which field gets the text. On a
        // locked panel this also tries the tap itself.
        mouse->tap(field);
        mouse->type(text);
    }
    // Passes "\r" as the key's text, as a real Return press does, so a field that filters inserted
    // text gets to see it.
    void pressReturn() { mouse->key(Qt::Key_Return, Qt::NoModifier, "\r"); }
    // Sets both texts directly, with no focus change and no key events, replacing whatever an
    // earlier round left there.
    void fill(const QString& user, const QString& password) {
        panel->userTextField()->setText(user);
        panel->passwordTextField()->setText(password);
    }

    QWidget window;
    LoginView* panel = nullptr;
    RecordingLoginSource source;
    // Made once the panel is on the shown window.
    std::optional<InputDriver> mouse;
    // A second driver on the same window, so one test can mix touch and mouse on the same panel.
    std::optional<InputDriver> touch;
};

TEST_F(LoginViewTest, ThePanelAndItsParts) {
    // Black at alpha 128 of 255, about half, so what lies behind the panel shows through darkened.
    EXPECT_EQ(panel->backgroundColor(), QColor(0, 0, 0, 128));
    // Centred in the window: (768 - 400) / 2 = 184 and (1004 - 300) / 2 = 352. The frames of the
    // parts below are relative to their own parents, not to the window.
    EXPECT_EQ(View::frame(panel->loginBackGroundView()), QRectF(184, 352, 400, 300));
    EXPECT_EQ(View::frame(panel->backImageView()), QRectF(0, 0, 400, 300));
    EXPECT_FALSE(panel->backImageView()->showsFallback()); // "loginBackImage.png" is among the pictures

    platform::TextField* user = panel->userTextField();
    platform::TextField* password = panel->passwordTextField();
    // Equal margins in the 400 wide box: 30 + 340 + 30.
    EXPECT_EQ(View::frame(user), QRectF(30, 115, 340, 30));
    EXPECT_EQ(View::frame(password), QRectF(30, 164, 340, 30));
    EXPECT_EQ(user->placeholderText(), "用户名");
    EXPECT_EQ(password->placeholderText(), "密码");
    EXPECT_EQ(View::tag(user), 1);
    EXPECT_FALSE(user->isSecureEntry());
    EXPECT_TRUE(password->isSecureEntry());
    for (platform::TextField* field : {user, password}) {
        EXPECT_TRUE(field->isClearButtonEnabled());
        // Tests one flag of the set, so other hints may be present. The flag guides an on-screen
        // keyboard and does not filter hardware keys, which is why letters can still be typed in
        // the next test.
        EXPECT_TRUE(field->inputMethodHints() & Qt::ImhDigitsOnly);
        EXPECT_EQ(field->font().pixelSize(), 21);
        EXPECT_TRUE(field->font().bold());
    }
    EXPECT_EQ(View::frame(panel->oKButton()), QRectF(15, 215, 375, 50));
    // Sits in the top right corner of the box, as 350 + 50 = 400.
    EXPECT_EQ(View::frame(panel->canceledButton()), QRectF(350, 0, 50, 50));
    EXPECT_TRUE(panel->oKButton()->currentTitle().isEmpty());
    EXPECT_EQ(panel->avt()->parentWidget(), panel->oKButton());
    // The spinner is a child of the OK button, so this frame counts from the button's corner. In
    // the box it starts at x = 15 + 310 = 325.
    EXPECT_EQ(View::frame(panel->avt()), QRectF(310, 0, 50, 50));
    EXPECT_FALSE(panel->avt()->isVisible());
    // The user field holds the focus from the start, without a tap.
    EXPECT_EQ(window.focusWidget(), user);
}

// What counts is the length before the edit, not after it. With seven characters a paste of three
// goes in whole and leaves ten; with eight, one more is refused unless a selection is being
// replaced. Both fields must behave alike, so the whole table runs on each.
TEST_F(LoginViewTest, TypingStopsAtEightCharacters) {
    enum class Edit { Type, BackspaceThenType, SelectAllThenType, Paste };
    const struct {
        const char* before;
        Edit edit;
        const char* typed;
        const char* after;
    } cases[] = {
        {"1234567", Edit::Type, "8", "12345678"},  // the eighth
        {"12345678", Edit::Type, "9", "12345678"}, // no ninth
        {"12345678", Edit::BackspaceThenType, "9", "12345679"},
        {"12345678", Edit::SelectAllThenType, "9", "9"}, // over a selection
        {"12345678", Edit::Paste, "9", "12345678"},      // a paste is an insertion too
        {"1234567", Edit::Paste, "abc", "1234567abc"},   // let in while under eight
        {"ab", Edit::Type, "c", "abc"},                  // letters are codes too
    };
    for (platform::TextField* field : {panel->userTextField(), panel->passwordTextField()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.before) + " + " + c.typed);
            field->setText(c.before);
            field->setFocus();
            // Puts the cursor behind the last character without selecting anything, so typing
            // appends and Backspace takes the last one: "12345678" becomes "1234567", then
            // "12345679".
            field->end(false);
            switch (c.edit) {
            case Edit::Type:
                mouse->type(c.typed);
                break;
            case Edit::BackspaceThenType:
                mouse->key(Qt::Key_Backspace);
                mouse->type(c.typed);
                break;
            case Edit::SelectAllThenType:
                // Shift+Home from the end of the text selects back to its start, so the typed "9"
                // replaces all eight characters.
                mouse->key(Qt::Key_Home, Qt::ShiftModifier);
                mouse->type(c.typed);
                break;
            case Edit::Paste:
                // Goes through the clipboard and Ctrl+V rather than setText(), so the field
                // handles the text as a user's paste.
                QGuiApplication::clipboard()->setText(c.typed);
                mouse->key(Qt::Key_V, Qt::ControlModifier);
                break;
            }
            EXPECT_EQ(field->text(), c.after);
        }
    }
}

TEST_F(LoginViewTest, ReturnMovesOnThenLogsIn) {
    // The password is exactly eight characters long, so the second Return arrives at a field that
    // would refuse a further typed character.
    fill("001", "12345678");
    panel->userTextField()->setFocus();
    pressReturn();
    EXPECT_TRUE(source.logins.isEmpty());
    EXPECT_EQ(window.focusWidget(), panel->passwordTextField());

    // Full fields take the return key too.
    pressReturn();
    EXPECT_EQ(source.logins, (QList<QStringList>{{"001", "12345678"}}));
    // Logging in also takes the focus out of the password field, which closes an on-screen
    // keyboard.
    EXPECT_NE(window.focusWidget(), panel->passwordTextField());
}

// Tries both ways of logging in, Return and the OK button, for each combination with an empty
// field: three cases, six attempts.
TEST_F(LoginViewTest, NothingIsSentWithAnEmptyField) {
    const struct {
        const char* user;
        const char* password;
    } cases[] = {{"", "1234"}, {"001", ""}, {"", ""}};
    for (const auto& c : cases) {
        fill(c.user, c.password);
        // Needed in every round, because the Return of the round before took the focus away.
        // Without it the focus check below would hold for no reason.
        panel->passwordTextField()->setFocus();
        pressReturn();
        EXPECT_NE(window.focusWidget(), panel->passwordTextField()); // the keyboard closes all the same
        mouse->tap(panel->oKButton());
    }
    EXPECT_TRUE(source.logins.isEmpty());

    // The same button with both fields filled does send, so the empty list above is not the result
    // of a button that does nothing.
    fill("001", "1234");
    mouse->tap(panel->oKButton());
    EXPECT_EQ(source.logins, (QList<QStringList>{{"001", "1234"}}));
}

// Tries typing and both buttons while the panel is locked. The texts have three and four
// characters, well under eight, so a refused "9" is due to the lock and not to the length limit.
TEST_F(LoginViewTest, ALockedPanelTakesNoInput) {
    fill("001", "1234");
    panel->lockView(true);
    EXPECT_TRUE(panel->avt()->isAnimating());
    EXPECT_TRUE(panel->avt()->isVisible());
    typeInto(panel->userTextField(), "9");
    typeInto(panel->passwordTextField(), "9");
    mouse->tap(panel->oKButton());
    mouse->tap(panel->canceledButton());
    touch->tap(panel->canceledButton());
    EXPECT_EQ(panel->userTextField()->text(), "001");
    EXPECT_EQ(panel->passwordTextField()->text(), "1234");
    EXPECT_TRUE(source.logins.isEmpty());
    EXPECT_EQ(source.closes, 0);

    panel->lockView(false);
    EXPECT_FALSE(panel->avt()->isVisible());
    mouse->tap(panel->oKButton());
    // Exactly one login after unlocking: the tap made during the lock was dropped, not kept for
    // later.
    EXPECT_EQ(source.logins.size(), 1);
}

// The recorder only counts closes and leaves the panel in place, so the close button can be tapped
// twice. The count goes from 1 to 2 on the touch, which shows that a single touch is not also
// taken as a mouse click.
TEST_F(LoginViewTest, MouseAndTouchReachTheButtons) {
    mouse->tap(panel->canceledButton());
    EXPECT_EQ(source.closes, 1);
    touch->tap(panel->canceledButton());
    EXPECT_EQ(source.closes, 2);
    fill("7", "8");
    touch->tap(panel->oKButton());
    EXPECT_EQ(source.logins, (QList<QStringList>{{"7", "8"}}));
}

TEST_F(LoginViewTest, ThePanelSlidesInFromBelow) {
    // With instant animation off, the start of the slide can be read before finish() jumps to its
    // end.
    platform::Animator::setInstant(false);
    panel->reSetFrameWithInterfaceOrientation(1);
    // Starts one full height below its place: 352 + 1004 = 1356.
    EXPECT_EQ(View::frame(panel->loginBackGroundView()), QRectF(184, 352 + 1004, 400, 300));
    platform::Animator::finish(panel->loginBackGroundView());
    EXPECT_EQ(View::frame(panel->loginBackGroundView()), QRectF(184, 352, 400, 300));

    // The landscape size has to be in place before the call, which is passed only an orientation.
    // The centred box is then at (1024 - 400) / 2 = 312 and (748 - 300) / 2 = 224, so the slide
    // runs from 224 + 748 = 972 up to 84.
    View::setFrame(panel, QRectF(0, 0, 1024, 748));
    panel->reSetFrameWithInterfaceOrientation(3);
    EXPECT_EQ(View::frame(panel->loginBackGroundView()), QRectF(312, 224 + 748, 400, 300));
    platform::Animator::finish(panel->loginBackGroundView());
    // Clear of the keyboard: 140 points above the centre.
    EXPECT_EQ(View::frame(panel->loginBackGroundView()), QRectF(312, 224 - 140, 400, 300));
}

// The panel as the root controller opens, rotates and closes it.
class LoginPanelTest : public AppTest {
protected:
    // The device is told which window is its own before the tests ask for an orientation, since
    // those requests are expected to turn this controller.
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        root = std::make_unique<RootViewController>();
        platform::Device::instance().setWindow(root.get());
        root->show();
    }
    void TearDown() override {
        // The controller goes before the base fixture is torn down, so it never outlives what that
        // fixture set up.
        root.reset();
        AppTest::TearDown();
    }
    std::unique_ptr<RootViewController> root;
};

TEST_F(LoginPanelTest, OpenedFreshRotatedAndClosed) {
    root->loggingin();
    LoginView* first = root->loginview();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->loginSource(), root.get());
    EXPECT_EQ(View::frame(first), QRectF(0, 0, 768, 1004));
    first->userTextField()->setText("001");

    // A new one replaces it, empty.
    root->loggingin();
    LoginView* panel = root->loginview();
    // The first panel may be on its way out by now, so its pointer is compared but no longer
    // followed.
    EXPECT_NE(panel, first);
    EXPECT_TRUE(panel->userTextField()->text().isEmpty());

    ASSERT_TRUE(platform::Device::instance().requestOrientation(3));
    EXPECT_EQ(View::frame(panel), QRectF(0, 0, 1024, 748));
    // Already at the final height, 224 - 140 = 84, with no finish() call as in the slide test.
    EXPECT_EQ(View::frame(panel->loginBackGroundView()), QRectF(312, 84, 400, 300));

    InputDriver(root.get()).tap(panel->canceledButton());
    EXPECT_EQ(root->loginview(), nullptr);
}

// Only the picture sizes are asserted; the saved files are for looking at. The landscape one is
// taken with the panel locked, so it shows the spinner as well.
TEST_F(LoginPanelTest, RendersInBothOrientations) {
    root->loggingin();
    root->loginview()->userTextField()->setText("001");
    root->loginview()->passwordTextField()->setText("1234");
    QImage portrait = ImageHelper::imageFromView(root.get());
    EXPECT_EQ(portrait.size(), QSize(768, 1004));
    portrait.save(renderDir() + "/terminal-login-portrait.png");

    ASSERT_TRUE(platform::Device::instance().requestOrientation(3));
    root->loginview()->lockView(true);
    QImage landscape = ImageHelper::imageFromView(root.get());
    EXPECT_EQ(landscape.size(), QSize(1024, 748));
    landscape.save(renderDir() + "/terminal-login-landscape.png");
}
