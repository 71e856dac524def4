#pragma once

#include "platform/HttpClient.h"
#include "platform/Scheduler.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"
#include "weibo/ComposeViewDelegate.h"
#include "weibo/Status.h"
#include "weibo/WeiboSignInDelegate.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

namespace platform {
class Button;
class ImageView;
class Label;
class TableView;
struct TextChange;
class TextView;
} // namespace platform
class ComposeViewController;
class LockView;
class TimelineQuery;
class UserQuery;
class WeiboSignIn;
class WeiboSource;

// Shares the dish selected in the menu book as a status of the signed-in
// account: its picture and name, a text filled in from a template with a
// counter of what is left of 140, "发送", sign out and in, and below the
// account's own statuses ten to a page. Everything it starts (the delayed
// send, queries, avatar downloads) ends with it.
class WeiboViewController : public platform::View,
                            public WeiboSignInDelegate,
                            public ComposeViewDelegate,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int pageSize = 10;
    static constexpr qreal rowHeight = 100;
    static constexpr double sendDelaySeconds = 1.0;
    // Tags of the login and send buttons' picture and label.
    static constexpr int loginImageTag = 20002;
    static constexpr int loginLabelTag = 30003;
    static constexpr int sendImageTag = 40004;
    static constexpr int sendLabelTag = 50005;

    explicit WeiboViewController(QWidget* parent = nullptr);
    ~WeiboViewController() override;

    void initalizeViewsWithInterfaceOrientation(int orientation);
    void reSetFrameWithInterfaceOrientation(int orientation);
    WeiboSource* weiboSource() const { return m_weiboSource; }
    void setWeiboSource(WeiboSource* source) { m_weiboSource = source; }

    // Rotation. Whether the interface may turn to an orientation is the
    // owner's orientation lock, which it plugs in; without one every
    // orientation is allowed.
    using RotationRule = std::function<bool(int orientation)>;
    void setRotationRule(RotationRule rule) { m_rotationRule = std::move(rule); }
    // The rule applied to the orientation the device shows now.
    bool shouldAutorotate() const;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const;
    // All four orientations, as a mask with bit o set for orientation o.
    static int supportedInterfaceOrientations() { return 0b11110; }
    void willRotateToInterfaceOrientation(int orientation) {
        reSetFrameWithInterfaceOrientation(orientation);
    }
    void didRotateFromInterfaceOrientation(int) {}

    void backView();
    void loginClick();
    void sendFeesClick();
    void upPageClick();
    void downPageClick();
    void refresh();
    void composeViewControllerSend();

    void finishedWithAuth(const WeiboAuthentication& authentication,
                          const std::optional<WeiboSignInError>& error) override;
    void request(WeiboRequest* request, const QJsonDocument& reply) override;
    void request(WeiboRequest* request, const WeiboError& error) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return rowHeight;
    }

    // The message of the alert for a failed post.
    static QString messageForErrorCode(int code);
    // The filled-in template for a restaurant, an application and a dish.
    static QString templateText(const QString& restaurant, const QString& application, const QString& dish);

    int interfaceOrientation() const { return m_interfaceOrientation; }
    int nowPage() const { return m_nowPage; }
    const QList<std::shared_ptr<const Status>>& wbstatuses() const { return m_wbstatuses; }
    bool isQuerying() const { return m_query != nullptr; }
    platform::Button* returnButton() const { return m_returnButton; }
    platform::Button* loginButton() const { return m_loginButton; }
    platform::Button* sendButton() const { return m_sendButton; }
    platform::Button* upPageButton() const { return m_upPageButton; }
    platform::Button* downPageButton() const { return m_downPageButton; }
    platform::Label* titleLabel() const { return m_titleLabel; }
    platform::Label* feesNameLabel() const { return m_feesNameLabel; }
    platform::Label* testCountLabel() const { return m_testCountLabel; }
    platform::TextView* messageTextField() const { return m_messageTextField; }
    platform::ImageView* attachmentImage() const { return m_attachmentImage; }
    platform::ImageView* backview() const { return m_backview; }
    platform::TableView* pingjiaTableView() const { return m_pingjiaTableView; }
    ComposeViewController* composeViewController() const;
    LockView* lockView() const;
    WeiboSignIn* weiboSignIn() const;
    // The avatar addresses being fetched.
    QList<QString> pendingAvatars() const { return m_avatarRequests.keys(); }

private:
    void showAccountState();
    void showSignedOut();
    bool shouldChangeText(const platform::TextChange& change, const QString& before);
    void textViewDidChange();
    void removeLockView();
    void avatarFor(const User& user);
    void avatarArrived(const QString& url, const QPixmap& picture);
    // A white panel with rounded corners and a shadow over its top edge.
    platform::View* makePanel();

    WeiboSource* m_weiboSource = nullptr;
    RotationRule m_rotationRule;
    int m_interfaceOrientation = 1;
    QPointer<WeiboSignIn> m_weiboSignIn;
    platform::View* m_topView = nullptr;
    platform::ImageView* m_topimageview = nullptr;
    platform::Button* m_returnButton = nullptr;
    platform::Button* m_loginButton = nullptr;
    platform::Button* m_sendButton = nullptr;
    platform::Label* m_titleLabel = nullptr;
    platform::Label* m_feesNameLabel = nullptr;
    platform::Label* m_testCountLabel = nullptr;
    platform::View* m_inputView = nullptr;
    platform::TextView* m_messageTextField = nullptr;
    platform::View* m_attachmentFrame = nullptr;
    platform::ImageView* m_attachmentImage = nullptr;
    QPointer<ComposeViewController> m_composeViewController;
    QPointer<LockView> m_lockView;
    platform::Scheduler::Id m_pendingSend = 0;
    platform::ImageView* m_backview = nullptr;
    platform::View* m_tableShadow = nullptr;
    platform::TableView* m_pingjiaTableView = nullptr;
    QList<std::shared_ptr<const Status>> m_wbstatuses;
    std::shared_ptr<TimelineQuery> m_query;
    std::shared_ptr<UserQuery> m_userQuery;
    int m_nowPage = 1;
    platform::Button* m_upPageButton = nullptr;
    platform::Button* m_downPageButton = nullptr;
    // The text as last accepted, to cut a paste that would pass the limit.
    QString m_acceptedText;
    // Avatars by address, fetched once; a null picture where none came.
    QHash<QString, QPixmap> m_avatars;
    QHash<QString, platform::HttpClient::RequestId> m_avatarRequests;
};
