#pragma once

#include <QRectF>

// The frame and interface orientation of a full-screen view. Orientations:
// 1 and 2 portrait, 3 and 4 landscape.
struct ScreenFrame {
    QRectF frame;
    int orientation = 1;
};

// How the root controller frames the screens it opens, under the orientation
// lock of the settings row "方向调整": 1 portrait only (768×1004), 2
// landscape only (1024×748), anything else free (the status bar decides).
class ScreenFrameRule {
public:
    // "方向调整" read as an integer.
    static int lock();
    // The status bar's orientation.
    static int statusBarOrientation();

    // The frame for status bar orientation o under the lock; with forced the
    // orientation is made to agree (1 under lock 1, 4 under lock 2), without
    // it o is passed on unchanged.
    static ScreenFrame apply(int statusOrientation, int lock, bool forced);
    // The same for the device as it stands now.
    static ScreenFrame current(bool forced);
    // The progress overlay follows the plain orientation, not the lock.
    static QRectF overlayFrame(int statusOrientation);

    // Whether the interface may turn to target under the lock.
    static bool allows(int lock, int target);
    // The allowed orientations as a mask: bit o set for each orientation o
    // (all four: 30).
    static int supportedOrientations(int lock);
};
