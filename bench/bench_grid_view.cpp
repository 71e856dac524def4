// The page grid of the layout editor with 120 pages of 172 x 204.6 in a
// 588 x 748 view inside the terminal's window: loading it all again,
// scrolling one row (load, recycle, paint) and one drag step that exchanges
// two pages and relabels the grid, until it is painted.
#include "../tests/editor/FakeGridSource.h"
#include "editor/QvGridScrollArea.h"
#include "platform/Animator.h"
#include "platform/Scheduler.h"
#include "support/BenchMain.h"
#include "support/InputDriver.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using platform::Scheduler;

struct Grid {
    Grid() : source(119), grid(QRectF(0, 0, 588, 748), &bench::terminalWindow()) {
        grid.setSortingDelegate(&source);
        grid.setDataSource(&source);
        grid.show();
        settle();
    }
    void settle() {
        grid.layoutIfNeeded();
        Scheduler::advance(0);
        // The cells a reload dropped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QPointF centreOf(int position) const {
        const QPointF origin = grid.layoutStrategy()->originForItemAtPosition(position);
        return grid.scrollView()->fromContent(origin + QPointF(86, 120));
    }
    FakeGridSource source;
    QvGridView grid;
};

void reloadData(benchmark::State& state) {
    Grid g;
    for (auto _ : state) {
        g.grid.reloadData();
        g.settle();
    }
    state.SetItemsProcessed(state.iterations() * 120);
}
BENCHMARK(reloadData)->Unit(benchmark::kMillisecond);

void scrollOneRow(benchmark::State& state) {
    Grid g;
    const qreal row = 204.6 + 20;
    const qreal limit = g.grid.maxPossibleContentOffset().y();
    qreal y = 0;
    qreal direction = 1;
    for (auto _ : state) {
        if (y + direction * row > limit || y + direction * row < 0)
            direction = -direction;
        y += direction * row;
        g.grid.scrollView()->setContentOffset({0, y});
        Scheduler::advance(0);
        g.grid.repaint();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(scrollOneRow)->Unit(benchmark::kMillisecond);

void dragStepWithExchange(benchmark::State& state) {
    Grid g;
    InputDriver driver(&g.grid);
    QWidget* area = g.grid.scrollView()->viewport();
    driver.press(area, g.centreOf(0));
    driver.hold(0.3);
    driver.move(area, g.centreOf(0) + QPointF(0, 20));
    int target = 1;
    g.grid.repaint();
    for (auto _ : state) {
        driver.move(area, g.centreOf(target));
        g.grid.repaint();
        target = 1 - target;
    }
    driver.release(area, g.centreOf(target));
    state.SetItemsProcessed(int64_t(g.source.exchanges.size()));
    state.counters["exchanges"] = double(g.source.exchanges.size());
    // A drag step is one frame: the frame budget.
    bench::goalMs(state, 16);
}
BENCHMARK(dragStepWithExchange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Scheduler::useClock(Scheduler::ClockKind::Manual);
    platform::Animator::setInstant(true);
    return bench::runBenchmarks(argc, argv);
}
