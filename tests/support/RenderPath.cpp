/*
 * Settles the picture folder on first use and creates it; later changes to the environment
 * variable have no effect in that process.
 */
#include "support/RenderPath.h"

#include <QDir>

QString renderDir() {
    static const QString dir = [] {
        QString path = qEnvironmentVariable("TERMINAL_RENDER_DIR");
        if (path.isEmpty())
            path = QStringLiteral(TERMINAL_DEFAULT_RENDER_DIR);
        QDir().mkpath(path);
        return path;
    }();
    return dir;
}

QString lookAtPath(const QString& name) {
    return renderDir() + '/' + name;
}
