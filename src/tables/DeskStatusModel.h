#pragma once

#include "store/EDesk.h"
#include "store/EDeskArea.h"
#include "store/EDeskStatic.h"
#include "store/EDeskType.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>

// The table board without its widgets: the three filters (area, table type,
// status), the count per status, the tables on the tiles with their colours,
// the chosen table and the grid's geometry for an orientation.
class DeskStatusModel {
public:
    // The code of the pseudo entries that stand for "no filter".
    static inline const QString all = QStringLiteral("ALL");

    struct Tile {
        EDesk desk;
        QColor color;
        // A table whose status is not among the statuses cannot be chosen.
        bool tappable = false;
    };

    // Reads the areas, the table types (none when the store has none) and
    // the statuses; every filter back to "ALL".
    void load();

    const QList<EDeskArea>& areas() const { return m_areas; }
    const QList<EDeskType>& types() const { return m_types; }
    const QList<EDeskStatic>& statuses() const { return m_statuses; }
    bool hasTypes() const { return !m_types.isEmpty(); }

    const QString& areaString() const { return m_areaString; }
    const QString& typeString() const { return m_typeString; }
    const QString& statusString() const { return m_statusString; }
    // Entries out of range leave the filter as it is. The caller rebuilds.
    void chooseArea(int index);
    void chooseType(int index);
    void chooseStatus(int index);
    // The segment of the chosen type: the last entry with its code, 0 for none.
    int typeIndex() const;

    // The counts, the tables and their colours anew from the store; no table chosen.
    void rebuild();
    // The count per status entry, over the chosen area and type.
    const QList<int>& counts() const { return m_counts; }
    const QList<Tile>& tiles() const { return m_tiles; }

    // Chooses the table of tile `index`; false for no such tile or one that cannot be chosen.
    bool select(int index);
    const QString& selectDeskCode() const { return m_selectDeskCode; }

    // Orientations 1 and 2 are portrait, 3 and 4 landscape.
    void setOrientation(int orientation) { m_orientation = orientation; }
    int orientation() const { return m_orientation; }
    bool isLandscape() const { return m_orientation == 3 || m_orientation == 4; }
    int columns() const { return isLandscape() ? 7 : 5; }
    int visibleRows() const { return isLandscape() ? 5 : 7; }
    int rows() const;
    QSizeF contentSize(const QSizeF& grid) const;
    QRectF tileFrame(int index, const QSizeF& grid) const;

    // The time since the last reload as minutes and seconds within the hour.
    static QString elapsedText(const QDateTime& from, const QDateTime& to);
    // Years, months, days, hours, minutes and seconds of the Gregorian
    // calendar from one time to a later one (all negative for an earlier one).
    struct DateComponents {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        bool operator==(const DateComponents&) const = default;
    };
    static DateComponents dateComponents(const QDateTime& from, const QDateTime& to);

private:
    static QString condition(const QString& code) { return code == all ? QString() : code; }

    QList<EDeskArea> m_areas;
    QList<EDeskType> m_types;
    QList<EDeskStatic> m_statuses;
    QString m_areaString = all;
    QString m_typeString = all;
    QString m_statusString = all;
    QList<int> m_counts;
    QList<Tile> m_tiles;
    QString m_selectDeskCode;
    int m_orientation = 1;
};
