#include "app/plan_course.h"

#include <QJsonArray>

#include "core/race_plan_text.h"

namespace kelmira {

namespace {

// whole metres, rounded to nearest (ties to even) as the table shows them; null for none
QJsonValue Metres(const std::optional<double>& metres) {
    return metres ? QJsonValue(RoundHalfEven(*metres) + 0.0) : QJsonValue(QJsonValue::Null);
}

}  // namespace

void AddCourseFields(QJsonObject& row, const PlanRow& plan) {
    row["elevation"] = Metres(plan.elevation);
    row["climb"] = Metres(plan.climb);
    row["descent"] = Metres(plan.descent);
}

QJsonValue CourseJson(const RacePlan& plan) {
    if (!plan.course) return QJsonValue::Null;
    const CourseSummary& course = *plan.course;
    QJsonObject json{
        {"name", QString::fromStdString(course.name)},
        {"measuredKm", course.measuredKm},
        {"scale", course.scale},
        {"climb", Metres(course.climb)},
        {"descent", Metres(course.descent)},
        {"lowest", Metres(course.lowest)},
        {"highest", Metres(course.highest)},
    };
    // only where there is something to say, so that an ordinary course reads as it always has
    QJsonArray notes;
    if (course.gaps > 0) {
        json["gaps"] = static_cast<qint64>(course.gaps);
        json["gapKm"] = course.gapKm;
        notes.append(QString::fromStdString(GapNote(course)));
    }
    if (course.Noisy()) {
        json["smoothM"] = course.smoothM;
        json["usualClimb"] = Metres(course.usualClimb);
        notes.append(QString::fromStdString(SmoothingNote(course)));
    }
    if (!notes.isEmpty()) json["notes"] = notes;
    return json;
}

}  // namespace kelmira
