/*
 * Runs the layout upload over the fake POS link and compares what the server received with the
 * rows in the database and with the events the delegate was given. A single upSettings call drives
 * the whole exchange: "UP_" opens it, "UPPG" carries pages, "UPPP" carries dishes, and the answer
 * to one request decides the next. The tests cover the full run, odd ranges, refusals, an early
 * close and a lost request that is sent again. Tests that run several uploads clear the delegate's
 * events in between, because they would otherwise add up.
 */
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "support/PosLinkTest.h"

using platform::Scheduler;
using Range = FakePosRestaurant::Range;

namespace {

// A "^" ends a record, so the empty piece behind the last one is skipped. Empty columns are kept
// to hold the others in place: "1|2||^" gives one record of four columns.
QList<QStringList> recordsOf(const QString& text) {
    QList<QStringList> records;
    for (const QString& record : text.split('^', Qt::SkipEmptyParts))
        records.append(record.split('|'));
    return records;
}

// Only the code, page and position vary, along with the name and short form built from the code;
// the rest is filler that makes a full record.
ESettingsFees layoutDish(const QString& code, const QString& pageCode, const QString& sortno) {
    ESettingsFees f;
    f.code = code;
    f.name = "菜" + code;
    f.shortening = code.toLower();
    f.unit = "份";
    f.price = "12";
    f.pluralFlag = "0";
    f.hasImage = "1";
    f.rankings = "-1";
    f.typeCode = "01";
    f.paketFlag = "0";
    f.pageCode = pageCode;
    f.sortno = sortno;
    return f;
}

} // namespace

// The layout upload against the fake restaurant: the server asks for ranges of
// page records, then of dish records, and closes with "UP__".
class LayoutUploadTest : public PosLinkTest {
protected:
    void SetUp() override {
        PosLinkTest::SetUp();
        // The picture name of page 4 contains both separators, and dish "F|3" below contains one.
        // Such values must not split a record or shift its columns.
        for (int i = 1; i <= 4; ++i)
            DBSettingsPage::insert({QString::number(i), QString::number(i % 3), QString::number(i), "01",
                                    i == 4 ? "p4|x^.jpg" : ""});
        DBSettingsFees::insert(layoutDish("F1", "1", "1"));
        DBSettingsFees::insert(layoutDish("F2", "1", "2"));
        DBSettingsFees::insert(layoutDish("F|3", "2", "1"));
        DBSettingsFees::insert(layoutDish("F4", "0", "0")); // unplaced
        DBSettingsFees::insert(layoutDish("F5", "3", "3"));
    }

    // Indexes start at 1, and 100 lies far beyond the rows present, so this is the whole table.
    // The store's own text is the reference, which tests the slicing and the order rather than the
    // meaning of a column.
    static QList<QStringList> allPages() { return recordsOf(DBSettingsPage::upStringWithIndex(1, 100)); }
    static QList<QStringList> allDishes() { return recordsOf(DBSettingsFees::upStringWithIndex(1, 100)); }
    // Also checks the sender of the events it collects, so a caller gets both from one call.
    QStringList progress() const {
        QStringList texts;
        for (const auto& e : delegate.ofKind("runing")) {
            EXPECT_EQ(e.sender, "UP");
            texts << e.message;
        }
        return texts;
    }
};

