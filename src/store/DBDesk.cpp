/*
 * Stores and looks up the dining tables in TabDesk. The kTable description pairs the columns with
 * EDesk members and carries out the plain operations, while the filtered and searching queries
 * hand it their own SQL and use it to map the rows. The board's count and its list both take their
 * conditions from filterWhere, so the two agree for the same filters. A status change goes past
 * kTable as an UPDATE of one column.
 */
#include "store/DBDesk.h"

#include "store/DBSimpleTable.h"

namespace {

const DBSimpleTable<EDesk> kTable{
    .table = "TabDesk",
    .columns = {{"Code", &EDesk::code},
                {"Name", &EDesk::name},
                {"Shortening", &EDesk::shortening},
                {"TypeName", &EDesk::typeName},
                {"Area", &EDesk::area},
                {"DeskStatic", &EDesk::deskStatic},
                {"Sortno", &EDesk::sortno, DBColumnKind::Integer}},
    .clearLabel = "DBDesk clear",
    .order = "Code",
};

// The conditions of the table board's filters; an empty filter adds none.
QString filterWhere(const QString& area, const QString& type, const QString& statusNO, QVariantList& values) {
    // Conditions and bound values grow in the same step, so the n-th ? meets the n-th value. Area
    // "一楼" with an empty type and status "03" gives " WHERE Area=? AND DeskStatic=?" and two
    // values; three empty filters give no WHERE at all.
    QStringList conditions;
    const auto add = [&](const QString& value, const char* condition) {
        if (!value.isEmpty()) {
            conditions.append(QString::fromLatin1(condition));
            values.append(value);
        }
    };
    add(area, "Area=?");
    add(type, "TypeName=?");
    add(statusNO, "DeskStatic=?");
    return conditions.isEmpty() ? QString() : " WHERE " + conditions.join(" AND ");
}

// An empty text becomes "%%", which matches every value that is not NULL.
QString contains(const QString& text) {
    return "%" + text + "%";
}

} // namespace

void DBDesk::insert(const EDesk& desk) {
    kTable.insert(desk);
}

void DBDesk::clear() {
    kTable.clear();
}

std::optional<EDesk> DBDesk::findCode(const QString& code) {
    return kTable.findCode(code);
}

int DBDesk::countWithArea(const QString& area, const QString& type, const QString& statusNO) {
    QVariantList values;
    const QString where = filterWhere(area, type, statusNO, values);
    return int(DBHelper::scalar("SELECT COUNT(*) AS acount FROM TabDesk" + where, values));
}

QList<EDesk> DBDesk::findWithArea(const QString& area, const QString& type, const QString& statusNO) {
    QVariantList values;
    const QString where = filterWhere(area, type, statusNO, values);
    return kTable.list("SELECT * FROM TabDesk" + where + " ORDER BY Code", values);
}

QList<EDesk> DBDesk::findArea(const QString& area) {
    return kTable.list("SELECT * FROM TabDesk WHERE Area=? ORDER BY Code", {area});
}

QList<EDesk> DBDesk::findAll() {
    return kTable.findAll();
}

QList<EDesk> DBDesk::findWithPinYin(const QString& text) {
    // The pattern is passed twice because each positional ? takes a value of its own.
    return kTable.list("SELECT * FROM TabDesk WHERE Code LIKE ? OR Shortening LIKE ? ORDER BY Code",
                       {contains(text), contains(text)});
}

QList<EDesk> DBDesk::findLink(const QString& text) {
    return kTable.list("SELECT * FROM TabDesk WHERE Code LIKE ? OR Name LIKE ? ORDER BY Code",
                       {contains(text), contains(text)});
}

// Writes the status column alone, so the table's other data stays as it is; a code that no table
// has changes nothing.
void DBDesk::updataDeskCode(const QString& code, const QString& deskStatic) {
    DBHelper::exec("UPDATE TabDesk SET DeskStatic=? WHERE Code=?", {deskStatic, code});
}

void DBDesk::testCreate() {
    struct Sample {
        const char* code;
        const char* name;
        const char* type;
        const char* area;
        const char* sortno;
    };
    static const Sample samples[] = {
        {"1101", "一楼1号桌", "散台", "一楼", "1"},  {"1102", "一楼2号桌", "散台", "一楼", "2"},
        {"1103", "一楼3号桌", "散台", "一楼", "3"},  {"2201", "牡丹厅", "包房", "二楼", "5"},
        {"2202", "芙蓉厅", "包房", "二楼", "6"},     {"3301", "帝王厅", "贵宾包房", "三楼", "7"},
        {"3302", "凤凰厅", "贵宾包房", "三楼", "9"},
    };
    // One record is reused for all samples; status and short form are not assigned, so they keep
    // the defaults of EDesk.
    EDesk desk;
    for (const Sample& s : samples) {
        desk.code = s.code;
        desk.name = s.name;
        desk.typeName = s.type;
        desk.area = s.area;
        desk.sortno = s.sortno;
        insert(desk);
    }
}

void DBDesk::testShowAll() {
    kTable.showAll("desk count :  %1");
}
