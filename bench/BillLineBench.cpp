// The bill screen's line actions and saved bills as a waiter meets them on a
// full table: one portion more on a line of a 50-line bill, and the load
// dialog opened over 50 saved bills, on the offscreen platform: ＋1 (line
// written, sections rebuilt, list reloaded and painted) and the load dialog
// made, presented and painted.
#include "order/ChooseFeesView.h"
#include "platform/Popover.h"
#include "platform/TableView.h"
#include "store/DBChooseFees.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "store/DBType.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Only code, name and amount depend on i; the amount cycles through 1, 2 and 3. For i = 4 the line
// has code "1004" and amount "2". The caller chooses category and bill, so the same i can appear
// on several bills.
EChooseFees line(int i, const QString& typeCode, const QString& bill) {
    EChooseFees r;
    r.feesCode = QString::number(1000 + i);
    r.feesName = QStringLiteral("菜品%1").arg(i);
    r.unit = QStringLiteral("份");
    r.price = QStringLiteral("12.5");
    r.amount = QString::number(1 + i % 3);
    r.money = QStringLiteral("25");
    r.quantity = QStringLiteral("0");
    r.discount = QStringLiteral("10");
    r.typeCode = typeCode;
    r.tempFeesFlag = QStringLiteral("0");
    r.changeFlag = QStringLiteral("1");
    r.handselFlag = r.paketFlag = QStringLiteral("0");
    r.billName = bill;
    return r;
}

// Fills the store for one benchmark. The terminal is a member, so it exists before the constructor
// body writes the first row and lasts as long as this object. Declare it before the screen, so
// that the screen is destroyed first.
class Bills {
public:
    explicit Bills(int savedBills) {
        DBHelper::Transaction transaction;
        for (int t = 0; t < 5; ++t)
            DBType::insert(
                {QStringLiteral("T%1").arg(t), QStringLiteral("类别%1").arg(t), "", QString::number(t)});
        // The open bill: i % 5 deals the 50 lines out evenly, ten to each of the five categories.
        for (int i = 0; i < 50; ++i)
            DBChooseFees::insert(line(i, QStringLiteral("T%1").arg(i % 5), QStringLiteral("临时账单")));
        // Saved bills have three lines each and repeat the codes 1000 to 1002, so only the bill
        // name tells them apart. With 50 saved bills the table holds 50 + 150 = 200 lines.
        for (int b = 0; b < savedBills; ++b) {
            for (int i = 0; i < 3; ++i)
                DBChooseFees::insert(
                    line(i, QStringLiteral("T%1").arg(i % 5), QStringLiteral("餐台%1").arg(b)));
        }
        transaction.commit();
    }

private:
    bench::FreshTerminal m_terminal{false};
};

// The screen has both a parent window and a unique_ptr. Deleting it through the pointer takes it
// out of the window's children, so it is not deleted twice as long as it goes before the window.
// The repaint after show puts the first paint into the set-up.
std::unique_ptr<ChooseFeesView> openScreen() {
    auto screen = std::make_unique<ChooseFeesView>(QRectF(0, 0, 1024, 748), &bench::terminalWindow());
    screen->initalizeViewsWithInterfaceOrientation(3);
    screen->show();
    screen->repaint();
    return screen;
}

void addOnePortion(benchmark::State& state) {
    Bills bills(0);
    auto screen = openScreen();
    // The add call below names no line, so a row is selected first: the fifth of the third
    // category. Every iteration then adds to that same line, and its amount is not put back
    // between them.
    screen->didSelectRowAtIndexPath(screen->chooseTableView(), {2, 4});
    for (auto _ : state) {
        screen->amountAddChooseFeesHight();
        screen->repaint();
        // Inside the timed part on purpose of the measure: clearing away what a step replaced
        // belongs to its cost, and nothing piles up for later iterations.
        bench::flushDeletes();
    }
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 30);
}
BENCHMARK(addOnePortion)->Unit(benchmark::kMillisecond);

void openTheLoadDialog(benchmark::State& state) {
    Bills bills(50);
    auto screen = openScreen();
    for (auto _ : state) {
        screen->pickBillClick();
        // Paints the window that holds the screen, not the screen alone as addOnePortion does, so
        // that the dialog is part of the measured frame.
        bench::terminalWindow().repaint();
        state.PauseTiming();
        if (!screen->popoverController() || !screen->popoverController()->isPresented())
            state.SkipWithError("the load dialog did not open");
        bench::flushDeletes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 30);
}
BENCHMARK(openTheLoadDialog)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
