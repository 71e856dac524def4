// What a waiter waits for on the table board of a large restaurant (300
// tables in 6 areas and 6 statuses): the board built and first laid out, a
// filter change (counts and tiles anew), the rebuild after a status
// reload, a tile tap until its operations menu is drawn, and the whole-bill
// remark form with 60 remarks until it is drawn.
#include "platform/Button.h"
#include "platform/Paths.h"
#include "platform/SecretStore.h"
#include "platform/SettingsApp.h"
#include "store/DBAllRemark.h"
#include "store/DBDesk.h"
#include "store/DBDeskArea.h"
#include "store/DBDeskStatic.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"
#include "tables/DeskStatusView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class Restaurant {
public:
    Restaurant() {
        platform::SecretStore::setInstance(&m_secrets);
        bench::freshTerminal(m_dir.path(), true);
        DBDeskStatic::create();
        DBHelper::Transaction transaction;
        for (int a = 1; a <= 6; ++a)
            DBDeskArea::insert({QString("A%1").arg(a), QString("区域%1").arg(a), QString::number(a)});
        for (int i = 0; i < 300; ++i) {
            EDesk desk;
            desk.code = QString("T%1").arg(i, 3, 10, QChar('0'));
            desk.name = QString("%1号桌").arg(i);
            desk.area = QString("A%1").arg(i % 6 + 1);
            desk.deskStatic = QString::asprintf("%.2d", i % 6 + 1);
            desk.sortno = QString::number(i);
            DBDesk::insert(desk);
        }
        transaction.commit();
    }
    ~Restaurant() {
        DBHelper::close();
        platform::SecretStore::setInstance(nullptr);
    }
    static std::unique_ptr<DeskStatusView> board() {
        auto view = std::make_unique<DeskStatusView>(QRectF(0, 0, 768, 1004));
        view->initalizeViewsWithInterfaceOrientation(1);
        return view;
    }

private:
    QTemporaryDir m_dir;
    platform::MemorySecretStore m_secrets;
};

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void boardBuildAndFirstLayout(benchmark::State& state) {
    Restaurant restaurant;
    for (auto _ : state) {
        auto board = Restaurant::board();
        board->show();
        benchmark::DoNotOptimize(board.get());
    }
    state.SetItemsProcessed(state.iterations() * 300);
    bench::goalMs(state, 50);
}
BENCHMARK(boardBuildAndFirstLayout)->Unit(benchmark::kMillisecond);

// Goal: 30 ms or less; between all tables and one area, as a waiter taps.
void boardFilterChange(benchmark::State& state) {
    Restaurant restaurant;
    auto board = Restaurant::board();
    bench::showExposed(board.get());
    auto* all = qobject_cast<platform::Button*>(platform::View::viewWithTag(board.get(), 5001));
    auto* area = qobject_cast<platform::Button*>(platform::View::viewWithTag(board.get(), 5002));
    bool toArea = true;
    for (auto _ : state) {
        Q_EMIT(toArea ? area : all)->touchUpInside();
        toArea = !toArea;
        state.PauseTiming();
        flushDeletes();
        state.ResumeTiming();
    }
}
BENCHMARK(boardFilterChange)->Unit(benchmark::kMillisecond);

// Goal: 30 ms or less.
void boardRefreshForNet(benchmark::State& state) {
    Restaurant restaurant;
    auto board = Restaurant::board();
    bench::showExposed(board.get());
    for (auto _ : state) {
        board->refreshDeskViewForNet();
        state.PauseTiming();
        flushDeletes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(boardRefreshForNet)->Unit(benchmark::kMillisecond);

// Goal: 16 ms or less, from the tap to the menu painted.
void tileTapToOperationsMenu(benchmark::State& state) {
    Restaurant restaurant;
    auto board = Restaurant::board();
    bench::showExposed(board.get());
    for (auto _ : state) {
        board->clickFromDeskStatusItemWithIndex(7);
        board->opeAlertView()->repaint();
        state.PauseTiming();
        board->closeOpeListClick();
        flushDeletes();
        state.ResumeTiming();
    }
}
BENCHMARK(tileTapToOperationsMenu)->Unit(benchmark::kMillisecond);

// Goal: 30 ms or less, from the entry to the form painted.
void remarkFormWithSixtyRemarks(benchmark::State& state) {
    Restaurant restaurant;
    for (int i = 0; i < 60; ++i)
        DBAllRemark::insert({QString::asprintf("%02d", i), QString("备注%1").arg(i), QString::number(i)});
    auto board = Restaurant::board();
    bench::showExposed(board.get());
    DBSetting::updateWithItem("当前选择的桌台编号", "T007");
    for (auto _ : state) {
        board->opeListClick(7006);
        board->remarkDeskView()->repaint();
        state.PauseTiming();
        board->backRemarkDesk();
        flushDeletes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(remarkFormWithSixtyRemarks)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
