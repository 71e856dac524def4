// The full-screen dish viewer's requests, the background music and the dish video.
#include "app/GameKitHelper.h"
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "menubook/FullImageView.h"
#include "menubook/MovieView.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/MusicPlayer.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"

#include <QLoggingCategory>

// Opens and closes the full-screen dish viewer and the dish video, and switches the background
// music. The dish is not passed as an argument but read from the row 当前选择菜品编号, so callers write it
// first. Opening the viewer sends the peer a "jump" with the dish, and closing it sends a "goto"
// with the dish's page; in both cases the send flag is set just before the sending function, which
// clears it. The music follows the row 音乐状态 and is left alone when no player is loaded.
Q_DECLARE_LOGGING_CATEGORY(lcApp)

namespace {

void put(const char* item, const QString& value) {
    DBSetting::updateWithItem(QString::fromUtf8(item), value);
}
} // namespace

FullImageView* RootViewController::fullImageView() const {
    return m_screens.get<FullImageView>(Screen::fullImageView);
}

MovieView* RootViewController::movieView() const {
    return m_screens.get<MovieView>(Screen::movieView);
}

void RootViewController::selectFeesFromePage() {
    selectFees();
}

// Opens the viewer for the selected dish and tells the peer. An unknown dish, or one without a
// picture, opens nothing and sends nothing.
void RootViewController::selectFees() {
    const std::optional<EFees> dish = DBFees::findCode(DBSetting::value("当前选择菜品编号"));
    if (!dish || BaseHelper::intValue(dish->hasImage) <= 0)
        return;
    // The swap runs inside the cross-fade, so the old and the new picture blend. An earlier viewer
    // is removed first, because a second dish can be chosen while one is open.
    const auto open = [this] {
        m_screens.remove(Screen::fullImageView);
        const ScreenFrame place = ScreenFrameRule::current(true);
        auto* viewer = new FullImageView(place.frame, this);
        m_screens.put(Screen::fullImageView, viewer);
        viewer->initalizeViewsWithInterfaceOrientation(place.orientation);
        viewer->setFullImageSource(this);
        viewer->show();
        viewer->raise();
    };
    platform::Animator::crossFade(this, 0.15, open, {}, platform::Animator::Curve::EaseInOut);
    // jumpFeesFromFullImage() sends only with this flag at "1", so the two lines belong together.
    put("是否发送蓝牙指令", QStringLiteral("1"));
    jumpFeesFromFullImage();
}

void RootViewController::closeFromFullImage() {
    // The first request closes; the zoom view's drag asks again at every move.
    if (!fullImageView())
        return;
    const std::optional<EFees> dish = DBFees::findCode(DBSetting::value("当前选择菜品编号"));
    // -1 stands for an unknown dish, which is then treated like a dish on no page.
    const int page = dish ? DBPage::findPageSortnoWithFeesCode(dish->code) : -1;
    // A dish on no page (a mirrored one may be) leaves the book where it is,
    // but the guest is never kept in the viewer.
    const bool onPage = page >= 0;
    if (onPage) {
        // The rows are written and the book refreshed before the fade, so the right page is
        // already beneath the viewer as it disappears.
        put("当前选择页编号", QString::number(page));
        put("当前选择类别编号", dish->typeCode);
        refreshlViewWithFlipperPage();
    }
    if (m_screens.isOpen(Screen::floatingView))
        floatingRefreshView();
    platform::Animator::crossFade(
        this, 0.6, [this] { m_screens.remove(Screen::fullImageView); }, {},
        platform::Animator::Curve::EaseInOut);
    if (onPage) {
        put("是否发送蓝牙指令", QStringLiteral("1"));
        // Reads the page row written above: for a dish on page 7 the peer gets "goto|7".
        gotoPageWithFoldSource();
    }
}

