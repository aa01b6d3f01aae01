// `kelmira plan … --course FILE.gpx`: the course file read and fitted to the race, and
// what the course adds to the plan's JSON.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <variant>

#include "core/course.h"
#include "core/race_plan.h"

namespace kelmira {

// The course of the file at path fitted to the distance, or the message naming the file
// and what is wrong with it.
std::variant<CourseProfile, QString> CourseForPlan(const QString& path, double distance);

// A row's elevation, climb and descent in whole metres, null without a course.
void AddCourseFields(QJsonObject& row, const PlanRow& plan);

// The summary's course: name, measuredKm, scale, climb, descent, lowest, highest; with
// jumps between segments left out also gaps and gapKm, for a noisy track smoothM and
// usualClimb, and then notes, the sentences that say so; or null.
QJsonValue CourseJson(const RacePlan& plan);

}  // namespace kelmira
