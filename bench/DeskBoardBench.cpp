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
            desk.code = code(i);
            desk.name = QString("%1号桌").arg(i);
            desk.area = QString("A%1").arg(i % 6 + 1);
            desk.deskStatic = status(i, 0);
            desk.sortno = QString::number(i);
            DBDesk::insert(desk);
        }
        transaction.commit();
    }
    // A status reload as the POS server sends it: every table moves on to
    // the next status.
    void nextStatuses() {
        ++m_reload;
        DBHelper::Transaction transaction;
        for (int i = 0; i < 300; ++i)
            DBDesk::updataDeskCode(code(i), status(i, m_reload));
        transaction.commit();
    }
    ~Restaurant() {
        DBHelper::close();
        platform::SecretStore::setInstance(nullptr);
    }
    // The board as the terminal opens it in portrait: inside its window,
    // turned to 768 x 1004, exposed, so every repaint() paints.
    static std::unique_ptr<DeskStatusView> board() {
        auto view = std::make_unique<DeskStatusView>(QRectF(0, 0, 768, 1004), &portraitWindow());
        view->initalizeViewsWithInterfaceOrientation(1);
        view->show();
        return view;
    }
    static QWidget& portraitWindow() {
        QWidget& window = bench::terminalWindow();
        if (window.size() != QSize(768, 1004)) {
            window.resize(768, 1004);
            QCoreApplication::processEvents();
        }
        return window;
    }

private:
    static QString code(int i) { return QString("T%1").arg(i, 3, 10, QChar('0')); }
    static QString status(int i, int reload) { return QString::asprintf("%.2d", (i + reload) % 6 + 1); }

    int m_reload = 0;
    QTemporaryDir m_dir;
    platform::MemorySecretStore m_secrets;
};

// The frame after a change, as the event loop makes it: first the events
// the change posted (the new views' polish requests, their deferred
// updates, layout requests), then the paint, then whatever is left.
void paintFrame(QWidget* widget) {
    for (QEvent::Type type : {QEvent::PolishRequest, QEvent::UpdateLater, QEvent::LayoutRequest})
        QCoreApplication::sendPostedEvents(nullptr, type);
    widget->repaint();
    QCoreApplication::sendPostedEvents();
}

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From nothing to the board's first frame painted.
void boardBuildAndFirstLayout(benchmark::State& state) {
    Restaurant restaurant;
    paintFrame(&Restaurant::portraitWindow());
    for (auto _ : state) {
        auto board = Restaurant::board();
        paintFrame(board.get());
        state.PauseTiming();
        board.reset();
        flushDeletes();
        paintFrame(&Restaurant::portraitWindow());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 300);
    bench::goalMs(state, 50);
}
BENCHMARK(boardBuildAndFirstLayout)->Unit(benchmark::kMillisecond);

// Between all tables and one area, as a waiter taps, until the board is
// painted again.
void boardFilterChange(benchmark::State& state) {
    Restaurant restaurant;
    auto board = Restaurant::board();
    paintFrame(board.get());
    auto* all = qobject_cast<platform::Button*>(platform::View::viewWithTag(board.get(), 5001));
    auto* area = qobject_cast<platform::Button*>(platform::View::viewWithTag(board.get(), 5002));
    bool toArea = true;
    for (auto _ : state) {
        Q_EMIT(toArea ? area : all)->touchUpInside();
        paintFrame(board.get());
        toArea = !toArea;
        state.PauseTiming();
        flushDeletes();
        state.ResumeTiming();
    }
    bench::goalMs(state, 30);
}
BENCHMARK(boardFilterChange)->Unit(benchmark::kMillisecond);

// Fresh statuses stored: the tiles made anew until the board is painted.
void boardRefreshForNet(benchmark::State& state) {
    Restaurant restaurant;
    auto board = Restaurant::board();
    paintFrame(board.get());
    for (auto _ : state) {
        state.PauseTiming();
        restaurant.nextStatuses();
        state.ResumeTiming();
        board->refreshDeskViewForNet();
        paintFrame(board.get());
        state.PauseTiming();
        flushDeletes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 300);
    bench::goalMs(state, 30);
}
BENCHMARK(boardRefreshForNet)->Unit(benchmark::kMillisecond);

// From the tap to the menu painted.
void tileTapToOperationsMenu(benchmark::State& state) {
    Restaurant restaurant;
    auto board = Restaurant::board();
    paintFrame(board.get());
    for (auto _ : state) {
        board->clickFromDeskStatusItemWithIndex(7);
        paintFrame(board->opeAlertView());
        state.PauseTiming();
        board->closeOpeListClick();
        flushDeletes();
        paintFrame(board.get());
        state.ResumeTiming();
    }
    bench::goalMs(state, 16);
}
BENCHMARK(tileTapToOperationsMenu)->Unit(benchmark::kMillisecond);

// From the entry to the form painted.
void remarkFormWithSixtyRemarks(benchmark::State& state) {
    Restaurant restaurant;
    for (int i = 0; i < 60; ++i)
        DBAllRemark::insert({QString::asprintf("%02d", i), QString("备注%1").arg(i), QString::number(i)});
    auto board = Restaurant::board();
    paintFrame(board.get());
    DBSetting::updateWithItem("当前选择的桌台编号", "T007");
    for (auto _ : state) {
        board->opeListClick(7006);
        paintFrame(board->remarkDeskView());
        state.PauseTiming();
        board->backRemarkDesk();
        flushDeletes();
        paintFrame(board.get());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 60);
    bench::goalMs(state, 30);
}
BENCHMARK(remarkFormWithSixtyRemarks)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
