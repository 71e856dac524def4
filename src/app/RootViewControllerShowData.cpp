// The show-mode seeding as the root controller starts, takes over and ends it.
#include "app/RootViewController.h"
#include "app/ShowDataSeeder.h"
#include "overlay/LockView.h"
#include "store/DBHelper.h"

void RootViewController::createShowData() {
    // The first start writes the sample restaurant for several seconds: the
    // overlay says that the program is at work until the cover opens.
    openLockView(QStringLiteral("正在准备演示餐厅"), true);
    lockView()->hideShowIP();
    // One chain per database: a controller rebuilt while it runs takes it
    // over and gets the first screen at its end.
    if (ShowDataSeeder* running = ShowDataSeeder::runningOn(DBHelper::databasePath())) {
        running->setOwner(this);
        return;
    }
    ShowDataSeeder::start(this);
}

bool RootViewController::isSeeding() const {
    const ShowDataSeeder* running = ShowDataSeeder::runningOn(DBHelper::databasePath());
    return running && running->owner() == this;
}

void RootViewController::showUserDownLoadOver() {
    closeLockView();
    resetPeerRows();
    initalizeViews();
}
