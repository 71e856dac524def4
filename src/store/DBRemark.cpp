#include "store/DBRemark.h"

#include "store/DBSimpleTable.h"

namespace {

const DBSimpleTable<ERemark> kTable{
    .table = "TabRemark",
    .columns = {{"Code", &ERemark::code},
                {"RemValue", &ERemark::remValue},
                {"Shortening", &ERemark::Shortening},
                {"RemType", &ERemark::remType},
                {"Sortno", &ERemark::sortno, DBColumnKind::Integer}},
    .insertLog = {"INSERT INTO TabRemark(Code, RemValue, Shortening, RemType , Sortno) VALUES "
                  "('%@','%@','%@','%@',%@);",
                  "DBRemark insert"},
    .clearLabel = "DBRemark clear",
};

// The rows of the given codes in Sortno order; unknown codes are skipped and
// a repeated code gives its row once.
QList<ERemark> findCodes(const QStringList& codes) {
    const DBCodeList in(codes);
    return kTable.list(
        "SELECT * FROM TabRemark WHERE Code IN (" + in.placeholders + ") ORDER BY Sortno, rowid", in.values);
}

// Three characters a code; what is left over stays on the last one, and a
// text shorter than six characters is one code.
QStringList packedCodes(const QString& text) {
    const qsizetype count = text.size() / 3;
    if (text.size() < 6)
        return {text};
    QStringList codes;
    for (qsizetype i = 0; i < count - 1; ++i)
        codes.append(text.mid(3 * i, 3));
    codes.append(text.mid(3 * (count - 1)));
    return codes;
}

QStringList remValues(const QList<ERemark>& rows) {
    QStringList values;
    for (const ERemark& row : rows)
        values.append(row.remValue);
    return values;
}

} // namespace

void DBRemark::insert(const ERemark& remark) {
    kTable.insert(remark);
}

void DBRemark::clear() {
    kTable.clear();
}

QList<ERemark> DBRemark::findAll() {
    return kTable.findAll();
}

QStringList DBRemark::findAllRemark() {
    return remValues(findAll());
}

std::optional<ERemark> DBRemark::findCode(const QString& code) {
    return kTable.findCode(code);
}

QList<ERemark> DBRemark::findType(const QString& remType) {
    return kTable.list("SELECT * FROM TabRemark WHERE RemType=? ORDER BY Sortno, rowid", {remType});
}

QString DBRemark::findCodeWithValue(const QString& remValue, const QString& type) {
    const auto code = [](const DBRow& row) {
        return row.text("Code");
    };
    const std::optional<QString> found =
        type == "0" ? DBHelper::first("SELECT Code FROM TabRemark WHERE RemValue=?", {remValue}, code)
                    : DBHelper::first("SELECT Code FROM TabRemark WHERE RemValue=? AND RemType=?",
                                      {remValue, type}, code);
    return found.value_or("0");
}

QList<ERemark> DBRemark::findRemarkWithCodeString(const QString& codeString) {
    return findCodes(codeString.split(','));
}

QString DBRemark::findRemarkValueStringWithCodeString(const QString& codeString, const QString& separator) {
    QString result = "";
    for (const ERemark& row : findRemarkWithCodeString(codeString)) {
        if (!separator.isEmpty() && !result.isEmpty())
            result += separator;
        result += row.remValue;
    }
    // A text that itself begins or ends with the separator would read as an
    // empty entry; one separator's worth is cut at each end.
    if (!result.isEmpty() && !separator.isEmpty()) {
        if (result.startsWith(separator))
            result.remove(0, separator.size());
        if (result.endsWith(separator))
            result.chop(separator.size());
    }
    return result;
}

QList<ERemark> DBRemark::findAllWithRemarkString(const QString& remarkString) {
    return findCodes(packedCodes(remarkString));
}

QStringList DBRemark::findAllRemarkWithRemarkString(const QString& remarkString) {
    return remValues(findAllWithRemarkString(remarkString));
}

void DBRemark::testCreate() {
    static const ERemark rows[] = {
        {"101", "少盐", "sy", "0", "1"},    {"102", "少辣", "sl", "0", "2"},
        {"103", "不放姜", "bfj", "0", "3"}, {"201", "全单不放豆芽", "qdbfdy", "1", "4"},
        {"301", "清蒸", "qz", "2", "5"},
    };
    for (const ERemark& row : rows)
        insert(row);
}

void DBRemark::testShowAll() {
    kTable.showAll("Remark count :  %1");
}
