/*
 * Works out frame and orientation of full-screen views from the status bar and the stored lock.
 * apply() depends on its arguments alone, and current() feeds it the live values.
 */
#include "app/ScreenFrameRule.h"

#include "platform/Device.h"
#include "store/DBSetting.h"

using platform::Device;

int ScreenFrameRule::lock() {
    return DBSetting::findInt(QStringLiteral("方向调整"));
}

int ScreenFrameRule::statusBarOrientation() {
    return Device::instance().interfaceOrientation();
}

ScreenFrame ScreenFrameRule::apply(int o, int lock, bool forced) {
    // Lock 1 with o = 3 gives the portrait frame; forced also turns the 3 into 1.
    const bool portrait = lock == 1 || (lock != 2 && Device::isPortrait(o));
    ScreenFrame result{QRectF(QPointF(0, 0), Device::screenSize(portrait ? 1 : 3)), o};
    if (forced) {
        if (lock == 1 && !Device::isPortrait(o))
            result.orientation = 1;
        else if (lock == 2 && Device::isPortrait(o))
            result.orientation = 4;
    }
    return result;
}

ScreenFrame ScreenFrameRule::current(bool forced) {
    return apply(statusBarOrientation(), lock(), forced);
}

QRectF ScreenFrameRule::overlayFrame(int o) {
    return QRectF(QPointF(0, 0), Device::screenSize(o == 3 || o == 4 ? 3 : 1));
}

bool ScreenFrameRule::allows(int lock, int target) {
    if (lock == 1)
        return target == 1 || target == 2;
    if (lock == 2)
        return target == 3 || target == 4;
    return true;
}

int ScreenFrameRule::supportedOrientations(int lock) {
    int mask = 0;
    for (int o = 1; o <= 4; ++o) {
        // Lock 1 gives 2 + 4 = 6, lock 2 gives 8 + 16 = 24.
        if (allows(lock, o))
            mask |= 1 << o;
    }
    return mask;
}
