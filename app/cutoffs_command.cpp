/*
 * Turns the text of a race guide into a line-by-line reading and a list of cut-offs. Both ways in,
 * the command and the call from a plan, fetch the bytes through Contents, pass them with a
 * GuideRace to ReadCutoffGuide, and let GuideCutoffs reduce the lines to the cut-offs that count.
 * The command shows each line as text or JSON and takes its exit status from whether that reduced
 * list is empty. The plan's call writes just the doubtful lines to standard error and returns the
 * list.
 */
#include "app/cutoffs_command.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>

#include "app/command_args.h"
#include "app/command_line_texts.h"
#include "core/cutoff_guide.h"
#include "core/race_plan_text.h"
#include "core/words.h"
#include "gpx/gpx_reader.h"
#include "gpx/file_fault.h"

namespace kelmira {

namespace {

// The bytes of the file, or of standard input for "-"; a file that cannot be read, is no
// regular file (a FIFO would block the open) or is over the course file's cap is refused
// as every file the commands read is (FileRefused: its message, status 1).
QByteArray Contents(const QString& path) {
    if (path != "-") {
        if (std::optional<QString> refused = NotARegularFile(path)) throw FileRefused{*refused};
    }
    QFile file(path);
    // With "-" the QFile takes over the open stdin handle, and closing it later leaves stdin
    // itself open; the path then serves only to name the source in messages.
    const bool opened = path == "-" ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) throw FileRefused{"kelmira: " + Words(cli::kCutoffsFileUnread).arg(path, FileFault(file, FileUse::Read))};
    std::variant<QByteArray, QString> bytes = CappedRead(file, path == "-" ? path : QFileInfo(path).fileName());
    // The variant holds either the bytes or a refusal, so the refusal must be taken out first:
    // std::get for the bytes would otherwise throw bad_variant_access instead of FileRefused.
    if (const QString* refused = std::get_if<QString>(&bytes)) throw FileRefused{*refused};
    return std::get<QByteArray>(std::move(bytes));
}

// Half and finish have words of their own; any other place yields "km", and its number travels in
// a separate field of the JSON.
QString PlaceName(const Cutoff& c) {
    return c.place == CutoffPlace::Half ? Words(words::kPlanHalf)
           : c.place == CutoffPlace::Finish ? Words(words::kPlanFinish) : QStringLiteral("km");
}

// The kilometre is given only for a place of kind Km: a cut-off at 18.2 has place "km" and km
// 18.2, while the finish has its word and a null km. An empty name becomes null too, not an empty
// string.
QJsonObject CutoffJson(const GuideCutoff& c) {
    return {
        {"place", PlaceName(c.cutoff)},
        {"km", c.cutoff.place == CutoffPlace::Km ? QJsonValue(c.cutoff.km) : QJsonValue(QJsonValue::Null)},
        {"closes", QString::fromStdString(ClockText(c.cutoff.closes))},
        {"nextDay", c.day},
        {"from", FromName(c.from)},
        {"name", c.cutoff.name.empty() ? QJsonValue(QJsonValue::Null) : QString::fromStdString(c.cutoff.name)},
    };
}

// Each guide line gets an entry, even one without cut-offs, so that the entries stay in step with
// the lines of the file.
QJsonObject GuideJson(const Guide& guide) {
    const std::vector<GuideLine>& lines = guide.lines;
    QJsonArray entries;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const GuideLine& line = lines[i];
        QJsonArray cutoffs;
        for (const GuideCutoff& c : line.cutoffs) cutoffs.append(CutoffJson(c));
        // Lines count from 1 for the reader, so index 0 is written as 1. The cast is needed
        // because QJsonValue has no constructor that takes std::size_t unambiguously.
        entries.append(QJsonObject{
            {"line", static_cast<qint64>(i + 1)},
            {"text", QString::fromStdString(line.text)},
            {"status", StatusName(line.status)},
            {"reason", line.reason.empty() ? QJsonValue(QJsonValue::Null) : QString::fromStdString(line.reason)},
            {"cutoffs", cutoffs},
        });
    }
    const GuideCounts n = CountGuide(lines);
    QJsonArray columns;
    for (const std::string& c : guide.timeColumns) columns.append(QString::fromStdString(c));
    // The guide holds its time column from 0 and shows it from 1: index 1 is written as 2, the
    // number that --time-column takes back. Without any time columns the index means nothing,
    // hence null.
    return {{"lines", entries},
            {"timeColumns", columns},
            {"timeColumn", guide.timeColumns.empty() ? QJsonValue(QJsonValue::Null) : QJsonValue(guide.timeColumn + 1)},
            {"summary", QJsonObject{{"read", n.read}, {"check", n.check}, {"unread", n.unread}, {"none", n.none}}}};
}

// A line's status in the runner's words: "読めた", "要確認" ...
std::string StatusShown(GuideStatus status) {
    switch (status) {
    case GuideStatus::Read: return cli::kGuideRead;
    case GuideStatus::Check: return cli::kGuideCheck;
    case GuideStatus::Unread: return cli::kGuideUnread;
    case GuideStatus::None: return cli::kGuideNone;
    }
    // Reached only by a value outside the four cases; having no default label lets a compiler warn
    // when an enumerator is added and not handled.
    return {};
}

// "18.2km 11:20:00 時刻", "ゴール 翌03:00:00 経過時間": the place, the closing time of day
// marked with its day, and how it was given.
std::string CutoffShown(const GuideCutoff& c, TDateTime gun) {
    return CutoffPlaceText(c.cutoff) + ' ' + CutoffClosesText(c.cutoff, gun) + ' ' +
           (c.from == CutoffFrom::Elapsed ? cli::kGuideFromElapsed : cli::kGuideFromClock);
}

