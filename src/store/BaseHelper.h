#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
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
    // Where the monthly usage report goes ("http://host:port"); no default:
    // empty means no report is sent.
    static QString getStatisticsEndpoint();
    // The application identifier that the messaging service issued for
    // sharing; empty when none is set.
    static QString getShareAppId();
    // The session identifier that paired terminals share; the built-in one
    // when none is set.
    static QString getPeerSessionId();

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

    // True when name may be joined to a folder: a bare file name (see
    // platform::Paths::isBareFileName). Picture names are built from codes that
    // come from the POS server or a peer, so every file operation asks here
    // first; a refused name is written once to the log under sender
    // ("SocketWork ..." etc.) and must then be treated as a missing file.
    static bool acceptFileName(const QString& name, const QString& sender);

    // Files of the picture folder, addressed by bare name. A refused name
    // behaves as a missing file.
    static bool existsImageWithName(const QString& name);
    // The decoded picture (null when the bytes are no picture); for a missing
    // file the application's own "mydefault.jpg".
    static QImage loadImageWithName(const QString& name);
    // The same, decoded straight at `pixels` (stretched to it), so a picture
    // shown small never costs its file's full size in memory and time.
    static QImage loadImageWithName(const QString& name, const QSize& pixels);
    static std::optional<QByteArray> loadImageDataWithName(const QString& name);
    static void deleteFileWithName(const QString& name);
    // Renames a to b when a exists; never replaces an existing b.
    static void reNameFileWithAName(const QString& a, const QString& b);
    // Exchanges the contents of a and b when both exist. Either the swap
    // completes or both files keep their contents.
    static void changeFileNameWithAName(const QString& a, const QString& b);
    // Deletes every file directly in the picture folder whose name ends with
    // ".jpg", ".png" or ".mp4" (case-sensitive); the database stays.
    static void clearSystemImage();

    // Where slot index (1-based) of page style pageMode lies on the page
    // canvas, for orientation 1 (portrait) or 2 (landscape), in the set chosen
    // by the settings row "大类小类选择". Every coordinate is a single-precision
    // value; the zero rectangle means no such slot.
    static QRectF getPageModeRectWithPageMode(int pageMode, int index, int orientation);

    // Money and amount text without trailing zeros or a trailing point:
    // "12.500" gives "12.5", "12.000" gives "12", "100" stays; blanks are removed.
    static QString stringSubtractionZero(const QString& text);

    // Money and amount arithmetic on texts. Two plain decimals are multiplied
    // exactly and rounded half up; other values are read with doubleValue
    // and computed in double precision: single precision loses cents on
    // ordinary large bills (3 x 9999.99). The result is written with
    // `decimals` places ("%0.2f" is 2, "%0.3f" is 3) and then trimmed by
    // stringSubtractionZero, so it never takes exponent form; a result that is
    // not a finite number reads "0", and so does a negative zero.
    static QString moneyText(double value, int decimals);
    static QString multiplyMoney(const QString& a, const QString& b, int decimals);
    static QString addMoney(const QStringList& texts, int decimals);

    // Reading numbers out of text the way the original platform does: leading
    // blanks skipped, the longest number prefix taken, anything else reads as 0.
    // doubleValue refuses (reads as 0) a number that is no plain decimal, such
    // as "1e30", rather than read it as another number.
    static int intValue(const QString& text);
    static double doubleValue(const QString& text);
};
