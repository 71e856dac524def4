/*
 * Gathers the helpers the store code shares: typed reads of user settings, file work in the
 * picture folder, number and money text, and the rectangles of a page's picture slots. Setting
 * reads go through readSetting, which falls back to the Settings bundle's defaults. Picture
 * functions that take a file name pass it through picturePath, so a refused name is logged and
 * never reaches the disk. Money results end as text without trailing zeros, and the slot geometry
 * comes from constant tables chosen by a setting and the orientation.
 */
#include "store/BaseHelper.h"

#include "platform/DeviceIdentity.h"
#include "platform/Paths.h"
#include "platform/SettingsApp.h"
#include "store/DBHelper.h"
#include "store/DBLog.h"
#include "store/DBSetting.h"
#include "store/DecimalText.h"

#include <QDir>
#include <QCache>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QImageReader>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using platform::SettingsApp;

namespace {

// An invalid value has two possible causes, and hasBundle tells them apart: false means there was
// no Settings bundle to take defaults from, true means the bundle has no default for the key
// either. Callers use different fallbacks for the two.
struct Stored {
    QVariant value;
    bool hasBundle = true;
};

// The user's value; when unset, the Settings bundle's defaults are registered
// and the key read again.
Stored readSetting(const QString& key) {
    Stored s{SettingsApp::value(key)};
    if (s.value.isValid())
        return s;
    const auto defaults = SettingsApp::bundleDefaults();
    if (!defaults) {
        s.hasBundle = false;
        return s;
    }
    // Once registered, the defaults also serve later reads of other keys, so the bundle is
    // consulted only when a key still has no value.
    SettingsApp::registerDefaults(*defaults);
    s.value = SettingsApp::value(key);
    return s;
}

QString readText(const QString& key) {
    QString text = readSetting(key).value.toString();
    return text.isNull() ? QString("") : text;
}

// A stored or default value wins. Otherwise the result is withoutBundle when no bundle exists and
// withBundle when the bundle lacks the key.
bool readFlag(const QString& key, bool withoutBundle, bool withBundle) {
    const Stored s = readSetting(key);
    if (!s.value.isValid())
        return s.hasBundle ? withBundle : withoutBundle;
    return SettingsApp::boolValue(s.value);
}

QString withoutBlanks(QString text) {
    return text.remove(' ');
}

// The full path of a picture-folder file, or nothing for a refused name.
std::optional<QString> picturePath(const QString& name, const char* operation) {
    if (!BaseHelper::acceptFileName(name, QStringLiteral("BaseHelper ") + QLatin1String(operation)))
        return std::nullopt;
    return BaseHelper::pictureFolder() + '/' + name;
}

// Renames within one folder without ever replacing the target: QFile::rename
// refuses an existing target, and the explicit test keeps that visible.
bool renameKeeping(const QString& from, const QString& to) {
    return QFile::exists(from) && !QFile::exists(to) && QFile::rename(from, to);
}

// A name in the picture folder that no file has. It keeps the original name as
// its ending, so clearSystemImage also sweeps one left behind by a crash.
QString unusedSwapName(const QString& folder, const QString& name) {
    for (;;) {
        // The 64 random bits are padded to 16 hex digits, so the prefix has a fixed length, and a
        // name already in use just leads to another draw.
        const QString candidate =
            QString("ls%1-%2").arg(QRandomGenerator::global()->generate64(), 16, 16, QChar('0')).arg(name);
        if (!QFile::exists(folder + '/' + candidate))
            return candidate;
    }
}

// The refused name as a log can show it: control characters spelled out, and
// no more than a line's worth.
QString printableName(const QString& name) {
    QString shown;
    // The limit counts characters of the name before escaping, so a name full of control
    // characters prints longer. Control characters lie below U+00A0, so two hex digits are enough:
    // a line feed shows as \x0a and cannot break the log line.
    for (QChar c : name.left(120)) {
        if (c.category() == QChar::Other_Control)
            shown += QString("\\x%1").arg(c.unicode(), 2, 16, QChar('0'));
        else
            shown += c;
    }
    if (name.size() > 120)
        shown += "...";
    return shown;
}

} // namespace

