#include "comm/PosTimeText.h"
#include "store/BillRows.h"
#include "store/DBChooseFees.h"
#include "store/DBPackageSelected.h"
#include "support/LogCapture.h"
#include "support/PosLinkTest.h"

using platform::Scheduler;
using Range = FakePosRestaurant::Range;

namespace {

const QString kCommunicationFailed = "与服务器通讯失败";

} // namespace

// The order road against the fake restaurant: table check, open-table detour,
// order header and the pages of order lines the server asks for.
class OrderSendingTest : public PosLinkTest {
protected:
    void SetUp() override {
        PosLinkTest::SetUp();
        bill = DBSetting::find("已点菜品账单名称").value_or("");
        // Free texts with both separators, a set meal with a standard item and a replacement.
        EChooseFees first = billLine("C01", bill);
        first.manufacture = "M1,M2";
        first.tempMake = "少|油^多";
        first.tempTaste = "不要^葱";
        insertLine(first);
        const QString setMeal = insertLine(setMealLine("P01", bill));
        DBPackageSelected::insert(selection(bill, setMeal, "P01", "01", "00", "C05"));
        DBPackageSelected::insert(selection(bill, setMeal, "P01", "02", "01", "C07", "1", "1", "C06"));
        insertLine(billLine("C02", bill, "2"));
        insertLine(billLine("C03", bill, "1.50"));

        sendForm("A01", "AUTH");
        DBSetting::updateWithItem("是否重写发送信息", "0");
    }

    void sendForm(const QString& desk, const QString& attorneyCode) {
        DBSetting::updateWithItem("nowDeskCode", desk);
        DBSetting::updateWithItem("nowManCount", "4");
        DBSetting::updateWithItem("nowBillRemarkSend", "不要|辣^谢谢");
        DBSetting::updateWithItem("nowUserCode", "001");
        DBSetting::updateWithItem("nowUserPWD", "1234");
        DBSetting::updateWithItem("nowGiftFlag", "0");
        DBSetting::updateWithItem("nowAttorneyCode", attorneyCode);
    }

    // What the send button does: the application controller marks the send and calls the check.
    void send() {
        DBSetting::updateWithItem("弹出开台界面", "1");
        work->lookDeskStaticWithDeskCode(DBSetting::find("nowDeskCode").value_or(""), "", "", "", "", "", "");
    }

    // Every row of the bill as order line records, split into fields.
    QList<QStringList> billRows() const {
        QList<QStringList> rows;
        for (const QString& row : DBChooseFees::sendStringWithBillName(bill, 1, 100, 2).split('^'))
            rows.append(row.split('|'));
        return rows;
    }
    QStringList timeSpots() const {
        return valuesOf(DBChooseFees::findBillName(bill), &EChooseFees::timeSpot);
    }
    // The bill as the link must leave it after any end: every line, locked.
    void expectBillWholeAndLocked(const QString& timeSpot) {
        EXPECT_EQ(DBChooseFees::countBillName(bill), 4);
        EXPECT_EQ(billRows().size(), 6);
        EXPECT_TRUE(DBChooseFees::lockingWithBillName(bill));
        EXPECT_EQ(timeSpots(), QStringList(4, timeSpot));
    }

    QString bill;
};

