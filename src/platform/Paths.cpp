#include "platform/Paths.h"

#include <QDir>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

namespace platform {

namespace {
// The folders are asked for from worker threads too (account and picture
// work): one lock covers the overrides and the record of folders made.
QMutex& pathsMutex() {
    static QMutex mutex;
    return mutex;
}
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
// Creates the folder the first time it is asked for. Called with the lock held.
QString ensured(const QString& dir) {
    static QSet<QString> made;
    if (!made.contains(dir) && QDir().mkpath(dir))
        made.insert(dir);
    return dir;
}
// The override if one is set, else the system's folder; made on first use.
QString folder(QString Overrides::*which, QStandardPaths::StandardLocation location,
               const QString& under = {}) {
    const QMutexLocker lock(&pathsMutex());
    const QString set = overrides().*which;
    return ensured(set.isEmpty() ? QStandardPaths::writableLocation(location) + under : set);
}
void setOverride(QString Overrides::*which, const QString& dir) {
    const QMutexLocker lock(&pathsMutex());
    overrides().*which = dir;
}
} // namespace

QString Paths::documentsDir() {
    return folder(&Overrides::documents, QStandardPaths::AppDataLocation, QStringLiteral("/Documents"));
}

QString Paths::cachesDir() {
    return folder(&Overrides::caches, QStandardPaths::CacheLocation);
}

QString Paths::configDir() {
    return folder(&Overrides::config, QStandardPaths::AppConfigLocation);
}

QString Paths::resourcePath(const QString& name) {
    const QMutexLocker lock(&pathsMutex());
    if (!overrides().resources.isEmpty())
        return overrides().resources + '/' + name;
    return ":/" + name;
}

void Paths::setDocumentsDir(const QString& dir) {
    setOverride(&Overrides::documents, dir);
}
void Paths::setConfigDir(const QString& dir) {
    setOverride(&Overrides::config, dir);
}
void Paths::setCachesDir(const QString& dir) {
    setOverride(&Overrides::caches, dir);
}
void Paths::setResourceDir(const QString& dir) {
    setOverride(&Overrides::resources, dir);
}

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
