/*
 * Defines the menu download as one fixed, ordered list of steps and writes the received pages to
 * the local tables. Each step is plain data: a code, the texts to show, and for paged steps the
 * record size and the functions that prepare the table and store a record. The list is built on
 * first use; find gets a step by its code, next gives the one after it, and storePage cuts a page
 * into records for the step's store function. The order of the list matters, since later steps
 * read what earlier ones stored.
 */
#include "comm/SyncStep.h"

#include "comm/SyncRecords.h"
#include "store/DBAllRemark.h"
#include "store/DBBigType.h"
#include "store/DBCallValue.h"
#include "store/DBDesk.h"
#include "store/DBDeskArea.h"
#include "store/DBDeskStatic.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBManufacture.h"
#include "store/DBManufactureType.h"
#include "store/DBOldFees.h"
#include "store/DBPackageContent.h"
#include "store/DBPage.h"
#include "store/DBRequest.h"
#include "store/DBRequestType.h"
#include "store/DBServingMode.h"
#include "store/DBSetting.h"
#include "store/DBTaste.h"
#include "store/DBTasteType.h"
#include "store/DBType.h"
#include "store/DBWhys.h"

namespace {

constexpr int kPageSize = 3;
constexpr int kDishPageSize = 1;

// Sets neither a store function nor a record size, so storePage is not for these steps; makeChain
// adds prepare itself.
SyncStep textStep(const char* code, const QString& begin, const QString& item) {
    SyncStep step;
    step.code = QString::fromLatin1(code);
    step.kind = SyncStep::Kind::Text;
    step.beginText = begin;
    step.settingItem = item;
    return step;
}

// prepare and store are plain function pointers, so a lambda passed here must capture nothing. The
// two places in the progress text, %1 and %2, are left unfilled, and a step that needs complete
// sets it on the result.
SyncStep pagedStep(const char* code, int fields, const QString& begin, const QString& progress,
                   int failureField, void (*prepare)(), void (*store)(const QStringList&, int),
                   int pageSize = kPageSize) {
    SyncStep step;
    step.code = QString::fromLatin1(code);
    step.kind = SyncStep::Kind::Paged;
    step.pageSize = pageSize;
    step.fieldsPerRecord = fields;
    step.beginText = begin;
    step.progressText = progress;
    step.failureField = failureField;
    step.prepare = prepare;
    step.store = store;
    return step;
}

// The dishes as they stood before this download, to tell new and deleted
// dishes apart afterwards; taken once, after the pages and before the first dish.
void takeSnapshotAndClearDishes() {
    {
        // Emptying and refilling the old-dish table belong to one transaction, so the two changes
        // are committed together.
        DBHelper::Transaction snapshot;
        DBOldFees::clear();
        DBOldFees::copyTable();
        snapshot.commit();
    }
    // Has to follow the copy: cleared first, the dishes would be missing from the snapshot.
    DBFees::clear();
}

// The "ALL" row goes in after the clear, which would otherwise delete it.
void prepareDeskStatic() {
    DBDeskStatic::clear();
    DBDeskStatic::insert(SyncRecords::allDeskStatic());
}

// An item whose set meal or member dish is not found is left out silently. The position is unused
// because the record brings its own order in field 6.
void storePackageContent(const QStringList& r, int) {
    if (const auto row = SyncRecords::packageContent(r, DBSetting::findInt("语言模式")))
        DBPackageContent::insert(*row);
}

// Works on the whole table, so it belongs after the last page and not after each one.
void completePackageContent() {
    DBPackageContent::runSetMealPass();
    DBPackageContent::testShowAll();
}

QList<SyncStep> makeChain() {
    using R = SyncRecords;
    QList<SyncStep> steps;

    SyncStep start;
    start.code = QStringLiteral("TB_");
    start.kind = SyncStep::Kind::Start;
    start.beginText = QStringLiteral("准备下载 . . . ");
    steps << start;

    SyncStep name = textStep("TBMC", "下载酒店名称", "酒店名称");
    // Blanks the same settings row that settingItem names, so the name from an earlier download
    // does not linger; the footer step does likewise.
    name.prepare = [] {
        DBSetting::updateWithItem("酒店名称", "");
    };
    SyncStep footer = textStep("TBGS", "下载版权信息", "版权信息");
    footer.prepare = [] {
        DBSetting::updateWithItem("版权信息", "");
    };
    steps << name << footer;

    steps << pagedStep("TBQY", R::kDeskAreaFields, "开始下载餐台区域信息", "下载餐台区域: %1 - %2", 6,
                       DBDeskArea::clear,
                       [](const QStringList& r, int p) { DBDeskArea::insert(R::deskArea(r, p)); });
    steps << pagedStep("TBCTZT", R::kDeskStaticFields, "开始下载餐台状态信息", "下载餐台状态: %1 - %2", 4,
                       prepareDeskStatic,
                       [](const QStringList& r, int p) { DBDeskStatic::insert(R::deskStatic(r, p)); });
    steps << pagedStep("TBCT", R::kDeskFields, "下载餐台信息", "下载餐台: %1 - %2", 6, DBDesk::clear,
                       [](const QStringList& r, int p) { DBDesk::insert(R::desk(r, p)); });
    steps << pagedStep("TBZDBZ", R::kAllRemarkFields, "下载全单备注信息", "下载整单备注: %1 - %2", 6,
                       DBAllRemark::clear,
                       [](const QStringList& r, int p) { DBAllRemark::insert(R::allRemark(r, p)); });
    steps << pagedStep("TBKWLB", R::kTasteTypeFields, "下载口味类别信息", "下载口味类别: %1 - %2", 6,
                       DBTasteType::clear,
                       [](const QStringList& r, int p) { DBTasteType::insert(R::tasteType(r, p)); });
    steps << pagedStep("TBKW", R::kTasteFields, "下载口味信息", "下载口味: %1 - %2", 6, DBTaste::clear,
                       [](const QStringList& r, int p) { DBTaste::insert(R::taste(r, p)); });
    steps << pagedStep("TBZFLB", R::kManufactureTypeFields, "下载做法类别信息", "下载做法类别: %1 - %2", 6,
                       DBManufactureType::clear, [](const QStringList& r, int p) {
                           DBManufactureType::insert(R::manufactureType(r, p));
                       });
    steps << pagedStep("TBZF", R::kManufactureFields, "下载做法信息", "下载做法: %1 - %2", 6,
                       DBManufacture::clear,
                       [](const QStringList& r, int p) { DBManufacture::insert(R::manufacture(r, p)); });
    steps << pagedStep("TBYQLB", R::kRequestTypeFields, "下载要求类别信息", "下载要求类别: %1 - %2", 6,
                       DBRequestType::clear,
                       [](const QStringList& r, int p) { DBRequestType::insert(R::requestType(r, p)); });
    steps << pagedStep("TBYQ", R::kRequestFields, "下载要求信息", "下载要求: %1 - %2", 6, DBRequest::clear,
                       [](const QStringList& r, int p) { DBRequest::insert(R::request(r, p)); });
    steps << pagedStep("TBQC", R::kServingModeFields, "下载起菜方式", "下载起菜方式: %1 - %2", 6,
                       DBServingMode::clear, [](const QStringList& r, int p) {
                           // A skipped mode leaves a gap in the numbering: if the second of three
                           // records is blank, the rows keep positions 1 and 3.
                           if (const auto mode = R::servingMode(r, p))
                               DBServingMode::insert(*mode);
                       });
    steps << pagedStep("TBYY", R::kWhysFields, "下载原因信息", "下载原因: %1 - %2", 6, DBWhys::clear,
                       [](const QStringList& r, int p) { DBWhys::insert(R::whys(r, p)); });
    steps << pagedStep("TBLB", R::kTypeFields, "下载小类信息", "下载小类: %1 - %2", 6, DBType::clear,
                       [](const QStringList& r, int p) { DBType::insert(R::type(r, p)); });
    steps << pagedStep("TBDL", R::kBigTypeFields, "下载类别信息", "下载菜品类别: %1 - %2", 6,
                       DBBigType::clear,
                       [](const QStringList& r, int p) { DBBigType::insert(R::bigType(r, p)); });
    steps << pagedStep("TBPG", R::kPageFields, "下载页信息", "下载页信息: %1 - %2", 6, DBPage::clear,
                       [](const QStringList& r, int) { DBPage::insert(R::page(r)); });
    steps << pagedStep(
        "TBPP", R::kFeesFields, "下载菜品信息", "下载菜品信息: %1 - %2", 6, takeSnapshotAndClearDishes,
        [](const QStringList& r, int) { DBFees::insert(R::fees(r)); }, kDishPageSize);
    // Must stay behind TBPP, because both dishes of an item are looked up in DBFees. Placed
    // earlier, it would search the previous menu and drop items whose dishes are new.
    SyncStep packages =
        pagedStep("TBTCMX", R::kPackageContentFields, "下载套餐明细信息", "下载套餐明细信息: %1 - %2", 4,
                  DBPackageContent::clear, storePackageContent);
    packages.complete = completePackageContent;
    steps << packages;
    steps << pagedStep("TBCALL", R::kCallValueFields, "下载呼叫内容信息", "下载呼叫内容: %1 - %2", 6,
                       DBCallValue::clear, [](const QStringList& r, int) { DBCallValue::insert(r[0]); });
    return steps;
}

} // namespace

