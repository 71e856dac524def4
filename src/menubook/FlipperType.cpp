/*
 * Lays out the category page, a head of function buttons above a paged grid of tiles, with a
 * footer and a help overlay, and reports taps and swipes to its FlipperTypeDelegate.
 * initalizeViewsWithInterfaceOrientation creates the views, and the layout methods then place them
 * by the stored orientation. The help captions take their places from the head and the grid, so
 * those are laid out first. m_page is the tile page in view: it sets the grid's offset, the range
 * of the picture loop, and whether a swipe turns tiles or leaves the page.
 */
#include "menubook/FlipperType.h"

#include "menubook/FlipperTypeDelegate.h"
#include "menubook/PanView.h"
#include "menubook/StaffAccess.h"
#include "menubook/TypeItemView.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/PageControl.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBSetting.h"
#include "store/DBType.h"

using platform::Animator;
using platform::Button;
using platform::Fonts;
using platform::ImageView;
using platform::Label;
using platform::View;

namespace {

// Lets captionOf find a function button's text again without a member for each label.
constexpr int captionTag = 7001;
// The 32 high icon and the 20 high caption together fill the button's height of 52.
constexpr qreal buttonWidth = 70;
constexpr qreal buttonHeight = 52;
constexpr qreal loginWidth = 50;
constexpr qreal pageControlHeight = 20;

// The text is UTF-8 and becomes a QString when its label is made; size is the font size.
struct HelpCaption {
    const char* text;
    qreal size;
};
// helpLabel1 … helpLabel8: the logo, the tiles, operations, login, waiter
// call, pairing, the bill, the dish finder.
const HelpCaption helpCaptions[8] = {
    {"企业标识", 20},   {"点击您喜欢的类别", 30},   {"餐饮软件\n 功能区", 18}, {"用户登录", 18},
    {"呼叫服务员", 18}, {"与其它苹果设备互动", 18}, {"已点菜品", 18},          {"菜品目录", 18},
};

// Decides whether the call button is made and which help picture is loaded.
bool rememberedTable() {
    return !DBSetting::value("记忆餐台号").isEmpty();
}

} // namespace

FlipperType::FlipperType(const QRectF& frame, QWidget* parent) : View(frame, parent) {
    setBackgroundColor(TypeItemView::nearWhite);
}

// Rounds up to whole pages, so the last page is filled with empty tiles. One category gives
// tilesPerPage tiles, and tilesPerPage + 1 categories give twice that many. The integer division
// must come before the multiplication.
int FlipperType::tileCountFor(int categories) {
    if (categories <= 0)
        return 0;
    return (categories + tilesPerPage - 1) / tilesPerPage * tilesPerPage;
}

// Depends on the stored orientation, so that has to be set before any layout.
QSizeF FlipperType::screenSize() const {
    return isPortrait() ? QSizeF(768, 1004) : QSizeF(1024, 748);
}

// Gives null for a null button and for one without a tagged label, so callers test the result.
Label* FlipperType::captionOf(Button* button) {
    return button ? qobject_cast<Label*>(View::viewWithTag(button, captionTag)) : nullptr;
}

// The x of 0 is provisional, as layoutHead moves the buttons that are shown. Icon and caption are
// made untouchable so that a tap on them reaches the button.
Button* FlipperType::makeFunctionButton(const QString& picture, const QString& caption) {
    auto* button = new Button(this);
    View::setFrame(button, QRectF(0, 4, buttonWidth, buttonHeight));
    auto* icon = new ImageView(button);
    icon->setImageNamed(picture);
    icon->setContentMode(ImageView::ContentMode::AspectFit);
    View::setFrame(icon, QRectF((buttonWidth - 32) / 2, 0, 32, 32));
    View::setTouchable(icon, false);
    auto* label = new Label(caption, button);
    View::setTag(label, captionTag);
    label->setFont(Fonts::system(14));
    label->setTextAlignment(Qt::AlignHCenter);
    // Black at 55 percent: 0.55 * 255 is 140.25, cut to an alpha of 140.
    label->setTextColor(QColor(0, 0, 0, int(0.55 * 255)));
    View::setTouchable(label, false);
    View::setFrame(label, QRectF(0, 32, buttonWidth, 20));
    return button;
}

