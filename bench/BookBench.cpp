// Opening the menu book: the screen with its tool bar, category sidebar,
// small-category bar and the page scroller's first pages, built, laid out
// and painted in one orientation, in an exposed window on the offscreen
// platform. Two menus: the show-mode sample restaurant (seeded as the
// program seeds it) and a generated menu of 3,000 dishes on 300 pages in 30
// categories of 6 big categories. Reports books per second.
#include "app/RootViewController.h"
#include "menubook/FlipperPage.h"
#include "platform/Animator.h"
#include "platform/RecordingMoviePlayer.h"
#include "platform/RecordingMusicPlayer.h"
#include "platform/Scheduler.h"
#include "platform/SecretStore.h"
#include "store/DBBigType.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "store/DBType.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using platform::Scheduler;

// One terminal per menu, kept for the whole program; the benchmark switches
// the store to it before it builds.
class BookTerminal {
public:
    explicit BookTerminal(bool sample) : m_sample(sample) {
        platform::SecretStore::setInstance(&m_secrets);
        if (sample) {
            bench::useFolder(m_dir.path(), true);
            Scheduler::useClock(Scheduler::ClockKind::Manual);
            platform::Animator::setInstant(true);
            {
                RootViewController root;
                while (root.isSeeding())
                    Scheduler::advance(0.05);
            }
            Scheduler::reset();
            platform::Animator::setInstant(false);
        } else {
            bench::freshTerminal(m_dir.path(), false);
            generateMenu();
        }
        DBSetting::updateWithItem("大类小类选择", "1");
        select();
    }

    void use() {
        platform::SecretStore::setInstance(&m_secrets);
        bench::useFolder(m_dir.path(), m_sample);
        select();
    }

private:
    static void generateMenu() {
        DBHelper::Transaction transaction;
        int page = 0;
        int dish = 0;
        for (int big = 1; big <= 6; ++big) {
            EBigType bigType;
            bigType.code = QString("B%1").arg(big);
            bigType.name = QStringLiteral("大类%1").arg(big);
            bigType.sortno = QString::number(big);
            DBBigType::insert(bigType);
            for (int t = 1; t <= 5; ++t) {
                EType type;
                type.code = QString("T%1%2").arg(big).arg(t);
                type.name = QStringLiteral("精选小炒%1").arg(t);
                type.oName = bigType.code;
                type.sortno = QString::number((big - 1) * 5 + t);
                DBType::insert(type);
                for (int p = 0; p < 10; ++p) {
                    EPage row;
                    row.code = QString::number(++page);
                    row.sortno = row.code;
                    row.mode = QString::number(page % 2 ? 5 : 4);
                    row.typeCode = type.code;
                    DBPage::insert(row);
                    for (int slot = 1; slot <= 10; ++slot)
                        DBFees::insert(bench::dish(++dish, type.code, row.code, slot));
                }
            }
        }
        transaction.commit();
    }
    // The book opens at the first page of the first category, as from the cover.
    static void select() {
        const QList<EBigType> bigTypes = DBBigType::findAll();
        DBSetting::updateWithItem("当前选择大类类别编号", bigTypes.isEmpty() ? "0" : bigTypes.first().code);
        const std::optional<EType> type = DBType::findTypeWithIndex(1);
        const QString typeCode = type ? type->code : "0";
        DBSetting::updateWithItem("当前选择类别编号", typeCode);
        DBSetting::updateWithItem(
            "当前选择页编号", QString::number(qMax(1, DBPage::findPageSortnoWithFeesTypeCode(typeCode, 1))));
    }

    QTemporaryDir m_dir;
    platform::MemorySecretStore m_secrets;
    bool m_sample;
};

BookTerminal& terminal(bool sample) {
    static BookTerminal sampleMenu(true);
    static BookTerminal generated(false);
    BookTerminal& t = sample ? sampleMenu : generated;
    t.use();
    return t;
}

void openBook(benchmark::State& state) {
    const bool sample = state.range(0) == 1;
    const int orientation = int(state.range(1));
    terminal(sample);
    platform::RecordingMoviePlayer::install();
    const QRectF frame(QPointF(), orientation == 1 ? QSizeF(768, 1004) : QSizeF(1024, 748));
    QWidget window;
    window.resize(frame.size().toSize());
    bench::showExposed(&window);
    for (auto _ : state) {
        auto book = std::make_unique<FlipperPage>(frame, &window);
        book->initalizeViewsWithInterfaceOrientation(orientation);
        book->show();
        book->refreshlLoopScrollSidebar();
        book->repaint();
        benchmark::DoNotOptimize(book.get());
        state.PauseTiming();
        book.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(sample ? "sample menu" : "3000 dishes") +
                   (orientation == 1 ? ", portrait" : ", landscape"));
    bench::goalMs(state, 50);
    platform::RecordingMoviePlayer::uninstall();
}
BENCHMARK(openBook)->ArgsProduct({{1, 0}, {1, 3}})->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
