#pragma once

#include <QString>
#include <optional>

// Settings-app values, device questions, the picture folder and the small
// text helpers that the whole program shares.
class BaseHelper {
public:
    // Settings-app values.
    static QString getIP();
    static QString getIPPost();
    static QString getDeviceIndex();
    static bool getSystemInitialization();
    static void setSystemInitialization();
    static bool getShowMode();
    static bool getConSoft();
    static int getDeskStutasDownLoadCount();

    // Device.
    static QString getUDID();
    static QString getName();
    static std::optional<QString> getLocalWiFiIPAddress();
    static std::optional<QString> getLocalIPAddress();

    // True when the database has its settings table (empty or not).
    static bool existsTable();

    // The documents folder, and the picture folder of the current mode
    // (the documents folder, or its "show" subfolder in show mode).
    static QString documentsPath();
    static QString pictureFolder();
    static void createShowDirectory();

    // Money and amount text without trailing zeros or a trailing point:
    // "12.500" gives "12.5", "12.000" gives "12", "100" stays; blanks are removed.
    static QString stringSubtractionZero(const QString& text);

    // Reading numbers out of text the way the original platform does: leading
    // blanks skipped, the longest number prefix taken, anything else reads as 0.
    static int intValue(const QString& text);
    static double doubleValue(const QString& text);
};
