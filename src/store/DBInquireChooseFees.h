#pragma once

#include "store/EInquireChooseFees.h"

#include <QList>
#include <QString>

// The lines of the one bill fetched from the POS server, with what the waiter
// picked on them for a return, rush or call-up.
class DBInquireChooseFees {
public:
    // Forms of the picked-line record.
    static constexpr int ReturnMode = 111; // dish code|amount|pieces|reason
    static constexpr int RushMode = 222;   // dish code
    static constexpr int CallUpMode = 333; // dish code

    static void insert(const EInquireChooseFees& line);
    static void clear();
    // Every line in the order it was stored.
    static QList<EInquireChooseFees> findAll();
    static void updataSelectedFlag(const QString& selectedFlag, const QString& backFeesAmount,
                                   const QString& backFeesQuantity, const QString& backFeesWhy,
                                   const QString& code);
    // The number of picked lines.
    static int countWithSelected();
    // The picked lines index to index + groupNumber - 1 (index counted from 1)
    // as picked-line records of the mode, joined by "^"; empty when none falls
    // into the range.
    static QString sendStringWithIndex(int index, int groupNumber, int mode);
    // Gives every line, picked or not, this return reason.
    static void updataBackFeesWay(const QString& backFeesWhy);
    static void testCreate();
    static void testShowAll();
};
