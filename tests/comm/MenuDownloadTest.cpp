// The menu download against the fake POS server on 127.0.0.1, with the manual
// clock: the prescribed waits pass only when a test moves the clock.
#include "comm/SocketWork.h"
#include "platform/Clock.h"
#include "store/DBAllRemark.h"
#include "store/DBBigType.h"
#include "store/DBCallValue.h"
#include "store/DBChooseFees.h"
#include "store/DBDesk.h"
#include "store/DBDeskArea.h"
#include "store/DBDeskStatic.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBLanguage.h"
#include "store/DBManufacture.h"
#include "store/DBManufactureType.h"
#include "store/DBOldFees.h"
#include "store/DBPackageContent.h"
#include "store/DBPackageSelected.h"
#include "store/DBPage.h"
#include "store/DBRequest.h"
#include "store/DBRequestType.h"
#include "store/DBServingMode.h"
#include "store/DBSetting.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "store/DBTaste.h"
#include "store/DBTasteType.h"
#include "store/DBTemFees.h"
#include "store/DBType.h"
#include "store/DBWhys.h"
#include "support/FtpTestServer.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/RecordingSocketWorkDelegate.h"
#include "support/TestEnvironment.h"
#include "support/TestWait.h"
#include "support/fakepos/FakePosMenu.h"
#include "support/fakepos/FakePosServer.h"

#include <gtest/gtest.h>
#include <memory>

using platform::Scheduler;

namespace {

const QString kCommunicationFailed = "与服务器通讯失败";
const QString kDone = "下载完成!";

using Rows = QList<QStringList>;

// The chosen members of every record, one row each.
template <typename E, typename... M> Rows rows(const QList<E>& records, M E::*... members) {
    Rows out;
    for (const E& e : records)
        out.append(QStringList{(e.*members)...});
    return out;
}

// Sorted by code, so that comparisons do not depend on the order in which the dishes are stored.
QStringList codesOf(const QList<EFees>& dishes) {
    QStringList codes;
    for (const EFees& f : dishes)
        codes << f.code;
    codes.sort();
    return codes;
}

} // namespace

// Holds a real link between two local servers and a delegate that records what it is told. The
// tests start a download, let the traffic run with the helpers below and then compare events,
// requests and tables. Requests and events pile up during a test, so tests with several downloads
// clear the events and count requests from a mark.
class MenuDownloadTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        DBSetting::create();
        DBLanguage::create();
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        // Every reading of the clock is a millisecond later, so time ids never repeat.
        platform::Clock::setNowFunction(
            [this] { return QDateTime(QDate(2024, 5, 1), QTime(9, 30)).addMSecs(++m_ms); });
        // The server must be listening before its port goes into the settings below.
        ASSERT_TRUE(server.listen());
        // Every download probes the FTP server on the same host; a download
        // with pictures fetches the small menu's dish pictures from it.
        ASSERT_TRUE(ftp.start()) << ftp.error().toStdString();
        for (const QString name : {"1001.jpg", "9001.jpg", "h9001.jpg", "1003.jpg", "h1003.jpg", "1003.mp4"})
            ftp.put(name, "not a picture");
        env.setSettingsApp("serverip", "127.0.0.1");
        env.setSettingsApp("serverippost", QString::number(server.port()));
        env.setSettingsApp("deviceindex", "7");
        makeWork();
    }
    // The link is destroyed first, while the servers and the delegate it uses still exist; only
    // then is the scheduler reset.
    void TearDown() override {
        work.reset();
        Scheduler::reset();
    }
    // Also replaces a link in mid-test. The new one knows nothing of the old one's state, so
    // whatever it resumes must come from the stored settings. The FTP port has to be set each
    // time, as the test server picks its own.
    void makeWork() {
        work = std::make_unique<SocketWork>();
        work->setSocketWorkDelegate(&delegate);
        work->setFtpPort(ftp.port());
    }

    // Lets the loopback traffic flow until done; whenever the link waits for
    // a timer rather than for the server, the clock moves on to it.
    bool driveUntil(const std::function<bool()>& done) {
        // Time moves only while no reply is awaited and a timer is pending, so a slow server
        // cannot trigger a reply time-out here. The steps of 0.2 seconds match the spacing of the
        // set-meal pages and of the end. Returning false only asks for another round.
        return waitUntil([&] {
            if (done())
                return true;
            if (!work->sockethelper().isWatching() && Scheduler::pendingCount() > 0)
                Scheduler::advance(0.2);
            return false;
        });
    }
    // Any recorded end satisfies this at once, so a test that starts a second download must clear
    // the events first.
    bool runToEnd() {
        return driveUntil([&] { return !delegate.ends().isEmpty(); });
    }
    // True means that the download ended, not that it succeeded; the result is in the end event.
    bool download(int mode = 1) {
        work->downLoadWithMode(mode);
        return runToEnd();
    }
    // Until the server has seen `count` requests with the code and the link has read the answer.
    bool waitForAnswered(const QString& code, int count = 1) {
        // The clock stays where it is here, unlike in driveUntil, so a test can stop exactly at a
        // prescribed wait. The count covers all requests with the code since the server started.
        return waitUntil([&] {
            return server.requestsWithCode(code).size() >= count && !work->sockethelper().isWatching();
        });
    }
    // The ranges asked for by the requests with this code.
    QStringList rangesOf(const QString& code) const {
        // Covers the whole life of the server. After several downloads the caller has to cut off
        // the earlier ranges, as with mid(before).
        QStringList ranges;
        for (const FakePosRequest& r : server.requestsWithCode(code))
            ranges << r.field(3) + '|' + r.field(4);
        return ranges;
    }
    // Lets pending events arrive before counting, so a second end that comes late is noticed.
    // Without any end, value(0) returns an empty event and the caller's checks fail instead of
    // reading past the list.
    RecordingSocketWorkDelegate::Event onlyEnd() {
        settleEvents();
        EXPECT_EQ(delegate.ends().size(), 1);
        return delegate.ends().value(0);
    }
    QStringList messagesOf(const QString& kind) const {
        QStringList messages;
        for (const auto& e : delegate.ofKind(kind))
            messages << e.message;
        return messages;
    }

    // What a device holds before a download: a previous menu, an edited
    // layout, a bill in the making and settings away from their defaults.
    void seedPreviousState() {
        // Each seeded row differs from what the small menu brings, so a row that survives a
        // download by mistake shows up in the comparisons.
        EFees old;
        old.code = "OLD1";
        old.name = "旧菜";
        old.pageCode = "1";
        old.sortno = "1";
        DBFees::insert(old);
        // The layout copy starts as the same dish but moves from page 1 to page 5, so it can be
        // told apart from a copy of the menu.
        ESettingsFees edited = DBSettingsFees::esettingsfeesWithEFees(old);
        edited.pageCode = "5";
        DBSettingsFees::insert(edited);
        DBSettingsPage::insert({"99", "5", "99", "0101", ""});
        DBDeskArea::insert({"99", "旧区域", "1"});
        EChooseFees line;
        line.feesCode = "OLD1";
        line.billName = "临时账单";
        DBChooseFees::insert(line);
        DBTemFees::insert({"T1", "临时菜", "01", "9", "份", "1", "LSC", "1"});
        EPackageSelected selected;
        selected.billId = "临时账单";
        selected.packetId = "1";
        DBPackageSelected::insert(selected);
        for (const auto& [item, value] : keptSettings)
            DBSetting::updateWithItem(item, value);
        for (const auto& [item, value] : resetSettings)
            DBSetting::updateWithItem(item, value);
    }

    // Rows that a download must leave alone. They are members because the seeding writes them and
    // the final check expects them back.
    const QList<std::pair<QString, QString>> keptSettings = {
        {"系统用户编号", "001"}, {"系统用户密码", "1234"}, {"系统用户名", "张三"},
        {"记忆餐台号", "A01"},   {"是否锁定餐台号", "1"},  {"显示模式", "2"},
        {"方向调整", "1"},       {"目录动画", "1"},        {"全图点击作用", "1"},
    };
    // Rows that a successful download overwrites, with their defaults or with downloaded text, and
    // that a refused start must leave as they are.
    const QList<std::pair<QString, QString>> resetSettings = {
        {"已点菜品账单名称", "桌A"}, {"语言模式", "2"},    {"音乐状态", "0"},
        {"operationing", "TBKW"},    {"酒店名称", "旧名"}, {"当前选择菜品编号", "1001"},
    };

    // The servers and the delegate are declared before the link. Members are destroyed in reverse
    // order, so the link never outlives the delegate it points to.
    FakePosServer server;
    FtpTestServer ftp;
    RecordingSocketWorkDelegate delegate;
    std::unique_ptr<SocketWork> work;
    // Counts the readings of the clock. The first reading gives 09:30:00.001 and the next
    // 09:30:00.002, whatever the scheduler's time is.
    qint64 m_ms = 0;
};

