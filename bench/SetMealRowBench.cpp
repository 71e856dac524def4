// The set-meal rows and the customisation choice row as the bill screen and
// the customisation lists make them: a new row for every display. On the
// offscreen platform: one expanded set-meal row with five members built, fed
// and laid out; one choice row filled.
#include "order/ChoosePackageHightCell.h"
#include "order/ChoosePackageHightDelegate.h"
#include "order/CustomCell.h"
#include "platform/View.h"
#include "store/DBServingMode.h"
#include "store/EChooseFees.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Does nothing in all eight callbacks, so anything a row reports to its delegate while being
// measured adds no work on a bill.
class IdleLineDelegate : public ChoosePackageHightDelegate {
public:
    void deleteChooseFeesHight() override {}
    void alertChooseFeesHight() override {}
    void amountAddChooseFeesHight() override {}
    void amountSubChooseFeesHight() override {}
    void servingModeChooseFeesHight() override {}
    void quantityChooseFeesHight() override {}
    void handselChooseFeesHight() override {}
    void changeChooseFeesHight() override {}
};

// Builds a new row in each iteration and destroys it at the closing brace, so the time covers
// teardown as well as building and feeding. The folder, the line and the members are made once,
// outside the timing.
void expandedSetMealRow(benchmark::State& state) {
    QTemporaryDir dir;
    bench::freshTerminal(dir.path(), false);
    // The line's servingMode below names this S1 record, so the code must stay the same in both
    // places.
    DBServingMode::insert({"S1", "叫起", "1"});
    EChooseFees line;
    line.code = "7";
    line.feesCode = "P1";
    line.feesName = "双人套餐";
    line.unit = "份";
    line.price = "88";
    line.amount = "2";
    line.money = "176";
    line.quantity = "3";
    line.servingMode = "S1";
    line.changeFlag = "1";
    QList<EPackageSelected> members;
    for (int k = 0; k < 5; ++k) {
        EPackageSelected m;
        m.feesName = QStringLiteral("菜%1").arg(k);
        m.feesAmount = "1.5";
        m.feesUnit = "份";
        members << m;
    }
    // Declared outside the loop so that it outlives each row that holds its address.
    IdleLineDelegate delegate;
    for (auto _ : state) {
        ChoosePackageHightCell row;
        row.setChooseFeesHightDelegate(&delegate);
        row.setEChooseFees(line);
        row.setInterfaceOrientation(3);
        row.setPackageSelectedArray(members);
        // The frame comes last, when the line, the orientation and the five members are already in
        // the row.
        platform::View::setFrame(&row, QRectF(0, 0, 1024, 250));
        benchmark::DoNotOptimize(row.packageSelectedArray().size());
    }
    state.SetItemsProcessed(state.iterations());
    // The goal is in milliseconds but the report in microseconds: 1 here reads as 1000 there.
    bench::goalMs(state, 1);
}
BENCHMARK(expandedSetMealRow)->Unit(benchmark::kMicrosecond);

// Refills a single row made before the timing starts, so construction is left out.
void choiceRowFill(benchmark::State& state) {
    CustomCell row("CustomCell");
    platform::View::setFrame(&row, QRectF(0, 0, 500, 50));
    int selected = 0;
    for (auto _ : state) {
        row.resetLabel1("红烧", "每份加价¥2", "", selected, false);
        // Flips between 0 and 1, so successive fills alternate between unselected and selected
        // instead of repeating the same state.
        selected ^= 1;
    }
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 0.2);
}
BENCHMARK(choiceRowFill)->Unit(benchmark::kMicrosecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
