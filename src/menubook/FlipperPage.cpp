/*
 * Holds the menu book together: a tool bar, the page scroller, a sidebar of big categories, an
 * optional bar of small categories and a help veil. The current page, category and big category
 * live in settings rows, so a choice is made by writing the row and then calling the parts that
 * read it. A chosen category is turned into its first page number, the scroller is told to move,
 * and a moment later the number, the pages and the delegate catch up. The parts are built once;
 * the layout may run again at will, and it reads the rows afresh. Most other taps are passed on to
 * the delegate.
 */
#include "menubook/FlipperPage.h"

#include "menubook/FlipperPageDelegate.h"
#include "menubook/FlipperScrollView.h"
#include "menubook/LoopScrollSidebar.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Scheduler.h"
#include "platform/SystemSound.h"
#include "store/BaseHelper.h"
#include "store/DBBigType.h"
#include "store/DBChooseFees.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "store/DBType.h"

#include <QPainterPath>
#include <QRegion>

using platform::Button;
using platform::Fonts;
using platform::ImageView;
using platform::Label;
using platform::View;

namespace {

const QColor pageNumberColour(128, 0, 0);
const QColor smallTypeGrey(109, 110, 113);

// The tool bar, left to right on the screen: x in portrait and in landscape.
struct ToolPlace {
    qreal portrait;
    qreal landscape;
};
// From the call button on, the places are 65 apart while a button is 70 wide, so neighbours
// overlap by 5. That strip is empty, as icon and caption end at 56. In landscape the same six
// places are shifted by 255.
constexpr ToolPlace backPlace{3, 3};
constexpr ToolPlace callPlace{340, 595};
constexpr ToolPlace refreshPlace{405, 660};
constexpr ToolPlace billPlace{470, 725};
constexpr ToolPlace finderPlace{535, 790};
constexpr ToolPlace musicPlace{600, 855};
constexpr ToolPlace helpPlace{665, 920};

// The help captions: number, text, bold size, frame in portrait and in landscape.
// Each lies on an opaque plate of its own, hugging its text, where no page
// style puts a text of its own: 返回首页 beside its button in the empty part
// of the tool bar and the category caption between the tiles' strips and the
// list's rows. The tool bar's captions make a line just under the bar, above
// a list page's first row; over tiles the line drops below the top tiles'
// order buttons and their ordered amounts, which lie all along the bar.
struct HelpCaption {
    int number;
    const char* text;
    qreal size;
    QRectF portrait;
    QRectF landscape;
    bool toolLine;
};
// The row order is also the order of the labels made from it, so a label is found through its row.
// Number 9 has empty frames because its place depends on the page's mode and is set in
// reLoadHelpView().
const HelpCaption helpCaptions[] = {
    {1, "返回首页", 20, {80, 11, 92, 34}, {80, 11, 92, 34}, false},
    {5, "已点菜品", 13, {469, 60, 58, 19}, {724, 60, 58, 19}, true},
    {6, "菜谱目录", 13, {534, 60, 58, 19}, {789, 60, 58, 19}, true},
    {7, "音乐开关", 13, {599, 60, 58, 19}, {854, 60, 58, 19}, true},
    // Right of the help picture's plate, left of the small-category bar.
    {8, "选择菜品类别", 18, {576, 248, 112, 28}, {832, 559, 112, 28}, false},
    {9, "点选或修改菜品", 19, {}, {}, false},
    {10, "刷新数据", 13, {404, 60, 58, 19}, {659, 60, 58, 19}, true},
    {11, "呼叫服务员", 13, {332.5, 60, 71, 19}, {587.5, 60, 71, 19}, true},
};
// How far the tool bar's captions drop on a page of tiles.
constexpr qreal toolLineDropOverTiles = 82;
const QColor helpPlate(20, 20, 20);

// Turns a caption's number into its row, since the numbers have gaps: 5 is row 1 and 11 is row 7.
// An unknown number gives -1, which must not be used as an index.
int helpIndex(int number) {
    for (int i = 0; i < int(std::size(helpCaptions)); ++i) {
        if (helpCaptions[i].number == number)
            return i;
    }
    return -1;
}

bool musicOn() {
    return DBSetting::findInt(QStringLiteral("音乐状态")) != 0;
}

// Finds the icon and the caption by the tags given at build time and sets both from the settings
// row. A part that isn't found, or is of another type, is skipped.
void setSoundLook(QWidget* screen) {
    const bool on = musicOn();
    if (auto* icon = qobject_cast<ImageView*>(View::viewWithTag(screen, FlipperPage::soundIconTag)))
        icon->setImageNamed(on ? QStringLiteral("aButton8-.png") : QStringLiteral("aButton8.png"));
    if (auto* caption = qobject_cast<Label*>(View::viewWithTag(screen, FlipperPage::soundCaptionTag)))
        caption->setText(on ? QStringLiteral("音乐") : QStringLiteral("静音"));
}

// The rounded outline of a small-category button; a button draws no corners itself.
void roundCorners(QWidget* button, qreal radius) {
    // The mask is cut from the button's present size, so the frame has to be set before, and a new
    // size needs a new mask.
    QPainterPath path;
    path.addRoundedRect(QRectF(button->rect()), radius, radius);
    button->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

} // namespace

FlipperPage::FlipperPage(const QRectF& frame, QWidget* parent) : View(frame, parent) {
    // Red shows only until the first layout puts the page pattern in place.
    setBackgroundColor(Qt::red);
    setClipsToBounds(true);
}

FlipperPage::~FlipperPage() {
    // The children go after this object's own part: none may call back into it.
    if (m_loopScrollSidebar)
        m_loopScrollSidebar->setLoopScrollSidebarDelegate(nullptr);
    if (m_flipperScrollView)
        m_flipperScrollView->setFlipperScrollDelegate(nullptr);
    if (m_smallTypeScroll)
        m_smallTypeScroll->setDelegate(nullptr);
}

bool FlipperPage::smallTypesOn() const {
    return DBSetting::findInt(QStringLiteral("大类小类选择")) == 1;
}

// Orientations 1 and 2 are upright; every other value is laid out as landscape.
bool FlipperPage::isPortrait() const {
    return m_interfaceOrientation == 1 || m_interfaceOrientation == 2;
}

// Makes a button with its icon above its caption, both centred on x = 28. The position is
// provisional: the layout gives each button its x, which is why the frame starts at 0 here.
Button* FlipperPage::makeToolButton(const QString& icon, const QString& caption) {
    auto* button = new Button(this);
    button->setBackgroundColor(Qt::transparent);
    auto* iconView = new ImageView(button);
    iconView->setImageNamed(icon);
    View::setFrame(iconView, QRectF(12, 0, 32, 32));
    auto* label = new Label(caption, button);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setTextColor(QColor(0, 0, 0, int(0.45 * 255)));
    // Lets a touch on the caption through to the button beneath it.
    View::setTouchable(label, false);
    View::setFrame(label, QRectF(0, 30, 56, 20));
    View::setFrame(button, QRectF(0, 3, 70, 52));
    return button;
}

// Builds the parts once and ends with the first layout. The call button is the one tool that may
// be missing, so code that uses it has to test for null.
void FlipperPage::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;

