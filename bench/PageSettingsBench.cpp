// What the manager waits for in the layout editor with 60 pages in three
// categories, each page with its 674 x 910 thumbnail: the editor opened on
// the category of 30 pages, another category chosen, and adding, deleting
// and exchanging a page (database, thumbnails and the grid made again).
#include "editor/PageSettingsView.h"
#include "editor/QvGridScrollArea.h"
#include "editor/QvGridView.h"
#include "editor/QvGridViewCell.h"
#include "menubook/TwoListView.h"
#include "platform/Animator.h"
#include "platform/Scheduler.h"
#include "store/BaseHelper.h"
#include "store/DBBigType.h"
#include "store/DBHelper.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "store/DBType.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using platform::Scheduler;

// Categories T0 (pages 1 to 30), T1 (31 to 40) and T2 (41 to 60); four
// dishes to a page.
class Layout {
public:
    Layout() {
        platform::Animator::setInstant(true);
        DBHelper::Transaction transaction;
        DBBigType::insert({"B0", "热菜", "", "1"});
        const int firsts[] = {1, 31, 41, 61};
        for (int t = 0; t < 3; ++t) {
            DBType::insert({QStringLiteral("T%1").arg(t), QStringLiteral("类别%1").arg(t), "B0", QString::number(t + 1)});
            for (int page = firsts[t]; page < firsts[t + 1]; ++page) {
                const QString code = QString::number(page);
                DBSettingsPage::insert({code, "4", code, QStringLiteral("T%1").arg(t), ""});
                for (int slot = 1; slot <= 4; ++slot) {
                    ESettingsFees fees;
                    fees.code = QString::number(page * 10 + slot);
                    fees.name = QStringLiteral("菜%1").arg(fees.code);
                    fees.price = "18";
                    fees.hasImage = "1";
                    fees.typeCode = QStringLiteral("T%1").arg(t);
                    fees.paketFlag = "0";
                    fees.pageCode = code;
                    fees.sortno = QString::number(slot);
                    DBSettingsFees::insert(fees);
                }
            }
        }
        transaction.commit();
        for (int page = 1; page <= 60; ++page) {
            QImage thumbnail(674, 910, QImage::Format_RGB32);
            thumbnail.fill(QColor::fromHsv(page * 6 % 360, 120, 230));
            QPainter painter(&thumbnail);
            painter.setPen(Qt::black);
            for (int y = 0; y < 910; y += 24)
                painter.drawLine(0, y, 674, y + page);
            painter.end();
            thumbnail.save(BaseHelper::pictureFolder() + QStringLiteral("/sp%1.jpg").arg(page), "JPG", 95);
        }
    }
    ~Layout() { platform::Animator::setInstant(false); }

private:
    bench::FreshTerminal m_terminal{false};
};

Layout& layout() {
    static Layout* made = new Layout;
    return *made;
}

// The editor in the terminal's landscape window, its grid loaded and painted.
void settle(PageSettingsView& editor, QImage& canvas) {
    editor.qvGridView()->layoutIfNeeded();
    Scheduler::advance(0);
    editor.render(&canvas);
}

std::unique_ptr<PageSettingsView> openEditor(QImage& canvas) {
    auto editor = std::make_unique<PageSettingsView>(QRectF(0, 0, 1024, 748), &bench::terminalWindow());
    editor->initalizeViewsWithInterfaceOrientation(3);
    editor->show();
    settle(*editor, canvas);
    return editor;
}

void choose(PageSettingsView& editor, const QString& type) {
    editor.twoListView()->setTwoListString(type);
    editor.selectNode();
}

// The grid scrolled to the cell, delete mode on, its delete button pressed.
void deleteThe31stPage(PageSettingsView& editor, QImage& canvas) {
    QvGridView* grid = editor.qvGridView();
    grid->setEditing(true);
    grid->scrollToObjectAtIndex(30, false);
    grid->layoutIfNeeded();
    if (QvGridViewCell* cell = grid->cellForItemAtIndex(30))
        cell->actionDelete();
    settle(editor, canvas);
}

void openOn30Pages(benchmark::State& state) {
    layout();
    QImage canvas(1024, 748, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto editor = openEditor(canvas);
        benchmark::DoNotOptimize(editor->nowTypeCount());
        state.PauseTiming();
        editor.reset();
        bench::flushDeletes();
        state.ResumeTiming();
    }
}
BENCHMARK(openOn30Pages)->Unit(benchmark::kMillisecond);

void chooseAnotherCategory(benchmark::State& state) {
    layout();
    QImage canvas(1024, 748, QImage::Format_ARGB32_Premultiplied);
    auto editor = openEditor(canvas);
    int flip = 0;
    for (auto _ : state) {
        choose(*editor, flip++ % 2 ? QStringLiteral("T0") : QStringLiteral("T2"));
        settle(*editor, canvas);
    }
}
BENCHMARK(chooseAnotherCategory)->Unit(benchmark::kMillisecond);

// A page added after page 30: thirty thumbnails and 120 dishes move up.
void addPage(benchmark::State& state) {
    layout();
    QImage canvas(1024, 748, QImage::Format_ARGB32_Premultiplied);
    auto editor = openEditor(canvas);
    for (auto _ : state) {
        editor->selectPageMode(8 * 1000 + 7 + 1000);
        settle(*editor, canvas);
        state.PauseTiming();
        deleteThe31stPage(*editor, canvas);
        editor->resetQvGridView();
        settle(*editor, canvas);
        state.ResumeTiming();
    }
}
BENCHMARK(addPage)->Unit(benchmark::kMillisecond);

// The 31st page of T0 deleted in delete mode: the thirty pages after it
// move down with their thumbnails and dishes.
void deletePage(benchmark::State& state) {
    layout();
    QImage canvas(1024, 748, QImage::Format_ARGB32_Premultiplied);
    auto editor = openEditor(canvas);
    for (auto _ : state) {
        state.PauseTiming();
        choose(*editor, QStringLiteral("T0"));
        editor->selectPageMode(8 * 1000 + 7 + 1000);
        settle(*editor, canvas);
        state.ResumeTiming();
        deleteThe31stPage(*editor, canvas);
    }
}
BENCHMARK(deletePage)->Unit(benchmark::kMillisecond);

void exchangePages(benchmark::State& state) {
    layout();
    QImage canvas(1024, 748, QImage::Format_ARGB32_Premultiplied);
    auto editor = openEditor(canvas);
    for (auto _ : state) {
        editor->exchangeItemAtIndex(editor->qvGridView(), 0, 1);
        editor->qvGridView()->swapObjectAtIndex(0, 1);
        settle(*editor, canvas);
    }
}
BENCHMARK(exchangePages)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
