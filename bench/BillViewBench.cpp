// The table board's bill view over a large bill (200 lines in 30
// categories): opening it on the query's answer until it is painted, and a
// pick or a return-amount step with the redraw that follows.
#include "platform/Button.h"
#include "platform/TableView.h"
#include "store/DBHelper.h"
#include "store/DBInquireChooseFees.h"
#include "store/DBSetting.h"
#include "store/DBType.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"
#include "tables/DeskStatusView.h"
#include "tables/InquireChooseFeesCell.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Writes the bill's lines straight into the store, so the benchmarks need no query to fetch them.
// The terminal member is set up before the constructor body uses the store.
class LargeBill {
public:
    LargeBill() {
        DBHelper::Transaction transaction;
        for (int t = 0; t < 30; ++t)
            DBType::insert(
                {QString::asprintf("T%02d", t), QString("类别%1").arg(t), "B1", QString::number(t)});
        for (int i = 0; i < 200; ++i) {
            EInquireChooseFees line;
            line.feesCode = QString::asprintf("D%03d", i);
            line.feesName = QString("菜品%1").arg(i);
            line.feesType = QString::asprintf("T%02d", i % 30);
            line.unit = "份";
            line.price = "28.00";
            line.amount = i % 3 ? "2" : "1.5";
            line.quantity = i % 4 ? "0" : "2";
            line.money = "56.00";
            line.backFeesAmount = "0";
            line.backFeesQuantity = "0";
            DBInquireChooseFees::insert(line);
        }
        DBSetting::updateWithItem("当前选择的桌台编号", "T001");
        transaction.commit();
    }

private:
    bench::FreshTerminal m_terminal{false};
};

// The board is a window of its own, owned by the returned pointer alone. It is shown here because
// the repaints being measured do nothing on a hidden widget.
std::unique_ptr<DeskStatusView> shownBoard() {
    auto board = std::make_unique<DeskStatusView>(QRectF(0, 0, 768, 1004));
    board->initalizeViewsWithInterfaceOrientation(1);
    bench::showExposed(board.get());
    return board;
}

// From the answer to the view painted.
void billViewOpen(benchmark::State& state) {
    LargeBill bill;
    auto board = shownBoard();
    const int mode = int(state.range(0));
    for (auto _ : state) {
        // The mode is chosen before the answer is handed over, and both calls are timed. The
        // answer handler is called directly, with the lines already stored.
        board->opeListClick(mode);
        board->fullDataWithSender("CXZD", true, QString());
        board->billDeskView()->repaint();
        state.PauseTiming();
        // Leaves the bill view outside the timing, so that each iteration opens it anew.
        board->backButtonClick();
        bench::flushDeletes();
        state.ResumeTiming();
    }
    // Counts bill lines, not openings; the 200 must follow the number of lines LargeBill inserts.
    state.SetItemsProcessed(state.iterations() * 200);
    bench::goalMs(state, 50);
}
BENCHMARK(billViewOpen)
    ->Arg(DeskStatusView::returnMode)
    ->Arg(DeskStatusView::queryMode)
    ->Unit(benchmark::kMillisecond);

// From the tap to the rows painted.
void billViewPickAndStep(benchmark::State& state) {
    LargeBill bill;
    auto board = shownBoard();
    board->opeListClick(DeskStatusView::returnMode);
    board->fullDataWithSender("CXZD", true, QString());
    // Fetched once and pressed in every iteration, so this cell has to stay the one in the list
    // across the redraws.
    auto* cell =
        qobject_cast<InquireChooseFeesCell*>(board->showBillTableView()->cellForRowAtIndexPath({0, 0}));
    // Starts with a pick, so the first amount step acts after one. The two taps then alternate,
    // and the reported time is the average of both kinds.
    bool pick = true;
    for (auto _ : state) {
        if (pick)
            Q_EMIT cell->pickButton()->touchUpInside();
        else
            Q_EMIT cell->amountSubButton()->touchUpInside();
        pick = !pick;
        board->billDeskView()->repaint();
    }
    bench::goalMs(state, 16);
}
BENCHMARK(billViewPickAndStep)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
