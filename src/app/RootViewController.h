#pragma once

#include "app/GameKitHelper.h"
#include "app/LoginSource.h"
#include "app/OpenScreens.h"
#include "editor/OtherSetDelegate.h"
#include "editor/PageSettingsSource.h"
#include "comm/SocketWorkDelegate.h"
#include "menubook/FlipperPageDelegate.h"
#include "menubook/FlipperSlideSource.h"
#include "menubook/FlipperTypeDelegate.h"
#include "menubook/FloatingSource.h"
#include "menubook/FullImageSource.h"
#include "menubook/MovieViewDelegate.h"
#include "order/ChooseFeesSource.h"
#include "order/CustomFeesSource.h"
#include "order/DigitalKeyboardPOPODelegate.h"
#include "order/PaketSelectedSource.h"
#include "overlay/LockDelegate.h"
#include "platform/Alert.h"
#include "platform/Popover.h"
#include "platform/Scheduler.h"
#include "platform/View.h"
#include "store/EChooseFees.h"
#include "store/EFees.h"
#include "store/ESettingsFees.h"
#include "tables/CallWaiterDelegate.h"
#include "tables/DeskStatusSource.h"
#include "tables/OpenDeskSource.h"
#include "tables/OperationSource.h"
#include "weibo/WeiboSource.h"

#include <QPointer>
#include <initializer_list>
#include <memory>

class ChooseFeesView;
class DeskStatusView;
class FlipperPage;
class FlipperSlide;
class FlipperType;
class FloatingView;
class FullImageView;
class LockView;
class LoginView;
class MovieView;
class OpenDeskView;
class OperationView;
class OtherSetView;
class PageSettingsView;
class RootViewControllerSource;
class SocketWork;
class WeiboViewController;

namespace platform {
class HttpClient;
class MusicPlayer;
struct HttpResponse;
} // namespace platform