// To be called once: a second call would append further tiles to m_items and break the match
// between list position and tile index. Layout comes last, because it needs the views and their
// visibility settled.
void FlipperType::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;

    m_userLogImage = new ImageView(this);
    m_userLogImage->setImageNamed(QStringLiteral("userlogo.png"));
    m_userLogImage->setContentMode(ImageView::ContentMode::AspectFit);
    m_userNameLabel = new Label(DBSetting::value("酒店名称"), this);
    m_userNameLabel->setFont(Fonts::boldSystem(22));
    m_userNameLabel->setTextColor(QColor(60, 40, 30));
    m_userNameLabel->setNumberOfLines(2);

    m_opeButton = makeFunctionButton(QStringLiteral("aButton1.png"), QStringLiteral("功能区"));
    // Operations are offered to a logged in waiter only; layoutHead closes the gap when the button
    // is hidden.
    m_opeButton->setVisible(StaffAccess::loggedIn());
    connect(m_opeButton, &Button::touchUpInside, this, &FlipperType::opeButtonClick);
    m_conButton = makeFunctionButton(QStringLiteral("aButton2-.png"), QStringLiteral("互动"));
    connect(m_conButton, &Button::touchUpInside, this, &FlipperType::conButtonClick);
    m_inquireButton = makeFunctionButton(QStringLiteral("aButton3.png"), QStringLiteral("已点"));
    connect(m_inquireButton, &Button::touchUpInside, this, &FlipperType::inquireButtonClick);
    m_lookupButton = makeFunctionButton(QStringLiteral("aButton4.png"), QStringLiteral("目录"));
    connect(m_lookupButton, &Button::touchUpInside, this, &FlipperType::lookupButtonClick);
    m_guqingxianlingButton = makeFunctionButton(QStringLiteral("aButton00111.png"), QStringLiteral("刷新"));
    m_guqingxianlingButton->hide();
    connect(m_guqingxianlingButton, &Button::touchUpInside, this, &FlipperType::guqingxianlingButtonClick);
    // Without a remembered table the pointer stays null, which both layoutHead and layoutHelp test
    // for.
    if (rememberedTable()) {
        m_hujiaoFWYButton = makeFunctionButton(QStringLiteral("aButton002.png"), QStringLiteral("呼叫"));
        connect(m_hujiaoFWYButton, &Button::touchUpInside, this, &FlipperType::hujiaoFWYButtonClick);
    }
    m_helpButton = makeFunctionButton(QStringLiteral("aButton6.png"), QStringLiteral("帮助"));
    connect(m_helpButton, &Button::touchUpInside, this, &FlipperType::helpButtonClick);

    // As a child of the bill button the badge moves and hides with it. It stays hidden until
    // refreshHeadFlipperType finds something to count.
    m_redCircleImageView = new ImageView(m_inquireButton);
    View::setTouchable(m_redCircleImageView, false);
    m_redCircleLabel = new Label(m_redCircleImageView);
    m_redCircleLabel->setFont(Fonts::boldSystem(16));
    m_redCircleLabel->setTextColor(Qt::white);
    m_redCircleLabel->setTextAlignment(Qt::AlignHCenter);
    m_redCircleImageView->hide();

    m_loginButton = new Button(this);
    m_loginImageView = new ImageView(m_loginButton);
    m_loginImageView->setImageNamed(StaffAccess::loggedIn() ? QStringLiteral("loginen.png")
                                                            : QStringLiteral("login.png"));
    View::setTouchable(m_loginImageView, false);
    View::setFrame(m_loginImageView, QRectF((loginWidth - 37) / 2, (buttonHeight - 45) / 2, 37, 45));
    connect(m_loginButton, &Button::touchUpInside, this, &FlipperType::loginButtonClick);

    m_footerLabel = new Label(DBSetting::value("版权信息"), this);
    m_footerLabel->setFont(Fonts::named(QStringLiteral("Futura"), 15));
    m_footerLabel->setTextColor(QColor(0, 0, 0, int(0.5 * 255)));
    m_footerLabel->setTextAlignment(Qt::AlignHCenter);

    // This view is a window one tile page wide. The pan view inside it is as wide as all pages
    // together and is shifted sideways, and the clipping hides the pages not in view.
    m_typeBackView = new View(this);
    m_typeBackView->setClipsToBounds(true);
    m_typePanView = new PanView(m_typeBackView);
    m_typePanView->setPanViewDelegate(this);
    const QList<EType> types = DBType::findAll();
    m_categoryCount = int(types.size());
    m_tileCount = tileCountFor(m_categoryCount);
    // Tile indexes start at 1 and tile i sits at m_items[i - 1], which the picture loop relies on.
    // Slots past the last category get no type and stay as empty tiles.
    for (int i = 1; i <= m_tileCount; ++i) {
        const std::optional<EType> type =
            i <= m_categoryCount ? std::optional<EType>(types.at(i - 1)) : std::nullopt;
        auto* item = new TypeItemView(i, type, m_typePanView);
        item->setTypeItemDelegate(this);
        m_items.append(item);
    }
    m_typePageControl = new platform::PageControl(this);
    m_typePageControl->setDotImages(QStringLiteral("selected-page.png"),
                                    QStringLiteral("unselected-page.png"));
    m_typePageControl->setBackdropColor(QColor(0, 0, 0, 90));
    // Rounded up, so one category more than a full page makes two pages; only from then on are the
    // dots shown.
    m_typePageControl->setNumberOfPages((m_categoryCount + tilesPerPage - 1) / tilesPerPage);
    m_typePageControl->setVisible(m_categoryCount > tilesPerPage);
    connect(m_typePageControl, &platform::PageControl::pageChanged, this, &FlipperType::showTilePage);

    m_helpShowButton = new Button(this);
    m_helpShowButton->hide();
    // Bound to touchDown, so the overlay closes as soon as it is touched and not on release.
    connect(m_helpShowButton, &Button::touchDown, this, &FlipperType::helpShowButtonClick);
    m_helpShowImageView = new ImageView(m_helpShowButton);
    View::setTouchable(m_helpShowImageView, false);
    for (int i = 0; i < 8; ++i) {
        auto* label = new Label(QString::fromUtf8(helpCaptions[i].text), m_helpShowButton);
        label->setFont(Fonts::boldSystem(helpCaptions[i].size));
        label->setTextColor(Qt::white);
        label->setTextAlignment(Qt::AlignHCenter);
        label->setNumberOfLines(0);
        View::setTouchable(label, false);
        m_helpLabels[i] = label;
    }

    reSetConState();
    refreshHeadFlipperType();
    reSetFrameWithInterfaceOrientation(orientation);
}

