#include "app/plan_course.h"

#include <QFileInfo>

#include "gpx/gpx_reader.h"

namespace kelmira {

namespace {

// whole metres, rounded to nearest (ties to even) as the table shows them; null for none
QJsonValue Metres(const std::optional<double>& metres) {
    return metres ? QJsonValue(RoundHalfEven(*metres) + 0.0) : QJsonValue(QJsonValue::Null);
}

}  // namespace

std::variant<CourseProfile, QString> CourseForPlan(const QString& path, double distance) {
    auto read = ReadGpxFile(path);
    if (const GpxRefused* refused = std::get_if<GpxRefused>(&read)) return refused->message;
    auto fitted = FitCourse(std::get<Course>(read), distance);
    if (const CourseRefused* refused = std::get_if<CourseRefused>(&fitted)) {
        return CourseFileMessage(QFileInfo(path).fileName(), refused->message);
    }
    return std::get<CourseProfile>(std::move(fitted));
}

void AddCourseFields(QJsonObject& row, const PlanRow& plan) {
    row["elevation"] = Metres(plan.elevation);
    row["climb"] = Metres(plan.climb);
    row["descent"] = Metres(plan.descent);
}

QJsonValue CourseJson(const RacePlan& plan) {
    if (!plan.course) return QJsonValue::Null;
    const CourseSummary& course = *plan.course;
    return QJsonObject{
        {"name", QString::fromStdString(course.name)},
        {"measuredKm", course.measuredKm},
        {"scale", course.scale},
        {"climb", Metres(course.climb)},
        {"descent", Metres(course.descent)},
        {"lowest", Metres(course.lowest)},
        {"highest", Metres(course.highest)},
    };
}

}  // namespace kelmira