QString BaseHelper::getIP() {
    QString ip = readText("serverip");
    if (ip.startsWith('+'))
        ip.remove(0, 1);
    return withoutBlanks(ip);
}

QString BaseHelper::getIPPost() {
    return withoutBlanks(readText("serverippost"));
}

QString BaseHelper::getDeviceIndex() {
    return withoutBlanks(readText("deviceindex"));
}

bool BaseHelper::getSystemInitialization() {
    // Without a bundle this is true; with a bundle that has no such key it is false.
    return readFlag("systeminitialization", true, false);
}

void BaseHelper::setSystemInitialization() {
    // The result is not used. The read is there for its side effect: when the key is unset, it
    // registers the bundle's defaults before the value is written.
    readSetting("systeminitialization");
    SettingsApp::setValue("systeminitialization", "NO");
}

bool BaseHelper::getShowMode() {
    return readFlag("showmode", true, true);
}

bool BaseHelper::getConSoft() {
    return readFlag("consoft", true, true);
}

int BaseHelper::getDeskStutasDownLoadCount() {
    const Stored s = readSetting("deskstutasdownloadcount");
    // The fallback is 10 when the bundle lacks the key and 1 when there is no bundle. A stored
    // value is converted as it is, without a range check.
    if (!s.value.isValid())
        return s.hasBundle ? 10 : 1;
    return SettingsApp::integerValue(s.value);
}

QString BaseHelper::getStatisticsEndpoint() {
    return readText("statisticsendpoint").trimmed();
}

QString BaseHelper::getShareAppId() {
    return readText("shareappid").trimmed();
}

QString BaseHelper::getPeerSessionId() {
    const QString id = readText("peersessionid").trimmed();
    return id.isEmpty() ? QStringLiteral("zXgcafBmhllGmwQpyuAqafUjvh") : id;
}

QString BaseHelper::getUDID() {
    return platform::DeviceIdentity::vendorUuid();
}

QString BaseHelper::getName() {
    return platform::DeviceIdentity::deviceName();
}

std::optional<QString> BaseHelper::getLocalWiFiIPAddress() {
    return platform::DeviceIdentity::localIPv4();
}

std::optional<QString> BaseHelper::getLocalIPAddress() {
    return platform::DeviceIdentity::hostIPv4();
}

bool BaseHelper::existsTable() {
    // The row callback ignores the count; the answer is what select itself returns for the query.
    return DBHelper::select("SELECT COUNT(*) AS acount FROM TabSetting", {},
                            [](const DBRow&) { return false; });
}

QString BaseHelper::documentsPath() {
    return platform::Paths::documentsDir();
}

QString BaseHelper::pictureFolder() {
    // The folder depends on the show mode setting and is worked out anew on each call, so the same
    // picture name leads to another file once that setting changes.
    return getShowMode() ? documentsPath() + "/show" : documentsPath();
}

void BaseHelper::createShowDirectory() {
    QDir().mkpath(documentsPath() + "/show");
}

// Names that are not bare file names are refused and logged with the sender. Callers join an
// accepted name to a folder by simple concatenation, so they depend on this test to stay inside
// it.
bool BaseHelper::acceptFileName(const QString& name, const QString& sender) {
    if (platform::Paths::isBareFileName(name))
        return true;
    DBLog::log(QString("refused file name \"%1\"").arg(printableName(name)), sender);
    return false;
}

bool BaseHelper::existsImageWithName(const QString& name) {
    const auto path = picturePath(name, "existsImageWithName");
    return path && QFile::exists(*path);
}

QImage BaseHelper::loadImageWithName(const QString& name) {
    const auto path = picturePath(name, "loadImageWithName");
    if (path && QFile::exists(*path)) {
        QFile file(*path);
        // A file that exists but cannot be opened gives a null image; the placeholder stands in
        // only for a missing file or a refused name.
        if (!file.open(QIODevice::ReadOnly))
            return QImage();
        return QImage::fromData(file.readAll());
    }
    // Always our own placeholder, never a "mydefault.jpg" of the picture folder.
    return QImage(platform::Paths::resourcePath("mydefault.jpg"));
}

