// The plan as JSON, written in this one place: what it was made with, its rows, its
// summary and its course. The fields and their meaning are in docs/command-line.md.
#pragma once

#include <QJsonObject>
#include <variant>

#include "core/pace_request.h"
#include "core/race_plan.h"

namespace kelmira {

// A plan: what it was made with, its rows and its summary; a refused calculation has
// no distance, no rows and a null summary. On a course each row has its elevation, climb
// and descent in whole metres, and the summary the course: name, measuredKm, scale,
// climb, descent, lowest, highest; with jumps between segments left out also gaps and
// gapKm, for a noisy track smoothM and usualClimb, and then notes, the sentences that say so.
QJsonObject PlanJson(const PlanSettings& settings, const std::variant<RacePlan, Refused>& answer);

}  // namespace kelmira
