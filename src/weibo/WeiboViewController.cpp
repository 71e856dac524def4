/*
 * Lets the user post a status about the selected dish and page through a timeline of statuses. The
 * views are built once and then placed by hand for each orientation. Signing in stores the
 * account, fetches its profile if the name is unknown and then loads the list; sending goes
 * through a hidden ComposeViewController behind a LockView, and its answer arrives in one of the
 * two request methods. The timeline, the profile and the avatars arrive asynchronously, so their
 * completions hold a QPointer to the screen and do nothing once it is gone.
 */
#include "weibo/WeiboViewController.h"

#include "overlay/LockView.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/DropShadow.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TextView.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"
#include "weibo/ComposeViewController.h"
#include "weibo/StatusText.h"
#include "weibo/TimelineQuery.h"
#include "weibo/UserQuery.h"
#include "weibo/WeiboAccounts.h"
#include "weibo/WeiboCell.h"
#include "weibo/WeiboRequest.h"
#include "weibo/WeiboSignIn.h"
#include "weibo/WeiboSignInViewController.h"
#include "weibo/WeiboSource.h"

#include <QGuiApplication>
#include <QTextCursor>

using platform::Button;
using platform::ImageView;
using platform::IndexPath;
using platform::Label;
using platform::TableView;
using platform::View;

namespace {

const QString selectedDish = QStringLiteral("当前选择菜品编号");

// Orientations 1 and 2 are the upright ones; every other number, 0 included, is laid out as
// landscape.
bool isPortrait(int orientation) {
    return orientation == 1 || orientation == 2;
}

// A button of a picture and a label over it, both filling it and leaving
// the touches to the button.
Button* pictureButton(QWidget* parent, const QString& picture, int pictureTag, int labelTag,
                      const QString& title) {
    // No frames are set here: fillButton sizes the button together with its children. The tags are
    // how the label is found again later, when its text has to change.
    auto* button = new Button(parent);
    auto* image = new ImageView(button);
    image->setImageNamed(picture);
    View::setTag(image, pictureTag);
    auto* label = new Label(title, button);
    label->setFont(platform::Fonts::system(23));
    label->setTextColor(Qt::white);
    label->setTextAlignment(Qt::AlignHCenter);
    View::setTag(label, labelTag);
    View::setTouchable(image, false);
    View::setTouchable(label, false);
    return button;
}

void fillButton(Button* button, const QRectF& frame) {
    View::setFrame(button, frame);
    // Children are placed relative to the button, so their frame starts at 0,0: a button at 685,12
    // of 70 by 35 gives its picture and label 0,0,70,35.
    const QRectF inside(QPointF(0, 0), frame.size());
    for (QWidget* child : button->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        View::setFrame(child, inside);
}

} // namespace

WeiboViewController::WeiboViewController(QWidget* parent) : View(parent) {}

WeiboViewController::~WeiboViewController() {
    // The table is a child widget and is destroyed only after this body has run, when the data
    // source and delegate parts of the screen are already gone, so both links are cut first.
    if (m_pingjiaTableView) {
        m_pingjiaTableView->setDataSource(nullptr);
        m_pingjiaTableView->setDelegate(nullptr);
    }
    if (m_query)
        m_query->cancel();
    if (m_userQuery)
        m_userQuery->cancel();
    platform::Scheduler::cancel(m_pendingSend);
    // The avatar downloads run on the client shared by the requests, which does not go with this
    // screen, so each is cancelled by its id.
    for (const platform::HttpClient::RequestId id : std::as_const(m_avatarRequests))
        WeiboRequest::http().cancel(id);
}

ComposeViewController* WeiboViewController::composeViewController() const {
    return m_composeViewController;
}

LockView* WeiboViewController::lockView() const {
    return m_lockView;
}

WeiboSignIn* WeiboViewController::weiboSignIn() const {
    return m_weiboSignIn;
}

QString WeiboViewController::templateText(const QString& restaurant, const QString& application,
                                          const QString& dish) {
    // The three texts are filled in by one arg call, so a restaurant name that itself holds "%2"
    // stays as it is; chained calls would replace it with the next text.
    return QStringLiteral("今天在#%1#，用#%2#点了#%3#，感觉👍。有机会大家来尝尝!")
        .arg(restaurant, application, dish);
}

// Codes outside the table share one general text: 20019 gives its own message, while 99999 gives
// "系统错误".
QString WeiboViewController::messageForErrorCode(int code) {
    static const QHash<int, QString> messages = {
        {2, QStringLiteral("网络连接超时")},
        {10002, QStringLiteral("微博暂停服务")},
        {10009, QStringLiteral("微博服务器系统繁忙")},
        {10010, QStringLiteral("微博服务器任务超时")},
        {20008, QStringLiteral("发布的内容为空")},
        {20014, QStringLiteral("微博服务器繁忙，请在试一次")},
        {20015, QStringLiteral("账号、IP或应用非法，暂时无法发送")},
        {20016, QStringLiteral("发布的内容过于频繁")},
        {20017, QStringLiteral("发布了相似的信息")},
        {20018, QStringLiteral("发布的内容包含非法网址")},
        {20019, QStringLiteral("发布了相同的信息")},
        {20020, QStringLiteral("发布的内容包含广告信息")},
        {20021, QStringLiteral("发布的内容包含非法内容")},
        {20111, QStringLiteral("不能发布相同的微博")},
    };
    return messages.value(code, QStringLiteral("系统错误"));
}

View* WeiboViewController::makePanel() {
    auto* panel = new View(this);
    panel->setBackgroundColor(Qt::white);
    panel->setCornerRadius(10);
    // The shadow object is not kept in a variable because it is made with the panel as its first
    // argument and is not needed again here.
    new platform::DropShadow(panel, QColor(0, 0, 0, 77), QPointF(0, -2), 2, 10);
    return panel;
}

// Siblings made later lie above earlier ones, so the backdrop comes first and each white panel is
// made before the text or table that lies on it. The account state, the counter and the list are
// filled in only after the views they write to exist, and the layout comes last because it places
// all of them.
void WeiboViewController::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    // A square of 1024 covers both layouts, as landscape is 1024 wide and the portrait backdrop
    // reaches down to 54 + 950 = 1004.
    View::setFrame(this, QRectF(View::frame(this).topLeft(), QSizeF(1024, 1024)));
    m_nowPage = 1;
    m_wbstatuses.clear();

