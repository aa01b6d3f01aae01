/*
 * Builds the printable pace band from a finished calculation. The calculation is reduced to its
 * facts, these become one or two heading lines, and the split list follows.
 */
#include "core/pace_band.h"

#include <cmath>

#include "core/words.h"

namespace kelmira {

std::optional<std::string> AverageSpeedText(double km, TDateTime goal) {
    const std::int32_t seconds = SecondsOfDay(goal);
    // The negated test also catches NaN, and zero seconds would mean dividing by zero.
    if (!(km > 0.0) || !std::isfinite(km) || seconds == 0) return std::nullopt;
    // 03:30:58 is 12658 s or 3.516 h, and 42.195 / 3.516 is about 12.0.
    return SpeedText(km / (seconds / 3600.0));
}

std::vector<std::string> PaceBandHeading(const PaceBandFacts& facts) {
    using namespace words;
    std::string race = DistanceText(facts.distance) + kBandKm + kBandLap + ClockText(facts.lap) + "/" +
                       std::to_string(facts.LapKm) + kBandKm + kBandGoal + ClockText(facts.goal) + kBandLoss +
                       ClockText(facts.loss);
    if (facts.lossLap) race += kBandLossLap + ClockText(*facts.lossLap);
    std::vector<std::string> heading{race};
    if (const auto speed = AverageSpeedText(facts.distance, facts.goal)) {
        heading.push_back(kBandAverage + *speed + kBandSpeedUnit);
    }
    return heading;
}

PaceBandFacts FactsOf(const Calculation& done) {
    // Filled by position: lap, goal and loss share one type, so a swapped pair would still
    // compile.
    return {done.distance, done.LapKm, done.lap, done.goal, done.loss, done.result.lossLap};
}

std::string PaceBandText(const Calculation& done) {
    std::string text;
    for (const std::string& line : PaceBandHeading(FactsOf(done))) text += line + '\n';
    for (const std::string& line : SplitLines(done.result)) text += line + '\n';
    return text;
}

}  // namespace kelmira
