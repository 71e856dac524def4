// The bill screen as a waiter meets it on a full table: 50 ordinary lines in
// five categories and 5 set meals of 4 members each, on the offscreen
// platform: the screen made, filled and painted, and a row tap (the expanded
// row rebuilt, the list reloaded and painted).
#include "order/ChooseFeesView.h"
#include "platform/TableView.h"
#include "store/DBChooseFees.h"
#include "store/DBHelper.h"
#include "store/DBPackageSelected.h"
#include "store/DBServingMode.h"
#include "store/DBType.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

EChooseFees line(int i, const QString& typeCode) {
    EChooseFees r;
    r.feesCode = QString::number(1000 + i);
    r.feesName = QStringLiteral("菜品%1").arg(i);
    r.unit = QStringLiteral("份");
    r.price = QStringLiteral("12.5");
    r.amount = QString::number(1 + i % 3);
    r.money = QStringLiteral("25");
    r.quantity = i % 4 == 0 ? QStringLiteral("2") : QStringLiteral("0");
    r.servingMode = i % 5 == 0 ? QStringLiteral("S1") : QString();
    r.remark = i % 6 == 0 ? QStringLiteral("少辣") : QString();
    r.discount = QStringLiteral("10");
    r.typeCode = typeCode;
    r.tempFeesFlag = QStringLiteral("0");
    r.changeFlag = i % 7 == 0 ? QStringLiteral("1") : QStringLiteral("0");
    r.handselFlag = r.paketFlag = QStringLiteral("0");
    r.billName = QStringLiteral("临时账单");
    return r;
}

// Builds the bill once per benchmark. The terminal member is constructed before the constructor
// body runs, so the store is ready for the first insert, and it goes only when this object does.
class FullTable {
public:
    FullTable() {
        DBHelper::Transaction transaction;
        // Gives the code "S1", which line() puts on every fifth line, an entry in the serving mode
        // table.
        DBServingMode::insert({"S1", "叫起", "1"});
        for (int t = 0; t < 5; ++t)
            DBType::insert(
                {QStringLiteral("T%1").arg(t), QStringLiteral("类别%1").arg(t), "", QString::number(t)});
        // The category is i % 5, the same remainder that sets the serving mode, so all ten lines
        // with "S1" fall into T0 and the other categories have none among their ordinary lines.
        for (int i = 0; i < 50; ++i)
            DBChooseFees::insert(line(i, QStringLiteral("T%1").arg(i % 5)));
        // One set meal per category, which brings each to eleven lines. Numbers from 100 up give
        // the codes 1100 to 1104, clear of the ordinary 1000 to 1049.
        for (int p = 0; p < 5; ++p) {
            EChooseFees setMeal = line(100 + p, QStringLiteral("T%1").arg(p));
            setMeal.paketFlag = QStringLiteral("1");
            setMeal.paketCode = setMeal.feesCode;
            // The meal has to be stored before its members are made, because they refer to it by
            // the id this insert returns. A failed insert leaves that id empty.
            const QString id = DBChooseFees::insert(setMeal).value_or(QString());
            QList<EPackageSelected> members;
            for (int k = 0; k < 4; ++k) {
                EPackageSelected m;
                m.billId = setMeal.billName;
                m.packetAmount = QStringLiteral("1");
                m.packetId = id;
                m.packetCode = setMeal.feesCode;
                m.feesGroup = QString::number(k);
                m.feesOrder = QStringLiteral("0");
                // Ten codes are set apart for each meal, so members of different meals never share
                // one: p = 3, k = 2 gives "2032".
                m.feesCode = QString::number(2000 + 10 * p + k);
                m.feesName = QStringLiteral("成员%1").arg(k);
                m.feesAmount = QStringLiteral("1");
                m.feesUnit = QStringLiteral("份");
                members << m;
            }
            DBPackageSelected::replaceWithBillName(setMeal.billName, id, members);
        }
        transaction.commit();
    }

private:
    bench::FreshTerminal m_terminal{false};
};

// All of these steps are timed in openTheBillScreen, while tapARow runs them once as set-up. The
// screen must be shown before the repaint, since a hidden widget is not painted.
std::unique_ptr<ChooseFeesView> openScreen() {
    auto screen = std::make_unique<ChooseFeesView>(QRectF(0, 0, 1024, 748), &bench::terminalWindow());
    screen->initalizeViewsWithInterfaceOrientation(3);
    screen->show();
    screen->repaint();
    return screen;
}

void openTheBillScreen(benchmark::State& state) {
    FullTable table;
    // Asked for once before the loop, so that any cost of its first use stays out of the first
    // iteration.
    bench::terminalWindow();
    for (auto _ : state) {
        auto screen = openScreen();
        benchmark::DoNotOptimize(screen.get());
        // Taking the screen down is not timed. It is still done in every iteration, so that the
        // next one starts without an old screen in the window.
        state.PauseTiming();
        screen.reset();
        bench::flushDeletes();
        state.ResumeTiming();
    }
    bench::goalMs(state, 50);
}
BENCHMARK(openTheBillScreen)->Unit(benchmark::kMillisecond);

// Taps alternate between an ordinary line and a set meal, each expanding its
// row and collapsing the one before.
void tapARow(benchmark::State& state) {
    FullTable table;
    auto screen = openScreen();
    platform::TableView* list = screen->chooseTableView();
    // Section first, then row, both from 0. Each category has ten ordinary lines, rows 0 to 9, so
    // row 10 of the second is its set meal.
    const platform::IndexPath rows[] = {{0, 3}, {1, 10}};
    int k = 0;
    for (auto _ : state) {
        screen->didSelectRowAtIndexPath(list, rows[k++ % 2]);
        screen->repaint();
        // Timed along with the tap, so removing the widgets of the previously expanded row counts
        // towards its cost.
        bench::flushDeletes();
    }
    bench::goalMs(state, 30);
}
BENCHMARK(tapARow)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