    m_backview = new ImageView(this);
    m_topView = new View(this);
    m_topimageview = new ImageView(m_topView);
    m_topimageview->setImageNamed(QStringLiteral("pagesettingtopimage.png"));

    m_returnButton = new Button(m_topView);
    auto* back = new ImageView(m_returnButton);
    back->setImageNamed(QStringLiteral("chooseBack.png"));
    View::setFrame(back, QRectF(12, 0, 32, 32));
    auto* backTitle = new Label(QStringLiteral("返回"), m_returnButton);
    backTitle->setFont(platform::Fonts::system(15));
    backTitle->setTextColor(Qt::white);
    backTitle->setTextAlignment(Qt::AlignHCenter);
    View::setFrame(backTitle, QRectF(0, 27, 56, 20));
    View::setTouchable(back, false);
    View::setTouchable(backTitle, false);
    connect(m_returnButton, &Button::touchUpInside, this, &WeiboViewController::backView);

    m_titleLabel = new Label(m_topView);
    m_titleLabel->setFont(platform::Fonts::system(25));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setTextAlignment(Qt::AlignHCenter);

    const QString code = DBSetting::value(selectedDish);
    m_attachmentFrame = new View(this);
    m_attachmentFrame->setCornerRadius(10);
    m_attachmentFrame->setClipsToBounds(true);
    m_attachmentImage = new ImageView(m_attachmentFrame);
    m_attachmentImage->setImage(QPixmap::fromImage(ComposeViewController::selectedDishPicture()));

