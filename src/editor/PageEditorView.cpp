/*
 * Edits one menu page: an embedded QvCellView reports touches, swaps and removals, and the
 * handlers write the dish or page rows and bring the display in line with the store. touchPage
 * records the touched slot in m_selectPageCode and m_selectFeesSortno and slides in a panel with
 * properties, dishes or pictures; the panel's dish handlers find their dish through these two
 * fields. Changes to dishes and pages go through write(), which groups them in one transaction and
 * reports a failure, so a caller only has to put the display right.
 */
#include "editor/PageEditorView.h"

#include "editor/PageDishList.h"
#include "editor/PagePictureList.h"
#include "editor/PageSettingsSource.h"
#include "editor/PageSettingsView.h"
#include "editor/QvCellView.h"
#include "editor/SlotPanelContent.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/SegmentedControl.h"
#include "platform/Switch.h"
#include "platform/TextField.h"
#include "store/BaseHelper.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"

using platform::Animator;
using platform::Button;
using platform::Label;
using platform::View;

namespace {

const QString kChanged = QStringLiteral("页设置状态");
// The type code a set meal gets back when it leaves a page; while placed it carries the type code
// of the page's category.
const QString kSetMealType = QStringLiteral("TC");
// Values of a page's mode. 7 makes touchPage offer pictures instead of dishes, and 6 makes the
// dish list include dishes without a picture.
constexpr int kStaticPageStyle = 7;
constexpr int kListPageStyle = 6;

// Any value other than 1 and 2 is laid out as landscape.
bool isPortrait(int orientation) {
    return orientation == 1 || orientation == 2;
}

// Hides the view now and lets it go once the current event is over: it may
// be the sender of the call that takes it away.
void retire(QWidget* view) {
    // Null is accepted, so callers can pass the pointer of a view that was never made.
    if (!view)
        return;
    view->hide();
    view->deleteLater();
}

} // namespace

// The base class is constructed before the members, so the size comes from the orientation
// parameter and not from screen(), which reads m_orientation.
PageEditorView::PageEditorView(const ESettingsPage& page, int addOrAlert, int orientation, QWidget* parent)
    : View(QRectF(QPointF(0, 0), PageSettingsView::screenSize(orientation)), parent), m_alertPage(page),
      m_addOrAlert(addOrAlert), m_orientation(orientation) {
    setBackgroundColor(Qt::white);
    reloadQvCellView();
}

QSizeF PageEditorView::screen() const {
    return PageSettingsView::screenSize(m_orientation);
}

// ---- the page view ----

void PageEditorView::reloadQvCellView() {
    // The old view may be reporting the gesture that led here.
    retire(m_qvCellView);
    // The page view is made anew instead of updated. It is built with 1 whatever the orientation
    // is; the real one follows with the reSetFrame call, once the view has the frame it must fill.
    auto* cell = new QvCellView(this);
    cell->setQvCellViewDelegate(this);
    cell->setESettingsPage(m_alertPage);
    cell->setMode(1);
    cell->initalizeViewsWithInterfaceOrientation(1);
    // The same two frames stand in reSetFrameWithInterfaceOrientation; change them together, or
    // the page jumps at the next rotation.
    View::setFrame(cell, isPortrait(m_orientation) ? QRectF(47, 79, 674, 910) : QRectF(48.5, 78, 928, 656));
    cell->reSetFrameWithInterfaceOrientation(m_orientation);
    cell->show();
    m_qvCellView = cell;
    // Under an open slot panel.
    if (m_backView)
        m_backView->raise();
}

void PageEditorView::refreshPage() {
    if (m_qvCellView)
        m_qvCellView->reSetFrameWithInterfaceOrientation(m_orientation);
    DBSetting::updateWithItem(QStringLiteral("FTP下载内容模式"), QStringLiteral("0"));
}

void PageEditorView::reSetFrameWithInterfaceOrientation(int orientation) {
    // Stored first, because screen() and the panel layout below derive their sizes from it.
    m_orientation = orientation;
    View::setFrame(this, QRectF(QPointF(0, 0), screen()));
    if (m_qvCellView) {
        View::setFrame(m_qvCellView,
                       isPortrait(orientation) ? QRectF(47, 79, 674, 910) : QRectF(48.5, 78, 928, 656));
        m_qvCellView->reSetFrameWithInterfaceOrientation(orientation);
    }
    layOutSlotPanel();
}

