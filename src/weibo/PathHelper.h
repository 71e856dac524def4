#pragma once

#include <QString>

// The folders of the microblog client, through platform::Paths.
class PathHelper {
public:
    // True when the path exists; otherwise makes it a folder, parents
    // included, and tells whether that worked.
    static bool createPathIfNecessary(const QString& path);
    static QString bundlePathWithName(const QString& name);
    // Documents joined with the name; Documents and the joined path are made
    // as folders when missing.
    static QString documentDirectoryPathWithName(const QString& name);
    static QString cacheDirectoryPathWithName(const QString& name, bool createPathIfNecessary = true);
    // The text without "/", "\", "?", "%", "*", "|", double quote, "<" and ">".
    static QString sanitizeFileNameString(const QString& text);
};
