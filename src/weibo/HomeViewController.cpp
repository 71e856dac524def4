/*
 * Shows a timeline as a table and keeps it in step with one query at a time. Presenting builds the
 * bars and then runs viewDidAppear, which either opens the account list or starts a refresh. The
 * table has no state of its own: the row count and the cells are worked out from m_query,
 * m_failedToLoad and m_statuses, so each change to these is followed by reloadData. When the
 * account list is dismissed, viewDidAppear runs again and picks up the account then current.
 */
#include "weibo/HomeViewController.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ToolBar.h"
#include "weibo/AccountsViewController.h"
#include "weibo/ComposeViewController.h"
#include "weibo/TimelineQuery.h"
#include "weibo/WeiboAccounts.h"

using platform::Button;
using platform::IndexPath;
using platform::NavigationController;
using platform::TableView;
using platform::TableViewCell;

HomeViewController::HomeViewController() = default;

HomeViewController::~HomeViewController() {
    if (m_query)
        m_query->cancel();
}

HomeViewController* HomeViewController::present(QWidget* screen) {
    auto* controller = new HomeViewController;
    // The navigation must be stored before viewDidLoad, which makes its bar buttons from it.
    controller->m_navigation = NavigationController::presentModally(screen, controller);
    controller->viewDidLoad();
    controller->viewDidAppear();
    return controller;
}

AccountsViewController* HomeViewController::accountsViewController() const {
    return m_accounts;
}

ComposeViewController* HomeViewController::composeViewController() const {
    return m_compose;
}

void HomeViewController::viewDidLoad() {
    m_refreshButton = m_navigation->makeSystemBarButton(NavigationController::SystemItem::Refresh);
    m_composeButton = m_navigation->makeSystemBarButton(NavigationController::SystemItem::Compose);
    connect(m_refreshButton, &Button::touchUpInside, this, &HomeViewController::refresh);
    connect(m_composeButton, &Button::touchUpInside, this, &HomeViewController::compose);
    m_navigation->setLeftButton(m_refreshButton);
    m_navigation->setRightButton(m_composeButton);

    m_accountsButton = m_toolBar->makeButton(QStringLiteral("Accounts"));
    m_accountsButton->resize(90, m_accountsButton->height());
    connect(m_accountsButton, &Button::touchUpInside, this,
            &HomeViewController::displayAccountsViewController);
    m_toolBar->setItems({m_accountsButton});
    m_toolBar->show();
}

void HomeViewController::viewDidAppear() {
    // Read anew at each appearance, since the current account may have changed in the account
    // list.
    const std::optional<WeiboAccount> account = WeiboAccounts::shared().currentAccount();
    if (!account) {
        displayAccountsViewController();
        return;
    }
    m_navigation->setTitle(account->screenName);
    refresh();
}

void HomeViewController::displayAccountsViewController() {
    // A list still on screen is kept, so a tap on the button and an expired session together do
    // not stack two. One that is already dismissed but not yet deleted does not count.
    if (m_accounts && !m_accounts->navigation()->isDismissed())
        return;
    m_accounts = AccountsViewController::present(m_navigation);
    // The timeline shows again when the list goes, and so appears anew.
    connect(m_accounts->navigation(), &NavigationController::dismissed, this,
            &HomeViewController::viewDidAppear, Qt::QueuedConnection);
}

void HomeViewController::refresh() {
    // The running query is cancelled and dropped first, so that at most one is held and an older
    // answer cannot fill the new list.
    if (m_query) {
        m_query->cancel();
        m_query.reset();
    }
    m_statuses.clear();
    m_failedToLoad = false;
    m_query = TimelineQuery::query();
    // The block holds the screen weakly, as it may be gone when the answer comes. The raw query
    // pointer is only compared, never followed.
    m_query->setCompletionBlock(
        [home = QPointer<HomeViewController>(this),
         query = m_query.get()](WeiboRequest* request, const std::optional<TimelineQuery::Statuses>& statuses,
                                const std::optional<WeiboError>&) {
            // An answer from a query that a later refresh has replaced is ignored; otherwise it
            // would end the newer query's loading state.
            if (!home || home->m_query.get() != query)
                return;
            bool expired = false;
            if (statuses) {
                home->m_statuses.append(*statuses);
                home->m_failedToLoad = false;
            } else {
                home->m_failedToLoad = true;
                expired = request && request->sessionDidExpire();
            }
            // Must come before reloadData: while m_query is set the table shows its single
            // "Loading..." row and not the statuses.
            home->m_query.reset();
            home->m_tableView->reloadData();
            if (expired)
                home->displayAccountsViewController();
        });
    m_query->queryTimeline(0, timelineCount);
    // Brings up the "Loading..." row in place of the statuses cleared above.
    m_tableView->reloadData();
}

void HomeViewController::compose() {
    m_compose = new ComposeViewController;
    m_compose->setStatusText(QStringLiteral("ssssssssss👍"));
    m_compose->presentModallyOver(m_navigation);
}

// Loading and failure each take one row for their message; a timeline that loaded empty has none.
int HomeViewController::numberOfRowsInSection(TableView*, int) {
    if (m_query || m_failedToLoad)
        return 1;
    return int(m_statuses.size());
}

// Tests the states in the same order as numberOfRowsInSection, so that the single row gets the
// right message. A row outside the list gives a cell without text.
QWidget* HomeViewController::cellForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    auto* cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("Cell"));
    if (m_query)
        cell->textLabel()->setText(QStringLiteral("Loading..."));
    else if (m_failedToLoad)
        cell->textLabel()->setText(QStringLiteral("Failed to load..."));
    else if (indexPath.row >= 0 && indexPath.row < m_statuses.size())
        cell->textLabel()->setText(m_statuses[indexPath.row]->text);
    return cell;
}