    m_inputView = makePanel();

    // With no dish selected the store is not asked, and an unknown code gives no dish either; in
    // both cases the name is empty in the template and in the label.
    const std::optional<EFees> dish = code.isEmpty() ? std::nullopt : DBFees::findCode(code);
    const QString dishName = dish ? dish->name : QString();
    m_messageTextField = new platform::TextView(this);
    m_messageTextField->setFrameShape(QFrame::NoFrame);
    m_messageTextField->setFont(platform::Fonts::named(QStringLiteral("Helvetica"), 19));
    m_messageTextField->setTextColor(QColor::fromRgbF(0.25, 0.25, 0.25));
    m_messageTextField->setBackgroundColor(Qt::transparent);
    m_messageTextField->setText(templateText(DBSetting::value(QStringLiteral("酒店名称")),
                                             QGuiApplication::applicationDisplayName(), dishName));
    // The later comparison needs a starting point: textViewDidChange finds what was typed or
    // pasted by comparing the new text with this one.
    m_acceptedText = m_messageTextField->text();
    m_messageTextField->setChangeVeto([this](const platform::TextChange& change, const QString& before) {
        return shouldChangeText(change, before);
    });
    connect(m_messageTextField, &platform::TextView::textEdited, this,
            &WeiboViewController::textViewDidChange);

    m_feesNameLabel = new Label(dishName, this);
    m_feesNameLabel->setFont(platform::Fonts::system(23));
    m_feesNameLabel->setTextColor(Qt::black);

    m_testCountLabel = new Label(this);
    m_testCountLabel->setFont(platform::Fonts::system(17));
    m_testCountLabel->setTextColor(QColor::fromRgbF(0.5, 0.5, 0.5));
    m_testCountLabel->setTextAlignment(Qt::AlignRight);

    m_loginButton = pictureButton(this, QStringLiteral("weibologin.png"), loginImageTag, loginLabelTag, {});
    connect(m_loginButton, &Button::touchUpInside, this, &WeiboViewController::loginClick);
    m_sendButton = pictureButton(this, QStringLiteral("weibologin.png"), sendImageTag, sendLabelTag,
                                 QStringLiteral("发送"));
    connect(m_sendButton, &Button::touchUpInside, this, &WeiboViewController::sendFeesClick);

    // Needs the title label and the login button with its tagged label, so it cannot move above
    // them.
    showAccountState();

    m_tableShadow = makePanel();
    m_pingjiaTableView = new TableView(this);
    m_pingjiaTableView->setBackgroundColor(Qt::white);
    m_pingjiaTableView->setAllowsSelection(false);
    m_pingjiaTableView->setFrameShape(QFrame::NoFrame);
    QPixmap separator(1, 1);
    separator.fill(QColor(224, 224, 224));
    m_pingjiaTableView->setSeparatorPattern(separator);
    m_pingjiaTableView->setDataSource(this);
    m_pingjiaTableView->setDelegate(this);

    const auto pageButton = [this](const QString& title) {
        auto* button = new Button(this);
        button->setTitle(title);
        button->setTitleColor(Qt::black);
        button->setTitleFont(platform::Fonts::system(17));
        return button;
    };
    m_upPageButton = pageButton(QStringLiteral("上一页"));
    m_upPageButton->hide();
    m_downPageButton = pageButton(QStringLiteral("下一页"));
    connect(m_upPageButton, &Button::touchUpInside, this, &WeiboViewController::upPageClick);
    connect(m_downPageButton, &Button::touchUpInside, this, &WeiboViewController::downPageClick);

    // Called once by hand so that the counter and the send button match the template before the
    // user has typed anything.
    textViewDidChange();
    if (WeiboAccounts::shared().currentAccount())
        refresh();
    reSetFrameWithInterfaceOrientation(orientation);
}