// Follows one complete download over a device that already holds data, and checks in turn the
// messages, the requests, every table filled, the data removed and the settings.
TEST_F(MenuDownloadTest, ASmallMenuEndsUpInEveryTable) {
    seedPreviousState();
    // A code that is no safe file name is still data.
    server.menu().records("TBPP").append(server.menu().records("TBPP").first());
    // The copy is a sixth dish beside the menu's five. With one dish per page this makes seven
    // requests, the last of which finds nothing.
    server.menu().records("TBPP").last()[0] = "../9";
    ASSERT_TRUE(download());

    const auto end = onlyEnd();
    EXPECT_EQ(end.sender, "DOWN");
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, kDone);
    EXPECT_EQ(
        messagesOf("begin"),
        QStringList({"准备下载 . . . ",      "下载酒店名称",     "下载版权信息",     "开始下载餐台区域信息",
                     "开始下载餐台状态信息", "下载餐台信息",     "下载全单备注信息", "下载口味类别信息",
                     "下载口味信息",         "下载做法类别信息", "下载做法信息",     "下载要求类别信息",
                     "下载要求信息",         "下载起菜方式",     "下载原因信息",     "下载小类信息",
                     "下载类别信息",         "下载页信息",       "下载菜品信息",     "下载套餐明细信息",
                     "下载呼叫内容信息"}));
    // The chain's pages; the FTP probe's one file (missing on the server) is
    // reported too, whenever it comes back.
    QStringList pageMessages = messagesOf("runing");
    // The probe's message may or may not have arrived by now. removeAll takes it out and returns
    // how often it was there, so the list compared next does not depend on timing.
    EXPECT_LE(pageMessages.removeAll("下载 test.xml 0/1"), 1);
    // Only follow-up pages are reported this way. The table states ask for three ranges and give
    // two messages; a step whose first page is short gives none.
    EXPECT_EQ(pageMessages, QStringList({"下载餐台区域: 4 - 6", "下载餐台状态: 4 - 6", "下载餐台状态: 7 - 9",
                                         "下载餐台: 4 - 6", "下载口味: 4 - 6", "下载做法: 4 - 6",
                                         "下载起菜方式: 4 - 6", "下载小类: 4 - 6", "下载页信息: 4 - 6",
                                         "下载菜品信息: 2 - 2", "下载菜品信息: 3 - 3", "下载菜品信息: 4 - 4",
                                         "下载菜品信息: 5 - 5", "下载菜品信息: 6 - 6", "下载菜品信息: 7 - 7",
                                         "下载套餐明细信息: 4 - 6", "下载呼叫内容: 4 - 6"}));
    for (const auto& e : delegate.events)
        EXPECT_EQ(e.sender, "DOWN");

    // The requests: one connection, a new time id per step, the same for its pages.
    const QList<FakePosRequest>& requests = server.requests();
    QStringList codes;
    QHash<QString, QSet<QString>> timeIdsByCode;
    QSet<QString> allTimeIds;
    for (const FakePosRequest& r : requests) {
        EXPECT_EQ(r.connection, 1);
        EXPECT_EQ(r.outTimeField(), r.code() == "HI" ? "0107" : "0307") << r.text.toStdString();
        // Pages of one step follow each other, so a code is noted only when it changes. A step
        // that was started again later would appear twice and break the comparison below.
        if (codes.isEmpty() || codes.last() != r.code())
            codes << r.code();
        timeIdsByCode[r.code()].insert(r.timeId());
        allTimeIds.insert(r.timeId());
    }
    EXPECT_EQ(codes, QStringList({"HI",     "TB_",  "TBMC",   "TBGS", "TBQY",   "TBCTZT", "TBCT", "TBZDBZ",
                                  "TBKWLB", "TBKW", "TBZFLB", "TBZF", "TBYQLB", "TBYQ",   "TBQC", "TBYY",
                                  "TBLB",   "TBDL", "TBPG",   "TBPP", "TBTCMX", "TBCALL", "TB__"}));
    for (const QString& code : codes)
        EXPECT_EQ(timeIdsByCode[code].size(), 1) << code.toStdString();
    // Together with the single id per code above, this shows that no two steps share a time id.
    EXPECT_EQ(allTimeIds.size(), codes.size());
    EXPECT_EQ(requests[1].fields.size(), 3); // "TB_" without parameters
    EXPECT_EQ(server.requestsWithCode("TB__").first().fields.size(), 3);
    // Six states fill two pages of three exactly, so a third request is needed to learn that the
    // list is over.
    EXPECT_EQ(rangesOf("TBCTZT"), QStringList({"1|3", "4|6", "7|9"}));
    EXPECT_EQ(rangesOf("TBPP"), QStringList({"1|1", "2|2", "3|3", "4|4", "5|5", "6|6", "7|7"}));
    // One record is less than a page, so the step ends without a second request.
    EXPECT_EQ(rangesOf("TBYQLB"), QStringList({"1|3"}));

    // Every table.
    EXPECT_EQ(rows(DBDeskArea::findAll(), &EDeskArea::code, &EDeskArea::name, &EDeskArea::sortno),
              Rows({{"01", "大厅", "1"}, {"02", "包间", "2"}, {"03", "露台", "3"}, {"04", "二楼", "4"}}));
    // The server sends six states. The row "ALL" with place 0 is added by the download itself,
    // ahead of them.
    EXPECT_EQ(
        rows(DBDeskStatic::findAll(), &EDeskStatic::code, &EDeskStatic::deskStatic, &EDeskStatic::sortno),
        Rows({{"ALL", "全部", "0"},
              {"01", "空闲", "1"},
              {"02", "预订", "2"},
              {"03", "开台", "3"},
              {"04", "点菜", "4"},
              {"05", "预结", "5"},
              {"06", "停用", "6"}}));
    // The state column stays empty: the menu download brings the tables, and their current state
    // comes with a separate refresh.
    EXPECT_EQ(rows(DBDesk::findAll(), &EDesk::code, &EDesk::name, &EDesk::shortening, &EDesk::typeName,
                   &EDesk::area, &EDesk::deskStatic, &EDesk::sortno),
              Rows({{"A01", "大厅1号", "DT1", "四人台", "01", "", "1"},
                    {"A02", "大厅2号", "DT2", "四人台", "01", "", "2"},
                    {"B01", "牡丹厅", "MDT", "包间", "02", "", "3"},
                    {"B02", "芙蓉厅", "FRT", "", "", "", "4"},
                    {"C01", "露台1号", "LT1", "二人台", "03", "", "5"}}));
    EXPECT_EQ(rows(DBAllRemark::findAll(), &EAllRemark::code, &EAllRemark::AllRemark, &EAllRemark::sortno),
              Rows({{"01", "不要味精", "1"}, {"02", "尽快上菜", "2"}}));
    EXPECT_EQ(rows(DBTasteType::findAll(), &ETasteType::code, &ETasteType::TasteType, &ETasteType::Shortening,
                   &ETasteType::SingleFlg, &ETasteType::sortno),
              Rows({{"01", "辣度", "LD", "1", "1"}, {"02", "甜度", "TD", "0", "2"}}));
    EXPECT_EQ(rows(DBTaste::findAll(), &ETaste::code, &ETaste::Taste, &ETaste::TasteType, &ETaste::sortno),
              Rows({{"0101", "微辣", "01", "1"},
                    {"0102", "中辣", "01", "2"},
                    {"0103", "特辣", "01", "3"},
                    {"0201", "少糖", "02", "4"}}));
    EXPECT_EQ(rows(DBManufactureType::findAll(), &EManufactureType::code, &EManufactureType::ManufactureType,
                   &EManufactureType::Shortening, &EManufactureType::sortno),
              Rows({{"01", "烹调", "PT", "1"}, {"02", "切配", "QP", "2"}}));
    EXPECT_EQ(rows(DBManufacture::findAll(), &EManufacture::code, &EManufacture::manufacture,
                   &EManufacture::shortening, &EManufacture::itemMMFlg, &EManufacture::manufactureType,
                   &EManufacture::relateQtyFlg, &EManufacture::makeFee, &EManufacture::sortno),
              Rows({{"01", "清蒸", "QZ", "0", "01", "0", "0", "1"},
                    {"02", "红烧", "HS", "0", "01", "1", "5.00", "2"},
                    {"03", "切片", "QP", "1", "02", "0", "2.00", "3"}}));
    EXPECT_EQ(rows(DBRequestType::findAll(), &ERequestType::code, &ERequestType::RequestType,
                   &ERequestType::SingleFlg, &ERequestType::sortno),
              Rows({{"01", "上菜要求", "0", "1"}}));
    EXPECT_EQ(rows(DBRequest::findAll(), &ERequest::code, &ERequest::Request, &ERequest::RequestType,
                   &ERequest::sortno),
              Rows({{"01", "先上", "01", "1"}, {"02", "后上", "01", "2"}}));
    // The blank mode is left out and keeps its place.
    EXPECT_EQ(
        rows(DBServingMode::findAll(), &EServingMode::code, &EServingMode::serValue, &EServingMode::sortno),
        Rows({{"1", "即起", "1"}, {"3", "叫起", "3"}}));
    EXPECT_EQ(rows(DBWhys::findAll(), &EWhys::code, &EWhys::whysValue, &EWhys::whysType, &EWhys::sortno),
              Rows({{"01", "客人退菜", "1", "1"}, {"02", "上错菜", "1", "2"}}));
    // A category's OName is the code of its big category.
    EXPECT_EQ(rows(DBType::findAll(), &EType::code, &EType::name, &EType::oName, &EType::sortno),
              Rows({{"0101", "热菜", "01", "1"}, {"0102", "凉菜", "01", "2"}, {"0201", "酒水", "02", "3"}}));
    EXPECT_EQ(
        rows(DBBigType::findAll(), &EBigType::code, &EBigType::name, &EBigType::typeCode, &EBigType::sortno),
        Rows({{"01", "菜品", "", "1"}, {"02", "饮品", "", "2"}}));
    // A page's place is its code.
    EXPECT_EQ(rows(DBPage::findAll(), &EPage::code, &EPage::mode, &EPage::sortno, &EPage::typeCode,
                   &EPage::imageName),
              Rows({{"1", "7", "1", "0", "3"}, {"2", "5", "2", "0101", "0"}, {"3", "5", "3", "0201", "0"}}));

    EXPECT_EQ(codesOf(DBFees::findAll()), QStringList({"../9", "1001", "1002", "1003", "2001", "9001"}));
    // If the dish were lost, the empty record would fail the comparison below with readable
    // values, where reading an empty optional would be undefined.
    const EFees kungPao = DBFees::findCode("1001").value_or(EFees{});
    EXPECT_EQ(QStringList({kungPao.name, kungPao.oName, kungPao.shortening, kungPao.unit, kungPao.price,
                           kungPao.pluralFlag, kungPao.hasImage, kungPao.recommend, kungPao.rankings,
                           kungPao.remarkZY, kungPao.synopsis, kungPao.typeCode, kungPao.paketFlag,
                           kungPao.pageCode, kungPao.sortno}),
              QStringList({"宫保鸡丁", "Kung Pao Chicken", "GBJD", "份", "38.00", "0", "10", "1", "-1",
                           "01,02", "选用鸡腿肉，配花生米与干辣椒，微辣。", "0101", "0", "2", "1"}));
    // The units, prices and codes beyond the first are not kept.
    EXPECT_EQ(QStringList({kungPao.unit2, kungPao.unit3, kungPao.unit4, kungPao.price2, kungPao.price3,
                           kungPao.price4, kungPao.correspondCode2, kungPao.correspondCode3,
                           kungPao.correspondCode4}),
              QStringList({"", "", "", "0", "0", "0", "", "", ""}));
    const EFees cucumber = DBFees::findCode("1002").value_or(EFees{});
    EXPECT_EQ(QStringList({cucumber.pluralFlag, cucumber.hasImage, cucumber.rankings}),
              QStringList({"0", "0", "0"}));
    const EFees beer = DBFees::findCode("2001").value_or(EFees{});
    EXPECT_EQ(QStringList({beer.hasImage, beer.rankings, beer.sortno}), QStringList({"0", "5", "0"}));

    // The set meal's items, marked by the set-meal pass; the item without its dish is left out.
    EXPECT_EQ(rows(DBPackageContent::findAll(), &EPackageContent::packageCode, &EPackageContent::packageName,
                   &EPackageContent::feesCode, &EPackageContent::feesName, &EPackageContent::feesGroup,
                   &EPackageContent::feesOrder, &EPackageContent::addFeesEditAmount,
                   &EPackageContent::isChange, &EPackageContent::changeFeesCode),
              Rows({{"9001", "双人套餐", "2001", "青岛啤酒", "00", "01", "0", "2", ""},
                    {"9001", "双人套餐", "1001", "宫保鸡丁", "01", "00", "0", "0", ""},
                    {"9001", "双人套餐", "1003", "水煮鱼", "01", "01", "1", "1", "1001"}}));
    EXPECT_EQ(DBCallValue::findAll(), QStringList({"加水", "结账", "拿餐具"}));

    // The previous menu became the snapshot, and the layout copy is the new menu.
    EXPECT_EQ(rows(DBOldFees::findAll(), &EOldFees::code, &EOldFees::name), Rows({{"OLD1", "旧菜"}}));
    QStringList layoutCodes;
    for (const ESettingsFees& f : DBSettingsFees::findAll())
        layoutCodes << f.code;
    layoutCodes.sort();
    EXPECT_EQ(layoutCodes, codesOf(DBFees::findAll()));
    // The page comes from the new menu. Dishes the user had moved, like the seeded one on page 5,
    // lose their edited place.
    EXPECT_EQ(DBSettingsFees::findCode("1001").value_or(ESettingsFees{}).pageCode, "2");
    EXPECT_EQ(rows(DBSettingsPage::findAll(), &ESettingsPage::code, &ESettingsPage::mode),
              Rows({{"1", "7"}, {"2", "5"}, {"3", "5"}}));

    // The device's bills and temporary dishes are gone.
    EXPECT_EQ(DBChooseFees::count(), 0);
    EXPECT_EQ(DBPackageSelected::count(), 0);
    EXPECT_TRUE(DBTemFees::findAll().isEmpty());
    EXPECT_FALSE(DBLanguage::findAll().isEmpty());

    // Every settings row at its default but the nine kept and the two downloaded.
    QHash<QString, QString> expected;
    // Built in layers, since a later insert replaces an earlier value: the defaults, then the kept
    // rows, then the two downloaded texts. The hotel name was seeded with an old value and must
    // end as the downloaded one.
    for (const ESetting& row : DBSetting::defaults())
        expected.insert(row.item, row.nowValue);
    for (const auto& [item, value] : keptSettings)
        expected.insert(item, value);
    expected.insert("酒店名称", "湖畔酒家");
    expected.insert("版权信息", "© 湖畔酒家 版权所有");
    // The loop below walks only the known rows, so the equal count is what rules out additional
    // ones.
    EXPECT_EQ(DBSetting::findAll().size(), DBSetting::defaults().size());
    for (const ESetting& row : DBSetting::defaults())
        EXPECT_EQ(DBSetting::find(row.item).value_or("(missing)"), expected.value(row.item))
            << row.item.toStdString();
}

