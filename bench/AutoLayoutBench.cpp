// The automatic layout of a whole new menu: 3,000 new dishes in 60
// categories, every second one with a picture, on an empty layout copy. The
// run's own work is timed; the 0.05 s pauses between its steps pass on the
// manual clock and are reported apart as the waiting the run prescribes.
#include "app/RootViewController.h"
#include "overlay/LockView.h"
#include "platform/Animator.h"
#include "platform/Label.h"
#include "platform/Scheduler.h"
#include "store/DBHelper.h"
#include "store/DBOldFees.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "store/DBType.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using platform::Scheduler;

constexpr int categories = 60;
constexpr int dishesPerCategory = 50;

// Replaces the whole menu in one transaction. The four tables are emptied first because each
// iteration calls this again on the store the run before has filled, and the same codes would be
// inserted twice.
void newMenu() {
    DBHelper::Transaction transaction;
    DBType::clear();
    DBSettingsFees::clear();
    DBSettingsPage::clear();
    DBOldFees::clear();
    for (int t = 0; t < categories; ++t) {
        // Numbers are zero-padded so that text order follows numeric order: t = 7 gives type "T07"
        // with sort number "008", and its dish d = 12 gets the code "T07012".
        const QString type = QStringLiteral("T%1").arg(t, 2, 10, QChar('0'));
        DBType::insert({type, QStringLiteral("类别%1").arg(t), "B0", QStringLiteral("%1").arg(t + 1, 3, 10, QChar('0'))});
        for (int d = 0; d < dishesPerCategory; ++d) {
            ESettingsFees fees;
            fees.code = QStringLiteral("%1%2").arg(type).arg(d, 3, 10, QChar('0'));
            fees.name = QStringLiteral("菜%1").arg(fees.code);
            fees.price = "18";
            fees.hasImage = d % 2 == 0 ? "1" : "0";
            fees.typeCode = type;
            fees.paketFlag = "0";
            fees.pageCode = "0";
            fees.sortno = "0";
            DBSettingsFees::insert(fees);
        }
    }
    transaction.commit();
}

// The run counts as over once the lock view is gone or its label reads differently. The text must
// match the app's wording exactly, or the wait loop ends before its first step.
bool running(RootViewController& root) {
    LockView* lock = root.lockView();
    return lock && lock->showNowStateLable()->text() == QStringLiteral("正在自动配置菜谱...");
}

void layOutANewMenu(benchmark::State& state) {
    bench::FreshTerminal terminal(false);
    platform::Animator::setInstant(true);
    Scheduler::useClock(Scheduler::ClockKind::Manual);
    int pages = 0;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        newMenu();
        auto root = std::make_unique<RootViewController>();
        steps = 0;
        state.ResumeTiming();
        root->autoMakePages();
        // The loop has no limit of its own and ends only through running(). The clock is manual,
        // so the pauses pass only because each turn advances it by 0.05 s.
        while (running(*root)) {
            Scheduler::advance(0.05);
            ++steps;
        }
        state.PauseTiming();
        pages = DBSettingsPage::count();
        if (DBSettingsFees::hasNewFees() > 0)
            state.SkipWithError("dishes were left unplaced");
        root.reset();
        bench::flushDeletes();
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    // A rate counter is divided by the measured time of all iterations, so one run's pages are
    // multiplied by the runs: 300 pages over 3 iterations count as 900.
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    // Steps restart at 0 in each iteration, so this is the last run's waiting alone: 200 steps
    // would show as 10 s.
    state.counters["prescribed_wait_s"] = steps * 0.05;
    platform::Animator::setInstant(false);
}
BENCHMARK(layOutANewMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
