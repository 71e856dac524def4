#pragma once

#include "comm/FTPWorkDelegate.h"
#include "comm/PosReply.h"
#include "comm/SocketDelegate.h"
#include "comm/SocketHelper.h"
#include "store/EPage.h"

#include <QHash>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class FTPWork;
class PageThumbnailRenderer;
class SocketWorkDelegate;
struct EFees;
struct ESettingsPage;
struct SyncStep;

// The client side of the POS protocol. Each request operation starts one POS
// operation: it records the operation's code and parameters and opens a new
// connection with the handshake "HI"; every reply whose time id matches is
// routed by its code to the step that continues the operation, until the
// delegate hears the end. An operation ends exactly once.
//
// The families of operations live in their own source files; replyRoutes()
// (SocketWorkRoutes.cpp) is the one table from reply code to handler.
class SocketWork : public QObject, public SocketDelegate, public FTPWorkDelegate {
public:
    explicit SocketWork(QObject* parent = nullptr);
    ~SocketWork() override;

    // Waiter login: "DL" with user | password | 1.1.
    void landedWithUser(const QString& user, const QString& password);
    // Check of the administrator password: "SET" with password | 1.1.
    void setWithPassword(const QString& password);
    // Starts the operation `code` with its parameters as its builder made them
    // (the common start of every request operation).
    void startOperation(const QString& code, const QString& parameters);
    // Resumes the step that a time-out suspended, from the settings rows.
    void reDownLoad();
    // Opens a new connection with the handshake.
    void hai();

    // The two parts of a time id: the device identifier, then HHmmssSSS and a digit 0-8.
    QString localId() const;
    QString timePoint() const;

    SocketWorkDelegate* socketWorkDelegate() const { return m_socketWorkDelegate; }
    void setSocketWorkDelegate(SocketWorkDelegate* delegate) { m_socketWorkDelegate = delegate; }
    SocketHelper& sockethelper() { return m_sockethelper; }

    // The operation state, for the application controller and tests.
    const QString& operationStart() const { return m_operationStart; }
    const QString& parameterStart() const { return m_parameterStart; }
    const QString& operationing() const { return m_operationing; }
    const QString& parametering() const { return m_parametering; }
    const QString& timeId() const { return m_timeId; }
    int outTime() const { return m_outTime; }
    const QString& interSysComProtocol() const { return m_interSysComProtocol; }
    bool isReDown() const { return m_isReDown; }
    bool isRunning() const { return m_phase == Phase::Running; }
    bool isSuspended() const { return m_phase == Phase::Suspended; }
    // The store lost pages of the running operation (a commit forced from
    // outside, as on the return to the foreground, failed): it ends with
    // "数据保存失败, 请重新下载".
    void storeFailed();

    // SocketDelegate
    void connected(const QString& description) override;
    void connectErrorWithSender(const QString& sender, const QString& message) override;
    void readMessage(const QString& message) override;
    void discontinue() override;

    // The text the user sees for a connection error code; empty for "0" (no event).
    static QString connectErrorText(const QString& code);

    // ---- Orders, table operations, list refreshes, layout upload ----
    // Order sending (SocketWorkOrder.cpp). The send form's values travel in the
    // settings rows "nowDeskCode" .. "nowAttorneyCode"; of the arguments only
    // the table code is used.
    void lookDeskStaticWithDeskCode(const QString& deskCode, const QString& userCode, const QString& userPWD,
                                    const QString& manCount, const QString& billRemark,
                                    const QString& giftFlag, const QString& attorneyCode);
    // The order header on the connection that is open now, without a handshake.
    void startSendFees();
    // The order as an operation of its own, from its arguments.
    void sendBillWithDeskCode(const QString& deskCode, const QString& userCode, const QString& userPWD,
                              const QString& manCount, const QString& billRemark, const QString& giftFlag,
                              const QString& attorneyCode);
    // Table operations and bill query (SocketWorkTables.cpp): the code and up to five values.
    void operationWithOper(const QString& oper, const QString& pragma1 = QString(),
                           const QString& pragma2 = QString(), const QString& pragma3 = QString(),
                           const QString& pragma4 = QString(), const QString& pragma5 = QString());
    // List refreshes and waiter call (SocketWorkLists.cpp).
    void reLoadDeskStatic();
    void refreshGuQingFeesList();
    void refreshXianLiangFeesList();
    void refreshTempFeesList();
    void newTempFeesWithName(const QString& name, const QString& price, const QString& type,
                             const QString& unit);
    void huJiaoFuWuYuanWithCode(const QString& code, const QString& aValue);
    // Layout upload (SocketWorkUpload.cpp).
    void upSettings();

