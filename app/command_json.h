// The command line's answers as JSON: a calculation, and a race plan. The fields and
// their meaning are in README.md (Command line).
#pragma once

#include <QJsonObject>
#include <variant>

#include "core/pace_request.h"
#include "core/race_plan.h"

namespace kelmira {

// A calculation: the status and message, the time that the calculation found as its
// picker shows it, the split list as the window shows it, and the loss lap after "≪".
// A refused one has a null time and loss lap and no lines.
QJsonObject PaceJson(const std::variant<Calculation, Refused>& answer);

// A plan: what it was made with, its rows and its summary; a refused calculation has
// no distance, no rows and a null summary.
QJsonObject PlanJson(const PlanSettings& settings, const std::variant<RacePlan, Refused>& answer);

}  // namespace kelmira