TEST_F(LayoutUploadTest, PagesThenDishesGoUpInTheRangesTheServerAsks) {
    work->upSettings();
    const auto end = theEnd();
    EXPECT_EQ(end.sender, "UP");
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, "上传成功");
    ASSERT_EQ(delegate.ofKind("begin").size(), 1);
    EXPECT_EQ(delegate.ofKind("begin")[0].message, "开始上传数据");
    // The second number is the start plus the count, so it is not part of the range: "1 - 4"
    // covers records 1 to 3. The next range starts at 4 and may reach past the end; of the four
    // pages it holds just the last.
    EXPECT_EQ(progress(), QStringList({"准备上传数据。", "上传页信息。", "上传页信息: 1 - 4",
                                       "上传页信息: 4 - 7", "上传菜品信息: 1 - 4", "上传菜品信息: 4 - 7"}));

    EXPECT_EQ(restaurant.uploadedPages, allPages());
    EXPECT_EQ(restaurant.uploadedDishes, allDishes());
    // The unplaced dish F4 is uploaded as well.
    EXPECT_EQ(restaurant.uploadedDishes.size(), 5);
    EXPECT_EQ(restaurant.uploadedDishes[0].size(), 27);

    const QList<FakePosRequest> up = server.requestsWithCode("UP_");
    const QList<FakePosRequest> pages = server.requestsWithCode("UPPG");
    const QList<FakePosRequest> dishes = server.requestsWithCode("UPPP");
    // Three page requests for two ranges, because the opening one asks for the first range and
    // carries no page.
    ASSERT_EQ(pages.size(), 3);
    ASSERT_EQ(dishes.size(), 2);
    EXPECT_EQ(up[0].fields.size(), 3);
    // The opening request tells the server the upload begins: 0|0, no records.
    EXPECT_TRUE(pages[0].text.endsWith("|0307|UPPG|0|0"));
    // The opening, the pages and the dishes each have a time id of their own, which stays the same
    // within a phase.
    EXPECT_NE(pages[0].timeId(), up[0].timeId());
    EXPECT_EQ(pages[1].timeId(), pages[0].timeId());
    EXPECT_EQ(pages[2].timeId(), pages[0].timeId());
    // The first dish range starts a new time id, the next keeps it.
    EXPECT_NE(dishes[0].timeId(), pages[0].timeId());
    EXPECT_EQ(dishes[1].timeId(), dishes[0].timeId());
    for (const FakePosRequest& r : server.requests())
        EXPECT_EQ(r.connection, 1);
}

TEST_F(LayoutUploadTest, EchoedRangesEmptyRangesAndRangesPastTheEnd) {
    // The server may write a number with a leading zero. The request repeats "03" as it came,
    // while the records are picked by its value, 3. The last range starts beyond the four pages.
    restaurant.uploadPageRanges = {{"1", "2"}, {"03", "2"}, {"9", "2"}};
    restaurant.uploadDishRanges = {{"1", "2"}, {"3", "0"}, {"03", "3"}};
    work->upSettings();
    EXPECT_TRUE(theEnd().succes);

    const QList<FakePosRequest> pages = server.requestsWithCode("UPPG");
    const QList<FakePosRequest> dishes = server.requestsWithCode("UPPP");
    ASSERT_EQ(pages.size(), 4);
    ASSERT_EQ(dishes.size(), 3);
    EXPECT_EQ(pages[2].header().mid(3), QStringList({"03", "2"}));
    // Start 3 counted from 1 is position 2 here, so these are pages 3 and 4.
    EXPECT_EQ(pages[2].records(), allPages().mid(2, 2));
    // A range without rows is still answered, with its header and the closing "^", and the upload
    // goes on.
    EXPECT_TRUE(pages[3].text.endsWith("|UPPG|9|2^"));
    EXPECT_TRUE(dishes[1].text.endsWith("|UPPP|3|0^"));
    EXPECT_EQ(restaurant.uploadedPages, allPages());
    EXPECT_EQ(restaurant.uploadedDishes, allDishes());
    EXPECT_TRUE(progress().contains("上传页信息: 3 - 5"));
    // Start 3 and count 0 give equal bounds; the progress text shows plain numbers without the
    // leading zero.
    EXPECT_TRUE(progress().contains("上传菜品信息: 3 - 3"));
    EXPECT_EQ(dishes[2].timeId(), dishes[0].timeId());
}