void WeiboViewController::reSetFrameWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    // Before the views are built only the orientation is remembered, since there is nothing to
    // place yet.
    if (!m_topView)
        return;
    const bool portrait = isPortrait(orientation);
    const qreal width = portrait ? 768 : 1024;
    if (portrait) {
        m_backview->setImageNamed(QStringLiteral("weibobeijing.png"));
        View::setFrame(m_backview, QRectF(0, 54, 768, 950));
        setBackgroundColor(Qt::transparent);
    } else {
        m_backview->setImageNamed(QStringLiteral("weibobeijing_h.png"));
        View::setFrame(m_backview, QRectF(0, 54, 1024, 694));
        setBackgroundColor(Qt::blue);
    }
    View::setFrame(m_topView, QRectF(0, 0, width, 54));
    View::setFrame(m_topimageview, QRectF(0, -1, width, 55));
    View::setFrame(m_returnButton, QRectF(0, 0, 56, 54));
    // The title is centred by its own width of 300: it starts at 234 on a width of 768 and at 362
    // on 1024.
    View::setFrame(m_titleLabel, QRectF((width - 300) / 2, 0, 300, 54));
    View::setFrame(m_attachmentFrame, QRectF(10, 64, 180, 180));
    View::setFrame(m_attachmentImage, QRectF(0, 0, 180, 180));
    View::setFrame(m_feesNameLabel, portrait ? QRectF(200, 64, 400, 38) : QRectF(200, 64, 600, 38));
    View::setFrame(m_testCountLabel, portrait ? QRectF(553, 64, 200, 38) : QRectF(539, 64, 200, 38));
    View::setFrame(m_inputView, portrait ? QRectF(200, 104, 558, 139) : QRectF(200, 104, 809, 139));
    View::setFrame(m_messageTextField, portrait ? QRectF(200, 104, 558, 100) : QRectF(200, 104, 814, 100));
    fillButton(m_loginButton, portrait ? QRectF(685, 12, 70, 35) : QRectF(941, 12, 70, 35));
    fillButton(m_sendButton, portrait ? QRectF(685, 204, 70, 38) : QRectF(900, 204, 70, 38));
    const QRectF table = portrait ? QRectF(10, 259, 748, 610) : QRectF(10, 259, 999, 364);
    View::setFrame(m_tableShadow, table);
    // The table is 5 shorter at the top and at the bottom than the rounded panel behind it, so the
    // panel's edge stays visible: in portrait it runs from 264 to 864 on a panel from 259 to 869.
    View::setFrame(m_pingjiaTableView, table.adjusted(0, 5, 0, -5));
    View::setFrame(m_upPageButton, portrait ? QRectF(600, 869, 70, 38) : QRectF(861, 623, 70, 38));
    View::setFrame(m_downPageButton, portrait ? QRectF(680, 869, 70, 38) : QRectF(943, 623, 70, 38));
    // A rotation while a status is being sent must resize the lock view too, or part of the screen
    // would be left uncovered.
    if (m_lockView) {
        View::setFrame(m_lockView, View::bounds(this));
        m_lockView->reSetFrameWithInterfaceOrientation(orientation);
    }
}

bool WeiboViewController::shouldAutorotate() const {
    return shouldAutorotateToInterfaceOrientation(platform::Device::instance().interfaceOrientation());
}

bool WeiboViewController::shouldAutorotateToInterfaceOrientation(int orientation) const {
    // Without a rule every orientation is allowed; a rule that is set decides alone.
    return !m_rotationRule || m_rotationRule(orientation);
}

// Brings the title and the login button in line with the accounts store, so it has to be called
// after the store has changed. The button is shown only while there is an account; without one it
// is the send button that leads to the sign-in.
void WeiboViewController::showAccountState() {
    const std::optional<WeiboAccount> account = WeiboAccounts::shared().currentAccount();
    if (!account) {
        showSignedOut();
        return;
    }
    m_titleLabel->setText(account->screenName);
    qobject_cast<Label*>(View::viewWithTag(m_loginButton, loginLabelTag))->setText(QStringLiteral("注销"));
    m_loginButton->show();
}

