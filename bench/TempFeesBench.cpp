// What a waiter waits for in the temporary-dish dialog of a large restaurant
// (200 temporary-dish templates, 60 categories): the dialog made, put in its
// popover and painted, and the template list after "选择".
#include "order/TempFeesPOPOViewController.h"
#include "platform/Popover.h"
#include "platform/TableView.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "store/DBTemFees.h"
#include "store/DBType.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

class Restaurant {
public:
    Restaurant() {
        DBHelper::Transaction transaction;
        for (int i = 0; i < 60; ++i)
            DBType::insert(
                {QString("T%1").arg(i, 2, 10, QChar('0')), QString("类别%1").arg(i), "", QString::number(i)});
        for (int i = 0; i < 200; ++i) {
            ETemFees fees;
            fees.code = QString("9%1").arg(i, 3, 10, QChar('0'));
            fees.temValue = QString("临时菜%1").arg(i);
            fees.temType = QString("T%1").arg(i % 60, 2, 10, QChar('0'));
            fees.price = QString::number(10 + i % 50);
            fees.unit = "份";
            fees.myid = QString::number(i + 1);
            fees.sortno = QString::number(i);
            DBTemFees::insert(fees);
        }
        // The dialog starts with the dish just made, found among them all.
        DBSetting::updateWithItem("新建临时菜名称", "临时菜199");
        transaction.commit();
    }

private:
    bench::FreshTerminal m_terminal{true};
};

// The dialog as the bill screen opens it, in a popover under "临时菜".
platform::Popover* openDialog() {
    auto* dialog = new TempFeesPOPOViewController;
    dialog->setAddOrAlert(TempFeesPOPOViewController::Add);
    dialog->initalizeViewsWithInterfaceOrientation(3);
    auto* popover = new platform::Popover(dialog, &bench::terminalWindow());
    dialog->setPopover(popover);
    popover->presentFromRect(QRectF(425, 0, 1, 54), &bench::terminalWindow());
    return popover;
}

// From the tap to the form painted.
void openTheDialog(benchmark::State& state) {
    Restaurant restaurant;
    bench::terminalWindow();
    for (auto _ : state) {
        platform::Popover* popover = openDialog();
        popover->repaint();
        benchmark::DoNotOptimize(popover);
        state.PauseTiming();
        delete popover;
        bench::flushDeletes();
        state.ResumeTiming();
    }
    bench::goalMs(state, 50);
}
BENCHMARK(openTheDialog)->Unit(benchmark::kMillisecond);

// From "选择" to the template list painted.
void openTheTemplateList(benchmark::State& state) {
    Restaurant restaurant;
    platform::Popover* popover = openDialog();
    auto* dialog = static_cast<TempFeesPOPOViewController*>(popover->content());
    for (auto _ : state) {
        dialog->selectTempName();
        popover->repaint();
        benchmark::DoNotOptimize(dialog->fessNameTableView());
    }
    state.SetItemsProcessed(state.iterations() * 200);
    bench::goalMs(state, 20);
    delete popover;
}
BENCHMARK(openTheTemplateList)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
