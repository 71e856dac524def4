#pragma once

// The main of a benchmark program: a Qt application (widgets on the
// offscreen platform where a benchmark paints), then Google Benchmark with
// every figure reported against its goal.
#include "BenchGoal.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace benchmark {
// The format --benchmark_format (or BENCHMARK_FORMAT) asked for, as
// Initialize() read and checked it: "console", "json" or "csv". The library
// defines its flags for every program but declares them in no public header.
extern std::string FLAGS_benchmark_format;
} // namespace benchmark

namespace bench {

inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string program = argc > 0 ? argv[0] : "";
    program = program.substr(program.find_last_of('/') + 1);
    // A reporter given here replaces the one the library would make from the
    // format flag, so it is made here in that format. --benchmark_out still
    // gets the library's own file reporter.
    const std::string& format = benchmark::FLAGS_benchmark_format;
    if (format == "json") {
        GoalReporter<benchmark::JSONReporter> reporter(program, stderr);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else if (format == "csv") {
        // Marked for removal, yet the flag still offers it: the library's own
        // would be the same deprecated reporter.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        GoalReporter<benchmark::CSVReporter> reporter(program, stderr);
#pragma GCC diagnostic pop
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        using Console = benchmark::ConsoleReporter;
        GoalReporter<Console> reporter(program, stdout,
                                       isatty(fileno(stdout))
                                           ? Console::OutputOptions(Console::OO_Tabular | Console::OO_Color)
                                           : Console::OO_Tabular);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    benchmark::Shutdown();
    return 0;
}

// Shows a widget and waits until its window is exposed: before that, Qt
// skips the painting a repaint() asks for, and a benchmark would time nothing.
inline void showExposed(QWidget* widget) {
    widget->show();
    QWindow* window = widget->window()->windowHandle();
    QElapsedTimer waited;
    waited.start();
    while (window && !window->isExposed() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The terminal's window, made and exposed once; screens are made inside it
// as the terminal makes them inside its root view.
inline QWidget& terminalWindow() {
    static QWidget* window = [] {
        auto* w = new QWidget;
        w->resize(1024, 748);
        showExposed(w);
        return w;
    }();
    return *window;
}

} // namespace bench

// For benchmarks without widgets.
#define TERMINAL_BENCHMARK_MAIN()                                                                            \
    int main(int argc, char** argv) {                                                                        \
        QCoreApplication app(argc, argv);                                                                    \
        return bench::runBenchmarks(argc, argv);                                                             \
    }

// For benchmarks that build or paint widgets.
#define TERMINAL_WIDGET_BENCHMARK_MAIN()                                                                     \
    int main(int argc, char** argv) {                                                                        \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                             \
        QApplication app(argc, argv);                                                                        \
        return bench::runBenchmarks(argc, argv);                                                             \
    }
