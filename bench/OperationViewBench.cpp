// What a waiter waits for on the table-operations panel with a menu of 3,000
// dishes: a form opened from the menu until it is drawn, and one keystroke
// in the dish pick list until the list is found again and drawn.
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "store/DBDesk.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"
#include "tables/OperationView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// 3,000 placed dishes, six to a page, with varied names and initials, and 300 tables.
class Restaurant {
public:
    Restaurant() {
        platform::Animator::setInstant(true);
        DBHelper::Transaction transaction;
        const QStringList names = {"红烧肉", "宫保鸡丁", "鱼香肉丝", "麻婆豆腐",   "清蒸鲈鱼",
                                   "回锅肉", "水煮牛肉", "干煸豆角", "酸辣土豆丝", "糖醋排骨"};
        const QStringList initials = {"HSR", "GBJD", "YXRS", "MPDF",  "QZLY",
                                      "HGR", "SZNR", "GBDJ", "SLTDS", "TCPG"};
        for (int i = 0; i < 3000; ++i) {
            EFees fees = bench::dish(10000 + i, QStringLiteral("T%1").arg(i % 12, 2, 10, QChar('0')),
                                     QString::number(1 + i / 6), 1 + i % 6);
            fees.name = QStringLiteral("%1%2").arg(names[i % names.size()]).arg(i / names.size());
            fees.shortening = initials[i % initials.size()] + QString::number(i / initials.size());
            DBFees::insert(fees);
        }
        for (int i = 0; i < 300; ++i) {
            EDesk desk;
            desk.code = QStringLiteral("T%1").arg(i, 3, 10, QChar('0'));
            desk.name = QStringLiteral("%1号桌").arg(i);
            desk.sortno = QString::number(i);
            DBDesk::insert(desk);
        }
        transaction.commit();
    }
    ~Restaurant() { platform::Animator::setInstant(false); }

    static std::unique_ptr<OperationView> panel() {
        auto view = std::make_unique<OperationView>(QRectF(0, 0, 768, 1004));
        view->initalizeViewsWithInterfaceOrientation(1);
        bench::showExposed(view.get());
        return view;
    }

private:
    bench::FreshTerminal m_terminal{false};
};

// From the menu button to the form drawn.
void openAForm(benchmark::State& state) {
    Restaurant restaurant;
    auto panel = Restaurant::panel();
    for (auto _ : state) {
        Q_EMIT panel->menuButton(1009)->touchUpInside();
        panel->repaint();
        state.PauseTiming();
        Q_EMIT panel->backButton()->touchUpInside();
        state.ResumeTiming();
    }
    bench::goalMs(state, 20);
}
BENCHMARK(openAForm)->Unit(benchmark::kMillisecond);

// One keystroke over 3,000 dishes, from the text changed to the pick list
// found and drawn: initials typed and taken back, a code.
void dishPickKeystroke(benchmark::State& state) {
    Restaurant restaurant;
    auto panel = Restaurant::panel();
    Q_EMIT panel->menuButton(1009)->touchUpInside();
    Q_EMIT panel->pickButton(OperationView::pickItemTag)->touchUpInside();
    const QStringList texts = {"g",  "gb", "gbj", "gb", "g",  "",    "s",  "sl", "slt",
                               "sl", "s",  "",    "2",  "21", "215", "21", "2",  ""};
    qsizetype k = 0;
    for (auto _ : state) {
        panel->selectfeesSearch()->setText(texts[k++ % texts.size()]);
        panel->selectFeesTableView()->repaint();
        benchmark::DoNotOptimize(panel->selectFeesCount());
        state.PauseTiming();
        bench::flushDeletes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 30);
}
BENCHMARK(dishPickKeystroke)->Unit(benchmark::kMillisecond);

// The worst case, for comparison: every keystroke finds the whole menu.
void dishPickKeystrokeWholeMenu(benchmark::State& state) {
    Restaurant restaurant;
    auto panel = Restaurant::panel();
    Q_EMIT panel->menuButton(1009)->touchUpInside();
    Q_EMIT panel->pickButton(OperationView::pickItemTag)->touchUpInside();
    const QStringList texts = {"1", "%"};
    qsizetype k = 0;
    for (auto _ : state) {
        panel->selectfeesSearch()->setText(texts[k++ % texts.size()]);
        panel->selectFeesTableView()->repaint();
        benchmark::DoNotOptimize(panel->selectFeesCount());
        state.PauseTiming();
        bench::flushDeletes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(dishPickKeystrokeWholeMenu)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