// Pins down the two waits of 0.2 seconds: between two set-meal pages, and between the closing
// request and the end of the download.
TEST_F(MenuDownloadTest, SetMealPagesAndTheEndWaitTheirSpacing) {
    work->downLoadWithMode(1);
    // The clock has not moved, so the download stands exactly in the wait after the first set-meal
    // page.
    ASSERT_TRUE(waitForAnswered("TBTCMX"));
    settleEvents();
    EXPECT_EQ(server.requestsWithCode("TBTCMX").size(), 1);
    // The picture server's probe reports beside the pages, in its own time.
    EXPECT_EQ(messagesOf("runing").filter("套餐明细").last(), "下载套餐明细信息: 4 - 6");
    // 0.199 seconds fall just short of the wait, and the 0.002 that follow bring the total to
    // 0.201, just past it.
    Scheduler::advance(0.199);
    settleEvents();
    EXPECT_EQ(server.requestsWithCode("TBTCMX").size(), 1);
    Scheduler::advance(0.002);
    ASSERT_TRUE(waitForAnswered("TBTCMX", 2));
    const QList<FakePosRequest> pages = server.requestsWithCode("TBTCMX");
    EXPECT_EQ(pages[1].timeId(), pages[0].timeId());
    EXPECT_EQ(pages[1].fields.mid(1), QStringList({"0307", "TBTCMX", "4", "6"}));

    // The closing request has its answer, but the end is still held back by its own wait.
    ASSERT_TRUE(waitForAnswered("TB__"));
    settleEvents();
    EXPECT_TRUE(delegate.ends().isEmpty());
    Scheduler::advance(0.199);
    EXPECT_TRUE(delegate.ends().isEmpty());
    Scheduler::advance(0.002);
    EXPECT_EQ(onlyEnd().message, kDone);
}

