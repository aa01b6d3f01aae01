// Cost of one update of the prediction window's table: seven targets (the six standard
// distances and the main window's own), both models, then the texts of every cell, as
// the window makes them at each change of an input. It must stay under 50 µs, so that
// typing in the window never waits on it.
//
// Times are CPU time per call; with --benchmark_repetitions=N the line at the end gives
// the median over the repetitions against the limit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "bench/ratio_reporter.h"
#include "core/prediction.h"
#include "core/prediction_text.h"

namespace kelmira {
namespace {

constexpr double kLimitMicroseconds = 50.0;
const std::vector<double> kTargets = {5.0, 10.0, kHalfKm, 30.0, kMarathonKm, 50.0, 100.0};

struct Case {
    const char* name;
    RecentRace recent;
};
// a slow, a middling and a fast runner; the root's bracket differs for each
const Case kCases[] = {
    {"10km/0:45:00", {10.0, 2700.0}},
    {"5km/0:15:00", {5.0, 900.0}},
    {"42.195km/6:00:00", {kMarathonKm, 21'600.0}},
};

// The table and its cells, as the window's update makes them.
std::vector<std::string> Update(const RecentRace& recent) {
    const auto answer = Predict(recent, kTargets, kDefaultExponent);
    std::vector<std::string> cells;
    for (const PredictionRow& row : std::get<PredictionTable>(answer).rows) {
        for (std::string& cell : PredictionCells(row)) cells.push_back(std::move(cell));
    }
    return cells;
}

// Keeps the median CPU time of each table update and prints it against the limit.
class LimitReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name != "median") continue;
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            worst_ = std::max(worst_, seconds * 1e6);
        }
    }
    bool Verdict() const {
        if (worst_ <= 0.0) return true;  // no repetitions: nothing to judge
        const bool within = worst_ < kLimitMicroseconds;
        std::printf("\ntable update, worst median: %.2f µs (limit %.0f µs): %s\n", worst_, kLimitMicroseconds,
                    within ? "within" : "OVER");
        return within;
    }

private:
    double worst_ = 0.0;  // µs
};

}  // namespace
}  // namespace kelmira

int main(int argc, char** argv) {
    using namespace kelmira;
    if (!bench::Start(&argc, argv)) return 1;
    for (const Case& c : kCases) {
        bench::Register(std::string("TableUpdate/") + c.name, [c] { return Update(c.recent); },
                        benchmark::kMicrosecond);
    }
    LimitReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Verdict() ? 0 : 1;
}