// The order matters: layoutHelp reads the frames that the other two have just set.
void FlipperType::reSetFrameWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    layoutHead();
    layoutTiles();
    layoutHelp();
}

void FlipperType::layoutHead() {
    const QSizeF screen = screenSize();
    View::setFrame(m_userLogImage, QRectF(10, 5, 50, 50));
    View::setFrame(m_loginButton, QRectF(screen.width() - loginWidth - 8, 4, loginWidth, buttonHeight));
    // The visible function buttons line up leftwards from the login button.
    qreal x = screen.width() - loginWidth - 8;
    // Listed from right to left. Missing and hidden buttons take no width. With all seven shown at
    // a width of 768, x runs from 710 down to 220. isHidden looks at the button's own flag,
    // whereas isVisible would be false for all of them while the page itself is off screen.
    for (Button* button : {m_helpButton, m_hujiaoFWYButton, m_guqingxianlingButton, m_lookupButton,
                           m_inquireButton, m_conButton, m_opeButton}) {
        if (!button || button->isHidden())
            continue;
        x -= buttonWidth;
        View::setFrame(button, QRectF(x, 4, buttonWidth, buttonHeight));
    }
    // The name gets what is left between the logo and the leftmost button: with x at 220 that is
    // 220 - 68 - 6 = 146. qMax keeps the width from going below zero.
    View::setFrame(m_userNameLabel, QRectF(68, 5, qMax<qreal>(0, x - 68 - 6), 50));
    const qreal footerHeight = isPortrait() ? 30 : 24;
    View::setFrame(m_footerLabel,
                   QRectF(0, screen.height() - footerHeight - 2, screen.width(), footerHeight));
}

