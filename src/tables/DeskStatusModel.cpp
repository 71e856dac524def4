/*
 * Holds the filters, counts, tiles and chosen table of the board, and works out the grid's
 * geometry and the elapsed time. load() fills the filter lists and resets the filters, the choose
 * methods change one filter by list index, and rebuild() reads the store again under all three.
 * select() works on the tiles the last rebuild() left.
 */
#include "tables/DeskStatusModel.h"

#include "store/DBDesk.h"
#include "store/DBDeskArea.h"
#include "store/DBDeskStatic.h"
#include "store/DBDeskType.h"

#include <QHash>
#include <algorithm>

void DeskStatusModel::load() {
    m_areas = {EDeskArea{all, QStringLiteral("全部"), QStringLiteral("0")}};
    m_areas += DBDeskArea::findAll();
    m_areaString = m_areas.first().code;
    m_types.clear();
    m_typeString = all;
    if (DBDeskType::count() > 0) {
        m_types = {EDeskType{all, QStringLiteral("全部"), QStringLiteral("0")}};
        m_types += DBDeskType::findAll();
        m_typeString = m_types.first().code;
    }
    // No "ALL" entry is put in front here as for areas and types: the statuses stay as the store
    // lists them, so an index is also a colour position.
    m_statusString = all;
    m_statuses = DBDeskStatic::findAll();
}

void DeskStatusModel::chooseArea(int index) {
    if (index >= 0 && index < m_areas.size())
        m_areaString = m_areas.at(index).code;
}

void DeskStatusModel::chooseType(int index) {
    if (index >= 0 && index < m_types.size())
        m_typeString = m_types.at(index).code;
}

void DeskStatusModel::chooseStatus(int index) {
    if (index >= 0 && index < m_statuses.size())
        m_statusString = m_statuses.at(index).code;
}

int DeskStatusModel::typeIndex() const {
    for (qsizetype i = m_types.size() - 1; i >= 0; --i) {
        if (m_types.at(i).code == m_typeString)
            return int(i);
    }
    return 0;
}

void DeskStatusModel::rebuild() {
    const QString area = condition(m_areaString);
    const QString type = condition(m_typeString);
    // The counts leave out the chosen status, so each status keeps its own number whichever one
    // filters the tiles.
    m_counts.clear();
    for (const EDeskStatic& status : m_statuses)
        m_counts.append(DBDesk::countWithArea(area, type, condition(status.code)));

    // The colours come from the statuses as stored now, read once for all
    // tiles; a code's position is that of its last row.
    QHash<QString, qsizetype> positions;
    const QList<EDeskStatic> stored = DBDeskStatic::findAll();
    for (qsizetype i = 0; i < stored.size(); ++i)
        positions.insert(stored.at(i).code, i);
    m_tiles.clear();
    for (const EDesk& desk : DBDesk::findWithArea(area, type, condition(m_statusString))) {
        const auto found = positions.constFind(desk.deskStatic);
        const bool known = found != positions.constEnd();
        // A table of unknown status borrows the colour at position 0 and takes no taps.
        m_tiles.append({desk, DBDeskStatic::colorAtPosition(known ? *found : 0), known});
    }
    m_selectDeskCode.clear();
}

bool DeskStatusModel::select(int index) {
    if (index < 0 || index >= m_tiles.size() || !m_tiles.at(index).tappable)
        return false;
    m_selectDeskCode = m_tiles.at(index).desk.code;
    return true;
}

int DeskStatusModel::rows() const {
    // Rounds up so that a part-filled row counts: 11 tables in 5 columns give (11 + 4) / 5 = 3
    // rows, no tables give 0.
    return int((m_tiles.size() + columns() - 1) / columns());
}

QSizeF DeskStatusModel::contentSize(const QSizeF& grid) const {
    return {grid.width(), rows() * grid.height() / visibleRows()};
}

QRectF DeskStatusModel::tileFrame(int index, const QSizeF& grid) const {
    const qreal width = grid.width() / columns();
    const qreal height = grid.height() / visibleRows();
    return {(index % columns()) * width, (index / columns()) * height, width, height};
}

QString DeskStatusModel::elapsedText(const QDateTime& from, const QDateTime& to) {
    // A start later than the end counts as no time, "00:00". Hours are dropped: 1 h 5 min 10 s
    // reads "05:10".
    const DateComponents c = dateComponents(from, std::max(from, to));
    return QString::asprintf("%0.2d:%0.2d", c.minute, c.second);
}

DeskStatusModel::DateComponents DeskStatusModel::dateComponents(const QDateTime& from, const QDateTime& to) {
    if (!from.isValid() || !to.isValid())
        return {};
    if (to < from) {
        DateComponents c = dateComponents(to, from);
        return {-c.year, -c.month, -c.day, -c.hour, -c.minute, -c.second};
    }
    DateComponents c;
    // Whole years, then whole months, then whole days that fit; the rest is time.
    while (from.addYears(c.year + 1) <= to)
        ++c.year;
    const QDateTime years = from.addYears(c.year);
    // Months are added to one fixed start, not step by step: in a common year 31 January plus one
    // month is 28 February, and stepping on from there would reach 28 March, not 31 March.
    while (years.addMonths(c.month + 1) <= to)
        ++c.month;
    const QDateTime months = years.addMonths(c.month);
    // daysTo() compares dates alone, so a last day that is not full is taken back: 28 February
    // 10:00 to 1 March 09:00 gives 1, then 0, with 23 hours left over.
    c.day = int(months.daysTo(to));
    if (months.addDays(c.day) > to)
        --c.day;
    const qint64 rest = months.addDays(c.day).secsTo(to);
    c.hour = int(rest / 3600);
    c.minute = int(rest % 3600 / 60);
    c.second = int(rest % 60);
    return c;
}
