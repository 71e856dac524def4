#include "platform/Paths.h"

#include <QDir>
#include <QSet>
#include <QStandardPaths>

namespace platform {

namespace {
struct Overrides {
    QString documents;
    QString config;
    QString caches;
    QString resources;
};
Overrides& overrides() {
    static Overrides o;
    return o;
}
// Creates the folder the first time it is asked for.
QString ensured(const QString& dir) {
    static QSet<QString> made;
    if (!made.contains(dir) && QDir().mkpath(dir))
        made.insert(dir);
    return dir;
}
} // namespace

QString Paths::documentsDir() {
    if (!overrides().documents.isEmpty())
        return ensured(overrides().documents);
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Documents");
}

QString Paths::cachesDir() {
    if (!overrides().caches.isEmpty())
        return ensured(overrides().caches);
    return ensured(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

QString Paths::configDir() {
    if (!overrides().config.isEmpty())
        return ensured(overrides().config);
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString Paths::resourcePath(const QString& name) {
    if (!overrides().resources.isEmpty())
        return overrides().resources + '/' + name;
    return ":/" + name;
}

void Paths::setDocumentsDir(const QString& dir) { overrides().documents = dir; }
void Paths::setConfigDir(const QString& dir) { overrides().config = dir; }
void Paths::setCachesDir(const QString& dir) { overrides().caches = dir; }
void Paths::setResourceDir(const QString& dir) { overrides().resources = dir; }

bool Paths::isBareFileName(const QString& name) {
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    for (QChar c : name) {
        if (c == '/' || c == '\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace platform
