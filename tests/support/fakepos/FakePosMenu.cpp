/*
 * Serves a restaurant's menu, table and option data in answer to coded requests. The code selects
 * a fixed text or a table; for a table, reply() cuts the asked range out of the stored records and
 * page() runs them together into one answer. answers() tells which codes are handled and is to be
 * asked first, since reply() does not turn down others. small() gives a few hand-written records
 * with odd values among them, while large() computes records that refer to one another by code, in
 * the numbers asked for.
 */
#include "support/fakepos/FakePosMenu.h"

#include "store/BaseHelper.h"

namespace {

const QStringList kPlainCodes = {"TB_", "TBMC", "TBGS"};
// These tables are sent by record range, read from fields 3 and 4 of the request; the codes above
// are answered whole.
const QStringList kPagedCodes = {"TBQY",   "TBCTZT", "TBCT",   "TBZDBZ", "TBKWLB", "TBKW",
                                 "TBZFLB", "TBZF",   "TBYQLB", "TBYQ",   "TBQC",   "TBYY",
                                 "TBLB",   "TBDL",   "TBPG",   "TBPP",   "TBTCMX", "TBCALL"};

// A dish record of 27 fields.
QStringList dish(const QString& code, const QString& name, const QString& oName, const QString& shortening,
                 const QString& unit, const QString& price, const QString& pluralFlag,
                 const QString& hasImage, const QString& recommend, const QString& rankings,
                 const QString& remark, const QString& synopsis, const QString& typeCode,
                 const QString& paketFlag, const QString& pageCode, const QString& slot) {
    // Places count, and small() writes to some by number. Counting from 0, units stand at 4 to 7,
    // prices at 8 to 11 and the codes of the further units at 12 to 14; the type code fills both
    // 22 and 23.
    return {code,      name,     oName,  shortening, unit,     "",       "",         "",       price,
            "0",       "0",      "0",    "",         "",       "",       pluralFlag, hasImage, "0",
            recommend, rankings, remark, synopsis,   typeCode, typeCode, paketFlag,  pageCode, slot};
}

} // namespace

bool FakePosMenu::answers(const QString& code) {
    return kPlainCodes.contains(code) || kPagedCodes.contains(code);
}

FakePosAction FakePosMenu::answer(const FakePosRequest& request) const {
    return FakePosAction::reply(reply(request));
}

QString FakePosMenu::reply(const FakePosRequest& request) const {
    const QString code = request.code();
    if (code == "TB_")
        return FakePosServer::answer(request, {"1", "ok"});
    if (code == "TBMC")
        return FakePosServer::answer(request, {"1", restaurantName});
    if (code == "TBGS")
        return FakePosServer::answer(request, {"1", footerText});
    // A code in neither list gets here too and, having no records, is answered with the leading
    // fields only.
    const int first = BaseHelper::intValue(request.field(3));
    const int last = BaseHelper::intValue(request.field(4));
    return page(request, range(code, first, last));
}

QString FakePosMenu::page(const FakePosRequest& request, const QList<QStringList>& records) {
    // The range is echoed and the records follow with nothing to mark where one ends, so the
    // reader has to know the field count of the table: two records of TBDL give first, last, 1,
    // 01, 菜品, 02, 饮品.
    QStringList fields = {request.field(3), request.field(4), "1"};
    for (const QStringList& record : records)
        fields += record;
    return FakePosServer::answer(request, fields);
}

QString FakePosMenu::refusal(const FakePosRequest& request, const QString& message) {
    return refusal(request, message, message);
}

QString FakePosMenu::refusal(const FakePosRequest& request, const QString& field4, const QString& field6) {
    // The 0 stands both in the first place, where the short answers have 1, and in the third,
    // where page() has it.
    return FakePosServer::answer(request, {"0", field4, "0", field6});
}

QList<QStringList> FakePosMenu::range(const QString& code, int first, int last) const {
    const QList<QStringList> all = m_records.value(code);
    // Record numbers count from 1; 0 counts as 1.
    const qsizetype from = qMax(first, 1) - 1;
    // last is inclusive and may lie past the end. In a table of four, 1 to 2 gives the first two,
    // 4 to 10 the fourth alone, and 5 to 10 or a last below first nothing.
    const qsizetype to = qMin<qsizetype>(last, all.size());
    return from < to ? all.mid(from, to - from) : QList<QStringList>{};
}