    m_backButton = makeToolButton(QStringLiteral("aButton7.png"), QStringLiteral("返回"));
    connect(m_backButton, &Button::touchUpInside, this, &FlipperPage::backclick);
    // The call button belongs to a terminal that remembers its table when the book is built.
    if (!DBSetting::value("记忆餐台号").isEmpty()) {
        m_hujiaoFWYButton = makeToolButton(QStringLiteral("aButton002.png"), QStringLiteral("呼叫"));
        connect(m_hujiaoFWYButton, &Button::touchDown, this, &FlipperPage::hujiaoFWYClick);
    }
    m_guqingxianlingButton = makeToolButton(QStringLiteral("aButton00111.png"), QStringLiteral("刷新"));
    connect(m_guqingxianlingButton, &Button::touchDown, this, &FlipperPage::guqingxianlingClick);
    m_chooseFeesInquireButton = makeToolButton(QStringLiteral("aButton3.png"), QStringLiteral("已点"));
    connect(m_chooseFeesInquireButton, &Button::touchUpInside, this, &FlipperPage::chooseFeesInquireClick);
    m_feesInquireButton = makeToolButton(QStringLiteral("aButton4.png"), QStringLiteral("目录"));
    connect(m_feesInquireButton, &Button::touchDown, this, &FlipperPage::feesInquireClick);
    const bool on = musicOn();
    m_soundButton = makeToolButton(on ? QStringLiteral("aButton8-.png") : QStringLiteral("aButton8.png"),
                                   on ? QStringLiteral("音乐") : QStringLiteral("静音"));
    // The icon and the caption aren't kept as members; their tags are how refreshSound() gets at
    // them later.
    for (QObject* child : m_soundButton->children()) {
        if (auto* icon = qobject_cast<ImageView*>(child))
            View::setTag(icon, soundIconTag);
        else if (auto* caption = qobject_cast<Label*>(child))
            View::setTag(caption, soundCaptionTag);
    }
    connect(m_soundButton, &Button::touchDown, this, &FlipperPage::soundClick);
    m_helpButton = makeToolButton(QStringLiteral("aButton6.png"), QStringLiteral("帮助"));
    connect(m_helpButton, &Button::touchDown, this, &FlipperPage::helpClick);

