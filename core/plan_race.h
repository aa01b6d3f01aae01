// The race as the plan window and the command line's plan calculate it: the main
// window's calculation (pace_request.h) with the same arithmetic, but without its
// one-day limit, so that a 100-mile or a multi-day race can be planned. Within a day
// both give the same calculation; past it, this one runs to kPlanMaxKm and kPlanMaxSeconds.
#pragma once

#include <cstdint>
#include <variant>

#include "core/pace_request.h"

namespace kelmira {

// The longest race the plan takes, the goal it stays below and the slowest pace.
inline constexpr double kPlanMaxKm = 1000.0;
inline constexpr std::int64_t kPlanMaxSeconds = 240 * 3600;      // a goal is below 240:00:00
inline constexpr std::int64_t kPlanMostSeconds = kPlanMaxSeconds - 1;  // 239:59:59, as the boxes hold it
inline constexpr std::int64_t kPlanMaxPaceSeconds = 59 * 60 + 59;  // per km, at most 59:59

// One calculation for the plan: 161 km from a 28:30:00 goal -> a Calculation with the
// goal 28:30:00 and a lap of 10:37 per km; the same request as Calculate gives within a
// day gives Calculate's answer. Refused (Refusal::OverLimit, with a message that names the
// limit) for a distance over kPlanMaxKm, a goal of 240 hours or more, a pace over 59:59
// per km or a start loss of 240 hours or more; the times are taken in whole seconds.
std::variant<Calculation, Refused> CalculatePlan(Direction direction, const PaceRequest& request);

// Whether a calculation is one the main window shows too: its goal and finish below a day.
bool WithinDay(const Calculation& done);

}  // namespace kelmira
