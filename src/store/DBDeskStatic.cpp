/*
 * Keeps the table statuses in TabDeskStatic and picks the colour that belongs to each. No colour
 * is stored with a status: its position in findAll is the index into the palette of staticColor.
 * The order of the rows therefore decides the colours, and a row inserted in between shifts the
 * colours of those after it.
 */
#include "store/DBDeskStatic.h"

#include "store/DBSimpleTable.h"

namespace {

const DBSimpleTable<EDeskStatic> kTable{
    .table = "TabDeskStatic",
    .columns = {{"Code", &EDeskStatic::code},
                {"DeskStatic", &EDeskStatic::deskStatic},
                {"Sortno", &EDeskStatic::sortno, DBColumnKind::Integer}},
    .insertLog = {"INSERT INTO TabDeskStatic(Code, DeskStatic, Sortno) VALUES ('%@','%@',%@);",
                  "TabDeskStatic insert"},
};

} // namespace

void DBDeskStatic::insert(const EDeskStatic& deskStatic) {
    kTable.insert(deskStatic);
}

void DBDeskStatic::clear() {
    kTable.clear();
}

std::optional<EDeskStatic> DBDeskStatic::findCode(const QString& code) {
    return kTable.findCode(code);
}

QList<EDeskStatic> DBDeskStatic::findAll() {
    return kTable.findAll();
}

// Adds its rows without clearing the table, so a caller that wants just this set has to call clear
// first.
void DBDeskStatic::create() {
    static const EDeskStatic rows[] = {
        {"ALL", "全部", "0"}, {"01", "空闲", "1"}, {"02", "预订", "2"}, {"03", "开台", "3"},
        {"04", "点菜", "4"},  {"05", "预结", "5"}, {"06", "停用", "6"},
    };
    for (const EDeskStatic& row : rows)
        insert(row);
}

void DBDeskStatic::testShowAll() {
    kTable.showAll("deskStatic count :  %1");
}

QList<QColor> DBDeskStatic::staticColor() {
    return {QColor(123, 124, 126), QColor(113, 212, 139), QColor(226, 218, 68), QColor(240, 99, 104),
            QColor(110, 220, 253), QColor(241, 138, 247), QColor(120, 134, 188)};
}

QColor DBDeskStatic::colorAtPosition(qsizetype position) {
    const QList<QColor> palette = staticColor();
    // A status list longer than the palette (the server may send more
    // statuses) falls back to the neutral colour instead of reading past the end.
    if (position < 0 || position >= palette.size())
        return palette.first();
    return palette.at(position);
}

QColor DBDeskStatic::colorWithDeskStatic(const QString& deskStatic) {
    if (deskStatic.isEmpty())
        return colorAtPosition(0);
    // The statuses are read anew on each call. With the rows of create in Sortno order, "03" is at
    // position 3 and gets QColor(240, 99, 104).
    const QList<EDeskStatic> rows = findAll();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).code == deskStatic)
            return colorAtPosition(i);
    }
    return colorAtPosition(0);
}
