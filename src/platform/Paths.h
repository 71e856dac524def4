#pragma once

#include <QString>

namespace platform {

// Where the program keeps its files. Every folder can be redirected, which the
// tests do to work in a temporary folder and the program does for --data-dir.
// Safe to use from any thread.
class Paths {
public:
    // The documents folder: database files and pictures (created on demand).
    static QString documentsDir();
    // The caches folder: files the program can fetch or make again (created on demand).
    static QString cachesDir();
    // The folder of the Settings-app INI file, user defaults and secret file.
    static QString configDir();
    // A file among the application's resources (Qt resources unless redirected).
    static QString resourcePath(const QString& name);

    static void setDocumentsDir(const QString& dir);
    static void setConfigDir(const QString& dir);
    static void setCachesDir(const QString& dir);
    static void setResourceDir(const QString& dir);

    // True when name can be joined to a folder without leaving it: not empty,
    // not "." or "..", no "/" or "\" and no control character.
    static bool isBareFileName(const QString& name);
};

} // namespace platform
