#pragma once

#include "support/fakepos/FakePosServer.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>

// The service side of orders, table operations, bill queries, list refreshes,
// waiter calls and the layout upload, over a small in-memory restaurant. The
// constructor registers its handlers on the server; a test changes the
// fixture, scripts ranges or faults, runs the terminal and reads back what
// arrived. The server-driven pagers (orders, picked lines, upload) ask for
// pages of `pageSize` and stop at the first short page, unless a test scripts
// the ranges itself.
class FakePosRestaurant {
public:
    // A range the server asks for, as it writes it: first record and count.
    using Range = QPair<QString, QString>;

    struct Table {
        QString code;
        QString name;
        QString state; // state number as the server sends it ("3"), may be empty
    };
    struct TempItem {
        QString id, code, name, unit, price, type, shortening;
    };
    // One paged send as it arrived: the first request's header fields and every record.
    struct PagedSend {
        QString code;
        QString timeId;
        QStringList header;
        QList<Range> ranges;      // the pages answered, as the client echoed them
        QList<QStringList> lines; // the records of all pages, in order
        bool finished = false;
    };

    enum class Fault { Refuse, Silence, Close };

    explicit FakePosRestaurant(FakePosServer& server);

    // Registers the handlers again, after a test replaced some with its own.
    void install();

    // Lets the n-th request (1 = the first) with this code meet a fault: a
    // refusal carries `message` where any reply of that code would (field 4,
    // and field 6 for list pages), silence never answers, close drops the link.
    void fault(const QString& code, int nth, Fault fault, const QString& message = "服务器拒绝");
    // How many requests with this code arrived.
    int count(const QString& code) const { return m_seen.value(code); }

    // ---- the fixture ----
    QList<Table> tables;
    QSet<QString> openTables; // "THKX" takes orders for these; "KT" adds one
    QStringList soldOut;
    QList<QPair<QString, QString>> limited; // dish code, quantity left
    QList<TempItem> tempItems;
    QStringList billHeader;       // the 13 header values of "CXZD_"
    QList<QStringList> billLines; // 13 fields each
    QStringList textLines;        // "ZDCX_" and "HYCX_"
    int pageSize = 3;
    // When not empty, the ranges a pager asks for in this order (then it finishes).
    QList<Range> orderRanges;      // "DC", "TC", "CC", "QC"
    QList<Range> uploadPageRanges; // "UPPG"
    QList<Range> uploadDishRanges; // "UPPP"
    QString orderMessage = "下单成功^请稍候";

    // ---- what arrived ----
    QList<PagedSend> orders;           // "DC"
    QList<PagedSend> pickedLines;      // "TC", "CC", "QC"
    QList<FakePosRequest> operations;  // every other table operation and "KHFW"
    QList<QStringList> uploadedPages;  // page layout records in arrival order
    QList<QStringList> uploadedDishes; // dish layout records in arrival order
    QList<Range> uploadRanges;         // every "UPPG"/"UPPP" range answered, pages and dishes

private:
    using Script = std::function<FakePosAction(const FakePosRequest&)>;
    void serve(const QString& code, Script script);
    FakePosAction paged(const FakePosRequest& request, QList<PagedSend>& sends, const QString& done);
    FakePosAction upload(const FakePosRequest& request);
    FakePosAction listPage(const FakePosRequest& request, const QList<QStringList>& records);

    FakePosServer& m_server;
    QHash<QString, int> m_seen;
    struct Planned {
        int nth;
        Fault fault;
        QString message;
    };
    QHash<QString, QList<Planned>> m_faults;
};