// One line an entry: "3 読めた 18.2km 11:20:00 時刻 | the line", the reason in brackets;
// the counts last.
std::string GuideText(const Guide& guide, TDateTime gun) {
    const std::vector<GuideLine>& lines = guide.lines;
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const GuideLine& line = lines[i];
        std::string reading = StatusShown(line.status);
        for (std::size_t k = 0; k < line.cutoffs.size(); ++k) {
            reading += (k == 0 ? " " : ", ") + CutoffShown(line.cutoffs[k], gun);
        }
        // A name is shown only beside a single cut-off; after several, one bracket could not tell
        // which of them it belongs to.
        if (line.cutoffs.size() == 1 && !line.cutoffs.front().cutoff.name.empty()) reading += " [" + line.cutoffs.front().cutoff.name + "]";
        if (!line.reason.empty()) reading += " (" + line.reason + ")";
        text += std::to_string(i + 1) + ' ' + reading + " | " + line.text + '\n';
    }
    const GuideCounts n = CountGuide(lines);
    if (!guide.timeColumns.empty()) {
        std::string columns;
        for (std::size_t k = 0; k < guide.timeColumns.size(); ++k) {
            columns += (k == 0 ? "" : ", ") + std::to_string(k + 1) + ' ' + guide.timeColumns[k];
        }
        text += Words(cli::kGuideTimeColumns).arg(QString::fromStdString(columns)).arg(guide.timeColumn + 1).toStdString() +
                '\n';
    }
    text += Words(cli::kGuideCounts).arg(n.read).arg(n.check).arg(n.unread).arg(n.none).toStdString() + '\n';
    return text;
}

}  // namespace

// The result is never empty, since an unreadable day throws; the optional merely matches the field
// of GuideRace that it fills.
std::optional<GuideDay> StartDayArgument(const QString& text) {
    const std::optional<GuideDay> day = ReadGuideDay(text.toStdString());
    if (!day) throw UsageError{Words(cli::kBadStartDay).arg(text)};
    return day;
}

std::optional<int> TimeColumnArgument(const QString& text) {
    bool number = false;
    // The number typed counts from 1 and the result from 0, so "2" returns 1, while "0", "-1" and
    // "x" throw. There is no upper limit here, as the guide's columns are not known until it is
    // read.
    const int column = HalfWidthArgument(text).toInt(&number);
    if (!number || column < 1) throw UsageError{Words(cli::kBadTimeColumn).arg(text)};
    return column - 1;
}

int RunCutoffs(const QStringList& args) {
    const QCommandLineOption help{QStringList{"h", "help"}};
    const QCommandLineOption start{"start", {}, "TIME"};
    const QCommandLineOption distance{"distance", {}, "KM"};
    const QCommandLineOption startDay{"start-day", {}, "DAY"};
    const QCommandLineOption timeColumn{"time-column", {}, "N"};
    const QCommandLineOption format{"format", {}, "FORMAT", "text"};
    QCommandLineParser parser;
    if (ParseOrHelp(parser, args, {help, start, distance, startDay, timeColumn, format}, help)) return kResult;
    const QStringList positional = Positional(parser, {"FILE"});
    const bool json = FormatArgument(parser, format, {"text", "json"}) == "json";
    // Fields whose option is not given keep the defaults of GuideRace.
    GuideRace race;
    if (parser.isSet(start)) race.gun = GunArgument(parser.value(start));
    if (parser.isSet(distance)) {
        const std::optional<double> km = PositiveNumber(parser.value(distance));
        if (!km) throw UsageError{Words(cli::kBadDistance).arg(parser.value(distance))};
        race.distance = *km;
    }
    if (parser.isSet(startDay)) race.startDay = StartDayArgument(parser.value(startDay));
    if (parser.isSet(timeColumn)) race.timeColumn = TimeColumnArgument(parser.value(timeColumn));
    // Reading comes after all the options are checked, so a mistake in one is reported without
    // waiting for input on "-".
    const QByteArray bytes = Contents(positional.front());
    const Guide guide = ReadCutoffGuide(bytes.toStdString(), race);
    if (json) {
        WriteJson(GuideJson(guide));
    } else {
        Write(stdout, GuideText(guide, race.gun));
    }
    // Checked after the output is written, so a guide that yields nothing still shows each line
    // with its reason before the refused status.
    if (GuideCutoffs(guide.lines, race.distance).empty()) {
        Write(stderr, Words(cli::kNoCutoffRead) + '\n');
        return kRefused;
    }
    return kResult;
}

std::vector<Cutoff> CutoffsFile(const QString& path, const GuideRace& race) {
    const std::vector<GuideLine> lines = ReadCutoffGuide(Contents(path).toStdString(), race).lines;
    // the lines the runner should look at, numbered as in the file
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const GuideLine& line = lines[i];
        // Lines of status Read and None pass silently; a plan's user sees only what may need
        // correcting.
        if (line.status != GuideStatus::Check && line.status != GuideStatus::Unread) continue;
        // The last three texts go in through one arg call, which does not search them again, so a
        // "%1" within the guide's own line is not taken for a placeholder.
        Write(stderr, Words(cli::kGuideLineSaid)
                          .arg(path)
                          .arg(i + 1)
                          .arg(Words(StatusShown(line.status).c_str()), QString::fromStdString(line.reason),
                               QString::fromStdString(line.text)) +
                          '\n');
    }
    return GuideCutoffs(lines, race.distance);
}

}  // namespace kelmira
