/*
 * Builds the dish viewer's screen and turns swipes and taps into changes of stored settings and
 * calls on the owner. The current dish is not held in a member: its code lives in the settings,
 * and each layout reads it again, finds its place in the menu-book order and binds the three pages
 * to offsets from it. A swipe therefore stores the neighbour's code, tells the owner, then lays
 * everything out afresh. The views must be built before a layout, badge or picture call has any
 * effect; until then the scroll view is null and those calls return early.
 */
#include "menubook/FullImageView.h"

#include "menubook/FeesFullItemView.h"
#include "menubook/FullImageSource.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"
#include "store/DBType.h"

using platform::Button;
using platform::Fonts;
using platform::ImageView;
using platform::Label;
using platform::View;

namespace {
// The settings key for the code of the dish in view. A swipe writes it and the next layout reads
// it, so it must be stored before the pages are laid out again.
const QString kSelectedFees = QStringLiteral("当前选择菜品编号");

} // namespace

FullImageView::FullImageView(const QRectF& frame, QWidget* parent) : View(frame, parent) {
    setBackgroundColor(Qt::transparent);
}

// The scroll view is a child widget and outlives this destructor body, so it must drop its
// delegate first or it could call back into a half-destroyed viewer. It is null if the views were
// never built.
FullImageView::~FullImageView() {
    if (m_scrollView)
        m_scrollView->setDelegate(nullptr);
}

// Swiping is allowed only while this setting is 1. It is read when the views are built and on each
// lock or unlock, so a change made in between shows only at the next of these.
bool FullImageView::pagingAllowed() {
    return DBSetting::findInt(QStringLiteral("全图点击作用")) == 1;
}

// Needs the top bar to exist, as it becomes the button's parent. Icon and caption take no touches,
// so a tap on either reaches the button. The 32-point icon starts at 12, which centres it in the
// 56-point button; the button's own frame comes with the layout.
Button* FullImageView::makeBarButton(const QString& icon, const QString& caption) {
    auto* button = new Button(m_topView);
    button->setBackgroundColor(Qt::transparent);
    auto* iconView = new ImageView(button);
    iconView->setImageNamed(icon);
    View::setTouchable(iconView, false);
    View::setFrame(iconView, QRectF(12, 0, 32, 32));
    auto* label = new Label(caption, button);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setFont(Fonts::system(15));
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Qt::transparent);
    View::setTouchable(label, false);
    View::setFrame(label, QRectF(0, 30, 56, 20));
    return button;
}

// Call once per viewer, as each call creates a new set of children. The order matters: the top bar
// comes before its buttons, the scroll view before its pages, and the layout last because it
// places them all.
void FullImageView::initalizeViewsWithInterfaceOrientation(int interfaceOrientation) {
    m_interfaceOrientation = interfaceOrientation;
    m_topView = new View(this);
    m_topView->setBackgroundColor(Qt::transparent);
    m_topimageview = new ImageView(m_topView);
    m_topimageview->setImageNamed(QStringLiteral("pagesettingtopimage111.png"));

    m_returnButton = makeBarButton(QStringLiteral("aButton77.png"), QStringLiteral("返回"));
    connect(m_returnButton, &Button::touchUpInside, this, &FullImageView::returnClick);
    m_downLoadButton = makeBarButton(QStringLiteral("aButton33.png"), QStringLiteral("已点"));
    connect(m_downLoadButton, &Button::touchUpInside, this, &FullImageView::inquireChooseClick);
    m_redCircleImageView1 = new ImageView(m_downLoadButton);
    View::setTouchable(m_redCircleImageView1, false);
    m_redCircleLabel1 = new Label(m_redCircleImageView1);
    m_redCircleLabel1->setTextAlignment(Qt::AlignHCenter);
    m_redCircleLabel1->setTextColor(Qt::white);
    m_redCircleLabel1->setFont(Fonts::boldSystem(18));
    m_redCircleImageView1->hide();
    m_weiboButton = makeBarButton(QStringLiteral("weibologo.png"), QStringLiteral("分享"));
    connect(m_weiboButton, &Button::touchUpInside, this, &FullImageView::weiboClick);
    m_movieButton = makeBarButton(QStringLiteral("webButton.png"), QStringLiteral("视频"));
    connect(m_movieButton, &Button::touchUpInside, this, &FullImageView::movieButtonClick);

    m_feesTypeName = new Label(m_topView);
    // A category name is data, so it is shown literally even if it contains something that looks
    // like markup.
    m_feesTypeName->setTextFormat(Qt::PlainText);
    m_feesTypeName->setTextColor(Qt::white);
    m_feesTypeName->setTextAlignment(Qt::AlignHCenter);
    m_feesTypeName->setFont(Fonts::boldSystem(30));
    m_feesTypeName->setBackgroundColor(Qt::transparent);
    // The title's frame starts at 200 and lies over the buttons at 160 and 240, so it must let
    // their taps through.
    View::setTouchable(m_feesTypeName, false);

    m_scrollView = new platform::ScrollView(this);
    m_scrollView->setDelegate(this);
    m_scrollView->setBackgroundColor(Qt::white);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setScrollEnabled(pagingAllowed());

    // The call button is made only if a table is remembered at this moment; otherwise its pointer
    // stays null and the layout skips it.
    if (!DBSetting::value(QStringLiteral("记忆餐台号")).isEmpty()) {
        m_hujiaoFWYButton = makeBarButton(QStringLiteral("aButton3233.png"), QStringLiteral("呼叫"));
        connect(m_hujiaoFWYButton, &Button::touchDown, this, &FullImageView::hujiaoFWYClick);
    }

    FeesFullItemView** pages[] = {&m_feesItemRight, &m_feesItemMiddle, &m_feesItemLeft};
    for (FeesFullItemView** page : pages) {
        *page = new FeesFullItemView(m_scrollView->contentView());
        (*page)->setFeesFullItemSource(this);
        (*page)->initalizeViewsWithInterfaceOrientation(interfaceOrientation);
    }
    reSetFrameWithInterfaceOrientation(interfaceOrientation);
}