TEST_F(OrderSendingTest, AnOpenTableTakesTheOrderInTheServersPages) {
    const struct {
        QString name;
        QList<Range> ranges;   // scripted; empty = pages of 4 until a short one
        QList<Range> expected; // what the client echoed, page by page
    } cases[] = {
        {"pages of four", {}, {{"1", "4"}, {"5", "4"}}},
        // Index 0 counts as 1, leading zeros are echoed, the last range lies past the end.
        {"scripted",
         {{"0", "2"}, {"03", "3"}, {"6", "5"}, {"9", "3"}},
         {{"0", "2"}, {"03", "3"}, {"6", "5"}, {"9", "3"}}},
    };
    restaurant.pageSize = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        delegate.events.clear();
        restaurant.orderRanges = c.ranges;
        send();
        const auto end = theEnd();
        EXPECT_EQ(end.sender, "DC");
        EXPECT_TRUE(end.succes);
        EXPECT_EQ(end.message, "下单成功^请稍候");
        ASSERT_FALSE(restaurant.orders.isEmpty());
        const FakePosRestaurant::PagedSend order = restaurant.orders.last();
        EXPECT_TRUE(order.finished);
        EXPECT_EQ(order.ranges, c.expected);
        EXPECT_EQ(order.lines, billRows());
    }
    EXPECT_TRUE(server.requestsWithCode("DC").last().text.endsWith("|DC|9|3^"));

    // The free texts travel as "codes,@text" with their separators removed.
    const QList<QStringList> rows = billRows();
    EXPECT_EQ(rows[0].mid(0, 8), QStringList({"C01", "1", "0", "", "M1,M2,@少油多", "@不要葱", "", ""}));
    EXPECT_EQ(rows[1][0], "P01");
    EXPECT_EQ(rows[3].mid(7), QStringList({"P01", "1", "1", "C06"}));

    // One connection: HI, the check, then the header under a new time id and its pages under it.
    const QList<FakePosRequest> first = server.requests().mid(0, 5);
    QStringList codes;
    for (const FakePosRequest& r : first)
        codes << r.code();
    EXPECT_EQ(codes, QStringList({"HI", "THKX", "DC", "DC", "DC"}));
    for (const FakePosRequest& r : first)
        EXPECT_EQ(r.connection, 1);
    EXPECT_EQ(first[1].fields, QStringList({first[1].timeId(), "0307", "THKX", "A01"}));
    const FakePosRequest header = first[2];
    EXPECT_NE(header.timeId(), first[1].timeId());
    EXPECT_EQ(first[3].timeId(), header.timeId());
    EXPECT_EQ(first[4].timeId(), header.timeId());
    EXPECT_EQ(header.header(), QStringList({header.timeId(), "0307", "DC", "0", "0", "A01", "4", "不要辣谢谢",
                                            "001", "1234", "09:30:00", "0", "AUTH"}));
    EXPECT_TRUE(header.text.endsWith("|AUTH^"));
    EXPECT_EQ(first[3].outTimeField(), "0307");

    // Completion is for the controller to act on; the link leaves the bill to it.
    EXPECT_EQ(DBSetting::find("是否重写发送信息").value_or(""), "1");
    expectBillWholeAndLocked("09:30:00");
}

// Each reply's filler arrives after the next request went out: the check's in
// front of the header's answer, every page's in front of the next page's.
TEST_F(OrderSendingTest, ALateFillerInFrontOfEveryPageIsSkipped) {
    restaurant.pageSize = 2;
    server.setLateFiller(30, 20);
    send();
    const auto end = theEnd();
    EXPECT_EQ(end.sender, "DC");
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, "下单成功^请稍候");
    ASSERT_EQ(restaurant.orders.size(), 1);
    EXPECT_EQ(restaurant.orders[0].ranges, QList<Range>({{"1", "2"}, {"3", "2"}, {"5", "2"}, {"7", "2"}}));
    EXPECT_EQ(restaurant.orders[0].lines, billRows());
    expectBillWholeAndLocked("09:30:00");
}

// A server that writes a stale copy of its previous reply in the same write
// as the reply: in front of a page's answer it asks for the page just sent.
TEST_F(OrderSendingTest, AStaleCopyOfThePreviousReplySendsNoPageTwice) {
    restaurant.pageSize = 2;
    for (const auto where : {FakePosServer::StaleCopy::Before, FakePosServer::StaleCopy::After}) {
        SCOPED_TRACE(int(where));
        delegate.events.clear();
        restaurant.orders.clear();
        const qsizetype before = server.requests().size();
        server.setStaleCopy(where);
        send();
        const auto end = theEnd();
        EXPECT_EQ(end.sender, "DC");
        EXPECT_TRUE(end.succes);
        EXPECT_EQ(end.message, "下单成功^请稍候");
        ASSERT_EQ(restaurant.orders.size(), 1);
        EXPECT_TRUE(restaurant.orders[0].finished);
        EXPECT_EQ(restaurant.orders[0].ranges,
                  QList<Range>({{"1", "2"}, {"3", "2"}, {"5", "2"}, {"7", "2"}}));
        EXPECT_EQ(restaurant.orders[0].lines, billRows());
        // Nothing follows the accepted order.
        QStringList codes;
        for (const FakePosRequest& r : server.requests().mid(before))
            codes << r.code();
        EXPECT_EQ(codes, QStringList({"HI", "THKX", "DC", "DC", "DC", "DC", "DC"}));
        expectBillWholeAndLocked("09:30:00");
    }
}