// Changes only what is displayed. A caller that also wants the account dropped has to sign out of
// the store itself.
void WeiboViewController::showSignedOut() {
    m_titleLabel->setText(QStringLiteral("未登录"));
    qobject_cast<Label*>(View::viewWithTag(m_loginButton, loginLabelTag))->setText(QStringLiteral("登录"));
    m_loginButton->hide();
}

void WeiboViewController::backView() {
    if (m_weiboSource)
        m_weiboSource->closeWeibo();
}

bool WeiboViewController::shouldChangeText(const platform::TextChange& change, const QString& before) {
    // Refuses only a pure insertion into a text that is already full. Anything that replaces or
    // removes characters passes, and so does a long paste into a text with one place left;
    // textViewDidChange then cuts it to size.
    return change.length > 0 || before.size() < StatusText::limit;
}

void WeiboViewController::textViewDidChange() {
    QString text = m_messageTextField->text();
    if (text.size() > StatusText::limit) {
        // A paste keeps only what still fits.
        const platform::TextChange change = platform::TextChange::between(m_acceptedText, text);
        // The room is what the limit leaves once the replaced characters are gone. With an
        // accepted text 5 short of the limit and 3 characters selected, it is 5 + 3 = 8, so a
        // paste of 12 is cut to fit 8.
        const int room = StatusText::limit - (int(m_acceptedText.size()) - change.length);
        const QString kept = StatusText::cut(change.replacement, room);
        text =
            m_acceptedText.left(change.position) + kept + m_acceptedText.mid(change.position + change.length);
        m_messageTextField->setText(text);
        QTextCursor cursor = m_messageTextField->textCursor();
        // The text was set as a whole, so the cursor is put back just behind the part of the paste
        // that was kept.
        cursor.setPosition(int(change.position + kept.size()));
        m_messageTextField->setTextCursor(cursor);
    }
    m_acceptedText = text;
    // A text longer than a status may be (a long template) is not sent as it is.
    m_sendButton->setEnabled(!text.isEmpty() && text.size() <= StatusText::limit);
    // The size counts UTF-16 units, so the 👍 of the template takes two. The number goes below zero
    // while the text is longer than the limit.
    m_testCountLabel->setText(QStringLiteral("还可以输入%1字").arg(StatusText::limit - text.size()));
}

// Serves both the login button and a send without an account. The current account is signed out
// first in either case, so showAccountState at the end shows the signed-out screen while the
// sign-in is open.
void WeiboViewController::loginClick() {
    WeiboAccounts::shared().signOut();
    // Deleting the earlier sign-in also dismisses its screen through its destructor, so two of
    // them are never open from here.
    delete m_weiboSignIn;
    m_weiboSignIn = new WeiboSignIn(WeiboConfig::read(), this);
    m_weiboSignIn->setDelegate(this);
    m_weiboSignIn->signInOnViewController(this);
    showAccountState();
}

void WeiboViewController::finishedWithAuth(const WeiboAuthentication& authentication,
                                           const std::optional<WeiboSignInError>& error) {
    if (error) {
        showSignedOut();
        return;
    }
    WeiboAccounts& accounts = WeiboAccounts::shared();
    // The account is read back from the store because the rest depends on what was really kept,
    // not on what was handed in.
    accounts.addAccountWithAuthentication(authentication);
    const std::optional<WeiboAccount> account = accounts.currentAccount();
    if (!account) {
        showSignedOut();
        return;
    }
    if (!account->screenName.isEmpty())
        return;
    bool numeric = false;
    const qint64 id = account->userId.toLongLong(&numeric);
    if (m_userQuery)
        m_userQuery->cancel();
    m_userQuery = UserQuery::query();
    // The user id is captured with the request, so the profile is stored under the account it was
    // asked for, whichever account is current when it arrives.
    m_userQuery->setCompletionBlock([screen = QPointer<WeiboViewController>(this),
                                     userId = account->userId](WeiboRequest*, const std::optional<User>& user,
                                                               const std::optional<WeiboError>&) {
        if (!screen)
            return;
        screen->m_userQuery.reset();
        if (!user) {
            // A sign-in whose profile cannot be read is not kept: the screen
            // says signed out, so nothing may be posted for the account.
            WeiboAccounts::shared().signOut();
            screen->showSignedOut();
            return;
        }
        // The store is updated first because showAccountState takes the screen name from there.
        WeiboAccounts::shared().updateProfile(userId, user->screenName, user->profileLargeImageUrl);
        screen->showAccountState();
        screen->refresh();
    });
    m_userQuery->queryWithUserId(numeric ? id : 0);
}

