// What the show-mode seeding itself costs: the whole chain from an empty
// folder to the cover. The chain runs on the manual clock, which skips its
// waits; the waits it would spend on a device are reported apart (waits_s),
// and the work is split by phase: the tables (steps 1 to 12), copying the
// sample files (13 to 23), fitting the pictures, and the page thumbnails.
#include "app/RootViewController.h"
#include "app/ShowDataSeeder.h"
#include "platform/Animator.h"
#include "platform/Paths.h"
#include "platform/RecordingMusicPlayer.h"
#include "platform/Scheduler.h"
#include "platform/SecretStore.h"
#include "platform/SettingsApp.h"
#include "store/DBHelper.h"
#include "support/BenchFolder.h"
#include "support/BenchGoal.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using platform::Scheduler;

ShowDataSeeder* seeding() {
    return ShowDataSeeder::runningOn(DBHelper::databasePath());
}

// Runs the manual clock until done() holds; returns the milliseconds of work.
double runUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done())
        Scheduler::advance(0.01);
    return timer.nsecsElapsed() / 1e6;
}

void seedSampleRestaurant(benchmark::State& state) {
    platform::MemorySecretStore secrets;
    platform::SecretStore::setInstance(&secrets);
    platform::RecordingMusicPlayer::install();
    platform::Animator::setInstant(true);
    double tables = 0, files = 0, pictures = 0, thumbnails = 0, waits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        bench::useFolder(dir.path(), true);
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        state.ResumeTiming();

        QElapsedTimer start;
        start.start();
        RootViewController root;
        tables += start.nsecsElapsed() / 1e6;
        tables += runUntil([] { return seeding()->createSubShowIndex() >= 13; });
        files += runUntil([] { return seeding()->resetImageGroupNumber() >= 1; });
        pictures += runUntil([] {
            const ShowDataSeeder* s = seeding();
            return s->resetImageGroupNumber() == 3 && s->resetImageIndex() == s->resetImageCount();
        });
        thumbnails += runUntil([&root] { return root.flipperSlide() != nullptr; });
        waits += Scheduler::manualNow();

        state.PauseTiming();
        DBHelper::close();
        state.ResumeTiming();
    }
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["tables_ms"] = benchmark::Counter(tables, average);
    state.counters["files_ms"] = benchmark::Counter(files, average);
    state.counters["pictures_ms"] = benchmark::Counter(pictures, average);
    state.counters["thumbnails_ms"] = benchmark::Counter(thumbnails, average);
    state.counters["waits_s"] = benchmark::Counter(waits, average);
    // The seeding's own work: the chain on the manual clock spends none of its waits.
    state.counters["own_s"] = benchmark::Counter((tables + files + pictures + thumbnails) / 1e3, average);
    bench::goal(state, "own_s", bench::atMost(1.0));
    Scheduler::reset();
    platform::RecordingMusicPlayer::uninstall();
    platform::SecretStore::setInstance(nullptr);
}
BENCHMARK(seedSampleRestaurant)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