    // The badge with the number on the bill belongs to the bill button, so its frames are relative
    // to that button and it needs no place in the page's layout.
    m_redCircleImageView = new ImageView(m_chooseFeesInquireButton);
    m_redCircleLabel = new Label(m_redCircleImageView);
    m_redCircleLabel->setFont(Fonts::boldSystem(18));
    m_redCircleLabel->setTextColor(Qt::white);
    m_redCircleLabel->setTextAlignment(Qt::AlignHCenter);
    m_redCircleImageView->hide();

    m_loopScrollSidebar = new LoopScrollSidebar(QRectF(0, 0, 50, 629), 7, DBBigType::findNameAll(), this);
    m_loopScrollSidebar->setLoopScrollSidebarDelegate(this);

    // The pages are built upright first; the real orientation comes with the first layout.
    m_flipperScrollView = new FlipperScrollView(this);
    m_flipperScrollView->initalizeViewsWithInterfaceOrientation(1);
    // Set after the scroller has built its pages: its callbacks write to the number labels, which
    // are only made below.
    m_flipperScrollView->setFlipperScrollDelegate(this);

    m_nowNumberLabel = new Label(DBSetting::value("当前选择页编号"), this);
    m_nowNumberLabel->setTextAlignment(Qt::AlignRight);
    m_nowNumberLabel->setTextColor(pageNumberColour);
    m_nowNumberLabel->setFont(Fonts::system(17));
    m_nowNumberLabel->hide();
    m_allNumberLabel = new Label(QStringLiteral("/%1页").arg(DBPage::count()), this);
    m_allNumberLabel->setTextAlignment(Qt::AlignLeft);
    m_allNumberLabel->setTextColor(pageNumberColour);
    m_allNumberLabel->setFont(Fonts::system(17));
    m_allNumberLabel->hide();

    m_helpShowButton = new Button(this);
    m_helpShowButton->hide();
    connect(m_helpShowButton, &Button::touchDown, this, &FlipperPage::helpShowClick);
    m_helpShowImageView = new ImageView(m_helpShowButton);
    for (int i = 0; i < int(std::size(helpCaptions)); ++i) {
        auto* label = new Label(QString::fromUtf8(helpCaptions[i].text), m_helpShowButton);
        label->setFont(Fonts::boldSystem(helpCaptions[i].size));
        label->setTextColor(Qt::white);
        label->setTextAlignment(Qt::AlignHCenter);
        // The plate keeps the caption readable over the pictures and buttons under the veil.
        label->setBackgroundColor(helpPlate);
        View::setTouchable(label, false);
        m_helpLabels[i] = label;
    }

    // The bar is made before the first layout, which makes it again with the final orientation.
    if (smallTypesOn())
        reloadSmallType();
    reSetFrameWithInterfaceOrientation(orientation);
}

Label* FlipperPage::helpLabel(int number) const {
    const int i = helpIndex(number);
    return i < 0 ? nullptr : m_helpLabels[i];
}

