/*
 * Drives table operations through the work object against a fake restaurant server, then checks
 * three sides of each exchange: the request fields the server received, the end event the delegate
 * recorded, and the rows left in the database. Operations with picked lines read those rows and
 * send them in pages, while queries fill the same table from the server's pages. A test therefore
 * prepares its settings, rows and server answers first, runs the operation to its end, and looks
 * at the results last.
 */
#include "store/DBFees.h"
#include "store/DBInquireChooseFees.h"
#include "support/LogCapture.h"
#include "support/PosLinkTest.h"

using Range = FakePosRestaurant::Range;

namespace {

// The column is chosen by a pointer to member, so one helper can collect dish codes, names or
// types in row order.
QStringList valuesOf(const QList<EInquireChooseFees>& lines, QString EInquireChooseFees::*property) {
    QStringList values;
    for (const EInquireChooseFees& line : lines)
        values << line.*property;
    return values;
}

// A closing ^ would leave an empty record behind, so empty records are dropped; empty fields are
// kept, because their position carries meaning. "C01|1.5||R0^" gives one record of four fields.
QList<QStringList> recordsOf(const QString& text) {
    QList<QStringList> records;
    for (const QString& record : text.split('^', Qt::SkipEmptyParts))
        records.append(record.split('|'));
    return records;
}

} // namespace

// Table operations, the picked-line pages and the bill queries against the fake restaurant.
class TableOperationsTest : public PosLinkTest {
protected:
    // Runs one operation to its end and returns the end.
    RecordingSocketWorkDelegate::Event run(const QString& code, const QStringList& values) {
        // Events of an earlier run must go first, or theEnd could see an end that belongs to
        // another operation.
        delegate.events.clear();
        // value() returns an empty string past the end of the list, so a case lists just the
        // values it needs and the remaining arguments are empty.
        work->operationWithOper(code, values.value(0), values.value(1), values.value(2), values.value(3),
                                values.value(4));
        return theEnd();
    }
    // The lines of the current bill query, picked as the table board picks them.
    void pickLines(const QList<int>& positions) {
        // Positions count from 0 in the order of findAll. Each picked line gets its own amount and
        // a reason made from its position, such as "R3", so the test can tell which line a sent
        // record came from.
        const QList<EInquireChooseFees> lines = DBInquireChooseFees::findAll();
        for (const int at : positions)
            DBInquireChooseFees::updataSelectedFlag("1", lines[at].amount, "0", "R" + QString::number(at),
                                                    lines[at].code);
    }
};

TEST_F(TableOperationsTest, EachOperationArrivesWithItsValuesInTheirFields) {
    DBSetting::updateWithItem("弹出开台界面", "0");
    // The sent column holds what follows the time id, "0307" and the operation code. Since | and ^
    // separate fields and records on the wire, they are taken out of values: "少|盐^谢谢" arrives as
    // "少盐谢谢" and the password "n|w^1" as "nw1".
    const struct {
        QString code;
        QStringList values;
        QStringList sent;
        QString message;
    } cases[] = {
        {"KT", {"A01", "4", "001", "S01"}, {"A01", "4", "001", "S01"}, "开台成功"},
        // An empty value keeps its field; empty values at the end are left off.
        {"KT", {"A03", "", "001", ""}, {"A03", "", "001"}, "开台成功"},
        {"YDKT", {"B01", "2", "", "S02"}, {"B01", "2", "", "S02"}, "YDKT成功"},
        {"HT", {"A01", "A03"}, {"A01", "A03"}, "HT成功"},
        {"BT", {"A01", "A02"}, {"A01", "A02"}, "BT成功"},
        {"CT", {"A01"}, {"A01"}, "CT成功"},
        {"XGTT", {"A01", "6"}, {"A01", "6"}, "XGTT成功"},
        {"KHYQ", {"A01", "少|盐^谢谢"}, {"A01", "少盐谢谢"}, "KHYQ成功"},
        {"DYDC", {"A01"}, {"A01"}, "DYDC成功"},
        {"ZZCC", {"A01"}, {"A01"}, "ZZCC成功"},
        {"ZZQC", {"A01"}, {"A01"}, "ZZQC成功"},
        {"CLCC", {"A01", "05"}, {"A01", "05"}, "CLCC成功"},
        {"CPCC", {"A01", "C01"}, {"A01", "C01"}, "CPCC成功"},
        {"XGMM", {"n|w^1", "n|w^1"}, {"nw1", "nw1"}, "XGMM成功"},
    };
    int connection = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " " + c.values.join(',').toStdString());
        const auto end = run(c.code, c.values);
        EXPECT_EQ(end.sender, c.code);
        EXPECT_TRUE(end.succes);
        EXPECT_EQ(end.message, c.message);
        const FakePosRequest request = restaurant.operations.last();
        EXPECT_EQ(request.fields, QStringList({request.timeId(), "0307", c.code}) + c.sent);
        // Each operation opens a connection of its own, so the number grows by one per case,
        // starting from 1.
        EXPECT_EQ(request.connection, ++connection);
        // The request just before the operation is the HI greeting, so the operation is the last
        // thing the server received.
        EXPECT_EQ(server.requests()[server.requests().size() - 2].code(), "HI");
    }
}