TEST_F(LayoutUploadTest, ARefusalAtAnyStepEndsTheUpload) {
    const struct {
        QString code;
        int nth;
    } cases[] = {{"UP_", 1}, {"UPPG", 2}, {"UPPP", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        delegate.events.clear();
        // The fault is placed relative to the requests already counted, so earlier cases do not
        // shift it. For "UPPG" the second request is the first one carrying pages, after the
        // opening.
        restaurant.fault(c.code, restaurant.count(c.code) + c.nth, FakePosRestaurant::Fault::Refuse,
                         "上传被拒绝");
        work->upSettings();
        const auto end = theEnd();
        EXPECT_EQ(end.sender, "UP");
        EXPECT_FALSE(end.succes);
        EXPECT_EQ(end.message, "上传被拒绝");
    }

    // The closing reply itself may fail the upload.
    delegate.events.clear();
    // Here the dishes do arrive, but the closing status "0" still makes the upload a failure.
    server.on("UPPP", [](const FakePosRequest& r) {
        return FakePosAction::reply(FakePosServer::answer(r, "UP__", {"0", "校验失败"}));
    });
    work->upSettings();
    const auto end = theEnd();
    EXPECT_FALSE(end.succes);
    EXPECT_EQ(end.message, "校验失败");
}

// The server may close the upload early, whichever step is in flight; the
// user sees its own message.
TEST_F(LayoutUploadTest, TheServerMayCloseTheUploadAtAnyStep) {
    const struct {
        QString answered; // the request the closing reply answers
        QString status, message;
        bool succes;
    } cases[] = {
        {"UP_", "1", "布局无变化", true},
        {"UP_", "0", "布局已锁定", false},
        {"UPPG", "0", "页信息已满", false},
        {"UPPP", "1", "已提前完成", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answered.toStdString() + " " + c.status.toStdString());
        delegate.events.clear();
        // Puts the restaurant's own handlers back. Otherwise the closing reply to "UP_" from an
        // earlier case would end the upload before "UPPG" or "UPPP" is reached.
        restaurant.install();
        // The handler runs later, so it owns its copy of the status and message.
        server.on(c.answered, [fields = QStringList{c.status, c.message}](const FakePosRequest& r) {
            return FakePosAction::reply(FakePosServer::answer(r, "UP__", fields));
        });
        work->upSettings();
        const auto end = theEnd();
        EXPECT_EQ(end.sender, "UP");
        EXPECT_EQ(end.succes, c.succes);
        EXPECT_EQ(end.message, c.message);
    }
}

TEST_F(LayoutUploadTest, ADishRangeLostToATimeOutIsResentAndTheUploadGoesOn) {
    // The first dish range gets through and the second goes unanswered, so the resend must
    // continue in the middle of the phase.
    restaurant.fault("UPPP", 2, FakePosRestaurant::Fault::Silence);
    work->upSettings();
    ASSERT_TRUE(waitForRequests("UPPP", 2));
    settleEvents();
    // Moves the scheduler past the reply time-out without real waiting. The request has arrived by
    // now, so it is the one that times out.
    Scheduler::advance(21);
    // A time-out does not end the upload: it is suspended, and the delegate is asked once whether
    // to go on.
    EXPECT_TRUE(delegate.ends().isEmpty());
    ASSERT_EQ(delegate.ofKind("again").size(), 1);
    EXPECT_TRUE(work->isSuspended());
    const FakePosRequest lost = server.requestsWithCode("UPPP").last();
    EXPECT_EQ(DBSetting::find("operationing").value_or(""), "UPPP");
    // The lost request is kept in the settings, its code in one row and the text after the code in
    // the other. From "id|time|UPPP|4|3^..." the second row holds "4|3^...".
    EXPECT_EQ(DBSetting::find("parametering").value_or(""), lost.text.section('|', 3));

    work->reDownLoad();
    const auto end = theEnd();
    EXPECT_EQ(end.sender, "UP");
    EXPECT_TRUE(end.succes);

    const QList<FakePosRequest> dishes = server.requestsWithCode("UPPP");
    ASSERT_EQ(dishes.size(), 3);
    const FakePosRequest resent = dishes[2];
    // The resend uses a new connection, a new time id and another time-out field; from the code
    // onward the text is identical to the lost one.
    EXPECT_NE(resent.connection, lost.connection);
    EXPECT_EQ(resent.outTimeField(), "0107");
    EXPECT_NE(resent.timeId(), lost.timeId());
    EXPECT_EQ(resent.text.section('|', 2), lost.text.section('|', 2));
    // The full list in order shows that the resent range filled the gap and that no dish was
    // recorded twice.
    EXPECT_EQ(restaurant.uploadedDishes, allDishes());
}