void PageEditorView::layOutSlotPanel() {
    if (!m_backView)
        return;
    const QSizeF size = screen();
    View::setFrame(m_backView, QRectF(QPointF(0, 0), size));
    View::setFrame(m_backButton, QRectF(QPointF(0, 0), size));
    if (m_showView) {
        // A slide still running is brought to its end first, so that it cannot move the panel away
        // from the frame set next.
        Animator::finish(m_showView);
        // An open panel ends at the right edge; a closed one starts there, just out of sight. The
        // flag changes before the slides begin, so a rotation in mid-slide takes the final
        // position.
        const qreal x = m_slotPanelOpen ? size.width() - SlotPanelContent::kWidth : size.width();
        View::setFrame(m_showView, QRectF(x, 0, SlotPanelContent::kWidth, size.height()));
        for (QWidget* content :
             {static_cast<QWidget*>(m_propertyView.data()), static_cast<QWidget*>(m_selectView.data()),
              static_cast<QWidget*>(m_selectPageView.data())}) {
            if (content)
                View::setFrame(content, QRectF(0, 0, SlotPanelContent::kWidth, size.height()));
        }
    }
}

// ---- writes ----

bool PageEditorView::write(const std::function<bool()>& writes) {
    // Runs the writes as one unit and returns whether they were committed. If the function returns
    // false, commit() is not called. The change mark is written inside the same transaction, so it
    // belongs to the same unit as the edit.
    bool done = false;
    {
        DBHelper::Transaction transaction;
        const bool written = writes();
        if (m_addOrAlert == 1)
            DBSetting::updateWithItem(kChanged, QStringLiteral("1"));
        done = written && transaction.commit();
    }
    // Shown after the inner block has ended, so the transaction object no longer exists while the
    // user reads the message.
    if (!done)
        platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                              QStringLiteral("好"));
    return done;
}

// Reads the store at each call, so the flags are current after a write. The result is empty for an
// empty slot and before the first touch.
std::optional<ESettingsFees> PageEditorView::feesInSlot() const {
    if (m_selectPageCode.isEmpty())
        return std::nullopt;
    return DBSettingsFees::findFeesWithPageCode(m_selectPageCode, m_selectFeesSortno);
}

// ---- the page view's reports ----

void PageEditorView::touchPage(const QString& pageCode, const QString& sortno) {
    // With m_addOrAlert at 1 the touch alone sets the mark, before anything is edited.
    if (m_addOrAlert == 1)
        DBSetting::updateWithItem(kChanged, QStringLiteral("1"));
    m_selectPageCode = pageCode;
    m_selectFeesSortno = sortno;

    const QSizeF size = screen();
    // The remains of the previous panel, which backSelectFees only hides, go here. Animations are
    // finished before the delete so that none runs on with a deleted view.
    if (m_backView) {
        Animator::finishAll(m_backView);
        delete m_backView.data();
    }
    auto* dim = new View(QRectF(QPointF(0, 0), size), this);
    dim->setBackgroundColor(QColor::fromRgbF(0, 0, 0, kDimAlpha));
    m_backView = dim;
    // Created before the panel, so it lies beneath it: a touch beside the panel closes it, and one
    // on the panel does not reach the button. Both are children of the dim layer and go with it.
    m_backButton = new Button(dim);
    View::setFrame(m_backButton, QRectF(QPointF(0, 0), size));
    connect(m_backButton, &Button::touchDown, this, &PageEditorView::backSelectFees);
    // Starts at the right edge, out of sight, as the starting point of the slide.
    auto* panel = new View(QRectF(size.width(), 0, SlotPanelContent::kWidth, size.height()), dim);
    panel->setBackgroundColor(SlotPanelContent::kPanelColour);
    panel->setClipsToBounds(true);
    m_showView = panel;
    m_propertyView = nullptr;
    m_selectView = nullptr;
    m_selectPageView = nullptr;

    // The page's mode is tested first, so a page of mode 7 gets the pictures even if its slot
    // holds a dish. Otherwise a filled slot opens its properties and an empty one the dish list.
    // The content is made before the animation so that it slides in with the panel.
    const auto page = DBSettingsPage::findCode(pageCode);
    if (page && BaseHelper::intValue(page->mode) == kStaticPageStyle)
        showSelectPageImageView();
    else if (feesInSlot())
        showPropertyView();
    else
        showSelectView();

    // Made transparent before it is shown; otherwise the dimming would flash at full strength
    // before the fade.
    View::setAlpha(dim, 0);
    dim->show();
    dim->raise();
    m_slotPanelOpen = true;
    Animator::move(
        panel, QRectF(size.width() - SlotPanelContent::kWidth, 0, SlotPanelContent::kWidth, size.height()),
        kSlideSeconds);
    Animator::fade(dim, 1, kSlideSeconds);
}

