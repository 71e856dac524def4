/*
 * Builds paths below the app's own folders, making the folders on the way when asked, and strips
 * file names of awkward characters.
 */
#include "weibo/PathHelper.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

bool PathHelper::createPathIfNecessary(const QString& path) {
    // A plain file at the path also counts as existing.
    if (QFileInfo::exists(path))
        return true;
    return QDir().mkpath(path);
}

QString PathHelper::bundlePathWithName(const QString& name) {
    return platform::Paths::resourcePath(name);
}

QString PathHelper::documentDirectoryPathWithName(const QString& name) {
    const QString documents = platform::Paths::documentsDir();
    createPathIfNecessary(documents);
    const QString path = QDir(documents).filePath(name);
    // The joined path itself becomes a folder, so the name must not be that of a file to be
    // written. The path is returned even when making it failed.
    createPathIfNecessary(path);
    return path;
}

QString PathHelper::cacheDirectoryPathWithName(const QString& name, bool createPathIfNecessary) {
    const QString caches = platform::Paths::cachesDir();
    const QString path = QDir(caches).filePath(name);
    if (createPathIfNecessary) {
        // The class name is needed because the parameter hides the method.
        PathHelper::createPathIfNecessary(caches);
        PathHelper::createPathIfNecessary(path);
    }
    return path;
}

QString PathHelper::sanitizeFileNameString(const QString& text) {
    static const QString removed = QStringLiteral("/\\?%*|\"<>");
    QString sanitized;
    sanitized.reserve(text.size());
    for (QChar c : text) {
        // Characters are dropped, not replaced, so "a/b" and "ab" give the same name.
        if (!removed.contains(c))
            sanitized.append(c);
    }
    return sanitized;
}