QImage BaseHelper::loadImageWithName(const QString& name, const QSize& pixels) {
    const auto path = picturePath(name, "loadImageWithName");
    const QFileInfo info(path ? *path : QString());
    // A refused name is treated like a missing file: both load the placeholder, with zero for time
    // and size in the key.
    const QString file = path && info.exists() ? *path : platform::Paths::resourcePath("mydefault.jpg");
    // Lists and pages show the same few pictures at the same size again and
    // again; a picture rewritten on disk has another time or size, so another key.
    const QString key = QStringLiteral("%1|%2x%3|%4|%5")
                            .arg(file)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0)
                            .arg(info.exists() ? info.size() : 0);
    static QMutex mutex;
    static QCache<QString, QImage> decoded(48 * 1024); // in KiB
    {
        // The lock covers only the cache, not the decoding below, so a slow picture does not hold
        // up other threads. Two threads may then decode the same picture, and the later insert
        // replaces the earlier. The image is copied out under the lock because another thread's
        // insert could evict the cached object.
        QMutexLocker lock(&mutex);
        if (const QImage* image = decoded.object(key))
            return *image;
    }
    QImageReader reader(file);
    // The reader scales to exactly this size without keeping the proportions. An invalid or empty
    // size leaves the picture at its own size.
    if (pixels.isValid() && !pixels.isEmpty())
        reader.setScaledSize(pixels);
    QImage image = reader.read();
    // A failed read is not cached, so the next call tries again. The cache owns the new QImage,
    // and its cost is in KiB: 200 x 100 pixels at 4 bytes are 80000 bytes, cost 78. The minimum of
    // 1 keeps tiny pictures from counting as free.
    if (!image.isNull()) {
        QMutexLocker lock(&mutex);
        decoded.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
    }
    return image;
}

std::optional<QByteArray> BaseHelper::loadImageDataWithName(const QString& name) {
    const auto path = picturePath(name, "loadImageDataWithName");
    if (!path)
        return std::nullopt;
    QFile file(*path);
    // A missing or unreadable file gives nothing, while an empty file gives an empty array, so
    // callers can tell the two apart.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void BaseHelper::deleteFileWithName(const QString& name) {
    if (const auto path = picturePath(name, "deleteFileWithName"))
        QFile::remove(*path);
}

void BaseHelper::reNameFileWithAName(const QString& a, const QString& b) {
    const auto from = picturePath(a, "reNameFileWithAName");
    if (!from)
        return;
    if (const auto to = picturePath(b, "reNameFileWithAName"))
        renameKeeping(*from, *to);
}

void BaseHelper::changeFileNameWithAName(const QString& a, const QString& b) {
    const auto pathA = picturePath(a, "changeFileNameWithAName");
    if (!pathA)
        return;
    const auto pathB = picturePath(b, "changeFileNameWithAName");
    if (!pathB || a == b || !QFile::exists(*pathA) || !QFile::exists(*pathB))
        return;
    // A fresh temporary name, so a stale file cannot block a step, and each
    // step undone when the next fails: the pictures end swapped or as they were.
    const QString folder = pictureFolder();
    const QString parked = folder + '/' + unusedSwapName(folder, a);
    // To swap a.jpg and b.jpg, a.jpg is parked under the temporary name, b.jpg becomes a.jpg, and
    // the parked file becomes b.jpg. The order matters because renameKeeping refuses an existing
    // target, so each step must first free the name the next one needs.
    if (!renameKeeping(*pathA, parked))
        return;
    if (!renameKeeping(*pathB, *pathA)) {
        renameKeeping(parked, *pathA);
        return;
    }
    if (!renameKeeping(parked, *pathB)) {
        // Both earlier renames are undone in reverse: the second picture goes back to its own name
        // first, which frees the first name for the parked file.
        renameKeeping(*pathA, *pathB);
        renameKeeping(parked, *pathA);
    }
}

