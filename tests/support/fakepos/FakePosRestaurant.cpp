/*
 * Answers a terminal's order, table, bill, list and upload requests from data held in memory and
 * keeps what the terminal sent. install() puts a handler for each code on the server, and serve()
 * wraps it so that a request is counted and checked against the planned faults before its script
 * runs. Where the server sets the pace, nextRange() picks the range to ask for next; where the
 * client does, listPage() cuts out the range it named. Handlers read the fixture when a request
 * arrives, so changes made between requests take effect.
 */
#include "support/fakepos/FakePosRestaurant.h"

#include <optional>

namespace {

using Range = FakePosRestaurant::Range;

// Blank or non-numeric text counts as 0, so a range without numbers is taken for the opening 0|0.
int numberOf(const QString& text) {
    return text.trimmed().toInt();
}

// Where a server-driven pager goes after the range `asked` came back with
// `received` records: the next scripted range, or the next page of pageSize
// until a page comes back short. The opening request counts as the range 0|0.
std::optional<Range> nextRange(const QList<Range>& script, int pageSize, const Range& asked, int received) {
    // The place in the script is found by comparing text, so the client must echo a range
    // unchanged and the scripted ranges must differ. A range not in the script, such as the
    // opening 0|0, gives index -1, and the script starts at its first entry.
    if (!script.isEmpty()) {
        const qsizetype at = script.indexOf(asked);
        if (at + 1 < script.size())
            return script.at(at + 1);
        return std::nullopt;
    }
    if (numberOf(asked.first) == 0 && numberOf(asked.second) == 0)
        return Range{"1", QString::number(pageSize)};
    // A full page leaves open whether more follows. With pageSize 3, 7 records take 1|3, 4|3 and
    // 7|3, the last bringing one; 6 records take the same three, the last bringing none.
    if (received < numberOf(asked.second))
        return std::nullopt;
    return Range{QString::number(numberOf(asked.first) + numberOf(asked.second)), QString::number(pageSize)};
}

// Record borders are lost here: a reader has to cut the fields by a known count per record.
QStringList flattened(const QList<QStringList>& records) {
    QStringList fields;
    for (const QStringList& r : records)
        fields += r;
    return fields;
}

} // namespace

// The handlers keep a pointer to this object, so it must stay in place for as long as the server
// can call them.
FakePosRestaurant::FakePosRestaurant(FakePosServer& server) : m_server(server) {
    tables = {{"A01", "一号桌", "3"}, {"A02", "二号桌", "1"}, {"A03", "三号桌", "1"}, {"B01", "包间一", "2"}};
    openTables = {"A01"};
    tempItems = {{"1", "T001", "时价海鲜", "份", "88", "01", "SJHX"}};
    billHeader = {"A01", "一号桌", "POS1", "2024-05-01 11:30", "张三", "4", "1", "少辣", "", "0",
                  "0",   "",       "56"};
    // The amounts agree by hand only: 28 + 28 here, 56 at the end of billHeader and in textLines.
    // Nothing recomputes them when a test changes one.
    billLines = {
        {"1", "C01", "宫保鸡丁", "份", "1", "0", "28", "28", "", "", "", "0", "0"},
        {"2", "C02", "麻婆豆腐", "份", "2", "0", "14", "28", "", "微辣", "", "0", "1"},
    };
    textLines = {"一号桌 消费明细", "宫保鸡丁 28", "麻婆豆腐 28", "合计 56"};
    install();
}

