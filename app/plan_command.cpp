/*
 * Builds a race from command-line options, checks it and prints its plan. RaceArguments lays the
 * options over a race from a file or a default one, without needing the distance in figures.
 * CheckRace then runs the calculation, whose distance is used to check cut-offs and aid stations,
 * read a guide file, fit the course and apply past results. RunPlan makes the plan from that and
 * prints it as text, TSV, CSV or JSON. Refused calculations come back as values, so that they can
 * also be shown as JSON, while bad arguments and files are thrown.
 */
#include "app/plan_command.h"

#include <QFileInfo>

#include <string>
#include <variant>

#include "app/command_args.h"
#include "app/plan_json.h"
#include "app/command_line_texts.h"
#include "app/cutoffs_command.h"
#include "app/results_command.h"
#include "core/results_places.h"
#include "core/cutoff_places.h"
#include "core/aid_station.h"
#include "core/race_plan.h"
#include "core/race_plan_text.h"
#include "core/cutoff.h"
#include "core/cutoff_places.h"
#include "core/cutoff_guide.h"

namespace kelmira {

namespace {

// The match is exact once the text has passed through HalfWidthArgument, so "2" or "Mile" throws;
// the message quotes the text as it was typed.
SplitEvery EveryArgument(const QString& text) {
    const QString every = HalfWidthArgument(text);
    if (every == "1") return SplitEvery::Km1;
    if (every == "5") return SplitEvery::Km5;
    if (every == "mile") return SplitEvery::Mile;
    if (every == "10") return SplitEvery::Km10;
    if (every == "cutoffs") return SplitEvery::CutoffsOnly;
    throw UsageError{Words(cli::kBadEvery).arg(text)};
}

double SplitArgument(const QString& text) {
    bool number = false;
    const double percent = HalfWidthArgument(text).toDouble(&number);  // a full stop whatever the locale
    if (!number || !StrategyFits(percent)) throw UsageError{Words(cli::kBadSplit).arg(text)};
    return percent;
}

// KM=TIME, read as the cut-off line "KM TIME" that a race guide would list.
Cutoff CutoffArgument(const QString& text) {
    // Only the first "=" divides the text: "30=4:30:00" is read as "30 4:30:00". A missing "=", or
    // one at the very start with no place before it, goes straight to the error.
    const qsizetype equals = text.indexOf('=');
    if (equals > 0) {
        if (const auto cutoff = ReadCutoffText((text.left(equals) + ' ' + text.mid(equals + 1)).toStdString())) {
            return *cutoff;
        }
    }
    throw UsageError{Words(cli::kBadCutoff).arg(text)};
}

// KM or KM=STOP: an aid station, with its own stop or the race's default.
AidStation AidArgument(const QString& text) {
    if (const auto station = ReadAidStation(text.toStdString())) return *station;
    throw UsageError{Words(cli::kBadAid).arg(text)};
}

// The cut-offs checked against the distance, now that it is known: those of --cutoff as
// typed, else those of the race file (which fit its own distance, not always DISTANCE's).
void CheckCutoffs(const QCommandLineParser& parser, const RaceOptions& options, const std::vector<Cutoff>& cutoffs,
                  double distance, const QString& raceFile) {
    const QString km = QString::fromStdString(DistanceText(distance));
    // With either option given, RaceArguments has already dropped the race file's cut-offs, so
    // what remains came from --cutoff. With --cutoffs-file alone nothing was typed and the loop
    // below has no work.
    if (!parser.isSet(options.cutoff) && !parser.isSet(options.cutoffsFile)) {
        for (const Cutoff& cutoff : cutoffs) {
            if (!CutoffFits(cutoff, distance)) {
                throw UsageError{Words(cli::kRaceCutoffUnfit).arg(raceFile, QString::fromStdString(CutoffText(cutoff)), km)};
            }
        }
        return;
    }
    const QStringList typed = parser.values(options.cutoff);
    // Element i of both lists is the same cut-off, because RaceArguments adds one for each value
    // in order. This holds only until CheckRace merges the list, so the check must run before
    // that.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        switch (CutoffRefusal(cutoffs[static_cast<std::size_t>(i)], distance)) {
        case CutoffFault::None: break;
        case CutoffFault::Beyond: throw UsageError{Words(cli::kCutoffOutside).arg(typed[i], km)};
        case CutoffFault::NearStart: throw UsageError{Words(cli::kCutoffNearStart).arg(typed[i])};
        }
    }
}

}  // namespace

QList<QCommandLineOption> RaceOptions::All() const {
    // The parser learns its options from this list; one left out would be rejected as unknown when
    // typed.
    return {lap, goal, per5, loss, start, every, split, cutoff, cutoffsFile, aid, startDay, timeColumn, course, results, date};
}

