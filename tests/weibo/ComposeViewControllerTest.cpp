/*
 * Follows a post from the text field to the service's reply, and checks which endpoint it reaches
 * and with which parts. selectDish() prepares the dish through the database and the picture
 * folder, present() opens the screen over `screen`, and the delegate collects replies and failures
 * for the tests to wait on. A picture, from the dish or from Insert, sends the post to the upload
 * endpoint; text alone goes to the update endpoint. The cutting of text to the allowed length is
 * also tested by itself.
 */
#include "weibo/ComposeViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/ImageHelper.h"
#include "support/RenderPath.h"
#include "support/TestWait.h"
#include "weibo/ComposeViewDelegate.h"
#include "weibo/StatusText.h"
#include "weibo/WeiboScreenTest.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

namespace {

// Hears the results of the posts; the request is always none.
class RecordingComposeDelegate : public ComposeViewDelegate {
public:
    // Failures and replies go to separate lists, so a test waits until the one it expects is no
    // longer empty. An outcome of the other kind lets that wait run out.
    void request(WeiboRequest* request, const WeiboError& error) override {
        EXPECT_EQ(request, nullptr);
        failures.append(error);
    }
    void request(WeiboRequest* request, const QJsonDocument& reply) override {
        EXPECT_EQ(request, nullptr);
        loaded.append(reply);
    }
    QList<WeiboError> failures;
    QList<QJsonDocument> loaded;
};

// A selected dish, with or without its picture "fa<code>.jpg", on the menu
// or left behind by it.
void selectDish(const QString& code, bool withPicture, bool onMenu = true) {
    // A dish off the menu has no row in the menu table, yet the setting below still names it.
    if (onMenu) {
        EFees dish;
        dish.code = code;
        dish.name = "宫保鸡丁";
        DBFees::insert(dish);
    }
    // present() passes no dish to the screen; this stored setting carries the selection.
    DBSetting::updateWithItem("当前选择菜品编号", code);
    // Without a picture nothing is deleted: a file saved earlier under the same code stays. The
    // cases of one test therefore use different codes.
    if (withPicture) {
        QDir().mkpath(BaseHelper::pictureFolder());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(picture.save(BaseHelper::pictureFolder() + "/fa" + code + ".jpg"));
    }
}

class ComposeViewControllerTest : public WeiboScreenTest {
protected:
    // The tables have to exist before selectDish() writes to them, and the base fixture is set up
    // before all else.
    void SetUp() override {
        WeiboScreenTest::SetUp();
        DBHelper::createTable();
        DBSetting::create();
        accounts.addAccount(namedAccount(known));
    }
    // Null when the screen has closed and deleted itself. Otherwise it is deleted here, while
    // `screen` and `delegate` still exist.
    void TearDown() override {
        delete compose;
        WeiboScreenTest::TearDown();
    }
    // Delegate and text are set before the screen is presented, so it appears with both in place.
    // The screen has no parent at first: it goes by itself after a post or a cancel, or else in
    // TearDown.
    ComposeViewController* present(const QString& text) {
        compose = new ComposeViewController;
        compose->setComposeViewDelegate(&delegate);
        compose->setStatusText(text);
        compose->presentModallyOver(&screen);
        return compose;
    }
    bool presented() const {
        return compose && compose->navigation() && !compose->navigation()->isDismissed();
    }

    RecordingComposeDelegate delegate;
    QPointer<ComposeViewController> compose;
};

} // namespace

