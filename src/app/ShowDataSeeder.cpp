/*
 * Fills the database and the picture folder with the sample data, in small timed steps so that the
 * event loop keeps running. start() leaves a marker file and schedules createSubShowData(), which
 * writes the tables and then copies the pictures; resetImages() next fits the pictures and has the
 * page thumbnails drawn. showUserDownLoadOver() removes the marker and tells the controller. Each
 * step is scheduled through after(), which first checks that the controller and the database are
 * still those of the start. A run that is stopped leaves its marker, and isUnfinished() finds it.
 */
#include "app/ShowDataSeeder.h"

#include "app/RootViewController.h"
#include "app/ShowData.h"
#include "comm/DishSlotSizes.h"
#include "comm/PictureResizer.h"
#include "editor/QvCellView.h"
#include "platform/Device.h"
#include "platform/Paths.h"
#include "store/BaseHelper.h"
#include "store/DBAllRemark.h"
#include "store/DBBigType.h"
#include "store/DBCallValue.h"
#include "store/DBDesk.h"
#include "store/DBDeskArea.h"
#include "store/DBDeskStatic.h"
#include "store/DBDeskType.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBManufacture.h"
#include "store/DBManufactureType.h"
#include "store/DBPackageContent.h"
#include "store/DBPage.h"
#include "store/DBRemark.h"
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
#include "store/ImageHelper.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QTemporaryFile>
#include <future>

// The sample files are compiled into a resource of their own.
static void loadSampleFiles() {
    // The static makes the registration happen once, however often this is called. The function
    // stands outside the unnamed namespace because Q_INIT_RESOURCE cannot be used inside one.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(showfiles);
        return true;
    }();
    Q_UNUSED(loaded);
}

