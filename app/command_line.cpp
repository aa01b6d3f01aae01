#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/command_args.h"
#include "app/command_json.h"
#include "app/command_line_texts.h"
#include "app/cutoffs_command.h"
#include "app/predict_command.h"
#include "core/cutoff.h"
#include "app/plan_course.h"
#include "core/pace_band.h"
#include "core/pace_request.h"
#include "core/race_plan.h"
#include "core/race_plan_text.h"
#include "ui/build_settings.h"
#include "ui/texts.h"

namespace kelmira {

namespace {

// The options, named as the help shows them; the descriptions are in the Japanese help.
struct Options {
    QCommandLineOption help{QStringList{"h", "help"}};
    QCommandLineOption version{QStringList{"v", "version"}};
    QCommandLineOption per5{"per5"};
    QCommandLineOption loss{"loss", {}, "TIME"};
    QCommandLineOption format{"format", {}, "FORMAT", "text"};
    // plan only
    QCommandLineOption lap{"lap", {}, "TIME"};
    QCommandLineOption goal{"goal", {}, "TIME"};
    QCommandLineOption start{"start", {}, "TIME"};
    QCommandLineOption every{"every", {}, "1|5|mile", "5"};
    QCommandLineOption split{"split", {}, "PERCENT", "0"};
    QCommandLineOption cutoff{"cutoff", {}, "KM=TIME"};
    QCommandLineOption cutoffsFile{"cutoffs-file", {}, "FILE"};
    QCommandLineOption startDay{"start-day", {}, "DAY"};
    QCommandLineOption timeColumn{"time-column", {}, "N"};
    QCommandLineOption course{"course", {}, "FILE"};
};

// A TIME argument, or the usage error that names it.
TDateTime TimeArgument(const QString& name, const QString& text) {
    if (const auto time = ReadTime(text, TwoFields::MinutesSeconds)) return *time;
    throw UsageError{Words(cli::kBadTime).arg(name, text)};
}

// The calculation, its refusals worded as the window words them: a distance that is no
// number gets the window's message for it, not the conversion's ("'abc' は浮動小数点数
// ではありません.").
std::variant<Calculation, Refused> Answer(Direction direction, const PaceRequest& request) {
    auto answer = Calculate(direction, request);
    if (auto* refused = std::get_if<Refused>(&answer); refused && refused->why == Refusal::NotANumber) {
        refused->message = texts::kBadValue;
    }
    return answer;
}

// A refusal: its message on standard error, and the JSON object when asked for.
int Refuse(const std::string& message, const std::optional<QJsonObject>& json) {
    Write(stderr, message + '\n');
    if (json) WriteJson(*json);
    return kRefused;
}

// Parses the command's arguments with the options goal, lap and plan share; true when
// --help was asked for and has been shown.
bool ParseRequestOrHelp(QCommandLineParser& parser, const QStringList& args, const Options& options,
                        QList<QCommandLineOption> own) {
    own.append({options.help, options.per5, options.loss, options.format});
    return ParseOrHelp(parser, args, own, options.help);
}

// The calculation's request: the distance, the time given (the lap going forward, the
// goal going back), and the options goal, lap and plan share (--per5, --loss). The
// request reads the distance from `distance`, which must outlive it.
PaceRequest RequestArguments(const QCommandLineParser& parser, const Options& options, const std::string& distance,
                             Direction direction, const QString& timeName, const QString& time) {
    PaceRequest request{distance, static_cast<std::uint16_t>(parser.isSet(options.per5) ? 5 : 1),
                        {}, {}, {}};
    (direction == Direction::GoalFromLap ? request.lap : request.goal) = TimeArgument(timeName, time);
    if (parser.isSet(options.loss)) request.loss = TimeArgument("--loss", parser.value(options.loss));
    return request;
}

// goal DISTANCE LAP, lap DISTANCE GOAL: the buttons' calculation; the text is the pace band.
int RunPace(Direction direction, const QStringList& args) {
    const Options options;
    QCommandLineParser parser;
    if (ParseRequestOrHelp(parser, args, options, {})) return kResult;
    const QString timeName = direction == Direction::GoalFromLap ? "LAP" : "GOAL";
    const QStringList positional = Positional(parser, {"DISTANCE", timeName});
    const std::string distance = positional[0].toStdString();
    const PaceRequest request = RequestArguments(parser, options, distance, direction, timeName, positional[1]);
    const bool json = FormatArgument(parser, options.format, {"text", "json"}) == "json";

    const auto answer = Answer(direction, request);
    if (const auto* refused = std::get_if<Refused>(&answer)) {
        return Refuse(refused->message, json ? std::optional(PaceJson(answer)) : std::nullopt);
    }
    if (json) {
        WriteJson(PaceJson(answer));
    } else {
        Write(stdout, PaceBandText(std::get<Calculation>(answer)));
    }
    return kResult;
}

SplitEvery EveryArgument(const QString& text) {
    if (text == "1") return SplitEvery::Km1;
    if (text == "5") return SplitEvery::Km5;
    if (text == "mile") return SplitEvery::Mile;
    throw UsageError{Words(cli::kBadEvery).arg(text)};
}

double SplitArgument(const QString& text) {
    bool number = false;
    const double percent = text.toDouble(&number);  // a full stop whatever the locale
    if (!number || !StrategyFits(percent)) throw UsageError{Words(cli::kBadSplit).arg(text)};
    return percent;
}

// KM=TIME, read as the cut-off line "KM TIME" that a race guide would list.
Cutoff CutoffArgument(const QString& text) {
    const qsizetype equals = text.indexOf('=');
    if (equals > 0) {
        const std::optional<Cutoff> read = ReadCutoffText((text.left(equals) + ' ' + text.mid(equals + 1)).toStdString());
        if (read) return *read;
    }
    throw UsageError{Words(cli::kBadCutoff).arg(text)};
}

// plan DISTANCE (--lap TIME | --goal TIME): the race plan of the calculation.
int RunPlan(const QStringList& args) {
    const Options options;
    QCommandLineParser parser;
    if (ParseRequestOrHelp(parser, args, options,
                           {options.lap, options.goal, options.start, options.every, options.split, options.cutoff,
                            options.cutoffsFile, options.startDay, options.timeColumn, options.course})) {
        return kResult;
    }
    const QStringList positional = Positional(parser, {"DISTANCE"});
    if (parser.isSet(options.lap) == parser.isSet(options.goal)) throw UsageError{Words(cli::kLapOrGoal)};
    const Direction direction = parser.isSet(options.lap) ? Direction::GoalFromLap : Direction::LapFromGoal;
    const QCommandLineOption& given = direction == Direction::GoalFromLap ? options.lap : options.goal;
    const std::string distance = positional[0].toStdString();
    const PaceRequest request = RequestArguments(parser, options, distance, direction,
                                                 Dashed(given.names().constFirst()), parser.value(given));
    const QString format = FormatArgument(parser, options.format, {"text", "tsv", "csv", "json"});

    PlanSettings settings;
    if (parser.isSet(options.start)) settings.gun = GunArgument(parser.value(options.start));
    settings.every = EveryArgument(parser.value(options.every));
    settings.strategy = SplitArgument(parser.value(options.split));
    const QStringList cutoffs = parser.values(options.cutoff);
    for (const QString& cutoff : cutoffs) settings.cutoffs.push_back(CutoffArgument(cutoff));

    const auto answer = Answer(direction, request);
    if (const auto* refused = std::get_if<Refused>(&answer)) {
        return Refuse(refused->message, format == "json" ? std::optional(PlanJson(settings, *refused)) : std::nullopt);
    }
    const Calculation& done = std::get<Calculation>(answer);
    // only now is the distance known that a cut-off must lie within
    for (qsizetype i = 0; i < cutoffs.size(); ++i) {
        switch (CutoffRefusal(settings.cutoffs[static_cast<std::size_t>(i)], done.distance)) {
        case CutoffFault::None: break;
        case CutoffFault::Beyond:
            throw UsageError{
                Words(cli::kCutoffOutside).arg(cutoffs[i], QString::fromStdString(DistanceText(done.distance)))};
        case CutoffFault::NearStart: throw UsageError{Words(cli::kCutoffNearStart).arg(cutoffs[i])};
        }
    }
    std::vector<Cutoff> listed = std::move(settings.cutoffs);
    if (parser.isSet(options.cutoffsFile)) {
        GuideRace race{settings.gun, done.distance, BareTimes::Auto, std::nullopt, std::nullopt};
        if (parser.isSet(options.startDay)) race.startDay = StartDayArgument(parser.value(options.startDay));
        if (parser.isSet(options.timeColumn)) race.timeColumn = TimeColumnArgument(parser.value(options.timeColumn));
        QString error;
        const auto read = CutoffsFile(parser.value(options.cutoffsFile), race, error);
        if (!read) {
            Write(stderr, "kelmira: " + error + '\n');
            return kRefused;
        }
        listed.insert(listed.end(), read->begin(), read->end());
    }
    // one cut-off a place: a later one replaces the earlier, and says so
    settings.cutoffs.clear();
    for (const Cutoff& cutoff : listed) {
        if (const std::optional<Cutoff> replaced = PutCutoff(settings.cutoffs, cutoff, done.distance)) {
            Write(stderr, "kelmira: " +
                              Words(cli::kCutoffReplaced)
                                  .arg(QString::fromStdString(CutoffText(*replaced)), QString::fromStdString(CutoffText(cutoff))) +
                              '\n');
        }
    }
    std::optional<CourseProfile> course;
    if (parser.isSet(options.course)) {
        auto fitted = CourseForPlan(parser.value(options.course), done.distance);
        if (const QString* refused = std::get_if<QString>(&fitted)) {
            Write(stderr, *refused + '\n');
            return kRefused;
        }
        course = std::get<CourseProfile>(std::move(fitted));
    }
    const RacePlan plan = MakeRacePlan(done, settings, course ? &*course : nullptr);
    if (!plan.refused.empty()) {
        return Refuse(plan.refused, format == "json" ? std::optional(PlanJson(settings, plan)) : std::nullopt);
    }
    if (format == "json") {
        WriteJson(PlanJson(settings, plan));
    } else {
        Write(stdout, format == "tsv" ? PlanTsv(plan) : format == "csv" ? PlanCsv(plan) : PlanText(plan));
    }
    return kResult;
}

// kelmira --help, kelmira --version
int RunBare(const QStringList& args) {
    const Options options;
    QCommandLineParser parser;
    Parse(parser, args, {options.help, options.version});
    if (!parser.positionalArguments().isEmpty()) {
        const QString first = parser.positionalArguments().constFirst();
        // a word in the command's place that is none: "kelmira bogus"
        throw UsageError{Words(first == args.value(1) ? cli::kUnknownCommand : cli::kExtraArgument).arg(first)};
    }
    const std::string version = texts::kVersionHead + std::string(build::kShortVersion) + "\n";
    Write(stdout, parser.isSet(options.version) ? version : std::string(cli::kHelp));
    return kResult;
}

// Qt's own options for the window (QGuiApplication's, X11's and QApplication's), which
// Qt takes out of the arguments itself; `value`: the next argument is its value.
struct QtOption {
    std::string_view name;
    bool value;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},    {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},     {"qwindowtitle", true},  {"session", true},
    {"display", true},     {"geometry", true},           {"style", true},         {"stylesheet", true},
    {"reverse", false},    {"widgetcount", false},       {"nograb", false},       {"dograb", false},
    {"sync", false},       {"qmljsdebugger", false},
};

// The arguments less the program's name and Qt's own options with their values: what
// is left is for the command line ("-platform offscreen" leaves nothing).
QStringList WithoutQtOptions(const QStringList& args) {
    QStringList left;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Qt takes "-style" and "--style" alike, and "-style=fusion"
        const QString name = arg.startsWith("--") ? arg.mid(2) : arg.startsWith('-') ? arg.mid(1) : QString();
        const QString bare = name.section('=', 0, 0);
        const auto option = std::find_if(std::begin(kQtOptions), std::end(kQtOptions), [&](const QtOption& o) {
            return !bare.isEmpty() && bare == QLatin1StringView(o.name.data(), o.name.size());
        });
        if (option == std::end(kQtOptions)) {
            left << arg;
        } else if (option->value && !name.contains('=')) {
            ++i;
        }
    }
    return left;
}

}  // namespace

bool IsCommandLine(int argc, char* argv[]) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    // a command, --help or --version, or anything neither the program nor Qt knows,
    // which the command line refuses rather than the window ignoring it
    return !WithoutQtOptions(args).isEmpty();
}

int RunCommandLine(int& argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    try {
        const QString command = args.value(1);
        if (command == "goal") return RunPace(Direction::GoalFromLap, args);
        if (command == "lap") return RunPace(Direction::LapFromGoal, args);
        if (command == "plan") return RunPlan(args);
        if (command == "predict") return RunPredict(args);
        if (command == "cutoffs") return RunCutoffs(args);
        return RunBare(QStringList{args.value(0)} + WithoutQtOptions(args));
    } catch (const UsageError& error) {
        Write(stderr, "kelmira: " + error.message + '\n' + Words(cli::kUsageHint) + '\n');
        return kUsage;
    }
}

}  // namespace kelmira
