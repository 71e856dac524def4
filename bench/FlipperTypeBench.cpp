// What a guest waits for on the category home screen: the screen built with
// 60 categories and their tile pictures, and one step of the picture loop.
#include "menubook/FlipperType.h"
#include "menubook/TypeItemView.h"
#include "platform/Animator.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBPage.h"
#include "store/DBType.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// 60 categories, each with its own tile picture and three pictured dishes on
// a page of its own.
class Menu {
public:
    Menu() {
        platform::Animator::setInstant(true);
        QDir().mkpath(BaseHelper::pictureFolder());
        DBHelper::Transaction transaction;
        for (int t = 0; t < 60; ++t) {
            const QString code = QStringLiteral("T%1").arg(t, 2, 10, QChar('0'));
            DBType::insert({code, QStringLiteral("类别%1").arg(t), "B1", QString::number(t + 1)});
            const QString page = QString::number(t + 1);
            DBPage::insert({page, "1", page, code, QString()});
            for (int d = 0; d < 3; ++d) {
                EFees fees = bench::dish(10000 + t * 3 + d, code, page, d + 1);
                fees.hasImage = "1";
                DBFees::insert(fees);
                picture(QStringLiteral("tf%1.jpg").arg(fees.code), QColor(40 * d, 120, 200 - 3 * t));
            }
            picture(QStringLiteral("t%1.jpg").arg(code), QColor(200, 3 * t, 60));
        }
        transaction.commit();
    }
    ~Menu() { platform::Animator::setInstant(false); }

private:
    // A tile picture as the download leaves it: a JPEG a little larger than the tile.
    static void picture(const QString& name, const QColor& colour) {
        QImage image(488, 404, QImage::Format_RGB32);
        image.fill(colour);
        QPainter p(&image);
        p.setPen(Qt::white);
        p.drawEllipse(image.rect().adjusted(40, 40, -40, -40));
        p.end();
        image.save(BaseHelper::pictureFolder() + '/' + name, "JPG", 85);
    }

    bench::FreshTerminal m_terminal{false};
};

std::unique_ptr<FlipperType> openHomeScreen() {
    QWidget& window = bench::terminalWindow();
    auto screen = std::make_unique<FlipperType>(QRectF(0, 0, 1024, 748), &window);
    screen->initalizeViewsWithInterfaceOrientation(3);
    screen->show();
    screen->repaint();
    return screen;
}

// From nothing to the home screen of 60 categories built with every tile
// picture and painted.
void buildWith60Categories(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) {
        auto screen = openHomeScreen();
        benchmark::DoNotOptimize(screen->typeItems().size());
        state.PauseTiming();
        screen.reset();
        bench::flushDeletes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 60);
    bench::goalMs(state, 100);
}
BENCHMARK(buildWith60Categories)->Unit(benchmark::kMillisecond);

// One step of the 5 s picture loop: the next tile's next picture found,
// loaded and painted.
void pictureLoopStep(benchmark::State& state) {
    Menu menu;
    auto screen = openHomeScreen();
    for (auto _ : state) {
        screen->changeTypeImageLoopInFlipperType();
        screen->repaint();
    }
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 10);
}
BENCHMARK(pictureLoopStep)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN();
