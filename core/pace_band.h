// The pace band: the heading a runner prints above the split list, with the
// race, the pace and the average speed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/clock_time.h"
#include "core/distance_text.h"
#include "core/pace_request.h"

namespace kelmira {

struct PaceBandFacts {
    double distance = 0.0;  // km
    std::uint16_t LapKm = 1;
    TDateTime lap;
    TDateTime goal;
    TDateTime loss;
    std::optional<TDateTime> lossLap;  // after a lap-from-goal calculation
};

// One line of the race and pace, then the average speed where there is one:
//   "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:01:30"
//   "平均 12.0Km/h"
// After a lap-from-goal calculation the first line ends in " ロス込LAP 00:04:57".
std::vector<std::string> PaceBandHeading(const PaceBandFacts& facts);

// What a calculation's pace band heading is made of.
PaceBandFacts FactsOf(const Calculation& done);

// The whole pace band as plain text: the heading, then the split list, each line
// ended by a newline.
std::string PaceBandText(const Calculation& done);

// Average speed in km/h to one decimal, or nothing where the distance or the
// time is zero: 42.195 km in 03:30:58 -> "12.0".
std::optional<std::string> AverageSpeedText(double km, TDateTime goal);

}  // namespace kelmira
