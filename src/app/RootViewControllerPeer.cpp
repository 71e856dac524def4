// Peer mirroring: pairing with another terminal, the commands sent when the
// guest turns a page, and the commands applied when the other terminal does.
#include "app/GameKitHelper.h"
#include "app/PeerCommand.h"
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "menubook/FlipperPage.h"
#include "menubook/FullImageView.h"
#include "platform/AlertPresenter.h"
#include "platform/Scheduler.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"

#include <QLoggingCategory>

// Turns local page moves into short text commands for a paired terminal, and applies the commands
// that arrive to this terminal's own screens. The steps pass their state through setting rows
// instead of arguments: a page turn stores the page and sets 是否发送蓝牙指令 to "1", and the sending
// function reads the page and clears the flag. A received command is parsed, written to the same
// page and dish rows, and only then are the screens refreshed. A repeating timer and its counter
// later release a viewer that a command has locked.
Q_DECLARE_LOGGING_CATEGORY(lcApp)

namespace {

void put(const char* item, const QString& value) {
    DBSetting::updateWithItem(QString::fromUtf8(item), value);
}

QString get(const char* item) {
    return DBSetting::value(item);
}

// The link is started with this terminal's identity and this controller
// as the receiver of its events.
void startPeerLink(RootViewController* root) {
    GameKitHelper& peer = GameKitHelper::sharedInstance();
    peer.setSessionID(BaseHelper::getPeerSessionId());
    peer.setPlayName(BaseHelper::getName());
    // The identity and the receiver are set before connect(), so whatever the attempt reports
    // already has a controller to go to.
    peer.setDataDelegate(root, root);
    peer.setPresentingView(root);
    GameKitHelper::connect();
}

} // namespace

// Works as a toggle: without a peer the link is started at once, with one the guest is asked first
// and the answer goes to actionSheet().
void RootViewController::connectionFormFlipperType() {
    if (!GameKitHelper::sharedInstance().isConnected()) {
        startPeerLink(this);
        return;
    }
    platform::Alert sheet;
    sheet.style = platform::Alert::Style::ActionSheet;
    sheet.title = QStringLiteral("确定要断开互动吗?");
    sheet.buttons = {QStringLiteral("断开"), QStringLiteral("取消")};
    // Both indexes are positions in the button list above, so they must change with its order.
    sheet.destructiveIndex = 0;
    sheet.cancelIndex = 1;
    sheet.tag = disconnectQuestion;
    // The sheet can outlive the controller. The guarded pointer is null by then, and the answer is
    // dropped.
    QPointer<RootViewController> self(this);
    sheet.answered = [self](int index) {
        if (self)
            self->actionSheet(disconnectQuestion, index);
    };
    platform::AlertPresenter::current().show(sheet);
}

void RootViewController::connectionWithDownLoad() {
    if (!GameKitHelper::sharedInstance().isConnected()) {
        startPeerLink(this);
        return;
    }
    platform::Alert ask;
    ask.title = QStringLiteral("是否上传您的设置?");
    ask.buttons = {QStringLiteral("取消"), QStringLiteral("开始上传"), QStringLiteral("以后上传")};
    ask.tag = uploadSettingsQuestion;
    platform::AlertPresenter::current().show(ask);
    GameKitHelper::sharedInstance().disconnect();
}

// With the flag at "1" and the page row at "7", this sends "goto|7" and leaves the flag at "0"; a
// second call sends nothing until the flag is set again.
void RootViewController::gotoPageWithFoldSource() {
    qCDebug(lcApp) << "gotoPageWithFoldSource";
    if (get("是否发送蓝牙指令") != QLatin1String("1"))
        return;
    // One command per local action, whether or not a peer hears it.
    put("是否发送蓝牙指令", QStringLiteral("0"));
    const int page = BaseHelper::intValue(get("当前选择页编号"));
    // The flag is already cleared here, so a page of zero or below uses up the request without
    // sending anything.
    if (page <= 0)
        return;
    GameKitHelper& peer = GameKitHelper::sharedInstance();
    if (peer.isConnected())
        peer.sendData(QStringLiteral("goto|%1").arg(page).toUtf8());
}

// Builds the book for a pairing or a command that finds none open; the callers test flipperPage()
// first and refresh the book afterwards.
void RootViewController::openPeerBook() {
    const int status = ScreenFrameRule::statusBarOrientation();
    const int lock = ScreenFrameRule::lock();
    // The lock outranks the status bar: 1 forces portrait, 2 forces landscape, and otherwise
    // orientations 1 and 2 count as portrait. Status 3 with lock 1 gives 768 x 1004, status 1 with
    // lock 2 gives 1024 x 748.
    const bool portrait = lock == 1 || ((status == 1 || status == 2) && lock != 2);
    const QRectF frame = portrait ? QRectF(0, 0, 768, 1004) : QRectF(0, 0, 1024, 748);
    m_screens.remove(Screen::flipperPage);
    auto* book = new FlipperPage(frame, this);
    m_screens.put(Screen::flipperPage, book);
    book->setFlipperPageDelegate(this);
    book->initalizeViewsWithInterfaceOrientation(status);
    book->show();
    book->raise();
    book->refreshlLoopScrollSidebar();
    // Opening the book also resumes the background music, provided a player is loaded and 音乐状态 is
    // "1".
    inputPageView();
}

