// What the menu book asks of the root controller, and the way back to the cover.
#include "app/GameKitHelper.h"
#include "app/RootViewController.h"
#include "menubook/FlipperType.h"
#include "app/ScreenFrameRule.h"
#include "menubook/FlipperPage.h"
#include "menubook/FlipperSlide.h"
#include "platform/Scheduler.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)

FlipperPage* RootViewController::flipperPage() const {
    return m_screens.get<FlipperPage>(Screen::flipperPage);
}

void RootViewController::backTypeView() {
    // The new cover replaces only an earlier cover; the book stays beneath it
    // until the book is next opened.
    m_screens.remove(Screen::flipperSlide);
    const ScreenFrame place = ScreenFrameRule::current(false);
    auto* slide = new FlipperSlide(place.frame, this);
    m_screens.put(Screen::flipperSlide, slide);
    slide->setFlipperSlideSource(this);
    slide->initalizeViewsWithInterfaceOrientation(place.orientation);
    slide->show();
    slide->raise();
    // No swipe while the cover is still moving in.
    slide->setIsPan(false);
    donghuaWithView(slide, 2);
    // Bound to the cover: a cover replaced meanwhile (it lingers until its
    // deletion) hears nothing, and nor does the cover that replaced it.
    QPointer<FlipperSlide> cover = slide;
    platform::Scheduler::callAfter(slide, 0.7, [this, cover] {
        if (cover && flipperSlide() == cover)
            donghuaend2();
    });
}

void RootViewController::inquireChooseFeesFromPage() {
    inquireChooseFees();
}

void RootViewController::soundFromePage() {
    sound();
}

void RootViewController::gotoPageBFromFlipperPage() {
    gotoPageWithFoldSource();
}

void RootViewController::guqingxianlingFromFlipperPage() {
    guqingxianling();
}

void RootViewController::hujiaoFWYFromFlipperPage() {
    hujiaoFWY();
}

void RootViewController::loginFromChooseFees() {
    loggingin();
}

void RootViewController::actionSheet(int tag, int buttonIndex) {
    if (tag != disconnectQuestion || buttonIndex != 0)
        return;
    GameKitHelper::sharedInstance().disconnect();
    if (FlipperType* type = flipperType())
        type->reSetConState();
}
