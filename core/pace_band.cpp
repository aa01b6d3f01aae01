#include "core/pace_band.h"

#include <charconv>
#include <cmath>

namespace kelmira {

std::string DistanceText(double km) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, km).ptr;  // shortest, locale-free
    return std::string(text, end);
}

std::optional<std::string> AverageSpeedText(double km, TDateTime goal) {
    const std::int32_t seconds = SecondsOfDay(goal);
    if (!(km > 0.0) || !std::isfinite(km) || seconds == 0) return std::nullopt;
    const double kmh = km / (seconds / 3600.0);
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, kmh, std::chars_format::fixed, 1);
    if (error != std::errc{}) return std::nullopt;
    return std::string(text, end);
}

std::vector<std::string> PaceBandHeading(const PaceBandFacts& facts) {
    std::string race = DistanceText(facts.distance) + "Km LAP " + ClockText(facts.lap) + "/" +
                       std::to_string(facts.LapKm) + "Km ゴール " + ClockText(facts.goal) + " ロス " +
                       ClockText(facts.loss);
    if (facts.lossLap) race += " ロス込LAP " + ClockText(*facts.lossLap);
    std::vector<std::string> heading{race};
    if (const auto speed = AverageSpeedText(facts.distance, facts.goal)) heading.push_back("平均 " + *speed + "Km/h");
    return heading;
}

}  // namespace kelmira