Race RaceArguments(const QCommandLineParser& parser, const RaceOptions& options, Race race,
                   const std::optional<QString>& distance, bool needsTime) {
    if (distance) race.distance = HalfWidthArgument(*distance).toStdString();
    const bool lap = parser.isSet(options.lap);
    const bool goal = parser.isSet(options.goal);
    // Both together are always refused, since each sets the direction of the calculation; neither
    // is refused only when no race file supplies a time.
    if ((lap && goal) || (needsTime && !lap && !goal)) throw UsageError{Words(cli::kLapOrGoal)};
    if (lap) {
        race.direction = Direction::GoalFromLap;
        race.lap = SpanArgument("--lap", parser.value(options.lap));
    }
    if (goal) {
        race.direction = Direction::LapFromGoal;
        race.goal = SpanArgument("--goal", parser.value(options.goal));
    }
    // a lap typed is per 1 km unless --per5 says otherwise
    if (parser.isSet(options.per5)) race.lapKm = 5;
    else if (lap) race.lapKm = 1;
    // By now the lap's unit is settled: "--lap 5:00" over a race kept per 5 km has set it to 1,
    // otherwise five minutes would count for the whole 5 km.
    if (parser.isSet(options.loss)) race.loss = SpanArgument("--loss", parser.value(options.loss));

    PlanSettings& settings = race.settings;
    if (parser.isSet(options.start)) settings.gun = GunArgument(parser.value(options.start));
    if (parser.isSet(options.every)) settings.every = EveryArgument(parser.value(options.every));
    if (parser.isSet(options.date)) {
        const QString typed = parser.value(options.date);
        settings.date = ReadIsoDate(typed.toStdString());
        if (!settings.date) throw UsageError{Words(cli::kBadDate).arg(typed)};
    }
    if (parser.isSet(options.split)) {
        const QString split = parser.value(options.split);
        // "typical": the time spread as real finishers spread it; a percentage leaves it
        settings.typical = split == QLatin1String("typical");
        // With "typical" the strategy keeps the value it had in the race.
        if (!settings.typical) settings.strategy = SplitArgument(split);
    }
    if (parser.isSet(options.cutoff) || parser.isSet(options.cutoffsFile)) {
        // The options replace the race's list as a whole and do not add to it; several --cutoff
        // values keep the order in which they were typed.
        settings.cutoffs.clear();
        for (const QString& cutoff : parser.values(options.cutoff)) settings.cutoffs.push_back(CutoffArgument(cutoff));
    }
    if (parser.isSet(options.aid)) {
        settings.aidStations.clear();
        for (const QString& aid : parser.values(options.aid)) settings.aidStations.push_back(AidArgument(aid));
    }
    return race;
}

std::variant<CheckedRace, Refused> CheckRace(const QCommandLineParser& parser, const RaceOptions& options, Race race,
                                             const QString& raceFile) {
    // A refusal is returned before any other file is read, because everything below needs the
    // distance that the calculation yields.
    auto answer = Answer(race.direction, RequestOf(race), Reach::Plan);
    if (const auto* refused = std::get_if<Refused>(&answer)) return *refused;
    // The race is moved from here, so the steps below must work on ready and not on the parameter.
    CheckedRace checked{std::move(race), std::get<Calculation>(std::move(answer)), std::nullopt, {}};
    Race& ready = checked.race;
    const double distance = checked.done.distance;

    CheckCutoffs(parser, options, ready.settings.cutoffs, distance, raceFile);
    for (const AidStation& station : ready.settings.aidStations) {
        if (!AidStationFits(station, distance)) {
            throw UsageError{Words(cli::kAidOutside)
                                 .arg(QString::fromStdString(AidStationText(station)),
                                      QString::fromStdString(DistanceText(distance)))};
        }
    }
    // Typed cut-offs come first and the guide's are appended, so where both name the same place
    // the guide's is the later one and wins.
    std::vector<Cutoff> listed = std::move(ready.settings.cutoffs);
    if (parser.isSet(options.cutoffsFile)) {
        // The guide is read with this race's gun time and calculated distance; the start day and
        // time column stay open unless an option sets them.
        GuideRace guide{ready.settings.gun, distance, BareTimes::Auto, std::nullopt, std::nullopt};
        if (parser.isSet(options.startDay)) guide.startDay = StartDayArgument(parser.value(options.startDay));
        if (parser.isSet(options.timeColumn)) guide.timeColumn = TimeColumnArgument(parser.value(options.timeColumn));
        const std::vector<Cutoff> read = CutoffsFile(parser.value(options.cutoffsFile), guide);
        listed.insert(listed.end(), read.begin(), read.end());
    }
    // one cut-off a place: a later one replaces the earlier, and says so
    ready.settings.cutoffs.clear();
    // PutCutoffs fills the emptied list in order and reports each replacement, so that a typed
    // cut-off does not vanish without a word.
    for (const CutoffReplaced& put : PutCutoffs(ready.settings.cutoffs, listed, distance)) {
        Write(stderr, "kelmira: " +
                          Words(cli::kCutoffReplaced)
                              .arg(QString::fromStdString(CutoffText(put.replaced)), QString::fromStdString(CutoffText(put.by))) +
                          '\n');
    }

    // Remembers where the course came from, as a misfit is blamed on the race file only when the
    // course is its own and not one from --course.
    bool courseOfFile = ready.course.has_value();
    if (parser.isSet(options.course)) {
        auto embedded = EmbedCourseFile(parser.value(options.course));
        if (const QString* refused = std::get_if<QString>(&embedded)) throw FileRefused{*refused};
        ready.course = std::get<RaceCourse>(std::move(embedded));
        courseOfFile = false;
    }
    if (ready.course) {
        auto fitted = FitCourse(*ready.course->course, distance);
        if (const CourseRefused* refused = std::get_if<CourseRefused>(&fitted)) {
            const QString message = CourseFileMessage(ready.course->fileName, refused->message);
            throw FileRefused{courseOfFile ? RaceCourseMessage(QFileInfo(raceFile).fileName(), message) : message};
        }
        checked.course = std::get<CourseProfile>(std::move(fitted));
    }
    // past results: of --results FILE, else those the race file keeps
    // a header may name a split point by the name of one of the plan's cut-offs
    if (parser.isSet(options.results)) {
        // Has to follow the merging of the cut-offs, since the split points are matched against
        // the final list.
        ready.results = ResultsFileSummary(parser.value(options.results), CutoffPlaces(ready.settings.cutoffs, distance));
    }
    if (ready.results) {
        // the results' times are net: the finishers near the runner's own running time
        const double running = (checked.done.result.finish - checked.done.loss).days() * kSecondsPerDay;
        // Running time is the finish less the start loss, in seconds: a 4:00:00 finish with a
        // 0:05:00 loss gives 14,100. This may change the settings, so it must come before the plan
        // is made from them.
        checked.resultsNote = PlanFromResults(ready.settings, *ready.results, running, distance);
    }
    return checked;
}