// The grid has three columns upright and four in landscape. tilesPerPage has to be divisible by
// both, or the grid height would lack the last, partly filled row.
void FlipperType::layoutTiles() {
    const QSizeF screen = screenSize();
    const int columns = isPortrait() ? 3 : 4;
    const int rows = tilesPerPage / columns;
    const qreal gridHeight = rows * TypeItemView::tileHeight;
    // With no categories the pan view still gets the width of one page.
    const int pages = qMax(1, tilePageCount());
    View::setFrame(m_typeBackView, QRectF(0, headHeight, screen.width(), gridHeight));
    // Shifted by whole pages: upright, tile page 1 puts the pan view at x -768.
    View::setFrame(m_typePanView, QRectF(-m_page * screen.width(), 0, pages * screen.width(), gridHeight));
    for (TypeItemView* item : std::as_const(m_items)) {
        // The index is turned into a position from 0, then into a page and a slot k on it. Slot 4
        // upright goes to column 4 % 3 = 1, row 4 / 3 = 1; in landscape it goes to column 0, row
        // 1.
        const int position = item->indexfortype() - 1;
        const int page = position / tilesPerPage;
        const int k = position % tilesPerPage;
        View::setFrame(item, QRectF(page * screen.width() + (k % columns) * TypeItemView::tileWidth,
                                    (k / columns) * TypeItemView::tileHeight, TypeItemView::tileWidth,
                                    TypeItemView::tileHeight));
    }
    View::setFrame(m_typePageControl, QRectF(0, headHeight + gridHeight, screen.width(), pageControlHeight));
}

// Run again before each showing of the overlay, because the captions depend on which buttons are
// shown at that moment.
void FlipperType::layoutHelp() {
    const QSizeF screen = screenSize();
    View::setFrame(m_helpShowButton, QRectF(QPointF(), screen));
    View::setFrame(m_helpShowImageView, QRectF(QPointF(), screen));
    // The first digit filled in stands for the orientation, the second for a remembered table:
    // upright with a table gives helpshow112.png, landscape without one helpshow121.png.
    m_helpShowImageView->setImageNamed(
        QStringLiteral("helpshow1%1%2.png").arg(isPortrait() ? 1 : 2).arg(rememberedTable() ? 2 : 1));
    // Each caption under what it tells about, every other one a row lower so
    // that neighbours do not meet.
    const auto under = [](QWidget* target, int row) {
        // A caption is 110 wide but the buttons are 70 apart, so neighbours would overlap in one
        // row. The two rows start at 66 and 124, and the next caption in the same row is normally
        // 140 away.
        const QRectF f = View::frame(target);
        return QRectF(f.center().x() - 55, 66 + row * 58, 110, 54);
    };
    View::setFrame(m_helpLabels[0], QRectF(4, 66, 120, 54));
    // Low over the tiles, clear of the overlay picture's own texts.
    View::setFrame(m_helpLabels[1],
                   QRectF(0, headHeight + View::frame(m_typeBackView).height() - 150, screen.width(), 60));
    QRectF login = under(m_loginButton, 0);
    // The login button's centre is at 735 in a width of 768, so its caption would reach 790; it is
    // pulled back to end at 766.
    login.moveRight(qMin(login.right(), screen.width() - 2));
    View::setFrame(m_helpLabels[3], login);
    // The login caption has taken row 0, so the next one starts in row 1.
    int row = 1;
    // A button that is missing or hidden has its caption hidden and uses up no row, so the
    // alternation follows the captions really shown.
    const auto place = [&](int label, Button* target) {
        const bool shown = target && !target->isHidden();
        m_helpLabels[label]->setVisible(shown);
        if (!shown)
            return;
        QRectF f = under(target, row);
        if (f.right() > screen.width())
            f.moveRight(screen.width() - 2);
        View::setFrame(m_helpLabels[label], f);
        row = 1 - row;
    };
    // The calls go from right to left, in the order of layoutHead; another order could put
    // neighbours in the same row.
    place(4, m_hujiaoFWYButton);
    place(7, m_lookupButton);
    place(6, m_inquireButton);
    place(5, m_conButton);
    place(2, m_opeButton);
}

