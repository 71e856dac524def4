/*
 * Turns the split fields of one downloaded record into a row object for the local store, with one
 * builder per kind of record. The builders index the list directly and check no length, so the
 * caller must pass at least as many fields as the header's constant for that step. Fields are
 * mainly copied in order, while status codes, picture kinds and some empty values are normalised
 * on the way. Nothing is written here, but packageContent reads the dish table, so its result
 * depends on the dishes already stored.
 */
#include "comm/SyncRecords.h"

#include "store/DBFees.h"

namespace {

// The integer that begins the text after any leading blanks: an optional sign
// and digits, 0 when there are none. Nothing when it does not fit an int.
std::optional<int> leadingInteger(const QString& text) {
    QStringView s(text);
    while (!s.isEmpty() && s.front().isSpace())
        s = s.mid(1);
    qsizetype end = 0;
    if (end < s.size() && (s[end] == u'+' || s[end] == u'-'))
        ++end;
    const qsizetype digitsFrom = end;
    while (end < s.size() && s[end] >= u'0' && s[end] <= u'9')
        ++end;
    // A lone sign ends here too: "-", "A1" and the empty text all give 0.
    if (end == digitsFrom)
        return 0;
    bool ok = false;
    const int value = s.left(end).toInt(&ok);
    // The slice holds only an optional sign and digits, so the conversion can fail only when the
    // value is out of range for an int.
    if (!ok)
        return std::nullopt;
    return value;
}

QString positionText(int position) {
    return QString::number(position);
}

// A column the download does not fill: the empty text, not NULL.
const QString kEmpty = QStringLiteral("");

// Only the empty text is replaced; a blank such as " " is passed on unchanged.
QString orZero(const QString& field) {
    return field.isEmpty() ? QStringLiteral("0") : field;
}

} // namespace

QString SyncRecords::deskStaticCode(const QString& field) {
    const std::optional<int> value = leadingInteger(field);
    // The precision counts digits without the sign, and text after the number is dropped: "7x"
    // gives "07", "123" stays "123" and "-1" gives "-01".
    return value ? QString::asprintf("%.2d", *value) : field;
}

// The number only decides; what comes back is the field itself, so " 2a" is returned unchanged
// while "00" becomes "0". A number too large for an int gives "0" as well.
QString SyncRecords::hasImage(const QString& field) {
    const std::optional<int> value = leadingInteger(field);
    return value && *value != 0 ? field : QStringLiteral("0");
}

EDeskArea SyncRecords::deskArea(const QStringList& r, int position) {
    return {r[0], r[1], positionText(position)};
}

EDeskStatic SyncRecords::deskStatic(const QStringList& r, int position) {
    return {deskStaticCode(r[0]), r[1], positionText(position)};
}

EDeskStatic SyncRecords::allDeskStatic() {
    return {QStringLiteral("ALL"), QStringLiteral("全部"), QStringLiteral("0")};
}

EDesk SyncRecords::desk(const QStringList& r, int position) {
    // The statuses come with the table-status refresh.
    return {r[0], r[1], r[2], r[3], r[4], kEmpty, positionText(position)};
}

EAllRemark SyncRecords::allRemark(const QStringList& r, int position) {
    return {r[0], r[1], positionText(position)};
}

ETasteType SyncRecords::tasteType(const QStringList& r, int position) {
    return {r[0], r[1], r[2], r[3], positionText(position)};
}

ETaste SyncRecords::taste(const QStringList& r, int position) {
    return {r[0], r[1], r[2], r[3], positionText(position)};
}

EManufactureType SyncRecords::manufactureType(const QStringList& r, int position) {
    return {r[0], r[1], r[2], positionText(position)};
}

EManufacture SyncRecords::manufacture(const QStringList& r, int position) {
    return {r[0], r[1], r[2], r[3], r[4], r[5], r[6], positionText(position)};
}

ERequestType SyncRecords::requestType(const QStringList& r, int position) {
    return {r[0], r[1], r[2], r[3], positionText(position)};
}

ERequest SyncRecords::request(const QStringList& r, int position) {
    return {r[0], r[1], r[2], r[3], positionText(position)};
}

std::optional<EServingMode> SyncRecords::servingMode(const QStringList& r, int position) {
    // Works on a copy, so the stored text keeps its spaces. Only the space character is removed: a
    // text holding just a tab still counts as a mode.
    if (QString(r[1]).remove(QLatin1Char(' ')).isEmpty())
        return std::nullopt;
    return EServingMode{r[0], r[1], positionText(position)};
}

EWhys SyncRecords::whys(const QStringList& r, int position) {
    return {r[0], r[1], r[2], positionText(position)};
}

EType SyncRecords::type(const QStringList& r, int position) {
    return {r[0], r[1], r[2], positionText(position)};
}

EBigType SyncRecords::bigType(const QStringList& r, int position) {
    return {r[0], r[1], kEmpty, positionText(position)};
}

EPage SyncRecords::page(const QStringList& r) {
    // The first field is used twice, because the code also serves as the page's place.
    return {r[0], r[1], r[0], r[2], r[3]};
}

EFees SyncRecords::fees(const QStringList& r) {
    // The second to fourth units, prices and codes travel but are not kept.
    const QString zero = QStringLiteral("0");
    // Fields 5 to 7 and 9 to 14 are the ones left out, so the price comes from field 8 and the
    // next field read is 15.
    EFees f;
    f.code = r[0];
    f.name = r[1];
    f.oName = r[2];
    f.shortening = r[3];
    f.unit = r[4];
    f.unit2 = kEmpty;
    f.unit3 = kEmpty;
    f.unit4 = kEmpty;
    f.price = r[8];
    f.price2 = zero;
    f.price3 = zero;
    f.price4 = zero;
    f.correspondCode2 = kEmpty;
    f.correspondCode3 = kEmpty;
    f.correspondCode4 = kEmpty;
    f.pluralFlag = orZero(r[15]);
    f.hasImage = hasImage(r[16]);
    f.change = r[17];
    f.recommend = r[18];
    f.rankings = orZero(r[19]);
    f.remarkZY = r[20];
    f.synopsis = r[21];
    f.typeCode = r[22];
    f.smallTypeCode = r[23];
    f.paketFlag = r[24];
    f.pageCode = r[25];
    f.sortno = orZero(r[26]);
    return f;
}

std::optional<EPackageContent> SyncRecords::packageContent(const QStringList& r, int languageMode) {
    const std::optional<EFees> setMeal = DBFees::findNames(r[0]);
    if (!setMeal)
        return std::nullopt;
    const std::optional<EFees> member = DBFees::findNames(r[1]);
    if (!member)
        return std::nullopt;
    // A mode other than 1 or 2 yields a null QString, which isNull() tells apart from the empty
    // text in kEmpty.
    const auto nameOf = [languageMode](const EFees& dish) {
        return languageMode == 1 ? dish.name : languageMode == 2 ? dish.oName : QString();
    };
    EPackageContent row;
    row.packageCode = r[0];
    row.feesCode = r[1];
    row.feesAmount = r[2];
    row.feesPrice = r[3];
    row.feesUnit = r[4];
    row.feesGroup = r[5];
    row.feesOrder = r[6];
    row.amountEnable = r[7];
    row.addFeesEditAmount = orZero(r[8]);
    row.packageName = nameOf(*setMeal);
    row.feesName = nameOf(*member);
    // Set by the set-meal pass once every item is in.
    row.isChange = kEmpty;
    row.changeFeesCode = kEmpty;
    return row;
}