namespace {

constexpr QSizeF kPageCanvas(674, 910);
constexpr QSizeF kPageCanvasLandscape(928, 656);
constexpr QSizeF kListPage(675.84, 901.12);
constexpr QSizeF kListPageLandscape(901.12, 675.84);
constexpr QSizeF kThumbnail(87, 87);
constexpr QSizeF kCategoryPicture(256, 216);
// The page thumbnails are only looked at small in the layout editor's grid.
constexpr int kThumbnailQuality = 30;

// The one seeder at work, shared by start(), runningOn() and the two ways a run ends. The QPointer
// turns null by itself when the seeder is deleted.
QPointer<ShowDataSeeder>& current() {
    static QPointer<ShowDataSeeder> seeder;
    return seeder;
}

QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Each row of a sample table with its 1-based place as Sortno.
template <typename Rows, typename Insert> void insertRows(const Rows& rows, Insert insert) {
    int place = 0;
    for (const auto& row : rows)
        insert(row, QString::number(++place));
}

// The dishes' own rows fill all 27 columns; what a dish does not have is empty.
EFees dishRecord(const ShowData::Dish& dish) {
    // These columns get their default first; the loops below overwrite some of them, and only for
    // a dish with a row in the side tables. unit4, price4 and correspondCode4 keep the default.
    const QString none(QLatin1String(""));
    EFees f;
    for (QString* column :
         {&f.oName, &f.unit2, &f.unit3, &f.unit4, &f.price2, &f.price3, &f.price4, &f.correspondCode2,
          &f.correspondCode3, &f.correspondCode4, &f.remarkZY, &f.synopsis, &f.smallTypeCode})
        *column = none;
    f.code = u(dish.code);
    f.name = u(dish.name);
    f.shortening = u(dish.shortening);
    f.unit = u(dish.unit);
    f.price = u(dish.price);
    f.typeCode = u(dish.typeCode);
    f.pageCode = u(dish.pageCode);
    f.sortno = u(dish.sortno);
    f.pluralFlag = u(dish.pluralFlag);
    f.hasImage = u(dish.hasImage);
    f.change = u(dish.change);
    f.recommend = u(dish.recommend);
    f.rankings = u(dish.rankings);
    f.paketFlag = u(dish.paketFlag);
    for (const ShowData::DishUnits& units : ShowData::dishUnits) {
        if (f.code != u(units.code))
            continue;
        f.unit2 = u(units.unit2);
        f.price2 = u(units.price2);
        f.correspondCode2 = u(units.correspondCode2);
        f.unit3 = u(units.unit3);
        f.price3 = u(units.price3);
        f.correspondCode3 = u(units.correspondCode3);
    }
    for (const ShowData::Synopsis& synopsis : ShowData::synopses) {
        if (f.code == u(synopsis.code))
            f.synopsis = u(synopsis.text);
    }
    return f;
}

void writeSettings() {
    for (const ShowData::Setting& setting : ShowData::settings)
        DBSetting::updateWithItem(u(setting.item), u(setting.value));
}

void writeCallsAreasAndStates() {
    for (const char* text : ShowData::callValues)
        DBCallValue::insert(u(text));
    insertRows(ShowData::deskAreas, [](const ShowData::CodeName& r, const QString& sortno) {
        DBDeskArea::insert({u(r.code), u(r.name), sortno});
    });
    insertRows(ShowData::deskStatics, [](const ShowData::CodeName& r, const QString& sortno) {
        DBDeskStatic::insert({u(r.code), u(r.name), sortno});
    });
    insertRows(ShowData::deskTypes, [](const ShowData::CodeName& r, const QString& sortno) {
        DBDeskType::insert({u(r.code), u(r.name), sortno});
    });
}

void writeDesks() {
    insertRows(ShowData::desks, [](const ShowData::Desk& r, const QString& sortno) {
        EDesk desk;
        // Spaces inside the code go as well: "A 12" is stored as "A12".
        desk.code = u(r.code).remove(QLatin1Char(' '));
        desk.name = u(r.name);
        desk.shortening = u(r.shortening);
        desk.typeName = QLatin1String("");
        desk.area = u(r.area);
        desk.sortno = sortno;
        DBDesk::insert(desk);
    });
}

void writeOptions() {
    insertRows(ShowData::remarks, [](const ShowData::Remark& r, const QString& sortno) {
        const QString code = u(r.code);
        // The kind follows from the number: code 899 gives "1", code 900 gives "2".
        const QString kind = BaseHelper::intValue(code) > 899 ? QStringLiteral("2") : QStringLiteral("1");
        DBRemark::insert({code, u(r.value), u(r.shortening), kind, sortno});
    });
    insertRows(ShowData::allRemarks, [](const ShowData::CodeName& r, const QString& sortno) {
        DBAllRemark::insert({u(r.code), u(r.name), sortno});
    });
    insertRows(ShowData::tasteTypes, [](const ShowData::OptionType& r, const QString& sortno) {
        DBTasteType::insert({u(r.code), u(r.name), u(r.shortening), u(r.singleFlg), sortno});
    });
    insertRows(ShowData::tastes, [](const ShowData::Option& r, const QString& sortno) {
        DBTaste::insert({u(r.code), u(r.name), u(r.shortening), u(r.type), sortno});
    });
    insertRows(ShowData::requestTypes, [](const ShowData::OptionType& r, const QString& sortno) {
        DBRequestType::insert({u(r.code), u(r.name), u(r.shortening), u(r.singleFlg), sortno});
    });
    insertRows(ShowData::requests, [](const ShowData::Option& r, const QString& sortno) {
        DBRequest::insert({u(r.code), u(r.name), u(r.shortening), u(r.type), sortno});
    });
    insertRows(ShowData::manufactureTypes, [](const ShowData::ManufactureType& r, const QString& sortno) {
        DBManufactureType::insert({u(r.code), u(r.name), u(r.shortening), sortno});
    });
    insertRows(ShowData::manufactures, [](const ShowData::Manufacture& r, const QString& sortno) {
        DBManufacture::insert({u(r.code), u(r.name), u(r.shortening), u(r.itemMMFlg), u(r.type),
                               u(r.relateQtyFlg), u(r.makeFee), sortno});
    });
    insertRows(ShowData::temFees, [](const ShowData::TemFees& r, const QString& sortno) {
        ETemFees temFees;
        temFees.code = u(r.code);
        temFees.temValue = u(r.name);
        temFees.temType = u(r.type);
        temFees.price = u(r.price);
        temFees.unit = u(r.unit);
        temFees.sortno = sortno;
        DBTemFees::insert(temFees);
    });
}

void writeServingModes() {
    insertRows(ShowData::servingModes, [](const ShowData::CodeName& r, const QString& sortno) {
        DBServingMode::insert({u(r.code), u(r.name), sortno});
    });
}

void writeWhys() {
    insertRows(ShowData::whys, [](const ShowData::Whys& r, const QString& sortno) {
        DBWhys::insert({u(r.code), u(r.value), u(r.type), sortno});
    });
}

void writeTypes() {
    insertRows(ShowData::types, [](const ShowData::Type& r, const QString& sortno) {
        DBType::insert({u(r.code), u(r.name), u(r.bigType), sortno});
    });
    insertRows(ShowData::bigTypes, [](const ShowData::CodeName& r, const QString& sortno) {
        EBigType bigType;
        bigType.code = u(r.code);
        bigType.name = u(r.name);
        bigType.sortno = sortno;
        DBBigType::insert(bigType);
    });
}

void writePages() {
    insertRows(ShowData::pages, [](const ShowData::Page& r, const QString& place) {
        // The place serves three columns at once: the fifth page is stored with "5" in each.
        DBPage::insert({place, u(r.mode), place, u(r.typeCode), place});
    });
}

void writeDishes() {
    for (const ShowData::Dish& dish : ShowData::dishes)
        DBFees::insert(dishRecord(dish));
}

// A content row only where the set meal and the member are both on the menu.
void writePackageContents() {
    for (const ShowData::PackageItem& item : ShowData::packageItems) {
        // Codes and names are taken from the stored dishes, not from the sample row, so
        // writeDishes() must have run before; otherwise no lookup succeeds and no content is
        // written.
        const std::optional<EFees> set = DBFees::findCode(u(item.packageCode));
        const std::optional<EFees> member = DBFees::findCode(u(item.feesCode));
        if (!set || !member)
            continue;
        EPackageContent row;
        row.packageCode = set->code;
        row.packageName = set->name;
        row.feesGroup = u(item.group);
        row.feesOrder = u(item.order);
        row.feesCode = member->code;
        row.feesName = member->name;
        row.feesAmount = u(item.amount);
        row.feesPrice = u(item.price);
        row.feesUnit = u(item.unit);
        row.amountEnable = u(item.amountEnable);
        DBPackageContent::insert(row);
    }
}

void copyLayoutDishes() {
    // Emptied first, so the layout ends as a copy of the menu and a repeated seeding does not add
    // to an older layout.
    DBSettingsFees::clear();
    for (const EFees& fees : DBFees::findAll())
        DBSettingsFees::insert(DBSettingsFees::esettingsfeesWithEFees(fees));
}

void copyLayoutPages() {
    DBSettingsPage::clear();
    for (const EPage& page : DBPage::findAll())
        DBSettingsPage::insert(DBSettingsPage::esettingspageWithESettingsPage(page));
}

// How many dish slots a page style has: the pause before the next page.
int slotCount(int pageMode) {
    // Indexed by page mode: mode 5 has 9 slots, mode 8 has 6. A mode outside the table counts as
    // one slot, so the pause does not become zero.
    static const int counts[] = {1, 2, 3, 3, 4, 9, 1, 1, 6};
    return pageMode >= 0 && pageMode < int(std::size(counts)) ? counts[pageMode] : 1;
}

} // namespace