FakePosMenu FakePosMenu::small() {
    FakePosMenu m;
    m.restaurantName = "湖畔酒家";
    m.footerText = "© 湖畔酒家 版权所有";
    m.records("TBQY") = {{"01", "大厅"}, {"02", "包间"}, {"03", "露台"}, {"04", "二楼"}};
    m.records("TBCTZT") = {{"1", "空闲"},  {"02", "预订"}, {"3", "开台"},
                           {"04", "点菜"}, {"5", "预结"},  {"6", "停用"}};
    m.records("TBCT") = {{"A01", "大厅1号", "DT1", "四人台", "01"},
                         {"A02", "大厅2号", "DT2", "四人台", "01"},
                         {"B01", "牡丹厅", "MDT", "包间", "02"},
                         {"B02", "芙蓉厅", "FRT", "", ""},
                         {"C01", "露台1号", "LT1", "二人台", "03"}};
    m.records("TBZDBZ") = {{"01", "不要味精"}, {"02", "尽快上菜"}};
    m.records("TBKWLB") = {{"01", "辣度", "LD", "1"}, {"02", "甜度", "TD", "0"}};
    m.records("TBKW") = {{"0101", "微辣", "WL", "01"},
                         {"0102", "中辣", "ZL", "01"},
                         {"0103", "特辣", "TL", "01"},
                         {"0201", "少糖", "ST", "02"}};
    m.records("TBZFLB") = {{"01", "烹调", "PT"}, {"02", "切配", "QP"}};
    m.records("TBZF") = {{"01", "清蒸", "QZ", "0", "01", "0", "0"},
                         {"02", "红烧", "HS", "0", "01", "1", "5.00"},
                         {"03", "切片", "QP", "1", "02", "0", "2.00"}};
    m.records("TBYQLB") = {{"01", "上菜要求", "SCYQ", "0"}};
    m.records("TBYQ") = {{"01", "先上", "XS", "01"}, {"02", "后上", "HS", "01"}};
    m.records("TBQC") = {{"1", "即起"}, {"2", " "}, {"3", "叫起"}};
    m.records("TBYY") = {{"01", "客人退菜", "1"}, {"02", "上错菜", "1"}};
    m.records("TBLB") = {{"0101", "热菜", "01"}, {"0102", "凉菜", "01"}, {"0201", "酒水", "02"}};
    m.records("TBDL") = {{"01", "菜品"}, {"02", "饮品"}};
    m.records("TBPG") = {{"2", "5", "0101", "0"}, {"1", "7", "0", "3"}, {"3", "5", "0201", "0"}};

    QStringList kungPao = dish("1001", "宫保鸡丁", "Kung Pao Chicken", "GBJD", "份", "38.00", "0", "10", "1",
                               "-1", "01,02", "选用鸡腿肉，配花生米与干辣椒，微辣。", "0101", "0", "2", "1");
    // Second to fourth units, prices and codes that the terminal does not keep.
    kungPao[5] = "例";
    kungPao[9] = "30.00";
    kungPao[12] = "1001B";
    // The dishes differ in what they leave empty: 1002 has no plural flag, 2001 has a page but no
    // slot, and 9001 is the set meal that the TBTCMX records belong to.
    m.records("TBPP") = {
        kungPao,
        dish("1002", "凉拌黄瓜", "Cucumber Salad", "LBHG", "份", "12.00", "", "00", "0", "", "", "", "0102",
             "0", "2", "2"),
        dish("2001", "青岛啤酒", "Tsingtao Beer", "QDPJ", "瓶", "8.00", "1", "", "0", "5", "", "", "0201",
             "0", "3", ""),
        dish("9001", "双人套餐", "Set for Two", "SRTC", "套", "88.00", "0", "3", "1", "-1", "", "", "0101",
             "1", "0", "0"),
        dish("1003", "水煮鱼", "Boiled Fish", "SZY", "份", "58.00", "2", "31", "0", "-1", "02", "", "0101",
             "0", "2", "3"),
    };
    // The first field names the set meal, the second a member dish. In group 01, 1001 has order 00
    // and 1003 order 01; the item in group 00 with a flag of 1 is an add item, as in large().
    m.records("TBTCMX") = {
        {"9001", "1001", "1", "0", "份", "01", "00", "0", ""},
        {"9001", "1003", "1", "5.00", "份", "01", "01", "0", "1"},
        {"9001", "2001", "2", "0", "瓶", "00", "01", "1", ""},
        // Its member dish is not on the menu.
        {"9001", "7777", "1", "0", "份", "02", "00", "0", "0"},
    };
    m.records("TBCALL") = {{"加水"}, {"结账"}, {"加水"}, {"拿餐具"}};
    return m;
}