// Places every part for the orientation and can be run as often as needed. The orientation is
// stored first, because the helpers called further down read it from the member and not from the
// argument.
void FlipperPage::reSetFrameWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    const bool portrait = isPortrait();
    if (!m_laidOut) {
        setBackgroundColor(Qt::transparent);
        m_laidOut = true;
    }
    setBackgroundPattern(portrait ? QStringLiteral("pagebackimage.jpg")
                                  : QStringLiteral("pagebackimage_h.jpg"));

    const auto place = [portrait](QWidget* button, ToolPlace x) {
        if (button)
            View::setFrame(button, QRectF(portrait ? x.portrait : x.landscape, 3, 70, 52));
    };
    place(m_backButton, backPlace);
    place(m_hujiaoFWYButton, callPlace);
    place(m_guqingxianlingButton, refreshPlace);
    place(m_chooseFeesInquireButton, billPlace);
    place(m_feesInquireButton, finderPlace);
    place(m_soundButton, musicPlace);
    place(m_helpButton, helpPlace);

    const QSizeF sidebarSize = View::frame(m_loopScrollSidebar).size();
    // Only the corner moves with the orientation; the size stays the one given when the sidebar
    // was made.
    View::setFrame(m_loopScrollSidebar, QRectF(portrait ? QPointF(733, 200) : QPointF(987, 82), sidebarSize));

    // The small-category bar takes 30 from the scroller's width. In portrait the pages then end at
    // 684 and the bar begins at 692.9; in landscape they end at 938 and it begins at 946.9.
    const bool narrow = smallTypesOn();
    if (portrait)
        View::setFrame(m_flipperScrollView, QRectF(10, 60, narrow ? 674 : 704, 910));
    else
        View::setFrame(m_flipperScrollView, QRectF(10, 60, narrow ? 928 : 958, 656));
    // The scroller's own frame has to be in place before it lays out its pages.
    m_flipperScrollView->reSetFrameWithInterfaceOrientation(orientation);

    // The two labels meet at one point, 663 in portrait and 920 in landscape. The number is set to
    // the right and the total to the left, so they read as one text such as "12/80页".
    View::setFrame(m_nowNumberLabel, portrait ? QRectF(600, 970, 63, 30) : QRectF(857, 715, 63, 30));
    View::setFrame(m_allNumberLabel, portrait ? QRectF(663, 970, 60, 30) : QRectF(920, 715, 60, 30));

    View::setFrame(m_helpShowButton, View::bounds(this));
    View::setFrame(m_helpShowImageView, View::bounds(m_helpShowButton));

    // Rebuilds the bar rather than moving it, so it also picks up a changed category list or
    // highlight.
    if (narrow)
        reloadSmallType();
    reLoadHelpView();
    refreshHeadFlipperSupper();
    refreshlPageCodeWithFlipperScroll();
}

// The scroller refreshes first, as the number label, the badge and the delegate then work from the
// state it leaves behind.
void FlipperPage::refreshlViewWithFlipperPage() {
    m_flipperScrollView->refreshlView(0);
    // The page may be another one now: the number follows it.
    m_nowNumberLabel->setText(DBSetting::value("当前选择页编号"));
    refreshHeadFlipperSupper();
    if (m_flipperPageDelegate)
        m_flipperPageDelegate->gotoPageBFromFlipperPage();
}

void FlipperPage::refreshlLoopScrollSidebar() {
    m_loopScrollSidebar->refreshlViewNotRefreshlFees();
}

void FlipperPage::gotoMov() {
    m_flipperScrollView->refreshlLoopMov(4);
}

void FlipperPage::refreshLoopBarFlipperSupper() {
    refreshlPageCodeWithFlipperScroll();
    refreshlLoopScrollSidebar();
}

// This and the next calls hand the scroller's news on to the delegate unchanged. Without a
// delegate they end here.
void FlipperPage::selectFeesWithFlipperScroll() {
    if (m_flipperPageDelegate)
        m_flipperPageDelegate->selectFeesFromePage();
}

void FlipperPage::clickfeesAddOrAlertWithFlipperScroll() {
    if (m_flipperPageDelegate)
        m_flipperPageDelegate->clickfeesAddOrAlertFromFlipperPage();
}

void FlipperPage::gotoPageBWithFlipperScroll() {
    if (m_flipperPageDelegate)
        m_flipperPageDelegate->gotoPageBFromFlipperPage();
}

void FlipperPage::stopMusicIfMoving() {
    if (m_flipperPageDelegate)
        m_flipperPageDelegate->stopMusicIfMoving();
}

// Also brings the labels back: they are hidden after the build and again when the guest goes back,
// and showing them is left to this method.
void FlipperPage::refreshlPageCodeWithFlipperScroll() {
    m_nowNumberLabel->setText(DBSetting::value("当前选择页编号"));
    m_nowNumberLabel->show();
    m_allNumberLabel->show();
}

