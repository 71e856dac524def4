// What a waiter waits for in the send dialog of a large restaurant (300
// tables, 30 whole-bill remarks): the dialog made, laid out and painted, and
// the table picker's list after each keystroke of the search.
#include "order/SendBillPOPOViewController.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "store/DBAllRemark.h"
#include "store/DBDesk.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// 300 tables, 30 whole-bill remarks, a logged-in waiter and a remembered table.
class Restaurant {
public:
    Restaurant() {
        DBHelper::Transaction transaction;
        for (int i = 0; i < 300; ++i) {
            EDesk desk;
            desk.code = QString::number(100 + i);
            desk.name = QString("%1号桌").arg(i);
            desk.shortening = QString("ZH%1").arg(i);
            desk.sortno = QString::number(i);
            DBDesk::insert(desk);
        }
        for (int i = 0; i < 30; ++i)
            DBAllRemark::insert({QString::asprintf("%02d", i), QString("备注%1").arg(i), QString::number(i)});
        DBSetting::updateWithItem("系统用户编号", "007");
        DBSetting::updateWithItem("记忆餐台号", "150");
        transaction.commit();
    }

private:
    bench::FreshTerminal m_terminal{true};
};

// From the send button's tap to the form painted.
void openTheDialog(benchmark::State& state) {
    Restaurant restaurant;
    bench::terminalWindow();
    for (auto _ : state) {
        auto dialog = std::make_unique<SendBillPOPOViewController>(&bench::terminalWindow());
        dialog->show();
        dialog->repaint();
        benchmark::DoNotOptimize(dialog.get());
        state.PauseTiming();
        dialog.reset();
        bench::flushDeletes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 300);
    bench::goalMs(state, 50);
}
BENCHMARK(openTheDialog)->Unit(benchmark::kMillisecond);

// One keystroke: "1", "12", "1", "" and so on, each list reloaded and
// painted.
void pickerSearchKeystroke(benchmark::State& state) {
    Restaurant restaurant;
    auto dialog = std::make_unique<SendBillPOPOViewController>(&bench::terminalWindow());
    dialog->show();
    dialog->selectdeskok();
    const QStringList texts = {"1", "12", "1", "", "z", "zh", "zh2", "zh", "z", ""};
    qsizetype k = 0;
    for (auto _ : state) {
        dialog->feesSearch()->setText(texts[k++ % texts.size()]);
        dialog->deskTable()->repaint();
        benchmark::DoNotOptimize(dialog->deskArray().size());
    }
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 5);
}
BENCHMARK(pickerSearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
