#include "platform/Fonts.h"

#include <QHash>

namespace platform {

namespace {
const QString cjk = QStringLiteral("WenQuanYi Micro Hei");
const QString systemRole = QStringLiteral("system");

const QHash<QString, QStringList>& roles() {
    // Metric-compatible or look-alike free families first, DejaVu Sans as the
    // last Latin family because every Debian machine has it.
    static const QHash<QString, QStringList> map{
        {"Chalkboard SE", {"Comic Neue", "Comic Relief", "DejaVu Sans"}},
        {"Futura", {"URW Gothic", "TeX Gyre Adventor", "DejaVu Sans"}},
        {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"Arial Rounded MT Bold", {"Varela Round", "M+ 1c", "DejaVu Sans"}},
        {"Helvetica", {"Nimbus Sans", "TeX Gyre Heros", "Liberation Sans", "DejaVu Sans"}},
        {systemRole, {"DejaVu Sans", "Liberation Sans"}},
    };
    return map;
}

QFont make(const QString& role, qreal size, bool bold) {
    QFont font;
    font.setFamilies(Fonts::families(role));
    font.setPixelSize(qMax(1, qRound(size)));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
} // namespace

QStringList Fonts::families(const QString& family) {
    QStringList list = roles().value(family, roles().value(systemRole));
    list.append(cjk);
    return list;
}

QString Fonts::cjkFamily() {
    return cjk;
}

QFont Fonts::named(const QString& family, qreal size) {
    // The rounded face is a bold face on the tablet.
    return make(roles().contains(family) ? family : systemRole, size, family == "Arial Rounded MT Bold");
}

QFont Fonts::system(qreal size) {
    return make(systemRole, size, false);
}

QFont Fonts::boldSystem(qreal size) {
    return make(systemRole, size, true);
}

} // namespace platform