TEST_F(TableOperationsTest, RefusalsEndWithTheServersMessage) {
    DBSetting::updateWithItem("弹出开台界面", "0");
    // The fault hits the first request of each code. KT and HT get tables as values, and XGMM gets
    // the same two strings as passwords, which does not matter because the server refuses before
    // using them.
    for (const QString& code : {QString("KT"), QString("HT"), QString("XGMM")}) {
        restaurant.fault(code, 1, FakePosRestaurant::Fault::Refuse, code + "被拒绝");
        const auto end = run(code, {"A01", "A02"});
        EXPECT_EQ(end.sender, code);
        EXPECT_FALSE(end.succes);
        EXPECT_EQ(end.message, code + "被拒绝");
    }
    // The refused HT named A02 as its target, so that table must not have been opened on the
    // server.
    EXPECT_FALSE(restaurant.openTables.contains("A02"));
}

TEST_F(TableOperationsTest, ReturnRushAndCallUpSendThePickedLinesInTheServersPages) {
    // Lines as a bill query left them; a code with a separator is neutralised on the wire.
    for (const QString& code : {QString("C01"), QString("C02"), QString("C03"), QString("C|04")}) {
        // The amount is stored as "1.50" but is expected on the wire as "1.5", so the test also
        // covers how amounts are written.
        EInquireChooseFees line;
        line.feesCode = code;
        line.amount = "1.50";
        DBInquireChooseFees::insert(line);
    }
    // Position 2, the dish C03, stays unpicked. Three lines remain, and the last of them is the
    // one with a separator in its code.
    pickLines({0, 1, 3});
    // With two lines per page, three picked lines need a second page that is not full.
    restaurant.pageSize = 2;

    const struct {
        QString code;
        QStringList values;
        QString opening; // the first request after its code, as sent
        int mode;
        QString message;
    } cases[] = {
        {"TC",
         {"A01", "AUTH", "0501:09:30:00"},
         "|TC|0|0|A01|AUTH|0501:09:30:00^",
         DBInquireChooseFees::ReturnMode,
         "退菜成功"},
        // No authorisation code: its field stays.
        {"TC",
         {"A01", "", "0501:09:31:00"},
         "|TC|0|0|A01||0501:09:31:00^",
         DBInquireChooseFees::ReturnMode,
         "退菜成功"},
        {"CC", {"A01"}, "|CC|0|0|A01^", DBInquireChooseFees::RushMode, "催菜成功"},
        {"QC", {"A01"}, "|QC|0|0|A01^", DBInquireChooseFees::CallUpMode, "起菜成功"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opening.toStdString());
        const auto end = run(c.code, c.values);
        EXPECT_EQ(end.sender, c.code);
        EXPECT_TRUE(end.succes);
        EXPECT_EQ(end.message, c.message);
        const FakePosRestaurant::PagedSend send = restaurant.pickedLines.last();
        // A range is a start and a count. The second one starts at 3 and still asks for 2,
        // although one line is left.
        EXPECT_EQ(send.ranges, QList<Range>({{"1", "2"}, {"3", "2"}}));
        // Asking for up to ten lines from the first gives all picked lines in one string, which
        // must equal what the server put together from its pages.
        EXPECT_EQ(send.lines, recordsOf(DBInquireChooseFees::sendStringWithIndex(1, 10, c.mode)));
        EXPECT_EQ(send.lines.size(), 3);
        EXPECT_EQ(send.lines[2][0], "C04");
        // A return sends code, amount, a second amount of "0" and the reason, while rush and
        // call-up send the code alone.
        EXPECT_EQ(send.lines[0], c.mode == DBInquireChooseFees::ReturnMode
                                     ? QStringList({"C01", "1.5", "0", "R0"})
                                     : QStringList({"C01"}));
        QList<FakePosRequest> requests;
        // The server keeps the requests of earlier cases too, and TC runs twice, so the connection
        // number picks out those of the latest run.
        for (const FakePosRequest& r : server.requestsWithCode(c.code)) {
            if (r.connection == server.requests().last().connection)
                requests.append(r);
        }
        // One opening request and two pages make three.
        ASSERT_EQ(requests.size(), 3);
        EXPECT_TRUE(requests[0].text.endsWith(c.opening));
        // The time id ties the pages to their opening request, so it must stay the same for the
        // whole send.
        for (const FakePosRequest& r : requests)
            EXPECT_EQ(r.timeId(), send.timeId);
    }

    // A refusal in the middle ends the rush.
    restaurant.fault("CC", restaurant.count("CC") + 2, FakePosRestaurant::Fault::Refuse, "催菜失败");
    // The fault was set at the count so far plus two, so the opening request of this run passes
    // and the first page of lines is refused.
    const auto end = run("CC", {"A01"});
    EXPECT_FALSE(end.succes);
    EXPECT_EQ(end.message, "催菜失败");
}