void PageEditorView::changePage(const QString& pageCode, const QString& asortno, const QString& osortno) {
    const bool done = write([&] { return DBSettingsFees::updataPage(pageCode, asortno, osortno); });
    // The page view moved the two pictures already; after a refusal it shows
    // the stored page again.
    if (!done)
        reloadQvCellView();
}

void PageEditorView::touchDelPage(const QString& pageCode, const QString& sortno) {
    const auto fees = DBSettingsFees::findFeesWithPageCode(pageCode, sortno);
    // An empty slot writes nothing, yet the page is still rebuilt and onFade runs. After a failed
    // write both are left out, and the page view stays as it was.
    if (fees) {
        const bool done = write([&] {
            // Page "0" and position "0" mean unplaced. A set meal needs a second write that
            // returns its type to "TC"; the call stands before "&& ok", so it runs even if the
            // first write failed, and that failure is still reported.
            bool ok = DBSettingsFees::updataWithCode(fees->code, QStringLiteral("0"), QStringLiteral("0"));
            if (fees->paketFlag == QLatin1String("1"))
                ok = DBSettingsFees::updataWithCode(fees->code, kSetMealType) && ok;
            return ok;
        });
        if (!done)
            return;
    }
    reloadQvCellView();
    if (onFade)
        onFade();
}

void PageEditorView::downImageWithFeesName(const QString& feesCode, int mode) {
    if (m_pageSettingsSource)
        m_pageSettingsSource->downImageWithFeesName(feesCode, mode);
}

// ---- the slot panel ----

void PageEditorView::dropContent() {
    // These views are retired, not deleted, since the touch being handled may come from a button
    // in one of them. They exist until the event loop removes them, so the pointers are cleared at
    // once to keep layOutSlotPanel from placing them.
    retire(m_propertyView);
    retire(m_selectView);
    retire(m_selectPageView);
    m_propertyView = nullptr;
    m_selectView = nullptr;
    m_selectPageView = nullptr;
}

// Without a panel the change runs directly, and the show methods it calls return at once because
// they have no parent to build in.
void PageEditorView::flip(const std::function<void()>& change) {
    // A cross-fade stands in for the flip of the panel.
    if (m_showView)
        Animator::crossFade(m_showView, kFlipSeconds, change, {}, Animator::Curve::EaseInOut);
    else
        change();
}

void PageEditorView::changeSegmentFont(platform::SegmentedControl* control, qreal width) {
    if (!control)
        return;
    control->setTitleFont(platform::Fonts::system(16));
    control->setTitleWidth(width);
}