// A server that asks again for a page already sent: the terminal cannot tell
// which request the reply answers, and sends nothing twice.
TEST_F(OrderSendingTest, AReplyAskingForAPageAlreadySentEndsTheOrderAsAFailure) {
    int replies = 0;
    server.on("DC", [&replies](const FakePosRequest& r) {
        return FakePosAction::reply(FakePosServer::answer(r, {"1", "1", "4", QString::number(++replies)}));
    });
    send();
    const auto end = theEnd();
    EXPECT_EQ(end.sender, "DC");
    EXPECT_FALSE(end.succes);
    EXPECT_EQ(end.message, kCommunicationFailed);
    const QList<FakePosRequest> pages = server.requestsWithCode("DC");
    ASSERT_EQ(pages.size(), 2); // the header and the one page
    EXPECT_TRUE(pages[1].text.contains("|DC|1|4^"));
    expectBillWholeAndLocked("09:30:00");
}

TEST_F(OrderSendingTest, ATableThatMustBeOpenedContinuesTheOrderAfterOpening) {
    restaurant.openTables.clear();
    sendForm("A02", "");
    send();
    ASSERT_TRUE(waitForEnd());
    settleEvents();
    ASSERT_EQ(delegate.ends().size(), 1);
    EXPECT_EQ(delegate.ends()[0].sender, "THKX");
    EXPECT_TRUE(delegate.ends()[0].succes);
    EXPECT_EQ(delegate.ends()[0].message, "1");
    EXPECT_TRUE(server.requestsWithCode("DC").isEmpty());
    EXPECT_TRUE(DBChooseFees::lockingWithBillName(bill));

    // The open-table form confirms; "弹出开台界面" is still "1".
    work->operationWithOper("KT", "A02", "4", "001", "");
    ASSERT_TRUE(waitForEnd(2));
    settleEvents();
    ASSERT_EQ(delegate.ends().size(), 2);
    EXPECT_EQ(delegate.ends()[1].sender, "DC");
    EXPECT_TRUE(delegate.ends()[1].succes);

    const FakePosRequest kt = server.requestsWithCode("KT").first();
    const FakePosRequest header = server.requestsWithCode("DC").first();
    EXPECT_EQ(kt.fields, QStringList({kt.timeId(), "0307", "KT", "A02", "4", "001"}));
    EXPECT_EQ(kt.connection, 2);
    EXPECT_EQ(header.connection, 2);
    EXPECT_NE(header.timeId(), kt.timeId());
    EXPECT_EQ(header.header().mid(5, 1), QStringList({"A02"}));
    EXPECT_EQ(header.header().last(), " "); // no authorisation code: one blank
    EXPECT_TRUE(header.text.endsWith("| ^"));
    EXPECT_EQ(restaurant.orders.last().lines, billRows());
}

TEST_F(OrderSendingTest, ARefusalUnlocksNothingAndTheNextAttemptKeepsTheTimeSpot) {
    // The header, then the second page.
    for (const int nth : {1, 3}) {
        SCOPED_TRACE(nth);
        delegate.events.clear();
        restaurant.pageSize = 2;
        restaurant.fault("DC", restaurant.count("DC") + nth, FakePosRestaurant::Fault::Refuse, "菜品已停售");
        send();
        const auto end = theEnd();
        EXPECT_EQ(end.sender, "DCSB");
        EXPECT_FALSE(end.succes);
        EXPECT_EQ(end.message, "菜品已停售");
        // The controller unlocks a refused bill; the link leaves it as it was.
        expectBillWholeAndLocked("09:30:00");
        DBChooseFees::lockFeesWithBillName(bill, false);
    }

    // A later attempt sends the bill's first time spot.
    delegate.events.clear();
    setNow(QDateTime(QDate(2024, 5, 1), QTime(22, 45, 10)));
    send();
    EXPECT_TRUE(theEnd().succes);
    EXPECT_EQ(server.requestsWithCode("DC").last().code(), "DC");
    EXPECT_EQ(restaurant.orders.last().header.value(10), "09:30:00");
    EXPECT_EQ(restaurant.orders.last().lines, billRows());
}

TEST_F(OrderSendingTest, ASilentServerInTheMiddleLeavesTheBillLockedAndWhole) {
    restaurant.pageSize = 2;
    restaurant.fault("DC", 3, FakePosRestaurant::Fault::Silence);
    send();
    ASSERT_TRUE(waitForRequests("DC", 3));
    settleEvents();
    Scheduler::advance(20);
    EXPECT_TRUE(delegate.ends().isEmpty());
    Scheduler::advance(1);
    const auto end = theEnd();
    EXPECT_EQ(end.sender, "DC");
    EXPECT_FALSE(end.succes);
    EXPECT_EQ(end.message, kCommunicationFailed);
    expectBillWholeAndLocked("09:30:00");

    // The lost page's late answer changes nothing.
    const FakePosRequest lost = server.requestsWithCode("DC").last();
    server.send(lost.connection, FakePosServer::answer(lost, {"2", "迟到的完成"}));
    settleEvents();
    EXPECT_EQ(delegate.ends().size(), 1);

    delegate.events.clear();
    setNow(QDateTime(QDate(2024, 5, 1), QTime(23, 1, 2)));
    send();
    EXPECT_TRUE(theEnd().succes);
    EXPECT_EQ(restaurant.orders.last().header.value(10), "09:30:00");
}