const QString ShowDataSeeder::unfinishedMarker = QStringLiteral("seeding.unfinished");

// The application is the parent, not the controller, so the seeder is not deleted along with it;
// goOn() notices that the controller is gone. Database path and folder are noted now, because a
// later change of database must be recognised.
ShowDataSeeder::ShowDataSeeder(RootViewController* owner)
    : QObject(QCoreApplication::instance()), m_owner(owner), m_databasePath(DBHelper::databasePath()),
      m_folder(BaseHelper::pictureFolder()) {}

ShowDataSeeder* ShowDataSeeder::start(RootViewController* owner) {
    if (ShowDataSeeder* earlier = current())
        earlier->stop();
    auto* seeder = new ShowDataSeeder(owner);
    current() = seeder;
    loadSampleFiles();
    // The screen stays on until the first screen is opened.
    platform::Device::instance().setIdleTimerDisabled(true);
    // Written before the first step, so a run cut short at any later point can be told from a
    // finished one. If it cannot be opened, the seeding goes on without it.
    QFile marker(seeder->m_folder + '/' + unfinishedMarker);
    if (marker.open(QIODevice::WriteOnly))
        marker.write("The sample data of show mode are being written.\n");
    // The length in seconds of one unit of after(), which multiplies by it, so it must be set
    // before the first call. A pause of 6 units lasts 0.24 seconds.
    seeder->m_resetImageTime = 0.04;
    seeder->m_createSubShowIndex = 1;
    seeder->after(1, [seeder] { seeder->createSubShowData(); });
    return seeder;
}

