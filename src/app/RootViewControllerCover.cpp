// What the cover asks of the root controller.
#include "app/GameKitHelper.h"
#include "app/RootViewController.h"
#include "comm/SocketWork.h"
#include "store/BaseHelper.h"

void RootViewController::setPassWordFlipperSlide(const QString& password) {
    // Show mode has no server to ask; the settings open at once.
    if (BaseHelper::getShowMode()) {
        refreshData();
        return;
    }
    socketWork()->setWithPassword(password);
}

void RootViewController::nextPageFromFlipperSlide() {
    // The menu book opens here, at the first page of the first category.
}

void RootViewController::logginginFormFlipperType() {
    loggingin();
}

void RootViewController::connectionFormFlipperType() {
    // Pairing with another terminal, or the offer to leave it, starts here.
}

void RootViewController::waiterLonginFlipperSlideDelegate() {
    refreshWithDeskStatus();
}

bool RootViewController::peerConnectedFlipperSlide() {
    return GameKitHelper::sharedInstance().isConnected();
}
