/*
 * Reads a recent race and the wanted distances from the command line, has Predict calculate the
 * times, and writes them as text, TSV or JSON. Arguments are checked in a fixed order: format,
 * distance, time, exponent, targets. Most bad arguments throw UsageError, but a distance that is
 * no number and a race that Predict refuses return kRefused, with a message on standard error and,
 * for JSON, an object with the same four keys as a good answer.
 */
#include "app/predict_command.h"

#include <QJsonArray>
#include <QJsonObject>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/command_args.h"
#include "app/command_line_texts.h"
#include "app/status_names.h"
#include "core/prediction.h"
#include "core/prediction_text.h"
#include "core/text_to_float.h"

namespace kelmira {

namespace {

// A recent race's time: H:MM:SS, or MM:SS under an hour; the hours may pass a day, as
// a 100 km race at the slowest pace does: "0:45:00", "45:00", "25:00:00".
std::optional<double> RaceSeconds(const QString& text) {
    const std::optional<QList<int>> fields = TimeFields(text, 3);
    if (!fields) return std::nullopt;
    double seconds = 0.0;
    for (qsizetype i = 0; i < fields->size(); ++i) {
        const int value = (*fields)[i];
        // the fields after the first are below 60; "60:00" is an hour: write 1:00:00
        if ((i > 0 || fields->size() == 2) && value > 59) return std::nullopt;
        // Each field moves the earlier ones up by a factor of 60, so one loop serves both forms:
        // "45:00" gives 45 * 60 + 0 = 2700, and "25:00:00" gives 25, 1500, then 90000.
        seconds = seconds * 60.0 + value;
    }
    return seconds;
}

// A target read as the window's box reads it, above zero and finite, or the usage error naming it.
double TargetKm(const QString& text) {
    const auto km = PositiveNumber(text);
    if (!km) throw UsageError{Words(cli::kBadTarget).arg(text)};
    return *km;
}


// Takes the whole optional because the show functions do; a missing prediction becomes null here
// and not whatever text they would show for it.
QJsonValue Text(const std::optional<Predicted>& predicted, std::string (*show)(const std::optional<Predicted>&)) {
    return predicted ? QJsonValue(QString::fromStdString(show(predicted))) : QJsonValue(QJsonValue::Null);
}

// A refusal keeps "rows" as an empty array, not null, so a reader can loop over it without looking
// at the status first.
QJsonObject Json(const std::variant<PredictionTable, PredictionRefused>& answer) {
    if (const auto* refused = std::get_if<PredictionRefused>(&answer)) {
        return {{"status", RefusalStatus(refused->why)},
                {"message", Words(refused->message)},
                {"vdot", QJsonValue::Null},
                {"rows", QJsonArray()}};
    }
    const auto& table = std::get<PredictionTable>(answer);
    QJsonArray rows;
    for (const PredictionRow& row : table.rows) {
        rows.append(QJsonObject{{"km", row.km},
                                {"riegel", Text(row.riegel, PredictionTimeText)},
                                {"riegelPace", Text(row.riegel, PredictionPaceText)},
                                {"vdot", Text(row.vdot, PredictionTimeText)},
                                {"vdotPace", Text(row.vdot, PredictionPaceText)}});
    }
    return {{"status", "ok"}, {"message", QJsonValue::Null}, {"vdot", VdotShown(table.vdot)}, {"rows", rows}};
}

}  // namespace

int RunPredict(const QStringList& args) {
    const QCommandLineOption help{QStringList{"h", "help"}};
    const QCommandLineOption to{"to", {}, "KM"};
    const QCommandLineOption exponent{"exponent", {}, "K"};
    const QCommandLineOption format{"format", {}, "FORMAT", "text"};
    QCommandLineParser parser;
    if (ParseOrHelp(parser, args, {help, to, exponent, format}, help)) return kResult;
    const QStringList positional = Positional(parser, {"DISTANCE", "TIME"});

    // The format is settled before the distance is read, because a refused distance must already
    // know whether to answer in JSON.
    const QString shape = FormatArgument(parser, format, {"text", "tsv", "json"});

    // any number: one outside the range is refused below, as the window refuses it; no
    // number at all is refused as goal and lap refuse it, with status 1
    const auto km = TextToFloat(HalfWidthArgument(positional[0]).toStdString());
    if (!km) {
        const QString message = Words(cli::kBadRaceKm).arg(positional[0]);
        if (shape == "json") {
            WriteJson({{"status", RefusalStatus(Refusal::NotANumber)}, {"message", message},
                       {"vdot", QJsonValue::Null}, {"rows", QJsonArray()}});
        }
        Write(stderr, message.toStdString() + '\n');
        return kRefused;
    }
    const auto seconds = RaceSeconds(positional[1]);
    if (!seconds) throw UsageError{Words(cli::kBadRaceTime).arg(positional[1])};
    double k = kDefaultExponent;
    if (parser.isSet(exponent)) {
        const auto read = TextToFloat(HalfWidthArgument(parser.value(exponent)).toStdString());
        // The exponent must both read as a number and pass ExponentFits; without the option, k
        // stays at kDefaultExponent.
        if (!read || !ExponentFits(*read)) throw UsageError{Words(cli::kBadExponent).arg(parser.value(exponent))};
        k = *read;
    }
    std::vector<double> targets(std::begin(kStandardTargets), std::end(kStandardTargets));
    if (parser.isSet(to)) {
        // The first --to drops the standard distances instead of adding to them; repeated options
        // are kept in the order given, duplicates included.
        targets.clear();
        for (const QString& target : parser.values(to)) targets.push_back(TargetKm(target));
    }
    const auto answer = Predict({*km, *seconds}, targets, k);
    // Written before the refusal is looked at, so a JSON caller gets an object either way, and on
    // a refusal also the message on standard error.
    if (shape == "json") WriteJson(Json(answer));
    if (const auto* refused = std::get_if<PredictionRefused>(&answer)) {
        Write(stderr, std::string(refused->message) + '\n');
        return kRefused;
    }
    const auto& table = std::get<PredictionTable>(answer);
    if (shape != "json") Write(stdout, shape == "tsv" ? PredictionTsv(table) : PredictionText(table));
    return kResult;
}

}  // namespace kelmira