void PageEditorView::showPropertyView() {
    if (!m_showView)
        return;
    const qreal h = screen().height();
    auto* view = new View(QRectF(0, 0, SlotPanelContent::kWidth, h), m_showView);
    SlotPanelContent::dress(view, QStringLiteral("属性"), QStringLiteral("pagesettingbackimage3.png"), false);
    m_propertyView = view;
    // May be empty: going back from the dish list of an unfilled slot leads here too. The label
    // then asks for a dish, no mode is selected and the switch is off.
    const auto fees = feesInSlot();

    m_feesSetLabel = new Label(fees ? fees->name : QStringLiteral("选择菜品"), view);
    m_feesSetLabel->setFont(platform::Fonts::named(QStringLiteral("Futura"), 22));
    m_feesSetLabel->setTextColor(QColor::fromRgbF(0.6f, 0.6f, 0.6f));
    View::setFrame(m_feesSetLabel, QRectF(40, 95, 420, 50));
    // Lies over the label with the same frame, so the name is shown by one and the touch taken by
    // the other.
    m_feesSetButton = new Button(view);
    View::setFrame(m_feesSetButton, QRectF(40, 95, 420, 50));
    connect(m_feesSetButton, &Button::touchDown, this, &PageEditorView::feesSetClick);

    auto* statusLabel = new Label(QStringLiteral("点菜模式"), view);
    statusLabel->setFont(platform::Fonts::named(QStringLiteral("Futura"), 20));
    View::setFrame(statusLabel, QRectF(40, 187, 100, 50));
    m_feesStatusSegmentedControl = new platform::SegmentedControl(
        {QStringLiteral("普通"), QStringLiteral("复数"), QStringLiteral("做法")}, view);
    View::setFrame(m_feesStatusSegmentedControl, QRectF(250, 194, 210, 35));
    // Like the switch below, it is set before its signal is connected, so showing the stored value
    // writes nothing.
    m_feesStatusSegmentedControl->setSelectedIndex(fees ? BaseHelper::intValue(fees->pluralFlag) : -1);
    // Three titles of 70 fill the control's 210.
    changeSegmentFont(m_feesStatusSegmentedControl, 70);
    connect(m_feesStatusSegmentedControl, &platform::SegmentedControl::valueChanged, this,
            &PageEditorView::toggleControls);

    auto* recommendLabel = new Label(QStringLiteral("推荐菜"), view);
    recommendLabel->setFont(platform::Fonts::system(20));
    recommendLabel->setTextColor(Qt::black);
    View::setFrame(recommendLabel, QRectF(40, 288, 200, 30));
    m_recommendSwitch = new platform::Switch(view);
    View::setFrame(m_recommendSwitch, QRectF(380, 288, 60, 30));
    m_recommendSwitch->setOn(fees && BaseHelper::intValue(fees->recommend) > 0);
    connect(m_recommendSwitch, &platform::Switch::valueChanged, this, &PageEditorView::recommendChange);
    view->show();
}

void PageEditorView::showSelectView() {
    if (!m_showView)
        return;
    // The slot's page decides whether dishes without a picture are offered, while the category
    // comes from m_alertPage.
    const auto page = DBSettingsPage::findCode(m_selectPageCode);
    const bool listPage = page && BaseHelper::intValue(page->mode) == kListPageStyle;
    auto* list = new PageDishList(QRectF(0, 0, SlotPanelContent::kWidth, screen().height()),
                                  m_alertPage.typeCode, listPage, m_showView);
    list->onBack = [this] {
        feesBackClick();
    };
    list->onChoose = [this](const ESettingsFees& fees) {
        chooseFees(fees);
    };
    m_selectView = list;
    list->show();
}

void PageEditorView::showSelectPageImageView() {
    if (!m_showView)
        return;
    auto* list = new PagePictureList(QRectF(0, 0, SlotPanelContent::kWidth, screen().height()), m_showView);
    list->onBack = [this] {
        pageBackClick();
    };
    list->onChoose = [this](const QString& number) {
        choosePageImage(number);
    };
    m_selectPageView = list;
    list->show();
}

void PageEditorView::feesSetClick() {
    // The old content is dropped before the new one is made: dropContent clears all three content
    // pointers and would take the new view as well. feesBackClick keeps the same order.
    flip([this] {
        dropContent();
        showSelectView();
    });
}

void PageEditorView::feesBackClick() {
    flip([this] {
        dropContent();
        showPropertyView();
    });
}

// The picture list has no properties view behind it, so going back closes the whole panel.
void PageEditorView::pageBackClick() {
    backSelectFees();
}

