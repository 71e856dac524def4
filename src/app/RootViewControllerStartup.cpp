// Start-up, the first screen, the layout-copy clean-up and the usage report.
#include "app/GameKitHelper.h"
#include "app/RootViewController.h"
#include "editor/PageSettingsView.h"
#include "menubook/FlipperType.h"
#include "app/ScreenFrameRule.h"
#include "app/ShowDataSeeder.h"
#include "app/UsageReport.h"
#include "menubook/FlipperSlide.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/DeviceIdentity.h"
#include "platform/HttpClient.h"
#include "platform/MusicPlayer.h"
#include "platform/SecretStore.h"
#include "platform/UserDefaults.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBLanguage.h"
#include "store/DBSetting.h"
#include "store/SettingsPageCleanup.h"

#include <QDebug>
#include <QFileInfo>

using platform::Device;
using platform::Scheduler;

namespace {
// Holds the month of the last report that was accepted, not of the last one sent.
const QString statisticsKey = QStringLiteral("Statistics");
// Renaming this key would make UUID() miss the stored identifier and write another one.
const QString deviceIdKey = QStringLiteral("QuillonAppID");
} // namespace

// The table test comes first and cuts the expression short, so the count is never run against a
// missing table. A table without rows counts as no settings.
bool RootViewController::existsSettings() {
    return BaseHelper::existsTable() && DBHelper::scalar("SELECT COUNT(*) FROM TabSetting") > 0;
}

// Chooses how the program starts. Outside show mode the database is wiped only on a reset or when
// settings are missing, and the first screen follows at once. Show mode reuses complete sample
// data, joins a seeding under way, or wipes and seeds anew.
void RootViewController::initalize() {
    const bool showMode = BaseHelper::getShowMode();
    const bool reset = BaseHelper::getSystemInitialization();
    // Read before any branch wipes the database, so the choice rests on the state found at the
    // start.
    const bool settings = existsSettings();
    if (!showMode) {
        if (reset || !settings)
            wipeData();
        DBSetting::updateWithItem(QStringLiteral("新建临时菜名称"), QString(""));
        resetPeerRows();
        initalizeViews();
    } else if (!reset && settings && DBFees::count() >= 1 && !ShowDataSeeder::isUnfinished()) {
        // Sample data are reused only when complete. Forty dishes with the seeding still marked
        // unfinished do not get here: they go on to the branches below, which join the running
        // chain or start over.
        resetPeerRows();
        initalizeViews();
    } else if (ShowDataSeeder::runningOn(DBHelper::databasePath())) {
        // Rebuilt while the sample data are being written: nothing is wiped,
        // the chain under way goes on for this controller.
        createShowData();
    } else {
        BaseHelper::createShowDirectory();
        wipeData();
        // Neither seeding branch opens the first screen here. showUserDownLoadOver() resets the
        // peer rows and calls initalizeViews() once the data are there.
        createShowData();
    }
    // Reached on every path, also while the seeding is still under way.
    sendUsageReport();
}

// The order matters: the old database goes first, then the tables are created, and the settings
// and languages are set up last, on the new tables.
void RootViewController::wipeData() {
    Device::instance().setApplicationBadge(0);
    BaseHelper::clearSystemImage();
    DBHelper::uninstall();
    DBHelper::createTable();
    DBSetting::create();
    DBLanguage::create();
}

// Clears what an earlier run may have left. A send flag still at "1" would make the next
// gotoPageWithFoldSource() send a command that no page turn had asked for.
void RootViewController::resetPeerRows() {
    DBSetting::updateWithItem(QStringLiteral("是否发送蓝牙指令"), QStringLiteral("0"));
    DBSetting::updateWithItem(QStringLiteral("FTP下载内容模式"), QStringLiteral("0"));
    DBSetting::updateWithItem(QStringLiteral("蓝牙连接状态"), QStringLiteral("0"));
    // The link belongs to a shared object and can outlive a controller, so the row follows the
    // real connection instead of assuming there is none.
    DBSetting::updateWithItem(QStringLiteral("蓝牙连接状态"), GameKitHelper::sharedInstance().isConnected()
                                                                  ? QStringLiteral("1")
                                                                  : QStringLiteral("0"));
}

