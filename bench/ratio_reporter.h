// What the benchmarks share: each case timed against its floor (the same output built
// without the work being measured), and a table of min / median / max per call and
// the ratio of the medians after the usual console output.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kelmira::bench {

// The start of every benchmark's main(): Google Benchmark takes its own flags; false,
// once it has said so, for an argument it does not know.
inline bool Start(int* argc, char** argv) {
    benchmark::Initialize(argc, argv);
    return !benchmark::ReportUnrecognizedArguments(*argc, argv);
}

inline double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
inline double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// Registers a benchmark that runs body once an iteration, with min and max over its
// repetitions; its times in unit when one is given, else in the run's default.
template <typename Body>
void Register(const std::string& name, Body body, std::optional<benchmark::TimeUnit> unit = std::nullopt) {
    auto* registered = benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(body());
    })->ComputeStatistics("min", Min)->ComputeStatistics("max", Max);
    if (unit) registered->Unit(*unit);
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

// The console output as usual, plus the min, median and max CPU time of every benchmark,
// for the ratio table that follows the runs on the same stream.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            Spread& s = spreads_[run.run_name.function_name];
            const double t = run.GetAdjustedCPUTime();
            if (run.run_type == Run::RT_Iteration && run.repetitions == 1) {
                s = {t, t, t};
            } else if (run.aggregate_name == "min") {
                s.min = t;
            } else if (run.aggregate_name == "median") {
                s.median = t;
            } else if (run.aggregate_name == "max") {
                s.max = t;
            }
        }
    }

    void PrintHeading(const char* what, const char* measured, const char* floor) {
        Print("\n%-32s %28s %28s %7s\n", what, measured, floor, "ratio");
    }

    // One row: the measured benchmark against its floor; the ratio of the medians, or
    // nothing where either did not run.
    std::optional<double> PrintRow(const std::string& label, const std::string& measured, const std::string& floor) {
        const auto a = spreads_.find(measured);
        const auto b = spreads_.find(floor);
        if (a == spreads_.end() || b == spreads_.end()) return std::nullopt;
        const double ratio = a->second.median / b->second.median;
        Print("%-32s %8.0f %9.0f %9.0f %8.0f %9.0f %9.0f %6.2fx\n", label.c_str(), a->second.min, a->second.median,
              a->second.max, b->second.min, b->second.median, b->second.max, ratio);
        return ratio;
    }

    void PrintVerdict(const char* what, double ratio, double target) {
        Print("%s: ratio of medians %.2fx (target %.0fx: %s)\n", what, ratio, target, ratio <= target ? "met" : "missed");
        GetOutputStream().flush();
    }

private:
    template <typename... Args>
    void Print(const char* format, Args... args) {
        char line[200];
        std::snprintf(line, sizeof line, format, args...);
        GetOutputStream() << line;
    }

    std::map<std::string, Spread> spreads_;
};

}  // namespace kelmira::bench
