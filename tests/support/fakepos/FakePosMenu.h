#pragma once

#include "support/fakepos/FakePosServer.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The menu a fake POS server hands to a menu download: the restaurant's name,
// the cover's footer text and, for every paged step, its records in order,
// each the list of its fields. Pages are cut exactly as each request asks.
// Tests change the data freely; server scripts can fall back on answer().
class FakePosMenu {
public:
    // How big large() makes the menu.
    struct Size {
        int dishes = 3000;
        int pages = 300;
        int categories = 60;
        int tables = 300;
        int setMealRows = 100;
    };

    // A few of everything, with the cases a download must handle: status codes
    // that need padding, a blank serving mode, pages out of order, dishes with
    // empty fields, a set-meal item whose dish is not on the menu, a call text
    // sent twice.
    static FakePosMenu small();
    // A restaurant of the given size with full option tables.
    static FakePosMenu large(const Size& size);
    static FakePosMenu large() { return large(Size{}); }

    // The codes of the download ("TB_", "TBMC", "TBGS" and the paged steps).
    static bool answers(const QString& code);
    FakePosAction answer(const FakePosRequest& request) const;
    // The reply text to a download request.
    QString reply(const FakePosRequest& request) const;

    // A list page as the server sends it: the request's range echoed, status
    // "1", then every field of the records.
    static QString page(const FakePosRequest& request, const QList<QStringList>& records);
    // A refusal that reads right for plain and paged steps alike: status "0"
    // in fields 3 and 5, the message in fields 4 and 6.
    static QString refusal(const FakePosRequest& request, const QString& message);
    // A refusal with different texts in fields 4 and 6, to see which is read.
    static QString refusal(const FakePosRequest& request, const QString& field4, const QString& field6);

    QList<QStringList>& records(const QString& code) { return m_records[code]; }
    QList<QStringList> records(const QString& code) const { return m_records.value(code); }
    // The records first..last (1-based, inclusive) that exist.
    QList<QStringList> range(const QString& code, int first, int last) const;

    QString restaurantName;
    QString footerText;

private:
    QHash<QString, QList<QStringList>> m_records;
};