TEST_F(OrderSendingTest, ShortRoadsAndRefusedChecks) {
    // Done on the header itself: no line is asked for.
    server.on("DC", [](const FakePosRequest& r) {
        return FakePosAction::reply(FakePosServer::answer(r, {"2", "已下单"}));
    });
    send();
    auto end = theEnd();
    EXPECT_EQ(end.sender, "DC");
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, "已下单");
    EXPECT_EQ(server.requestsWithCode("DC").size(), 1);

    // The order as an operation of its own takes its values from its arguments.
    delegate.events.clear();
    work->sendBillWithDeskCode("A03", "002", "pw", "2", "靠窗", "1", "");
    end = theEnd();
    EXPECT_EQ(end.sender, "DC");
    EXPECT_TRUE(end.succes);
    const FakePosRequest own = server.requestsWithCode("DC").last();
    EXPECT_EQ(own.header().mid(2),
              QStringList({"DC", "0", "0", "A03", "2", "靠窗", "002", "pw", "09:30:00", "1", " "}));
    EXPECT_EQ(server.requests()[server.requests().size() - 2].code(), "HI");

    // An unknown table is refused at the check.
    delegate.events.clear();
    sendForm("Z9", "AUTH");
    send();
    end = theEnd();
    EXPECT_EQ(end.sender, "THKX");
    EXPECT_FALSE(end.succes);
    EXPECT_EQ(end.message, "餐台号错误");
    EXPECT_EQ(server.requestsWithCode("DC").size(), 2);
    EXPECT_TRUE(DBChooseFees::lockingWithBillName(bill));
}

TEST_F(OrderSendingTest, RepliesTheOrderDoesNotExpectEndItOnce) {
    const std::pair<QString, QStringList> cases[] = {
        {"KHFW", {"1", "呼叫成功"}}, // another operation's code
        {"DC", {"1", "1"}},          // lines asked for without a count
        {"TC", {"2", "退菜成功"}},
        {"DC", {"0"}}, // a refusal without its message
    };
    for (const auto& [code, fields] : cases) {
        SCOPED_TRACE(code.toStdString());
        delegate.events.clear();
        server.on("DC", [code = code, fields = fields](const FakePosRequest& r) {
            return FakePosAction::reply(FakePosServer::answer(r, code, fields));
        });
        send();
        const auto end = theEnd();
        EXPECT_EQ(end.sender, "DC");
        EXPECT_FALSE(end.succes);
        EXPECT_EQ(end.message, kCommunicationFailed);
        Scheduler::advance(30);
        EXPECT_EQ(delegate.ends().size(), 1);
    }
}

TEST_F(OrderSendingTest, NoLogLineShowsThePasswordOrTheAuthorisationCode) {
    sendForm("A01", "AUTH77");
    DBSetting::updateWithItem("nowUserPWD", "s3cret");
    LogCapture log;
    server.setLogging(true);
    send();
    const bool ended = waitForEnd();
    log.stop();
    ASSERT_TRUE(ended);
    const QStringList lines = log.lines();
    EXPECT_FALSE(lines.filter("|DC|0|0|A01|4|不要辣谢谢|001|***|09:30:00|0|***^").isEmpty())
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter("s3cret").isEmpty());
    EXPECT_TRUE(lines.filter("AUTH77").isEmpty());
}

TEST(PosTimeTextTest, TimesAreOnTheTwelveHourClock) {
    const std::pair<QTime, QString> cases[] = {
        {QTime(0, 5, 7), "12:05:07"},  {QTime(9, 30, 0), "09:30:00"},   {QTime(12, 0, 59), "12:00:59"},
        {QTime(13, 1, 2), "01:01:02"}, {QTime(23, 59, 59), "11:59:59"},
    };
    for (const auto& [time, text] : cases)
        EXPECT_EQ(PosTimeText::timeSpot(QDateTime(QDate(2024, 3, 9), time)), text);
    EXPECT_EQ(PosTimeText::returnStamp(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 6))), "0309:02:05:06");
}
