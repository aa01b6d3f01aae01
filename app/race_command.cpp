/*
 * Makes race files from command-line options and prints what such a file holds. RunRace drops the
 * word "race" from the arguments and passes the rest to RunNew or RunShow, which then parse them
 * like any other command. RunNew gathers the options into a Race, has it checked and calculated,
 * and writes the file only if that succeeds. RunShow reads a file into a Race and prints it
 * through ShowText or ShowJson.
 */
#include "app/race_command.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QJsonObject>

#include <string>
#include <variant>

#include "app/command_args.h"
#include "app/command_line_texts.h"
#include "app/plan_command.h"
#include "core/aid_station.h"
#include "core/distance_text.h"
#include "core/duration_text.h"
#include "core/words.h"
#include "core/cutoff.h"
#include "race/race_file.h"
#include "race/race_words.h"

namespace kelmira {

namespace {

// race new: the race the options describe, its calculation's times as the window's
// pickers hold them after it, written to -o FILE.
int RunNew(const QStringList& args) {
    const QCommandLineOption help{QStringList{"h", "help"}};
    const QCommandLineOption output{QStringList{"o", "output"}, {}, "FILE"};
    const RaceOptions options;
    QCommandLineParser parser;
    if (ParseOrHelp(parser, args, options.All() + QList{help, output}, help)) return kResult;
    const QStringList positional = Positional(parser, {"NAME", "DISTANCE"});
    Race race;
    race.name = positional[0];
    race = RaceArguments(parser, options, std::move(race), positional[1], true);
    // Tested by hand because the parser treats -o as optional; it comes before the calculation, so
    // nothing is worked out for a race that has nowhere to go.
    if (!parser.isSet(output)) throw UsageError{Words(cli::kMissingArgument).arg("-o FILE")};

    // The race is moved into the check, so from here on only the copy inside the answer may be
    // used, not the local variable.
    auto checked = CheckRace(parser, options, std::move(race), {});
    if (const auto* refused = std::get_if<Refused>(&checked)) return Refuse(refused->message, std::nullopt);
    CheckedRace& ready = std::get<CheckedRace>(checked);
    // The options give a lap or a goal; the calculation has both, and both are copied back so that
    // the file holds a matching pair.
    ready.race.lap = ready.done.lap;
    ready.race.goal = ready.done.goal;
    // WriteRaceFile reports a failure through its return value; it becomes an exception here so
    // that it ends the command as an unreadable file does.
    if (const auto refused = WriteRaceFile(parser.value(output), ready.race)) throw FileRefused{refused->message};
    return kResult;
}

// The label is a key that Words looks up, while the value must already be finished text.
QString Line(const char* label, const QString& value) { return Words(label) + Words(cli::kShowSeparator) + value + '\n'; }

// For a time of day only; lengths of time go through Span.
QString Clock(TDateTime time) { return QString::fromStdString(ClockText(time)); }
// hours past 24 kept, as the plan's races run past a day
QString Span(TDateTime span) { return QString::fromStdString(DurationText(ShownSeconds(span))); }

// Gives the key and not the shown text, so the caller still has to pass it through Words.
const char* EveryWords(SplitEvery every) {
    switch (every) {
    case SplitEvery::Km1: return race_words::kEvery1Km;
    case SplitEvery::Km5: return race_words::kEvery5Km;
    case SplitEvery::Mile: return race_words::kEveryMile;
    case SplitEvery::Km10: return race_words::kEvery10Km;
    case SplitEvery::CutoffsOnly: return race_words::kEveryCutoffs;
    }
    return "";
}

// One field a line, "label: value", labelled as the windows label them; a cut-off a line.
QString ShowText(const Race& race) {
    const bool forward = race.direction == Direction::GoalFromLap;
    const PlanSettings& settings = race.settings;
    QString text = Line(cli::kShowName, race.name);
    text += Line(race_words::kDistanceGroup, QString::fromStdString(race.distance) + ' ' + Words(race_words::kKm));
    text += Line(cli::kShowDirection, Words(forward ? race_words::kForward : race_words::kReverse) + ' ' +
                                          Words(forward ? race_words::kHintForward : race_words::kHintReverse));
    // Only a lap distance of exactly 5 gets the 5 km wording; any other value is labelled as a
    // time per kilometre.
    text += Line(race_words::kLap, Span(race.lap) + Words(race.lapKm == 5 ? race_words::kPer5Km : race_words::kPerKm));
    text += Line(race_words::kGoalTime, Span(race.goal));
    text += Line(race_words::kStartLoss, Span(race.loss));
    text += Line(race_words::kGun, Clock(settings.gun));
    text += Line(race_words::kEvery, Words(EveryWords(settings.every)));
    // The order matters: with typical set, the strategy number is not looked at, so it is not
    // shown even if it is other than zero. Only then does exactly 0.0 read as even, and anything
    // else shows as the number with its suffix.
    text += Line(race_words::kStrategy, settings.typical          ? Words(words::kSumTypical)
                                        : settings.strategy == 0.0 ? Words(words::kSumEven)
                                                                 : QString::fromStdString(DecimalText(settings.strategy, 1)) +
                                                                       Words(race_words::kStrategySuffix));
    text += Line(race_words::kBigNumber, Words(race.bandTimeOfDay ? race_words::kBigTimeOfDay : race_words::kBigFromGun));
    for (const Cutoff& cutoff : settings.cutoffs) text += Line(race_words::kCutoffs, QString::fromStdString(NamedCutoffText(cutoff)));
    // Cut-offs always get at least one line, unlike the aid stations below, which leave no line
    // when there are none.
    if (settings.cutoffs.empty()) text += Line(race_words::kCutoffs, Words(cli::kShowNone));
    // a race without aid stations shows as before they were kept
    for (const AidStation& station : settings.aidStations) {
        text += Line(words::kPlanAid, QString::fromStdString(AidStationText(station)));
    }
    const QString guide = QString::fromStdString(race.guide);
    // Counts lines whether or not the last one ends in a newline: "a\nb" has one newline plus 1,
    // and "a\nb\n" has two plus 0, so both give 2.
    text += Line(cli::kShowGuide, guide.isEmpty() ? Words(cli::kShowNone)
                                                  : Words(cli::kShowGuideLines).arg(guide.count('\n') + (guide.endsWith('\n') ? 0 : 1)));
    text += Line(race_words::kCourseLineName,
                 race.course ? Words(cli::kShowCourse)
                                   .arg(race.course->fileName, QString::fromStdString(race.course->course->name))
                                   .arg(race.course->course->points.size())
                             : Words(cli::kShowNone));
    // only when kept, so that a race without results shows as before
    if (race.results) {
        // A year of zero or less counts as unknown and shows as words.
        const QString year = race.results->year > 0 ? QString::number(race.results->year) : Words(cli::kShowNoYear);
        text += Line(race_words::kResultsStrategy, Words(cli::kShowResults)
                                                       .arg(year)
                                                       .arg(race.results->Finishers())
                                                       .arg(race.results->bands.size()));
    }
    return text;
}

// The file's fields as read, without those this version does not know; the course as
// its file's name, its own name, its points and its bytes instead of its text.
QJsonObject ShowJson(Race race) {
    // The race is taken by value, so clearing the unknown fields here does not touch the caller's
    // race.
    race.unknown = {};
    QJsonObject json = RaceJson(race);
    if (race.course) {
        // Replaces the value RaceJson put under the same key, so the GPX text is not printed, only
        // its size. Without a course, what RaceJson wrote stays as it is.
        json["course"] = QJsonObject{
            {"file", race.course->fileName},
            {"name", QString::fromStdString(race.course->course->name)},
            {"points", static_cast<qint64>(race.course->course->points.size())},
            {"bytes", race.course->gpx.size()},
        };
    }
    return json;
}

// race show FILE [--format text|json]
int RunShow(const QStringList& args) {
    const QCommandLineOption help{QStringList{"h", "help"}};
    const QCommandLineOption format{"format", {}, "FORMAT", "text"};
    QCommandLineParser parser;
    if (ParseOrHelp(parser, args, {help, format}, help)) return kResult;
    const QStringList positional = Positional(parser, {"FILE"});
    // The format is checked before the file is opened, so a wrong format is reported as a usage
    // error even when the file could not be read.
    const bool json = FormatArgument(parser, format, {"text", "json"}) == "json";
    const Race race = RaceFileArgument(positional[0]);
    if (json) {
        WriteJson(ShowJson(race));
    } else {
        Write(stdout, ShowText(race));
    }
    return kResult;
}

}  // namespace

int RunRace(const QStringList& args) {
    // the subcommand takes the command's place: [program, "new", …]
    QStringList rest = args;
    // Needs at least the program and "race" in args. From [kelmira, race, show, FILE] it leaves
    // [kelmira, show, FILE], the shape the parsing helpers get from the other commands.
    rest.removeAt(1);
    // value() gives an empty string when the list is too short, so a bare "race" reaches the usage
    // error at the end without reading past the list.
    const QString command = rest.value(1);
    if (command == "new") return RunNew(rest);
    if (command == "show") return RunShow(rest);
    // Only help asked of "race" itself lands here; "race new --help" has already gone to RunNew,
    // which answers through ParseOrHelp.
    if (command == "-h" || command == "--help") {
        Write(stdout, std::string(cli::kHelp));
        return kResult;
    }
    throw UsageError{command.isEmpty() ? Words(cli::kRaceNoCommand) : Words(cli::kRaceUnknownCommand).arg(command)};
}

}  // namespace kelmira
