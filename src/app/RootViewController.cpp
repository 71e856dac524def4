#include "app/RootViewController.h"

#include "comm/SocketWork.h"
#include "editor/QvCellThumbnailRenderer.h"
#include "menubook/FlipperSlide.h"
#include "overlay/LockView.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/MusicPlayer.h"
#include "platform/Popover.h"

RootViewController::RootViewController(QWidget* parent)
    : View(parent), m_http(new platform::HttpClient(this)) {
    const int orientation = platform::Device::instance().interfaceOrientation();
    View::setFrame(this, QRectF(QPointF(0, 0), platform::Device::screenSize(orientation)));
    connect(&platform::Device::instance(), &platform::Device::willRotate, this,
            &RootViewController::willRotateToInterfaceOrientation);
    initalize();
}

// Timers and delayed calls bound to the controller, its screens, the overlay,
// the music player and the link worker all end with it. The keypad's popover
// lives in the window and would otherwise answer a controller that is gone.
RootViewController::~RootViewController() {
    delete m_popoverController.data();
}

FlipperSlide* RootViewController::flipperSlide() const {
    return m_screens.get<FlipperSlide>(Screen::flipperSlide);
}

LockView* RootViewController::lockView() const {
    return m_screens.get<LockView>(Screen::lockView);
}

bool RootViewController::hasTypeChangeTimer() const {
    return platform::Scheduler::isPending(m_typeChangeTimer);
}

SocketWork* RootViewController::socketWork() {
    if (!m_socketWork) {
        m_socketWork = new SocketWork(this);
        m_socketWork->setSocketWorkDelegate(this);
        // The POS link draws page thumbnails with the layout editor's page view.
        static QvCellThumbnailRenderer thumbnails;
        m_socketWork->setPageThumbnailRenderer(&thumbnails);
    }
    return m_socketWork;
}

void RootViewController::storeFailed() {
    if (m_socketWork)
        m_socketWork->storeFailed();
}
