// The full-screen dish viewer on a menu of 3,000 dishes on 300 pages, with
// photos of 2048x1536 (JPEG), in an exposed window on the offscreen platform.
// Two measures, each to its painted frame: opening the viewer (its top bar,
// pager and three pages built and bound, the dish's picture decoded), and a
// settled swipe to the next dish, which re-binds the three pages: the page
// coming into view found its picture decoded while it was the neighbour.
// The neighbours' pictures are decoded after the frame, as the event loop
// turns; that runs untimed between the measures, as it does between a
// waiter's taps. Every opening meets pictures it has not decoded before
// (each dish has its own files), so what is timed is the cold decode, not a
// cache. Reports viewers or swipes per second.
#include "menubook/FeesFullItemView.h"
#include "menubook/FullImageView.h"
#include "platform/Scheduler.h"
#include "platform/ScrollView.h"
#include "platform/SecretStore.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "store/DBType.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"
#include "support/BenchPhoto.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kDishes = 3000;
// Dishes kFirstPictured .. kFirstPictured + kPictured - 1 have both photos,
// each under its own file name.
constexpr int kFirstPictured = 1201;
constexpr int kPictured = 600;

class ViewerTerminal {
public:
    ViewerTerminal() {
        platform::SecretStore::setInstance(&m_secrets);
        bench::freshTerminal(m_dir.path(), false);
        DBHelper::Transaction transaction;
        for (int t = 1; t <= 30; ++t) {
            EType type;
            type.code = QString("T%1").arg(t);
            type.name = QStringLiteral("精选小炒%1").arg(t);
            type.sortno = QString::number(t);
            DBType::insert(type);
        }
        int dish = 0;
        for (int page = 1; page <= kDishes / 10; ++page) {
            EPage row;
            row.code = row.sortno = QString::number(page);
            row.mode = "4";
            row.typeCode = QString("T%1").arg((page - 1) / 10 + 1);
            DBPage::insert(row);
            for (int slot = 1; slot <= 10; ++slot) {
                EFees fees = bench::dish(++dish, row.typeCode, row.code, slot);
                fees.hasImage = "1";
                fees.synopsis = QStringLiteral("慢火炖煮三小时，汤浓味鲜，配时令青菜。");
                DBFees::insert(fees);
            }
        }
        transaction.commit();
        const QString folder = BaseHelper::pictureFolder();
        QStringList made;
        for (int i = 0; i < 4; ++i) {
            made << folder + QString("/photo%1.jpg").arg(i);
            bench::photo(QSize(2048, 1536), i, 4).save(made.last(), "JPG", 90);
        }
        // Links: a file of its own for every dish without 600 copies on disk.
        for (int i = 0; i < kPictured; ++i) {
            const int code = kFirstPictured + i;
            QFile::link(made.at(i % 4), folder + QString("/%1.jpg").arg(code));
            QFile::link(made.at((i + 1) % 4), folder + QString("/h%1.jpg").arg(code));
        }
        DBSetting::updateWithItem("全图点击作用", "1");
    }
    void use() {
        platform::SecretStore::setInstance(&m_secrets);
        bench::useFolder(m_dir.path(), false);
        select(kFirstPictured + 1);
    }
    static void select(int code) { DBSetting::updateWithItem("当前选择菜品编号", QString::number(code)); }

private:
    QTemporaryDir m_dir;
    platform::MemorySecretStore m_secrets;
};

ViewerTerminal& terminal() {
    static ViewerTerminal t;
    t.use();
    return t;
}

QRectF screen(int orientation) {
    return QRectF(QPointF(), orientation == 1 ? QSizeF(768, 1004) : QSizeF(1024, 748));
}

void openViewer(benchmark::State& state) {
    terminal();
    const int orientation = int(state.range(0));
    QWidget window;
    window.resize(screen(orientation).size().toSize());
    bench::showExposed(&window);
    // Three dishes on from the last opening: all three pages are new.
    int at = kFirstPictured + 1;
    for (auto _ : state) {
        state.PauseTiming();
        ViewerTerminal::select(at);
        at = at + 3 < kFirstPictured + kPictured - 1 ? at + 3 : kFirstPictured + 1;
        state.ResumeTiming();
        auto viewer = std::make_unique<FullImageView>(screen(orientation), &window);
        viewer->initalizeViewsWithInterfaceOrientation(orientation);
        viewer->show();
        viewer->repaint();
        benchmark::DoNotOptimize(viewer.get());
        state.PauseTiming();
        viewer.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(orientation == 1 ? "3000 dishes, portrait" : "3000 dishes, landscape");
    bench::goalMs(state, 50);
}
BENCHMARK(openViewer)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

FeesFullItemView* inView(const FullImageView& viewer) {
    for (FeesFullItemView* page : {viewer.feesItemLeft(), viewer.feesItemMiddle(), viewer.feesItemRight()})
        if (page->index() == 0)
            return page;
    return viewer.feesItemMiddle();
}

// Forward through the dishes with photos; at their end, back to their start
// (untimed). The manual clock runs the neighbours' decode between swipes.
void swipeViewer(benchmark::State& state) {
    terminal();
    platform::Scheduler::useClock(platform::Scheduler::ClockKind::Manual);
    const int orientation = int(state.range(0));
    QWidget window;
    window.resize(screen(orientation).size().toSize());
    bench::showExposed(&window);
    FullImageView viewer(screen(orientation), &window);
    viewer.initalizeViewsWithInterfaceOrientation(orientation);
    viewer.show();
    platform::Scheduler::advance(0);
    const qreal w = screen(orientation).width();
    int moved = 0;
    for (auto _ : state) {
        const int before = DBSetting::find("当前选择菜品编号").value_or(QString()).toInt();
        viewer.scrollView()->swipeAndSettleAt(QPointF(viewer.scrollViewContentOffsetX() + w, 0));
        viewer.repaint();
        state.PauseTiming();
        const int after = DBSetting::find("当前选择菜品编号").value_or(QString()).toInt();
        moved += after == before + 1 && inView(viewer)->enlargeImageView()->isImageDecoded();
        if (after >= kFirstPictured + kPictured - 2) {
            ViewerTerminal::select(kFirstPictured + 1);
            viewer.reSetFrameWithInterfaceOrientation(orientation);
        }
        platform::Scheduler::advance(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (moved != state.iterations())
        state.SkipWithError("a swipe did not move to the next dish and show its picture");
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(orientation == 1 ? "3000 dishes, portrait" : "3000 dishes, landscape");
    bench::goalMs(state, 50);
    platform::Scheduler::reset();
}
BENCHMARK(swipeViewer)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