void FakePosRestaurant::install() {

    // Builds a handler that logs the request in operations and confirms it. The message is copied
    // into the handler, because the string passed in is gone when a request arrives.
    const auto simple = [this](const QString& message) {
        return [this, message](const FakePosRequest& r) {
            operations.append(r);
            return FakePosAction::reply(FakePosServer::answer(r, {"1", message}));
        };
    };

    // ---- the order road ----
    serve("THKX", [this](const FakePosRequest& r) {
        const QString table = r.field(3);
        const bool known =
            std::any_of(tables.cbegin(), tables.cend(), [&](const Table& t) { return t.code == table; });
        if (!known)
            return FakePosAction::reply(FakePosServer::answer(r, {"0", "餐台号错误"}));
        // At first A01 gets "1|0" (open), A02 gets "1|1" (known but not open), and an unknown code
        // has been refused above.
        return FakePosAction::reply(FakePosServer::answer(r, {"1", openTables.contains(table) ? "0" : "1"}));
    });
    serve("KT", [this](const FakePosRequest& r) {
        operations.append(r);
        // Opening a table twice changes nothing, as this is a set. Table::state stays as it was,
        // so "BFZT_" goes on sending the old state.
        openTables.insert(r.field(3));
        return FakePosAction::reply(FakePosServer::answer(r, {"1", "开台成功"}));
    });
    serve("DC", [this](const FakePosRequest& r) { return paged(r, orders, orderMessage); });

    // ---- table operations ----
    for (const QString& code : QStringList{"YDKT", "HT", "BT", "CT", "XGTT", "KHYQ", "DYDC", "ZZCC", "ZZQC",
                                           "CLCC", "CLQC", "CPCC", "XGMM"})
        serve(code, simple(code + "成功"));
    // These three codes share one list and are told apart by PagedSend::code. Sends are matched by
    // time id alone, so each send needs its own.
    serve("TC", [this](const FakePosRequest& r) { return paged(r, pickedLines, "退菜成功"); });
    serve("CC", [this](const FakePosRequest& r) { return paged(r, pickedLines, "催菜成功"); });
    serve("QC", [this](const FakePosRequest& r) { return paged(r, pickedLines, "起菜成功"); });
    serve("CXZD", [](const FakePosRequest& r) {
        return FakePosAction::reply(FakePosServer::answer(r, {"1", ""}));
    });
    serve("CXZD_", [this](const FakePosRequest& r) {
        if (r.field(4) == "0" && r.field(5) == "0")
            return FakePosAction::reply(FakePosServer::answer(r, QStringList{"0", "0", "1"} + billHeader));
        // After the header at 0|0, a request gets one line, chosen by the first number: 2 gives
        // billLines.at(1). A number past the end still gets status "1", with no fields behind it.
        const int k = numberOf(r.field(4));
        QStringList fields = {r.field(4), r.field(5), "1"};
        if (k >= 1 && k <= billLines.size())
            fields += billLines.at(k - 1);
        return FakePosAction::reply(FakePosServer::answer(r, fields));
    });
    for (const QString& code : QStringList{"ZDCX", "HYCX"}) {
        serve(code, [](const FakePosRequest& r) {
            // The reply already carries the code of the paged step and the layout of a list page,
            // with the range 0|0 and no records.
            return FakePosAction::reply(FakePosServer::answer(r, r.code() + '_', {"0", "0", "1"}));
        });
        serve(code + '_', [this](const FakePosRequest& r) {
            QList<QStringList> lines;
            for (const QString& line : textLines)
                lines.append({line});
            return listPage(r, lines);
        });
    }

    // ---- list refreshes and the waiter call ----
    for (const QString& code : QStringList{"BFZT", "GQ", "XL", "TEMPITEM"})
        serve(code, [](const FakePosRequest& r) {
            return FakePosAction::reply(FakePosServer::answer(r, {"1", ""}));
        });
    serve("BFZT_", [this](const FakePosRequest& r) {
        QList<QStringList> records;
        for (const Table& t : tables)
            records.append({t.code, t.name, "", t.state});
        return listPage(r, records);
    });
    serve("GQ_", [this](const FakePosRequest& r) {
        QList<QStringList> records;
        for (const QString& code : soldOut)
            records.append({code});
        return listPage(r, records);
    });
    serve("XL_", [this](const FakePosRequest& r) {
        QList<QStringList> records;
        for (const auto& [code, quantity] : limited)
            records.append({code, quantity});
        return listPage(r, records);
    });
    serve("TEMPITEM_", [this](const FakePosRequest& r) {
        QList<QStringList> records;
        for (const TempItem& t : tempItems)
            records.append({t.id, t.code, t.name, t.unit, t.price, t.type, t.shortening});
        return listPage(r, records);
    });
    serve("NEWTEMPITEM", [this](const FakePosRequest& r) {
        operations.append(r);
        // With one item in the list the next id is "2" and its code "T902"; ids of three digits
        // are not cut.
        const QString id = QString::number(tempItems.size() + 1);
        // The request carries the type in field 5 and the price in field 6, but TempItem holds the
        // price first, hence the swapped order.
        tempItems.append(
            {id, "T9" + id.rightJustified(2, '0'), r.field(3), r.field(4), r.field(6), r.field(5), ""});
        return FakePosAction::reply(FakePosServer::answer(r, {"1", "ok"}));
    });
    serve("KHFW", simple("已呼叫服务员"));

    // ---- layout upload ----
    serve("UP_", [this](const FakePosRequest& r) {
        // Each upload starts from empty lists, so a test reads back the latest one alone.
        uploadedPages.clear();
        uploadedDishes.clear();
        uploadRanges.clear();
        return FakePosAction::reply(FakePosServer::answer(r, {"1", ""}));
    });
    serve("UPPG", [this](const FakePosRequest& r) { return upload(r); });
    serve("UPPP", [this](const FakePosRequest& r) { return upload(r); });
}