// Each reply's filler arrives after the next request went out, in front of
// its reply: the next page of the same step (the same time id) or the next step.
TEST_F(MenuDownloadTest, ALateFillerInFrontOfEveryPageIsSkipped) {
    server.setLateFiller(30, 20);
    ASSERT_TRUE(download());
    const auto end = onlyEnd();
    EXPECT_TRUE(end.succes);
    EXPECT_EQ(end.message, kDone);
    // A single greeting means that the link never reconnected, so the fillers were neither taken
    // for replies nor treated as a broken connection.
    EXPECT_EQ(server.requestsWithCode("HI").size(), 1);
    EXPECT_EQ(rangesOf("TBCTZT"), QStringList({"1|3", "4|6", "7|9"}));
    EXPECT_EQ(codesOf(DBFees::findAll()), QStringList({"1001", "1002", "1003", "2001", "9001"}));
    // The six states of the menu and the added row "ALL".
    EXPECT_EQ(DBDeskStatic::findAll().size(), 7);
}

// A server that writes a stale copy of its previous reply in the same write
// as the reply: in front of a page it is the previous page's answer.
TEST_F(MenuDownloadTest, AStaleCopyOfThePreviousReplyRepeatsNoStep) {
    for (const auto where : {FakePosServer::StaleCopy::Before, FakePosServer::StaleCopy::After}) {
        SCOPED_TRACE(int(where));
        delegate.events.clear();
        // Both rounds talk to the same server, so the requests of the second one start here.
        const qsizetype before = server.requests().size();
        server.setStaleCopy(where);
        ASSERT_TRUE(download());
        const auto end = onlyEnd();
        EXPECT_TRUE(end.succes);
        EXPECT_EQ(end.message, kDone);
        QStringList texts;
        for (const FakePosRequest& r : server.requests().mid(before))
            texts << r.text;
        // removeDuplicates returns how many entries it removed. Pages of a step differ in their
        // range and steps in their time id, so 0 means that no request was sent twice.
        EXPECT_EQ(texts.removeDuplicates(), 0);
        // The last three ranges belong to this round; the list still holds those of the round
        // before.
        EXPECT_EQ(rangesOf("TBCTZT").mid(rangesOf("TBCTZT").size() - 3), QStringList({"1|3", "4|6", "7|9"}));
        EXPECT_EQ(codesOf(DBFees::findAll()), QStringList({"1001", "1002", "1003", "2001", "9001"}));
        EXPECT_EQ(DBDeskStatic::findAll().size(), 7);
    }
}

