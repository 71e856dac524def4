// A settled page turn of the menu book: the swipe comes to rest, the page
// number moves on, the three page items are rebuilt from the database with
// their dish pictures decoded, the turned-to page is painted, the old pages
// are deleted and the category following runs. On the show-mode sample
// restaurant and on a generated menu of 3,000 dishes on 300 pages, in both
// orientations, in an exposed window on the offscreen platform. Reports
// turns per second.
#include "app/RootViewController.h"
#include "app/ShowDataSeeder.h"
#include "menubook/FlipperScrollView.h"
#include "menubook/SlotPage.h"
#include "platform/Animator.h"
#include "platform/RecordingMoviePlayer.h"
#include "platform/RecordingMusicPlayer.h"
#include "platform/RecordingSystemSound.h"
#include "platform/Scheduler.h"
#include "platform/ScrollView.h"
#include "platform/SecretStore.h"
#include "platform/View.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "store/DBType.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <tuple>

namespace {

using platform::Scheduler;

enum Menu { ShowMode = 0, Generated = 1 };

// The sample restaurant as the show-mode seeding leaves it, seeded once on
// the manual clock.
void seedShowMode(const QString& folder) {
    bench::useFolder(folder, true);
    Scheduler::useClock(Scheduler::ClockKind::Manual);
    {
        RootViewController root;
        while (!root.flipperSlide())
            Scheduler::advance(0.01);
    }
    Scheduler::useClock(Scheduler::ClockKind::Manual);
}

// 300 slot pages of 10 dishes each in 30 categories, every dish with its
// portrait and landscape picture at its slot's size (as a download leaves them).
void generateMenu(const QString& folder) {
    bench::freshTerminal(folder, false);
    DBSetting::updateWithItem("大类小类选择", "1");
    QDir().mkpath(BaseHelper::pictureFolder());
    const int styles[] = {5, 8, 4, 0, 1, 2, 3};
    std::map<std::tuple<int, int, int>, QByteArray> encoded;
    const auto jpeg = [&](int style, int slot, int orientation) -> const QByteArray& {
        QByteArray& bytes = encoded[{style, slot, orientation}];
        if (bytes.isEmpty()) {
            const QSize size =
                BaseHelper::getPageModeRectWithPageMode(style, slot, orientation).size().toSize();
            QImage image(size, QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient gradient(0, 0, size.width(), size.height());
            gradient.setColorAt(0, QColor::fromHsv((slot * 37) % 360, 150, 220));
            gradient.setColorAt(1, QColor::fromHsv((style * 53) % 360, 200, 90));
            painter.fillRect(image.rect(), gradient);
            painter.end();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPEG", 90);
        }
        return bytes;
    };
    DBHelper::Transaction transaction;
    for (int c = 1; c <= 30; ++c)
        DBType::insert({QString::number(c), QStringLiteral("类别%1").arg(c), "1", QString::number(c)});
    int dish = 0;
    for (int k = 1; k <= 300; ++k) {
        const int style = styles[k % 7];
        EPage page;
        page.code = QString::number(k);
        page.sortno = page.code;
        page.mode = QString::number(style);
        page.typeCode = QString::number((k - 1) / 10 + 1);
        DBPage::insert(page);
        for (int slot = 1; slot <= 10; ++slot) {
            const EFees fees = bench::dish(++dish, page.typeCode, page.code, slot);
            DBFees::insert(fees);
            if (slot > SlotPage::slotCount(style))
                continue;
            for (const int orientation : {1, 2}) {
                QFile file(BaseHelper::pictureFolder() + (orientation == 1 ? "/f" : "/fh") + fees.code +
                           ".jpg");
                if (file.open(QIODevice::WriteOnly))
                    file.write(jpeg(style, slot, orientation));
            }
        }
    }
    transaction.commit();
}

// A terminal folder with one menu, made once per menu for the whole run.
class Terminal {
public:
    Terminal() {
        platform::SecretStore::setInstance(&m_secrets);
        platform::RecordingMoviePlayer::install();
        platform::RecordingMusicPlayer::install();
        platform::Animator::setInstant(true);
    }
    void use(Menu menu) {
        QTemporaryDir& dir = m_dirs[menu];
        if (!m_made[menu]) {
            if (menu == ShowMode)
                seedShowMode(dir.path());
            else
                generateMenu(dir.path());
            m_made[menu] = true;
        }
        bench::useFolder(dir.path(), menu == ShowMode);
        Scheduler::useClock(Scheduler::ClockKind::Manual);
    }

private:
    platform::MemorySecretStore m_secrets;
    QTemporaryDir m_dirs[2];
    bool m_made[2] = {false, false};
};

Terminal& terminal() {
    static Terminal t;
    return t;
}

void settledPageTurn(benchmark::State& state) {
    const Menu menu = Menu(state.range(0));
    const int orientation = int(state.range(1));
    terminal().use(menu);
    platform::RecordingSystemSound sound;
    const int count = DBPage::count();
    if (count < 3) {
        state.SkipWithError("the menu has fewer than three pages");
        return;
    }
    DBSetting::updateWithItem("当前选择页编号", "2");
    DBSetting::updateWithItem("音乐状态", "1");
    const bool portrait = orientation == 1;
    const QSizeF size = portrait ? QSizeF(674, 910) : QSizeF(928, 656);
    platform::View window;
    platform::View::setFrame(&window, QRectF(0, 0, portrait ? 768 : 1024, portrait ? 1004 : 748));
    auto* scroller = new FlipperScrollView(&window);
    scroller->initalizeViewsWithInterfaceOrientation(1);
    platform::View::setFrame(scroller, QRectF(QPointF(10, 60), size));
    scroller->reSetFrameWithInterfaceOrientation(orientation);
    bench::showExposed(&window);

    int forward = 1;
    for (auto _ : state) {
        const int page = DBSetting::findInt("当前选择页编号");
        if (page >= count)
            forward = -1;
        else if (page <= 1)
            forward = 1;
        const auto place = FlipperScrollView::placement(page, count);
        const int target = place->visibleItem + forward;
        // The reader's swipe comes to rest on the neighbouring item; the
        // category following runs 0.1 s and 0.2 s later.
        scroller->scrollView()->swipeAndSettleAt({target * size.width(), 0});
        scroller->repaint();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Scheduler::advance(0.2);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pages"] = count;
    state.counters["dishes"] = DBFees::count();
    bench::goalMs(state, 30);
    delete scroller;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DBHelper::close();
    Scheduler::reset();
}

BENCHMARK(settledPageTurn)
    ->ArgsProduct({{ShowMode, Generated}, {1, 3}})
    ->ArgNames({"menu", "orientation"})
    ->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