// The count runs from construction and install() does not reset it, so a fault planned for a
// number already passed never strikes.
void FakePosRestaurant::fault(const QString& code, int nth, Fault fault, const QString& message) {
    m_faults[code].append({nth, fault, message});
}

void FakePosRestaurant::serve(const QString& code, Script script) {
    m_server.on(code, [this, code, script](const FakePosRequest& r) {
        // Counting comes first, so a faulted request uses up its number and a repeat is the next
        // one. A faulted request does not reach the script and leaves no trace in orders,
        // operations or the upload lists.
        const int nth = ++m_seen[code];
        for (const Planned& p : m_faults.value(code)) {
            if (p.nth != nth)
                continue;
            switch (p.fault) {
            case Fault::Silence:
                return FakePosAction::noReply();
            case Fault::Close:
                return FakePosAction::close();
            case Fault::Refuse:
                // The message stands where a status-first reply (field 4) and a
                // list page (field 6, status in field 5) carry it.
                return FakePosAction::reply(FakePosServer::answer(r, {"0", p.message, "0", p.message}));
            }
        }
        return script(r);
    });
}

FakePosAction FakePosRestaurant::paged(const FakePosRequest& r, QList<PagedSend>& sends,
                                       const QString& done) {
    // A send is recognised by its time id, so all its pages must carry the same one, and a later
    // request with that id is read as another page.
    auto send =
        std::find_if(sends.begin(), sends.end(), [&](const PagedSend& s) { return s.timeId == r.timeId(); });
    Range asked{r.header().value(3), r.header().value(4)};
    int received = 0;
    if (send == sends.end()) {
        // The first request: its header, no lines yet.
        sends.append({r.code(), r.timeId(), r.header(), {}, {}, false});
        // append() may move the list's storage, so the iterator has to be taken anew.
        send = sends.end() - 1;
        // Whatever the opening header holds in fields 3 and 4 is not a range.
        asked = {"0", "0"};
    } else {
        const QList<QStringList> lines = r.records();
        send->ranges.append(asked);
        send->lines += lines;
        received = int(lines.size());
    }
    // By default the opening is answered "1|1|3". The page 1|3 with three records gets "1|4|3";
    // with two it gets "2" and the closing text.
    const std::optional<Range> next = nextRange(orderRanges, pageSize, asked, received);
    if (!next) {
        send->finished = true;
        return FakePosAction::reply(FakePosServer::answer(r, {"2", done}));
    }
    return FakePosAction::reply(FakePosServer::answer(r, {"1", next->first, next->second}));
}

FakePosAction FakePosRestaurant::upload(const FakePosRequest& r) {
    // Serves both halves of the upload. The code in the reply, not the one in the request, tells
    // the client which step comes next.
    const bool pages = r.code() == "UPPG";
    const Range asked{r.header().value(3), r.header().value(4)};
    const QList<QStringList> records = r.records();
    // The opening "UPPG" with 0|0 answers no range, so it is left out of the log.
    if (!(numberOf(asked.first) == 0 && numberOf(asked.second) == 0 && pages))
        uploadRanges.append(asked);
    (pages ? uploadedPages : uploadedDishes) += records;
    if (pages) {
        if (const auto next = nextRange(uploadPageRanges, pageSize, asked, int(records.size())))
            return FakePosAction::reply(FakePosServer::answer(r, "UPPG", {"1", next->first, next->second}));
    } else if (const auto next = nextRange(uploadDishRanges, pageSize, asked, int(records.size()))) {
        return FakePosAction::reply(FakePosServer::answer(r, "UPPP", {"1", next->first, next->second}));
    }
    if (pages) {
        // Pages are done, so the dishes are opened as if 0|0 had been asked: "UPPP" with 1|3 by
        // default, or the first scripted range.
        const auto first = nextRange(uploadDishRanges, pageSize, {"0", "0"}, 0);
        if (first)
            return FakePosAction::reply(FakePosServer::answer(r, "UPPP", {"1", first->first, first->second}));
    }
    return FakePosAction::reply(FakePosServer::answer(r, "UP__", {"1", "上传成功"}));
}

FakePosAction FakePosRestaurant::listPage(const FakePosRequest& r, const QList<QStringList>& records) {
    const int first = numberOf(r.field(4));
    const int last = numberOf(r.field(5));
    // Here the second number is the last record, not a count: 2 and 3 give mid(1, 2). The lower
    // bound of 0 matters because mid() reads -1, as from 5 and 3, as everything to the end.
    const QList<QStringList> page =
        first >= 1 ? records.mid(first - 1, std::max(0, last - first + 1)) : QList<QStringList>{};
    return FakePosAction::reply(
        FakePosServer::answer(r, QStringList{r.field(4), r.field(5), "1"} + flattened(page)));
}