TEST_F(TableOperationsTest, ABillQueryStoresItsHeaderAndLines) {
    // The local menu knows C01 under another name and category than the server's bill, so the
    // stored line shows which side won. C02 is left out of the menu to cover the other path.
    EFees local;
    local.code = "C01";
    local.name = "宫保鸡丁(本店)";
    local.typeCode = "T9";
    DBFees::insert(local);
    // A line from an earlier query, which must be gone once the new bill is stored.
    EInquireChooseFees stale;
    stale.feesCode = "OLD";
    DBInquireChooseFees::insert(stale);

    auto end = run("CXZD", {"A01"});
    EXPECT_EQ(end.sender, "CXZD");
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, "3"); // field 4 of the page without a record

    // Four pages are asked for: the header at position 0, the two lines at 1 and 2, and position
    // 3, whose answer has no record and so ends the query. The table code travels in the first
    // request and is blank in the later ones.
    const QList<QStringList> requests = fieldsOf("CXZD_");
    ASSERT_EQ(requests.size(), 4);
    const QString timeId = fieldsOf("CXZD")[0][0];
    EXPECT_EQ(fieldsOf("CXZD")[0].mid(1), QStringList({"0307", "CXZD", "A01", "0", "0"}));
    const QList<QStringList> asked = {{"A01", "0", "0"}, {"", "1", "1"}, {"", "2", "2"}, {"", "3", "3"}};
    for (int i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i][0], timeId);
        EXPECT_EQ(requests[i].mid(3), asked[i]);
    }

    // The order of these names is the order of the header fields in the answer; moving one would
    // compare a setting with the wrong field.
    const QStringList items = {"餐台号", "餐台名称", "开单pos",  "开单时间", "服务员姓名",
                               "人数",   "票据张数", "全单备注", "客户名称", "服务费",
                               "包房费", "客座信息", "合计金额"};
    QStringList stored;
    // "missing" marks a setting with no row, so it cannot be confused with one stored as empty.
    for (const QString& item : items)
        stored << DBSetting::find(item).value_or("missing");
    EXPECT_EQ(stored, restaurant.billHeader);

    const QList<EInquireChooseFees> lines = DBInquireChooseFees::findAll();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(valuesOf(lines, &EInquireChooseFees::feesCode), QStringList({"C01", "C02"}));
    // A dish of the local menu takes the local name and category.
    EXPECT_EQ(valuesOf(lines, &EInquireChooseFees::feesName), QStringList({"宫保鸡丁(本店)", "麻婆豆腐"}));
    // C02 has no local dish, so it keeps the server's name and gets the type "0".
    EXPECT_EQ(valuesOf(lines, &EInquireChooseFees::feesType), QStringList({"T9", "0"}));
    const EInquireChooseFees& second = lines[1];
    EXPECT_EQ(QStringList({second.unit, second.amount, second.quantity, second.price, second.money,
                           second.proMode, second.remark, second.affirmFlag, second.upFeesMode}),
              QStringList({"份", "2", "0", "14", "28", "", "微辣", "0", "1"}));
    // The bill does not fill these columns; the query gives them starting values, with both return
    // amounts at "0".
    EXPECT_EQ(QStringList(
                  {second.selectedFlag, second.backFeesAmount, second.backFeesQuantity, second.backFeesWhy}),
              QStringList({"", "0", "0", ""}));

    // A table without lines: the query ends at the first record page.
    restaurant.billLines.clear();
    // Index 7 is 全单备注. An empty header field must still be stored, so that no remark of the
    // previous table stays behind.
    restaurant.billHeader[7] = "";
    end = run("CXZD", {"A02"});
    EXPECT_TRUE(end.succes);
    EXPECT_TRUE(DBInquireChooseFees::findAll().isEmpty());
    EXPECT_EQ(DBSetting::find("全单备注").value_or("missing"), "");
    // The four requests of the first query plus two of this one: the header and the first line
    // position.
    EXPECT_EQ(fieldsOf("CXZD_").size(), 6);
}