ShowDataSeeder* ShowDataSeeder::runningOn(const QString& databasePath) {
    ShowDataSeeder* seeder = current();
    // A run on another database counts as none, since its rows do not go where the caller is
    // looking.
    if (!seeder || !seeder->isRunning() || seeder->m_databasePath != databasePath)
        return nullptr;
    return seeder;
}

bool ShowDataSeeder::isUnfinished() {
    return QFile::exists(BaseHelper::pictureFolder() + '/' + unfinishedMarker);
}

QString ShowDataSeeder::sampleFile(const QString& name) {
    loadSampleFiles();
    return platform::Paths::resourcePath(QStringLiteral("show/") + name);
}

// Runs fn after so many units, unless the run has ended by then: goOn() is asked at the moment of
// the call, not when it is scheduled. Ids no longer pending are dropped first, so the list holds
// only what is still to come and does not grow over the run.
void ShowDataSeeder::after(double units, std::function<void()> fn) {
    m_pending.removeIf([](platform::Scheduler::Id id) { return !platform::Scheduler::isPending(id); });
    m_pending.append(
        platform::Scheduler::callAfter(this, units * m_resetImageTime, [this, fn = std::move(fn)] {
            if (goOn())
                fn();
        }));
}

bool ShowDataSeeder::isRunning() const {
    // A run with nothing left in the scheduler has ended, even if m_finished was not set.
    return !m_finished && std::any_of(m_pending.begin(), m_pending.end(), platform::Scheduler::isPending);
}

bool ShowDataSeeder::goOn() {
    if (m_finished)
        return false;
    // Without a controller nobody would see the end; on another database the
    // rows would land in the wrong place. The marker stays for the next start.
    if (!m_owner || DBHelper::databasePath() != m_databasePath) {
        stop();
        return false;
    }
    return true;
}

// Jobs already scheduled may still fire before the object is gone; m_finished makes goOn() turn
// them away. The deletion is deferred because stop() can be called from within one of the seeder's
// own jobs. current() is cleared only if it still points here, so a newer seeder keeps its place.
void ShowDataSeeder::stop() {
    m_finished = true;
    if (current() == this)
        current() = nullptr;
    deleteLater();
}

std::optional<QString> ShowDataSeeder::file(const QString& name) const {
    // Most names are built from codes in the tables, so each is checked before it becomes a path;
    // a refused name gives no path.
    if (!BaseHelper::acceptFileName(name, QStringLiteral("ShowDataSeeder")))
        return std::nullopt;
    return m_folder + '/' + name;
}

