#pragma once

#include "weibo/WeiboAccount.h"
#include "weibo/WeiboListScreen.h"
#include "weibo/WeiboSignInDelegate.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <memory>

namespace platform {
class Button;
class NavigationController;
} // namespace platform
class UserQuery;
class WeiboSignIn;

// The list of the accounts signed in on this terminal: "Close" on the left,
// add (a new sign-in) on the right, the tool bar's edit button for deleting.
// A tap makes an account current and closes the list. Portrait only.
class AccountsViewController : public WeiboListScreen, public WeiboSignInDelegate {
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 52;

    // Makes the list and presents it in its navigation bar over the screen,
    // with the flip.
    static AccountsViewController* present(QWidget* screen);
    // Cancels the user queries still running for its rows.
    ~AccountsViewController() override;

    void close();
    void add();
    static bool shouldAutorotateToInterfaceOrientation(int orientation) { return orientation == 1; }

    void finishedWithAuth(const WeiboAuthentication& authentication,
                          const std::optional<WeiboSignInError>& error) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return true; }
    void commitDeleteForRowAtIndexPath(platform::TableView* tableView,
                                       const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return rowHeight;
    }
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

    platform::NavigationController* navigation() const { return m_navigation; }
    platform::Button* closeButton() const { return m_closeButton; }
    platform::Button* addButton() const { return m_addButton; }
    platform::Button* editButton() const { return m_editButton; }
    WeiboSignIn* weiboSignIn() const { return m_weiboSignIn; }
    // The user ids whose names are being fetched.
    QList<QString> pendingUserQueries() const { return m_userQueries.keys(); }

private:
    AccountsViewController();
    void viewDidLoad();
    void toggleEditing();
    // Fetches the name and avatar address of an account that has none, once
    // while the list is open.
    void queryUser(const QString& userId);

    platform::NavigationController* m_navigation = nullptr;
    platform::Button* m_closeButton = nullptr;
    platform::Button* m_addButton = nullptr;
    platform::Button* m_editButton = nullptr;
    WeiboSignIn* m_weiboSignIn;
    // The accounts as the last reload read them; the rows stand for these.
    QList<WeiboAccount> m_accounts;
    QHash<QString, std::shared_ptr<UserQuery>> m_userQueries;
};
