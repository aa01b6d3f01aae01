// The plan from a race's past results, as runners who plan by hand make it: the finishers
// near the goal, and at each split point their median share of the finish time.
//
// What is kept of a results table is a summary that holds no row: the finishers grouped
// into bands of finish time (each about 1 % wide and of at least kBandLeast finishers),
// each band with its count, its fastest, median and slowest finish and its median share at
// each split point. The selection for a goal works on the bands, whether the table was
// just read or the summary came from a race file. See docs/results.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/race_plan.h"
#include "core/results_table.h"
#include "core/share_curve.h"

namespace kelmira {

inline constexpr double kBandWidth = 0.01;         // a band spans 1 % of its fastest finish
inline constexpr std::uint32_t kBandLeast = 5;     // no band stands for fewer finishers
inline constexpr std::size_t kResultsLeast = 20;   // finishers a plan rests on at least
inline constexpr double kSelectFirst = 0.05;       // ±5 % of the goal, then
inline constexpr double kSelectStep = 0.05;        // widened 5 % at a time
inline constexpr double kSelectMost = 0.30;        // up to ±30 %

struct ResultsBand {
    std::uint32_t count = 0;
    double fastest = 0.0;  // finish, seconds
    double median = 0.0;
    double slowest = 0.0;
    std::vector<double> shares;  // the median share of the finish at each split point; NaN where none was timed
    // equal shares, NaN to NaN: a band written and read back is the same band
    friend bool operator==(const ResultsBand& a, const ResultsBand& b);
};

struct ResultsSummary {
    std::vector<SplitPlace> points;       // in the race's order
    std::vector<std::string> pointNames;  // their headers ("5km", "中間")
    std::vector<ResultsBand> bands;       // by finish time
    int year = 0;                         // 0: not known
    friend bool operator==(const ResultsSummary&, const ResultsSummary&) = default;

    std::size_t Finishers() const;
};

// The bands of a table's rows.
ResultsSummary SummarizeResults(const ResultsTable& table);

// The finishers a goal rests on: the bands whose median finish is within ±width of the
// goal, widened until they hold kResultsLeast finishers; enough is false when ±30 % holds
// fewer. shares: the count-weighted median of the bands' shares at each point.
struct ResultsSelection {
    bool enough = false;
    std::size_t finishers = 0;
    double fastest = 0.0;
    double slowest = 0.0;
    double width = 0.0;  // the ± share of the goal it took
    std::vector<double> shares;
};
ResultsSelection SelectResults(const ResultsSummary& summary, double goalSeconds);

// The selection's shares placed on a race of distanceKm: the half-way point at half of it,
// points at or past the finish or out of order there left out. For ShareAt and the plan.
std::vector<SharePoint> SharePoints(const ResultsSummary& summary, const ResultsSelection& selection,
                                    double distanceKm);

// What the plan says it rests on: 「2023年の結果 214人 (5:20:00〜5:40:00) から」, or that
// there are too few finishers near the goal.
std::string ResultsNote(const ResultsSummary& summary, const ResultsSelection& selection);

// The plan's settings from past results for a running time (net, as results are): the
// shares of the finishers near it, or with too few of them the finishers' model (実績型) in
// their place. What the plan rests on, as ResultsNote says it.
std::string PlanFromResults(PlanSettings& settings, const ResultsSummary& summary, double runningSeconds,
                            double distanceKm);

// H:MM:SS of whole seconds, the hours past 24: 92469 -> "25:41:09".
std::string ResultsClock(double seconds);

}  // namespace kelmira
