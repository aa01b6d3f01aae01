#include "core/plan_race.h"

#include <cmath>
#include <utility>

#include "core/text_to_float.h"
#include "core/words.h"

namespace kelmira {

namespace {

TDateTime Seconds(double seconds) { return TDateTime(seconds / kSecondsPerDay); }

Refused OverLimit(const char* message) { return Refused{Refusal::OverLimit, message}; }

// The whole seconds of a time as it is shown, or none when negative or not a span at all.
std::optional<std::int64_t> WholeSeconds(TDateTime time) {
    if (!Showable(time)) return std::nullopt;
    const std::int64_t seconds = ShownSeconds(time);
    if (seconds < 0) return std::nullopt;
    return seconds;
}

}  // namespace

std::variant<Calculation, Refused> CalculatePlan(Direction direction, const PaceRequest& request) {
    // the distance is read and judged as the main window judges it, whatever the times
    auto asked = Calculate(direction, request);
    if (const Refused* refused = std::get_if<Refused>(&asked); refused && refused->why != Refusal::OverDay) return asked;
    const std::optional<double> distance = TextToFloat(request.distanceText);
    if (!distance) return asked;  // cannot happen: Calculate read it
    if (!(*distance <= kPlanMaxKm)) return OverLimit(words::kPlanTooFar);
    // times within a day that Calculate took: the main window's own answer
    const auto inDay = [](TDateTime t) { return t.days() >= 0.0 && t.days() < 1.0; };
    if (const auto* done = std::get_if<Calculation>(&asked);
        done && inDay(request.lap) && inDay(request.goal) && inDay(request.loss)) {
        // a day has room for paces slower than the plan takes: 2 km in 2 hours
        const double perKm = ShownSeconds(done->lap) / static_cast<double>(done->LapKm);
        if (!(RoundHalfEven(perKm) <= kPlanMaxPaceSeconds)) return OverLimit(words::kPlanPaceTooSlow);
        return asked;
    }

    const std::optional<std::int64_t> loss = WholeSeconds(request.loss);
    if (!loss || *loss > kPlanMostSeconds) return OverLimit(words::kPlanLossTooLong);
    const bool forward = direction == Direction::GoalFromLap;
    const double lapKm = request.LapKm;
    Calculation done{direction, *distance, request.LapKm, {}, {}, Seconds(static_cast<double>(*loss)), {}};
    PaceResult& result = done.result;
    if (forward) {
        const std::optional<std::int64_t> lap = WholeSeconds(request.lap);
        if (!lap || static_cast<double>(*lap) / lapKm > kPlanMaxPaceSeconds) return OverLimit(words::kPlanPaceTooSlow);
        // multiply first, then divide, as the main window; round to nearest, ties to even
        const double goal = RoundHalfEven(static_cast<double>(*lap) * *distance / lapKm);
        if (!(goal < kPlanMaxSeconds)) return OverLimit(words::kPlanGoalTooLong);
        done.lap = Seconds(static_cast<double>(*lap));
        done.goal = Seconds(goal);
        result.time = done.goal;
        result.splits = SplitPoints(*distance, done.loss, LapStep(done.lap, request.LapKm));
        result.finish = done.loss + done.goal;
        return done;
    }
    const std::optional<std::int64_t> goal = WholeSeconds(request.goal);
    if (!goal || *goal > kPlanMostSeconds) return OverLimit(words::kPlanGoalTooLong);
    // divide first, hold the quotient, then scale to the lap, as the main window
    const double perKm = static_cast<double>(*goal) / *distance;
    // round to nearest, ties to even: the pace as the lap box would show it
    if (!(RoundHalfEven(perKm) <= kPlanMaxPaceSeconds)) return OverLimit(words::kPlanPaceTooSlow);
    const TDateTime step = LossAbsorbingStep(Seconds(static_cast<double>(*goal)), done.loss, *distance);
    if (!std::isfinite(step.days())) return OverLimit(words::kPlanPaceTooSlow);
    done.goal = Seconds(static_cast<double>(*goal));
    done.lap = Seconds(RoundHalfEven(perKm * lapKm));
    result.time = done.lap;
    result.splits = SplitPoints(*distance, done.loss, step);
    result.finish = done.goal;
    result.lossLap = request.LapKm == 5 ? step : TDateTime(step.days() / 5.0);
    return done;
}

bool WithinDay(const Calculation& done) {
    return done.goal.days() < 1.0 && done.lap.days() < 1.0 && done.result.finish.days() < 1.0;
}

}  // namespace kelmira
