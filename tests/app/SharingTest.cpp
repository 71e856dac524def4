/*
 * Launches the terminal through its delegate and calls the root controller's sharing and screen
 * functions directly, then checks what reaches the outside. A dish to share is not passed as an
 * argument: the controller reads its code from the setting "当前选择菜品编号", so tests write that setting
 * before the call. Results are read from the recorded alerts, the recording share service, the
 * captured log or the screens the controller holds. A test that uses the recording service creates
 * it before launch(), because the application id is registered during the launch.
 */
#include "AppFixture.h"
#include "app/AppDelegate.h"
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "menubook/FlipperType.h"
#include "menubook/TypeItemView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ShareService.h"
#include "platform/View.h"
#include "store/DBFees.h"
#include "store/DBType.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "weibo/WeiboViewController.h"

#include <QDir>
#include <QFile>
#include <QPointer>

using platform::ShareRequest;
using platform::ShareResponse;
using platform::View;

namespace {

// Only code and name vary between dishes; the rest is fixed. The category "T1" is the first one
// that the category screen test inserts, so a dish made here belongs to it.
void addDish(const QString& code, const QString& name) {
    EFees dish;
    dish.code = code;
    dish.name = name;
    dish.price = "18";
    dish.unit = "份";
    dish.rankings = "-1";
    dish.pluralFlag = dish.paketFlag = "0";
    dish.typeCode = "T1";
    dish.pageCode = "0";
    dish.sortno = "0";
    dish.hasImage = "1";
    DBFees::insert(dish);
}

// Other log output must not disturb the comparison, so only lines with this prefix are kept, in
// their order. The blank is part of the prefix: "response" would not match.
QStringList responseLines(const QStringList& lines) {
    QStringList found;
    for (const QString& line : lines) {
        if (line.startsWith("resp "))
            found.append(line);
    }
    return found;
}

} // namespace

// The launched terminal with its application delegate, in normal mode.
class SharingTest : public AppTest {
protected:
    // The mode and the application id must be set before didFinishLaunching, which already uses
    // them. The alerts are cleared last, so the counts in the tests cover only what the test
    // itself triggers.
    void launch() {
        useNormalMode();
        env.setSettingsApp("shareappid", "wx-terminal");
        ASSERT_TRUE(delegate.didFinishLaunching(1));
        root = delegate.rootViewController();
        alerts.clear();
    }

    AppDelegate delegate;
    // Turns null by itself if the controller is destroyed, so it never dangles.
    QPointer<RootViewController> root;
};

TEST_F(SharingTest, WithoutTheMessagingAppTheControllersHandOverEndsInTheAlert) {
    launch();
    // No RecordingShareService exists in this test, so the controller finds nothing to send to and
    // takes the alert path.
    root->sendWeiXinWithMessage("宫保鸡丁", 1);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().title, "");
    EXPECT_EQ(alerts.shown().first().message,
              "你的iPhone上还没有安装微信,无法使用此功能，使用微信可以方便的把你喜欢的作品分享给好友。");
    EXPECT_EQ(alerts.shown().first().buttons, QStringList({"取消", "免费下载微信"}));
    // Either button only closes it.
    alerts.answer(QString("免费下载微信"));
    EXPECT_EQ(alerts.open(), nullptr);
}

