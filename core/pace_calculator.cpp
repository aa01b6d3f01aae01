#include "core/pace_calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelmira {

namespace {

std::string KilometreLine(int km, TDateTime clock) {
    char head[24];  // room for any int
    std::snprintf(head, sizeof head, "%3d Km > ", km);
    return head + ClockText(clock);
}

std::string GoalLine(TDateTime clock) { return "ゴール > " + ClockText(clock); }

// A refusal carries nothing but its status.
PaceResult Refusal(PaceStatus status) {
    PaceResult result;
    result.status = status;
    return result;
}

// A split count that is not over a day, as a clock value.
TDateTime ClockOf(const ClockSplit& split) {
    return EncodeTime(split.hours, split.minutes, split.seconds, 0);
}

}  // namespace

std::vector<std::string> SplitLines(double distance, TDateTime loss, TDateTime step) {
    std::vector<std::string> lines;
    const double wanted = std::ceil(distance / 5.0) - 1.0;  // NaN and negatives give no lines
    // room for the goal line that both callers append
    if (wanted > 0.0) lines.reserve(static_cast<std::size_t>(std::min(wanted, double{kMaxSplitLines})) + 1);
    TDateTime running;
    for (int km = 5; km < distance && lines.size() < kMaxSplitLines; km += 5) {
        // summed, never km / 5 × step: each line is the previous one plus a lap
        running = running + step;
        lines.push_back(KilometreLine(km, loss + running));
    }
    return lines;
}

PaceResult GoalFromLap(const PaceInput& in) {
    if (!(in.distance >= 0.0)) return Refusal(psBadDistance);
    const TDateTime lap = TimeOfDay(in.lap);
    const TDateTime loss = TimeOfDay(in.loss);

    // multiply first, then divide: 300 × 42.195 must be exactly 12'658.5
    const double total = SecondsOfDay(lap) * in.distance / in.LapKm;
    const ClockSplit split = SplitSeconds(total);
    if (split.overDay) return Refusal(psOverDay);
    const TDateTime goal = ClockOf(split);

    const TDateTime step = in.LapKm == 5 ? lap : TDateTime(lap.days() * 5.0);
    PaceResult result;
    result.time = goal;
    result.lines = SplitLines(in.distance, loss, step);
    result.lines.push_back(GoalLine(loss + goal));
    return result;
}

PaceResult LapFromGoal(const PaceInput& in) {
    if (!(in.distance > 0.0)) return Refusal(psBadDistance);
    const TDateTime goal = TimeOfDay(in.goal);
    const TDateTime loss = TimeOfDay(in.loss);

    // divide first, hold the quotient as a double, then scale to the lap
    const double perKm = SecondsOfDay(goal) / in.distance;
    const double total = perKm * in.LapKm;
    const ClockSplit split = SplitSeconds(total);
    if (split.overDay) return Refusal(psOverDay);

    // the 5 km step that absorbs the start loss; kept unrounded, negative when the loss exceeds the goal
    const TDateTime step((goal - loss).days() / in.distance * 5.0);
    // a distance so small that the step leaves the clock has no loss lap to show
    if (!std::isfinite(step.days())) return Refusal(psOverDay);

    PaceResult result;
    result.time = ClockOf(split);
    result.lines = SplitLines(in.distance, loss, step);
    result.lines.push_back(GoalLine(goal));
    result.lossLap = in.LapKm == 5 ? step : TDateTime(step.days() / 5.0);
    return result;
}

}  // namespace kelmira