// Opens the cover and sets the rows it starts from. It can run again for a rebuilt controller or
// after the seeding, so each step has to stand being repeated.
void RootViewController::initalizeViews() {
    DBSetting::updateWithItem(QStringLiteral("目录样式"), QStringLiteral("1"));
    BaseHelper::setSystemInitialization();
    Device::instance().setIdleTimerDisabled(false);
    setBackgroundColor(Qt::black);
    DBSetting::updateWithItem(QStringLiteral("当前选择小类类别编号"), QStringLiteral("0"));
    // A login does not outlast a start: the three rows that loginUser() fills are emptied before
    // the cover appears.
    DBSetting::updateWithItem(QStringLiteral("系统用户编号"), QString(""));
    DBSetting::updateWithItem(QStringLiteral("系统用户密码"), QString(""));
    DBSetting::updateWithItem(QStringLiteral("系统用户名"), QString(""));

    // The cover takes the status bar's orientation as it is, even where the
    // lock gives it the other frame.
    const ScreenFrame frame = ScreenFrameRule::current(false);
    m_screens.remove(Screen::flipperSlide);
    auto* slide = new FlipperSlide(frame.frame, this);
    slide->setFlipperSlideSource(this);
    slide->initalizeViewsWithInterfaceOrientation(frame.orientation);
    slide->show();
    slide->raise();
    m_screens.put(Screen::flipperSlide, slide);
    slide->setIsPan(true);

    // The setting turns the animation on with 0, not with 1. The timer test keeps a repeated call
    // from adding a second timer, which would double the ticks.
    if (DBSetting::findInt(QStringLiteral("目录动画")) == 0 && !hasTypeChangeTimer())
        m_typeChangeTimer = Scheduler::repeatEvery(this, 5.0, [this] { loopTypeChange(); });

    prepareMusicPlayer();
}

// Leaves m_player set only when the file exists and the player has accepted it; otherwise it stays
// null, which playMusicWithStatic() takes as no music.
void RootViewController::prepareMusicPlayer() {
    m_player.reset();
    const QString file = BaseHelper::pictureFolder() + QStringLiteral("/ipad.mp3");
    if (!QFileInfo::exists(file))
        return;
    std::unique_ptr<platform::MusicPlayer> player = platform::MusicPlayer::create();
    // The new player is still local here, so a refused file destroys it on return and m_player
    // stays null.
    if (!player->setFile(file))
        return;
    player->setLoops(999999);
    m_player = std::move(player);
}

void RootViewController::loopTypeChange() {
    // The tick is meant for the category home screen, which nothing opens.
    if (FlipperType* type = flipperType())
        type->changeTypeImageLoopInFlipperType();
}

// The stored identifier wins over the platform's, so it stays the same even if vendorUuid() later
// returns another value.
QString RootViewController::UUID() {
    platform::SecretStore& store = platform::SecretStore::instance();
    QString identifier = store.read(deviceIdKey);
    if (identifier.isEmpty()) {
        identifier = platform::DeviceIdentity::vendorUuid();
        store.write(deviceIdKey, identifier);
    }
    return identifier;
}

// Sends at most one accepted report a month. When the stored month equals the current one nothing
// happens; a different or empty one lets the report go out, if an endpoint is configured.
void RootViewController::sendUsageReport() {
    const QString month = platform::Clock::now().toString(QLatin1String(UsageReport::monthFormat));
    const QString reported = platform::UserDefaults::value(statisticsKey).toString();
    if (!reported.isEmpty() && reported == month)
        return;
    // Without an endpoint nothing is contacted.
    const QUrl url = UsageReport::url(BaseHelper::getStatisticsEndpoint());
    if (url.isEmpty())
        return;
    m_http->post(
        url, UsageReport::body(UUID(), month), "application/json",
        [this](const platform::HttpResponse& response) { requestFinished(response); },
        UsageReport::timeoutMs);
}

// Only an accepted answer stores the month. After any other the old value stays, and the next
// start tries again.
void RootViewController::requestFinished(const platform::HttpResponse& response) {
    if (UsageReport::accepted(response.body)) {
        platform::UserDefaults::setValue(
            statisticsKey, platform::Clock::now().toString(QLatin1String(UsageReport::monthFormat)));
        return;
    }
    qDebug().noquote() << QStringLiteral("失败:%1").arg(QString::fromUtf8(response.body));
}

void RootViewController::testSettingsPage() {
    // While the sample data are written their picture pages have no pictures
    // yet; the walk would drop them from the layout copy.
    if (ShowDataSeeder::runningOn(DBHelper::databasePath()))
        return;
    // An open page editor closes as its close button would, so it never
    // writes under a page number the walk has changed.
    if (PageSettingsView* editor = pageSettingsView())
        editor->closeFullClick();
    // isFinished is the test applied to the pages here; testSettingsPageWithZero() runs the same
    // walk with hasDishes.
    SettingsPageCleanup::dropPages(&SettingsPageCleanup::isFinished);
}

// Neither looks for a running seeding nor closes an open page editor, as testSettingsPage() does,
// so both are up to the caller.
void RootViewController::testSettingsPageWithZero() {
    SettingsPageCleanup::dropPages(&SettingsPageCleanup::hasDishes);
}
