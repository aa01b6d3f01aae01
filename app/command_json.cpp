/*
 * Builds one JSON object from a calculation's outcome, with the same five keys whether it
 * succeeded or was refused, so a reader never has to test for a missing key.
 */
#include "app/command_json.h"

#include <QJsonArray>
#include <QString>
#include <optional>
#include <string>

#include "app/status_names.h"
#include "core/clock_time.h"

namespace kelmira {

namespace {

QJsonValue ClockValue(std::optional<TDateTime> time) {
    return time ? QJsonValue(QString::fromStdString(ClockText(*time))) : QJsonValue(QJsonValue::Null);
}

}  // namespace

QJsonObject PaceJson(const std::variant<Calculation, Refused>& answer) {
    QJsonObject json;
    if (const auto* refused = std::get_if<Refused>(&answer)) {
        json["status"] = RefusalStatus(refused->why);
        json["message"] = QString::fromStdString(refused->message);
        json["time"] = QJsonValue::Null;
        // An empty array rather than null, so that a reader can loop over it either way.
        json["lines"] = QJsonArray();
        json["lossLap"] = QJsonValue::Null;
        return json;
    }
    const Calculation& done = std::get<Calculation>(answer);
    QJsonArray lines;
    for (const std::string& line : SplitLines(done.result)) lines.append(QString::fromStdString(line));
    json["status"] = "ok";
    json["message"] = QJsonValue::Null;
    // The time is the side that was calculated: the goal for GoalFromLap, otherwise the lap; the
    // other one was given.
    json["time"] = ClockValue(done.direction == Direction::GoalFromLap ? done.goal : done.lap);
    json["lines"] = lines;
    json["lossLap"] = ClockValue(done.result.lossLap);
    return json;
}

}  // namespace kelmira