    // ---- Menu download (SocketWorkDownload.cpp) ----
    // "DOWN": replaces the menu and service data with the server's, step by
    // step; mode 1 data only, any other mode data and pictures.
    void downLoadWithMode(int mode);
    // The successful end of a menu download.
    void showUserDownLoadOver();
    // Sends a request of the running step on the open connection.
    void delaySendMessage(const QString& request);
    // Seconds between the closing request of a download and what follows it.
    double resetImageTime() const { return m_resetImageTime; }

    // ---- Picture download (SocketWorkPictures.cpp) ----
    // One step of building the picture list of a menu download; each step
    // schedules the next, the last starts the download.
    void downLoadImage();
    // The menu download's quick probe of the FTP server: a one-name download
    // whose result is ignored, beside which the listing probe of a new
    // FTPWork runs.
    void startFtpProbe();
    // The pictures of one dish again (mode 1 "%@.jpg", 2 "h%@.jpg", 3 both),
    // for the layout editor; ends with the resizing of the dish's page.
    void downImageWithFeesName(const QString& feesCode, int mode);
    // The user's answer after a failed picture: retry (YES) or skip (NO).
    void downLoadFailed(bool retry);

    FTPWork* ftpwork() const { return m_ftpwork.get(); }
    // FTP port of the FTPWork created later; tests use a free one.
    void setFtpPort(int port) { m_ftpPort = port; }
    // The layout editor's page view, which draws the page thumbnails.
    void setPageThumbnailRenderer(PageThumbnailRenderer* renderer) { m_pageThumbnailRenderer = renderer; }
    bool istestxml() const { return m_istestxml; }
    const QStringList& ftpdownloadarray() const { return m_ftpdownloadarray; }

    // FTPWorkDelegate
    void FTPListingError(const QString& message) override;
    void FTPDownLoadIngSender(const QString& sender, bool succes, const QString& message) override;
    void FTPDownLoadEnd() override;
    void FTPDownLoadError() override;

    // ---- Picture resizing and page thumbnails (SocketWorkResize.cpp) ----
    // One picture stretched to size; source and target may be the same file.
    void resetImageSizeWithFromPath(const QString& fromPath, const QString& toPath, const QSizeF& size);
    // The dish's "f", "fh" and "fa" pictures for the slot sizes V and H.
    void resetImageSizeWithEFees(const EFees& fees, QSizeF sizeV, QSizeF sizeH);
    // The dish in that slot resized; flag 1 keeps V portrait and H landscape.
    void resetOneImageSizes(const QString& pageCode, int pageMode, int slot, int flag);
    // Schedules the slots of the page; returns the time units to wait.
    int resetImageSizes(const EPage& page);
    void resetImages();
    void resetAFeesImage();
    void createSettingsPageImage(const ESettingsPage& page);

private:
    enum class Phase { Idle, Running, Suspended };
    // A handler returns false when the reply lacks what it needs; the operation
    // then ends as a communication failure.
    using ReplyHandler = bool (SocketWork::*)(const PosReply&);
    static const QHash<QString, ReplyHandler>& replyRoutes();

    // Core and handshake (SocketWork.cpp).
    bool replyHandshake(const PosReply& reply);
    bool replyLogin(const PosReply& reply);
    // A reply that only confirms the request in flight; nothing follows from it.
    bool replyAcknowledged(const PosReply& reply);

    // Shared by every family.
    void renewTimeId();
    void sendPlainRequest();
    void sendParameterRequest();
    void beginWork(const QString& message);
    void runingWork(bool succes, const QString& message);
    void endWork(bool succes, const QString& message, const QString& sender = QString());
    void failCommunication();
    // Ends the operation with "数据保存失败, 请重新下载".
    void failStore();

