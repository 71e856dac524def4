// What a guest waits for in the dish finder on a menu of 3,000 dishes: the
// finder opened on a category of 500, the pull that brings the rest of that
// category, and the result list after each keystroke of a search.
#include "menubook/FloatingView.h"
#include "platform/Animator.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "store/DBBigType.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "store/DBType.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// 3,000 dishes in 12 categories under 3 big categories; category "T00" holds
// 500, the others 227 or 228; six dishes to a page.
class Menu {
public:
    Menu() {
        platform::Animator::setInstant(true);
        DBHelper::Transaction transaction;
        for (int b = 0; b < 3; ++b) {
            EBigType big;
            big.code = QStringLiteral("B%1").arg(b);
            big.name = QStringLiteral("大类%1").arg(b);
            big.sortno = QString::number(b + 1);
            DBBigType::insert(big);
        }
        for (int t = 0; t < 12; ++t) {
            EType type;
            type.code = QStringLiteral("T%1").arg(t, 2, 10, QChar('0'));
            type.name = QStringLiteral("类别%1").arg(t);
            type.oName = QStringLiteral("B%1").arg(t / 4);
            type.sortno = QString::number(t + 1);
            DBType::insert(type);
        }
        const QStringList names = {"红烧肉",     "宫保鸡丁", "鱼香肉丝", "麻婆豆腐",   "清蒸鲈鱼",
                                   "回锅肉",     "水煮牛肉", "干煸豆角", "酸辣土豆丝", "糖醋排骨",
                                   "蒜蓉西兰花", "京酱肉丝", "地三鲜",   "东坡肘子",   "白切鸡",
                                   "叉烧",       "扬州炒饭", "担担面",   "小笼包",     "酸梅汤"};
        const QStringList initials = {"HSR",  "GBJD",  "YXRS", "MPDF",  "QZLY", "HGR", "SZNR",
                                      "GBDJ", "SLTDS", "TCPG", "SRXLH", "JJRS", "DSX", "DPZZ",
                                      "BQJ",  "CS",    "YZCF", "DDM",   "XLB",  "SMT"};
        for (int i = 0; i < 3000; ++i) {
            const int t = i < 500 ? 0 : 1 + (i - 500) % 11;
            EFees fees = bench::dish(10000 + i, QStringLiteral("T%1").arg(t, 2, 10, QChar('0')),
                                     QString::number(1 + i / 6), 1 + i % 6);
            // Names and pinyin initials vary as on a real menu.
            fees.name = QStringLiteral("%1%2").arg(names[i % names.size()]).arg(i / names.size());
            fees.shortening = initials[i % initials.size()] + QString::number(i / initials.size());
            fees.smallTypeCode = "0";
            fees.synopsis = QStringLiteral("精选食材，现点现做。");
            DBFees::insert(fees);
        }
        DBSetting::updateWithItem("当前选择类别编号", "T00");
        DBSetting::updateWithItem("当前选择小类类别编号", "0");
        transaction.commit();
    }
    ~Menu() { platform::Animator::setInstant(false); }

private:
    bench::FreshTerminal m_terminal{false};
};

// Made inside the terminal's window, as the root controller makes it: a
// window of its own would not be exposed yet and would not paint.
std::unique_ptr<FloatingView> openFinder() {
    auto finder = std::make_unique<FloatingView>(QRectF(0, 0, 1024, 748), &bench::terminalWindow());
    finder->initalizeViewsWithInterfaceOrientation(3);
    finder->show();
    finder->repaint();
    return finder;
}

// From the find button to the panel painted with the first 50 dishes of a
// category of 500.
void openOnCategoryOf500(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) {
        auto finder = openFinder();
        benchmark::DoNotOptimize(finder->feesArray().size());
        state.PauseTiming();
        finder.reset();
        bench::flushDeletes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 50);
    bench::goalMs(state, 50);
}
BENCHMARK(openOnCategoryOf500)->Unit(benchmark::kMillisecond);

// From the list pulled past its end to the whole category of 500 listed and
// painted.
void pullLoadsTheRest(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) {
        state.PauseTiming();
        auto finder = openFinder();
        platform::TableView* list = finder->feesTableView();
        const qreal end = list->contentSize().height() - platform::View::bounds(list).height();
        state.ResumeTiming();
        list->setContentOffset(QPointF(0, end + 20));
        list->repaint();
        if (finder->feesArray().size() != 500)
            state.SkipWithError("the pull loaded nothing");
        state.PauseTiming();
        finder.reset();
        bench::flushDeletes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 500);
    bench::goalMs(state, 30);
}
BENCHMARK(pullLoadsTheRest)->Unit(benchmark::kMillisecond);

void typeIntoTheSearch(benchmark::State& state, const QStringList& texts) {
    Menu menu;
    auto finder = openFinder();
    qsizetype k = 0;
    for (auto _ : state) {
        finder->feesSearch()->setText(texts[k++ % texts.size()]);
        finder->feesTableView()->repaint();
        benchmark::DoNotOptimize(finder->feesArray().size());
    }
    state.SetItemsProcessed(state.iterations());
}

// One keystroke, from the text changed to the result list built and painted:
// pinyin initials typed and taken back, then a dish code. A letter finds some
// hundreds of dishes.
void searchKeystroke(benchmark::State& state) {
    typeIntoTheSearch(state, {"g", "gb", "gbj", "gb", "g", "", "s", "sl", "slt", "sl", "s", "", "2", "21",
                              "215", "21", "2", ""});
    bench::goalMs(state, 5);
}
BENCHMARK(searchKeystroke)->Unit(benchmark::kMillisecond);

// The worst case, for comparison: every keystroke finds the whole menu
// (every code holds a "1"; "%" keeps its pattern meaning and matches all).
void searchKeystrokeWholeMenu(benchmark::State& state) {
    typeIntoTheSearch(state, {"1", "%"});
}
BENCHMARK(searchKeystrokeWholeMenu)->Unit(benchmark::kMillisecond);

// The store's part of a keystroke: the same texts, the query alone (the
// found dishes' codes; the rows shown read the rest as they are made).
void searchQueryOnly(benchmark::State& state) {
    Menu menu;
    const QStringList texts = {"g",  "gb", "gbj", "gb", "g",   "s",  "sl", "slt",
                               "sl", "s",  "2",   "21", "215", "21", "2"};
    qsizetype k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(DBFees::findLikeFound(texts[k++ % texts.size()], "0").size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(searchQueryOnly)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