TEST_F(SharingTest, TheSelectedDishGoesToTheMessagingAppWithItsNameThumbnailAndScene) {
    // Must exist before launch(): the check of registeredAppId below depends on it.
    platform::RecordingShareService share;
    launch();
    EXPECT_EQ(share.registeredAppId, "wx-terminal");
    addDish("D1", "宫保鸡丁");
    addDish("D2", "麻婆豆腐");
    QDir().mkpath(BaseHelper::pictureFolder());
    // The thumbnail's name is "fa", the dish code and ".jpg". D2 gets no such file. The content is
    // plain text, so equal bytes on the other side show that the file is passed on unread and
    // unconverted.
    QFile thumbnail(BaseHelper::pictureFolder() + "/faD1.jpg");
    ASSERT_TRUE(thumbnail.open(QIODevice::WriteOnly));
    thumbnail.write("thumbnail bytes of D1");
    thumbnail.close();

    // The scenes come as 1, 0, 2, so neither a fixed value nor the position in the list would
    // pass. nullopt means no picture at all, which differs from an empty one. No dish has the code
    // "../D1", hence its empty title.
    const struct {
        QString dish;
        int scene;
        QString title;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {"D1", 1, "宫保鸡丁", QByteArray("thumbnail bytes of D1")},
        {"D2", 0, "麻婆豆腐", std::nullopt}, // no thumbnail: sent without a picture
        {"../D1", 2, "", std::nullopt},      // not a bare name: no file is read
    };
    for (const auto& c : cases) {
        DBSetting::updateWithItem("当前选择菜品编号", c.dish);
        root->sendWeiXinWithMessage("the text is not used", c.scene);
    }
    // An assertion, because the loop below indexes three entries.
    ASSERT_EQ(share.sent.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(share.sent.at(i).title, cases[i].title) << i;
        EXPECT_EQ(share.sent.at(i).imageData, cases[i].bytes) << i;
        EXPECT_EQ(share.sent.at(i).scene, cases[i].scene) << i;
    }
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(SharingTest, AnswersFromTheMessagingAppAreLoggedAndItsRequestsLeftAlone) {
    platform::RecordingShareService share;
    launch();
    EXPECT_TRUE(delegate.handleOpenURL(QUrl("wx-terminal://platformId=wechat")));
    EXPECT_EQ(share.openedUrls.size(), 1);

    // Capturing starts after the launch, so startup lines stay out.
    LogCapture log;
    share.deliverRequest(ShareRequest::Kind::GetContent);
    share.deliverRequest(ShareRequest::Kind::ShowContent);
    share.deliverResponse(ShareResponse::Kind::SendMessage, -2, "用户点击取消并返回");
    share.deliverResponse(ShareResponse::Kind::Authorization, 0, "");
    share.deliverResponse(ShareResponse::Kind::Other, -1, "ignored");
    log.stop();
    // Both requests and the response of kind Other leave no line. Code and text are separated by
    // four blanks, which remain when the text is empty, as in the second line.
    EXPECT_EQ(responseLines(LogCapture::lines()),
              QStringList({"resp  -2    用户点击取消并返回", "resp  0    "}));
    EXPECT_TRUE(alerts.shown().isEmpty());
    EXPECT_TRUE(share.sent.isEmpty());
}

TEST_F(SharingTest, DishSharingScreenOpensFreshEachTimeAndClosesOnItsOwnRequest) {
    launch();
    // Nothing open: nothing to close.
    root->closeWeibo();
    EXPECT_EQ(root->weiboViewController(), nullptr);

    // Landscape only, on a terminal held upright: the screen is told landscape.
    DBSetting::updateWithItem("方向调整", "2");
    root->clickweiboFromFullImage();
    QPointer<WeiboViewController> first = root->weiboViewController();
    ASSERT_NE(first, nullptr);
    // A second click replaces the open screen instead of reusing it. The old one goes by deferred
    // deletion, so the QPointer is null only after flushDeletes().
    root->clickweiboFromFullImage();
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    WeiboViewController* weibo = root->weiboViewController();
    ASSERT_NE(weibo, nullptr);
    EXPECT_EQ(weibo->parentWidget(), root.data());
    EXPECT_EQ(View::frame(weibo), QRectF(0, 0, 1024, 1024));
    // The first check ties the screen to the rule; the second pins the rule's result for this
    // setting to 4.
    EXPECT_EQ(weibo->interfaceOrientation(), ScreenFrameRule::current(true).orientation);
    EXPECT_EQ(weibo->interfaceOrientation(), 4);
    EXPECT_EQ(weibo->weiboSource(), root.data());
    EXPECT_FALSE(weibo->shouldAutorotateToInterfaceOrientation(1));
    EXPECT_TRUE(weibo->shouldAutorotateToInterfaceOrientation(3));
    EXPECT_TRUE(weibo->isVisible());

    // Its back button asks the controller to take it away.
    QPointer<WeiboViewController> shown = weibo;
    // The controller forgets the screen at once, while the object itself lives until the deletes
    // are flushed. Closing again afterwards must do nothing.
    InputDriver(weibo, InputDriver::Pointer::Touch).tap(weibo->returnButton());
    EXPECT_EQ(root->weiboViewController(), nullptr);
    flushDeletes();
    EXPECT_TRUE(shown.isNull());
    root->closeWeibo();
}

TEST_F(SharingTest, ACategoryHomeScreenInItsPlaceHearsTheControllersMessages) {
    launch();
    for (int i = 1; i <= 3; ++i)
        DBType::insert({QString("T%1").arg(i), QString("类别%1").arg(i), "B1", QString::number(i)});
    addDish("D1", "宫保鸡丁");
    // The controller is the Qt parent and so owns the screen; entering it under
    // Screen::flipperType is what lets the controller's messages find it.
    auto* type = new FlipperType(QRectF(0, 0, 768, 1004), root);
    type->initalizeViewsWithInterfaceOrientation(1);
    root->screens().put(Screen::flipperType, type);
    EXPECT_EQ(root->flipperType(), type);

    root->loopTypeChange();
    root->loopTypeChange();
    EXPECT_EQ(type->changeTypeIndex(), 3);

    // isVisibleTo asks whether the badge would show if its parent did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(type->redCircleImageView()->isVisibleTo(type));
    DBSetting::updateWithItem("当前选择菜品编号", "D1");
    root->clickFeesAddOrAlert();
    EXPECT_TRUE(type->redCircleImageView()->isVisibleTo(type));
    EXPECT_EQ(type->redCircleLabel()->text(), "1");

    root->willRotateToInterfaceOrientation(3);
    EXPECT_EQ(type->interfaceOrientation(), 3);
    // In landscape this item spans 768 to 1024, the right edge; in the portrait width of 768 it
    // would lie wholly outside.
    EXPECT_EQ(View::frame(type->typeItems().at(3)), QRectF(768, 0, 256, 214));
}