TEST_F(MenuDownloadTest, PagesAreAskedForFromTheEchoedRange) {
    // One scripted answer of the server. An empty first or last means that the range asked for is
    // echoed unchanged.
    struct Page {
        QStringList fields;  // after the status
        QString first, last; // echoed instead of the request's range when set
    };
    // Records travel as one flat run of fields, two for each area, so a + b + c is a full page of
    // three.
    const QStringList a = {"01", "大厅"}, b = {"02", "包间"}, c = {"03", "露台"}, d = {"04", "二楼"};
    // The next range follows the echo, not the request: an echo of 7 to 9 numbers the records 7, 8
    // and 9 and leads to 10|12. Only exactly three whole records count as a full page. Four are
    // all stored but end the step, while seven fields still make three records and a surplus
    // field, so the step goes on.
    const struct {
        const char* name;
        QList<Page> pages;
        QStringList ranges;
        Rows stored;
    } cases[] = {
        {"full then short",
         {{a + b + c}, {d}},
         {"1|3", "4|6"},
         {{"01", "1"}, {"02", "2"}, {"03", "3"}, {"04", "4"}}},
        {"full then empty", {{a + b + c}, {}}, {"1|3", "4|6"}, {{"01", "1"}, {"02", "2"}, {"03", "3"}}},
        {"empty first page", {{}}, {"1|3"}, {}},
        {"more than asked", {{a + b + c + d}}, {"1|3"}, {{"01", "1"}, {"02", "2"}, {"03", "3"}, {"04", "4"}}},
        {"another range echoed",
         {{a + b + c, "7", "9"}, {}},
         {"1|3", "10|12"},
         {{"01", "7"}, {"02", "8"}, {"03", "9"}}},
        {"leading zeros echoed",
         {{a + b + c, "01", "03"}, {}},
         {"1|3", "4|6"},
         {{"01", "1"}, {"02", "2"}, {"03", "3"}}},
        {"surplus fields after a full page",
         {{a + b + c + QStringList{"x"}}, {}},
         {"1|3", "4|6"},
         {{"01", "1"}, {"02", "2"}, {"03", "3"}}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        delegate.events.clear();
        const qsizetype before = server.requestsWithCode("TBQY").size();
        int call = 0;
        server.on("TBQY", [&](const FakePosRequest& r) {
            // value() gives an empty page once the script has run out. A request too many
            // therefore ends the step and shows up in the ranges, instead of reading past the
            // list.
            const Page page = tc.pages.value(call++);
            // The order of a page's answer: the range, the status "1" and then the records.
            const QStringList fields = QStringList{page.first.isEmpty() ? r.field(3) : page.first,
                                                   page.last.isEmpty() ? r.field(4) : page.last, "1"} +
                                       page.fields;
            return FakePosAction::reply(FakePosServer::answer(r, fields));
        });
        ASSERT_TRUE(download());
        EXPECT_TRUE(onlyEnd().succes);
        EXPECT_EQ(rangesOf("TBQY").mid(before), tc.ranges);
        EXPECT_EQ(rows(DBDeskArea::findAll(), &EDeskArea::code, &EDeskArea::sortno), tc.stored);
        // The next step starts either way.
        EXPECT_EQ(server.requests().at(server.requests().size() - 1).code(), "TB__");
    }
}

// A full page whose echoed range cannot be moved on, or whose records cannot
// be numbered from it, ends the download as a communication failure, once,
// with nothing of that page stored and no wrapped range asked for.
TEST_F(MenuDownloadTest, AFullPageEchoingTheLargestNumberEndsAsACommunicationFailure) {
    const QStringList a = {"01", "大厅"}, b = {"02", "包间"}, c = {"03", "露台"};
    // With last at the top, the records could be numbered 1 to 3, but the next range would begin
    // past 2147483647. The short page needs no next range, yet its second record would be
    // 2147483647 + 1. Both must fail as a whole.
    const struct {
        const char* name;
        QString first, last;
        QStringList records;
    } cases[] = {
        {"range at the top", "2147483647", "2147483647", a + b + c},
        {"last at the top", "1", "2147483647", a + b + c},
        {"short page numbered past the top", "2147483647", "2147483647", a + b},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        delegate.events.clear();
        const qsizetype before = server.requestsWithCode("TBQY").size();
        server.on("TBQY", [&tc](const FakePosRequest& r) {
            return FakePosAction::reply(
                FakePosServer::answer(r, QStringList{tc.first, tc.last, "1"} + tc.records));
        });
        ASSERT_TRUE(download());
        const auto end = onlyEnd();
        EXPECT_FALSE(end.succes);
        EXPECT_EQ(end.message, kCommunicationFailed);
        EXPECT_EQ(server.requestsWithCode("TBQY").size(), before + 1);
        // No part of the page may remain, not even a first record whose number would still fit.
        EXPECT_TRUE(DBDeskArea::findAll().isEmpty());
        // Goes past the reply time-out, so a watch left running after the failure would now report
        // a second end.
        Scheduler::advance(31);
        settleEvents();
        EXPECT_EQ(delegate.ends().size(), 1);
        EXPECT_EQ(server.requestsWithCode("TBQY").size(), before + 1);
    }
}

TEST_F(MenuDownloadTest, ARecordWithMissingFieldsIsSkippedAndLogged) {
    // The same page is sent whatever range is asked for. If it counted as full, the step would ask
    // again and the single range expected below would not hold.
    server.on("TBKW", [](const FakePosRequest& r) {
        // The third taste lacks its category.
        return FakePosAction::reply(FakePosMenu::page(
            r, {{"0101", "微辣", "WL", "01"}, {"0102", "中辣", "ZL", "01"}, {"0103", "特辣", "TL"}}));
    });
    // The outcome is kept and asserted only after the capture has stopped, because a failing
    // ASSERT_TRUE leaves the test at once.
    LogCapture log;
    const bool ended = download();
    log.stop();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(onlyEnd().succes);
    // Two whole records are not a full page: the step ends there.
    EXPECT_EQ(rangesOf("TBKW"), QStringList({"1|3"}));
    EXPECT_EQ(rows(DBTaste::findAll(), &ETaste::code, &ETaste::sortno), Rows({{"0101", "1"}, {"0102", "2"}}));
    EXPECT_FALSE(log.lines().filter("TBKW page 1-3: a record with 3 of its 4 fields skipped").isEmpty())
        << log.lines().join('\n').toStdString();
}

TEST_F(MenuDownloadTest, KeysSentTwiceLeaveTheRestOfThePageStored) {
    // "A" and "B" both read as status 00: the second is refused by the table.
    server.on("TBCTZT", [](const FakePosRequest& r) {
        // The handler is called once per page; the empty second page is what ends the step.
        const bool firstPage = r.field(3) == "1";
        return FakePosAction::reply(
            FakePosMenu::page(r, firstPage ? Rows{{"A", "甲"}, {"1", "空闲"}, {"B", "乙"}} : Rows{}));
    });
    ASSERT_TRUE(download());
    EXPECT_TRUE(onlyEnd().succes);
    // "A" has no numeric value and is stored as 00, "1" is padded to 01, and "B" would be 00
    // again. The duplicate costs only its own record.
    EXPECT_EQ(
        rows(DBDeskStatic::findAll(), &EDeskStatic::code, &EDeskStatic::deskStatic, &EDeskStatic::sortno),
        Rows({{"ALL", "全部", "0"}, {"00", "甲", "1"}, {"01", "空闲", "2"}}));
    // A page is measured by the whole records received, not by the rows stored. Two rows came out
    // of this one, but three records arrived, so the next range is asked for.
    EXPECT_EQ(rangesOf("TBCTZT"), QStringList({"1|3", "4|6"}));
}

TEST_F(MenuDownloadTest, ARefusedStepEndsTheDownloadWithItsMessage) {
    // The refusal carries a different text in field 4 and field 6, and the expected message shows
    // which one a step reads. This does not follow from being a paged step: TBCTZT and TBTCMX use
    // field 4, TBKW and TBPP field 6.
    const struct {
        QString code;
        int refusedCall; // 1 = the step's first request
        QString message;
    } cases[] = {
        {"TB_", 1, "第四字段"},    {"TBMC", 1, "第四字段"},   {"TBGS", 1, "第四字段"},
        {"TBCTZT", 2, "第四字段"}, {"TBKW", 2, "第六字段"},   {"TBPP", 3, "第六字段"},
        {"TBTCMX", 2, "第四字段"}, {"TBCALL", 1, "第六字段"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.code.toStdString());
        delegate.events.clear();
        // Removes the refusing handler of the case before; otherwise the chain could stop there
        // again before reaching this case's step.
        server.resetHandlers();
        int call = 0;
        server.on(tc.code, [&](const FakePosRequest& r) {
            // Only requests with this case's code are counted. TBCTZT with 2 is answered normally
            // for 1 to 3 and refused at 4 to 6.
            if (++call == tc.refusedCall)
                return FakePosAction::reply(FakePosMenu::refusal(r, "第四字段", "第六字段"));
            return server.menu().answer(r);
        });
        ASSERT_TRUE(download());
        const auto end = onlyEnd();
        EXPECT_EQ(end.sender, "DOWN");
        EXPECT_FALSE(end.succes);
        EXPECT_EQ(end.message, tc.message);
        // The chain stops at the refused request.
        EXPECT_EQ(server.requests().last().code(), tc.code);
        // Moving the clock from here would release any page or closing request still waiting on a
        // timer. The count must not change.
        const qsizetype requestsAtEnd = server.requests().size();
        Scheduler::advance(30);
        settleEvents();
        EXPECT_EQ(server.requests().size(), requestsAtEnd);
        EXPECT_EQ(delegate.ends().size(), 1);
    }
}

TEST_F(MenuDownloadTest, RepliesTooShortToReadEndAsACommunicationFailure) {
    // The fields listed follow the code, so the first of them is field 3. For TBKW, {"1", "3",
    // "0"} puts a refusal in field 5 and leaves field 6, where the message belongs, out.
    const struct {
        QString code;
        QStringList fields; // after the code
    } cases[] = {
        {"TB_", {}},               // no status
        {"TBMC", {"1"}},           // no name
        {"TBKW", {"1", "3"}},      // no status
        {"TBKW", {"1", "3", "0"}}, // refused without its message
        {"TBTCMX", {"0"}},         // a plain refusal where a page is due: no status in field 5
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.code.toStdString() + " " + tc.fields.join('|').toStdString());
        delegate.events.clear();
        server.resetHandlers();
        server.on(tc.code, [&](const FakePosRequest& r) {
            QString text = FakePosServer::answer(r, tc.fields);
            // Without any fields the last character is cut off as well, so the reply ends with the
            // code and does not even hold an empty status.
            if (tc.fields.isEmpty())
                text.chop(1);
            return FakePosAction::reply(text);
        });
        ASSERT_TRUE(download());
        const auto end = onlyEnd();
        EXPECT_FALSE(end.succes);
        EXPECT_EQ(end.message, kCommunicationFailed);
    }
}

