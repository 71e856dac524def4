// The one road by which a dish reaches the bill: the add-or-alter decision,
// its four entry points, the quantity keypad's answer and the screens the
// decision opens and closes.
#include "app/RootViewController.h"
#include "menubook/FlipperType.h"
#include "app/ScreenFrameRule.h"
#include "order/ChooseFeesView.h"
#include "order/CustomFeesView.h"
#include "order/DigitalKeyboardPOPOController.h"
#include "order/PackageMainView.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Device.h"
#include "platform/Popover.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)

namespace {
// The fade of the screens the decision opens and closes: the change runs
// under it, eased in and out.
void fadeRoot(QWidget* root, const std::function<void()>& change) {
    platform::Animator::crossFade(root, 0.3, change, {}, platform::Animator::Curve::EaseInOut);
}
} // namespace

EChooseFees RootViewController::newBillLine(const EFees& dish, const QString& amount) {
    return DBChooseFees::newLineWithFees(dish, dish.price, amount,
                                         BaseHelper::multiplyMoney(dish.price, amount, 3));
}

void RootViewController::clickfeesAddOrAlertFromFlipperPage() {
    m_packetMode = 1;
    clickFeesAddOrAlert();
}

void RootViewController::clickfeesAddOrAlertFromFloating() {
    m_packetMode = 1;
    clickFeesAddOrAlert();
}

void RootViewController::clickfeesAddOrAlertFromFullImage() {
    m_packetMode = 1;
    clickFeesAddOrAlert();
}

void RootViewController::clickfeesAddOrAlertFromChooseFees() {
    m_packetMode = 2;
    clickFeesAddOrAlert();
}

void RootViewController::clickFeesAddOrAlert() {
    if (DBChooseFees::lockingWithBillName(DBSetting::value("已点菜品账单名称"))) {
        inquireChooseFees();
        return;
    }
    std::optional<EFees> dish = DBFees::findCode(DBSetting::value("当前选择菜品编号"));
    if (!dish)
        return;
    const QString lineCode = DBSetting::value("当前选择已点菜品编号");
    if (lineCode != QLatin1String("0")) {
        const std::optional<EChooseFees> line = DBChooseFees::findCode(lineCode);
        dish = line ? DBFees::findCode(line->feesCode) : std::nullopt;
        if (!dish)
            return;
    }
    // A set meal goes to its composer even when it is already on the bill.
    if (dish->paketFlag == QLatin1String("1")) {
        clickPaketFees();
        return;
    }
    if (DBChooseFees::countSumChooseFeesWithFeesCode(dish->code) > 0) {
        clickFeesWithFoldSource();
        return;
    }
    switch (BaseHelper::intValue(dish->pluralFlag)) {
    case 2:
        clickFeesWithFoldSource();
        break;
    case 1:
        openDigitalKeyboard(*dish);
        break;
    case 0:
        addFees(*dish, QStringLiteral("1"));
        break;
    default:
        break;
    }
}

void RootViewController::clickPaketFees() {
    if (DBChooseFees::lockingWithBillName(DBSetting::value("已点菜品账单名称"))) {
        ChooseFeesView::showLockAlert();
        return;
    }
    // The set-meal composer's one creation place: it loads the set meal from
    // the settings rows itself, adding (mode 1) or altering (mode 2).
    m_screens.remove(Screen::packageMainView);
    const ScreenFrame place = ScreenFrameRule::current(true);
    auto* composer = new PackageMainView(place.frame, this);
    m_screens.put(Screen::packageMainView, composer);
    composer->setPaketSelectedSource(this);
    composer->setAddOrAlert(m_packetMode);
    // A set meal or line that has gone closes the composer while it loads.
    composer->initalizeViewsWithInterfaceOrientation(place.orientation);
    if (m_screens.view(Screen::packageMainView) != composer)
        return;
    fadeRoot(this, [composer] {
        composer->show();
        composer->raise();
    });
}

void RootViewController::clickFeesWithFoldSource() {
    // The customisation screen's one creation place: it picks the dish and
    // its lines from the settings rows itself.
    m_screens.remove(Screen::customFeesView);
    const ScreenFrame place = ScreenFrameRule::current(true);
    auto* screen = new CustomFeesView(place.frame, this);
    m_screens.put(Screen::customFeesView, screen);
    screen->setCustomFeesSource(this);
    // A dish that has gone closes the screen while it loads.
    screen->initalizeViewsWithInterfaceOrientation(place.orientation);
    if (m_screens.view(Screen::customFeesView) != screen)
        return;
    fadeRoot(this, [screen] {
        screen->show();
        screen->raise();
    });
}

void RootViewController::closeWithCustomFees() {
    // A second close finds the screen gone and does nothing.
    const QWidget* screen = m_screens.view(Screen::customFeesView);
    if (!screen)
        return;
    // A screen that gives up while it loads was never shown: nothing to fade.
    if (screen->isHidden()) {
        m_screens.remove(Screen::customFeesView);
        return;
    }
    fadeRoot(this, [this] { m_screens.remove(Screen::customFeesView); });
    refreshOpenScreens(
        {Screen::fullImageView, Screen::chooseFeesView, Screen::floatingView, Screen::flipperPage});
}