Race RaceFileArgument(const QString& path) {
    auto read = ReadRaceFile(path);
    if (const RaceRefused* refused = std::get_if<RaceRefused>(&read)) throw FileRefused{refused->message};
    return std::get<Race>(std::move(read));
}

int RunPlan(const QStringList& args) {
    const QCommandLineOption help{QStringList{"h", "help"}};
    const QCommandLineOption raceFile{"race", {}, "FILE"};
    const QCommandLineOption format{"format", {}, "FORMAT", "text"};
    const RaceOptions options;
    QCommandLineParser parser;
    if (ParseOrHelp(parser, args, options.All() + QList{help, raceFile, format}, help)) return kResult;
    const bool fromFile = parser.isSet(raceFile);
    // beside --race, DISTANCE may be left out: then the command is the only positional argument
    const bool distanceGiven = !fromFile || parser.positionalArguments().size() > 1;
    // Without --race the distance counts as given even when it was not typed, so that Positional
    // is asked for DISTANCE.
    const QStringList positional = Positional(parser, distanceGiven ? QStringList{"DISTANCE"} : QStringList{});
    // An empty race has no time of its own, so --lap or --goal is required exactly when there is
    // no race file.
    const Race asked = RaceArguments(parser, options, fromFile ? RaceFileArgument(parser.value(raceFile)) : Race{},
                                     distanceGiven ? std::optional(positional[0]) : std::nullopt, !fromFile);
    const QString shape = FormatArgument(parser, format, {"text", "tsv", "csv", "json"});
    const bool json = shape == "json";

    const auto checked = CheckRace(parser, options, asked, parser.value(raceFile));
    // No checked race exists at this point, so the JSON of the refusal is built from the settings
    // as asked.
    if (const auto* refused = std::get_if<Refused>(&checked)) {
        return Refuse(refused->message, json ? std::optional(PlanJson(asked.settings, *refused)) : std::nullopt);
    }
    const CheckedRace& ready = std::get<CheckedRace>(checked);
    // The course is passed as a pointer into checked, or null for a race without one.
    const RacePlan plan = MakeRacePlan(ready.done, ready.race.settings, ready.course ? &*ready.course : nullptr);
    // A second, separate refusal: a race whose calculation succeeded can still have no plan. The
    // settings shown are now the checked ones, with their cut-offs merged.
    if (!plan.refused.empty()) {
        return Refuse(plan.refused, json ? std::optional(PlanJson(ready.race.settings, plan)) : std::nullopt);
    }
    if (json) {
        QJsonObject out = PlanJson(ready.race.settings, plan);
        // In JSON the note becomes a field of the object, so standard output remains a single
        // document.
        if (!ready.resultsNote.empty()) out["results"] = QString::fromStdString(ready.resultsNote);
        WriteJson(out);
    } else {
        // the table stays a table: what the plan rests on goes before it, or to standard error
        if (!ready.resultsNote.empty()) Write(shape == "text" ? stdout : stderr, ready.resultsNote + "\n");
        // FormatArgument has limited the shape to four values and JSON is dealt with above, so
        // what is neither tsv nor csv here is text.
        Write(stdout, shape == "tsv" ? PlanTsv(plan) : shape == "csv" ? PlanCsv(plan) : PlanText(plan));
    }
    return kResult;
}

}  // namespace kelmira
