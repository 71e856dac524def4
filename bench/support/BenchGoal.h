#pragma once

// Goals beside the benchmarks that measure them. A benchmark states each goal
// once, in its own body, after its timed loop:
//
//   bench::goalMs(state, 50);                        // wall time of one iteration
//   bench::goal(state, "own_per_floor", bench::atMost(1.25));   // a counter of its own
//
// The goal travels with the run as a counter ("≤ own_per_floor"), so the
// console shows it beside the figure. After the runs the reporter prints each
// figure against its goal and, when TERMINAL_BENCH_TABLE names a file, appends
// one tab-separated line to it: program, benchmark, figure, value, relation,
// goal, met. scripts/bench gathers those lines into one table, whatever
// format (--benchmark_format) the programs report in.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Goal {
    double value;
    bool atMost; // the figure must not exceed the value; else not fall below it
};

constexpr Goal atMost(double value) {
    return {value, true};
}
constexpr Goal atLeast(double value) {
    return {value, false};
}

// The figure "ms": the wall time of one iteration in milliseconds.
inline constexpr const char* kIterationMs = "ms";

inline std::string goalCounterName(const std::string& figure, bool atMost) {
    return (atMost ? "≤ " : "≥ ") + figure;
}

// A goal on one of the benchmark's counters (set before or after this call).
inline void goal(benchmark::State& state, const std::string& figure, Goal g) {
    state.counters[goalCounterName(figure, g.atMost)] = g.value;
}

// A goal on the wall time of one iteration, in milliseconds.
inline void goalMs(benchmark::State& state, double ms) {
    goal(state, kIterationMs, atMost(ms));
}

// One figure of a run against its goal.
struct GoalLine {
    std::string benchmark;
    std::string figure;
    double value = 0;
    Goal goal{};
    bool failed = false; // the run stopped with an error: no figure

    bool met() const {
        if (failed || std::isnan(value))
            return false;
        return goal.atMost ? value <= goal.value : value >= goal.value;
    }
};

inline std::vector<GoalLine> goalLines(const benchmark::BenchmarkReporter::Run& run) {
    std::vector<GoalLine> lines;
    for (const auto& [name, counter] : run.counters) {
        const bool most = name.rfind("≤ ", 0) == 0;
        if (!most && name.rfind("≥ ", 0) != 0)
            continue;
        GoalLine line;
        line.benchmark = run.benchmark_name();
        line.figure = name.substr(std::string("≤ ").size());
        line.goal = {counter.value, most};
        line.failed = run.error_occurred;
        if (line.figure == kIterationMs) {
            line.value = run.iterations > 0 ? run.real_accumulated_time * 1e3 / double(run.iterations) : NAN;
        } else {
            const auto it = run.counters.find(line.figure);
            line.value = it == run.counters.end() ? NAN : it->second.value;
        }
        lines.push_back(line);
    }
    return lines;
}

// Each figure of a program's runs against its goal: printed once the runs
// are over, and appended to the table TERMINAL_BENCH_TABLE names.
class GoalTable {
public:
    explicit GoalTable(std::string program) : m_program(std::move(program)) {
        if (const char* table = std::getenv("TERMINAL_BENCH_TABLE"); table && *table)
            m_table.open(table, std::ios::app);
    }

    void add(const std::vector<benchmark::BenchmarkReporter::Run>& runs) {
        for (const auto& run : runs) {
            if (run.run_type != benchmark::BenchmarkReporter::Run::RT_Iteration)
                continue;
            for (const GoalLine& line : goalLines(run))
                m_lines.push_back(line);
        }
    }

    void report(std::FILE* out) {
        if (m_lines.empty())
            return;
        std::fprintf(out, "\n%-60s %-24s %12s %12s  %s\n", "benchmark", "figure", "value", "goal", "");
        for (const GoalLine& line : m_lines) {
            char goalText[32];
            std::snprintf(goalText, sizeof goalText, "%s %g", line.goal.atMost ? "≤" : "≥", line.goal.value);
            std::fprintf(out, "%-60s %-24s %12.4g %14s  %s\n", line.benchmark.c_str(), line.figure.c_str(),
                         line.value, goalText,
                         line.failed  ? "failed"
                         : line.met() ? "met"
                                      : "MISSED");
            if (m_table.is_open())
                m_table << m_program << '\t' << line.benchmark << '\t' << line.figure << '\t' << line.value
                        << '\t' << (line.goal.atMost ? "≤" : "≥") << '\t' << line.goal.value << '\t'
                        << (line.failed  ? "failed"
                            : line.met() ? "met"
                                         : "MISSED")
                        << '\n';
        }
        std::fflush(out);
    }

private:
    std::string m_program;
    std::ofstream m_table;
    std::vector<GoalLine> m_lines;
};

// The report in the format asked for (Google Benchmark's console, JSON or
// CSV reporter), then each figure against its goal: on standard output
// after the console's table, on standard error after JSON or CSV, so that
// what a script reads from standard output stays in its format.
template <typename Shown> class GoalReporter : public Shown {
public:
    template <typename... Args>
    GoalReporter(std::string program, std::FILE* goalsTo, Args&&... args)
        : Shown(std::forward<Args>(args)...), m_goals(std::move(program)), m_goalsTo(goalsTo) {}

    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
        Shown::ReportRuns(runs);
        m_goals.add(runs);
    }

    void Finalize() override {
        Shown::Finalize();
        // The reporter writes through the C++ stream; the goals follow what it wrote.
        this->GetOutputStream().flush();
        m_goals.report(m_goalsTo);
    }

private:
    GoalTable m_goals;
    std::FILE* m_goalsTo;
};

} // namespace bench
