#include "core/pace_calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/words.h"

namespace kelmira {

namespace {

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

std::string KilometreLine(const Split& split) {
    char head[16];  // room for any int
    std::snprintf(head, sizeof head, "%3d", split.km);
    return head + std::string(words::kKmLineTail) + ClockText(split.clock);
}

std::string GoalLine(TDateTime finish) { return words::kGoalLineHead + ClockText(finish); }

std::vector<std::string> SplitLines(const PaceResult& result) {
    std::vector<std::string> lines;
    if (result.status != psOk) return lines;
    lines.reserve(result.splits.size() + 1);
    for (const Split& split : result.splits) lines.push_back(KilometreLine(split));
    lines.push_back(GoalLine(result.finish));
    return lines;
}

std::vector<Split> SplitPoints(double distance, TDateTime loss, TDateTime step) {
    std::vector<Split> splits;
    const double wanted = std::ceil(distance / 5.0) - 1.0;  // NaN and negatives give no points
    if (wanted > 0.0) splits.reserve(static_cast<std::size_t>(std::min(wanted, double{kMaxSplitLines})));
    TDateTime running;
    for (int km = 5; km < distance && splits.size() < kMaxSplitLines; km += 5) {
        // summed, never km / 5 × step: each point is the previous one plus a lap
        running = running + step;
        splits.push_back({km, loss + running});
    }
    return splits;
}

TDateTime LapStep(TDateTime lap, std::uint16_t LapKm) {
    return LapKm == 5 ? lap : TDateTime(lap.days() * 5.0);
}

TDateTime LossAbsorbingStep(TDateTime goal, TDateTime loss, double distance) {
    return TDateTime((goal - loss).days() / distance * 5.0);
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

    const TDateTime step = LapStep(lap, in.LapKm);
    PaceResult result;
    result.time = goal;
    result.splits = SplitPoints(in.distance, loss, step);
    result.finish = loss + goal;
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
    const TDateTime step = LossAbsorbingStep(goal, loss, in.distance);
    // a distance so small that the step leaves the clock has no loss lap to show
    if (!std::isfinite(step.days())) return Refusal(psOverDay);

    PaceResult result;
    result.time = ClockOf(split);
    result.splits = SplitPoints(in.distance, loss, step);
    result.finish = goal;
    result.lossLap = in.LapKm == 5 ? step : TDateTime(step.days() / 5.0);
    return result;
}

}  // namespace kelmira