// Numbers 1 to 8 map to array places 0 to 7; any other number gives null.
platform::Label* FlipperType::helpLabel(int number) const {
    return number >= 1 && number <= 8 ? m_helpLabels[number - 1] : nullptr;
}

// Returns at once if the views are not made yet. The count is read from the store for the bill
// named in the settings, so this has to be called again after the bill changes.
void FlipperType::refreshHeadFlipperType() {
    if (!m_redCircleImageView)
        return;
    const int count = DBChooseFees::countBillName(DBSetting::value("已点菜品账单名称"));
    if (count <= 0) {
        m_redCircleImageView->hide();
        return;
    }
    // From 10 upwards the wider badge is used. Both end at the button's right edge: 42 + 28 and 35
    // + 35 are 70.
    const bool one = count < 10;
    m_redCircleImageView->setImageNamed(one ? QStringLiteral("redone.png") : QStringLiteral("redtwo.png"));
    const QRectF badge = one ? QRectF(buttonWidth - 28, 0, 28, 28) : QRectF(buttonWidth - 35, 0, 35, 28);
    View::setFrame(m_redCircleImageView, badge);
    View::setFrame(m_redCircleLabel, QRectF(QPointF(), badge.size()));
    m_redCircleLabel->setText(QString::number(count));
    m_redCircleImageView->setVisible(true);
}

// Without an m_peerState function the button shows as unpaired.
void FlipperType::reSetConState() {
    if (!m_conButton)
        return;
    const bool connected = m_peerState && m_peerState();
    // The icon has no member of its own, so it is found by type among the button's children.
    for (QObject* child : m_conButton->children()) {
        if (auto* icon = qobject_cast<ImageView*>(child))
            icon->setImageNamed(connected ? QStringLiteral("aButton2.png") : QStringLiteral("aButton2-.png"));
    }
    if (Label* caption = captionOf(m_conButton))
        caption->setText(connected ? QStringLiteral("断开") : QStringLiteral("互动"));
}

// Each call changes the picture of one tile. On a page with categories 1 to 3, successive calls
// change 1, 2, 3 and then 1 again.
void FlipperType::changeTypeImageLoopInFlipperType() {
    if (m_categoryCount <= 0)
        return;
    const int first = m_page * tilesPerPage + 1;
    // Capped at the category count, so the empty tiles that fill up the last page are left out.
    const int last = qMin((m_page + 1) * tilesPerPage, m_categoryCount);
    // The loop stays on the tile page shown.
    if (m_changeTypeIndex < first || m_changeTypeIndex > last)
        m_changeTypeIndex = first;
    m_items.at(m_changeTypeIndex - 1)->changeImage();
    ++m_changeTypeIndex;
    if (m_changeTypeIndex > last)
        m_changeTypeIndex = first;
}

// Reaches the tiles of all pages, so that turning the page brings up no text in the old language.
void FlipperType::refreshLanguageString() {
    for (TypeItemView* item : std::as_const(m_items))
        item->refreshLanguageString();
}

void FlipperType::showTilePage(int page) {
    const int pages = tilePageCount();
    // A page outside the range or already in view is ignored, so neither a layout nor an animation
    // runs for it.
    if (page < 0 || page >= pages || page == m_page)
        return;
    const bool forward = page > m_page;
    // Set before the page control is updated: should that raise pageChanged, the call back into
    // this method finds the page already current and returns.
    m_page = page;
    m_typePageControl->setCurrentPage(page);
    // The grid is moved to its new place first, and the push then runs over the finished layout,
    // its side chosen by the direction of travel.
    layoutTiles();
    Animator::push(m_typeBackView, forward ? Animator::Side::Right : Animator::Side::Left, pageSeconds);
}