// Brings the small categories, the sidebar and the layout in line with the category row. While
// that row holds "0" everything stays as it is.
void FlipperPage::refreshSmallType() {
    if (DBSetting::value("当前选择类别编号") == QLatin1String("0"))
        return;
    if (smallTypesOn())
        reloadSmallType();
    m_loopScrollSidebar->refreshlViewNotRefreshlFees();
    reSetFrameWithInterfaceOrientation(m_interfaceOrientation);
}

void FlipperPage::closeMov(int code) {
    // The music was playing when a video stopped it: it comes back with the new page.
    if (DBSetting::findInt(QStringLiteral("音乐原来状态")) == 2 && m_flipperPageDelegate)
        m_flipperPageDelegate->soundFromePage();
    // Cleared at every close, so that the next one doesn't ask for the music a second time.
    DBSetting::updateWithItem(QStringLiteral("音乐原来状态"), QStringLiteral("0"));
    m_flipperScrollView->refreshlLoopMov(code);
}

// Goes to the first page of the category in the settings row. The caller must have written that
// row, and this method writes the page row before the scroller moves, because the scroller is
// given no page number.
void FlipperPage::selectAValue() {
    const int first = DBPage::findPageSortnoWithFeesTypeCode(DBSetting::value("当前选择类别编号"), 1);
    // A category without pages leaves the book where it is.
    if (first < 0)
        return;
    DBSetting::updateWithItem(QStringLiteral("当前选择页编号"), QString::number(first));
    m_flipperScrollView->refreshlLoopMov(1);
    // The refresh waits a tenth of a second, which lets the caller finish its marks and its layout
    // first.
    platform::Scheduler::callAfter(this, 0.1, [this] { stopMOV(); });
}

void FlipperPage::stopMOV() {
    refreshlPageCodeWithFlipperScroll();
    m_flipperScrollView->refreshlView(0);
    if (m_flipperPageDelegate)
        m_flipperPageDelegate->gotoPageBFromFlipperPage();
}

// The argument isn't used: the sidebar has stored the categories in the settings rows. The bar is
// rebuilt before the marking, as the old one still holds the buttons of the former big category.
void FlipperPage::setSmallTypeDelegateWithTypeCode(const QString&) {
    if (smallTypesOn())
        reloadSmallType();
    selectAValue();
    // The sidebar stored the big category's first category as current.
    markSmallType(0, true);
    // With small categories on, this builds the bar once more, and the highlight then comes from
    // comparing codes with the row rather than from the mark set above.
    reSetFrameWithInterfaceOrientation(m_interfaceOrientation);
}

// The settings row is written before the delegate is called, so it already holds "1" when the
// delegate acts.
void FlipperPage::backclick() {
    m_flipperScrollView->refreshlLoopMov(2);
    m_nowNumberLabel->hide();
    m_allNumberLabel->hide();
    DBSetting::updateWithItem(QStringLiteral("是否发送蓝牙指令"), QStringLiteral("1"));
    if (m_flipperPageDelegate)
        m_flipperPageDelegate->backTypeView();
}

void FlipperPage::chooseFeesInquireClick() {
    m_flipperScrollView->refreshlLoopMov(3);
    // While a paired terminal drives the book, or with ordering switched off,
    // the tap only pauses a playing video.
    if (DBSetting::findInt(QStringLiteral("蓝牙连接状态")) == 1 || !BaseHelper::getConSoft())
        return;
    if (m_flipperPageDelegate)
        m_flipperPageDelegate->inquireChooseFeesFromPage();
}

void FlipperPage::feesInquireClick() {
    m_flipperScrollView->refreshlLoopMov(3);
    if (m_flipperPageDelegate)
        m_flipperPageDelegate->lookupFromePage();
}

void FlipperPage::guqingxianlingClick() {
    if (m_flipperPageDelegate)
        m_flipperPageDelegate->guqingxianlingFromFlipperPage();
}

void FlipperPage::hujiaoFWYClick() {
    if (m_flipperPageDelegate)
        m_flipperPageDelegate->hujiaoFWYFromFlipperPage();
}