// Prepares the send and leaves the rest to a delayed call. Without an account it starts the
// sign-in instead, and the typed text stays in the field to be sent with another press.
void WeiboViewController::sendFeesClick() {
    if (!WeiboAccounts::shared().currentAccount()) {
        loginClick();
        return;
    }
    delete m_composeViewController;
    m_composeViewController = new ComposeViewController(this);
    m_composeViewController->setComposeViewDelegate(this);
    m_composeViewController->setStatusText(m_messageTextField->text());
    // Only the sending of this controller is used here, so it is kept hidden while the lock view
    // shows the progress.
    m_composeViewController->hide();

    delete m_lockView;
    m_lockView = new LockView(View::bounds(this), this);
    m_lockView->show();
    // Raised above its siblings, the lock view covers the buttons until removeLockView takes it
    // away when the answer comes.
    m_lockView->raise();
    m_lockView->initalizeViewsWithInterfaceOrientation(m_interfaceOrientation);
    m_lockView->updateState(QStringLiteral("发送中..."), false);
    m_lockView->lock(true, true);
    m_lockView->hideShowIP();

    // A send still waiting from an earlier press is dropped, so at most one is scheduled at a
    // time.
    platform::Scheduler::cancel(m_pendingSend);
    m_pendingSend = platform::Scheduler::callAfter(this, sendDelaySeconds, [this] {
        // The id is spent once the call runs; clearing it keeps the destructor and the next press
        // from cancelling a call that is already over.
        m_pendingSend = 0;
        composeViewControllerSend();
    });
}

void WeiboViewController::composeViewControllerSend() {
    if (m_composeViewController)
        m_composeViewController->send();
}

// Does nothing when there is no lock view, so both answers can call it without asking first.
void WeiboViewController::removeLockView() {
    if (m_lockView) {
        m_lockView->lock(false, false);
        delete m_lockView;
    }
}

void WeiboViewController::request(WeiboRequest*, const QJsonDocument&) {
    removeLockView();
    // Closing comes last because the owner may remove this screen in response, after which its
    // members must not be touched.
    if (m_weiboSource)
        m_weiboSource->closeWeibo();
}

// A failed send leaves the screen open with its text, so that the user can change it and press
// send again.
void WeiboViewController::request(WeiboRequest*, const WeiboError& error) {
    removeLockView();
    platform::Alert alert;
    alert.title = QStringLiteral("警告");
    alert.message = messageForErrorCode(error.code);
    alert.buttons = {QStringLiteral("好")};
    platform::AlertPresenter::current().show(alert);
}

// Loads the page numbered m_nowPage in place of the current list; callers change the number first.
// A query still under way is cancelled, so that quick paging does not mix two pages.
void WeiboViewController::refresh() {
    if (m_query) {
        m_query->cancel();
        m_query.reset();
    }
    m_wbstatuses.clear();
    m_query = TimelineQuery::query();
    // The raw query pointer is only compared, never followed: it tells whether the answer belongs
    // to the query that is current now. The answer to a replaced one is dropped and cannot fill
    // the list.
    m_query->setCompletionBlock([screen = QPointer<WeiboViewController>(this), query = m_query.get()](
                                    WeiboRequest*, const std::optional<TimelineQuery::Statuses>& statuses,
                                    const std::optional<WeiboError>&) {
        if (!screen || screen->m_query.get() != query)
            return;
        // A failed query adds nothing, so the table simply stays empty and no alert is shown.
        if (statuses)
            screen->m_wbstatuses.append(*statuses);
        screen->m_query.reset();
        screen->m_pingjiaTableView->reloadData();
    });
    m_query->queryUsertimelineWithPage(m_nowPage, pageSize);
    // Empties the table at once; otherwise it would keep rows for statuses that have just been
    // cleared until the answer arrives.
    m_pingjiaTableView->reloadData();
}

