// What a course adds to the JSON of `kelmira plan … --course FILE.gpx`.
#pragma once

#include <QJsonObject>
#include <QJsonValue>

#include "core/race_plan.h"

namespace kelmira {

// A row's elevation, climb and descent in whole metres, null without a course.
void AddCourseFields(QJsonObject& row, const PlanRow& plan);

// The summary's course: name, measuredKm, scale, climb, descent, lowest, highest; with
// jumps between segments left out also gaps and gapKm, for a noisy track smoothM and
// usualClimb, and then notes, the sentences that say so; or null.
QJsonValue CourseJson(const RacePlan& plan);

}  // namespace kelmira