const QList<SyncStep>& SyncStep::chain() {
    // Built once and never changed, so pointers to its steps stay valid between calls; find and
    // next rely on that.
    static const QList<SyncStep> steps = makeChain();
    return steps;
}

const SyncStep* SyncStep::find(const QString& code) {
    for (const SyncStep& step : chain()) {
        if (step.code == code)
            return &step;
    }
    return nullptr;
}

// Compares addresses, not codes, so the argument must be a step of chain() itself, such as one
// returned by find. A copy matches nothing and gives nullptr, the same answer as for the last
// step.
const SyncStep* SyncStep::next(const SyncStep& step) {
    const QList<SyncStep>& steps = chain();
    for (qsizetype i = 0; i + 1 < steps.size(); ++i) {
        if (&steps[i] == &step)
            return &steps[i + 1];
    }
    return nullptr;
}

// fields is the whole reply, from the index of its first record and first that record's number on
// the server's list. With 2 fields per record, from 6, count 3 and first 4, the records start at
// 6, 8 and 10 and get positions 4, 5 and 6. The caller must make sure that many fields exist:
// mid() shortens a record that runs past the end, and the builders would then index beyond it.
void SyncStep::storePage(const QStringList& fields, qsizetype from, qsizetype count, int first) const {
    const auto storeAll = [&] {
        for (qsizetype i = 0; i < count; ++i)
            store(fields.mid(from + i * fieldsPerRecord, fieldsPerRecord), first + int(i));
    };
    // A page of one record (each dish comes alone) needs no transaction of
    // its own: when its record is refused, storing it again on its own would
    // end the same way.
    if (count == 1) {
        storeAll();
        return;
    }
    {
        // store returns nothing, so a refused row shows only in the result of commit(). The inner
        // block ends the transaction before the rows are stored again one by one, and that second
        // pass gives them the same positions.
        DBHelper::Transaction page;
        storeAll();
        if (page.commit())
            return;
    }
    // A row that its table refused (a key sent twice) undid the whole page;
    // the other rows still belong in the store, so they go in one by one and
    // the table leaves out what it refuses.
    storeAll();
}
