/*
 * Runs the list refreshes, the creation of a temporary dish and the waiter call through the link,
 * and checks each from three sides: the end event at the delegate, the requests the server
 * received and the rows left in the store. The link, the scripted restaurant, the server and the
 * delegate come from the base fixture and are shared by the steps of a test. A refresh opens with
 * a request without parameters, then asks for its pages under the same code with an underscore
 * added. Where a test runs several operations, it clears the delegate's events first, so that the
 * next end belongs to the new operation.
 */
#include "store/DBDesk.h"
#include "store/DBFees.h"
#include "store/DBTemFees.h"
#include "support/PosLinkTest.h"

namespace {

// A lost row reads as "missing", which keeps it apart from a row whose state is empty.
QString deskState(const QString& code) {
    const auto desk = DBDesk::findCode(code);
    return desk ? desk->deskStatic : "missing";
}

QString rankings(const QString& code) {
    const auto fees = DBFees::findCode(code);
    return fees ? fees->rankings : "missing";
}

} // namespace

// Table states, sold-out and limited dishes, temporary dishes and the waiter
// call against the fake restaurant.
class ListRefreshTest : public PosLinkTest {
protected:
    // The page requests of a list: fields 3 to 5 of each.
    QList<QStringList> pagesAsked(const QString& code) const {
        // The leading fields (time id, a fixed field and the code) are dropped. A page request
        // leaves, for example, {"", "1", "9"}; an opening request has three fields and leaves an
        // empty list.
        QList<QStringList> pages;
        for (const QStringList& fields : fieldsOf(code))
            pages.append(fields.mid(3));
        return pages;
    }
};

TEST_F(ListRefreshTest, TableStatesArriveInPagesOfNine) {
    restaurant.tables.clear();
    // i % 7 runs through every state once and starts again: T01 to T06 get 1 to 6, T07 gets 0 and
    // T08 to T10 get 1 to 3.
    for (int i = 1; i <= 10; ++i) {
        const QString code = QString("T%1").arg(i, 2, 10, QChar('0'));
        DBDesk::insert({code, "桌" + code, "", "大厅", "01", "01", QString::number(i)});
        restaurant.tables.append({code, "桌" + code, QString::number(i % 7)});
    }
    // The row for a table that arrives without a code: the refresh looks such a table up as
    // "000000000".
    DBDesk::insert({"000000000", "无号", "", "", "", "01", "11"});
    restaurant.tables[1].state = "";   // no state: free
    restaurant.tables[2].state = "忙"; // not a number: as it came
    restaurant.tables.append({"", "无号", "5"});

    work->reLoadDeskStatic();
    const auto end = theEnd();
    EXPECT_EQ(end.sender, "BFZT");
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, "StaticOK");

    EXPECT_EQ(fieldsOf("BFZT").first().size(), 3); // sent without parameters
    EXPECT_EQ(pagesAsked("BFZT_"), QList<QStringList>({{"", "1", "9"}, {"", "10", "18"}}));
    // Pages carry the time id of the request that opened the list.
    EXPECT_EQ(fieldsOf("BFZT_")[1][0], fieldsOf("BFZT")[0][0]);
    // One digit is padded to two, so T04's "4" is stored as "04". T02 has no state and becomes
    // "01", T03 keeps its text and T07's 0 becomes "00".
    const QStringList expected = {"01", "01", "忙", "04", "05", "06", "00", "01", "02", "03"};
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(deskState(QString("T%1").arg(i, 2, 10, QChar('0'))), expected[i - 1]) << i;
    EXPECT_EQ(deskState("000000000"), "05");
}

TEST_F(ListRefreshTest, SoldOutThenLimitedDishesSetTheStockStates) {
    // Every dish starts as sold out ("0"), so the "-1" expected for D4 and D5 can only come from
    // the refresh itself.
    for (const QString& code : QStringList{"D1", "D2", "D3", "D4", "D5"}) {
        EFees fees;
        fees.code = code;
        fees.name = "菜" + code;
        fees.rankings = "0";
        DBFees::insert(fees);
    }
    // A full page with an empty code still asks for the next; an empty code in
    // the limited list changes nothing.
    restaurant.soldOut = {"D1", "", "D2"};
    // D2 stands in both lists. The limited list is applied after the sold-out one, so its amount 2
    // replaces the 0.
    restaurant.limited = {{"D3", "5"}, {"", "9"}, {"D2", "2"}};

    work->refreshGuQingFeesList();
    auto end = theEnd();
    EXPECT_EQ(end.sender, "GQ");
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, "XL");
    // Sold out, in both lists (the limited list comes last), limited, and back to normal.
    EXPECT_EQ(QStringList({rankings("D1"), rankings("D2"), rankings("D3"), rankings("D4"), rankings("D5")}),
              QStringList({"0", "2", "5", "-1", "-1"}));

    // Three records fill a page of three, so both lists ask for 4 to 6 as well and stop at the
    // empty answer.
    EXPECT_EQ(pagesAsked("GQ_"), QList<QStringList>({{"", "1", "3"}, {"", "4", "6"}}));
    EXPECT_EQ(pagesAsked("XL_"), QList<QStringList>({{"", "1", "3"}, {"", "4", "6"}}));
    const QString gq = fieldsOf("GQ")[0][0];
    const QString xl = fieldsOf("XL")[0][0];
    EXPECT_EQ(fieldsOf("XL")[0].size(), 3);
    // The limited list is a step of its own with a new time id, although the caller started only
    // one refresh.
    EXPECT_NE(xl, gq);
    EXPECT_EQ(fieldsOf("GQ_").last()[0], gq);
    EXPECT_EQ(fieldsOf("XL_").last()[0], xl);

    // The limited list alone reports under its own code.
    delegate.events.clear();
    restaurant.limited = {{"D4", "1"}};
    work->refreshXianLiangFeesList();
    end = theEnd();
    EXPECT_EQ(end.sender, "XL");
    EXPECT_EQ(end.message, "XL");
    EXPECT_EQ(rankings("D4"), "1");
    // Refreshing the limited list alone does not reset the sold-out dishes: D1 keeps its 0.
    EXPECT_EQ(rankings("D1"), "0");
}