// False for a refused name as well as for a missing file. Callers rely on that: once exists(name)
// is true, *file(name) may be read without another test.
bool ShowDataSeeder::exists(const QString& name) const {
    const std::optional<QString> path = file(name);
    return path && QFile::exists(*path);
}

// Fails quietly: a name without a sample file, or a copy that cannot be written, just leaves the
// picture out, and the later steps ask exists() before they use one. So step 16 can try 50 numbers
// whether or not each has a file.
void ShowDataSeeder::copySample(const QString& name) const {
    const std::optional<QString> to = file(name);
    if (!to)
        return;
    // A file already in place stays as it is. It is whole: a copy is written
    // under a temporary name and gets its own only when finished, so one cut
    // short by the end of the program is written anew by the next seeding.
    if (QFile::exists(*to))
        return;
    QFile from(sampleFile(name));
    if (!from.open(QIODevice::ReadOnly))
        return;
    // The temporary name keeps the ending, so the clearing of the picture
    // folder sweeps one that a crash left behind.
    QTemporaryFile copy(m_folder + QStringLiteral("/tmp-XXXXXX-") + name);
    if (!copy.open())
        return;
    const QByteArray bytes = from.readAll();
    // After a short write or a failed flush the temporary file still removes itself when copy goes
    // out of scope, and the final name is not taken.
    if (copy.write(bytes) != bytes.size() || !copy.flush())
        return;
    // A QTemporaryFile is created for its owner alone; the copy is given the usual read rights for
    // group and others.
    copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    // Never over a file that appeared meanwhile; once renamed the file is no
    // longer temporary.
    if (copy.rename(*to))
        copy.setAutoRemove(false);
}

// hasImage tells which pictures a dish has: "1" the portrait one, "2" the landscape one with an
// "h" in front of the code, "3" both. Dish 101 with "3" gets 101.jpg and h101.jpg.
void ShowDataSeeder::copyDishPictures(int index, int group) const {
    for (const EFees& fees : DBFees::findWithIndex(index, group)) {
        if (fees.hasImage == QLatin1String("1") || fees.hasImage == QLatin1String("3"))
            copySample(fees.code + QStringLiteral(".jpg"));
        if (fees.hasImage == QLatin1String("2") || fees.hasImage == QLatin1String("3"))
            copySample(QStringLiteral("h") + fees.code + QStringLiteral(".jpg"));
    }
}

// Does one numbered step, then schedules itself for the next with a pause set by that step. The
// order matters where a step reads what another wrote: set meals (10) and the layout (11) need the
// dishes of step 9, the layout pages (12) the pages of step 8, the category pictures (15) the
// types of step 7, and the dish pictures (17 to 23) again the dishes.
void ShowDataSeeder::createSubShowData() {
    const int step = m_createSubShowIndex;
    double next = 1;
    switch (step) {
    case 1:
        writeSettings();
        next = 0.5;
        break;
    case 2:
        writeCallsAreasAndStates();
        next = 6;
        break;
    case 3:
        writeDesks();
        next = 0.5;
        break;
    case 4:
        writeOptions();
        next = 0.7;
        break;
    case 5:
        writeServingModes();
        next = 0.5;
        break;
    case 6:
        writeWhys();
        next = 0.5;
        break;
    case 7:
        writeTypes();
        next = 0.5;
        break;
    case 8:
        writePages();
        next = 0.5;
        break;
    case 9:
        writeDishes();
        next = 2;
        break;
    case 10:
        writePackageContents();
        next = 0.5;
        break;
    case 11:
        copyLayoutDishes();
        next = 1;
        break;
    case 12:
        copyLayoutPages();
        next = 0.5;
        break;
    case 13:
        for (const char* name : {"home.jpg", "homeh.jpg", "ipad.mp3", "softlogo.png", "userlogo.png",
                                 "p0.jpg", "ph0.jpg", "typedefault.jpg", "mydefault.jpg"})
            copySample(u(name));
        break;
    case 14:
        for (int n = 1; n <= 6; ++n) {
            copySample(QStringLiteral("m%1.jpg").arg(n));
            copySample(QStringLiteral("mh%1.jpg").arg(n));
        }
        break;
    case 15:
        for (const EType& type : DBType::findAll())
            copySample(QStringLiteral("t") + type.code + QStringLiteral(".jpg"));
        break;
    case 16:
        for (int n = 1; n <= 50; ++n) {
            copySample(QStringLiteral("p%1.jpg").arg(n));
            copySample(QStringLiteral("ph%1.jpg").arg(n));
            copySample(QStringLiteral("p%1.mp4").arg(n));
        }
        break;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
        // Step 17 starts at dish 0, step 18 at 50 and step 22 at 250, so six steps cover the first
        // 300; step 23 takes up to 2700 more from there.
        copyDishPictures((step - 17) * 50, 50);
        next = 3;
        break;
    case 23:
        copyDishPictures(300, 2700);
        // Step 24 has no case, so a further call would do nothing; the pictures take over from
        // here.
        m_createSubShowIndex = 24;
        after(5, [this] { createImages(); });
        return;
    default:
        return;
    }
    m_createSubShowIndex = step + 1;
    after(next, [this] { createSubShowData(); });
}