// Direction 0 goes forward and 1 goes back; other values do nothing. Tile pages are used up first,
// and only past the last or before the first does the delegate leave this page. With two tile
// pages, a forward swipe on page 0 shows page 1, and the next one calls nextPageFormFlipperType.
void FlipperType::PanedDirection(int direction) {
    if (!m_isPan)
        return;
    if (direction == 0) {
        if (m_page + 1 < tilePageCount())
            showTilePage(m_page + 1);
        else if (m_flipperTypeDelegate)
            m_flipperTypeDelegate->nextPageFormFlipperType();
    } else if (direction == 1) {
        if (m_page > 0)
            showTilePage(m_page - 1);
        else if (m_flipperTypeDelegate)
            m_flipperTypeDelegate->previousPageFormFlipperType();
    }
}

// Neither this call nor the one to the delegate carries the chosen category.
void FlipperType::selectTypeItem() {
    if (m_flipperTypeDelegate)
        m_flipperTypeDelegate->selectTypeFormFlipperType();
}

void FlipperType::opeButtonClick() {
    if (m_flipperTypeDelegate)
        m_flipperTypeDelegate->openationFormFlipperType();
}

void FlipperType::conButtonClick() {
    if (m_flipperTypeDelegate)
        m_flipperTypeDelegate->connectionFormFlipperType();
}

void FlipperType::inquireButtonClick() {
    // Not while paired, and not where the bill is switched off.
    if (DBSetting::value("蓝牙连接状态") == QLatin1String("1") || !BaseHelper::getConSoft())
        return;
    if (m_flipperTypeDelegate)
        m_flipperTypeDelegate->inquireChooseFeesFormFlipperType();
}

void FlipperType::lookupButtonClick() {
    if (m_flipperTypeDelegate)
        m_flipperTypeDelegate->lookupFormFlipperType();
}

void FlipperType::guqingxianlingButtonClick() {
    if (m_flipperTypeDelegate)
        m_flipperTypeDelegate->guqingxianlingFormFlipperType();
}

void FlipperType::hujiaoFWYButtonClick() {
    if (m_flipperTypeDelegate)
        m_flipperTypeDelegate->hujiaoFWYFormFlipperType();
}

// The captions are placed afresh, since buttons may have been hidden since the last layout, for
// example by a log-out. Raised to the front, the overlay takes touches across the whole page.
void FlipperType::helpButtonClick() {
    layoutHelp();
    m_helpShowButton->show();
    View::bringToFront(m_helpShowButton);
}

void FlipperType::helpShowButtonClick() {
    m_helpShowButton->hide();
}

// A logged in user is asked about logging out, with no configuration check; logging in requires
// it.
void FlipperType::loginButtonClick() {
    if (StaffAccess::loggedIn()) {
        platform::Alert sheet = StaffAccess::logOutQuestion();
        // If the page is destroyed while the question is open, the QPointer turns null and the
        // answer is dropped.
        QPointer<FlipperType> self = this;
        sheet.answered = [self](int index) {
            if (self)
                self->logOutAnswered(index);
        };
        platform::AlertPresenter::current().show(sheet);
        return;
    }
    if (!StaffAccess::configured())
        return;
    if (m_flipperTypeDelegate)
        m_flipperTypeDelegate->logginginFormFlipperType();
}

// Only index 0 confirms; any other answer changes nothing.
void FlipperType::logOutAnswered(int buttonIndex) {
    if (buttonIndex != 0)
        return;
    StaffAccess::logOut();
    m_loginImageView->setImageNamed(QStringLiteral("login.png"));
    // The operations button is the leftmost of the row, so the layout that follows gives its width
    // of 70 to the name label.
    m_opeButton->hide();
    layoutHead();
}