void FlipperPage::soundClick() {
    if (m_flipperPageDelegate)
        m_flipperPageDelegate->soundFromePage();
    // The look is read back from the settings row, so the delegate gets 0.2 seconds to change the
    // row before icon and caption follow it.
    platform::Scheduler::callAfter(this, 0.2, [this] { refreshSound(); });
}

void FlipperPage::refreshSound() {
    setSoundLook(this);
}

void FlipperPage::helpClick() {
    // Picture and captions depend on the page's mode, and the book may have turned since the last
    // layout, so they are set again before the veil shows.
    reLoadHelpView();
    m_helpShowButton->show();
    // A rebuilt small-category bar raises itself, so the veil has to be raised at each opening to
    // cover it.
    m_helpShowButton->raise();
}

void FlipperPage::helpShowClick() {
    m_helpShowButton->hide();
}

// The name is put together from three digits: page kind, orientation and remembered table. Mode 7
// in portrait with a table gives "helpshow412.png", mode 6 in landscape without one
// "helpshow221.png". Modes other than 6 and 7 share kind 3.
QString FlipperPage::helpPictureName(int pageMode, int orientation, bool tableRemembered) {
    const int kind = pageMode == 7 ? 4 : pageMode == 6 ? 2 : 3;
    const int o = orientation == 1 || orientation == 2 ? 1 : 2;
    const int c = tableRemembered ? 2 : 1;
    return QStringLiteral("helpshow%1%2%3.png").arg(kind).arg(o).arg(c);
}

void FlipperPage::reLoadHelpView() {
    // The page whose Code equals the page number: the store keeps each page's
    // Code equal to its Sortno, so this is the page on screen.
    const std::optional<EPage> page = DBPage::findCode(DBSetting::value("当前选择页编号"));
    // A page that isn't found counts as mode 0 and gets the help for tiles.
    const int mode = page ? page->mode.toInt() : 0;
    const bool remembered = !DBSetting::value("记忆餐台号").isEmpty();
    m_helpShowImageName = helpPictureName(mode, m_interfaceOrientation, remembered);
    m_helpShowImageView->setImageNamed(m_helpShowImageName);

    const bool portrait = isPortrait();
    for (int i = 0; i < int(std::size(helpCaptions)); ++i) {
        const HelpCaption& caption = helpCaptions[i];
        if (caption.number == 9)
            continue;
        // On every mode but 6 the line of captions moves from y = 60 to y = 142.
        const qreal drop = caption.toolLine && mode != 6 ? toolLineDropOverTiles : 0;
        View::setFrame(m_helpLabels[i],
                       (portrait ? caption.portrait : caption.landscape).translated(0, drop));
    }
    // Uses the same flag as the picture's name, so the caption and the picture agree about the
    // call button.
    helpLabel(11)->setVisible(remembered);
    // The caption for choosing a dish has no place on a page of mode 7. It must be shown again
    // explicitly for the others, since the last page may have hidden it.
    Label* pick = helpLabel(9);
    if (mode == 7) {
        pick->hide();
        return;
    }
    const QPointF at = mode == 6 ? (portrait ? QPointF(260, 546) : QPointF(248, 323))
                                 : (portrait ? QPointF(555, 181) : QPointF(800, 174));
    View::setFrame(pick, QRectF(at, QSizeF(140, 28)));
    pick->show();
}

// Shows the count for the bill named in the settings row. One digit fits the round badge; from 10
// on the wider one is used, moved 7 to the left so that it grows to both sides. Zero or less hides
// it.
void FlipperPage::refreshHeadFlipperSupper() {
    const int count = DBChooseFees::countBillName(DBSetting::value("已点菜品账单名称"));
    if (count <= 0) {
        m_redCircleImageView->hide();
        return;
    }
    if (count < 10) {
        m_redCircleImageView->setImageNamed(QStringLiteral("redone.png"));
        View::setFrame(m_redCircleImageView, QRectF(27, -2, 28, 28));
        View::setFrame(m_redCircleLabel, QRectF(0, -1, 28, 28));
    } else {
        m_redCircleImageView->setImageNamed(QStringLiteral("redtwo.png"));
        View::setFrame(m_redCircleImageView, QRectF(20, -2, 35, 28));
        View::setFrame(m_redCircleLabel, QRectF(0, -2, 35, 28));
    }
    m_redCircleLabel->setText(QString::number(count));
    m_redCircleImageView->setVisible(true);
}