void WeiboViewController::downPageClick() {
    // The last page is not known here, so the number grows with every press, whatever the previous
    // page returned.
    ++m_nowPage;
    refresh();
    m_upPageButton->setVisible(m_nowPage > 1);
}

void WeiboViewController::upPageClick() {
    // Page 1 is the lowest. From page 2 this goes back to 1, reloads and hides the button; on page
    // 1 it loads nothing.
    if (m_nowPage > 1) {
        --m_nowPage;
        refresh();
    }
    m_upPageButton->setVisible(m_nowPage > 1);
}

int WeiboViewController::numberOfRowsInSection(TableView*, int) {
    // The table's row count comes straight from the list, so every change to m_wbstatuses has to
    // be followed by reloadData.
    return int(m_wbstatuses.size());
}

QWidget* WeiboViewController::cellForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    auto* cell = new WeiboCell(QStringLiteral("Cell"));
    // A row outside the list gets an empty cell rather than none, so the index below is always in
    // range.
    if (indexPath.row < 0 || indexPath.row >= m_wbstatuses.size())
        return cell;
    const Status& status = *m_wbstatuses[indexPath.row];
    QPixmap avatar;
    if (status.user) {
        // An address not seen before gives a null picture for now. The cell is made with it, and
        // avatarFor starts the download that fills it in later.
        avatar = m_avatars.value(status.user->profileImageUrl);
        avatarFor(*status.user);
    }
    cell->resetUserImage(avatar, status.text);
    return cell;
}

void WeiboViewController::avatarFor(const User& user) {
    const QString url = user.profileImageUrl;
    // One download serves every row with the same address: ten statuses of one user start a single
    // request, and an address already answered starts none.
    if (url.isEmpty() || m_avatars.contains(url) || m_avatarRequests.contains(url))
        return;
    // The list never waits: the picture fills its rows when it comes.
    const platform::HttpClient::RequestId id =
        WeiboRequest::http().get(QUrl(url), [screen = QPointer<WeiboViewController>(this),
                                             url](const platform::HttpResponse& response) {
            if (!screen)
                return;
            screen->m_avatarRequests.remove(url);
            // A failed download leaves the picture null, and it is stored all the same, so the
            // address counts as answered and is not asked for again each time the row is drawn.
            QPixmap picture;
            if (response.succeeded())
                picture.loadFromData(response.body);
            screen->avatarArrived(url, picture);
        });
    // Relies on the completion running after get has returned, as its remove would otherwise come
    // before this insert and leave the address marked as in flight.
    m_avatarRequests.insert(url, id);
}

void WeiboViewController::avatarArrived(const QString& url, const QPixmap& picture) {
    // Stored before the rows are visited, because a row without a cell at this moment takes the
    // picture from here when its cell is made.
    m_avatars.insert(url, picture);
    for (int row = 0; row < m_wbstatuses.size(); ++row) {
        const std::shared_ptr<const User>& user = m_wbstatuses[row]->user;
        if (!user || user->profileImageUrl != url)
            continue;
        // The index path is section first, then row. A row that has no cell gives null from the
        // cast and is passed over.
        if (auto* cell = qobject_cast<WeiboCell*>(m_pingjiaTableView->cellForRowAtIndexPath({0, row})))
            cell->userImage()->setImage(picture);
    }
}