void PageEditorView::backSelectFees() {
    if (m_selectView)
        m_selectView->feesSearch()->clearFocus();
    // A second touch during the closing slide ends here, because the flag is already false.
    if (!m_backView || !m_slotPanelOpen)
        return;
    m_slotPanelOpen = false;
    const QSizeF size = screen();
    Animator::move(m_showView, QRectF(size.width(), 0, SlotPanelContent::kWidth, size.height()),
                   kSlideSeconds);
    // An invisible layer must not catch the touches meant for the page.
    const QPointer<View> dim = m_backView;
    // The fade may end after another touch has opened a new panel. The layer is hidden only if it
    // still exists, is still the current one and has not been opened again.
    Animator::fade(m_backView, 0, kSlideSeconds, Animator::Curve::Linear, [this, dim] {
        if (dim && dim == m_backView && !m_slotPanelOpen)
            dim->hide();
    });
}

void PageEditorView::toggleControls(int index) {
    const auto fees = feesInSlot();
    // On an empty slot the controls change nothing.
    if (!fees || index < 0) {
        // Puts the control back to the stored mode, or to no selection for an empty slot.
        m_feesStatusSegmentedControl->setSelectedIndex(fees ? BaseHelper::intValue(fees->pluralFlag) : -1);
        changeSegmentFont(m_feesStatusSegmentedControl, 70);
        return;
    }
    // The function returns true, so the outcome rests on the commit. If that fails, the control
    // goes back to the flag read before the write.
    if (!write([&] {
            DBSettingsFees::updataWithFeesCodePluralFlag(fees->code, QString::number(index));
            return true;
        }))
        m_feesStatusSegmentedControl->setSelectedIndex(BaseHelper::intValue(fees->pluralFlag));
    changeSegmentFont(m_feesStatusSegmentedControl, 70);
}

void PageEditorView::recommendChange(bool on) {
    const auto fees = feesInSlot();
    if (!fees) {
        m_recommendSwitch->setOn(false);
        return;
    }
    if (!write([&] {
            DBSettingsFees::updataRecommendWithFeesCode(fees->code,
                                                        on ? QStringLiteral("1") : QStringLiteral("0"));
            return true;
        })) {
        // The switch has already moved by the time this runs, so a refused write turns it back.
        m_recommendSwitch->setOn(!on);
        return;
    }
    // The recommend mark follows.
    if (m_qvCellView)
        m_qvCellView->reSetFrameWithInterfaceOrientation(m_orientation);
}

// The old dish is released before the new one takes its slot, both in one transaction. If set meal
// A is in slot 3 and plain dish B is chosen, A gets page "0", position "0" and type "TC", and B
// gets this page and position 3. A chosen set meal also takes the page's type code, which it loses
// again on removal.
void PageEditorView::chooseFees(const ESettingsFees& chosen) {
    const auto old = feesInSlot();
    const bool done = write([&] {
        bool ok = true;
        if (old) {
            ok = DBSettingsFees::updataWithCode(old->code, QStringLiteral("0"), QStringLiteral("0")) && ok;
            if (old->paketFlag == QLatin1String("1"))
                ok = DBSettingsFees::updataWithCode(old->code, kSetMealType) && ok;
        }
        ok = DBSettingsFees::updataWithCode(chosen.code, m_selectPageCode, m_selectFeesSortno) && ok;
        if (chosen.paketFlag == QLatin1String("1"))
            ok = DBSettingsFees::updataWithCode(chosen.code, m_alertPage.typeCode) && ok;
        return ok;
    });
    // After a failure the list stays open, so the user can choose again.
    if (!done)
        return;
    // Comes after the commit, as the new page view and the properties both read the store.
    // feesBackClick retires the list that owns the chosen record, so the record must not be used
    // after it.
    reloadQvCellView();
    feesBackClick();
}

void PageEditorView::choosePageImage(const QString& number) {
    const QString pageCode = m_alertPage.code;
    if (!write([&] { return DBSettingsPage::updataWithPageCode(pageCode, number); }))
        return;
    // The page is read again because reloadQvCellView hands m_alertPage to the new view, which
    // would otherwise get the record from before the write. If the page is not found, the old
    // record stays.
    if (const auto page = DBSettingsPage::findCode(pageCode))
        m_alertPage = *page;
    reloadQvCellView();
    backSelectFees();
}