// The hub of the program: it owns every screen and the one POS link worker.
// It decides at start-up whether the data are wiped and rebuilt, opens the
// first screen, frames and rotates the screens, runs the transitions between
// them, keeps the progress overlay of a running server operation and sends the
// monthly usage report. Screens report to it through their Source/Delegate
// interfaces; it never lets one screen open another.
//
// The code is split by concern: construction and fields here and in
// RootViewController.cpp; start-up, first screen, layout-copy clean-up and the
// usage report in RootViewControllerStartup.cpp; the show-mode seeding in
// RootViewControllerShowData.cpp; frames, rotation and
// transitions in RootViewControllerFrames.cpp; the cover's requests in
// RootViewControllerCover.cpp; the menu book's requests and the way back
// to the cover in RootViewControllerBook.cpp; the overlay, the POS link's events and the
// dispatch of their ends in RootViewControllerWork.cpp; the server operations
// the controller runs itself, the login panel and the places where the table
// screens open in RootViewControllerServer.cpp; the add-or-alter decision and
// the quantity keypad in RootViewControllerOrder.cpp; the order road,
// temporary dishes, the open-table form and the table operations in
// RootViewControllerSend.cpp; the dish finder in RootViewControllerFinder.cpp;
// the full-screen dish viewer, the background
// music and the dish video in RootViewControllerViewer.cpp; the two sharing
// channels in RootViewControllerShare.cpp; where the older table-operations
// panel opens in RootViewControllerOperation.cpp.
class RootViewController : public platform::View,
                           public FlipperSlideSource,
                           public FlipperPageDelegate,
                           public SocketWorkDelegate,
                           public LockDelegate,
                           public LoginSource,
                           public DeskStatusSource,
                           public OpenDeskSource,
                           public OperationSource,
                           public CallWaiterDelegate,
                           public DigitalKeyboardPOPODelegate,
                           public FlipperTypeDelegate,
                           public FloatingSource,
                           public FullImageSource,
                           public PaketSelectedSource,
                           public CustomFeesSource,
                           public ChooseFeesSource,
                           public MovieViewDelegate,
                           public WeiboSource,
                           public PageSettingsSource,
                           public OtherSetDelegate,
                           public GameKitHelperDataDelegate {
    Q_OBJECT
public:
    // Runs the whole initialisation (initalize) before it returns.
    explicit RootViewController(QWidget* parent = nullptr);
    ~RootViewController() override;

    RootViewControllerSource* rootViewControllerSource() const { return m_rootViewControllerSource; }
    void setRootViewControllerSource(RootViewControllerSource* source) {
        m_rootViewControllerSource = source;
    }

    // The screen fields, in rotation order.
    OpenScreens& screens() { return m_screens; }
    const OpenScreens& screens() const { return m_screens; }
    FlipperSlide* flipperSlide() const;
    FlipperPage* flipperPage() const;
    LockView* lockView() const;
    LoginView* loginview() const;
    DeskStatusView* deskStaticView() const;
    // The background-music player; nothing when "ipad.mp3" is missing.
    platform::MusicPlayer* player() const { return m_player.get(); }
    // The 5 s category-picture timer runs.
    bool hasTypeChangeTimer() const;
    // The POS link worker, created at the first server operation and kept.
    SocketWork* socketWork();
    // The store lost pages of a running operation (its commit on the return
    // to the foreground failed): the operation ends with the store's message.
    void storeFailed();

    // Start-up and shutdown.
    void initalize();
    void initalizeViews();
    // The show-mode sample data are seeded in timed steps (ShowDataSeeder);
    // the seeding ends by opening the first screen. A seeding already under
    // way on this database is taken over instead of started again.
    void createShowData();
    // This controller waits for the seeding to open its first screen.
    bool isSeeding() const;
    // The end of the seeding: the start rows, then the first screen.
    void showUserDownLoadOver();
    void loopTypeChange();
    // The device identifier of the usage report, kept in the secret store.
    QString UUID();
    void sendUsageReport();
    void requestFinished(const platform::HttpResponse& response);
    // Drops the layout copy's pages that are not full enough for their style.
    void testSettingsPage();
    // Drops the layout copy's pages that hold no dish.
    void testSettingsPageWithZero();
    // The settings table is there and holds its rows. A fresh copy of the
    // template has the table but no rows, and counts as missing.
    static bool existsSettings();

    // Frames, rotation and transitions.
    bool shouldAutorotateToInterfaceOrientation(int target) const;
    bool shouldAutorotate() const { return true; }
    int supportedInterfaceOrientations() const;
    void willRotateToInterfaceOrientation(int target);
    void didRotateFromInterfaceOrientation(int) {}
    void reSetFrameWithInterfaceOrientation(int orientation);
    // Slide: mode 2 in from the left, 1 out to the left, else in place (0.6 s).
    void donghuaWithView(QWidget* view, int mode);
    // Fade (0.4 s): the two views exchange their places in the stacking order.
    void jiandandonghuaWithView(QWidget* view, QWidget* otherView, int mode);
    void donghuaend2();
    void jiandandonghuaend2();
    // The clean-ups that would follow a change to the category home screen
    // (no screen opens it): the cover, or the menu book, goes and the home
    // screen's swipe comes on.
    void donghuaend1();
    void jiandandonghuaend();

    // The cover's requests.
    void setPassWordFlipperSlide(const QString& password) override;
    void nextPageFromFlipperSlide() override;
    void logginginFormFlipperType() override;
    void connectionFormFlipperType() override;
    // The category home screen, when one is open (no screen of the program opens it).
    FlipperType* flipperType() const;
    // The category home screen's requests.
    void previousPageFormFlipperType() override;
    void nextPageFormFlipperType() override;
    void selectTypeFormFlipperType() override;
    void inquireChooseFeesFormFlipperType() override;
    void lookupFormFlipperType() override;
    void guqingxianlingFormFlipperType() override;
    void hujiaoFWYFormFlipperType() override;
    // The cover slides back in from a mirrored command: the music pauses and
    // a paired terminal is told, when asked to.
    void backTypeViewWithFoldSource();
    void waiterLonginFlipperSlideDelegate() override;
    bool peerConnectedFlipperSlide() override;
    // The menu book's requests.
    void backTypeView() override;
    void inquireChooseFeesFromPage() override;
    void lookupFromePage() override;
    void soundFromePage() override;
    void selectFeesFromePage() override;
    void clickfeesAddOrAlertFromFlipperPage() override;
    void gotoPageBFromFlipperPage() override;
    void guqingxianlingFromFlipperPage() override;
    void hujiaoFWYFromFlipperPage() override;
    void stopMusicIfMoving() override;
    // The order buttons of the finder, the viewer and the bill screen.
    void clickfeesAddOrAlertFromFloating() override;
    // The dish finder (RootViewControllerFinder.cpp): one at a time, framed
    // for the forced orientation.
    FloatingView* floatingView() const;
    void lookup();
    void selectFeesFromFloating() override;
    void closeFloating() override;
    void clickfeesAddOrAlertFromFullImage() override;
    void clickfeesAddOrAlertFromChooseFees() override;
    // The add-or-alter decision for the selected dish (or the dish of the
    // selected bill line): the bill screen while the bill is locked, else the
    // set-meal composer, the customisation screen, the quantity keypad or one
    // portion added at once.
    void clickFeesAddOrAlert();
    // 1 when the request came from the book, finder or viewer, 2 from the bill screen.
    int packetMode() const { return m_packetMode; }
    // The bill screen opens afresh with no bill line selected.
    void inquireChooseFees();
    // Where the set-meal composer and the customisation screen open.
    void clickPaketFees();
    void clickFeesWithFoldSource();
    void closeWithCustomFees() override;
    // PaketSelectedSource: the set-meal composer closed, deleted its line or
    // stored the set meal; the open screens show the bill as it is now.
    void closePaketSelected() override;
    void deletePaketSelected() override;
    void okPaketSelected() override;
    // The new bill line of a dish under the current bill.
    static EChooseFees newBillLine(const EFees& dish, const QString& amount);
    // Where the quantity keypad points for the dish, in this view.
    QPointF digitalKeyboardAnchor(const EFees& dish) const;
    // The keypad's answer: the amount, or "" when it was closed.
    void returnDigitalKeyboardPOPO(const QString& text) override;
    // The keypad was dismissed by a tap beside it.
    void popoverControllerDidDismissPopover();
    // The quantity keypad's popover: shown, or dismissed and kept until the
    // next keypad request or answer drops it.
    platform::Popover* popoverController() const { return m_popoverController; }
    // The open viewer and finder show the new amounts.
    void fullImageResetShowChooseFeesSumNumber();
    void floatingRefreshView();
    // The music button: the music plays or pauses.
    void sound();
    // The bill screen's login button.
    void loginFromChooseFees() override;
    // The answer to an action sheet, by its tag: button 0 of the
    // disconnect question ("断开") ends the peer link; anything else nothing.
    void actionSheet(int tag, int buttonIndex);
    static constexpr int disconnectQuestion = 55555;
    // The background music resumes as the book opens.
    void inputPageView();
    // The current page goes to a paired terminal when it is asked for.
    void gotoPageWithFoldSource();

    // Peer mirroring (RootViewControllerPeer.cpp).
    void connectionEstablished() override;
    void connectionLost() override;
    void sentData(const QString&) override {}
    void receivedData(const QByteArray& data) override;
    // The tick of the mirrored viewer's lock (every 0.3 s once started).
    void conLockChange();
    int conLockFlag() const { return m_conLockFlag; }
    bool hasConLockTimer() const { return m_conLockTimer != 0; }
    void connectionWithDownLoad();
    static constexpr int uploadSettingsQuestion = 2000;

    // The full-screen dish viewer, the background music and the dish video.
    FullImageView* fullImageView() const;
    MovieView* movieView() const;
    // The viewer opens on the selected dish when it has a picture.
    void selectFees();
    void selectFeesWithFlipperFold() { selectFees(); }
    void closeFromFullImage() override;
    void inquireChooseFromFullImage() override;
    void jumpFeesFromFullImage() override;
    void clickweiboFromFullImage() override;
    void clickCallWaiterButton() override;
    void moviewButtonClickDelgate() override;
    // The dish goes to the messaging service through the application delegate.
    void sendWeiXinWithMessage(const QString& message, int sendMode) override;
    // The dish sharing screen (RootViewControllerShare.cpp): one at a time,
    // over everything, large enough for either orientation.
    WeiboViewController* weiboViewController() const;
    void closeWeibo() override;
    void movieViewCancelButtonClickDelegate() override;
    // Plays (resuming where it stopped) when asked and "音乐状态" is on; pauses otherwise.
    void playMusicWithStatic(bool play);
    // The last "暂无视频!" alert.
    const platform::Alert& moviewAlertView() const { return m_moviewAlertView; }

    // Opens a fresh waiter login panel in place of any open one.
    void loggingin();
    // The table states are fetched (drawn at random in show mode) and the
    // table board reloads or opens.
    void refreshWithDeskStatus() override;
    void refreshDeskStatic();
    // DeskStatusSource: the table board's requests.
    void closeWithDeskStatus() override;
    void returnOperationWithOper(const QString& oper, const QString& p1, const QString& p2, const QString& p3,
                                 const QString& p4, const QString& p5) override;
    void theDeskAddFees(const QString& deskCode) override;
    // The table board from the category home screen and the show-mode login.
    void openationFormFlipperType() override;
    // The layout editor opens anew, in place of one still open; without any
    // dish it opens hidden, showing where to download (RootViewControllerPageSettings.cpp).
    void refreshData();
    PageSettingsView* pageSettingsView() const;
    // PageSettingsSource: -1 closes the editor (with none open the cover is
    // built again), a positive value closes it and uploads, others do nothing.
    void closeWithPageSettings(int value) override;
    // The other-settings page over the editor, framed by the orientation lock.
    void otherSetWithPageSettings() override;
    OtherSetView* otherSetView() const;
    // OtherSetDelegate: the page goes; the category picture timer starts
    // again (once) when "目录动画" is 0.
    void closeOtherSetView() override;
    void downloadWithMode(int mode) override;
    // The upload of the layout copy that leaving the editor asks for.
    void uploadPageSettings();

    // LoginSource, and the waiter login behind it ("DL").
    void loginUser(const QString& user, const QString& password) override;
    void loginClose() override;
    // The sold-out and limited-stock refresh ("GQ").
    void guqingxianling();
    // Opens the waiter-call list.
    void hujiaoFWY();
    // The list's answer: a call text, or empty when it was closed without one ("KHFW").
    void selectCallWaiter(const QString& text) override;
    // One dish's pictures fetched again (mode 1 "%@.jpg", 2 "h%@.jpg", 3 both).
    void downImageWithFeesName(const QString& feesCode, int mode) override;

    // The progress overlay of a server operation. Show mode has no server:
    // an operation answers on the spot there, in a branch at its own start,
    // as setPassWordFlipperSlide does, before any overlay or link is made.
    // With retry the controller hears the overlay's retry and skip buttons.
    void openLockView(const QString& state, bool showAVT, bool retry = false);
    void closeLockView();
    void beginWorkWithSender(const QString& sender, const QString& message) override;
    void runingWorkWithSender(const QString& sender, bool succes, const QString& message) override;
    void endWorkWithSender(const QString& sender, bool succes, const QString& message) override;
    void againConnWorkWithMessage() override;
    // LockDelegate: the overlay's retry and skip buttons.
    void clickShowReDownLoadButton(bool retry) override;
    // The answer to the question asked after a menu download, by its tag.
    void alertView(int tag, int buttonIndex);

    // The question after a menu download that found new or deleted dishes.
    static constexpr int newFeesQuestion = 13345;
    static constexpr int deletedFeesQuestion = 13445;

    // The bill screen (RootViewControllerBill.cpp).
    ChooseFeesView* chooseFeesView() const;
    void closeChooseFees() override;
    void chooseFeesViewCallWaiterDelegate() override;

    // The order road, temporary dishes and the table operations (RootViewControllerSend.cpp).
    // Sends the current bill: at once in show mode, else through the table
    // check ("THKX"), the open-table form when the table is not open, and the order ("DC").
    void sendChooseFeesWithDeskCode(const QString& deskCode, const QString& userCode, const QString& userPWD,
                                    const QString& manCount, const QString& billRemark,
                                    const QString& giftFlag, const QString& attorneyCode) override;
    void newTempFeesWithName(const QString& name, const QString& price, const QString& type,
                             const QString& unit) override;
    void refreshTempFeesList() override;
    void closeWithOpenDesk() override;
    void returnOpenDeskWithOper(const QString& oper, const QString& p1, const QString& p2, const QString& p3,
                                const QString& p4, const QString& p5) override;
    // The older table-operations panel goes.
    void closeOperation() override;
    // The older table-operations panel opens in place of any open one. No
    // screen offers it; the table board does its work.
    void openOperationView(const QRectF& frame, int orientation);
    OperationView* operationView() const;

    // Screens and steps that other parts of the program fill in. Each is the
    // one place where its screen opens or is told something.
    // The table board opens, framed for the orientation.
    void openDeskStatusView(const QRectF& frame, int orientation);
    // The open-table form opens for the table of "nowDeskCode".
    void openOpenDeskView(const QRectF& frame, int orientation);
    OpenDeskView* openDeskView() const;
    // The waiter-call list opens.
    void openCallWaiterView(const QRectF& frame, int orientation);
    // The open table board redraws its states.
    void refreshDeskViewForNet();
    // The open table board shows the result of a table operation.
    void deskStatusFullData(const QString& sender, bool succes, const QString& message);
    // The open older table-operations panel shows the result of a table operation.
    void operationViewFullData(const QString& sender, bool succes, const QString& message);
    // The end of an order send ("DC" or "DCSB").
    void endOrderWithSender(const QString& sender, bool succes, const QString& message);
    // The menu book redraws its pages and badges.
    void refreshlViewWithFlipperPage();
    // The bill screen refreshes, shows its temporary dishes, (un)locks their dialog.
    void chooseFeesRefreshlView();
    void chooseFeesShowTempView();
    void chooseFeesLockWithNet(bool locked);
    // The layout editor reloads its page after one dish's pictures came again.
    void pageSettingsRefreshPage();
    // The automatic menu layout, and the download of data and pictures after an upload.
    void autoMakePages();
    void autoDownLoad();
    // The steps of the automatic layout, each chained to the next through
    // the scheduler (RootViewControllerAutoLayout.cpp). N is the 1-based
    // position of the category in category order.
    void autoMakePage(int n);
    void hasImageMake123456789(const QString& typeCode);
    void hasImageMake(const QString& typeCode);
    void notImageMake(const QString& typeCode);
    void uploadStart();
    // The layout copy goes to the POS server ("UP") under a new overlay.
    void upFeesSettings();
    int autoSetTypeIndex() const { return m_autoSetTypeIndex; }
    double autoafterDelay() const { return m_autoafterDelay; }

private:
    // The first-run wipe: pictures, database file, tables, default rows.
    void wipeData();
    // The peer-link rows of every start without seeding.
    void resetPeerRows();
    void prepareMusicPlayer();
    // The rows of the two dispatch tables. pictureMode: one dish's pictures
    // are being fetched again ("FTP下载内容模式" is not "0"). A failure row
    // tells whether it answered the user.
    void endSucceeded(const QString& sender, const QString& message, bool pictureMode);
    bool endFailed(const QString& sender, const QString& message);
    void askAfterDownload(const QString& message);
    // The show-mode table states: a state from "01" to "05" for every table.
    bool drawDeskStates();
    // The dish's new line is stored and the open screens show it.
    void addFees(const EFees& dish, const QString& amount);
    void openDigitalKeyboard(const EFees& dish);
    void dropPopover();
    // An accepted order's lines go (false when the store failed: the bill
    // stays whole and locked) and the open screens follow.
    bool billAccepted(bool backToWorkingBill);
    // The order road ended before its order header went out (the table check
    // or the open-table step failed, or the form was closed).
    void orderEndedBeforeHeader();
    // Each of the screens that is open refreshes, in the order given.
    void refreshOpenScreens(std::initializer_list<Screen> screens);
    // The book opens at the first page of the category; mirror: the next
    // page change goes to a paired terminal.
    void openBookWithType(const QString& typeCode, bool mirror);
    // The finder goes, and nothing of it reaches this controller any more.
    void removeFloating();

    RootViewControllerSource* m_rootViewControllerSource = nullptr;
    OpenScreens m_screens;
    QPointer<SocketWork> m_socketWork;
    platform::HttpClient* m_http;
    std::unique_ptr<platform::MusicPlayer> m_player;
    platform::Scheduler::Id m_typeChangeTimer = 0;
    // A one-dish picture refresh that this controller started is running.
    bool m_pictureRefresh = false;
    int m_packetMode = 0;
    QPointer<platform::Popover> m_popoverController;
    // The dish the quantity keypad answers for.
    QString m_keypadFeesCode;
    platform::Alert m_moviewAlertView;
    // The book opens where a paired terminal asks.
    void openPeerBook();
    platform::Scheduler::Id m_conLockTimer = 0;
    int m_conLockFlag = 0;
    // The automatic layout: the category being laid out and the pause between steps.
    int m_autoSetTypeIndex = 0;
    double m_autoafterDelay = 0;
    // Adds one page of the style after the category's last page and places
    // the dishes on it in their order; all or nothing.
    bool autoAddPage(const QString& typeCode, int mode, const QList<ESettingsFees>& dishes, int from, int count);
    // A step that placed nothing ends the run instead of repeating for ever.
    void autoMakeFailed();
    // The next step of the run after the pause.
    void autoNext(std::function<void()> step);
    // The overlay of the run and of the upload, framed by the status bar.
    void openRunLockView();
};