TEST_F(MenuDownloadTest, ARefusalAtThePagesKeepsThePreviousMenu) {
    // The first download provides the menu that the second one has to leave in place.
    ASSERT_TRUE(download());
    const QStringList firstDishes = codesOf(DBFees::findAll());
    const int settingsPages = DBSettingsPage::count();
    // A bill line added between the downloads shows whether the second one got past its start.
    DBChooseFees::insert({});
    delegate.events.clear();

    server.menu().records("TBPG").append({"4", "5", "0101", "0"});
    // With one dish fewer on the server, dishes stored by the second download would differ from
    // firstDishes.
    server.menu().records("TBPP").removeFirst();
    // The first range of pages is answered and only the one from 4 is refused. The dishes come
    // after the pages in the chain, so they are never asked for.
    server.on("TBPG", [this](const FakePosRequest& r) {
        if (r.field(3) == "4")
            return FakePosAction::reply(FakePosMenu::refusal(r, "页信息错误"));
        return server.menu().answer(r);
    });
    ASSERT_TRUE(download());
    EXPECT_EQ(onlyEnd().message, "页信息错误");
    EXPECT_EQ(rows(DBPage::findAll(), &EPage::code), Rows({{"1"}, {"2"}, {"3"}}));
    EXPECT_EQ(codesOf(DBFees::findAll()), firstDishes);
    // No snapshot in this download: it still holds what stood before the first.
    EXPECT_TRUE(DBOldFees::findAll().isEmpty());
    // The layout copy keeps the size of the first menu, so it was neither cleared nor rebuilt by
    // the download that stopped early.
    EXPECT_EQ(DBSettingsFees::count(), firstDishes.size());
    EXPECT_EQ(DBSettingsPage::count(), settingsPages);
    // The download had begun: the bills went with "TB_".
    EXPECT_EQ(DBChooseFees::count(), 0);
}