void ShowDataSeeder::createImages() {
    m_resetImageGroupNumber = 1;
    resetImages();
}

// Goes through three groups: the cover pictures of page 0, the category pictures, then the menu
// pages. Each call handles one item and schedules the next, with the position kept in
// m_resetImageIndex. The lists are read once on entering a group, so index and count stay matched
// while it runs.
void ShowDataSeeder::resetImages() {
    switch (m_resetImageGroupNumber) {
    case 1: {
        const std::optional<QString> page = file(QStringLiteral("p0.jpg"));
        if (exists(QStringLiteral("p0.jpg")))
            resetImageSizeWithFromPath(*page, m_folder + QStringLiteral("/pp0.jpg"), kPageCanvas);
        // Without a landscape cover the portrait one is used for both; if that is missing too, the
        // test below fails and nothing is made.
        const QString landscape =
            exists(QStringLiteral("ph0.jpg")) ? QStringLiteral("ph0.jpg") : QStringLiteral("p0.jpg");
        if (exists(landscape))
            resetImageSizeWithFromPath(m_folder + '/' + landscape, m_folder + QStringLiteral("/pph0.jpg"),
                                       kPageCanvasLandscape);
        m_typeArray = DBType::findAll();
        m_resetImageGroupNumber = 2;
        m_resetImageIndex = 0;
        m_resetImageCount = int(m_typeArray.size());
        after(2, [this] { resetImages(); });
        return;
    }
    case 2:
        if (m_resetImageIndex < m_resetImageCount) {
            const QString name =
                QStringLiteral("t") + m_typeArray.at(m_resetImageIndex).code + QStringLiteral(".jpg");
            // Source and target are the same file, so the copied picture is replaced by its fitted
            // form. A later run finds the size right and leaves it.
            if (exists(name))
                resetImageSizeWithFromPath(*file(name), *file(name), kCategoryPicture);
            ++m_resetImageIndex;
            after(1, [this] { resetImages(); });
            return;
        }
        m_pageArray = DBPage::findAll();
        m_resetImageGroupNumber = 3;
        m_resetImageIndex = 0;
        m_resetImageCount = int(m_pageArray.size());
        after(2, [this] { resetImages(); });
        return;
    case 3: {
        if (m_resetImageIndex < m_resetImageCount) {
            const EPage page = m_pageArray.at(m_resetImageIndex);
            resetImageSizes(page);
            ++m_resetImageIndex;
            // The pause leaves room for the jobs resetImageSizes() has just scheduled: with 9
            // slots the last is due after 8.001 units, the next page after 18.
            after(slotCount(BaseHelper::intValue(page.mode)) * 2, [this] { resetImages(); });
            return;
        }
        // The thumbnails 2 t apart, and the first screen after the last.
        const QList<ESettingsPage> pages = DBSettingsPage::findAll();
        int n = 0;
        // With 3 pages the thumbnails are due at 2, 4 and 6 units and the end at 8; with none the
        // end still comes, after 2.
        for (const ESettingsPage& page : pages)
            after(++n * 2, [this, page] { createSettingsPageImage(page); });
        after((n + 1) * 2, [this] { showUserDownLoadOver(); });
        return;
    }
    default:
        return;
    }
}