// Both values shrink as the name gets longer, and names of five or more share the last pair. An
// empty name is treated like one of two.
FlipperPage::NameStyle FlipperPage::smallTypeNameStyle(qsizetype length) {
    if (length <= 2)
        return {22, 30};
    if (length == 3)
        return {21, 28};
    if (length == 4)
        return {16, 24};
    return {13.9, 12};
}

// Throws the bar away and builds a new one from the big category in the settings row. The list
// kept here and the buttons must match: tags and taps are indexes into that list, so neither may
// change without the other.
void FlipperPage::reloadSmallType() {
    m_smallTypeArray = DBType::findType(DBSetting::value("当前选择大类类别编号"));

    // The old bar may hold the button whose tap got us here: it goes once the tap is over.
    if (m_smallTypeScroll) {
        m_smallTypeScroll->hide();
        m_smallTypeScroll->setDelegate(nullptr);
        m_smallTypeScroll->deleteLater();
    }
    auto* bar = new platform::ScrollView(this);
    bar->setShowsHorizontalScrollIndicator(false);
    bar->setShowsVerticalScrollIndicator(false);
    bar->setBackgroundColor(Qt::transparent);
    bar->setDelegate(this);
    m_smallTypeScroll = bar;

    const QString current = DBSetting::value("当前选择类别编号");
    for (int i = 0; i < m_smallTypeArray.size(); ++i) {
        const EType& type = m_smallTypeArray.at(i);
        auto* button = new Button(bar->contentView());
        View::setTag(button, smallTypeButtonTag + i);
        const int tag = smallTypeButtonTag + i;
        // The button remembers its tag, not its category. The code is looked up in the list at the
        // time of the tap, after a range check.
        connect(button, &Button::touchUpInside, this, [this, tag] { smallTypeButtonClick(tag); });
        auto* label = new Label(button);
        label->setTextFormat(Qt::PlainText);
        label->setText(type.name);
        View::setTag(label, smallTypeLabelTag + i);
        label->setTextAlignment(Qt::AlignHCenter);
        // As many lines as the name has characters, so that it can run down the narrow button one
        // character to a line.
        label->setNumberOfLines(int(type.name.size()));
        View::setTouchable(label, false);
        const NameStyle style = smallTypeNameStyle(type.name.size());
        label->setFont(Fonts::named(QStringLiteral("Arial"), style.fontSize));
        m_cellWidth = style.width;
        markSmallType(i, type.code == current);
    }
    // A child added to a parent already on screen stays hidden until it is shown; the buttons
    // inside appear with the bar. It is then raised above the parts made earlier.
    bar->show();
    bar->raise();
    layoutSmallType();
}

// Changes the look of one button and nothing else, so the caller clears the former mark itself.
// Without a bar, or with an index that has no button, nothing happens.
void FlipperPage::markSmallType(int index, bool highlighted) {
    if (!m_smallTypeScroll)
        return;
    auto* button = qobject_cast<Button*>(View::viewWithTag(m_smallTypeScroll, smallTypeButtonTag + index));
    auto* label = qobject_cast<Label*>(View::viewWithTag(m_smallTypeScroll, smallTypeLabelTag + index));
    if (button)
        button->setBackgroundImage(highlighted ? QStringLiteral("smallTypeButton+.png")
                                               : QStringLiteral("smallTypeButton.png"));
    if (label)
        label->setTextColor(highlighted ? QColor(Qt::white) : smallTypeGrey);
}