void RootViewController::closePaketSelected() {
    const QWidget* composer = m_screens.view(Screen::packageMainView);
    if (!composer)
        return;
    // A composer that gives up while it loads was never shown: nothing to fade.
    if (composer->isHidden()) {
        m_screens.remove(Screen::packageMainView);
        return;
    }
    fadeRoot(this, [this] { m_screens.remove(Screen::packageMainView); });
}

void RootViewController::deletePaketSelected() {
    // A second outcome finds the composer gone: no fade, no refreshes.
    if (!m_screens.isOpen(Screen::packageMainView))
        return;
    fadeRoot(this, [this] { m_screens.remove(Screen::packageMainView); });
    refreshOpenScreens(
        {Screen::fullImageView, Screen::chooseFeesView, Screen::flipperPage, Screen::floatingView});
}

void RootViewController::okPaketSelected() {
    // Stored or deleted: the bill changed alike.
    deletePaketSelected();
}

void RootViewController::refreshOpenScreens(std::initializer_list<Screen> screens) {
    for (Screen screen : screens) {
        if (!m_screens.isOpen(screen))
            continue;
        switch (screen) {
        case Screen::flipperPage:
            refreshlViewWithFlipperPage();
            break;
        case Screen::fullImageView:
            fullImageResetShowChooseFeesSumNumber();
            break;
        case Screen::floatingView:
            floatingRefreshView();
            break;
        case Screen::chooseFeesView:
            chooseFeesRefreshlView();
            break;
        default:
            break;
        }
    }
    // A category home screen shows the bill's badge as well.
    if (FlipperType* type = flipperType())
        type->refreshHeadFlipperType();
}

void RootViewController::addFees(const EFees& dish, const QString& amount) {
    // A failed insert is in the store's log; the screens show the bill as it is.
    DBChooseFees::insert(newBillLine(dish, amount));
    refreshOpenScreens({Screen::flipperPage, Screen::fullImageView, Screen::floatingView});
}

QPointF RootViewController::digitalKeyboardAnchor(const EFees& dish) const {
    const bool portrait = platform::Device::isPortrait(ScreenFrameRule::statusBarOrientation());
    if (m_screens.isOpen(Screen::fullImageView))
        return QPointF(portrait ? 727 : 983, 93);
    if (m_screens.isOpen(Screen::floatingView))
        return QPointF(portrait ? 380.5 : 566.5, BaseHelper::doubleValue(DBSetting::value("目录元素偏移量")) + 94.5);
    const std::optional<EPage> page = DBPage::findCode(dish.pageCode);
    const int mode = page ? BaseHelper::intValue(page->mode) : 0;
    const int sortno = BaseHelper::intValue(dish.sortno);
    const QRectF slot = BaseHelper::getPageModeRectWithPageMode(mode, sortno, portrait ? 1 : 2);
    // The list page points at the middle of the dish's row.
    if (mode == 6)
        return QPointF(250, (sortno - 0.5) * slot.height() + 60);
    return QPointF(slot.x() + slot.width() - 23, slot.y() + 99);
}

void RootViewController::openDigitalKeyboard(const EFees& dish) {
    const QPointF at = digitalKeyboardAnchor(dish);
    dropPopover();
    // The answer adds the dish selected as the keypad opened, even when the
    // selection moves on meanwhile (a mirrored page turn).
    m_keypadFeesCode = DBSetting::value("当前选择菜品编号");
    auto* keypad = new DigitalKeyboardPOPOController;
    keypad->setDigitalKeyboardPOPODelegate(this);
    auto* popover = new platform::Popover(keypad, window());
    popover->setTitle(dish.name);
    popover->setContentSize(DigitalKeyboardPOPOController::contentSize());
    QPointer<platform::Popover> guarded = popover;
    connect(popover, &platform::Popover::dismissedByOutsideTap, this, [this, guarded] {
        if (guarded && guarded == m_popoverController)
            popoverControllerDidDismissPopover();
    });
    m_popoverController = popover;
    popover->presentFromRect(QRectF(at, QSizeF(2, 2)), this);
}

void RootViewController::dropPopover() {
    m_keypadFeesCode.clear();
    if (!m_popoverController)
        return;
    platform::Popover* popover = m_popoverController;
    m_popoverController = nullptr;
    popover->dismiss();
    // The answer comes from one of the popover's own buttons.
    popover->deleteLater();
}

void RootViewController::returnDigitalKeyboardPOPO(const QString& text) {
    const QString feesCode = m_keypadFeesCode;
    if (!text.isEmpty()) {
        if (const std::optional<EFees> dish = DBFees::findCode(feesCode))
            addFees(*dish, BaseHelper::stringSubtractionZero(text));
    }
    dropPopover();
}

void RootViewController::popoverControllerDidDismissPopover() {
    refreshOpenScreens(
        {Screen::flipperPage, Screen::fullImageView, Screen::chooseFeesView, Screen::floatingView});
}
