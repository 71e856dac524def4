// What a waiter waits for in two server operations of the controller: the
// show-mode table refresh of a large restaurant (every table drawn anew and
// written in one transaction), and the login panel from the tap to its first
// painted frame.
#include "app/LoginView.h"
#include "app/RootViewController.h"
#include "platform/Paths.h"
#include "platform/RecordingMusicPlayer.h"
#include "platform/SecretStore.h"
#include "platform/SettingsApp.h"
#include "store/DBDesk.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A terminal in show mode on a fresh folder, with one dish (so no seeding
// starts) and `tables` tables.
class ShowTerminal {
public:
    explicit ShowTerminal(int tables) {
        platform::SecretStore::setInstance(&m_secrets);
        platform::RecordingMusicPlayer::install();
        bench::freshTerminal(m_dir.path(), true);
        EFees dish;
        dish.code = "01001";
        dish.name = "样菜";
        DBFees::insert(dish);
        DBHelper::Transaction transaction;
        for (int i = 1; i <= tables; ++i) {
            EDesk desk;
            desk.code = QString("T%1").arg(i, 3, 10, QChar('0'));
            desk.name = desk.code;
            desk.deskStatic = "00";
            desk.sortno = QString::number(i);
            DBDesk::insert(desk);
        }
        transaction.commit();
        m_root = std::make_unique<RootViewController>();
    }
    ~ShowTerminal() {
        m_root.reset();
        DBHelper::close();
        platform::RecordingMusicPlayer::uninstall();
        platform::SecretStore::setInstance(nullptr);
    }
    RootViewController& root() { return *m_root; }

private:
    QTemporaryDir m_dir;
    platform::MemorySecretStore m_secrets;
    std::unique_ptr<RootViewController> m_root;
};

// Goal: 300 tables in 30 ms or less.
void showModeTableRefresh(benchmark::State& state) {
    const int tables = int(state.range(0));
    ShowTerminal terminal(tables);
    for (auto _ : state)
        terminal.root().refreshWithDeskStatus();
    state.SetItemsProcessed(state.iterations() * tables);
}
BENCHMARK(showModeTableRefresh)->Arg(300)->Unit(benchmark::kMillisecond);

// Goal: 30 ms or less from loggingin to the first frame painted.
void loginPanelFirstFrame(benchmark::State& state) {
    ShowTerminal terminal(1);
    RootViewController& root = terminal.root();
    root.show();
    QImage frame(root.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        root.loggingin();
        QPainter painter(&frame);
        root.render(&painter);
        benchmark::DoNotOptimize(frame.constBits());
        // The panel it replaced goes as the event loop turns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(loginPanelFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
