#pragma once

#include "store/EDeskStatic.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The table statuses with their display names. The first row of findAll is
// the filter row "ALL" that stands for every status.
class DBDeskStatic {
public:
    static void insert(const EDeskStatic& deskStatic);
    static void clear();
    static std::optional<EDeskStatic> findCode(const QString& code);
    static QList<EDeskStatic> findAll();
    // The standard set: "ALL" and the six statuses "01" to "06".
    static void create();
    static void testShowAll();

    // The seven status colours, by position in findAll order.
    static QList<QColor> staticColor();
    // The colour of a position in findAll order; positions outside the
    // palette get the first colour.
    static QColor colorAtPosition(qsizetype position);
    // The colour of a table in this status: that of the status row's position,
    // the first colour when no row has the code.
    static QColor colorWithDeskStatic(const QString& deskStatic);
};