TEST_F(MenuDownloadTest, ARefusedStartChangesNothing) {
    seedPreviousState();
    server.on("TB_", [](const FakePosRequest& r) {
        return FakePosAction::reply(FakePosServer::answer(r, {"0", "不允许下载"}));
    });
    ASSERT_TRUE(download());
    EXPECT_EQ(onlyEnd().message, "不允许下载");
    // The settings are reset only after the server has accepted TB_. A refusal at that point must
    // leave bills, temporary dishes and areas as they were too.
    for (const auto& [item, value] : resetSettings)
        EXPECT_EQ(DBSetting::find(item).value_or(""), value) << item.toStdString();
    EXPECT_EQ(DBChooseFees::count(), 1);
    EXPECT_EQ(DBTemFees::findAll().size(), 1);
    EXPECT_EQ(rows(DBDeskArea::findAll(), &EDeskArea::code), Rows({{"99"}}));
}

TEST_F(MenuDownloadTest, ATimedOutPageIsResumedOnANewConnectionWithoutClearing) {
    int secondPages = 0;
    server.on("TBKW", [&](const FakePosRequest& r) {
        // Only the first request for 4 to 6 stays unanswered. The counter lives in the test and
        // not in the link, so the resent request is answered although a new link sends it.
        if (r.field(3) == "4" && ++secondPages == 1)
            return FakePosAction::noReply();
        return server.menu().answer(r);
    });
    work->downLoadWithMode(1);
    // waitUntil leaves the clock alone, so the time-out cannot begin to run out before the page is
    // known to be lost.
    ASSERT_TRUE(waitUntil([&] { return secondPages == 1; }));
    settleEvents();
    EXPECT_EQ(DBTaste::findAll().size(), 3);
    // 21 seconds are past the reply time-out. A lost page suspends the download with "again" and
    // gives no end, since it can still be continued.
    Scheduler::advance(21);
    ASSERT_EQ(delegate.events.last().kind, "again");
    EXPECT_TRUE(work->isSuspended());
    EXPECT_TRUE(delegate.ends().isEmpty());
    // The stored page is on file, not only in an open transaction.
    EXPECT_EQ(committedRows("SELECT Code FROM TabTaste ORDER BY Code"),
              QStringList({"0101", "0102", "0103"}));
    // These rows are all that a new link has to go on: the step with its range, and the operation
    // it belongs to with its mode, the 1 given to downLoadWithMode.
    EXPECT_EQ(DBSetting::find("operationing").value_or(""), "TBKW");
    EXPECT_EQ(DBSetting::find("parametering").value_or(""), "4|6");
    EXPECT_EQ(DBSetting::find("operationStart").value_or(""), "DOWN");
    EXPECT_EQ(DBSetting::find("parameterStart").value_or(""), "1");
    EXPECT_EQ(DBSetting::find("SocketOrFtp").value_or(""), "Sockect");

    // The controller may retry from a new link: the step comes from the settings rows.
    makeWork();
    work->reDownLoad();
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(onlyEnd().succes);
    const QList<FakePosRequest> tastes = server.requestsWithCode("TBKW");
    // The answered 1 to 3, the lost 4 to 6 and the same range sent again.
    ASSERT_EQ(tastes.size(), 3);
    const FakePosRequest& resent = tastes[2];
    EXPECT_NE(resent.connection, tastes[1].connection);
    EXPECT_NE(resent.timeId(), tastes[1].timeId());
    // The resumed request keeps its range but goes out with "0107", where the steps of an
    // undisturbed download carry "0307".
    EXPECT_EQ(resent.fields.mid(1), QStringList({"0107", "TBKW", "4", "6"}));
    const QList<FakePosRequest> onNewConnection = [&] {
        QList<FakePosRequest> found;
        for (const FakePosRequest& r : server.requests()) {
            if (r.connection == resent.connection)
                found << r;
        }
        return found;
    }();
    // A new connection has to greet the server first; the resumed step follows directly, without
    // the steps already done.
    EXPECT_EQ(onNewConnection.first().code(), "HI");
    EXPECT_EQ(onNewConnection[1].code(), "TBKW");
    // The chain goes on from there; the step is not cleared, the page is stored once.
    EXPECT_EQ(rows(DBTaste::findAll(), &ETaste::code, &ETaste::sortno),
              Rows({{"0101", "1"}, {"0102", "2"}, {"0103", "3"}, {"0201", "4"}}));
    // The start is not repeated, which matters because it clears data. The equal counts below show
    // that the layout copy is still made when the download finishes after a resume.
    EXPECT_EQ(server.requestsWithCode("TB_").size(), 1);
    EXPECT_EQ(DBSettingsFees::count(), DBFees::count());
}

