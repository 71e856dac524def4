// What the manager waits for in the page editor: opening it on a page of
// nine dishes with their pictures, one keystroke of the dish search over
// 3,000 unplaced dishes, and closing a page (thumbnail rendered and written
// as JPEG, the page judged, the grid made again).
#include "editor/PageDishList.h"
#include "editor/PageEditorView.h"
#include "editor/PageSettingsView.h"
#include "editor/QvGridScrollArea.h"
#include "editor/QvGridView.h"
#include "editor/QvGridViewCell.h"
#include "platform/Animator.h"
#include "platform/Scheduler.h"
#include "platform/TextField.h"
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

// A placed dish names its page and a slot from 1; an unplaced one is made with page "0" and slot
// 0. The code also appears in the name, so 101 becomes 菜101.
ESettingsFees dish(const QString& code, const QString& pageCode, int slot) {
    ESettingsFees fees;
    fees.code = code;
    fees.name = QStringLiteral("菜%1").arg(code);
    fees.price = "18";
    fees.unit = QStringLiteral("份");
    fees.hasImage = "1";
    fees.typeCode = "T0";
    fees.paketFlag = "0";
    fees.pageCode = pageCode;
    fees.sortno = QString::number(slot);
    return fees;
}

// Category T0: page 1 of nine dishes with portrait and landscape pictures,
// and 3,000 unplaced dishes with pictures.
class Layout {
public:
    Layout() {
        platform::Animator::setInstant(true);
        // All 3,009 dishes, the page and both types go in as one transaction, committed before any
        // picture is written.
        DBHelper::Transaction transaction;
        DBBigType::insert({"B0", "热菜", "", "1"});
        DBType::insert({"T0", "类别", "B0", "1"});
        DBSettingsPage::insert({"1", "5", "1", "T0", ""});
        for (int slot = 1; slot <= 9; ++slot)
            DBSettingsFees::insert(dish(QString::number(100 + slot), "1", slot));
        // Codes run from 10000 to 12999: all begin with "1", and the 1,000 up to 10999 begin with
        // "10".
        for (int i = 0; i < 3000; ++i)
            DBSettingsFees::insert(dish(QString::number(10000 + i), "0", 0));
        transaction.commit();
        for (int slot = 1; slot <= 9; ++slot) {
            // The empty prefix gives the portrait file and "h" the landscape one: slot 1 gets
            // 101.jpg at 220 x 300 and h101.jpg at 300 x 220.
            for (const QString& prefix : {QString(), QStringLiteral("h")}) {
                QImage picture(prefix.isEmpty() ? QSize(220, 300) : QSize(300, 220), QImage::Format_RGB32);
                // Steps of 40 degrees give nine different hues, slot 1 at 40 and slot 9 wrapping
                // from 360 to 0.
                picture.fill(QColor::fromHsv(slot * 40 % 360, 120, 230));
                QPainter painter(&picture);
                painter.drawEllipse(picture.rect().adjusted(20, 20, -20, -20));
                // Painting has to be finished before the image is saved.
                painter.end();
                picture.save(BaseHelper::pictureFolder() +
                                 QStringLiteral("/%1%2.jpg").arg(prefix).arg(100 + slot),
                             "JPG", 90);
            }
        }
    }

private:
    bench::FreshTerminal m_terminal{false};
};

// Made once and never deleted, so the terminal outlasts every benchmark and none of it is torn
// down after main returns.
Layout& layout() {
    static Layout* made = new Layout;
    return *made;
}

// The caller owns the editor, although the shared terminal window is its parent. The grid is laid
// out and the scheduler advanced here, so a benchmark starts with this work behind it.
std::unique_ptr<PageSettingsView> openEditor() {
    auto editor = std::make_unique<PageSettingsView>(QRectF(0, 0, 1024, 748), &bench::terminalWindow());
    editor->initalizeViewsWithInterfaceOrientation(3);
    editor->show();
    editor->qvGridView()->layoutIfNeeded();
    Scheduler::advance(0);
    return editor;
}

// Objects given to deleteLater() wait for an event loop, which the benchmark loops do not run;
// without this they would pile up from pass to pass. The scheduler goes first, so deletions its
// tasks request are carried out in the same flush.
void flush() {
    Scheduler::advance(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void openNineDishPage(benchmark::State& state) {
    layout();
    auto editor = openEditor();
    QImage canvas(1024, 748, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The layout has a single page, so index 0 is the one with nine dishes.
        editor->didTapOnItemAtIndex(editor->qvGridView(), 0);
        editor->render(&canvas);
        state.PauseTiming();
        flush();
        state.ResumeTiming();
    }
}
BENCHMARK(openNineDishPage)->Unit(benchmark::kMillisecond);

void searchKeystroke(benchmark::State& state) {
    layout();
    auto editor = openEditor();
    editor->didTapOnItemAtIndex(editor->qvGridView(), 0);
    // The dish list is reached through the open page: its panel is taken from fullView(), a dish
    // is touched and the choice opened, and only then is selectView() read. Both pointers are kept
    // for the whole loop, so the page stays open.
    PageEditorView* panel = editor->fullView();
    panel->touchPage("1", "1");
    panel->feesSetClick();
    flush();
    PageDishList* list = panel->selectView();
    QImage canvas(500, 748, QImage::Format_ARGB32_Premultiplied);
    // Starting at 0, the first pass types "10" and the second "1", so the text differs from the
    // previous pass every time.
    int n = 0;
    for (auto _ : state) {
        // "1" lists every dish, "10" a third of them, and back.
        list->feesSearch()->setText(n++ % 2 ? QStringLiteral("1") : QStringLiteral("10"));
        list->render(&canvas);
    }
    // This counts the rows of the last search only: an even number of passes ends on "1", an odd
    // number on "10".
    state.counters["rows"] = double(list->selectFeesArray().size());
    bench::goalMs(state, 20);
}
BENCHMARK(searchKeystroke)->Unit(benchmark::kMillisecond);

void closePage(benchmark::State& state) {
    layout();
    auto editor = openEditor();
    QImage canvas(1024, 748, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        // Closing needs an open page, so each pass opens it again with the clock stopped.
        editor->didTapOnItemAtIndex(editor->qvGridView(), 0);
        flush();
        state.ResumeTiming();
        editor->closeFullClick();
        // The grid is laid out before the drawing, so the timed part covers closing, layout and
        // one full picture of the editor.
        editor->qvGridView()->layoutIfNeeded();
        editor->render(&canvas);
        state.PauseTiming();
        flush();
        state.ResumeTiming();
    }
}
BENCHMARK(closePage)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
