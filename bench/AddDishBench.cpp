// One portion added from the menu book: from the order button's tap to the
// bill line stored and the book's badges and page redrawn, on the show-mode
// sample restaurant (seeded as the program seeds it) and the offscreen
// platform, without the fades. Goal: 50 ms or less. Reports adds per second.
#include "app/RootViewController.h"
#include "menubook/FlipperPage.h"
#include "platform/Animator.h"
#include "platform/RecordingMoviePlayer.h"
#include "platform/RecordingMusicPlayer.h"
#include "platform/Scheduler.h"
#include "platform/SecretStore.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using platform::Scheduler;

void addOnePortion(benchmark::State& state) {
    QTemporaryDir dir;
    platform::MemorySecretStore secrets;
    platform::SecretStore::setInstance(&secrets);
    platform::RecordingMusicPlayer::install();
    platform::RecordingMoviePlayer::install();
    bench::useFolder(dir.path(), true);
    Scheduler::useClock(Scheduler::ClockKind::Manual);
    platform::Animator::setInstant(true);
    {
        RootViewController root;
        root.resize(768, 1004);
        root.show();
        while (root.isSeeding())
            Scheduler::advance(0.05);
        root.nextPageFromFlipperSlide();

        // A dish that is added at once: no set meal, no amount keypad.
        QString code;
        for (const EFees& fees : DBFees::findAll()) {
            if (fees.paketFlag != "1" && fees.pluralFlag == "0") {
                code = fees.code;
                break;
            }
        }
        if (code.isEmpty() || !root.flipperPage()) {
            state.SkipWithError("the sample menu has no dish that is added at once");
        } else {
            const QString bill = DBSetting::find("已点菜品账单名称").value_or(QString());
            for (auto _ : state) {
                DBSetting::updateWithItem("当前选择菜品编号", code);
                root.clickfeesAddOrAlertFromFlipperPage();
                state.PauseTiming();
                DBChooseFees::deleteBillName(bill);
                state.ResumeTiming();
            }
            state.SetItemsProcessed(state.iterations());
        }
    }
    Scheduler::reset();
    platform::Animator::setInstant(false);
    platform::RecordingMoviePlayer::uninstall();
    platform::RecordingMusicPlayer::uninstall();
}
BENCHMARK(addOnePortion)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
