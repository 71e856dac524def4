// What a waiter waits for in two server operations of the controller, each
// to its painted frame in the terminal's exposed window: the show-mode table
// refresh of a large restaurant (every table drawn anew and written in one
// transaction, the board showing them), and the login panel from the tap to
// its first frame.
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
        // The window takes the root's size, as the terminal's window takes the screen's.
        QWidget& window = bench::terminalWindow();
        m_root = std::make_unique<RootViewController>(&window);
        window.resize(m_root->size());
        bench::showExposed(&window);
        m_root->show();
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

void showModeTableRefresh(benchmark::State& state) {
    const int tables = int(state.range(0));
    ShowTerminal terminal(tables);
    RootViewController& root = terminal.root();
    for (auto _ : state) {
        root.refreshWithDeskStatus();
        root.repaint();
        // What the event loop does next: the old tiles go, layouts settle.
        QCoreApplication::sendPostedEvents();
    }
    state.SetItemsProcessed(state.iterations() * tables);
    bench::goalMs(state, 30);
}
BENCHMARK(showModeTableRefresh)->Arg(300)->Unit(benchmark::kMillisecond);

// From loggingin to the first frame painted: the shade, which the panel then
// slides in over.
void loginPanelFirstFrame(benchmark::State& state) {
    ShowTerminal terminal(1);
    RootViewController& root = terminal.root();
    for (auto _ : state) {
        root.loggingin();
        root.repaint();
        // What the event loop does next: the panel it replaced goes.
        QCoreApplication::sendPostedEvents();
    }
    bench::goalMs(state, 30);
}
BENCHMARK(loginPanelFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
