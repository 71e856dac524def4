#include "app/GameKitHelper.h"

GameKitHelper& GameKitHelper::sharedInstance() {
    static GameKitHelper helper;
    return helper;
}
