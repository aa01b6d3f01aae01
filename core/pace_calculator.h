// The goal and lap calculator: from a lap time to the goal time, or from a goal
// time to the lap time, with the clock time at every 5 km counted from the start
// signal. Stateless; it knows no window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/clock_time.h"

namespace kelmira {

struct PaceInput {
    double distance = 0.0;   // kilometres, as typed
    std::uint16_t LapKm = 1; // length of one lap: 1 or 5 km
    TDateTime lap;           // only the time of day counts, in this and the two below
    TDateTime goal;
    TDateTime loss;          // start loss: start signal to crossing the start line
};

enum class PaceStatus {
    psOk,
    psOverDay,       // the computed time would be a day or more
    psBadDistance,   // the distance is not above zero (negative, in the forward direction)
};
using enum PaceStatus;

// One 5 km point of the split list: its km and its clock, counted from the start
// signal. The clock is a span (loss plus running time); it shows as its time of day.
struct Split {
    int km = 0;
    TDateTime clock;
    friend constexpr bool operator==(const Split&, const Split&) = default;
};

struct PaceResult {
    PaceStatus status = psOk;
    TDateTime time;                  // goal (forward) or lap (reverse), whole seconds, zero date
    std::vector<Split> splits;       // the 5 km points below the distance
    TDateTime finish;                // the goal line's clock: goal plus loss (forward), the goal (reverse)
    std::optional<TDateTime> lossLap;  // reverse only; not rounded to the second
};

// No split list grows beyond this many 5 km lines (10,000 km), however far the distance.
inline constexpr std::size_t kMaxSplitLines = 2000;

// The 5 km points below the distance, each at the clock loss + k × step, the
// running time summed step by step: 42.195 km at a 00:25:00 step gives 8 points,
// 5 km at 00:25:00 to 40 km at 03:20:00.
std::vector<Split> SplitPoints(double distance, TDateTime loss, TDateTime step);

// The 5 km step of the list from a lap: five laps of a per-km lap, or the 5 km lap
// itself. 00:05:00 per km -> 00:25:00.
TDateTime LapStep(TDateTime lap, std::uint16_t LapKm);

// The 5 km step that absorbs the start loss, unrounded and negative when the loss
// exceeds the goal: (goal - loss) / distance × 5. 03:30:58 over 42.195 km -> 1499.94 s.
TDateTime LossAbsorbingStep(TDateTime goal, TDateTime loss, double distance);

// The split list as the window shows it: "  5 Km > 00:25:00" for each point, then
// "ゴール > 03:30:58". A refused result has no lines.
std::vector<std::string> SplitLines(const PaceResult& result);
std::string KilometreLine(const Split& split);
std::string GoalLine(TDateTime finish);

// Goal time from lap time: 00:05:00 per km over 42.195 km -> 03:30:58 (3:30:58.5, the
// tie to the even second), then 8 lines and "ゴール > 03:30:58" (goal plus loss).
PaceResult GoalFromLap(const PaceInput& in);

// Lap time from goal time: 03:30:58 over 42.195 km per km -> 00:05:00 (299.988 s);
// lines on the unrounded loss-adjusted step, "ゴール > 03:30:58" (the goal itself),
// and the loss lap per LapKm, here 299.988 s.
PaceResult LapFromGoal(const PaceInput& in);

}  // namespace kelmira
