#pragma once

#include <QImage>
#include <QPixmap>

namespace platform {

// Loads the pictures of the program: interface pictures among the resources
// (kept once loaded, they never change) and picture-folder files (read fresh).
class Picture {
public:
    // The resource picture of that name; a null pixmap when there is none.
    static QPixmap named(const QString& name);
    // A picture file; a null pixmap when it is missing or unreadable.
    static QPixmap fromFile(const QString& path);
    static void clearCache();
};

} // namespace platform
