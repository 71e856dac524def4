#pragma once

#include "weibo/Status.h"
#include "weibo/WeiboListScreen.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace platform {
class Button;
class NavigationController;
} // namespace platform
class AccountsViewController;
class ComposeViewController;
class TimelineQuery;

// The statuses of the accounts the current account follows, the 20 latest:
// refresh on the left of its bar, compose on the right, "Accounts" in its
// tool bar. Without an account, or when the service refuses the token, it
// opens the account list. Portrait only.
class HomeViewController : public WeiboListScreen {
    Q_OBJECT
public:
    static constexpr int timelineCount = 20;

    // Shows the timeline in its navigation bar over the screen and lets it appear.
    static HomeViewController* present(QWidget* screen);
    // Cancels the timeline query still running.
    ~HomeViewController() override;

    void viewDidAppear();
    void refresh();
    void compose();
    void displayAccountsViewController();
    static bool shouldAutorotateToInterfaceOrientation(int orientation) { return orientation == 1; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;

    platform::NavigationController* navigation() const { return m_navigation; }
    platform::Button* refreshButton() const { return m_refreshButton; }
    platform::Button* composeButton() const { return m_composeButton; }
    platform::Button* accountsButton() const { return m_accountsButton; }
    AccountsViewController* accountsViewController() const;
    ComposeViewController* composeViewController() const;
    bool isLoading() const { return m_query != nullptr; }
    bool failedToLoad() const { return m_failedToLoad; }
    const QList<std::shared_ptr<const Status>>& statuses() const { return m_statuses; }

private:
    HomeViewController();
    void viewDidLoad();

    platform::NavigationController* m_navigation = nullptr;
    platform::Button* m_refreshButton = nullptr;
    platform::Button* m_composeButton = nullptr;
    platform::Button* m_accountsButton = nullptr;
    QList<std::shared_ptr<const Status>> m_statuses;
    bool m_failedToLoad = false;
    std::shared_ptr<TimelineQuery> m_query;
    QPointer<AccountsViewController> m_accounts;
    QPointer<ComposeViewController> m_compose;
};
