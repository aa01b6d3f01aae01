#include "app/command_json.h"

#include <QJsonArray>
#include <QString>
#include <optional>
#include <string>

#include "app/plan_course.h"
#include "core/race_plan_text.h"

namespace kelmira {

namespace {

QString StatusName(Refusal why) {
    switch (why) {
    case Refusal::NotANumber: return "converror";
    case Refusal::OverDay: return "overday";
    case Refusal::BadDistance: return "baddistance";
    }
    return {};
}

QJsonValue ClockValue(std::optional<TDateTime> time) {
    return time ? QJsonValue(QString::fromStdString(ClockText(*time))) : QJsonValue(QJsonValue::Null);
}

QJsonValue Text(const std::string& text) { return QString::fromStdString(text); }
QJsonValue Text(const std::optional<TDateTime>& value, std::string (*show)(TDateTime)) {
    return value ? Text(show(*value)) : QJsonValue(QJsonValue::Null);
}

QString KindName(RowKind kind) {
    switch (kind) {
    case RowKind::Split: return "split";
    case RowKind::Half: return "half";
    case RowKind::Cutoff: return "cutoff";
    case RowKind::Finish: return "finish";
    }
    return {};
}

QString EveryName(SplitEvery every) {
    switch (every) {
    case SplitEvery::Km1: return "1";
    case SplitEvery::Km5: return "5";
    case SplitEvery::Mile: return "mile";
    }
    return {};
}

// One row with the texts of the plan's table; a field that the row does not have is null.
QJsonObject RowJson(const RacePlan& plan, const PlanRow& row) {
    QJsonObject json{
        {"kind", KindName(row.kind)},
        {"place", Text(PlaceText(row, plan.every))},
        {"km", row.km},
        {"fromGun", Text(SpanText(row.fromGun))},
        {"segment", Text(SpanText(row.segment))},
        {"pace", Text(PaceText(row.pacePerKm))},
        {"timeOfDay", Text(TimeOfDayText(row.timeOfDay))},
        {"evenFromGun", Text(row.evenFromGun, SpanText)},
        {"closes", row.closesFromGun ? Text(TimeOfDayText(plan.gun + *row.closesFromGun)) : QJsonValue()},
        {"margin", Text(row.margin, MarginText)},
        {"requiredPace", Text(row.requiredPace, PaceText)},
        {"late", row.late},
    };
    AddCourseFields(json, row);
    return json;
}

}  // namespace

QJsonObject PaceJson(const std::variant<Calculation, Refused>& answer) {
    QJsonObject json;
    if (const auto* refused = std::get_if<Refused>(&answer)) {
        json["status"] = StatusName(refused->why);
        json["message"] = QString::fromStdString(refused->message);
        json["time"] = QJsonValue::Null;
        json["lines"] = QJsonArray();
        json["lossLap"] = QJsonValue::Null;
        return json;
    }
    const Calculation& done = std::get<Calculation>(answer);
    QJsonArray lines;
    for (const std::string& line : SplitLines(done.result)) lines.append(QString::fromStdString(line));
    json["status"] = "ok";
    json["message"] = QJsonValue::Null;
    json["time"] = ClockValue(done.direction == Direction::GoalFromLap ? done.goal : done.lap);
    json["lines"] = lines;
    json["lossLap"] = ClockValue(done.result.lossLap);
    return json;
}

QJsonObject PlanJson(const PlanSettings& settings, const std::variant<RacePlan, Refused>& answer) {
    QJsonObject json{
        {"status", "ok"},
        {"message", QJsonValue::Null},
        {"distance", QJsonValue::Null},
        {"every", EveryName(settings.every)},
        {"gun", Text(TimeOfDayText(settings.gun))},
        {"strategy", settings.strategy},
        {"rows", QJsonValue::Null},
        {"summary", QJsonValue::Null},
    };
    if (const auto* refused = std::get_if<Refused>(&answer)) {
        json["status"] = StatusName(refused->why);
        json["message"] = Text(refused->message);
        return json;
    }
    const RacePlan& plan = std::get<RacePlan>(answer);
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
        {"finishTimeOfDay", Text(TimeOfDayText(sum.finishTimeOfDay))},
        {"course", CourseJson(plan)},
    };
    return json;
}

}  // namespace kelmira
