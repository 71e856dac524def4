// What a menu download and the full-picture viewer cost on a menu of a few
// thousand dishes.
#include "platform/Paths.h"
#include "platform/SettingsApp.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBPage.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDishesPerPage = 9;

// Everything derives from i, so a number always gives the same dish and stepThroughPicturedDishes
// can recompute a code instead of storing it. Dish 2998 gets code 102998, page 334 (2998 / 9 =
// 333, plus 1) and place 2 on it.
EFees dishNumber(int i) {
    EFees f;
    f.code = QString::number(100000 + i);
    f.name = QString("菜品%1").arg(i);
    f.shortening = QString("CP%1").arg(i);
    f.price = QString::number(10 + i % 90) + ".00";
    // Every fifth dish, from 0 on, has no picture.
    f.hasImage = i % 5 ? "1" : "0";
    f.rankings = "-1";
    f.typeCode = QString::number(i % 12);
    f.pageCode = QString::number(i / kDishesPerPage + 1);
    f.sortno = QString::number(i % kDishesPerPage + 1);
    return f;
}

// The paths must point into the temporary folder before the database calls that follow them.
void freshDatabase(QTemporaryDir& dir) {
    platform::Paths::setDocumentsDir(dir.path() + "/Documents");
    platform::Paths::setConfigDir(dir.path() + "/config");
    platform::SettingsApp::setValue("showmode", "NO");
    DBHelper::uninstall();
    DBHelper::createTable();
}

// One page of the dish step: 100 dishes in one transaction.
void insertDishesInPages(benchmark::State& state) {
    QTemporaryDir dir;
    const int dishes = int(state.range(0));
    for (auto _ : state) {
        // Each iteration inserts the same codes, so the tables are made anew first, untimed.
        state.PauseTiming();
        freshDatabase(dir);
        state.ResumeTiming();
        for (int first = 0; first < dishes; first += 100) {
            DBHelper::Transaction page;
            // The bound cuts a last page short: 250 dishes would go in as 100, 100 and 50.
            for (int i = first; i < std::min(first + 100, dishes); ++i)
                DBFees::insert(dishNumber(i));
            // The commit is inside the timed part, so its cost counts for each page.
            page.commit();
        }
    }
    state.SetItemsProcessed(state.iterations() * dishes);
    DBHelper::close();
}
BENCHMARK(insertDishesInPages)->Arg(3000)->Unit(benchmark::kMillisecond);

// One swipe of the full-picture viewer near the end of the book.
void stepThroughPicturedDishes(benchmark::State& state) {
    QTemporaryDir dir;
    freshDatabase(dir);
    const int dishes = int(state.range(0));
    {
        DBHelper::Transaction all;
        for (int i = 0; i < dishes; ++i)
            DBFees::insert(dishNumber(i));
        // The extra page holds the remainder: 3000 dishes fill 333 pages and put three on page
        // 334.
        for (int p = 1; p <= dishes / kDishesPerPage + 1; ++p)
            DBPage::insert({QString::number(p), "5", QString::number(p), "0", ""});
        all.commit();
    }
    // The last dish but one, so that a dish still follows it for the n + 1 lookup; both have
    // pictures.
    const QString last = dishNumber(dishes - 2).code;
    for (auto _ : state) {
        const int n = DBFees::findIndexInAllFees(last);
        benchmark::DoNotOptimize(DBFees::findFeesWithIndexInAllFees(n + 1));
        benchmark::DoNotOptimize(DBFees::countInAllFees());
    }
    // Closed while the temporary folder still exists, since dir removes it on return.
    DBHelper::close();
}
BENCHMARK(stepThroughPicturedDishes)->Arg(3000)->Unit(benchmark::kMicrosecond);

} // namespace

TERMINAL_BENCHMARK_MAIN()
