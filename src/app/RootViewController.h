#pragma once

#include "app/LockDelegate.h"
#include "app/LoginSource.h"
#include "app/OpenScreens.h"
#include "comm/SocketWorkDelegate.h"
#include "menubook/FlipperPageDelegate.h"
#include "menubook/FlipperSlideSource.h"
#include "platform/Scheduler.h"
#include "platform/View.h"
#include "tables/CallWaiterDelegate.h"
#include "tables/DeskStatusSource.h"

#include <QPointer>
#include <memory>

class DeskStatusView;
class FlipperPage;
class FlipperSlide;
class LockView;
class LoginView;
class RootViewControllerSource;
class SocketWork;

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
// screens open in RootViewControllerServer.cpp.
class RootViewController : public platform::View,
                           public FlipperSlideSource,
                           public FlipperPageDelegate,
                           public SocketWorkDelegate,
                           public LockDelegate,
                           public LoginSource,
                           public DeskStatusSource,
                           public CallWaiterDelegate {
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

    // The cover's requests.
    void setPassWordFlipperSlide(const QString& password) override;
    void nextPageFromFlipperSlide() override;
    void logginginFormFlipperType() override;
    void connectionFormFlipperType() override;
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
    // The background music resumes as the book opens.
    void inputPageView();
    // The current page goes to a paired terminal when it is asked for.
    void gotoPageWithFoldSource();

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
    void openationFormFlipperType();
    // Where the layout editor opens.
    void refreshData();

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
    void downImageWithFeesName(const QString& feesCode, int mode);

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

    // Screens and steps that other parts of the program fill in. Each is the
    // one place where its screen opens or is told something.
    // The table board opens, framed for the orientation.
    void openDeskStatusView(const QRectF& frame, int orientation);
    // The open-table form opens for the table of "nowDeskCode".
    void openOpenDeskView(const QRectF& frame, int orientation);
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

    RootViewControllerSource* m_rootViewControllerSource = nullptr;
    OpenScreens m_screens;
    QPointer<SocketWork> m_socketWork;
    platform::HttpClient* m_http;
    std::unique_ptr<platform::MusicPlayer> m_player;
    platform::Scheduler::Id m_typeChangeTimer = 0;
    // A one-dish picture refresh that this controller started is running.
    bool m_pictureRefresh = false;
};