void FullImageView::reSetFrameWithInterfaceOrientation(int interfaceOrientation) {
    if (!m_scrollView)
        return;
    m_interfaceOrientation = interfaceOrientation;
    const qreal width = isPortrait() ? 768 : 1024;
    View::setFrame(m_topView, QRectF(0, 0, width, 54));
    View::setFrame(m_topimageview, QRectF(0, -1, width, 55));
    View::setFrame(m_returnButton, QRectF(0, 0, 56, 54));
    View::setFrame(m_downLoadButton, QRectF(80, 0, 56, 54));
    View::setFrame(m_weiboButton, QRectF(160, 0, 56, 54));
    View::setFrame(m_movieButton, QRectF(240, 0, 56, 54));
    if (m_hujiaoFWYButton)
        View::setFrame(m_hujiaoFWYButton, QRectF(isPortrait() ? 700 : 960, 0, 56, 54));
    // Both widths centre the title on the bar: 200 + 368 / 2 = 384, half of 768, and 200 + 624 / 2
    // = 512, half of 1024.
    View::setFrame(m_feesTypeName, QRectF(200, 0, isPortrait() ? 368 : 624, 54));

    const QSizeF size = View::bounds(this).size();
    const qreal w = size.width();
    const qreal h = size.height();
    View::setFrame(m_scrollView, QRectF(QPointF(0, 0), size));

    // Positions count from 1, and p is 0 when the stored code matches no dish. With an empty menu
    // both p and n are 0, which picks the last-dish arrangement.
    const std::optional<EFees> dish = DBFees::findCode(DBSetting::value(kSelectedFees));
    const int p = dish ? DBFees::findIndexInAllFees(dish->code) : 0;
    const int n = DBFees::countInAllFees();
    // The last dish is tested first: an order of one dish shows it as the last.
    struct Arrangement {
        bool bounces;
        qreal pages;
        int left, middle, right;
        qreal leftX, middleX, rightX, offset;
    };
    // Page indexes are offsets from the current dish, 0 being the one in view. With 20 dishes,
    // dish 7 gets pages -1, 0, 1 and rests at w; dish 1 gets 0, 1, 2 and rests at 0; dish 20 gets
    // -2, -1, 0 and rests at w. At either end the content is two pages wide, so the third page
    // lies outside it and cannot be swiped to.
    const Arrangement a = p == n   ? Arrangement{true, 2, -2, -1, 0, -w, 0, w, w}
                          : p == 1 ? Arrangement{true, 2, 0, 1, 2, 0, w, 2 * w, 0}
                                   : Arrangement{false, 3, -1, 0, 1, 0, w, 2 * w, w};
    m_scrollView->setBounces(a.bounces);
    m_scrollView->setContentSize(QSizeF(a.pages * w, h));
    m_feesItemLeft->setIndex(a.left);
    m_feesItemMiddle->setIndex(a.middle);
    m_feesItemRight->setIndex(a.right);
    m_scrollView->setContentOffset(QPointF(a.offset, 0));
    const std::pair<FeesFullItemView*, qreal> placed[] = {
        {m_feesItemLeft, a.leftX}, {m_feesItemMiddle, a.middleX}, {m_feesItemRight, a.rightX}};
    // Only the page in view decodes its picture before the first frame; the
    // neighbours decode theirs once the event loop turns, long before a swipe.
    for (const auto& [page, x] : placed) {
        View::setFrame(page, QRectF(x, 0, w, h));
        // Relies on the indexes set above: the flag is true just for the page with index 0.
        page->reSetFrameWithInterfaceOrientation(interfaceOrientation, page->index() == 0);
    }
    scheduleSidePictures();
    // The resting offset is the baseline a finished swipe is compared with, so it is taken after
    // the offset is set.
    m_scrollViewContentOffsetX = m_scrollView->contentOffset().x();

    if (dish) {
        // The category's own name, whatever the language mode.
        const std::optional<EType> type = DBType::findCode(dish->typeCode);
        m_feesTypeName->setText(type ? type->name : QString());
    }
    resetShowChooseFeesSumNumber();
    // The scroll view fills the whole viewer and was created after the bar, so the bar would
    // otherwise be covered.
    View::bringToFront(m_topView);
    m_topView->show();
    for (FeesFullItemView* page : {m_feesItemLeft, m_feesItemMiddle, m_feesItemRight})
        page->resetShowRankings();
}