TEST_F(TableOperationsTest, PagesOfTheBillQueryThatCannotBeReadEndItOnce) {
    // The first answer carries two of the thirteen header values, and the second breaks off after
    // two fields. Both must lead to a single failed end instead of a partly stored bill.
    const std::pair<QString, QStringList> cases[] = {
        {"short header", {"0", "0", "1", "A01", "一号桌"}},
        {"no status", {"0", "0"}},
    };
    for (const auto& [name, fields] : cases) {
        SCOPED_TRACE(name.toStdString());
        // The handler outlives this loop pass, so it takes its own copy of the fields. The named
        // capture is used because fields is a structured binding.
        server.on("CXZD_", [fields = fields](const FakePosRequest& r) {
            return FakePosAction::reply(FakePosServer::answer(r, fields));
        });
        const auto end = run("CXZD", {"A01"});
        EXPECT_FALSE(end.succes);
        EXPECT_EQ(end.message, "与服务器通讯失败");
    }

    // Two records in one page are both stored and end the query.
    server.on("CXZD_", [this](const FakePosRequest& r) {
        // Field 4 is the start position, and "0" asks for the header. The next request gets both
        // lines at once, marked as positions 1 to 2 although one position was asked for.
        if (r.field(4) == "0")
            return FakePosAction::reply(
                FakePosServer::answer(r, QStringList{"0", "0", "1"} + restaurant.billHeader));
        return FakePosAction::reply(FakePosServer::answer(
            r, QStringList{"1", "2", "1"} + restaurant.billLines[0] + restaurant.billLines[1]));
    });
    EXPECT_TRUE(run("CXZD", {"A01"}).succes);
    EXPECT_EQ(DBInquireChooseFees::findAll().size(), 2);
}

TEST_F(TableOperationsTest, TextLineQueriesReplaceTheTableByPagesOfThree) {
    for (const QString& code : {QString("ZDCX"), QString("HYCX")}) {
        SCOPED_TRACE(code.toStdString());
        const auto end = run(code, {"A01", "0", "0"});
        EXPECT_EQ(end.sender, code);
        EXPECT_TRUE(end.succes);
        EXPECT_EQ(fieldsOf(code).last().mid(3), QStringList({"A01", "0", "0"}));
        // Positions go up by three, 1 to 3 and then 4 to 6, where the bill query asks for one at a
        // time.
        const QList<QStringList> pages = fieldsOf(code + "_");
        ASSERT_GE(pages.size(), 2);
        EXPECT_EQ(pages[pages.size() - 2].mid(3), QStringList({"", "1", "3"}));
        EXPECT_EQ(pages.last().mid(3), QStringList({"", "4", "6"}));
        const QList<EInquireChooseFees> lines = DBInquireChooseFees::findAll();
        // The second code runs on the rows left by the first, so equal lists also prove that the
        // rows were replaced and not added to.
        EXPECT_EQ(valuesOf(lines, &EInquireChooseFees::feesName), restaurant.textLines);
        EXPECT_EQ(lines[0].amount, "");
    }
}

TEST_F(TableOperationsTest, PasswordsAndAuthorisationCodesStayOutOfTheLog) {
    LogCapture log;
    server.setLogging(true);
    // The results are kept and checked after the capture has stopped, so the capture covers just
    // the two operations.
    const bool changed = run("XGMM", {"s3cret", "s3cret"}).succes;
    const bool returned = run("TC", {"A01", "AUTH77", "0501:09:30:00"}).succes;
    log.stop();
    EXPECT_TRUE(changed);
    EXPECT_TRUE(returned);
    const QStringList lines = log.lines();
    // The masked requests must be found in the log first; otherwise the two checks for absent
    // secrets would also pass on an empty log.
    EXPECT_FALSE(lines.filter("|XGMM|***|***").isEmpty()) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.filter("|TC|0|0|A01|***|0501:09:30:00^").isEmpty());
    EXPECT_TRUE(lines.filter("s3cret").isEmpty());
    EXPECT_TRUE(lines.filter("AUTH77").isEmpty());
}
