// The full-screen dish viewer on a menu of 3,000 dishes on 300 pages, with
// photos of 2048x1536 (JPEG) around the dish it opens on, on the offscreen
// platform. Two measures: opening the viewer (its top bar, pager and three
// pages built, bound and their pictures decoded), and a settled swipe to the
// next (or back to the previous) dish, which re-binds the three pages and
// decodes their pictures. Goal: 50 ms or less each. Reports viewers or
// swipes per second.
#include "menubook/FeesFullItemView.h"
#include "menubook/FullImageView.h"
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
constexpr int kOpenAt = 1495;
// Dishes around kOpenAt that have both photos.
constexpr int kPictured = 12;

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
        for (int i = 0; i < kPictured; ++i) {
            const int code = kOpenAt - kPictured / 2 + i;
            QFile::copy(made.at(i % 4), folder + QString("/%1.jpg").arg(code));
            QFile::copy(made.at((i + 1) % 4), folder + QString("/h%1.jpg").arg(code));
        }
        DBSetting::updateWithItem("全图点击作用", "1");
    }
    void use() {
        platform::SecretStore::setInstance(&m_secrets);
        bench::useFolder(m_dir.path(), false);
        DBSetting::updateWithItem("当前选择菜品编号", QString::number(kOpenAt));
    }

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
    window.show();
    for (auto _ : state) {
        auto viewer = std::make_unique<FullImageView>(screen(orientation), &window);
        viewer->initalizeViewsWithInterfaceOrientation(orientation);
        viewer->show();
        benchmark::DoNotOptimize(viewer.get());
        state.PauseTiming();
        viewer.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(orientation == 1 ? "3000 dishes, portrait" : "3000 dishes, landscape");
}
BENCHMARK(openViewer)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// Forward and back in turn, so every swipe lands on a dish with photos.
void swipeViewer(benchmark::State& state) {
    terminal();
    const int orientation = int(state.range(0));
    QWidget window;
    window.resize(screen(orientation).size().toSize());
    window.show();
    FullImageView viewer(screen(orientation), &window);
    viewer.initalizeViewsWithInterfaceOrientation(orientation);
    viewer.show();
    const qreal w = screen(orientation).width();
    bool forward = true;
    for (auto _ : state) {
        const qreal x = viewer.scrollViewContentOffsetX() + (forward ? w : -w);
        viewer.scrollView()->swipeAndSettleAt(QPointF(x, 0));
        forward = !forward;
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (DBSetting::find("当前选择菜品编号").value_or(QString()).toInt() < kOpenAt - 1)
        state.SkipWithError("the swipes did not move between the dishes");
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(orientation == 1 ? "3000 dishes, portrait" : "3000 dishes, landscape");
}
BENCHMARK(swipeViewer)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
