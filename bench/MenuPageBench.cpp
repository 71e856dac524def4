// Rendering one menu page: building a page of each style from the database
// (queries, tiles, pictures read from slot-size files) to its first painted
// frame, and painting it again with its pictures decoded, in both
// orientations, in an exposed window of the page canvas's size on the
// offscreen platform. Reports pages per second.
#include "menubook/PageFactory.h"
#include "menubook/PageSuper.h"
#include "menubook/SlotPage.h"
#include "platform/Paths.h"
#include "platform/RecordingMoviePlayer.h"
#include "platform/SecretStore.h"
#include "platform/SettingsApp.h"
#include "platform/View.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Each value is both the page's mode and, plus one, its code and sort number: style 0 is page "1",
// style 8 is page "9". build() depends on this when it looks a page up by style.
const int kStyles[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};

// A terminal in normal mode with one page of each style, full of dishes
// whose pictures were resized to their slots, as a download leaves them.
class MenuTerminal {
public:
    // Both members exist before this body runs, so the store's address can be handed out and the
    // folder's path used at once.
    MenuTerminal() {
        platform::SecretStore::setInstance(&m_secrets);
        platform::RecordingMoviePlayer::install();
        bench::freshTerminal(m_dir.path(), false);
        DBSetting::updateWithItem("大类小类选择", "1");
        // QImage::save does not create missing folders, so this comes before the first picture is
        // written.
        QDir().mkpath(BaseHelper::pictureFolder());
        int dish = 0;
        for (const int style : kStyles) {
            EPage page;
            page.code = QString::number(style + 1);
            page.mode = QString::number(style);
            page.sortno = page.code;
            page.imageName = "1";
            DBPage::insert(page);
            for (int slot = 1; slot <= 9; ++slot) {
                // The dish number runs on across styles, giving 1 to 81; slot 3 of style 2 is dish
                // 2 * 9 + 3 = 21.
                EFees fees = bench::dish(++dish, {}, page.code, slot);
                fees.rankings = slot == 2 ? "5" : "-1";
                fees.recommend = slot == 1 ? "1" : "0";
                DBFees::insert(fees);
                for (const int orientation : {1, 2}) {
                    const QRectF rect = BaseHelper::getPageModeRectWithPageMode(style, slot, orientation);
                    // A slot without an area gets no picture in this orientation, though its dish
                    // row is already in the database.
                    if (rect.isEmpty())
                        continue;
                    writePicture((orientation == 1 ? "f" : "fh") + fees.code + ".jpg", rect.size().toSize(),
                                 dish);
                }
            }
        }
        // The "1" is the image name given to every page row, and the sizes are those canvas()
        // returns for portrait and landscape.
        writePicture("p1.jpg", QSize(674, 910), 1);
        writePicture("ph1.jpg", QSize(928, 656), 2);
    }
    // Members are destroyed after this body, so the database is closed before its folder is
    // removed, and the global store pointer is cleared before the store it points to goes.
    ~MenuTerminal() {
        DBHelper::close();
        platform::RecordingMoviePlayer::uninstall();
        platform::SecretStore::setInstance(nullptr);
    }

    // The page item's calling order, laid out in the orientation.
    static std::unique_ptr<PageSuper> build(int style, int orientation, QWidget* item) {
        auto page = PageFactory::createPage(style);
        // The result is dereferenced directly, so the constructor must have inserted the rows:
        // callers run terminal() first.
        page->setEpage(*DBPage::findCode(QString::number(style + 1)));
        // Every page starts in orientation 1, even in a landscape run; the requested one is
        // applied last, once parent and frame are set.
        page->initalizeViewsWithInterfaceOrientation(1);
        // Setting a parent hides a widget, so show() has to follow. The returned pointer owns the
        // page although item is its parent.
        page->setParent(item);
        page->show();
        platform::View::setFrame(page.get(), QRectF(item->rect()));
        page->reSetFrameWithInterfaceOrientation(orientation);
        return page;
    }

private:
    static void writePicture(const QString& name, const QSize& size, int seed) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, size.width(), size.height());
        // The seed picks the hues, and the modulus keeps them below 360: seed 10 runs from 370 %
        // 360 = 10 to 490 % 360 = 130.
        gradient.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 150, 220));
        gradient.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 200, 90));
        painter.fillRect(image.rect(), gradient);
        painter.end();
        image.save(BaseHelper::pictureFolder() + '/' + name, "JPEG", 90);
    }

    QTemporaryDir m_dir;
    platform::MemorySecretStore m_secrets;
};

// The first call fills the database and writes the pictures; later calls share the result. Both
// benchmarks call it ahead of their loops to keep that cost untimed.
MenuTerminal& terminal() {
    static MenuTerminal t;
    return t;
}

// Any orientation but 1 counts as landscape, so the 3 passed by styles() gives 928 x 656.
QSize canvas(int orientation) {
    return orientation == 1 ? QSize(674, 910) : QSize(928, 656);
}

void buildPage(benchmark::State& state) {
    const int style = int(state.range(0));
    const int orientation = int(state.range(1));
    terminal();
    QWidget item;
    item.resize(canvas(orientation));
    bench::showExposed(&item);
    for (auto _ : state) {
        // The page dies at the end of each pass, so its destruction is timed along with its
        // making.
        auto page = MenuTerminal::build(style, orientation, &item);
        // repaint() paints before it returns, where update() would only queue the frame beyond the
        // measured pass.
        page->repaint();
        benchmark::DoNotOptimize(page.get());
    }
    state.SetItemsProcessed(state.iterations());
    // Styles with fewer slots are still measured but carry no goal.
    if (SlotPage::slotCount(style) == 9)
        bench::goalMs(state, 15);
}

void paintPage(benchmark::State& state) {
    const int style = int(state.range(0));
    const int orientation = int(state.range(1));
    terminal();
    QWidget item;
    item.resize(canvas(orientation));
    bench::showExposed(&item);
    // Declared after item, the page is destroyed first and leaves its parent, which would
    // otherwise delete it a second time.
    auto page = MenuTerminal::build(style, orientation, &item);
    for (auto _ : state)
        item.repaint();
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 2);
}

void styles(benchmark::internal::Benchmark* b) {
    for (const int style : kStyles) {
        b->Args({style, 1});
        b->Args({style, 3});
    }
}

BENCHMARK(buildPage)->Apply(styles)->ArgNames({"style", "orientation"})->Unit(benchmark::kMillisecond);
BENCHMARK(paintPage)->Apply(styles)->ArgNames({"style", "orientation"})->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