void BaseHelper::clearSystemImage() {
    const QDir folder(pictureFolder());
    const QStringList names =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        // The endings are matched case-sensitively, so a "x.JPG" stays. Subfolders are not
        // entered: with show mode off, the pictures in "show" are left alone.
        if (name.endsWith(".jpg") || name.endsWith(".png") || name.endsWith(".mp4"))
            QFile::remove(folder.filePath(name));
    }
}

int BaseHelper::intValue(const QString& text) {
    return SettingsApp::integerValue(text);
}

// Reads the number at the start of a text and ignores a harmless tail: " 12.5kg" gives 12.5 and
// "12e" gives 12. Text without a number, such as "-" or an empty one, gives 0.
double BaseHelper::doubleValue(const QString& text) {
    QStringView s(text);
    while (!s.isEmpty() && s.front().isSpace())
        s = s.mid(1);
    qsizetype end = 0;
    if (end < s.size() && (s[end] == '+' || s[end] == '-'))
        ++end;
    while (end < s.size() && s[end].isDigit())
        ++end;
    if (end < s.size() && s[end] == '.') {
        ++end;
        while (end < s.size() && s[end].isDigit())
            ++end;
    }
    // What follows may make the text another number than its plain decimal
    // prefix ("1e30", "1,000", "1.2.3"): such a number is refused, never read
    // as the prefix alone.
    const QStringView rest = s.mid(end);
    const auto digitAt = [&rest](qsizetype i) {
        return i < rest.size() && rest[i].isDigit();
    };
    if (!rest.isEmpty()) {
        const QChar c = rest.front();
        const bool sign = rest.size() > 1 && (rest[1] == '+' || rest[1] == '-');
        // An exponent counts only with a digit after the e or its sign: in "1e+5" the rest is
        // "e+5" and the digit is looked for at position 2. A point or comma must be followed
        // directly by a digit, so "3, 4" still reads as 3 while "1,000" gives 0.
        if (((c == 'e' || c == 'E') && digitAt(sign ? 2 : 1)) || ((c == '.' || c == ',') && digitAt(1)))
            return 0.0;
    }
    bool ok = false;
    const double value = s.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

QString BaseHelper::stringSubtractionZero(const QString& text) {
    if (text.isNull())
        return QString();
    QString s = withoutBlanks(text);
    const qsizetype point = s.indexOf('.');
    if (point < 0)
        return s;
    // Only digits after the point may go: "12.50" becomes "12.5", and "12.00" becomes "12." and
    // then "12" below. "100" has no point and was returned above unchanged.
    for (qsizetype n = s.size() - point - 1; n > 0 && s.endsWith('0'); --n)
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s;
}

QString BaseHelper::moneyText(double value, int decimals) {
    // The clamp bounds the precision passed to asprintf, and an infinite or NaN value is shown as
    // "0" rather than as a word.
    decimals = std::clamp(decimals, 0, 6);
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const QString text = stringSubtractionZero(QString::asprintf("%0.*f", decimals, value));
    // A tiny negative value rounds to "-0", which no bill should show.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString BaseHelper::multiplyMoney(const QString& a, const QString& b, int decimals) {
    // Plain decimals are multiplied exactly and rounded half up once:
    // 1.5 x 12.35 is 18.525, which binary arithmetic would round down.
    const std::optional<DecimalText::Value> x = DecimalText::read(a);
    const std::optional<DecimalText::Value> y = DecimalText::read(b);
    // The exact way needs both texts to be readable by DecimalText. Otherwise both go through
    // doubleValue, where an unreadable factor counts as 0 and makes the product "0". The clamp is
    // repeated here because only the fallback passes through moneyText.
    if (x && y)
        return DecimalText::text(
            DecimalText::rounded(DecimalText::times(*x, *y), std::clamp(decimals, 0, 6)));
    return moneyText(doubleValue(a) * doubleValue(b), decimals);
}

QString BaseHelper::addMoney(const QStringList& texts, int decimals) {
    double sum = 0;
    // The sum is kept in double and rounded once at the end, not per item. Texts that doubleValue
    // cannot read add 0, and an empty list gives "0".
    for (const QString& text : texts)
        sum += doubleValue(text);
    return moneyText(sum, decimals);
}

namespace {

using Slot = std::array<float, 4>;

// The slots of one set and orientation, by page style. Style 6 (list) has no
// table: its rows are computed from row.
struct ListRow {
    float x;
    double step;
    double offset;
    float width;
    float height;
};
// Each slot holds x, y, width and height. The position in styles is the page style, 0 to 8, so the
// empty entry for style 6 must stay to keep 7 and 8 in place.
struct SlotSet {
    std::array<std::vector<Slot>, 9> styles;
    ListRow row;
};

// Small categories on ("大类小类选择" = "1"): the whole 674x910 / 928x656 canvas.
const SlotSet kSetAPortrait{
    {{
        {{0, 0, 674, 910}},
        {{0, 0, 674, 450}, {0, 460, 674, 450}},
        {{0, 0, 674, 450}, {0, 460, 332, 450}, {342, 460, 332, 450}},
        {{0, 0, 332, 450}, {342, 0, 332, 450}, {0, 460, 674, 450}},
        {{0, 0, 332, 450}, {342, 0, 332, 450}, {0, 460, 332, 450}, {342, 460, 332, 450}},
        {{0, 0, 218, 297},
         {228, 0, 218, 297},
         {456, 0, 218, 297},
         {0, 307, 218, 296},
         {228, 307, 218, 296},
         {456, 307, 218, 296},
         {0, 614, 218, 297},
         {228, 614, 218, 297},
         {456, 614, 218, 297}},
        {},
        {{0, 0, 674, 910}},
        {{0, 0, 332, 297},
         {342, 0, 332, 297},
         {0, 307, 332, 296},
         {342, 307, 332, 296},
         {0, 614, 332, 297},
         {342, 614, 332, 297}},
    }},
    {0, 101, 0, 674, 101}};

// Neighbouring slots are 10 apart and fill the canvas exactly: 459 + 10 + 459 is 928, and 323 + 10
// + 323 is 656. Three columns share 908, which does not divide by three, so the middle one is 302
// wide and the outer ones 303.
const SlotSet kSetALandscape{
    {{
        {{0, 0, 928, 656}},
        {{0, 0, 459, 656}, {469, 0, 459, 656}},
        {{0, 0, 459, 656}, {469, 0, 459, 323}, {469, 333, 459, 323}},
        {{0, 0, 459, 323}, {0, 333, 459, 323}, {469, 0, 459, 656}},
        {{0, 0, 459, 323}, {469, 0, 459, 323}, {0, 333, 459, 323}, {469, 333, 459, 323}},
        {{0, 0, 303, 212},
         {313, 0, 302, 212},
         {625, 0, 303, 212},
         {0, 222, 303, 212},
         {313, 222, 302, 212},
         {625, 222, 303, 212},
         {0, 444, 303, 212},
         {313, 444, 302, 212},
         {625, 444, 303, 212}},
        {},
        {{0, 0, 928, 656}},
        {{0, 0, 303, 323},
         {313, 0, 302, 323},
         {625, 0, 303, 323},
         {0, 333, 303, 323},
         {313, 333, 302, 323},
         {625, 333, 303, 323}},
    }},
    {0, 73, 0, 928, 73}};

// Small categories off ("0"): inside a 700x902 / 955x650 area with a margin.
// The list rows are ninths of 901.12 (675.84), starting above the canvas.
const SlotSet kSetBPortrait{
    {{
        {{2, 6, 700, 902}},
        {{2, 6, 700, 446}, {2, 462, 700, 446}},
        {{2, 6, 700, 446}, {2, 462, 345, 446}, {357, 462, 345, 446}},
        {{2, 6, 345, 446}, {357, 6, 345, 446}, {2, 462, 700, 446}},
        {{2, 6, 345, 446}, {357, 6, 345, 446}, {2, 462, 345, 446}, {357, 462, 345, 446}},
        {{2, 6, 226, 294},
         {239, 6, 226, 294},
         {476, 6, 226, 294},
         {2, 310, 226, 294},
         {239, 310, 226, 294},
         {476, 310, 226, 294},
         {2, 614, 226, 294},
         {239, 614, 226, 294},
         {476, 614, 226, 294}},
        {},
        {{2, 6, 700, 902}},
        {{2, 6, 345, 294},
         {357, 6, 345, 294},
         {2, 310, 345, 294},
         {357, 310, 345, 294},
         {2, 614, 345, 294},
         {357, 614, 345, 294}},
    }},
    {15, 901.12 / 9, -5, 675.84f, float(901.12 / 9)}};

// The gaps are 10 here too: the first of three columns ends at 2 + 311 = 313 and the next starts
// at 323. List rows are 675.84 / 9, about 75.09, high, so the first starts at -10 and the second
// at about 65.09.
const SlotSet kSetBLandscape{
    {{
        {{2, 4, 955, 650}},
        {{2, 4, 472, 650}, {484, 4, 472, 650}},
        {{2, 4, 472, 650}, {484, 4, 472, 320}, {484, 334, 472, 320}},
        {{2, 4, 472, 320}, {2, 334, 472, 320}, {484, 4, 472, 650}},
        {{2, 4, 472, 320}, {484, 4, 472, 320}, {2, 334, 472, 320}, {484, 334, 472, 320}},
        {{2, 4, 311, 210},
         {323, 4, 311, 210},
         {644, 4, 311, 210},
         {2, 224, 311, 210},
         {323, 224, 311, 210},
         {644, 224, 311, 210},
         {2, 444, 311, 210},
         {323, 444, 311, 210},
         {644, 444, 311, 210}},
        {},
        {{2, 4, 955, 650}},
        {{2, 4, 311, 320},
         {323, 4, 311, 320},
         {644, 4, 311, 320},
         {2, 334, 311, 320},
         {323, 334, 311, 320},
         {644, 334, 311, 320}},
    }},
    {15, 675.84 / 9, -10, 901.12f, float(675.84 / 9)}};

// Must match the position of the empty entry in the four tables above.
constexpr int kListStyle = 6;

} // namespace

// Picks the table by the setting and the orientation (1 portrait, 2 landscape), then the slot by
// style and index. An unlisted setting, orientation or style gives an empty rectangle. With the
// setting at 1, portrait, style 5 and index 4, the result is x 0, y 307, width 218, height 296.
QRectF BaseHelper::getPageModeRectWithPageMode(int pageMode, int index, int orientation) {
    const SlotSet* set = nullptr;
    switch (DBSetting::findInt("大类小类选择")) {
    case 1:
        set = orientation == 1 ? &kSetAPortrait : orientation == 2 ? &kSetALandscape : nullptr;
        break;
    case 0:
        set = orientation == 1 ? &kSetBPortrait : orientation == 2 ? &kSetBLandscape : nullptr;
        break;
    }
    if (!set || pageMode < 0 || pageMode >= int(set->styles.size()))
        return QRectF();
    // The list style has to be handled before the table lookup, where its entry is empty. Rows
    // count from 1: row 3 of kSetAPortrait starts at 2 x 101 = 202.
    if (pageMode == kListStyle) {
        // The row's top is worked out in double precision, then kept as a float.
        const float y = float((index - 1.0) * set->row.step + set->row.offset);
        return QRectF(set->row.x, y, set->row.width, set->row.height);
    }
    const std::vector<Slot>& slots = set->styles[pageMode];
    // Slots count from 1, so index 0 and anything past the style's last slot give an empty
    // rectangle instead of reading outside the vector.
    if (index < 1 || index > int(slots.size()))
        return QRectF();
    const Slot& s = slots[index - 1];
    return QRectF(s[0], s[1], s[2], s[3]);
}