void ShowDataSeeder::resetImageSizes(const EPage& page) {
    const int pageMode = BaseHelper::intValue(page.mode);
    for (const DishSlotSizes::Slot& job : DishSlotSizes::slotsOfPageMode(pageMode)) {
        // Slot 1 is due after 0.001 units, slot 2 after 1.001, so one dish is fitted at a time and
        // the event loop gets its turn between them.
        after(job.slot - 1 + 0.001,
              [this, page, job] { resetImageSizePerformSelectorWithEFees(page, job.slot, job.flag); });
    }
    // Mode 6 writes its fitted pictures under "pp" and "pph" and keeps the sources. Mode 7 goes by
    // the page's image name instead of its code and fits the pictures under their own names.
    if (pageMode == 6) {
        const QString portrait = QStringLiteral("p") + page.code + QStringLiteral(".jpg");
        const QString landscape = QStringLiteral("ph") + page.code + QStringLiteral(".jpg");
        if (exists(portrait))
            resetImageSizeWithFromPath(
                *file(portrait), *file(QStringLiteral("pp") + page.code + QStringLiteral(".jpg")), kListPage);
        const QString from = exists(landscape) ? landscape : portrait;
        if (exists(from))
            resetImageSizeWithFromPath(*file(from),
                                       *file(QStringLiteral("pph") + page.code + QStringLiteral(".jpg")),
                                       kListPageLandscape);
    } else if (pageMode == 7) {
        const QString portrait = QStringLiteral("p") + page.imageName + QStringLiteral(".jpg");
        const QString landscape = QStringLiteral("ph") + page.imageName + QStringLiteral(".jpg");
        const DishSlotSizes::Sizes whole = DishSlotSizes::sizesOf(7, 1, 1);
        if (exists(portrait))
            resetImageSizeWithFromPath(*file(portrait), *file(portrait), whole.v);
        // A missing landscape picture is made from the portrait one.
        const QString from = exists(landscape) ? landscape : portrait;
        // The portrait picture has already been fitted by now, so a landscape one made from it
        // starts from the fitted form.
        if (exists(from))
            resetImageSizeWithFromPath(*file(from), *file(landscape), whole.h);
    }
}

void ShowDataSeeder::resetImageSizePerformSelectorWithEFees(const EPage& page, int slot, int flag) {
    // A slot without a dish is passed over.
    const std::optional<EFees> fees = DBFees::findFeesWithPageCode(page.code, QString::number(slot));
    if (!fees)
        return;
    const DishSlotSizes::Sizes sizes = DishSlotSizes::sizesOf(BaseHelper::intValue(page.mode), slot, flag);
    resetImageSizeWithEFees(*fees, sizes.v, sizes.h);
}

