// The dish customisation screen for a dish with three lines on the bill,
// with 60 cooking methods in 8 types, 20 tastes and 10 requests in the
// database, offscreen, without the fades: opening it from the order button
// and a change of line tab, which saves, rewrites the dish's lines and shows
// the other line.
#include "app/RootViewController.h"
#include "order/CustomFeesView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/RecordingMusicPlayer.h"
#include "platform/Scheduler.h"
#include "platform/SecretStore.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBManufacture.h"
#include "store/DBManufactureType.h"
#include "store/DBRequest.h"
#include "store/DBRequestType.h"
#include "store/DBSetting.h"
#include "store/DBTaste.h"
#include "store/DBTasteType.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using platform::Scheduler;

void insertChoices() {
    for (int t = 1; t <= 8; ++t)
        DBManufactureType::insert(
            {QString::number(t), QStringLiteral("做法类%1").arg(t), "ZF", QString::number(t)});
    for (int m = 1; m <= 60; ++m)
        DBManufacture::insert({QStringLiteral("M%1").arg(m), QStringLiteral("做法%1").arg(m), "ZF", "0",
                               QString::number(m % 8 + 1), QString::number(m % 2), m % 3 ? "0" : "2",
                               QString::number(m)});
    for (int t = 1; t <= 2; ++t) {
        DBTasteType::insert(
            {QString::number(t), QStringLiteral("口味类%1").arg(t), "KW", "0", QString::number(t)});
        DBRequestType::insert(
            {QString::number(t), QStringLiteral("要求类%1").arg(t), "YQ", "1", QString::number(t)});
    }
    for (int k = 1; k <= 20; ++k)
        DBTaste::insert({QStringLiteral("K%1").arg(k), QStringLiteral("口味%1").arg(k), "KW",
                         QString::number(k % 2 + 1), QString::number(k)});
    for (int k = 1; k <= 10; ++k)
        DBRequest::insert({QStringLiteral("R%1").arg(k), QStringLiteral("要求%1").arg(k), "YQ",
                           QString::number(k % 2 + 1), QString::number(k)});
}

// A terminal in normal mode with a dish of three unit options and three
// lines on the current bill, selected; the root controller is shown upright.
class CustomFeesTerminal {
public:
    CustomFeesTerminal() {
        platform::SecretStore::setInstance(&m_secrets);
        platform::RecordingMusicPlayer::install();
        bench::freshTerminal(m_dir.path(), false);
        EFees fees = bench::dish(9000, "T1", "0", 0);
        fees.unit2 = "盘";
        fees.price2 = "58";
        fees.correspondCode2 = "C2";
        fees.unit3 = "例";
        fees.price3 = "28";
        fees.correspondCode3 = "C3";
        DBFees::insert(fees);
        insertChoices();
        for (const char* amount : {"1", "2", "3"})
            DBChooseFees::insert(DBChooseFees::newLineWithFees(fees, fees.price, amount, fees.price));
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        platform::Animator::setInstant(true);
        m_root = std::make_unique<RootViewController>();
        m_root->resize(768, 1004);
        bench::showExposed(m_root.get());
        DBSetting::updateWithItem("当前选择菜品编号", "9000");
        DBSetting::updateWithItem("当前选择已点菜品编号", "0");
    }
    ~CustomFeesTerminal() {
        m_root.reset();
        Scheduler::reset();
        platform::Animator::setInstant(false);
        platform::RecordingMusicPlayer::uninstall();
    }
    CustomFeesView* open() {
        m_root->clickfeesAddOrAlertFromFlipperPage();
        return m_root->screens().get<CustomFeesView>(Screen::customFeesView);
    }
    void close() {
        m_root->screens().remove(Screen::customFeesView);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The frame after a step: the screen, or what lies beneath it once it
    // has gone, drawn whole. The step's posted work is handled first and the
    // paint comes last, as the event loop does it: one frame, not the step's
    // own pending paint and a repaint after it.
    void redraw() {
        QWidget* open = m_root->screens().view(Screen::customFeesView);
        (open ? open : m_root.get())->update();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QTemporaryDir m_dir;
    platform::MemorySecretStore m_secrets;
    std::unique_ptr<RootViewController> m_root;
};

void openCustomFees(benchmark::State& state) {
    CustomFeesTerminal terminal;
    for (auto _ : state) {
        if (!terminal.open()) {
            state.SkipWithError("the customisation screen did not open");
            break;
        }
        terminal.redraw();
        state.PauseTiming();
        terminal.close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 50);
}
BENCHMARK(openCustomFees)->Unit(benchmark::kMillisecond);

// Each iteration selects the tab the last one left.
void changeTab(benchmark::State& state) {
    CustomFeesTerminal terminal;
    CustomFeesView* screen = terminal.open();
    if (!screen) {
        state.SkipWithError("the customisation screen did not open");
        return;
    }
    terminal.redraw();
    int next = 1;
    for (auto _ : state) {
        screen->selectChoose(screen->tabButton(next));
        terminal.redraw();
        next = 1 - next;
    }
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 30);
}
BENCHMARK(changeTab)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
