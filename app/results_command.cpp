/*
 * Reads a race results file and reports how it was read, and for a goal time also which finishers
 * match it and their shares. Reading goes through ReadPath, which picks file or standard input,
 * and ReadOrRefuse, which turns a refusal into an exception; SummarizeResults then makes the
 * bands. RunResults prints that summary as text or JSON, while ResultsFileSummary hands it to
 * other commands. Point names, points and shares are matched by index throughout.
 */
#include "app/results_command.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <limits>
#include <variant>

#include "app/command_args.h"
#include "app/command_line_texts.h"
#include "app/plan_command.h"
#include "core/results_places.h"
#include "results/results_file.h"

namespace kelmira {

namespace {

std::variant<ResultsRead, ResultsRefused> ReadPath(const QString& path, const std::vector<NamedPlace>& places) {
    if (path != "-") return ReadResultsFile(path, places);
    QFile in;
    // Opening can fail, for instance when standard input is closed; the reason is returned as a
    // refusal, so the caller treats it like a file that cannot be read.
    if (!in.open(stdin, QIODevice::ReadOnly)) return ResultsRefused{Words(cli::kCutoffsFileUnread).arg(path, in.errorString())};
    return ReadResultsBytes(in.readAll(), {}, places);
}

ResultsRead ReadOrRefuse(const QString& path, const std::vector<NamedPlace>& places) {
    auto read = ReadPath(path, places);
    if (const auto* refused = std::get_if<ResultsRefused>(&read)) {
        // The path is put before the reason, as in "kelmira: times.csv: …", since the refusal's
        // own message may not name the file.
        throw FileRefused{"kelmira: " + path + ": " + refused->message};
    }
    // Moved out of the variant so that the table is not copied.
    return std::get<ResultsRead>(std::move(read));
}

QString PlaceText(const ResultsSummary& summary, std::size_t p) {
    return QString::fromStdString(summary.pointNames[p]);
}

// The selection for a goal, one line a split point: its header and share.
QStringList SelectionLines(const ResultsSummary& summary, const ResultsSelection& selection) {
    QStringList lines{QString::fromStdString(ResultsNote(summary, selection))};
    // Without enough finishers the loop does not run at all, and the note is the only line.
    for (std::size_t p = 0; selection.enough && p < selection.shares.size(); ++p) {
        // Shares are fractions and are shown as percentages with two decimals: 0.4875 becomes
        // 48.75.
        lines << Words(cli::kResultsShare).arg(PlaceText(summary, p), QString::number(selection.shares[p] * 100.0, 'f', 2));
    }
    return lines;
}

// The named cut-offs of the race file at path, where its distance puts them; a race that
// does not calculate still names its cut-offs at a distance, not the half-way one.
std::vector<NamedPlace> RacePlaces(const QString& path) {
    const Race race = RaceFileArgument(path);
    const auto answer = Answer(race.direction, RequestOf(race));
    const Calculation* done = std::get_if<Calculation>(&answer);
    return CutoffPlaces(race.settings.cutoffs, done ? done->distance : std::numeric_limits<double>::infinity());
}

}  // namespace

// Uses the same reading path as RunResults, so a file refused there is refused here with the same
// message.
ResultsSummary ResultsFileSummary(const QString& path, const std::vector<NamedPlace>& places) {
    return SummarizeResults(ReadOrRefuse(path, places).table);
}

int RunResults(const QStringList& args) {
    const QCommandLineOption help{QStringList{"h", "help"}};
    const QCommandLineOption goal{"goal", {}, "TIME"};
    const QCommandLineOption race{"race", {}, "FILE"};
    const QCommandLineOption format{"format", {}, "FORMAT", "text"};
    QCommandLineParser parser;
    if (ParseOrHelp(parser, args, {help, goal, race, format}, help)) return kResult;
    const QStringList positional = Positional(parser, {"FILE"});
    const bool json = FormatArgument(parser, format, {"text", "json"}) == "json";
    // a finish time, which may pass a day as an ultra's does
    std::optional<double> goalSeconds;
    if (parser.isSet(goal)) {
        const double seconds = TimeCellSeconds(parser.value(goal).toStdString());
        // Written as a negated comparison so that NaN is refused as well; "seconds <= 0.0" would
        // let it through.
        if (!(seconds > 0.0)) throw UsageError{Words(cli::kBadResultsGoal).arg(parser.value(goal))};
        goalSeconds = seconds;
    }
    // The names must be known before the results file is read, because the reader matches its
    // headers against them. Without --race the list is empty.
    const std::vector<NamedPlace> places = parser.isSet(race) ? RacePlaces(parser.value(race)) : std::vector<NamedPlace>{};
    const ResultsRead read = ReadOrRefuse(positional.front(), places);
    const ResultsSummary summary = SummarizeResults(read.table);
    // These lines serve both formats. The selection's lines are added for text only, since JSON
    // carries the selection as an object of its own.
    QStringList lines = ResultsAccount(read);
    lines << Words(cli::kResultsBands).arg(summary.bands.size()).arg(kBandLeast);
    std::optional<ResultsSelection> selection;
    // A selection with too few finishers is still an answer and not a refusal: the command ends
    // with kResult and the note tells of it.
    if (goalSeconds) selection = SelectResults(summary, *goalSeconds);
    if (!json) {
        if (selection) lines += SelectionLines(summary, *selection);
        Write(stdout, lines.join('\n') + '\n');
        return kResult;
    }
    QJsonArray points;
    for (std::size_t p = 0; p < summary.points.size(); ++p) {
        const SplitPlace& place = summary.points[p];
        // The half-way point has no fixed distance in kilometres here, so its km is null and
        // "half" marks it.
        points.append(QJsonObject{{"header", PlaceText(summary, p)},
                                  {"km", place.half ? QJsonValue(QJsonValue::Null) : QJsonValue(place.km)},
                                  {"half", place.half}});
    }
    QJsonObject out{{"lines", QJsonArray::fromStringList(lines)},
                    {"points", points},
                    {"rows", static_cast<qint64>(read.table.rows)},
                    {"skipped", static_cast<qint64>(read.table.SkippedCount())},
                    {"bands", static_cast<qint64>(summary.bands.size())},
                    {"year", read.table.year > 0 ? QJsonValue(read.table.year) : QJsonValue(QJsonValue::Null)}};
    if (selection) {
        QJsonArray shares;
        // JSON has no NaN, so a missing share becomes null; it is not skipped, because that would
        // shift the later shares against "points". Unlike the text, these stay fractions, 0.4875
        // and not 48.75.
        for (double s : selection->shares) shares.append(std::isnan(s) ? QJsonValue(QJsonValue::Null) : QJsonValue(s));
        out["selection"] = QJsonObject{{"enough", selection->enough},
                                       {"finishers", static_cast<qint64>(selection->finishers)},
                                       {"fastest", selection->fastest},
                                       {"slowest", selection->slowest},
                                       {"width", selection->width},
                                       {"shares", shares},
                                       {"note", QString::fromStdString(ResultsNote(summary, *selection))}};
    }
    WriteJson(out);
    return kResult;
}

}  // namespace kelmira
