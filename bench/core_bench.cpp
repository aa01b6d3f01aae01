// Cost of one calculation in each direction against its floor: building the same lines
// with the same formatting calls and nothing else. The calculation adds the clock-time
// arithmetic and the result around those lines; the ratio shows what that costs.
//
// Times are CPU time per call, so that other processes on the machine count less.
// With --benchmark_repetitions=N the table at the end gives min, median and max over
// the N repetitions and the ratio of the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "core/pace_calculator.h"

namespace kelmira {
namespace {

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m),
                      static_cast<std::uint16_t>(s), 0);
}

enum class Direction { kGoalFromLap, kLapFromGoal };

struct Case {
    const char* name;
    Direction direction;
    PaceInput in;
};

// A marathon in either direction should cost at most this many times its lines alone.
constexpr double kMarathon = 42.195;
constexpr double kMarathonTarget = 2.0;

// Every input is a whole-second time of day, as the window passes them.
const TDateTime kLoss = At(0, 2, 30);
const Case kCases[] = {
    {"GoalFromLap/42.195km/per1km", Direction::kGoalFromLap, {kMarathon, 1, At(0, 5, 0), {}, kLoss}},
    {"GoalFromLap/42.195km/per5km", Direction::kGoalFromLap, {kMarathon, 5, At(0, 25, 0), {}, kLoss}},
    {"LapFromGoal/42.195km/per1km", Direction::kLapFromGoal, {kMarathon, 1, {}, At(3, 30, 58), kLoss}},
    {"LapFromGoal/42.195km/per5km", Direction::kLapFromGoal, {kMarathon, 5, {}, At(3, 30, 58), kLoss}},
    {"GoalFromLap/100km/per1km", Direction::kGoalFromLap, {100.0, 1, At(0, 5, 0), {}, kLoss}},
    {"LapFromGoal/100km/per1km", Direction::kLapFromGoal, {100.0, 1, {}, At(8, 20, 0), kLoss}},
    // past 10,000 km the list stops at kMaxSplitLines
    {"GoalFromLap/12000km/per1km", Direction::kGoalFromLap, {12'000.0, 1, At(0, 0, 7), {}, kLoss}},
    {"LapFromGoal/12000km/per1km", Direction::kLapFromGoal, {12'000.0, 1, {}, At(23, 20, 0), kLoss}},
};

PaceResult Result(const Case& c) {
    return c.direction == Direction::kGoalFromLap ? GoalFromLap(c.in) : LapFromGoal(c.in);
}

// The calculation as the window runs it: the result, then its split list as text.
std::vector<std::string> Calculate(const Case& c) { return SplitLines(Result(c)); }

// The clocks a case's lines show, worked out once, outside the timing: the 5 km clocks
// summed step by step from the loss, then the goal line's clock.
struct Clocks {
    std::vector<TDateTime> fiveKm;
    TDateTime goal;
};

Clocks ClocksOf(const Case& c) {
    const PaceInput& in = c.in;
    const bool forward = c.direction == Direction::kGoalFromLap;
    const TDateTime step = forward ? (in.LapKm == 5 ? in.lap : TDateTime(in.lap.days() * 5.0))
                                   : TDateTime((in.goal - in.loss).days() / in.distance * 5.0);
    Clocks clocks;
    TDateTime running;
    for (int km = 5; km < in.distance && clocks.fiveKm.size() < kMaxSplitLines; km += 5) {
        running = running + step;
        clocks.fiveKm.push_back(in.loss + running);
    }
    clocks.goal = forward ? in.loss + Result(c).time : in.goal;
    return clocks;
}

// The floor: the same head and ClockText calls per line as the calculator makes, into
// a list sized once.
std::vector<std::string> FormatLines(const Clocks& clocks) {
    std::vector<std::string> lines;
    lines.reserve(clocks.fiveKm.size() + 1);
    int km = 5;
    for (const TDateTime clock : clocks.fiveKm) {
        char head[24];
        std::snprintf(head, sizeof head, "%3d Km > ", km);
        lines.push_back(head + ClockText(clock));
        km += 5;
    }
    lines.push_back("ゴール > " + ClockText(clocks.goal));
    return lines;
}

}  // namespace
}  // namespace kelmira

int main(int argc, char** argv) {
    using namespace kelmira;
    if (!bench::Start(&argc, argv)) return 1;

    for (const Case& c : kCases) {
        const Clocks clocks = ClocksOf(c);
        // a floor that no longer builds the calculator's lines would compare nothing
        if (FormatLines(clocks) != Calculate(c)) {
            std::fprintf(stderr, "%s: the lines alone differ from the calculator's\n", c.name);
            return 1;
        }
        bench::Register(c.name, [c] { return Calculate(c); });
        bench::Register(std::string("LinesAlone/") + c.name, [clocks] { return FormatLines(clocks); });
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintHeading("calculation, ns per call", "calculation min/med/max", "lines alone min/med/max");
    double worstMarathon = 0;
    for (const Case& c : kCases) {
        const auto ratio = reporter.PrintRow(c.name, c.name, std::string("LinesAlone/") + c.name);
        if (ratio && c.in.distance == kMarathon) worstMarathon = std::max(worstMarathon, *ratio);
    }
    if (worstMarathon > 0) reporter.PrintVerdict("marathon, worst", worstMarathon, kMarathonTarget);
    benchmark::Shutdown();
    return 0;
}
