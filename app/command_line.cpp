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
#include <vector>

#include "app/command_args.h"
#include "app/command_json.h"
#include "app/command_line_texts.h"
#include "app/cutoffs_command.h"
#include "app/plan_command.h"
#include "app/predict_command.h"
#include "app/export_command.h"
#include "app/race_command.h"
#include "core/build_settings.h"
#include "app/results_command.h"
#include "core/pace_band.h"
#include "core/pace_request.h"
#include "race/race_words.h"

namespace kelmira {

namespace {

// The options of goal and lap, named as the help shows them; the descriptions are in the Japanese help.
struct Options {
    QCommandLineOption help{QStringList{"h", "help"}};
    QCommandLineOption version{QStringList{"v", "version"}};
    QCommandLineOption per5{"per5"};
    QCommandLineOption loss{"loss", {}, "TIME"};
    QCommandLineOption format{"format", {}, "FORMAT", "text"};
};

// goal DISTANCE LAP, lap DISTANCE GOAL: the buttons' calculation; the text is the pace band.
int RunPace(Direction direction, const QStringList& args) {
    const Options options;
    QCommandLineParser parser;
    if (ParseOrHelp(parser, args, {options.help, options.per5, options.loss, options.format}, options.help)) {
        return kResult;
    }
    const QString timeName = direction == Direction::GoalFromLap ? "LAP" : "GOAL";
    const QStringList positional = Positional(parser, {"DISTANCE", timeName});
    const std::string distance = HalfWidthArgument(positional[0]).toStdString();
    PaceRequest request{distance, static_cast<std::uint16_t>(parser.isSet(options.per5) ? 5 : 1), {}, {}, {}};
    (direction == Direction::GoalFromLap ? request.lap : request.goal) = TimeArgument(timeName, positional[1]);
    if (parser.isSet(options.loss)) request.loss = TimeArgument("--loss", parser.value(options.loss));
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

// Edits from one word to the other: a letter put in, taken out, changed, or two side by
// side swapped ("gaol" is one from "goal").
qsizetype Edits(const QString& a, const QString& b) {
    // d[i][j]: from a's first i letters to b's first j
    std::vector<std::vector<qsizetype>> d(a.size() + 1, std::vector<qsizetype>(b.size() + 1));
    for (qsizetype i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (qsizetype j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype changed = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + changed});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// The commands nearest a mistyped word, two edits at most, in the help's order; none
// when every command is further ("bogus").
QStringList NearestCommands(const QString& word) {
    constexpr qsizetype kFarthest = 2;
    const QStringList commands = {"goal", "lap", "plan", "race", "cutoffs", "predict", "results", "export"};
    qsizetype best = kFarthest + 1;
    QStringList nearest;
    for (const QString& command : commands) {
        const qsizetype edits = Edits(word.toLower(), command);
        if (edits < best) {
            best = edits;
            nearest.clear();
        }
        if (edits == best) nearest << command;
    }
    return nearest;
}

// kelmira --help, kelmira --version
int RunBare(const QStringList& args) {
    const Options options;
    QCommandLineParser parser;
    Parse(parser, args, {options.help, options.version});
    if (!parser.positionalArguments().isEmpty()) {
        const QString first = parser.positionalArguments().constFirst();
        // a word in the command's place that is none: "kelmira bogus"
        if (first != args.value(1)) throw UsageError{Words(cli::kExtraArgument).arg(first)};
        const QStringList near = NearestCommands(first);
        throw UsageError{near.isEmpty() ? Words(cli::kUnknownCommand).arg(first)
                                        : Words(cli::kUnknownCommandNear).arg(first, near.join(Words(cli::kNearOr)))};
    }
    const std::string version = race_words::kVersionHead + std::string(build::kShortVersion) + "\n";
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
        if (command == "race") return RunRace(args);
        if (command == "predict") return RunPredict(args);
        if (command == "cutoffs") return RunCutoffs(args);
        if (command == "export") return RunExport(args);
        if (command == "results") return RunResults(args);
        return RunBare(QStringList{args.value(0)} + WithoutQtOptions(args));
    } catch (const UsageError& error) {
        Write(stderr, "kelmira: " + error.message + '\n' + Words(cli::kUsageHint) + '\n');
        return kUsage;
    } catch (const FileRefused& refused) {
        Write(stderr, refused.message + '\n');
        return kRefused;
    }
}

}  // namespace kelmira