TEST_F(MenuDownloadTest, PagesThatCannotBeCommittedEndTheDownload) {
    // Every taste stored leaves a reference that the commit refuses.
    createDanglingChildTable();
    // The insert itself goes through, and the reference to the absent parent 7 is noticed only at
    // the commit. The failure thus appears after the page seemed to be stored.
    DBHelper::exec(
        "CREATE TRIGGER Dangling AFTER INSERT ON TabTaste BEGIN INSERT INTO DanglingChild VALUES (7); END");
    ASSERT_TRUE(download());
    const auto end = onlyEnd();
    EXPECT_FALSE(end.succes);
    EXPECT_EQ(end.message, "数据保存失败, 请重新下载");
    // The chain stops there; what earlier steps committed stays.
    EXPECT_EQ(server.requests().last().code(), "TBKW");
    EXPECT_TRUE(DBTaste::findAll().isEmpty());
    EXPECT_FALSE(DBTasteType::findAll().isEmpty());
}

TEST_F(MenuDownloadTest, PagesLostAtASuspensionOrAReturnLeaveNothingToResume) {
    // Both ways end the open transaction from outside the normal course of the step. As its rows
    // are lost, resuming at 4 to 6 would leave a gap, so the download has to end instead of
    // offering to go on.
    const struct {
        const char* name;
        std::function<void()> interrupt;
    } cases[] = {
        // The next page times out: the suspension commits what was stored.
        {"suspension",
         [] {
             Scheduler::advance(21);
         }},
        // The program comes back to the foreground: the connection closes.
        {"foreground return",
         [this] {
             // close() returns false when the open work could not be committed. The link cannot
             // see this by itself, so the caller has to pass it on through storeFailed.
             if (!DBHelper::close())
                 work->storeFailed();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.events.clear();
        DBSetting::updateWithItem("parametering", "");
        // The second case runs on the same database, where creating a trigger of the same name
        // again would fail.
        DBHelper::exec("DROP TRIGGER IF EXISTS Dangling");
        createDanglingChildTable();
        // The first page of tastes is stored, but cannot be committed.
        DBHelper::exec("CREATE TRIGGER Dangling AFTER INSERT ON TabTaste BEGIN INSERT INTO DanglingChild "
                       "VALUES (7); END");
        int secondPages = 0;
        server.on("TBKW", [&](const FakePosRequest& r) {
            if (r.field(3) == "4" && ++secondPages == 1)
                return FakePosAction::noReply();
            return server.menu().answer(r);
        });
        makeWork();
        work->downLoadWithMode(1);
        // At this point the first page is written but not committed, and the request for the
        // second has no answer.
        ASSERT_TRUE(waitUntil([&] { return secondPages == 1; }));
        settleEvents();
        c.interrupt();
        const auto end = onlyEnd();
        EXPECT_FALSE(end.succes);
        EXPECT_EQ(end.message, "数据保存失败, 请重新下载");
        // No "again" may be reported, since a retry would continue behind rows that no longer
        // exist.
        EXPECT_TRUE(delegate.ofKind("again").isEmpty());
        EXPECT_FALSE(work->isSuspended());
        // The fallback "x" makes a missing row fail; the row has to be there and be empty.
        EXPECT_EQ(DBSetting::find("parametering").value_or("x"), "");
        EXPECT_TRUE(committedRows("SELECT Code FROM TabTaste").isEmpty());
        work.reset();
    }
}

TEST_F(MenuDownloadTest, TheClosingRequestAnsweredOrNot) {
    // Mode 1 ends after a fixed wait whether or not the closing request is answered. Mode 2 ends
    // only when the pictures are done.
    const struct {
        int mode;
        bool answered;
    } cases[] = {{1, true}, {1, false}, {2, true}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << tc.mode << (tc.answered ? " answered" : " silent"));
        delegate.events.clear();
        server.resetHandlers();
        if (!tc.answered)
            server.on("TB__", [](const FakePosRequest&) { return FakePosAction::noReply(); });
        const qsizetype before = server.requestsWithCode("TB__").size();
        work->downLoadWithMode(tc.mode);
        // The clock has to move on the way here, because the set-meal pages wait for it; it stops
        // as soon as the closing request has arrived.
        ASSERT_TRUE(driveUntil([&] { return server.requestsWithCode("TB__").size() > before; }));
        settleEvents();
        // The link still watches for the missing answer, and that watch must not hold up the end.
        EXPECT_EQ(work->sockethelper().isWatching(), !tc.answered);
        if (tc.mode == 1)
            Scheduler::advance(0.2);
        else
            ASSERT_TRUE(runToEnd()); // after the pictures
        EXPECT_EQ(onlyEnd().message, kDone);
        EXPECT_TRUE(onlyEnd().succes);
        // An unanswered close times out after the end: nothing more is heard of it.
        Scheduler::advance(30);
        settleEvents();
        // A time-out that is still heard would add an "again" or a second end after this one, or
        // leave the link suspended.
        EXPECT_EQ(delegate.events.last().kind, "end");
        EXPECT_EQ(delegate.ends().size(), 1);
        EXPECT_FALSE(work->isSuspended());
    }
}

TEST_F(MenuDownloadTest, ANewOperationDropsAWaitingSetMealPage) {
    // The login gets no answer and stays pending, so it is the one operation left that can time
    // out.
    server.on("DL", [](const FakePosRequest&) { return FakePosAction::noReply(); });
    work->downLoadWithMode(1);
    // The download now waits its 0.2 seconds before the second set-meal page, and the login starts
    // within that wait.
    ASSERT_TRUE(waitForAnswered("TBTCMX"));
    work->landedWithUser("001", "1234");
    ASSERT_TRUE(waitUntil([&] { return !server.requestsWithCode("DL").isEmpty(); }));
    // One second is well past that wait. If its timer had survived the login, the second page
    // would now have been requested.
    Scheduler::advance(1);
    settleEvents();
    EXPECT_EQ(server.requestsWithCode("TBTCMX").size(), 1);
    // The login, not the download, is what times out.
    Scheduler::advance(20);
    // Together the two advances make 21 seconds, which is past the reply time-out. The login ends
    // as a failure under its own code, with no suspension, and the dropped download reports no
    // end.
    const auto end = onlyEnd();
    EXPECT_EQ(end.sender, "DL");
    EXPECT_EQ(end.message, kCommunicationFailed);
}