TEST_F(ListRefreshTest, ANewTemporaryDishAppearsInTheReloadedList) {
    restaurant.tempItems = {
        {"1", "T001", "时价海鲜", "份", "88", "01", "SJHX"},
        {"2", "", "无码菜", "份", "10", "01", "WMC"},
        {"3", "T003", "例汤", "碗", "6", "02", "LT"},
        {"4", "", "无码菜二", "份", "12", "01", "WMC2"}, // collides with the first empty code
    };
    // A plain reload must clear the remembered name, or the bill screen would look for a dish
    // created earlier.
    DBSetting::updateWithItem("新建临时菜名称", "旧名");
    ETemFees stale;
    stale.code = "OLD";
    DBTemFees::insert(stale);

    work->refreshTempFeesList();
    auto end = theEnd();
    EXPECT_EQ(end.sender, "TEMPITEM");
    EXPECT_EQ(end.message, "TEMPFEESOK");
    EXPECT_EQ(DBSetting::find("新建临时菜名称").value_or("missing"), "");
    QList<ETemFees> list = DBTemFees::findAll();
    // OLD is gone and four records leave three rows: the second record without a code also maps to
    // "000000000" and is refused.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].code, "T001");
    EXPECT_EQ(list[1].code, "000000000");
    EXPECT_EQ(list[2].sortno, "3");
    EXPECT_EQ(list[0].temValue, "时价海鲜");
    EXPECT_EQ(list[0].shortening, "SJHX");
    EXPECT_EQ(list[0].myid, "1");

    delegate.events.clear();
    work->newTempFeesWithName("蒜|蓉^龙虾", "128", "05", "只");
    end = theEnd();
    EXPECT_EQ(end.sender, "NEWTEMPITEM");
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, "TEMPFEESOK");
    const QStringList created = fieldsOf("NEWTEMPITEM").first();
    // The separators | and ^ are taken out of the name, as they would split the message. The order
    // on the wire is name, unit, type, price, while the call takes name, price, type, unit.
    EXPECT_EQ(created.mid(2), QStringList({"NEWTEMPITEM", "蒜蓉龙虾", "只", "05", "128"}));
    const QString reloadId = fieldsOf("TEMPITEM").last()[0];
    EXPECT_NE(reloadId, created[0]);
    EXPECT_EQ(fieldsOf("TEMPITEM").last().size(), 3);
    EXPECT_EQ(fieldsOf("TEMPITEM_").last()[0], reloadId);

    // The bill screen finds the new dish by the remembered name.
    const QString name = DBSetting::find("新建临时菜名称").value_or("");
    EXPECT_EQ(name, "蒜蓉龙虾");
    const auto found = DBTemFees::findName(name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->price, "128");
    // The number is the place in the server's list, not the count of rows. The refused fourth
    // record still uses up 4, so the new dish gets 5.
    EXPECT_EQ(found->sortno, "5");
}

TEST_F(ListRefreshTest, TheWaiterCallCarriesTableAndText) {
    work->huJiaoFuWuYuanWithCode("A01", "加|水^");
    auto end = theEnd();
    EXPECT_EQ(end.sender, "KHFW");
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, "已呼叫服务员");
    const FakePosRequest call = restaurant.operations.last();
    EXPECT_EQ(call.fields.mid(2), QStringList({"KHFW", "A01", "加水"}));

    delegate.events.clear();
    restaurant.fault("KHFW", 2, FakePosRestaurant::Fault::Refuse, "服务员忙");
    work->huJiaoFuWuYuanWithCode("A01", "结账");
    end = theEnd();
    EXPECT_FALSE(end.succes);
    EXPECT_EQ(end.message, "服务员忙");
}