TEST(StatusText, CutsToTheRoomWithoutSplittingAPair) {
    // This character takes two UTF-16 units, a surrogate pair, and QString counts units. After 139
    // letters the pair fills units 140 and 141, so a plain cut at 140 would leave half of it; the
    // result is 139. After 138 letters it ends exactly at 140 and stays. With room for 1 nothing
    // is left.
    const QString thumb = QStringLiteral("👍");
    const struct {
        QString text;
        int room;
        int expected;
    } cases[] = {
        {QString(150, 'x'), 140, 140},
        {QString(139, 'x') + thumb, 140, 139},
        {QString(138, 'x') + thumb + "yy", 140, 140},
        {thumb, 1, 0},
        {"short", 140, 5},
        {"abc", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusText::cut(c.text, c.room), c.text.left(c.expected))
            << c.text.size() << " in " << c.room;
}

TEST_P(ComposeViewControllerTest, AppearsWithItsTextFocusedAndAnEmptyTextDisablesSendAndInsert) {
    selectDish("1001", false);
    present(QStringLiteral("ssssssssss👍"));
    EXPECT_EQ(compose->messageTextField()->text(), QStringLiteral("ssssssssss👍"));
    EXPECT_EQ(screen.focusWidget(), compose->messageTextField());
    EXPECT_TRUE(compose->btnSend()->isEnabled());
    EXPECT_TRUE(compose->btnInsert()->isEnabled());
    EXPECT_EQ(compose->navigation()->leftButton(), compose->btnCancel());
    EXPECT_EQ(compose->navigation()->rightButton(), compose->btnSend());

    InputDriver input(&screen, GetParam());
    // The text is emptied by key press, so the buttons have to follow the field's own change.
    compose->messageTextField()->selectAll();
    input.key(Qt::Key_Backspace);
    EXPECT_TRUE(compose->statusText().isEmpty());
    EXPECT_FALSE(compose->btnSend()->isEnabled());
    EXPECT_FALSE(compose->btnInsert()->isEnabled());
    // Tapping the disabled button must not start a post.
    input.tap(compose->btnSend());
    EXPECT_FALSE(compose->isPosting());

    // A paste past 140 keeps the first 140, the pair at the end left whole.
    const struct {
        QString pasted;
        // The second paste has 139 letters and two pairs, 143 units in all. The limit of 140 falls
        // inside the first pair, so both pairs go and 139 units remain.
        int kept;
    } pastes[] = {{QString(150, 'a'), 140}, {QString(139, 'b') + QStringLiteral("👍👍"), 139}};
    for (const auto& paste : pastes) {
        // With everything selected the paste replaces the old text, so the whole limit is free for
        // it.
        compose->messageTextField()->selectAll();
        QGuiApplication::clipboard()->setText(paste.pasted);
        input.key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(compose->messageTextField()->text(), paste.pasted.left(paste.kept));
        EXPECT_EQ(compose->statusText(), paste.pasted.left(paste.kept));
    }
    EXPECT_TRUE(compose->btnSend()->isEnabled());
}

TEST_P(ComposeViewControllerTest, PostsWithTheDishPictureToUploadOrTheTextAloneToUpdate) {
    const struct {
        const char* what;
        QString code;
        bool withPicture, onMenu;
    } cases[] = {
        {"a dish with its picture", "1001", true, true},
        {"a dish without a picture", "1002", false, true},
        // The picture file alone decides, also for a dish gone from the menu.
        {"a dish that left the menu, its picture kept", "1003", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool withPicture = c.withPicture;
        // The cases share one server and one delegate. A reply left from the case before would end
        // the wait below at once, and old requests would spoil the counts.
        service.server.requests.clear();
        delegate.loaded.clear();
        selectDish(c.code, c.withPicture, c.onMenu);
        present(QStringLiteral("宫保鸡丁👍"));
        InputDriver input(&screen, GetParam());
        input.tap(compose->btnSend());
        // Checked before any waiting: the sending view shows from the tap on, not from the reply.
        EXPECT_TRUE(compose->sendingView()->isVisible());
        ASSERT_TRUE(waitUntil([&] { return !delegate.loaded.isEmpty(); }));
        EXPECT_EQ(delegate.loaded.first().object().value("text").toString(), QStringLiteral("宫保鸡丁👍"));
        flushDeletes();
        // Presented, it goes once posted.
        EXPECT_FALSE(compose);

        const QString path = withPicture ? "statuses/upload.json" : "statuses/update.json";
        const QList<HttpsFixture::Request> posts = requestsTo(path);
        ASSERT_EQ(posts.size(), 1) << path.toStdString();
        // The other endpoint must stay unused, so a post sent to both would fail here.
        EXPECT_TRUE(requestsTo(withPicture ? "statuses/update.json" : "statuses/upload.json").isEmpty());
        QStringList names;
        for (const HttpsFixture::FormPart& part : posts.first().parts)
            names << QString::fromUtf8(part.name);
        // An upload is a multipart request whose fields are found among its parts; an update is a
        // plain form, and its status is compared after full percent-decoding.
        if (withPicture) {
            EXPECT_TRUE(names.contains("status"));
            EXPECT_TRUE(names.contains("pic"));
        } else {
            EXPECT_FALSE(names.contains("pic"));
            EXPECT_EQ(posts.first().form.queryItemValue("status", QUrl::FullyDecoded),
                      QStringLiteral("宫保鸡丁👍"));
        }
    }
}

TEST_P(ComposeViewControllerTest, InsertAttachesTheApplicationPictureAndItGoesWithThePost) {
    // This dish has no picture, so a request to the upload endpoint proves that the inserted one
    // was sent.
    selectDish("1002", false);
    present(QStringLiteral("with the icon"));
    InputDriver input(&screen, GetParam());
    input.tap(compose->btnInsert());
    EXPECT_FALSE(compose->attachment().isNull());
    EXPECT_FALSE(compose->imgAttachment()->image().isNull());
    input.tap(compose->btnSend());
    ASSERT_TRUE(waitUntil([&] { return !delegate.loaded.isEmpty(); }));
    EXPECT_EQ(requestsTo("statuses/upload.json").size(), 1);
}

TEST_P(ComposeViewControllerTest, AFailedPostKeepsTheScreenInItsSendingLookAndTellsTheDelegate) {
    selectDish("1002", false);
    service.fail("statuses/update.json", WeiboServiceFixture::Failure::ErrorCode, 20019);
    present(QStringLiteral("twice the same"));
    InputDriver input(&screen, GetParam());
    input.tap(compose->btnSend());
    ASSERT_TRUE(waitUntil([&] { return !delegate.failures.isEmpty(); }));
    EXPECT_EQ(delegate.failures.first().code, 20019);
    // Pending deletions run first, so a screen that wrongly closed itself would be gone by the
    // next check.
    flushDeletes();
    ASSERT_TRUE(presented());
    EXPECT_TRUE(compose->sendingView()->isVisible());
    // The two states part here: the post has ended, but the sending view stays up.
    EXPECT_FALSE(compose->isPosting());
}

TEST_P(ComposeViewControllerTest, CancelEmptiesTheTextDropsThePictureAndCloses) {
    selectDish("1002", false);
    present(QStringLiteral("never sent"));
    InputDriver input(&screen, GetParam());
    input.tap(compose->btnInsert());
    ComposeViewController* shown = compose;
    int dismissed = 0;
    // The screen's state is read at the moment of dismissal, since after the deletion there is
    // nothing left to ask. The count of 1 below also proves that these checks ran.
    QObject::connect(compose->navigation(), &platform::NavigationController::dismissed, [&] {
        ++dismissed;
        EXPECT_TRUE(shown->statusText().isEmpty());
        EXPECT_TRUE(shown->attachment().isNull());
        EXPECT_FALSE(shown->sendingView()->isVisible());
    });
    input.tap(compose->btnCancel());
    EXPECT_EQ(dismissed, 1);
    flushDeletes();
    EXPECT_FALSE(compose);
    EXPECT_TRUE(service.server.requests.isEmpty());
}

TEST_P(ComposeViewControllerTest, RendersInPortrait) {
    if (GetParam() == InputDriver::Pointer::Touch)
        GTEST_SKIP() << "one picture is enough";
    selectDish("1001", true);
    present(QStringLiteral("ssssssssss👍"));
    compose->insert();
    QImage portrait = ImageHelper::imageFromView(&screen);
    EXPECT_EQ(portrait.size(), QSize(768, 1004));
    portrait.save(renderDir() + "/terminal-weibo-compose-portrait.png");
    // A held-back reply keeps the sending view up for the second picture.
    service.fail("statuses/upload.json", WeiboServiceFixture::Failure::Slow);
    compose->send();
    ImageHelper::imageFromView(&screen).save(renderDir() + "/terminal-weibo-compose-sending.png");
}

WEIBO_SCREEN_TEST_WITH_MOUSE_AND_TOUCH(ComposeViewControllerTest);