// Brings this terminal to a fixed starting point, page 1 with no bill line selected. The rows are
// written before the book is opened or refreshed, so that neither works from the old selection.
void RootViewController::connectionEstablished() {
    const QString current = get("已点菜品账单名称");
    const QString working = get("已点菜品账单默认名称");
    // A current bill without lines keeps its name. One with lines gives way to the working bill,
    // even when the deletion has failed and the message has been shown.
    if (DBChooseFees::countBillName(current) > 0) {
        // A pairing starts on a clean working bill; a saved bill stays as saved.
        if (current == working && !DBChooseFees::deleteBillWithSelections(current))
            platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                                  QStringLiteral("好"));
        put("已点菜品账单名称", working);
    }
    put("蓝牙连接状态", QStringLiteral("1"));
    put("当前选择页编号", QStringLiteral("1"));
    if (const std::optional<EFees> dish = DBFees::findFeesWithPageCode(QStringLiteral("1"), QStringLiteral("1")))
        put("当前选择菜品编号", dish->code);
    put("当前选择已点菜品编号", QStringLiteral("0"));
    if (!flipperPage())
        openPeerBook();
    refreshlViewWithFlipperPage();
}

void RootViewController::connectionLost() {
    backTypeView();
    put("蓝牙连接状态", QStringLiteral("0"));
}

void RootViewController::receivedData(const QByteArray& data) {
    const std::optional<PeerCommand> command = PeerCommand::parse(data);
    if (!command) {
        // Only the first 64 bytes are logged, which keeps a large unreadable message from filling
        // the log.
        qCInfo(lcApp) << "peer message ignored:" << data.left(64);
        return;
    }
    if (command->kind == PeerCommand::Kind::Goto) {
        const QString page = QString::number(command->page);
        put("当前选择页编号", page);
        if (const std::optional<EFees> dish = DBFees::findFeesWithPageCode(page, QStringLiteral("1"))) {
            // Set before the viewer closes: closeFromFullImage() works out the page from this row,
            // and the dish selected before would take the book back to its own page.
            put("当前选择菜品编号", dish->code);
            put("当前选择已点菜品编号", QStringLiteral("0"));
        }
        if (m_screens.isOpen(Screen::floatingView))
            closeFloating();
        if (fullImageView())
            closeFromFullImage();
        if (!flipperPage())
            openPeerBook();
        refreshlViewWithFlipperPage();
        return;
    }

    put("当前选择菜品编号", command->code);
    put("当前选择已点菜品编号", QStringLiteral("0"));
    // Moves the book to the dish's page as well, so it is in place when the viewer closes. An
    // unknown code leaves the page row as it was.
    if (const std::optional<EFees> dish = DBFees::findCode(command->code))
        put("当前选择页编号", dish->pageCode);
    if (flipperPage())
        refreshlViewWithFlipperPage();
    // An open viewer is kept and laid out again for the current orientation; otherwise
    // selectFeesWithFlipperFold() is asked to open one.
    if (FullImageView* viewer = fullImageView()) {
        const ScreenFrame place = ScreenFrameRule::current(true);
        platform::View::setFrame(viewer, place.frame);
        viewer->reSetFrameWithInterfaceOrientation(place.orientation);
    } else {
        selectFeesWithFlipperFold();
    }
    // Looked up again because the branch above may just have opened it; it can also still be null,
    // since a dish without a picture opens no viewer.
    if (FullImageView* viewer = fullImageView())
        viewer->lockFullImageView(true);
    // The countdown runs whatever "全图点击作用" says: without it a viewer
    // locked here (buttons included) could never be left, on either terminal,
    // since each locks on the other's answer. The setting still decides
    // whether the unlocked viewer swipes.
    m_conLockFlag = 0;
    // A third field of "0" starts the counter at 10, so the next tick unlocks. Without the field,
    // or with another number, it starts at 0: ten ticks raise it to 10 and the eleventh unlocks,
    // after about 3.3 seconds.
    if (command->third && !command->third->isEmpty())
        m_conLockFlag = BaseHelper::intValue(*command->third) == 0 ? 10 : 0;
    // One timer serves all commands. A later command resets only the counter, so its first tick
    // may come sooner than 0.3 seconds.
    if (!m_conLockTimer)
        m_conLockTimer = platform::Scheduler::repeatEvery(this, 0.3, [this] { conLockChange(); });
}

// The counter stays at 10 after the unlock and the timer goes on, so each further tick unlocks
// whatever viewer is open until a new command resets the counter.
void RootViewController::conLockChange() {
    if (m_conLockFlag > 9) {
        if (FullImageView* viewer = fullImageView())
            viewer->lockFullImageView(false);
    } else {
        ++m_conLockFlag;
    }
}