    // ---- Orders, table operations, list refreshes, layout upload ----
    // Order road (SocketWorkOrder.cpp).
    bool replyDeskCheck(const PosReply& reply);
    bool replyOrder(const PosReply& reply);
    // Sends the request in flight with a closing "^", every "^^" made one "^":
    // the form of the pages of order lines and picked lines.
    void sendRecordPageRequest();
    // Ends the operation as refused with the message in that field; false
    // when the reply has no such field.
    bool endRefused(const PosReply& reply, int messageField, const QString& sender = QString());
    // Table operations and bill query (SocketWorkTables.cpp).
    bool replySimple(const PosReply& reply);
    bool replyOpenDesk(const PosReply& reply);
    bool replyPickedLines(const PosReply& reply);
    bool replyBillQuery(const PosReply& reply);
    bool replyBillQueryPage(const PosReply& reply);
    bool replyTextLines(const PosReply& reply);
    // List refreshes and waiter call (SocketWorkLists.cpp).
    bool replyDeskStates(const PosReply& reply);
    bool replyDeskStatesPage(const PosReply& reply);
    bool replySoldOut(const PosReply& reply);
    bool replySoldOutPage(const PosReply& reply);
    bool replyLimited(const PosReply& reply);
    bool replyLimitedPage(const PosReply& reply);
    bool replyTempFees(const PosReply& reply);
    bool replyTempFeesPage(const PosReply& reply);
    bool replyNewTempFees(const PosReply& reply);
    // Asks for the records first..last of a list under the current time id.
    void askForPage(const QString& pageCode, int first, int last);
    // Makes `code` the request in flight, with the operation's parameters
    // and a new time id.
    void startStep(const QString& code);
    // The first answer of a list: accepted, it runs `accepted` and asks for
    // the first page of the list (its code followed by "_").
    bool replyListStart(const PosReply& reply, int pageSize, const std::function<void()>& accepted = {});
    // A page of a list: stores each whole record of `width` fields (from its
    // first field `base`, k counting from 0), asks for the next range after a
    // full page, and otherwise lets `finish` end the list.
    bool replyListPage(const PosReply& reply, int pageSize, int width,
                       const std::function<void(int base, int k)>& store,
                       const std::function<void()>& finish);
    // Layout upload (SocketWorkUpload.cpp).
    bool replyUploadStart(const PosReply& reply);
    bool replyUploadRange(const PosReply& reply);
    bool replyUploadEnd(const PosReply& reply);

    // ---- Menu download (SocketWorkDownload.cpp) ----
    bool replySyncStep(const PosReply& reply);
    bool replySyncPlain(const SyncStep& step, const PosReply& reply);
    bool replySyncPage(const SyncStep& step, const PosReply& reply);
    // Writes a page's records into the download's batch.
    void storePage(const SyncStep& step, const PosReply& reply, qsizetype records, int first);
    void startSyncStep(const SyncStep& step);
    // Commits the stored pages; when that fails the download ends with a
    // message to download again, and false is returned.
    bool commitStoredPages();
    void endSyncChain();
    // Where a download with pictures hands over to the picture download.
    void startPictureDownload();
    // Runs fn after `seconds` unless the request in flight has changed meanwhile
    // (a new operation, a time-out).
    void callAfterInStep(double seconds, std::function<void()> fn);

    QString m_operationStart;
    QString m_parameterStart;
    QString m_operationing;
    QString m_parametering;
    QString m_timeId;
    int m_outTime = 10;
    QString m_interSysComProtocol;
    bool m_isReDown = false;
    Phase m_phase = Phase::Idle;
    int m_pagesSinceCommit = 0;
    SocketHelper m_sockethelper;
    SocketWorkDelegate* m_socketWorkDelegate = nullptr;

    // Picture download and resizing.
    void ensureFtpWork();
    bool picturesRunning() const;
    void endPictureWork(bool succes, const QString& message);
    // The page pictures "p%d.jpg" and "ph%d.jpg" resized in place.
    void resetPagePictures();
    void scheduleUnits(double units, std::function<void()> step);

    std::unique_ptr<FTPWork> m_ftpwork;
    int m_ftpPort = 21;
    PageThumbnailRenderer* m_pageThumbnailRenderer = nullptr;
    QStringList m_ftpdownloadarray;
    int m_downImageIndex = 0;
    bool m_istestxml = false;
    bool m_pictureRefresh = false;
    double m_resetImageTime = 0.2;
    int m_resetImageGroupNumber = 0;
    QList<EPage> m_pageArray;
    int m_resetImageCount = 0;
    int m_resetImageIndex = 0;
};
