// One portion added from the menu book: from the tap on a dish's order
// button to the bill line stored and the book's badges and page painted, on
// the show-mode sample restaurant (seeded as the program seeds it) and the
// offscreen platform, without the fades. Reports adds per second.
#include "app/RootViewController.h"
#include "menubook/FeesItemView.h"
#include "menubook/FlipperPage.h"
#include "menubook/FlipperPagrItem.h"
#include "menubook/FlipperScrollView.h"
#include "platform/Animator.h"
#include "platform/RecordingMoviePlayer.h"
#include "platform/RecordingMusicPlayer.h"
#include "platform/Scheduler.h"
#include "platform/SecretStore.h"
#include "platform/TapRecognizer.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using platform::Scheduler;

// The tile of the dish on the book's current page, when it shows there.
FeesItemView* tileOnCurrentPage(RootViewController& root, const QString& code) {
    FlipperPage* book = root.flipperPage();
    if (!book || !book->flipperScrollView() || !book->flipperScrollView()->pageItemMiddle())
        return nullptr;
    for (FeesItemView* tile : book->flipperScrollView()->pageItemMiddle()->findChildren<FeesItemView*>()) {
        if (tile->entityFees().code == code && tile->clickAddDelButton())
            return tile;
    }
    return nullptr;
}

// The order button's recognizer: its tap is what a finger lifted on the button ends with.
platform::TapRecognizer* orderTap(FeesItemView* tile) {
    return tile->clickAddDelButton()->findChild<platform::TapRecognizer*>(QString(),
                                                                          Qt::FindDirectChildrenOnly);
}

// Turns the book to a dish that is added at once (no set meal, no amount
// keypad, not sold out) and shows its tile; its code, or empty.
QString turnToAnAddAtOnceDish(RootViewController& root) {
    for (const EFees& fees : DBFees::findAll()) {
        if (fees.paketFlag == "1" || fees.pluralFlag != "0" || BaseHelper::intValue(fees.rankings) == 0)
            continue;
        const int page = DBPage::findPageSortnoWithFeesCode(fees.code);
        if (page < 1)
            continue;
        DBSetting::updateWithItem("当前选择页编号", QString::number(page));
        root.refreshlViewWithFlipperPage();
        bench::flushDeletes();
        if (FeesItemView* tile = tileOnCurrentPage(root, fees.code); tile && orderTap(tile))
            return fees.code;
    }
    return {};
}

void addOnePortion(benchmark::State& state) {
    QTemporaryDir dir;
    platform::MemorySecretStore secrets;
    platform::SecretStore::setInstance(&secrets);
    platform::RecordingMusicPlayer::install();
    platform::RecordingMoviePlayer::install();
    bench::useFolder(dir.path(), true);
    Scheduler::useClock(Scheduler::ClockKind::Manual);
    platform::Animator::setInstant(true);
    {
        RootViewController root;
        root.resize(768, 1004);
        bench::showExposed(&root);
        while (root.isSeeding())
            Scheduler::advance(0.05);
        root.nextPageFromFlipperSlide();

        const QString code = root.flipperPage() ? turnToAnAddAtOnceDish(root) : QString();
        const QString bill = DBSetting::find("已点菜品账单名称").value_or(QString());
        if (code.isEmpty()) {
            state.SkipWithError("the sample menu shows no dish that is added at once");
        } else {
            for (auto _ : state) {
                // The book rebuilt its pages after the last add: the tile is new.
                state.PauseTiming();
                FeesItemView* tile = tileOnCurrentPage(root, code);
                platform::TapRecognizer* tap = tile ? orderTap(tile) : nullptr;
                if (!tap) {
                    state.SkipWithError("the dish's tile is gone from the page");
                    break;
                }
                const QPointF at = QRectF(tile->clickAddDelButton()->rect()).center();
                state.ResumeTiming();
                Q_EMIT tap->tapped(at);
                root.flipperPage()->repaint();
                state.PauseTiming();
                const bool stored = DBChooseFees::countSumChooseFeesWithFeesCode(code) > 0;
                DBChooseFees::deleteBillName(bill);
                bench::flushDeletes();
                if (!stored) {
                    state.SkipWithError("a tap stored no line");
                    break;
                }
                state.ResumeTiming();
            }
            state.SetItemsProcessed(state.iterations());
        }
        bench::goalMs(state, 50);
    }
    Scheduler::reset();
    platform::Animator::setInstant(false);
    platform::RecordingMoviePlayer::uninstall();
    platform::RecordingMusicPlayer::uninstall();
}
BENCHMARK(addOnePortion)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