// Sends the selected dish once for each time the flag is set; code 0105 goes out as "jump|0105".
void RootViewController::jumpFeesFromFullImage() {
    if (DBSetting::value("是否发送蓝牙指令") != QLatin1String("1"))
        return;
    // Cleared even when no peer is connected, so the request is not left over for a link made
    // later.
    put("是否发送蓝牙指令", QStringLiteral("0"));
    const std::optional<EFees> dish = DBFees::findCode(DBSetting::value("当前选择菜品编号"));
    GameKitHelper& peer = GameKitHelper::sharedInstance();
    if (dish && peer.isConnected())
        peer.sendData(QStringLiteral("jump|%1").arg(dish->code).toUtf8());
}

void RootViewController::inquireChooseFromFullImage() {
    // The bill screen's one entry; it opens over the viewer.
    inquireChooseFees();
}

void RootViewController::clickCallWaiterButton() {
    hujiaoFWY();
}

void RootViewController::fullImageResetShowChooseFeesSumNumber() {
    qCDebug(lcApp) << "fullImageResetShowChooseFeesSumNumber";
    if (FullImageView* viewer = fullImageView())
        viewer->resetShowChooseFeesSumNumber();
}

void RootViewController::moviewButtonClickDelgate() {
    const int orientation = ScreenFrameRule::current(true).orientation;
    const std::optional<EFees> dish = DBFees::findCode(DBSetting::value("当前选择菜品编号"));
    // The video is found by the dish code alone: dish 0105 needs a file named 0105.mp4. Without it
    // the guest gets a notice and no video screen.
    if (dish && BaseHelper::existsImageWithName(QStringLiteral("%1.mp4").arg(dish->code))) {
        m_screens.remove(Screen::movieView);
        auto* movie = new MovieView(this);
        // Large enough for either orientation.
        platform::View::setFrame(movie, QRectF(0, 0, 1024, 1024));
        m_screens.put(Screen::movieView, movie);
        movie->setMovieViewDelegate(this);
        movie->initalizeViewsWithInterfaceOrientation(orientation);
        movie->show();
        movie->raise();
        return;
    }
    // Starts from a fresh alert, so nothing set for an earlier notice carries over.
    m_moviewAlertView = platform::Alert();
    m_moviewAlertView.title = QStringLiteral("提示");
    m_moviewAlertView.message = QStringLiteral("暂无视频!");
    m_moviewAlertView.buttons = {QStringLiteral("好的")};
    platform::AlertPresenter::current().show(m_moviewAlertView);
}

void RootViewController::movieViewCancelButtonClickDelegate() {
    m_screens.remove(Screen::movieView);
}

// False only pauses. True starts the music only if its row says "1", so callers need not check the
// guest's choice themselves.
void RootViewController::playMusicWithStatic(bool play) {
    if (!m_player)
        return;
    // Pause first: play then resumes where the music stopped.
    m_player->pause();
    if (play && DBSetting::value("音乐状态") == QLatin1String("1"))
        m_player->play();
}

void RootViewController::sound() {
    const QString state = DBSetting::value("音乐状态");
    if (state == QLatin1String("0")) {
        // The row has to change before the call: playMusicWithStatic() reads it, and with "0"
        // still there it would only pause.
        put("音乐状态", QStringLiteral("1"));
        playMusicWithStatic(true);
    } else if (state == QLatin1String("1")) {
        put("音乐状态", QStringLiteral("0"));
        playMusicWithStatic(false);
    }
}

void RootViewController::inputPageView() {
    playMusicWithStatic(true);
}

// Notes in 音乐原来状态 how the music stood: "1" if it was already off, "2" if it had to be stopped
// here, so that the two cases can be told apart later.
void RootViewController::stopMusicIfMoving() {
    if (DBSetting::value("音乐状态") == QLatin1String("0")) {
        put("音乐原来状态", QStringLiteral("1"));
        return;
    }
    put("音乐原来状态", QStringLiteral("2"));
    // sound() is a toggle; the early return above keeps it from switching on music that was off.
    sound();
}