// Cancelling first leaves at most one decode pending, however often the layout runs. The id is
// cleared before decoding because the task has already fired.
void FullImageView::scheduleSidePictures() {
    platform::Scheduler::cancel(m_sidePictures);
    m_sidePictures = platform::Scheduler::callAfter(this, 0, [this] {
        m_sidePictures = 0;
        decodeSidePictures();
    });
}

void FullImageView::decodeSidePictures() {
    platform::Scheduler::cancel(m_sidePictures);
    m_sidePictures = 0;
    if (!m_scrollView)
        return;
    for (FeesFullItemView* page : {m_feesItemLeft, m_feesItemMiddle, m_feesItemRight})
        page->decodePicture();
}

void FullImageView::resetShowChooseFeesSumNumber() {
    if (!m_redCircleImageView1)
        return;
    const int count = DBChooseFees::countBillName(DBSetting::value(QStringLiteral("已点菜品账单名称")));
    if (count <= 0) {
        m_redCircleImageView1->hide();
    } else {
        // Counts up to 9 use the narrow badge, 10 and above the wide one. Both end at the same
        // right edge: 27 + 28 = 55 and 20 + 35 = 55.
        const bool narrow = count <= 9;
        m_redCircleImageView1->setImageNamed(narrow ? QStringLiteral("redone.png")
                                                    : QStringLiteral("redtwo.png"));
        View::setFrame(m_redCircleImageView1, narrow ? QRectF(27, 1, 28, 28) : QRectF(20, 1, 35, 28));
        View::setFrame(m_redCircleLabel1, narrow ? QRectF(0, -1, 28, 28) : QRectF(0, -2, 35, 28));
        m_redCircleLabel1->setText(QString::number(count));
        m_redCircleImageView1->setVisible(true);
    }
    for (FeesFullItemView* page : {m_feesItemLeft, m_feesItemMiddle, m_feesItemRight})
        page->resetShowChooseFeesSumNumber();
}

void FullImageView::lockFullImageView(bool lock) {
    m_islock = lock;
    if (!m_scrollView)
        return;
    // Unlocking does not force paging on; the setting must allow it as well.
    m_scrollView->setScrollEnabled(!lock && pagingAllowed());
    View::setTouchable(m_topView, !lock);
}

// A tap on the picture closes the viewer unless it is locked. The owner removes the viewer in this
// call, so nothing may follow it here.
void FullImageView::selectFeesFromFeesFullItem() {
    if (m_islock)
        return;
    if (m_fullImageSource)
        m_fullImageSource->closeFromFullImage();
}

