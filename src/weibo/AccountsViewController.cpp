/*
 * Shows the Weibo accounts held in the shared WeiboAccounts store and lets the user sign in,
 * remove or switch accounts. Changes go to the store, and a reload copies it into m_accounts,
 * which the row handlers index. A row without a screen name starts a user query, whose answer
 * updates the store and reloads the table once more.
 */
#include "weibo/AccountsViewController.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ToolBar.h"
#include "weibo/UserQuery.h"
#include "weibo/WeiboAccounts.h"
#include "weibo/WeiboRedaction.h"
#include "weibo/WeiboSignIn.h"
#include "weibo/WeiboSignInViewController.h"

#include <QLoggingCategory>

using platform::Button;
using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using platform::View;

namespace {
Q_LOGGING_CATEGORY(accountsScreenLog, "terminal.weibo")

const QString editTitle = QStringLiteral("Edit");
const QString doneTitle = QStringLiteral("Done");
} // namespace

AccountsViewController::AccountsViewController() : m_weiboSignIn(new WeiboSignIn(WeiboConfig::read(), this)) {
    m_weiboSignIn->setDelegate(this);
}

AccountsViewController::~AccountsViewController() {
    // as_const keeps the loop from detaching the hash, which a range loop over a non-const Qt
    // container may do.
    for (const std::shared_ptr<UserQuery>& query : std::as_const(m_userQueries))
        query->cancel();
}

AccountsViewController* AccountsViewController::present(QWidget* screen) {
    auto* controller = new AccountsViewController;
    controller->m_navigation = platform::NavigationController::presentModally(
        screen, controller, platform::NavigationController::Transition::FlipHorizontal);
    // Must come after m_navigation is set, because viewDidLoad uses it without a check to make and
    // place the bar buttons.
    controller->viewDidLoad();
    return controller;
}

void AccountsViewController::viewDidLoad() {
    m_closeButton = m_navigation->makeBarButton(QStringLiteral("Close"));
    m_addButton = m_navigation->makeSystemBarButton(platform::NavigationController::SystemItem::Add);
    connect(m_closeButton, &Button::touchUpInside, this, &AccountsViewController::close);
    connect(m_addButton, &Button::touchUpInside, this, &AccountsViewController::add);
    m_navigation->setLeftButton(m_closeButton);
    m_navigation->setRightButton(m_addButton);
    m_navigation->setTitle(QStringLiteral("Accounts"));

    m_editButton = platform::NavigationController::systemBarButton(
        platform::NavigationController::SystemItem::Edit, m_toolBar);
    connect(m_editButton, &Button::touchUpInside, this, &AccountsViewController::toggleEditing);
    m_toolBar->setItems({m_editButton});
    m_toolBar->show();
    m_tableView->reloadData();
}

void AccountsViewController::close() {
    if (m_navigation)
        m_navigation->dismiss();
}

void AccountsViewController::add() {
    // The cast gives both branches the common type QWidget*. The outcome arrives in
    // finishedWithAuth, as the constructor made this screen the delegate.
    m_weiboSignIn->signInOnViewController(m_navigation ? static_cast<QWidget*>(m_navigation) : this);
}

void AccountsViewController::toggleEditing() {
    // The table's own state decides, so mode and title flip together: the first tap starts editing
    // and shows Done, the next ends it and shows Edit.
    const bool editing = !m_tableView->isEditing();
    m_tableView->setEditing(editing);
    m_editButton->setTitle(editing ? doneTitle : editTitle);
}

void AccountsViewController::finishedWithAuth(const WeiboAuthentication& authentication,
                                              const std::optional<WeiboSignInError>& error) {
    if (error) {
        qCWarning(accountsScreenLog).noquote()
            << QStringLiteral("failed to auth: %1")
                   .arg(WeiboRedaction::redacted(
                       QStringLiteral("%1 %2").arg(error->code).arg(error->description)));
    } else {
        qCInfo(accountsScreenLog).noquote()
            << QStringLiteral("Success to auth: %1").arg(WeiboRedaction::redacted(authentication.userId));
        WeiboAccounts::shared().addAccountWithAuthentication(authentication);
    }
    // Runs after a failure too; after a success the reload reads the store again, new account
    // included.
    m_tableView->reloadData();
}

int AccountsViewController::numberOfRowsInSection(TableView*, int) {
    // The count and the rows must come from the same copy: the cell, delete and select handlers
    // look up m_accounts by row, not the live store.
    m_accounts = WeiboAccounts::shared().accounts();
    return int(m_accounts.size());
}

QWidget* AccountsViewController::cellForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    auto* cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("WeiboAccountCell"));
    if (indexPath.row < 0 || indexPath.row >= m_accounts.size())
        return cell;
    const WeiboAccount& account = m_accounts[indexPath.row];
    // The user id stands in until a name is known. Once the query has stored one, the reload takes
    // the other branch.
    if (account.screenName.isEmpty()) {
        cell->textLabel()->setText(account.userId);
        queryUser(account.userId);
    } else {
        cell->textLabel()->setText(account.screenName);
    }
    cell->setAccessoryType(account.selected ? TableViewCell::Accessory::Checkmark
                                            : TableViewCell::Accessory::None);
    return cell;
}

void AccountsViewController::queryUser(const QString& userId) {
    bool numeric = false;
    const qint64 id = userId.toLongLong(&numeric);
    // Text such as "12ab" or an empty id leaves numeric false and is not queried. The hash check
    // allows one running query per id, since each reload comes here again for a row still without
    // a name.
    if (!numeric || m_userQueries.contains(userId))
        return;
    const std::shared_ptr<UserQuery> query = UserQuery::query();
    // Stored before the query starts, so the completion block finds its entry however soon it
    // runs.
    m_userQueries.insert(userId, query);
    query->setCompletionBlock(
        [screen = QPointer<AccountsViewController>(this),
         userId](WeiboRequest*, const std::optional<User>& user, const std::optional<WeiboError>& error) {
            // The QPointer turns null when the screen is destroyed, so a late answer touches
            // nothing of it.
            if (!screen)
                return;
            screen->m_userQueries.remove(userId);
            if (!user) {
                const QString text =
                    error ? QStringLiteral("%1 %2 %3").arg(error->domain).arg(error->code).arg(error->message)
                          : QString();
                qCWarning(accountsScreenLog).noquote()
                    << QStringLiteral("UserQuery error: %1").arg(WeiboRedaction::redacted(text));
                // Leaves without a reload: the row would still lack a name and would start the
                // same query again at once.
                return;
            }
            WeiboAccounts::shared().updateProfile(userId, user->screenName, user->profileLargeImageUrl);
            screen->m_tableView->reloadData();
        });
    query->queryWithUserId(id);
}

void AccountsViewController::commitDeleteForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= m_accounts.size())
        return;
    // The store goes first, so a row count asked for while the table drops the row no longer
    // includes the account.
    WeiboAccounts::shared().removeWeiboAccount(m_accounts[indexPath.row]);
    tableView->deleteRowAtIndexPath(indexPath);
}

void AccountsViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= m_accounts.size())
        return;
    WeiboAccounts::shared().setCurrentAccount(m_accounts[indexPath.row]);
    close();
}
