// The set-meal composer on a large set meal (8 slots of 4 items, 12 add
// items), offscreen, without the fades: opening it from the order button,
// one tap (portions, add-item choose, plus and minus, replace) with its price
// update and redraw, and saving it to the bill.
#include "app/RootViewController.h"
#include "order/PackageAddItemsCell.h"
#include "order/PackageMainView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/RecordingMusicPlayer.h"
#include "platform/Scheduler.h"
#include "platform/SecretStore.h"
#include "platform/TableView.h"
#include "store/DBFees.h"
#include "store/DBPackageContent.h"
#include "store/DBSetting.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

using platform::Scheduler;

void insertLargeSetMeal() {
    EFees meal = bench::dish(9000, "TC", "0", 0);
    meal.paketFlag = "1";
    DBFees::insert(meal);
    const auto item = [](const QString& group, int order, int code) {
        EPackageContent row;
        row.packageCode = "9000";
        row.packageName = "商务套餐";
        row.feesGroup = group;
        row.feesOrder = QStringLiteral("%1").arg(order, 2, 10, QChar('0'));
        row.feesCode = QString::number(code);
        row.feesName = QStringLiteral("配菜%1").arg(code);
        row.feesAmount = "1";
        row.feesPrice = order == 0 ? "0" : "2.5";
        row.feesUnit = "份";
        row.amountEnable = "1";
        row.addFeesEditAmount = "1";
        row.isChange = "0";
        row.changeFeesCode = "";
        DBPackageContent::insert(row);
    };
    for (int slot = 1; slot <= 8; ++slot) {
        for (int order = 0; order < 4; ++order)
            item(QStringLiteral("%1").arg(slot, 2, 10, QChar('0')), order, 9000 + 10 * slot + order);
    }
    for (int order = 1; order <= 12; ++order)
        item("00", order, 9100 + order);
}

// A terminal in normal mode with the large set meal selected, its fades
// instant; the root controller is shown upright.
class ComposerTerminal {
public:
    ComposerTerminal() {
        platform::SecretStore::setInstance(&m_secrets);
        platform::RecordingMusicPlayer::install();
        bench::freshTerminal(m_dir.path(), false);
        insertLargeSetMeal();
        Scheduler::useClock(Scheduler::ClockKind::Manual);
        platform::Animator::setInstant(true);
        m_root = std::make_unique<RootViewController>();
        m_root->resize(768, 1004);
        bench::showExposed(m_root.get());
        DBSetting::updateWithItem("当前选择菜品编号", "9000");
        DBSetting::updateWithItem("当前选择已点菜品编号", "0");
    }
    ~ComposerTerminal() {
        m_root.reset();
        Scheduler::reset();
        platform::Animator::setInstant(false);
        platform::RecordingMusicPlayer::uninstall();
    }
    PackageMainView* open() {
        m_root->clickfeesAddOrAlertFromFlipperPage();
        return m_root->screens().get<PackageMainView>(Screen::packageMainView);
    }
    void close() {
        m_root->closePaketSelected();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The frame after a step: the composer, or what lies beneath it once it
    // has gone, drawn whole. The step's posted work is handled first and the
    // paint comes last, as the event loop does it: one frame, not the step's
    // own pending paint and a repaint after it.
    void redraw() {
        QWidget* open = m_root->screens().view(Screen::packageMainView);
        (open ? open : m_root.get())->update();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QTemporaryDir m_dir;
    platform::MemorySecretStore m_secrets;
    std::unique_ptr<RootViewController> m_root;
};

// One composer step per iteration, on one composer or on one opened afresh;
// `prepare` runs untimed before each step.
void runComposer(benchmark::State& state, const std::function<void(PackageMainView&)>& step,
                 bool reopenEachTime, const std::function<void(PackageMainView&)>& prepare = {}) {
    ComposerTerminal terminal;
    PackageMainView* composer = terminal.open();
    for (auto _ : state) {
        if (reopenEachTime || prepare) {
            state.PauseTiming();
            if (reopenEachTime) {
                terminal.close();
                composer = terminal.open();
            }
            if (prepare) {
                prepare(*composer);
                terminal.redraw();
            }
            state.ResumeTiming();
        }
        step(*composer);
        terminal.redraw();
    }
    state.SetItemsProcessed(state.iterations());
}

void openComposer(benchmark::State& state) {
    ComposerTerminal terminal;
    for (auto _ : state) {
        terminal.open();
        terminal.redraw();
        state.PauseTiming();
        terminal.close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 50);
}
BENCHMARK(openComposer)->Unit(benchmark::kMillisecond);

void tapPlus(benchmark::State& state) {
    runComposer(
        state, [](PackageMainView& composer) { composer.topPlusButtonClick(); }, false);
    bench::goalMs(state, 16);
}
BENCHMARK(tapPlus)->Unit(benchmark::kMillisecond);

// A tap on a button of the first add row (row 4, after two slot rows and the
// two headings) ends in the button's touch-up.
using AddRowButton = platform::Button* (PackageAddItemsCell::*)(int) const;
void tapAddRow(PackageMainView& composer, AddRowButton button, int k) {
    auto* row = qobject_cast<PackageAddItemsCell*>(
        composer.packageTableView()->cellForRowAtIndexPath(platform::IndexPath{0, 4}));
    Q_EMIT(row->*button)(k)->touchUpInside();
}

// Chooses and drops the item in turn.
void tapChoose(benchmark::State& state) {
    runComposer(
        state, [](PackageMainView& composer) { tapAddRow(composer, &PackageAddItemsCell::chooseButton, 0); },
        false);
    bench::goalMs(state, 16);
}
BENCHMARK(tapChoose)->Unit(benchmark::kMillisecond);

void tapAddItemPlus(benchmark::State& state) {
    runComposer(
        state, [](PackageMainView& composer) { tapAddRow(composer, &PackageAddItemsCell::plusButton, 1); },
        false);
    bench::goalMs(state, 16);
}
BENCHMARK(tapAddItemPlus)->Unit(benchmark::kMillisecond);

// Each minus drops the one piece that plus (untimed) chose.
void tapAddItemMinus(benchmark::State& state) {
    runComposer(
        state, [](PackageMainView& composer) { tapAddRow(composer, &PackageAddItemsCell::minusButton, 2); },
        false, [](PackageMainView& composer) { tapAddRow(composer, &PackageAddItemsCell::plusButton, 2); });
    bench::goalMs(state, 16);
}
BENCHMARK(tapAddItemMinus)->Unit(benchmark::kMillisecond);

void tapReplacement(benchmark::State& state) {
    runComposer(
        state,
        [](PackageMainView& composer) {
            composer.packageDefaultItemsCellDelegatePartButtonClick(7);
            composer.replaceItemClick(3);
        },
        false);
    bench::goalMs(state, 16);
}
BENCHMARK(tapReplacement)->Unit(benchmark::kMillisecond);

void save(benchmark::State& state) {
    runComposer(
        state, [](PackageMainView& composer) { composer.doneButtonClick(); }, true);
    bench::goalMs(state, 20);
}
BENCHMARK(save)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
