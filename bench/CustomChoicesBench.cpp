// The choice panels of the dish customisation screen over 500 cooking methods
// in 10 types, offscreen: a keystroke in the method search to the redrawn
// search list, a tap on a method row to the redrawn list, and a switch
// between two panels with its commits.
#include "order/CustomFeesView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/RecordingMusicPlayer.h"
#include "platform/Scheduler.h"
#include "platform/SecretStore.h"
#include "platform/TableView.h"
#include "platform/TextView.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBManufacture.h"
#include "store/DBManufactureType.h"
#include "store/DBSetting.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using platform::Scheduler;

class ChoicesTerminal {
public:
    ChoicesTerminal() {
        platform::SecretStore::setInstance(&m_secrets);
        platform::RecordingMusicPlayer::install();
        bench::freshTerminal(m_dir.path(), false);
        EFees fees = bench::dish(9000, "T1", "0", 0);
        fees.remarkZY = "M1,M2,M3";
        DBFees::insert(fees);
        for (int t = 1; t <= 10; ++t)
            DBManufactureType::insert(
                {QString::number(t), QStringLiteral("做法类%1").arg(t), "ZF", QString::number(t)});
        // Every mnemonic holds "zf", so a search finds all 500.
        for (int m = 1; m <= 500; ++m)
            DBManufacture::insert({QStringLiteral("M%1").arg(m), QStringLiteral("做法%1").arg(m),
                                   QStringLiteral("zf%1").arg(m), "0", QString::number(m % 10 + 1),
                                   QString::number(m % 2), m % 3 ? "0" : "2", QString::number(m)});
        DBChooseFees::insert(DBChooseFees::newLineWithFees(fees, fees.price, "2", fees.price));
        DBSetting::updateWithItem("当前选择菜品编号", "9000");
        DBSetting::updateWithItem("当前选择已点菜品编号", "0");
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        platform::Animator::setInstant(true);
        screen = std::make_unique<CustomFeesView>(QRectF(0, 0, 768, 1004));
        screen->initalizeViewsWithInterfaceOrientation(1);
        bench::showExposed(screen.get());
        screen->buttonClick(screen->tabBarButton(1));
        redraw();
    }
    ~ChoicesTerminal() {
        screen.reset();
        Scheduler::reset();
        platform::Animator::setInstant(false);
        platform::RecordingMusicPlayer::uninstall();
    }
    // The frame after a step, drawn whole: the step's posted work is handled
    // first and the paint comes last, as the event loop does it (one frame,
    // not the step's own pending paint and a repaint after it).
    void redraw() {
        screen->update();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<CustomFeesView> screen;

private:
    QTemporaryDir m_dir;
    platform::MemorySecretStore m_secrets;
};

// Alternates "zf" and "zf1", each a keystroke that rebuilds the list.
void searchKeystroke(benchmark::State& state) {
    ChoicesTerminal terminal;
    platform::TextView* box = terminal.screen->zuofaFindTextView();
    int next = 0;
    for (auto _ : state) {
        const QString text = next ? QStringLiteral("zf1") : QStringLiteral("zf");
        box->setText(text);
        Q_EMIT box->textEdited(text);
        terminal.redraw();
        next = 1 - next;
    }
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 5);
}
BENCHMARK(searchKeystroke)->Unit(benchmark::kMillisecond);

void tapMethod(benchmark::State& state) {
    ChoicesTerminal terminal;
    CustomFeesView* screen = terminal.screen.get();
    screen->didSelectRowAtIndexPath(screen->zuofaleibieTableView(), {0, 1});
    terminal.redraw();
    for (auto _ : state) {
        screen->didSelectRowAtIndexPath(screen->zuofaTableView(), {0, 3});
        terminal.redraw();
    }
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 10);
}
BENCHMARK(tapMethod)->Unit(benchmark::kMillisecond);

// Between the methods and the serving mode, a method list open each time.
void switchPanel(benchmark::State& state) {
    ChoicesTerminal terminal;
    CustomFeesView* screen = terminal.screen.get();
    int next = 2;
    for (auto _ : state) {
        state.PauseTiming();
        if (next == 2) {
            screen->didSelectRowAtIndexPath(screen->zuofaleibieTableView(), {0, 1});
            screen->didSelectRowAtIndexPath(screen->zuofaTableView(), {0, 0});
            terminal.redraw();
        }
        state.ResumeTiming();
        screen->buttonClick(screen->tabBarButton(next));
        terminal.redraw();
        next = next == 2 ? 1 : 2;
    }
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 20);
}
BENCHMARK(switchPanel)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