// Sizes the buttons so that nine fit in portrait and six in landscape, then scrolls until the
// highlighted one is in view. It works on the existing bar and list and builds nothing.
void FlipperPage::layoutSmallType() {
    platform::ScrollView* bar = m_smallTypeScroll;
    if (!bar)
        return;
    const bool portrait = isPortrait();
    View::setFrame(bar, portrait ? QRectF(692.9, 60, 30, 910) : QRectF(946.9, 60, 30, 656));
    const qreal height = View::frame(bar).height();
    // In portrait (910 - 10) / 9 - 10 makes a button 90 high, one every 100. In landscape (656 -
    // 10) / 6 - 10 makes about 97.7, one every 107.7.
    const qreal cell = portrait ? (height - 10) / 9 - 10 : (height - 10) / 6 - 10;
    const qreal top = portrait ? 16 : 10;
    const QString current = DBSetting::value("当前选择类别编号");
    int highlighted = -1;
    for (int i = 0; i < m_smallTypeArray.size(); ++i) {
        QWidget* button = View::viewWithTag(bar, smallTypeButtonTag + i);
        QWidget* label = View::viewWithTag(bar, smallTypeLabelTag + i);
        if (!button || !label)
            continue;
        const QRectF frame(1, (cell + 10) * i + top, 28, cell);
        View::setFrame(button, frame);
        // After the frame, because the mask is cut from the new size.
        roundCorners(button, 5);
        const NameStyle style = smallTypeNameStyle(m_smallTypeArray.at(i).name.size());
        static_cast<Label*>(label)->setFont(Fonts::named(QStringLiteral("Arial"), style.fontSize));
        m_cellWidth = style.width;
        // Centres the name on the button: with a width of 24, (2 + 28 - 24) / 2 puts it at 3.
        View::setFrame(label, QRectF((2 * frame.x() + frame.width() - m_cellWidth) / 2, 3, m_cellWidth, 85));
        if (m_smallTypeArray.at(i).code == current)
            highlighted = i;
    }
    // Twelve categories in portrait make a content 1210 high in a bar of 910, so the rest is
    // reached by scrolling.
    bar->setContentSize(QSizeF(View::frame(bar).width(), (cell + 10) * m_smallTypeArray.size() + 10));
    // The highlighted button becomes the last one in view. In portrait index 9 gives an offset of
    // 100, and the button at 916 appears at 816, ending at 906 within the bar's 910. With no
    // match, or an early one, the bar starts at the top.
    qreal y = 0;
    if (portrait && highlighted >= 9)
        y = (cell + 10) * (highlighted - 8);
    else if (!portrait && highlighted >= 6)
        y = (cell + 10) * (highlighted - 5);
    bar->setContentOffset(QPointF(0, y));
}

// Stores the tapped category before selectAValue(), which reads it from the row. Even when the
// category has no pages and the book stays put, the row and the highlight change.
void FlipperPage::smallTypeButtonClick(int tag) {
    const int index = tag - smallTypeButtonTag;
    if (index < 0 || index >= m_smallTypeArray.size())
        return;
    DBSetting::updateWithItem(QStringLiteral("当前选择类别编号"), m_smallTypeArray.at(index).code);
    selectAValue();
    for (int i = 0; i < m_smallTypeArray.size(); ++i)
        markSmallType(i, false);
    // The click sounds only at the value 1, while the music button's look treats anything but 0 as
    // on.
    if (DBSetting::findInt(QStringLiteral("音乐状态")) == 1)
        platform::SystemSound::current().play(QStringLiteral("glass.wav"));
    markSmallType(index, true);
    reSetFrameWithInterfaceOrientation(m_interfaceOrientation);
    // Has to follow the layout: that one rebuilds the bar and sets its offset, which would undo
    // this scrolling.
    reSetSmallTypeFrameWithInterfaceOrientation(m_interfaceOrientation);
}

// Scrolls one button further than the layout does, so that the category after the chosen one is in
// view as well. The index comes from the store's list for the category's own big category, not
// from the list behind the bar.
void FlipperPage::reSetSmallTypeFrameWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    platform::ScrollView* bar = m_smallTypeScroll;
    if (!bar)
        return;
    const QString current = DBSetting::value("当前选择类别编号");
    const std::optional<EType> type = DBType::findCode(current);
    const QList<EType> list = DBType::findType(type ? type->oName : QString());
    int k = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).code == current) {
            k = i;
            break;
        }
    }
    // The shift starts at the last button that fits, index 8 in portrait and 5 in landscape. A
    // category that isn't in the list leaves k at -1 and the shift at 0.
    int d = 0;
    if (isPortrait() && k >= 8)
        d = k - 7;
    else if (!isPortrait() && k >= 5)
        d = k - 4;
    const qreal step = 107.0 * d;
    // Moves forward only, and only when enough content lies below. In portrait at index 8 the step
    // is 107: twelve categories give 1210, more than 910 + 107, so the bar moves; nine give 910
    // and it stays.
    if (bar->contentSize().height() > View::frame(bar).height() + step && bar->contentOffset().y() < step)
        bar->setContentOffset(QPointF(bar->contentOffset().x(), step));
}
