#pragma once

#include <QFont>
#include <QStringList>

namespace platform {

// The font roles of the screens. The tablet's families ("Chalkboard SE",
// "Futura", "Arial", "Arial Rounded MT Bold", "Helvetica") are not free, so
// each role names a list of free stand-ins, best first, and ends with the
// CJK font that draws the Chinese texts. Sizes are in points, which are our
// logical pixels.
class Fonts {
public:
    static QFont named(const QString& family, qreal size);
    static QFont system(qreal size);
    static QFont boldSystem(qreal size);

    // The families tried for a role, the CJK font last.
    static QStringList families(const QString& family);
    static QString cjkFamily();
};

} // namespace platform