// Values are worked out from running numbers alone, so the same size gives the same menu.
// size.categories must be at least 1 where there are pages or dishes, and with set meal rows there
// must be more dishes than set meals, as both serve as divisors.
FakePosMenu FakePosMenu::large(const Size& size) {
    static const QStringList dishNames = {"宫保鸡丁", "麻婆豆腐", "水煮鱼片",   "清蒸鲈鱼", "红烧肉",
                                          "糖醋里脊", "鱼香肉丝", "干煸四季豆", "回锅肉",   "酸菜鱼"};
    static const QStringList englishNames = {
        "Kung Pao Chicken",    "Mapo Tofu",     "Boiled Fish Slices", "Steamed Sea Bass",  "Braised Pork",
        "Sweet and Sour Pork", "Yu Xiang Pork", "Dry-fried Beans",    "Twice-cooked Pork", "Pickled Fish"};
    static const int hasImageKinds[] = {1, 10, 2, 20, 3, 30, 11, 21, 31, 0};
    constexpr int bigCategories = 8;
    constexpr int dishesPerPage = 9; // a style-5 page

    FakePosMenu m;
    m.restaurantName = "湖畔酒家（旗舰店）";
    m.footerText = "© 湖畔酒家餐饮管理有限公司 版权所有";
    const auto code2 = [](int n) {
        return QString::asprintf("%02d", n);
    };

    // The reference is used up before records() is called for the next table, here and below: a
    // hash may move its values when a key is added.
    QList<QStringList>& areas = m.records("TBQY");
    for (int a = 1; a <= 6; ++a)
        areas.append({code2(a), QString("区域%1").arg(a)});
    m.records("TBCTZT") = {{"1", "空闲"}, {"2", "预订"}, {"3", "开台"},
                           {"4", "点菜"}, {"5", "预结"}, {"6", "停用"}};
    QList<QStringList>& tables = m.records("TBCT");
    // Table 5 becomes T005 in area 06 and, like every fifth one, a 包间; the remainder keeps the
    // area codes within the six made above.
    for (int t = 1; t <= size.tables; ++t)
        tables.append({QString("T%1").arg(t, 3, 10, QChar('0')), QString("%1号台").arg(t),
                       QString("T%1").arg(t), t % 5 ? "四人台" : "包间", code2(t % 6 + 1)});
    QList<QStringList>& remarks = m.records("TBZDBZ");
    for (int r = 1; r <= 12; ++r)
        remarks.append({code2(r), QString("整单备注%1").arg(r)});
    // Fills a type table and the table of items that point to it. With 4 types, item 1 gets type
    // 02 and code 0201, item 4 type 01 and code 0104. single adds a fourth field to the types, 1
    // for odd and 0 for even ones.
    const auto optionTable = [&](const QString& typeCode, const QString& code, const QString& typeName,
                                 const QString& itemName, int types, int items, bool single) {
        QList<QStringList>& typeRows = m.records(typeCode);
        for (int t = 1; t <= types; ++t) {
            QStringList row = {code2(t), typeName + QString::number(t), QString("LB%1").arg(t)};
            if (single)
                row << (t % 2 ? "1" : "0");
            typeRows.append(row);
        }
        QList<QStringList>& itemRows = m.records(code);
        for (int i = 1; i <= items; ++i)
            itemRows.append({code2(i % types + 1) + code2(i), itemName + QString::number(i),
                             QString("X%1").arg(i), code2(i % types + 1)});
    };
    optionTable("TBKWLB", "TBKW", "口味类别", "口味", 4, 24, true);
    optionTable("TBYQLB", "TBYQ", "要求类别", "要求", 4, 24, true);
    QList<QStringList>& methodTypes = m.records("TBZFLB");
    for (int t = 1; t <= 4; ++t)
        methodTypes.append({code2(t), QString("做法类别%1").arg(t), QString("ZFLB%1").arg(t)});
    QList<QStringList>& methods = m.records("TBZF");
    for (int i = 1; i <= 30; ++i)
        methods.append({code2(i), QString("做法%1").arg(i), QString("ZF%1").arg(i), i % 7 ? "0" : "1",
                        code2(i % 4 + 1), i % 3 ? "0" : "1", QString("%1.00").arg(i % 5)});
    m.records("TBQC") = {{"1", "即起"}, {"2", "叫起"}, {"3", "先上"}, {"4", "后上"}};
    QList<QStringList>& reasons = m.records("TBYY");
    for (int r = 1; r <= 9; ++r)
        reasons.append({code2(r), QString("原因%1").arg(r), QString::number(r % 3 + 1)});
    QList<QStringList>& categories = m.records("TBLB");
    for (int c = 1; c <= size.categories; ++c)
        categories.append({QString("%1").arg(c, 4, 10, QChar('0')), QString("小类%1").arg(c),
                           code2(c % bigCategories + 1)});
    QList<QStringList>& bigTypes = m.records("TBDL");
    for (int b = 1; b <= bigCategories; ++b)
        bigTypes.append({code2(b), QString("大类%1").arg(b)});
    QList<QStringList>& pages = m.records("TBPG");
    for (int p = 1; p <= size.pages; ++p)
        pages.append(
            {QString::number(p), "5", QString("%1").arg(p % size.categories + 1, 4, 10, QChar('0')), "0"});

    QList<QStringList>& dishes = m.records("TBPP");
    // One set meal for ten content rows, at least one. With 500 dishes and 200 rows there are 20,
    // and they are the last dishes, 100480 to 100499.
    const int setMeals = qMax(1, size.setMealRows / 10);
    for (int i = 0; i < size.dishes; ++i) {
        // Dish 8 is the last of page 1 and dish 9 takes slot 1 of page 2; dishes past the last
        // page get page and slot 0.
        const int page = i / dishesPerPage + 1;
        const bool placed = page <= size.pages;
        const bool setMeal = i >= size.dishes - setMeals;
        dishes.append(dish(
            QString::number(100000 + i), dishNames[i % 10] + QString::number(i), englishNames[i % 10],
            QString("CP%1").arg(i), "份", QString("%1.00").arg(10 + i % 90), QString::number(i % 3),
            QString::number(hasImageKinds[i % 10]), i % 7 ? "0" : "1", "-1", "01,03",
            "精选食材，现点现做，口味地道。", QString("%1").arg(i % size.categories + 1, 4, 10, QChar('0')),
            setMeal ? "1" : "0", placed ? QString::number(page) : "0",
            placed ? QString::number(i % dishesPerPage + 1) : "0"));
    }
    // Each set meal: a standard item and a replacement in two groups, plus add items.
    QList<QStringList>& contents = m.records("TBTCMX");
    for (int row = 0; row < size.setMealRows; ++row) {
        const QString setMeal = QString::number(100000 + size.dishes - setMeals + row / 10 % setMeals);
        // Ten rows in a run belong to one meal. The first six fill groups 01 and 02 with orders 00
        // to 02, the other four are add items in group 00 with orders 01 to 04. With 20 meals, row
        // 14 falls to the second meal, group 02, order 01.
        const int k = row % 10;
        const QString group = k < 6 ? code2(k / 3 + 1) : "00";
        const QString order = k < 6 ? code2(k % 3) : code2(k - 5);
        // Members are taken from the dishes before the first set meal, so no set meal contains
        // another.
        contents.append({setMeal, QString::number(100000 + row % (size.dishes - setMeals)), "1",
                         k < 6 ? "0" : "5.00", "份", group, order, k < 6 ? "0" : "1", ""});
    }
    QList<QStringList>& calls = m.records("TBCALL");
    for (const char* text :
         {"加水", "结账", "拿餐具", "催菜", "打包", "加椅子", "开发票", "换骨碟", "叫服务员"})
        calls.append({QString::fromUtf8(text)});
    return m;
}
