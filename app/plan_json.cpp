/*
 * Turns a calculated plan, or the refusal of one, into a single JSON object. PlanJson first lays
 * out each top-level field with the settings it was given and nulls for the answer, then either
 * returns early with a status and message or fills in distance, rows and summary. RowJson makes
 * one object a row and has AddCourseFields add the heights, while CourseJson goes into the
 * summary. The small Text and Metres helpers keep one rule throughout: a missing optional value
 * becomes JSON null.
 */
#include "app/plan_json.h"

#include <QJsonArray>
#include <QString>
#include <optional>
#include <string>

#include "app/status_names.h"
#include "core/race_plan_text.h"

namespace kelmira {

namespace {

QJsonValue Text(const std::string& text) { return QString::fromStdString(text); }
// The optional is opened only when it holds a value, so show is never called for an absent time.
QJsonValue Text(const std::optional<TDateTime>& value, std::string (*show)(TDateTime)) {
    return value ? Text(show(*value)) : QJsonValue(QJsonValue::Null);
}

// whole metres, rounded to nearest (ties to even) as the table shows them; null for none
QJsonValue Metres(const std::optional<double>& metres) {
    // Ties go to the even metre: 2.5 gives 2 and 3.5 gives 4. Adding 0.0 makes the result a double
    // and turns a negative zero, which a height just below sea level can round to, into plain 0.
    return metres ? QJsonValue(RoundHalfEven(*metres) + 0.0) : QJsonValue(QJsonValue::Null);
}

// Writes the three keys into the caller's object even when they are null, so rows with and without
// a course have the same keys.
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
    // Gaps and noise are tested apart, so a course may have either, both or neither; with both,
    // the gap note comes first.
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
    // The key is left out rather than written as an empty array, so its presence means that at
    // least one note follows.
    if (!notes.isEmpty()) json["notes"] = notes;
    return json;
}

QString KindName(RowKind kind) {
    switch (kind) {
    case RowKind::Split: return "split";
    case RowKind::Half: return "half";
    case RowKind::Cutoff: return "cutoff";
    case RowKind::Finish: return "finish";
    case RowKind::Aid: return "aid";
    }
    return {};
}

// The distances are strings too, "5" and not 5, so that the field has one type beside "mile" and
// "cutoffs".
QString EveryName(SplitEvery every) {
    switch (every) {
    case SplitEvery::Km1: return "1";
    case SplitEvery::Km5: return "5";
    case SplitEvery::Mile: return "mile";
    case SplitEvery::Km10: return "10";
    case SplitEvery::CutoffsOnly: return "cutoffs";
    }
    return {};
}

// One row with the texts of the plan's table; a field that the row does not have is null.
QJsonObject RowJson(const RacePlan& plan, const PlanRow& row) {
    // Closing times are held as spans from the gun, so the gun is added before the clock text and
    // the day are taken from them. A default QJsonValue() is null, which marks a row without a
    // cut-off name or closing time.
    QJsonObject json{
        {"kind", KindName(row.kind)},
        {"place", Text(PlainPlaceText(row, plan.every))},
        {"name", row.cutoffName.empty() ? QJsonValue() : Text(row.cutoffName)},
        {"km", row.km},
        {"fromGun", Text(SpanText(row.fromGun))},
        {"segment", Text(SpanText(row.segment))},
        {"pace", Text(PaceText(row.pacePerKm))},
        {"timeOfDay", Text(PlanClockText(plan, row.timeOfDay))},
        {"evenFromGun", Text(row.evenFromGun, SpanText)},
        {"day", RaceDay(row.timeOfDay)},
        {"closes", row.closesFromGun ? Text(PlanClockText(plan, plan.gun + *row.closesFromGun)) : QJsonValue()},
        {"closesDay", row.closesFromGun ? QJsonValue(RaceDay(plan.gun + *row.closesFromGun)) : QJsonValue()},
        {"margin", Text(row.margin, MarginText)},
        {"requiredPace", Text(row.requiredPace, PaceText)},
        {"late", row.late},
    };
    AddCourseFields(json, row);
    // at an aid station under 実績型 only: the stop and the departure after it
    if (CarriesStop(row)) {
        // Both values are dereferenced without a check here, so this relies on CarriesStop being
        // true only for a row that holds both. Other rows lack the two keys altogether instead of
        // holding nulls.
        json["stop"] = Text(SpanText(*row.stop));
        json["departsFromGun"] = Text(SpanText(*row.departsFromGun));
    }
    return json;
}

}  // namespace

QJsonObject PlanJson(const PlanSettings& settings, const std::variant<RacePlan, Refused>& answer) {
    QJsonObject json{
        {"status", "ok"},
        {"message", QJsonValue::Null},
        {"distance", QJsonValue::Null},
        {"every", EveryName(settings.every)},
        {"gun", Text(TimeOfDayText(settings.gun))},
        {"date", settings.date ? QJsonValue(QString::fromStdString(IsoDateText(*settings.date))) : QJsonValue()},
        {"strategy", settings.strategy},
        {"typical", settings.typical},
        {"rows", QJsonValue::Null},
        {"summary", QJsonValue::Null},
    };
    // The settings are already in the object, so a refused answer still tells what was asked for,
    // with distance, rows and summary left null.
    if (const auto* refused = std::get_if<Refused>(&answer)) {
        json["status"] = RefusalStatus(refused->why);
        json["message"] = Text(refused->message);
        return json;
    }
    const RacePlan& plan = std::get<RacePlan>(answer);
    // The second kind of refusal: a plan exists but carries a text saying why it cannot be used.
    // It has no Refusal value to hand to RefusalStatus, so its status is written out here.
    if (!plan.refused.empty()) {
        json["status"] = "norunning";
        json["message"] = Text(plan.refused);
        return json;
    }
    QJsonArray rows;
    for (const PlanRow& row : plan.rows) rows.append(RowJson(plan, row));
    const PlanSummary& sum = plan.summary;
    json["distance"] = plan.distance;
    json["rows"] = rows;
    json["summary"] = QJsonObject{
        {"net", Text(SpanText(sum.net))},
        {"pace", Text(PaceText(sum.pacePerKm))},
        {"kmPerHour", sum.kmPerHour},
        {"loss", Text(SpanText(sum.loss))},
        {"finishFromGun", Text(SpanText(sum.finishFromGun))},
        {"finishTimeOfDay", Text(PlanClockText(plan, sum.finishTimeOfDay))},
        {"finishDay", RaceDay(sum.finishTimeOfDay)},
        {"course", CourseJson(plan)},
    };
    return json;
}

}  // namespace kelmira