void FullImageView::clickfeesAddOrAlertFromFeesItem() {
    if (m_fullImageSource)
        m_fullImageSource->clickfeesAddOrAlertFromFullImage();
}

void FullImageView::returnClick() {
    if (m_fullImageSource)
        m_fullImageSource->closeFromFullImage();
}

void FullImageView::inquireChooseClick() {
    // A paired device orders on the driving terminal only.
    if (DBSetting::findInt(QStringLiteral("蓝牙连接状态")) == 1 || !BaseHelper::getConSoft())
        return;
    if (m_fullImageSource)
        m_fullImageSource->inquireChooseFromFullImage();
}

void FullImageView::weiboClick() {
    platform::Alert sheet;
    sheet.buttons = {QStringLiteral("分享到微博"), QStringLiteral("分享到微信好友"),
                     QStringLiteral("分享到微信朋友圈"), QStringLiteral("取消")};
    sheet.style = platform::Alert::Style::ActionSheet;
    sheet.cancelIndex = 3;
    sheet.tag = shareSheet;
    // The answer may arrive after the viewer is gone; the guarded pointer is then null and the
    // answer is dropped.
    QPointer<FullImageView> self(this);
    sheet.answered = [self](int index) {
        if (self)
            self->actionSheet(shareSheet, index);
    };
    platform::AlertPresenter::current().show(sheet);
}

// Indexes follow the order of the sheet's buttons: 0 is the first service, 1 and 2 the two targets
// of the second, and 3, cancel, does nothing.
void FullImageView::actionSheet(int tag, int buttonIndex) {
    if (tag != shareSheet)
        return;
    // Nothing is shared: the services are not open yet, and the guest is told so.
    if (buttonIndex == 0)
        platform::AlertPresenter::showMessage(QStringLiteral("通知"), QStringLiteral("微博分享功能暂未开放"),
                                              QStringLiteral("好的"));
    else if (buttonIndex == 1 || buttonIndex == 2)
        platform::AlertPresenter::showMessage(QStringLiteral("通知"), QStringLiteral("微信分享功能暂未开放"),
                                              QStringLiteral("好的"));
}

void FullImageView::movieButtonClick() {
    if (m_fullImageSource)
        m_fullImageSource->moviewButtonClickDelgate();
}

void FullImageView::hujiaoFWYClick() {
    if (m_fullImageSource)
        m_fullImageSource->clickCallWaiterButton();
}

void FullImageView::scrollViewWillBeginDragging(platform::ScrollView*) {
    // A swipe never reveals a neighbour without its picture.
    decodeSidePictures();
}

// Compares the resting offset with the baseline to find the direction. With w = 1024 and dish 7 of
// 20, stopping at 2048 selects dish 8 and stopping at 0 selects dish 6. Before the first or past
// the last dish there is no next one, so the selection stays and the layout puts the same dish
// back in view.
void FullImageView::scrollViewDidEndDecelerating(platform::ScrollView* scrollView) {
    const qreal x = scrollView->contentOffset().x();
    if (x != m_scrollViewContentOffsetX) {
        const int p = DBFees::findIndexInAllFees(DBSetting::value(kSelectedFees));
        const int n = DBFees::countInAllFees();
        std::optional<EFees> next;
        if (x > m_scrollViewContentOffsetX && p < n)
            next = DBFees::findFeesWithIndexInAllFees(p + 1);
        else if (x < m_scrollViewContentOffsetX && p > 1)
            next = DBFees::findFeesWithIndexInAllFees(p - 1);
        if (next) {
            DBSetting::updateWithItem(kSelectedFees, next->code);
            DBSetting::updateWithItem(QStringLiteral("当前选择已点菜品编号"), QStringLiteral("0"));
        }
    }
    // Also a swipe that came back where it began is mirrored and re-centred.
    DBSetting::updateWithItem(QStringLiteral("是否发送蓝牙指令"), QStringLiteral("1"));
    // The owner may delete the viewer during the call, so the layout runs only if it still exists.
    QPointer<FullImageView> self(this);
    if (m_fullImageSource)
        m_fullImageSource->jumpFeesFromFullImage();
    if (self)
        reSetFrameWithInterfaceOrientation(m_interfaceOrientation);
}