TEST_F(ListRefreshTest, RefusalsCarryTheirMessageWhereTheirReplyKeepsIt) {
    // The sender is the operation that the caller started, not the step that failed: a refused XL
    // inside the sold-out refresh ends as GQ, and a refused reload after a new dish ends as
    // NEWTEMPITEM.
    const struct {
        std::function<void(SocketWork&)> start;
        QString code; // the reply that refuses
        QString sender;
    } cases[] = {
        {[](SocketWork& w) { w.reLoadDeskStatic(); }, "BFZT", "BFZT"},
        {[](SocketWork& w) { w.reLoadDeskStatic(); }, "BFZT_", "BFZT"},
        {[](SocketWork& w) { w.refreshGuQingFeesList(); }, "GQ_", "GQ"},
        {[](SocketWork& w) { w.refreshGuQingFeesList(); }, "XL", "GQ"},
        {[](SocketWork& w) { w.refreshGuQingFeesList(); }, "XL_", "GQ"},
        {[](SocketWork& w) { w.refreshTempFeesList(); }, "TEMPITEM_", "TEMPITEM"},
        {[](SocketWork& w) { w.newTempFeesWithName("鱼", "1", "01", "条"); }, "NEWTEMPITEM", "NEWTEMPITEM"},
        {[](SocketWork& w) { w.newTempFeesWithName("鱼", "1", "01", "条"); }, "TEMPITEM", "NEWTEMPITEM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        delegate.events.clear();
        const bool page = c.code.endsWith('_');
        // A first answer keeps its message in field 4, a list page in field 6.
        server.on(c.code, [](const FakePosRequest& r) {
            // One reply serves both layouts. A first answer reads its status in field 3; a page
            // has its range in 3 and 4 and its status in 5. Both find "0" there, followed by a
            // different message.
            return FakePosAction::reply(FakePosServer::answer(r, {"0", "消息四", "0", "消息六"}));
        });
        c.start(*work);
        const auto end = theEnd();
        EXPECT_EQ(end.sender, c.sender);
        EXPECT_FALSE(end.succes);
        EXPECT_EQ(end.message, page ? "消息六" : "消息四");
        // Puts the restaurant's own answers back. If BFZT went on refusing, the next case would
        // never get as far as BFZT_.
        restaurant.install();
    }
}

// A full page whose echoed range cannot be moved on (or whose records cannot
// be numbered from it) ends the refresh as a communication failure, once,
// without asking for a wrapped range.
TEST_F(ListRefreshTest, AFullPageEchoingTheLargestNumberEndsAsACommunicationFailure) {
    // Numbers are limited to 2147483647. In the BFZT_ case the records could be numbered from 1,
    // but the next page would start past the limit. In the XL_ case the range could move on from
    // 3, but the third record would be 2147483646 + 2.
    const struct {
        std::function<void(SocketWork&)> start;
        QString page;
        QString sender;
        QStringList record; // a full page of it
        int pageSize;
        QString first, last;
    } cases[] = {
        {[](SocketWork& w) { w.reLoadDeskStatic(); },
         "BFZT_",
         "BFZT",
         {"T01", "桌", "", "01"},
         9,
         "1",
         "2147483647"},
        {[](SocketWork& w) { w.refreshGuQingFeesList(); },
         "GQ_",
         "GQ",
         {"D1"},
         3,
         "2147483647",
         "2147483647"},
        {[](SocketWork& w) { w.refreshGuQingFeesList(); }, "XL_", "GQ", {"D1", "2"}, 3, "2147483646", "3"},
        {[](SocketWork& w) { w.refreshTempFeesList(); },
         "TEMPITEM_",
         "TEMPITEM",
         {"1", "T1", "鱼", "条", "9", "01", "Y"},
         3,
         "2147483646",
         "2147483646"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        delegate.events.clear();
        // The server keeps the requests of earlier cases, so each case counts from here.
        const qsizetype asked = server.requestsWithCode(c.page).size();
        server.on(c.page, [&c](const FakePosRequest& r) {
            QStringList fields{c.first, c.last, "1"};
            for (int i = 0; i < c.pageSize; ++i)
                fields += c.record;
            return FakePosAction::reply(FakePosServer::answer(r, fields));
        });
        c.start(*work);
        const auto end = theEnd();
        EXPECT_EQ(end.sender, c.sender);
        EXPECT_FALSE(end.succes);
        EXPECT_EQ(end.message, "与服务器通讯失败");
        EXPECT_EQ(server.requestsWithCode(c.page).size(), asked + 1);
        // Nothing further: no wrapped request, no time-out's second end.
        platform::Scheduler::advance(31);
        settleEvents();
        EXPECT_EQ(delegate.ends().size(), 1);
        EXPECT_EQ(server.requestsWithCode(c.page).size(), asked + 1);
        restaurant.install();
    }
    // The refused page of temporary dishes has left no row behind.
    EXPECT_TRUE(DBTemFees::findAll().isEmpty());
}