// Makes up to four pictures of a dish: "f" and "fh" fitted to its slot, "fa" the small square and
// "tf" the category picture. With both sources, the portrait one gives "f" and "fa", the landscape
// one "fh" and "tf". The portrait one alone gives all four; the landscape one alone gives "fh",
// "tf" and "fa", but no "f".
void ShowDataSeeder::resetImageSizeWithEFees(const EFees& fees, const QSizeF& sizeV, const QSizeF& sizeH) {
    const QString code = fees.code;
    const std::optional<QString> portrait = file(code + QStringLiteral(".jpg"));
    const std::optional<QString> landscape = file(QStringLiteral("h") + code + QStringLiteral(".jpg"));
    const std::optional<QString> fitted = file(QStringLiteral("f") + code + QStringLiteral(".jpg"));
    const std::optional<QString> fittedH = file(QStringLiteral("fh") + code + QStringLiteral(".jpg"));
    const std::optional<QString> small = file(QStringLiteral("fa") + code + QStringLiteral(".jpg"));
    const std::optional<QString> category = file(QStringLiteral("tf") + code + QStringLiteral(".jpg"));
    if (!portrait || !landscape || !fitted || !fittedH || !small || !category)
        return;
    const bool hasPortrait = QFile::exists(*portrait);
    const bool hasLandscape = QFile::exists(*landscape);
    // Each source is decoded once for every picture made from it; the
    // landscape pictures come from the portrait one when it stands alone.
    // The two sources make different pictures, so the portrait one is made
    // on a thread of its own beside the landscape one.
    std::future<int> portraitDone;
    if (hasPortrait) {
        QList<PictureResizer::Target> targets = {{*fitted, sizeV}, {*small, kThumbnail}};
        if (!hasLandscape)
            targets += {{*fittedH, sizeH}, {*category, kCategoryPicture}};
        // std::launch::async asks for a real thread; a deferred call would not start before
        // wait(). Path and targets are captured by value, so the thread shares no strings with
        // this function's variables.
        portraitDone = std::async(std::launch::async, [source = *portrait, targets] {
            return PictureResizer::resize(source, targets);
        });
    }
    if (hasLandscape) {
        QList<PictureResizer::Target> targets = {{*fittedH, sizeH}, {*category, kCategoryPicture}};
        if (!hasPortrait)
            targets.append({*small, kThumbnail});
        PictureResizer::resize(*landscape, targets);
    }
    // The dish is finished only when both sources are, so later steps find its files complete.
    // Without a portrait source no thread was started, and wait() on an empty future is undefined,
    // hence the test.
    if (portraitDone.valid())
        portraitDone.wait();
}

// The size is compared in whole pixels, as pixelsOf() gives them. An unreadable file reports an
// invalid size, so it does not pass for a fitted one.
void ShowDataSeeder::resetImageSizeWithFromPath(const QString& fromPath, const QString& toPath,
                                                const QSizeF& size) {
    // A picture that already has the size stays as it is: fitting it in
    // place would only encode it again.
    if (fromPath == toPath && QImageReader(fromPath).size() == PictureResizer::pixelsOf(size))
        return;
    PictureResizer::resize(fromPath, {{toPath, size}});
}

void ShowDataSeeder::createSettingsPageImage(const ESettingsPage& page) {
    const std::optional<QString> path = file(QStringLiteral("sp") + page.code + QStringLiteral(".jpg"));
    if (!path)
        return;
    const QImage drawn = QvCellView::renderThumbnail(page, kPageCanvas);
    // The page is drawn at the canvas's own size, where filling the canvas
    // with it would only copy it.
    const bool fills = drawn.size() == PictureResizer::pixelsOf(kPageCanvas) && drawn.devicePixelRatio() == 1;
    ImageHelper::writeJpeg(fills ? drawn : ImageHelper::imageFillSize(drawn, kPageCanvas), *path,
                           kThumbnailQuality);
}

// The marker goes only here, when the work has run to its end. The run is marked as over and
// current() cleared before the controller is told, so runningOn() no longer reports it during that
// call. deleteLater() keeps this object alive until control is back in the event loop, and goOn()
// has just checked m_owner, since this is reached through after().
void ShowDataSeeder::showUserDownLoadOver() {
    QFile::remove(m_folder + '/' + unfinishedMarker);
    m_finished = true;
    if (current() == this)
        current() = nullptr;
    deleteLater();
    m_owner->showUserDownLoadOver();
}
